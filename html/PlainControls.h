// The page's controls that are not bound to a tax field: text and
// password edits, submit and reset buttons, lists, drop-down lists, text
// areas, hidden values and image inputs. Pages are never submitted: what
// the user does in them stays in their windows.
#pragma once

#include <vector>

#include "html/FormControl.h"

// INPUT TYPE=image: the inline image made for the same tag records the
// control and stores where it was hit.
class CImageFormControl : public CFormControl {
public:
    using CFormControl::CFormControl;
    void SetClickPoint(CPoint point) override { m_click = point; }
    CPoint GetClickPoint() const { return m_click; }

private:
    CPoint m_click{0, 0};
};

class CHiddenFormControl : public CFormControl {
public:
    using CFormControl::CFormControl;
};

// TYPE text, password or anything unknown. SIZE characters wide (20).
class CEditFormControl : public CFormControl {
public:
    CEditFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                     CHTMLForm* form, const CString& type);
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;
    BOOL IsPassword() const { return m_password; }

private:
    int m_width = 20;
    BOOL m_password = FALSE;
};

// TYPE submit or reset: a push button that does nothing.
class CButtonFormControl : public CFormControl {
public:
    CButtonFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                       CHTMLForm* form, const CString& type);
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;
};

// SELECT with MULTIPLE or a SIZE above 1.
class CListBoxFormControl : public CFormControl {
public:
    CListBoxFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                        CHTMLForm* form);
    void AddOption(const CString& text, const CString& value, BOOL selected) override;
    void Reset() override;
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;

    // -1 until the first sizing without SIZE makes it the option count (1 to 8).
    int GetRows() const { return m_rows; }
    int GetWidestOption() const { return m_widest; }
    int GetOptionCount() const { return static_cast<int>(m_options.size()); }

protected:
    int m_rows = -1;
    int m_widest = 3;
    std::vector<CString> m_options;
    std::vector<WORD> m_selected;
};

// Any other SELECT: a drop-down list.
class CComboFormControl : public CListBoxFormControl {
public:
    CComboFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                      CHTMLForm* form);
    void Reset() override;
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;
};

// TEXTAREA: ROWS lines (5) of COLS characters (30).
class CTextAreaFormControl : public CFormControl {
public:
    CTextAreaFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                         CHTMLForm* form);
    void AddLine(const CString& text) override { m_lines.push_back(text); }
    void Reset() override;
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;

private:
    int m_rows = 5;
    int m_columns = 30;
    std::vector<CString> m_lines;
};

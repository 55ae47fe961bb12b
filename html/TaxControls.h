// The page's controls bound to tax fields, and the bitmap buttons of a
// page: each owns one window of TaxWindows.h, made hidden outside the page
// in its constructor; the control factory binds it afterwards.
#pragma once

#include "html/FormControl.h"
#include "html/TaxTreeCtrl.h"
#include "html/TaxWindows.h"

class CTaxEditFormControl : public CFormControl {
public:
    CTaxEditFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                        CHTMLForm* form);
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;
    CTaxEdit* GetEdit() const { return static_cast<CTaxEdit*>(m_window.get()); }

private:
    int m_width = 20;
};

class CTaxComboBoxFormControl : public CFormControl {
public:
    CTaxComboBoxFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                            CHTMLForm* form);
    void Draw(CDC* dc, int x, int y) override;
    void SizeWindow(CDC* dc) override;
    CTaxComboBox* GetComboBox() const { return static_cast<CTaxComboBox*>(m_window.get()); }
};

// A radio button shows the box bitmap when TYPE says check or checkbox.
class CTaxRadioButtonFormControl : public CFormControl {
public:
    CTaxRadioButtonFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                               CHTMLForm* form);
    void Draw(CDC* dc, int x, int y) override;
    CTaxRadioButton* GetButton() const { return static_cast<CTaxRadioButton*>(m_window.get()); }
    BOOL GetInitialCheck() const { return m_initialCheck; }
    void SetInitialCheck(BOOL check) { m_initialCheck = check; }

private:
    BOOL m_initialCheck = FALSE;
};

class CTaxCheckBoxFormControl : public CFormControl {
public:
    CTaxCheckBoxFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                            CHTMLForm* form);
    void Draw(CDC* dc, int x, int y) override;
    CTaxCheckBox* GetButton() const { return static_cast<CTaxCheckBox*>(m_window.get()); }
    BOOL GetInitialCheck() const { return m_initialCheck; }
    void SetInitialCheck(BOOL check) { m_initialCheck = check; }

private:
    BOOL m_initialCheck = FALSE;
};

class CTaxButtonFormControl : public CFormControl {
public:
    CTaxButtonFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                          CHTMLForm* form);
    void Draw(CDC* dc, int x, int y) override;
    CTaxPushButton* GetButton() const { return static_cast<CTaxPushButton*>(m_window.get()); }
};

// The list of a form's copies; it prints as nothing.
class CTaxCopyListFormControl : public CFormControl {
public:
    CTaxCopyListFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                            CHTMLForm* form);
    void SizeWindow(CDC* dc) override;
    CTaxTreeCtrl* GetTree() const { return static_cast<CTaxTreeCtrl*>(m_window.get()); }
};

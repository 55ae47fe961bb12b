// A control of a page's form as the text flow sees it: it stands at one
// marker character (0x02) of its block, may have a window that the flow
// moves into place, and paints itself on paper. The controls with windows
// answer for their windows; a control without one takes no room.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLAttributes.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowTree.h"

class CHTMLDocument;
class CHTMLForm;

// The width of an "A" and the height of a line in the font the DC holds:
// the units every form control is sized by.
struct ControlMeasures {
    int a = 0;
    int height = 0;
};
ControlMeasures MeasureControlFont(CDC* dc);

class CFormControl {
public:
    // position: where the control's marker stands in its block (the
    // block's text length before the marker goes in). Reads VALUE and NAME.
    CFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes, CHTMLForm* form);
    // Destroys the window the control owns.
    virtual ~CFormControl();
    CFormControl(const CFormControl&) = delete;
    CFormControl& operator=(const CFormControl&) = delete;

    // Paints the control at (x, y) while the page is printed.
    virtual void Draw(CDC* dc, int x, int y);
    // Puts the control's first content into its window.
    virtual void Reset();
    // Gives the window its size for the fonts of the DC; before each layout.
    virtual void SizeWindow(CDC* dc);
    // The size of the control's window; FALSE while it has none.
    virtual BOOL GetWindowSize(CSize* size) const;
    // Moves the window to (x, y) of the page window, keeping its size,
    // place among its siblings and activation, without redrawing it; shows
    // it when show is set.
    virtual void PlaceWindow(int x, int y, BOOL show);
    // For an image input: where in its picture the click fell.
    virtual void SetClickPoint(CPoint point);
    // What the page writes between the control's tags: an OPTION of a
    // list, a line of a text area. Controls without such content drop it.
    virtual void AddOption(const CString& text, const CString& value, BOOL selected);
    virtual void AddLine(const CString& text);

    int GetPosition() const { return m_position; }
    CHTMLDocument* GetDocument() const { return m_document; }
    CHTMLForm* GetForm() const { return m_form; }
    const CString& GetValue() const { return m_value; }
    const CString& GetName() const { return m_name; }
    // Check boxes and radio buttons sit on the text baseline, the rest on
    // the text bottom.
    BOOL IsOnBaseline() const { return m_baseline; }
    BOOL IsPlaced() const { return m_placed; }
    void SetPlaced(BOOL placed) { m_placed = placed; }
    // Set when the control's marker went into its block's text; a control
    // outside the text (a hidden input) is never shown and takes no focus.
    BOOL IsInText() const { return m_inText; }
    void SetInText(BOOL inText) { m_inText = inText; }
    // The control's child window of the page window; null without one.
    CWnd* GetWindow() const { return m_window.get(); }
    BOOL HasWindow() const { return m_window && ::IsWindow(m_window->GetSafeHwnd()); }

    // The window the controls of the document are children of; null when
    // the document is not shown in one.
    static CWnd* PageWindowOf(const CHTMLDocument* document);
    // The first control id from 100 up that no child of the page uses.
    static UINT FreeControlId(CWnd* page);

protected:
    // The window's font, or the stock system font when it has none.
    CFont* WindowFont() const;
    // Gives the window the size (cx, cy) without moving it; grown first by
    // the window's border when asked.
    void ApplySize(int cx, int cy, BOOL growByBorder);

    std::unique_ptr<CWnd> m_window;
    int m_position = 0;
    CHTMLDocument* m_document = nullptr;
    CHTMLForm* m_form = nullptr;
    CString m_value;
    CString m_name;
    BOOL m_baseline = FALSE;
    BOOL m_placed = FALSE;
    BOOL m_inText = FALSE;
};

// The controls of one text block in the order of their markers; not owned.
class CFormControlArray {
public:
    // No control marker lies this far off.
    static constexpr int kNoControl = 9999;

    void Add(CFormControl* control) { m_controls.push_back(control); }
    int GetSize() const { return static_cast<int>(m_controls.size()); }
    CFormControl* GetAt(int index) const { return m_controls[static_cast<size_t>(index)]; }
    void RemoveAll() { m_controls.clear(); }

    CFormControl* ControlAt(int position) const;
    // The size of the window of the control there; -1 when there is no
    // control there or it has no window.
    int WidthAt(int position) const;
    int HeightAt(int position, BOOL* baseline) const;
    // From the position to the first marker at or after it.
    int CharsToNextControl(int position) const;

private:
    std::vector<CFormControl*> m_controls;
};

// The windows of the plain controls of a page: an edit (one line or a
// text area) and a drop-down list. Enter and Tab do not stay in them: they
// ask the page window to move the focus on, and a window that gets the
// focus is scrolled into view.
#pragma once

#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/window/MessageMap.h"

class CFormEdit : public CEdit {
public:
    CFormEdit() = default;

protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

class CFormComboBox : public CComboBox {
public:
    CFormComboBox() = default;

protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

// For the page's control windows: the default code, and every key while
// Tab or Enter is down, so that a dialog host passes them on.
UINT PageControlDlgCode(UINT defaultCode);
// Tab (Shift backward) and Enter ask the page window for the next control;
// FALSE for any other key.
BOOL MoveFocusByKey(CWnd* control, UINT key);
// The page window shows the control whole.
void ScrollControlIntoView(CWnd* control);

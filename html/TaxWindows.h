// The windows of the page's controls that are bound to a tax field: a
// masked edit, a drop-down list of a list field, and the bitmap radio
// button, check box and push button. Each knows its owning control and the
// copy and field it is bound to (none: it works as a plain control).
#pragma once

#include "kit/DIBButton.h"
#include "kit/FormFieldEdit.h"
#include "platform/controls/ComboBox.h"
#include "platform/window/MessageMap.h"

class CFormControl;
class CTaxField;
class CTaxFormCopy;
class CTaxModule;

// The binding every tax control window carries.
struct CTaxBinding {
    CFormControl* owner = nullptr;
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
};

// The edit commits its entry through the page window when the focus
// leaves it, through its own copy and field; a refused entry stays as it
// was typed until a commit takes it.
class CTaxEdit : public CFormFieldEdit {
    DECLARE_DYNAMIC(CTaxEdit)

public:
    CTaxBinding binding;
    BOOL IsTaxEdit() const override { return TRUE; }
    // The field's value as a page shows it; nothing while a refused entry
    // is kept.
    void RefreshFromField() override;
    BOOL IsEntryAccepted() const { return m_accepted; }

protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    // Typing hides the page's tip (unless it tells of the keystroke just
    // refused) and lets the host's form window follow the text.
    void OnChange();
    // The field's state in the text colour.
    HBRUSH CtlColor(CDC* dc, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_accepted = TRUE;
};

// The text colour of a tax edit for the field's flags: protected grey,
// overridden red, calculated and not transferred blue, else the window
// text colour.
COLORREF TaxEditTextColor(CTaxField* field);

// The page's current control and field become the window's when it shows
// the page's own copy, and the host hears which field has the focus.
void NotifyFieldFocus(CWnd* window, const CTaxBinding& binding);

// The edit part of the drop-down list: Enter and Tab move on.
class CTaxComboEdit : public CEdit {
protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

// A list field's drop-down list. What the user types is completed to the
// first entry it names; every change of the selection is stored.
class CTaxComboBox : public CComboBox {
public:
    CTaxBinding binding;
    // Takes over the edit part; after creation.
    void AttachEdit();
    void RefreshFromField();

protected:
    void OnEditUpdate();
    void OnSelChange();
    void OnFocusReflect();
    DECLARE_MESSAGE_MAP()

private:
    CTaxComboEdit m_edit;
    BOOL m_updating = FALSE;
};

// The radio button and the check box differ only in their class, which
// tells the arrow keys' groups apart: a group is a run of adjacent sibling
// windows of one class, and a radio button with WS_GROUP starts a new one.
// The arrows walk the group round; Tab leaves it.
class CTaxRadioButton : public CDIBButton {
    DECLARE_DYNAMIC(CTaxRadioButton)

public:
    CTaxBinding binding;
    void RefreshFromField();

protected:
    // Stores the check; a checked button's siblings of its group that the
    // form manager does not group itself store FALSE.
    void OnClicked();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

class CTaxCheckBox : public CDIBButton {
    DECLARE_DYNAMIC(CTaxCheckBox)

public:
    CTaxBinding binding;
    void RefreshFromField();

protected:
    void OnClicked();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

// The arrow and Tab keys of a bitmap button among its group; FALSE for
// any other key.
BOOL WalkButtonGroup(CDIBButton* button, UINT key);
// The default code, and every key while Tab or an arrow is down.
UINT ButtonGroupDlgCode(UINT defaultCode);

// The store sequence of a check: the value, the marks, the recalculation,
// then the change notice to the host when notify is set.
void StoreCheck(CWnd* window, const CTaxBinding& binding, BOOL checked, BOOL notify);

// TRUE for the NAMEs of the buttons that act on the copy lists of their
// form: NEWFORM, REVIEWFORM, DELETEFORM (upper-cased).
BOOL IsCopyListCommand(const CString& upperName);

// A page's push button: a field-bound one checks its field; NEWFORM,
// REVIEWFORM and DELETEFORM act on the copy lists of their form; one with
// a FORM asks the interview view to open that copy at the SCRIPT's page;
// every one tells the host its NAME and SCRIPT.
class CTaxPushButton : public CDIBButton {
    DECLARE_DYNAMIC(CTaxPushButton)

public:
    CTaxBinding binding;
    // The copy the button's page request opens (its FORM), of the module.
    CTaxModule* module = nullptr;
    CTaxFormCopy* requestCopy = nullptr;
    // A script name and a page name joined by "_".
    CString script;

protected:
    void OnClicked();
    void OnSetFocus(CWnd* oldWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

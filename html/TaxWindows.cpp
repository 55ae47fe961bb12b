/*
 * Moves values between the controls of a page and the tax fields bound to them. List and check
 * changes go straight into the field, then through FinishStore, and only then to the host as
 * WM_TAX_FIELDCHANGED, so the host finds the new value stored. An edit reports its raw text while
 * the user types and stores nothing itself: on losing the focus it asks the page to commit. Taking
 * the focus makes the control and field the document's current ones, and the windows then show the
 * field's value again. Tab and the arrow keys are handled here for the buttons, group by group.
 */
#include "html/TaxWindows.h"

#include <algorithm>
#include <vector>

#include "core/Money.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/FieldEditText.h"
#include "html/FormControl.h"
#include "html/FormWindows.h"
#include "html/EntryCommit.h"
#include "html/HTMLDocument.h"
#include "html/PageRequest.h"
#include "html/TaxTreeCtrl.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

// The runtime class data is what DYNAMIC_DOWNCAST and IsKindOf read below to tell a radio button
// from a check box, so the group walks depend on it.
IMPLEMENT_DYNAMIC(CTaxEdit, CFormFieldEdit)
IMPLEMENT_DYNAMIC(CTaxRadioButton, CDIBButton)
IMPLEMENT_DYNAMIC(CTaxCheckBox, CDIBButton)
IMPLEMENT_DYNAMIC(CTaxPushButton, CDIBButton)

void NotifyFieldFocus(CWnd* window, const CTaxBinding& binding)
{
    // Without a host, field or owner nothing changes.
    CWnd* host = HostOfControlWindow(window);
    if (!binding.field || !host || !binding.owner)
        return;
    CHTMLDocument* document = binding.owner->GetDocument();
    // A control bound to another copy than the one the document shows leaves the current control
    // and field alone, and the host hears nothing of it.
    if (!document || document->GetFormCopy() != binding.copy || !binding.copy)
        return;
    // The document is brought up to date before the message, so a handler that asks it for the
    // current field gets the new one.
    document->SetCurrentFormControl(binding.owner);
    document->SetCurrentField(binding.field);
    host->SendMessage(WM_TAX_FIELDFOCUS, binding.field->GetFieldId() & 0xFFFF, binding.copy->GetFormId() & 0xFFFF);
}

namespace {

bool KeyDown(int key)
{
    // The high bit of the key state means held down; the low bit is only the toggle state and has
    // to be masked out.
    return (GetKeyState(key) & 0x8000) != 0;
}

void SendChange(CWnd* window, const CTaxBinding& binding, const char* text, uint16_t listIndex)
{
    CWnd* host = HostOfControlWindow(window);
    if (!host)
        return;
    // The record lives on this stack frame and borrows the text pointer. That works because
    // SendMessage returns only after the host has handled it; a receiver that needs the data later
    // has to copy it.
    FieldChangeRecord record{};
    // A window without a copy reports form 0, and its field may be null.
    record.form = binding.copy ? binding.copy->GetFormId() : 0;
    record.field = binding.field;
    record.text = text;
    record.listIndex = listIndex;
    host->SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record));
}

}  // namespace

void StoreCheck(CWnd* window, const CTaxBinding& binding, BOOL checked, BOOL notify)
{
    // An unbound button stores nothing and sends no notice either, even with notify set.
    if (!binding.field || !binding.copy)
        return;
    binding.field->SetCheck(checked ? 1 : 0);
    const uint16_t id = binding.field->GetFieldId();
    // Only checking selects within the form manager's group; unchecking a grouped field changes
    // that field alone. The selection comes before FinishStore so that the whole group is settled
    // when the store is finished.
    if (checked && binding.copy->IsInGroup(id) > 0)
        binding.copy->SelectInGroup(id, TRUE);
    FinishStore(binding.copy, binding.field, FALSE);
    if (notify)
        SendChange(window, binding, nullptr, 0);
}

BEGIN_MESSAGE_MAP(CTaxEdit, CFormFieldEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

COLORREF TaxEditTextColor(CTaxField* field)
{
    // The order of the tests decides when several flags are set: a field both protected and
    // overridden is grey, not red, and one both calculated and transferred falls through to the
    // window text colour.
    if (field->TestFlags(FF_PROTECTED))
        return RGB(128, 128, 128);
    if (field->TestFlags(FF_OVERRIDDEN))
        return RGB(255, 0, 0);
    if (field->TestFlags(FF_CALCULATED) && !field->TestFlags(FF_TRANSFERRED))
        return RGB(0, 0, 255);
    return GetSysColor(COLOR_WINDOWTEXT);
}

HBRUSH CTaxEdit::CtlColor(CDC* dc, UINT)
{
    if (binding.field)
        dc->SetTextColor(TaxEditTextColor(binding.field));
    // The brush belongs to the system and must not be deleted.
    return GetSysColorBrush(COLOR_WINDOW);
}

void CTaxEdit::OnChange()
{
    CWnd* page = GetParent();
    if (page && !IsTipShown())
        page->SendMessage(WM_TAX_HIDETIP, 0, 0);
    // Only text flagged as modified is reported, which is why RefreshFromField clears the flag
    // after it writes the field's value.
    if (GetModify() && HostOfControlWindow(this)) {
        const CString text = GetWindowText();
        SendChange(this, binding, text, 0);
    }
}

void CTaxEdit::RefreshFromField()
{
    CTaxField* field = binding.field;
    // After a refused commit the typed text must survive, so the field's old value is not written
    // over it.
    if (!m_accepted || !field)
        return;
    SetWindowText(FieldEditText(field));
    SetModify(FALSE);
}

void CTaxEdit::OnKillFocus(CWnd*)
{
    // The edit's own handling comes first, then the commit, then the refresh. The refresh depends
    // on the commit's answer: nonzero shows the value as the field now holds it, zero keeps the
    // entry as typed. Without a parent page the former answer stands.
    Default();
    if (CWnd* page = GetParent())
        m_accepted = page->SendMessage(WM_TAX_COMMITENTRY, 0, reinterpret_cast<LPARAM>(GetSafeHwnd())) != 0;
    RefreshFromField();
}

UINT CTaxEdit::OnGetDlgCode()
{
    return PageControlDlgCode(CFormFieldEdit::OnGetDlgCode());
}

void CTaxEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Keys that move the focus are tried first; what they leave goes to the page for scrolling or
    // to the base class for editing.
    if (MoveFocusByKey(this, key))
        return;
    // The page scrolls for the keys that move between lines.
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
        if (CWnd* page = GetParent())
            page->SendMessage(WM_KEYDOWN, key, 0);
        return;
    }
    CFormFieldEdit::OnKeyDown(key, repeat, flags);
}

void CTaxEdit::OnSetFocus(CWnd*)
{
    Default();
    NotifyFieldFocus(this, binding);
    // The text is set before the selection, because setting it would reset the selection.
    RefreshFromField();
    // An accepted value is selected whole, so typing replaces it. A refused entry gets no
    // selection, so the next key corrects it instead of wiping it out.
    if (m_accepted)
        SetSel(0, -1);
    else
        SetSel(-1, 0);
    ScrollControlIntoView(this);
}

BEGIN_MESSAGE_MAP(CTaxComboEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

UINT CTaxComboEdit::OnGetDlgCode()
{
    return PageControlDlgCode(static_cast<UINT>(Default()));
}

void CTaxComboEdit::OnKeyDown(UINT key, UINT, UINT)
{
    // The page moves on from the drop-down list, the edit part's parent.
    if (CWnd* combo = GetParent(); !combo || !MoveFocusByKey(combo, key))
        Default();
}

void CTaxComboEdit::OnChar(UINT ch, UINT, UINT)
{
    // Enter and Tab are dealt with as key presses; as characters they are dropped, since a
    // single-line edit would beep at them.
    if (ch == '\t' || ch == '\r')
        return;
    Default();
}

BEGIN_MESSAGE_MAP(CTaxComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnFocusReflect)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, RefreshFromField)
END_MESSAGE_MAP()

void CTaxComboBox::AttachEdit()
{
    m_edit.SubclassDlgItem(kComboEditId, this);
}

void CTaxComboBox::RefreshFromField()
{
    // Any negative selection becomes -1, which clears the list's choice. SetCurSel raises no
    // CBN_SELCHANGE, so a refresh never stores back into the field.
    if (binding.field)
        SetCurSel(binding.field->GetListSelection() < 0 ? -1 : binding.field->GetListSelection());
}

void CTaxComboBox::OnFocusReflect()
{
    NotifyFieldFocus(this, binding);
    RefreshFromField();
    ScrollControlIntoView(this);
}

void CTaxComboBox::OnEditUpdate()
{
    // Writing the completed entry into the edit part can raise this notification again; the flag
    // stops the nested call.
    if (m_updating)
        return;
    m_updating = TRUE;
    CString text;
    GetDlgItemText(static_cast<int>(kComboEditId), text);
    int n = text.GetLength();
    // At each length an exact match is tried before a prefix match, so "10" finds the entry "10"
    // even if "100" stands earlier in the list. With the entries "Single" and "Married", typing
    // "Max" fails, "Ma" finds "Married", and n ends at 2. Empty text skips the loop and counts as
    // no match.
    int found = CB_ERR;
    // The longest start of the text that names an entry wins; what follows
    // it is dropped.
    while (n >= 1) {
        found = FindStringExact(-1, text);
        if (found == CB_ERR)
            found = FindString(-1, text);
        if (found != CB_ERR)
            break;
        text = text.Left(--n);
    }
    if (found != CB_ERR) {
        // The caret stays where the typing left it, but not past the
        // letters that named the entry.
        const int caret = std::min(static_cast<int>(LOWORD(GetEditSel())), n);
        // A further letter of the same entry stores nothing. For a new one OnSelChange is called
        // by hand, because SetCurSel does not notify.
        if (found != GetCurSel()) {
            SetCurSel(found);
            OnSelChange();
        }
        CString entry;
        GetLBText(found, entry);
        // The full entry is written even when the selection stayed, since the edit part holds only
        // what was typed. The caret is set after it: in the "Max" example it was at 3 and goes to
        // 2, behind "Ma".
        SetDlgItemText(static_cast<int>(kComboEditId), entry);
        SetEditSel(caret, caret);
    } else {
        // No entry fits: an earlier choice is withdrawn and stored as none, and the typed text is
        // cleared.
        if (GetCurSel() >= 0) {
            SetCurSel(-1);
            OnSelChange();
        }
        SetDlgItemText(static_cast<int>(kComboEditId), "");
    }
    m_updating = FALSE;
}

void CTaxComboBox::OnSelChange()
{
    // Without a selection this is -1, which reaches the host as list index 65535 after the mask.
    const int selection = GetCurSel();
    if (binding.field && binding.copy) {
        binding.field->SetListSelection(selection);
        // Nothing chosen: the field is marked as not entered again.
        FinishStore(binding.copy, binding.field, selection < 0);
    }
    // The notice goes out for an unbound list too, with a null field, unlike the notice of a
    // check.
    SendChange(this, binding, nullptr, static_cast<uint16_t>(selection & 0xFFFF));
}

BEGIN_MESSAGE_MAP(CTaxRadioButton, CDIBButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CTaxRadioButton::RefreshFromField()
{
    if (binding.field)
        SetCheck(binding.field->GetCheck() != 0);
}

void CTaxRadioButton::OnClicked()
{
    if (!binding.field)
        return;
    const BOOL checked = GetCheck();
    StoreCheck(this, binding, checked, TRUE);
    // Unchecking concerns this button alone, and for a field in a form manager's group StoreCheck
    // has already made the selection. Only a checked button outside such groups goes on to its
    // siblings.
    if (!checked || (binding.copy && binding.copy->IsInGroup(binding.field->GetFieldId()) > 0))
        return;
    // The other buttons of the run were unchecked in looks; their fields
    // follow where no group of the form manager did it.
    const auto sibling = [](CWnd* w) { return DYNAMIC_DOWNCAST(CTaxRadioButton, CWnd::FromHandlePermanent(w->GetSafeHwnd())); };
    // The run is gathered before any field is stored. With buttons A, B, C, D in window order and
    // WS_GROUP on A and D, a click on B takes A going back and stops there, then takes C going
    // forward and stops before D.
    std::vector<CTaxRadioButton*> run;
    if (!(GetStyle() & WS_GROUP))
        for (CWnd* w = GetNextWindow(GW_HWNDPREV); w; w = w->GetNextWindow(GW_HWNDPREV)) {
            CTaxRadioButton* b = sibling(w);
            if (!b)
                break;
            run.push_back(b);
            if (b->GetStyle() & WS_GROUP)
                break;
        }
    for (CWnd* w = GetNextWindow(GW_HWNDNEXT); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        CTaxRadioButton* b = sibling(w);
        if (!b || (b->GetStyle() & WS_GROUP))
            break;
        run.push_back(b);
    }
    for (CTaxRadioButton* b : run) {
        CTaxField* field = b->binding.field;
        // Only siblings whose field is still checked are stored, which spares the others a
        // needless recalculation and notice. Those the form manager groups itself are left to it.
        if (field && b->binding.copy && field->GetCheck() != 0 && b->binding.copy->IsInGroup(field->GetFieldId()) == 0)
            StoreCheck(b, b->binding, FALSE, TRUE);
    }
}

void CTaxRadioButton::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    RefreshFromField();
    ScrollControlIntoView(this);
}

void CTaxRadioButton::OnKillFocus(CWnd* newWnd)
{
    CDIBButton::OnKillFocus(newWnd);
    // On leaving, the button shows what the field holds, whatever it showed before.
    RefreshFromField();
}

void CTaxRadioButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!WalkButtonGroup(this, key))
        CDIBButton::OnKeyDown(key, repeat, flags);
}

UINT CTaxRadioButton::OnGetDlgCode()
{
    return ButtonGroupDlgCode(CDIBButton::OnGetDlgCode());
}

BEGIN_MESSAGE_MAP(CTaxCheckBox, CDIBButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CTaxCheckBox::RefreshFromField()
{
    if (binding.field)
        SetCheck(binding.field->GetCheck() != 0);
}

void CTaxCheckBox::OnClicked()
{
    // Check boxes are independent, so no sibling is touched.
    StoreCheck(this, binding, GetCheck(), TRUE);
}

void CTaxCheckBox::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    RefreshFromField();
    ScrollControlIntoView(this);
}

void CTaxCheckBox::OnKillFocus(CWnd* newWnd)
{
    CDIBButton::OnKillFocus(newWnd);
    RefreshFromField();
}

void CTaxCheckBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!WalkButtonGroup(this, key))
        CDIBButton::OnKeyDown(key, repeat, flags);
}

UINT CTaxCheckBox::OnGetDlgCode()
{
    return ButtonGroupDlgCode(CDIBButton::OnGetDlgCode());
}

// --- The walk through a group of buttons --------------------------------------

namespace {

// The sibling window next to the button in the direction, when it is a
// member of the button's group: a window of the same class, a radio
// button starting no new group when going forward.
CWnd* GroupNeighbour(CWnd* button, UINT direction)
{
    CWnd* w = button->GetNextWindow(direction);
    CWnd* sibling = w ? CWnd::FromHandlePermanent(w->GetSafeHwnd()) : nullptr;
    // WS_GROUP is not looked at here; callers test it with StartsGroup, on the current button when
    // going back and on the neighbour when going forward.
    if (!sibling || !sibling->IsKindOf(button->GetRuntimeClass()))
        return nullptr;
    return sibling;
}

BOOL StartsGroup(CWnd* w)
{
    return (w->GetStyle() & WS_GROUP) != 0;
}

CWnd* FirstOfGroup(CWnd* button)
{
    CWnd* w = button;
    // Stops at the button with WS_GROUP or, if the run has none, at the last one before a window
    // of another class.
    while (!StartsGroup(w))
        if (CWnd* previous = GroupNeighbour(w, GW_HWNDPREV))
            w = previous;
        else
            break;
    return w;
}

CWnd* LastOfGroup(CWnd* button)
{
    CWnd* w = button;
    // The next button with WS_GROUP belongs to the following group, so the walk ends before it.
    for (CWnd* next = GroupNeighbour(w, GW_HWNDNEXT); next && !StartsGroup(next); next = GroupNeighbour(w, GW_HWNDNEXT))
        w = next;
    return w;
}

void MoveFocusFrom(CWnd* edge, BOOL backward)
{
    // The page gets the direction and the window to start from, which need not be the one with the
    // focus.
    if (CWnd* page = edge->GetParent())
        page->SendMessage(WM_TAX_MOVEFOCUS, backward ? 1 : 0, reinterpret_cast<LPARAM>(edge->GetSafeHwnd()));
}

}  // namespace

BOOL WalkButtonGroup(CDIBButton* button, UINT key)
{
    // TRUE tells the caller the key is used up, even when a group of one button leaves the focus
    // where it is.
    const BOOL radio = button->IsKindOf(RUNTIME_CLASS(CTaxRadioButton));
    switch (key) {
    case VK_TAB: {
        const BOOL backward = KeyDown(VK_SHIFT);
        // Tab leaves a radio group from its edge; check boxes go one by one.
        CWnd* from = !radio ? button : backward ? FirstOfGroup(button) : LastOfGroup(button);
        MoveFocusFrom(from, backward);
        return TRUE;
    }
    case VK_UP:
    case VK_LEFT: {
        // Wraps at the start of the group: among A, B, C, Up on B goes to A and Up on A goes to C.
        CWnd* previous = StartsGroup(button) ? nullptr : GroupNeighbour(button, GW_HWNDPREV);
        CWnd* to = previous ? previous : LastOfGroup(button);
        if (to != button)
            to->SetFocus();
        return TRUE;
    }
    case VK_DOWN:
    case VK_RIGHT: {
        CWnd* next = GroupNeighbour(button, GW_HWNDNEXT);
        // The mirror case: Down on C finds no neighbour in the group and goes to A.
        CWnd* to = next && !StartsGroup(next) ? next : FirstOfGroup(button);
        if (to != button)
            to->SetFocus();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

UINT ButtonGroupDlgCode(UINT defaultCode)
{
    // The key state is asked at the moment of the query, so the button claims all keys only while
    // one of these is held. At other times the default code leaves keys such as Enter to the usual
    // dialog handling.
    for (int key : {VK_TAB, VK_UP, VK_LEFT, VK_DOWN, VK_RIGHT})
        if (KeyDown(key))
            return defaultCode | DLGC_WANTALLKEYS;
    return defaultCode;
}

// --- Push buttons ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTaxPushButton, CDIBButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL IsCopyListCommand(const CString& upperName)
{
    return upperName == "NEWFORM" || upperName == "REVIEWFORM" || upperName == "DELETEFORM";
}

void CTaxPushButton::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    ScrollControlIntoView(this);
}

void CTaxPushButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Push buttons form no group: an arrow leaves the button just as Tab does.
    switch (key) {
    case VK_RIGHT:
    case VK_DOWN: MoveFocusFrom(this, FALSE); return;
    case VK_LEFT:
    case VK_UP: MoveFocusFrom(this, TRUE); return;
    case VK_TAB: MoveFocusFrom(this, KeyDown(VK_SHIFT)); return;
    default: CDIBButton::OnKeyDown(key, repeat, flags);
    }
}

UINT CTaxPushButton::OnGetDlgCode()
{
    return ButtonGroupDlgCode(CDIBButton::OnGetDlgCode());
}

void CTaxPushButton::OnClicked()
{
    if (binding.field && binding.copy) {
        // Pressing only ever sets the field; it does not toggle it.
        binding.field->SetCheck(1);
        binding.copy->SelectInGroup(binding.field->GetFieldId(), TRUE);
        FinishStore(binding.copy, binding.field, FALSE);
        // A click gives the button the focus; one that does not have it
        // was pressed by the program.
        if (CWnd::GetFocus() == this)
            SendChange(this, binding, nullptr, 0);
    }
    // What follows may replace the page, this button with it: what is
    // still needed afterwards is taken now.
    CFormControl* owner = binding.owner;
    // Kept as a flag because the owner itself may be gone by the time it is tested.
    const BOOL hasOwner = owner != nullptr;
    const CString name = owner ? owner->GetName() : CString();
    const CString scriptText = script;
    CWnd* host = HostOfControlWindow(this);
    // The window handle is kept rather than the object, since a handle can still be tested with
    // IsWindow after the window is destroyed.
    const HWND hostWindow = host ? host->GetSafeHwnd() : nullptr;
    CString upper = name;
    upper.MakeUpper();
    // A copy list command takes precedence over a page request. The owner cannot be null here,
    // since only an owner supplies a name that matches.
    if (IsCopyListCommand(upper))
        RunCopyListCommand(owner->GetForm(), upper, scriptText);
    else if (!scriptText.IsEmpty() && module && requestCopy)
        SendPageRequest(host, module, requestCopy->GetFormId(), requestCopy->GetCopyNumber(), scriptText);
    // From here on only locals are used, no members. The name and script pointers are good for the
    // length of the SendMessage call.
    if (hasOwner && hostWindow && ::IsWindow(hostWindow))
        CWnd::FromHandle(hostWindow)->SendMessage(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>(name.c_str()),
                                                  reinterpret_cast<LPARAM>(scriptText.c_str()));
}

/*
 * An edit bound to a tax field that lets the user change it only when the field allows it, and
 * masks what is put in. Keys, menu commands and edit messages come to handlers that ask
 * MayChangeField, keep the text before the change in m_strShown and then let the control act. The
 * control's EN_UPDATE leads to OnUpdate, which compares the new text with m_strShown, masks or
 * restores it and reports it to the parent. m_bOwnChange and m_bProgramText mark changes that are
 * not the user's, so they must be set before the text is touched.
 */
#include "kit/FormFieldEdit.h"

#include <memory>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/Money.h"
#include "core/AppServices.h"
#include "core/TaxDate.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/FieldEditMenu.h"
#include "kit/EditMasking.h"
#include "kit/FieldEditServices.h"
#include "kit/MaskStep.h"
#include "kit/MessageDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Keys.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Sound.h"

const char* const kProtectedFieldMessage = "You may not modify a protected field";
const char* const kReferenceOnlyFormsMessage =
    "You can not enter information directly into forms 1040A and 1040EZ. These forms are for your reference "
    "only.\n\nThese forms will automatically calculate as you complete your return using either the QnA or Forms "
    "method of entry.\n\nWhen it comes time to file your return, we will automatically print or electronically "
    "file the appropriate 1040 form based on information in your return.\n\n If you wish to see where a value is "
    "transfering from, click on the Get Supporting Form icon beside the field, or click on Get Supporting Form "
    "item under the Edit menu.";

namespace {

// Sets a flag for the life of the scope.
class CFlagScope {
public:
    explicit CFlagScope(BOOL& flag) : m_flag(flag), m_old(flag) { m_flag = TRUE; }
    // Puts back the old value, not FALSE, so nested scopes on one flag keep it set until the
    // outermost ends.
    ~CFlagScope() { m_flag = m_old; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_old;
};

bool KeyIsDown(int key)
{
    // The high bit says the key is down; the low bit is only its toggle state.
    return (GetKeyState(key) & 0x8000) != 0;
}

void SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(message, wParam, lParam);
}

// Empty without an address or a module, so a comparison with a form name then simply fails.
CString FormNameAt(const FormAddress* address)
{
    CString name;
    if (!address)
        return name;
    if (CTaxModule* module = theModuleList.GetModule(address->module))
        module->GetFormName(name, address->form);
    return name;
}

}  // namespace

// WM_UNDO and EM_UNDO share one handler, so an undo is gated whichever of the two brings it.
IMPLEMENT_DYNAMIC(CFormFieldEdit, CEdit)

BEGIN_MESSAGE_MAP(CFormFieldEdit, CEdit)
    ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChangeReflect)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CREATE()
    ON_WM_GETDLGCODE()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
    ON_COMMAND(fieldcmd::kUndo, OnEditUndo)
    ON_COMMAND(fieldcmd::kDelete, OnEditClear)
    ON_COMMAND(fieldcmd::kOverride, OnOverride)
    ON_COMMAND(fieldcmd::kClearOverride, OnClearOverride)
    ON_COMMAND(fieldcmd::kMarkEstimate, OnMarkEstimate)
    ON_COMMAND(fieldcmd::kOpenSupportingForm, OnForwardSupportingForm)
    ON_COMMAND(fieldcmd::kAddDetails, OnForwardDetails)
    ON_MESSAGE(WM_TAX_GETFIELD, OnGetField)
    ON_MESSAGE(WM_CUT, OnCutMessage)
    ON_MESSAGE(WM_PASTE, OnPasteMessage)
    ON_MESSAGE(WM_CLEAR, OnClearMessage)
    ON_MESSAGE(WM_UNDO, OnUndoMessage)
    ON_MESSAGE(EM_UNDO, OnUndoMessage)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(EM_REPLACESEL, OnReplaceSelMessage)
END_MESSAGE_MAP()

// ---- the gate ---------------------------------------------------------------

BOOL CFormFieldEdit::MayChangeField()
{
    // An edit without a field has nothing to guard.
    if (!m_pField)
        return TRUE;
    if (FieldNeedsOverride(m_pField)) {
        const FormAddress* address = GetLocation();
        CWnd* parent = GetParent();
        CWnd* pane = parent ? parent->GetParent() : nullptr;
        // The pane is recognised by the class of the grandparent, since the direct parent is only
        // the window that holds the edit.
        const BOOL inPane = pane && pane->IsKindOf("CWindowView") ? TRUE : FALSE;
        const INT_PTR answer = TheFieldEditServices().AskOverride(this, m_pField, inPane);
        if (answer == OVERRIDE_ANSWER_OVERRIDE) {
            // Set before the change is let through: OnUpdate tests FieldNeedsOverride again and
            // would put the old text back if the flag were still missing.
            m_pField->SetFlags(FF_OVERRIDDEN, TRUE);
            SetFocus();
            return TRUE;
        }
        if (answer == OVERRIDE_ANSWER_SUPPORTING_FORM) {
            const FormAddress where = address ? *address : FormAddress{};
            // The focus comes back to the edit only when no form was opened; otherwise it is left
            // to the opened form.
            if (!address || !TheFieldEditServices().OpenSupportingForm(this, where))
                SetFocus();
            return FALSE;
        }
        SetFocus();
        return FALSE;
    }
    // Also catches fields that are calculated and protected, because FieldNeedsOverride answers
    // FALSE for those.
    if (m_pField->TestFlags(FF_PROTECTED)) {
        ShowProtectedMessage();
        return FALSE;
    }
    return TRUE;
}

void CFormFieldEdit::ShowProtectedMessage()
{
    const CString form = FormNameAt(GetLocation());
    if (form.CompareNoCase("USF1040A") == 0 || form.CompareNoCase("USF1040EZ") == 0) {
        CMessageDlg notice(this);
        notice.SetTitle("Veltra 2001");
        notice.SetSizeStep(3);
        notice.SetButtons(MDB_OK);
        notice.SetFontSize(12);
        notice.SetMessage(kReferenceOnlyFormsMessage);
        notice.DoModal();
        return;
    }
    AfxMessageBox(kProtectedFieldMessage, MB_OK);
}

// ---- keys -------------------------------------------------------------------

void CFormFieldEdit::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/)
{
    CWnd* parent = GetParent();
    // Sent for every character, even one that is refused or changes nothing afterwards.
    if (parent)
        parent->SendMessage(WM_TAX_SHOWACTIVEFIELD);
    switch (ch) {
    case 0x1B:  // Esc
        if (parent)
            parent->SendMessage(WM_TAX_HIDETIP);
        Default();
        return;
    case '\r':
        // Enter and Tab move the focus and never reach the control, so they put nothing into the
        // text.
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
        return;
    case '\t':
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, KeyIsDown(VK_SHIFT) ? kMoveFocusPrevious : kMoveFocusNext);
        return;
    case 0x03:  // Ctrl+C changes nothing
        Default();
        return;
    case 0x16:  // Ctrl+V, Ctrl+X and Ctrl+Z go through the gates of their messages
        // Returning without Default leaves the paste to the message alone, so it is gated and done
        // once.
        SendMessage(WM_PASTE);
        return;
    case 0x18:
        SendMessage(WM_CUT);
        return;
    case 0x1A:
        SendMessage(WM_UNDO);
        return;
    case 0x08: {
        if (!MayChangeField())
            return;
        m_strShown = GetWindowText();
        // EN_UPDATE arrives while Default runs, so the scope has to span that call. Backspace only
        // takes text away, which leaves nothing for the mask to check.
        CFlagScope off(m_bMaskingOff);
        Default();
        return;
    }
    default:
        break;
    }
    if (ch < 0x20 || ch == 0x7F) {
        Default();  // the control takes no other control characters
        return;
    }
    if (!MayChangeField())
        return;
    // Must be read before Default, because OnUpdate finds the typed character by comparing against
    // this text.
    m_strShown = GetWindowText();
    Default();
}

void CFormFieldEdit::OnKeyDown(UINT ch, UINT /*repeat*/, UINT /*flags*/)
{
    // Any key press ends the state that BadEntry set.
    m_bTipShown = FALSE;
    CWnd* parent = GetParent();
    switch (ch) {
    case VK_UP:
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusPrevious);
        return;
    case VK_DOWN:
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
        return;
    case VK_NEXT:
        // The page keys scroll the parent; the edit itself does not move.
        if (parent)
            parent->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        return;
    case VK_PRIOR:
        if (parent)
            parent->SendMessage(WM_VSCROLL, SB_PAGEUP);
        return;
    case VK_DELETE: {
        if (KeyIsDown(VK_SHIFT)) {
            // Shift+Delete is a cut, and the gate is asked in OnCutMessage.
            SendMessage(WM_CUT);
            return;
        }
        // Deleting the whole value of an overridden field gives the field
        // its computed value back.
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // With "1234" selected from 0 to 4 this clears the override. An edit that is already empty
        // matches too, since start, end and length are all 0.
        if (m_pField && m_pField->TestFlags(FF_OVERRIDDEN) && start == 0 && end == GetWindowTextLength()) {
            ClearOverride();
            return;
        }
        if (start == end && end >= GetWindowTextLength()) {
            Default();  // nothing to delete
            return;
        }
        if (!MayChangeField())
            return;
        // Masking stays on here, unlike for Backspace; MaskEditChange finds nothing inserted and
        // lets the deletion stand.
        m_strShown = GetWindowText();
        Default();
        return;
    }
    case VK_INSERT:
        // Ctrl+Shift+Insert is not taken as a paste and goes to the control.
        if (KeyIsDown(VK_SHIFT) && !KeyIsDown(VK_CONTROL)) {
            SendMessage(WM_PASTE);
            return;
        }
        Default();
        return;
    default:
        Default();
        return;
    }
}

// Bit 13 of flags is the context code, set while Alt is held down; a system key message can also
// come without Alt.
void CFormFieldEdit::OnSysKeyDown(UINT ch, UINT /*repeat*/, UINT flags)
{
    // Alt+Backspace is Undo.
    if (ch == VK_BACK && (flags & (1u << 13))) {
        SendMessage(WM_UNDO);
        return;
    }
    Default();
}

int CFormFieldEdit::OnCreate(LPCREATESTRUCT /*cs*/)
{
    // Only -1 stops the creation of the window, so every other answer becomes 0.
    return Default() == -1 ? -1 : 0;
}

UINT CFormFieldEdit::OnGetDlgCode()
{
    // The bits are added to the control's own answer, not put in its place.
    return static_cast<UINT>(Default()) | 0x87;
}

// ---- edit messages: every change passes the gate -----------------------------

LRESULT CFormFieldEdit::OnCutMessage(WPARAM, LPARAM)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Without a selection there is nothing to cut, so the user is not bothered with the override
    // question or the protected notice.
    if (start != end && !MayChangeField())
        return 0;
    m_strShown = GetWindowText();
    return Default();
}

LRESULT CFormFieldEdit::OnClearMessage(WPARAM, LPARAM)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Same rule as for a cut: only a real selection asks the gate.
    if (start != end && !MayChangeField())
        return 0;
    m_strShown = GetWindowText();
    return Default();
}

LRESULT CFormFieldEdit::OnPasteMessage(WPARAM, LPARAM)
{
    // Needs no selection, since a paste can insert at a bare caret.
    if (!MayChangeField())
        return 0;
    m_strShown = GetWindowText();
    return Default();
}

LRESULT CFormFieldEdit::OnUndoMessage(WPARAM, LPARAM)
{
    // The gate is asked only when there is something to undo.
    if (CanUndo() && !MayChangeField())
        return 0;
    m_strShown = GetWindowText();
    return Default();
}

LRESULT CFormFieldEdit::OnSetTextMessage(WPARAM, LPARAM)
{
    // OnUpdate runs inside Default and sees this flag, so text set by the program is neither gated
    // nor masked.
    CFlagScope program(m_bProgramText);
    const LRESULT result = Default();
    // OnUpdate returns early during the edit's own rewrites and leaves m_strShown alone, so it is
    // brought up to date here.
    m_strShown = GetWindowText();
    return result;
}

LRESULT CFormFieldEdit::OnReplaceSelMessage(WPARAM, LPARAM)
{
    // A replaced selection counts as the program's text too, so a caller that sends this message
    // passes by gate and mask.
    CFlagScope program(m_bProgramText);
    const LRESULT result = Default();
    m_strShown = GetWindowText();
    return result;
}

// The menu commands send the same messages as the keys, so both meet the same gates; copying has
// none.
void CFormFieldEdit::OnEditCopy() { SendMessage(WM_COPY); }
void CFormFieldEdit::OnEditCut() { SendMessage(WM_CUT); }
void CFormFieldEdit::OnEditPaste() { SendMessage(WM_PASTE); }
void CFormFieldEdit::OnEditUndo() { SendMessage(WM_UNDO); }
void CFormFieldEdit::OnEditClear() { SendMessage(WM_CLEAR); }

// ---- the mask ----------------------------------------------------------------

void CFormFieldEdit::OnUpdate()
{
    // The code that started the rewrite looks after m_strShown and any report, and masking the
    // text again here would start over on finished work.
    if (m_bOwnChange)
        return;
    CString text = GetWindowText();
    if (m_bProgramText) {
        m_strShown = text;
        // Program text is still reported, though it was not checked.
        ReportChange(text);
        return;
    }
    if (m_pField && (m_pField->TestFlags(FF_PROTECTED) || FieldNeedsOverride(m_pField))) {
        // A change that came past the gates by a way they do not know.
        int start = 0;
        int end = 0;
        GetSel(start, end);
        const TextChange change = FindTextChange(m_strShown, text, end);
        // The old text returns with the caret where the refused change began, and nothing is
        // reported to the parent.
        Rewrite(m_strShown, change.start);
        Beep(10, 100);
        return;
    }
    if (!m_bMaskingOff) {
        // m_strShown still holds the text before the change here; it may be replaced only after
        // this call.
        const EditMaskResult result = MaskEditChange(*this, m_strMask, m_nFieldType, m_strShown);
        if (result.outcome.limitBeep)
            Beep(10, 100);
        // The refusal is reported while the edit still shows what was typed; the rewrite follows.
        if (result.outcome.refused)
            BadEntry(result.outcome.reason);
        if (result.rewrite)
            Rewrite(result.outcome.text, result.outcome.caret);
        // When nothing was masked, the outcome holds the edit's own text, so this is right in both
        // cases.
        text = result.outcome.text;
    }
    m_strShown = text;
    ReportChange(text);
}

void CFormFieldEdit::Rewrite(const CString& text, int caret)
{
    // OnUpdate ignores this change, so a masked entry is reported once, by the OnUpdate call that
    // asked for the rewrite.
    RewriteEdit(*this, text, caret, m_bOwnChange);
    m_strShown = text;
}

void CFormFieldEdit::BadEntry(TaxBadEntry reason)
{
    Beep(10, 100);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_BADENTRY, reason, reinterpret_cast<LPARAM>(m_pField));
    // Stays set until the next key press in OnKeyDown.
    m_bTipShown = TRUE;
}

void CFormFieldEdit::ReportChange(const CString& text)
{
    if (m_nReportMode != 2)
        return;
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const FormAddress* address = GetLocation();
    FieldChangeRecord record;
    record.form = address ? address->form : 0;
    record.field = m_pField;
    record.text = text;
    // The record lives on the stack and SendMessage waits for the answer, so the receiver may use
    // the pointer only during the call.
    parent->SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record));
}

// Null without a parent or when the parent answers 0, so callers test it. The address belongs to
// whoever answers the message, not to this edit.
const FormAddress* CFormFieldEdit::GetLocation() const
{
    CWnd* parent = GetParent();
    return parent ? reinterpret_cast<const FormAddress*>(parent->SendMessage(WM_TAX_GETLOCATION)) : nullptr;
}

// ---- the field ---------------------------------------------------------------

void CFormFieldEdit::RefreshFromField()
{
    if (!m_pField)
        return;
    CString text;
    switch (m_pField->GetType()) {
    case FT_MONEY:
        FormatMoney(m_nLayoutFlags, m_pField->GetMoney(), text);
        break;
    case FT_DOUBLE:
        text.Format("%f", m_pField->GetDouble());
        break;
    case FT_INTEGER:
        text.Format("%d", static_cast<int>(m_pField->GetInteger()));
        break;
    case FT_DATE: {
        // A count of zero is shown as a date only when the field has a value; otherwise the edit
        // stays empty.
        const int32_t count = m_pField->GetDate();
        if (count != 0 || m_pField->TestFlags(FF_HASVALUE))
            text = CTaxDate(count).FormatShortString();
        break;
    }
    default: {
        char buffer[256] = {};
        m_pField->GetText(buffer, sizeof(buffer));
        // Ends the text even if a long value filled the whole buffer.
        buffer[sizeof(buffer) - 1] = '\0';
        text = buffer;
        break;
    }
    }
    // Keeps OnUpdate from masking the field's own value or reporting it as an entry.
    CFlagScope own(m_bOwnChange);
    SetWindowText(text);
    SetModify(FALSE);
}

void CFormFieldEdit::ClearOverride()
{
    CTaxField* field = m_pField;
    if (!field || !field->TestFlags(FF_OVERRIDDEN))
        return;
    // Both flags are dropped before Changed and the refresh, so these see a field that is no
    // longer overridden or entered.
    field->SetFlags(FF_OVERRIDDEN, FALSE);
    SendToMainWindow(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
    field->SetFlags(FF_ENTERED, FALSE);
    field->Changed();
    // The edit shows the computed value and holds no entry of the user's,
    // before anyone commits it.
    RefreshFromField();
    SetModify(FALSE);
    CWnd* parent = GetParent();
    // Goes to the grandparent and does not depend on m_nReportMode, unlike ReportChange; the
    // refresh above reported nothing.
    if (IsTaxEdit() && parent && parent->GetParent()) {
        const CString text = GetWindowText();
        FieldChangeRecord record;
        CTaxFormCopy* copy = field->GetFormCopy();
        record.form = copy ? copy->GetFormId() : 0;
        record.field = field;
        record.text = text;
        parent->GetParent()->SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record));
    }
    if (parent)
        parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusSame);
    MarkReturnModified(TRUE);
}

void CFormFieldEdit::OnOverride()
{
    CTaxField* field = m_pField;
    if (!FieldNeedsOverride(field))
        return;
    // Returns no answer; whether the user agreed is read from the flag afterwards.
    TheFieldEditServices().ConfirmOverride(field);
    if (!field->TestFlags(FF_OVERRIDDEN))
        return;  // the user said No
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusSame);
    MarkReturnModified(TRUE);
}

void CFormFieldEdit::OnMarkEstimate()
{
    CTaxField* field = m_pField;
    if (!field)
        return;
    // Toggles the mark. Which fields may have it is decided where the menu item is greyed.
    field->SetFlags(FF_ESTIMATED, field->TestFlags(FF_ESTIMATED) ? FALSE : TRUE);
    MarkReturnModified(TRUE);
    SendToMainWindow(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
}

void CFormFieldEdit::OnForwardSupportingForm()
{
    // The parent carries out the command; the edit only passes it on.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, fieldcmd::kOpenSupportingForm);
}

void CFormFieldEdit::OnForwardDetails()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, fieldcmd::kAddDetails);
}

LRESULT CFormFieldEdit::OnGetField(WPARAM, LPARAM)
{
    // Null when the edit has no field.
    return reinterpret_cast<LRESULT>(m_pField);
}

// ---- mouse -------------------------------------------------------------------

void CFormFieldEdit::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/)
{
    // The control handles the double click first, whether or not a form opens after it.
    Default();
    if (TheService<IShellViews>().IsInterviewUpperView() || !m_pField || !m_pField->TestFlags(FF_SUPPORTFORM))
        return;
    if (const FormAddress* address = GetLocation())
        TheFieldEditServices().OpenSupportingForm(this, *address);
}

void CFormFieldEdit::OnRButtonDown(UINT /*flags*/, CPoint point)
{
    // The form window's editor offers no menu while the interview is shown.
    if (!(IsTaxEdit() && m_pField) && TheService<IShellViews>().IsInterviewUpperView() && m_nReportMode == 1)
        return;
    // Owned here until the function returns, so the menu outlives the time it is on screen.
    std::unique_ptr<CMenu> menu = CreateFieldEditMenu();
    FieldMenuFacts facts;
    facts.field = m_pField;
    const FormAddress* address = GetLocation();
    // The name is compared only for module 1, so a form of the same name in another module does
    // not count.
    if (address && address->module == 1)
        facts.detailsForm = FormNameAt(address).CompareNoCase("FDetails") == 0;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    facts.hasSelection = start != end;
    UpdateFieldEditMenu(*menu, facts);
    // The click comes in client coordinates, while the popup is placed in screen coordinates.
    ClientToScreen(&point);
    // This edit is the owner, so the chosen command arrives in its own message map.
    menu->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_CENTERALIGN, point.x, point.y, this);
}

void CFormFieldEdit::OnContextMenu(CWnd* /*wnd*/, CPoint /*point*/)
{
    // The field's own menu (right button) stands in for the control's.
}

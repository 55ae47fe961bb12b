/*
 * Carries out the commands a user can give for one field of a tax form: overriding, clearing an
 * override, marking an estimate, opening a supporting form and attaching details. The Can
 * functions and HasSupportingForm answer whether a command applies; the functions for the current
 * field take it from the form window and do the work. Overriding, clearing an override and saving
 * details end by reactivating the field, so that the editor takes up its new state. Changes to the
 * return are reported through MarkReturnModified.
 */
#include "forms/FieldCommands.h"

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/Money.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FormWnd.h"
#include "forms/OpenSupportingForm.h"
#include "forms/Override.h"
#include "kit/FieldEditServices.h"
#include "kit/FormFieldEdit.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Paint.h"

const char* const kProtectedDetailsMessage = "You may not attach details to a protected field";

namespace {

// The details copy holds entries and changed.
constexpr uint32_t kDetailsCopyFlags = CF_HASENTRIES | CF_CHANGED;

void TellFieldStatus(CTaxField* field)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
}

// A field whose value the program sets, which an entered total overrides.
BOOL ProgramSetsValue(CTaxField* field)
{
    return field->TestFlags(FF_CALCULATED | FF_TRANSFERRED) && !field->TestFlags(FF_OVERRIDDEN) ? TRUE : FALSE;
}

// The total into the field editor, to be stored when the field is committed.
void PutTotalInEditor(CFormWnd& wnd, CTaxField* field, const CDetailedInfoDlg& dialog)
{
    if (ProgramSetsValue(field)) {
        // Nothing to override with, or the user keeps the program's value.
        if (!dialog.HasAmounts())
            return;
        // A No here leaves the program's value in the field, though the details are already saved.
        if (FieldIsInEFileModule(field) && !ConfirmEFileOverride())
            return;
        // Before the text: the editor refuses text on a field not overridden.
        field->SetFlags(FF_OVERRIDDEN, TRUE);
    }
    CString plain;
    // Turns 1,234.50 into 1234.50, since the dialog shows its total with thousands separators.
    StripCommas(dialog.GetTotalText(), plain);
    CFormFieldEdit& edit = wnd.Edit();
    if (!edit.GetSafeHwnd())
        return;
    edit.SetWindowText(plain);
    // Text set by the program doesn't count as changed; without this mark it wouldn't be stored
    // when the field is committed.
    edit.SetModify(TRUE);
}

}  // namespace

// Looks at the type alone; AddCurrentFieldDetails refuses protected fields itself, with a message.
BOOL CanAttachDetails(CTaxField* field)
{
    if (!field)
        return FALSE;
    const int32_t type = field->GetType();
    return type != FT_CHECK && type != FT_RADIO && type != FT_LIST ? TRUE : FALSE;
}

BOOL CanOverride(CTaxField* field) { return FieldNeedsOverride(field); }

BOOL CanClearOverride(CTaxField* field) { return field && field->TestFlags(FF_OVERRIDDEN) ? TRUE : FALSE; }

BOOL CanMarkEstimated(CTaxField* field)
{
    return field && !field->TestFlags(FF_OVERRIDDEN | FF_PROTECTED | FF_CALCULATED) ? TRUE : FALSE;
}

BOOL HasSupportingForm(CTaxField* field) { return field && field->TestFlags(FF_SUPPORTFORM) ? TRUE : FALSE; }

CTaxField* GetFocusedField()
{
    CWnd* focus = CWnd::GetFocus();
    // The focus may be in any kind of window; an answer of 0 to the message becomes null, so
    // callers must expect no field.
    return focus ? reinterpret_cast<CTaxField*>(focus->SendMessage(WM_TAX_GETFIELD)) : nullptr;
}

CFormFieldEdit* GetFocusedFieldEdit()
{
    CWnd* focus = CWnd::GetFocus();
    return focus && focus->IsKindOf(RUNTIME_CLASS(CFormFieldEdit)) ? static_cast<CFormFieldEdit*>(focus) : nullptr;
}

void ToggleFieldEstimate(CTaxField* field)
{
    if (!field)
        return;
    field->SetFlags(FF_ESTIMATED, field->TestFlags(FF_ESTIMATED) ? FALSE : TRUE);
    TellFieldStatus(field);
    MarkReturnModified(TRUE);
}

void ClearFieldOverride(CTaxField* field)
{
    if (!field)
        return;
    field->SetFlags(FF_OVERRIDDEN, FALSE);
    field->SetFlags(FF_HASVALUE | FF_USERENTERED, FALSE);
    // The override and the user's value are taken off before this call, so that the recalculation
    // doesn't meet them.
    field->Changed();
    MarkReturnModified(TRUE);
}

void ReactivateField(CFormWnd& wnd)
{
    if (wnd.GetSafeHwnd())
        wnd.SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusSame);
}

void OverrideCurrentField(CFormWnd& wnd)
{
    CTaxField* field = wnd.GetCurrentField();
    if (!field)
        return;
    // The state before tells a new override from one already there or refused, so that only a new
    // one marks the return modified.
    const BOOL before = field->TestFlags(FF_OVERRIDDEN) ? TRUE : FALSE;
    TheFieldEditServices().ConfirmOverride(field);
    if (!before && field->TestFlags(FF_OVERRIDDEN))
        MarkReturnModified(TRUE);
    ReactivateField(wnd);
}

void ClearCurrentOverride(CFormWnd& wnd)
{
    CTaxField* field = wnd.GetCurrentField();
    if (!field)
        return;
    ClearFieldOverride(field);
    // The editor still holds the overriding text: stored again on the way
    // back, it would put the value back as the user's own. Unchanged, the
    // editor shows the calculated value when the field is made current.
    if (wnd.Edit().GetSafeHwnd())
        wnd.Edit().SetModify(FALSE);
    ReactivateField(wnd);
}

void ToggleCurrentEstimate(CFormWnd& wnd) { ToggleFieldEstimate(wnd.GetCurrentField()); }

BOOL OpenCurrentSupportingForm(CFormWnd& wnd)
{
    CTaxField* field = wnd.GetCurrentField();
    const FormAddress* address = wnd.GetAddress();
    if (!HasSupportingForm(field) || !address)
        return FALSE;
    // A copy of its own, so that nothing done to the window's address while the dialog runs
    // reaches the call.
    const FormAddress where = *address;
    if (OpenSupportingFormDialog(&where))
        return TRUE;
    field->Changed();
    // Posted, not sent: the refresh is handled from the message loop, after the field has been
    // reactivated.
    wnd.PostMessage(WM_TAX_REFRESHFORM);
    ReactivateField(wnd);
    return FALSE;
}

DetailsOutcome AddCurrentFieldDetails(CFormWnd& wnd, FormAddress& address, CDetailedInfoDlg& dialog)
{
    CTaxField* field = wnd.GetCurrentField();
    if (!field)
        return DetailsOutcome::NoField;
    if (field->TestFlags(FF_PROTECTED)) {
        AfxMessageBox(kProtectedDetailsMessage, MB_OK);
        return DetailsOutcome::Refused;
    }
    address.field = field->GetFieldId();
    // The dialog keeps a pointer to the caller's address, which must therefore last as long as the
    // dialog uses it.
    dialog.m_pAddress = &address;
    dialog.m_pField = field;
    const BOOL saved = dialog.DoModal() == IDOK ? TRUE : FALSE;
    if (saved) {
        if (CTaxFormCopy* copy = field->GetFormCopy())
            copy->SetFlags(kDetailsCopyFlags, TRUE);
        MarkReturnModified(TRUE);
        // Must come before ReactivateField, which stores the changed editor text; a field that
        // isn't money doesn't take the total.
        if (field->GetType() == FT_MONEY)
            PutTotalInEditor(wnd, field, dialog);
        TellFieldStatus(field);
        ReactivateField(wnd);
        CFieldToolWnd& strip = wnd.ToolStrip();
        if (strip.GetSafeHwnd()) {
            strip.UpdateButtons(wnd.GetAddress(), field);
            strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    // Comes last, once the total has been read, and also after Cancel; the early returns above
    // never opened the dialog and have no copy to give back.
    dialog.ReleaseDetailsCopy();
    return saved ? DetailsOutcome::Saved : DetailsOutcome::Cancelled;
}

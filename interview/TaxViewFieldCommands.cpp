// The Edit menu's field commands while the interview is the active view.
// They act on the field of the edit that has the keyboard focus, a page's
// edit or a form window's in the pane, through the same field commands the
// form windows use. Printing is the forms' and the print views': both
// print commands are grey here.
#include "core/AppServices.h"
#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FieldCommands.h"
#include "forms/Override.h"
#include "interview/TaxView.h"
#include "kit/FormFieldEdit.h"
#include "kit/TaxMessages.h"
#include "platform/controls/Edit.h"
#include "platform/framework/CmdUI.h"
#include "platform/window/Messages.h"

namespace {

void SendToFocus(UINT message)
{
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(message);
}

// Some text is selected in the focus window.
BOOL FocusHasSelection()
{
    CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return FALSE;
    DWORD start = 0, end = 0;
    const LRESULT answered =
        focus->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return answered && end > start ? TRUE : FALSE;
}

}  // namespace

void CTaxView::OnMarkEstimate() { ToggleFieldEstimate(GetFocusedField()); }

void CTaxView::OnUpdateMarkEstimate(CCmdUI* cmdUI)
{
    CTaxField* field = GetFocusedField();
    const BOOL enabled = CanMarkEstimated(field);
    cmdUI->Enable(enabled);
    cmdUI->SetCheck(enabled && field->TestFlags(FF_ESTIMATED) ? 1 : 0);
}

void CTaxView::OnOverrideField()
{
    CTaxField* field = GetFocusedField();
    if (!field)
        return;
    ConfirmOverride(field);
    // Whatever the answer.
    MarkReturnModified(TRUE);
}

void CTaxView::OnUpdateOverrideField(CCmdUI* cmdUI) { cmdUI->Enable(CanOverride(GetFocusedField())); }

void CTaxView::OnClearOverride()
{
    CTaxField* field = GetFocusedField();
    if (!field)
        return;
    ClearFieldOverride(field);
    CFormFieldEdit* edit = GetFocusedFieldEdit();
    if (!edit)
        return;
    // Left holding the overriding text, the edit would store it back as
    // the user's own when it is committed.
    edit->RefreshFromField();
    if (!edit->IsTaxEdit())
        return;
    const CString text = edit->GetWindowText();
    FieldChangeRecord record;
    CTaxFormCopy* copy = field->GetFormCopy();
    record.form = copy ? copy->GetFormId() : 0;
    record.field = field;
    record.text = text;
    SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record));
}

void CTaxView::OnUpdateClearOverride(CCmdUI* cmdUI) { cmdUI->Enable(CanClearOverride(GetFocusedField())); }

void CTaxView::OnUpdateAddDetails(CCmdUI* cmdUI) { cmdUI->Enable(CanAttachDetails(GetFocusedField())); }

void CTaxView::OnEditCut() { SendToFocus(WM_CUT); }
void CTaxView::OnEditCopy() { SendToFocus(WM_COPY); }
void CTaxView::OnEditPaste() { SendToFocus(WM_PASTE); }

void CTaxView::OnUpdateEditCut(CCmdUI* cmdUI) { cmdUI->Enable(FocusHasSelection()); }
void CTaxView::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(FocusHasSelection()); }
void CTaxView::OnUpdateEditPaste(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CTaxView::OnUpdateFilePrint(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
void CTaxView::OnUpdateFilePrintPreview(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

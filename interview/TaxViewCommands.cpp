// The buttons beside the page: Advisor follows the page's advisor link,
// Details edits the supporting details of the focused field and puts their
// total into it, Open Supporting Form opens a form that feeds the field,
// and Delete, which no page shows.
#include "core/FormAddress.h"
#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FieldCommands.h"
#include "forms/OrigFormDlg.h"
#include "interview/HelpBooks.h"
#include "interview/SearchHelpDlg.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/WinApp.h"

namespace {

// The copy and field of the page's focused field, when they exist.
struct FocusedField {
    FormAddress address{};
    CFormManager* manager = nullptr;
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
};

BOOL FindFocusedField(CHTMLWnd& page, FocusedField& found)
{
    if (!page.GetSafeHwnd())
        return FALSE;
    const auto* address = reinterpret_cast<const FormAddress*>(page.SendMessage(WM_TAX_GETLOCATION));
    if (!address)
        return FALSE;
    found.address = *address;
    CTaxModule* module = theModuleList.GetModule(found.address.module);
    found.manager = module ? module->GetFormManager() : nullptr;
    found.copy = found.manager ? found.manager->GetFormCopy(found.address.form, found.address.copy) : nullptr;
    found.field = found.copy && found.address.field ? found.copy->GetField(found.address.field) : nullptr;
    return found.field != nullptr;
}

}  // namespace

void CTaxView::OnAdvisor()
{
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!page || page->m_strAdvisorScript.IsEmpty())
        return;
    // The search of the help topics is still open over the program.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) {
        CWnd* popup = CWnd::FromHandlePermanent(GetLastActivePopup(main->GetSafeHwnd()));
        if (popup && popup->IsKindOf(RUNTIME_CLASS(CSearchHelpDlg)))
            return;
    }
    CString link = page->m_strAdvisorScript;
    link.MakeUpper();
    OpenLink(link, nullptr, nullptr);
}

void CTaxView::OnDetails()
{
    FocusedField focused;
    if (!FindFocusedField(m_wndPage, focused))
        return;
    CTaxField* field = focused.field;
    if (field->TestFlags(FF_PROTECTED)) {
        AfxMessageBox(kProtectedDetailsMessage, MB_OK);
        return;
    }
    FormAddress address = focused.address;
    CDetailedInfoDlg dialog;
    dialog.m_pAddress = &address;
    dialog.m_pField = field;
    if (dialog.DoModal() == IDOK && field->GetType() == FT_MONEY) {
        CString total;
        StripCommas(dialog.GetTotalText(), total);
        // A value the program works out takes the total only as an
        // override, and only when there are amounts to override it with.
        const BOOL programSets = field->TestFlags(FF_CALCULATED) && !field->TestFlags(FF_TRANSFERRED);
        if (programSets && !dialog.HasAmounts())
            total.Empty();
        PutDetailsTotal(field, total, programSets && dialog.HasAmounts());
    }
    // Whatever the answer: the dialog's form window leaves the details copy
    // alone when it goes, and the copy is let go.
    dialog.ReleaseDetailsCopy();
    UpdateFieldButtons();
}

void CTaxView::PutDetailsTotal(CTaxField* field, const CString& total, BOOL overrides)
{
    // The override goes on before the store, or the store's recalculation
    // would put the program's value back; it comes off again when the page
    // did not store the text.
    const BOOL wasOverridden = field->TestFlags(FF_OVERRIDDEN) ? TRUE : FALSE;
    if (overrides)
        field->SetFlags(FF_OVERRIDDEN, TRUE);
    const BOOL placed = m_wndPage.SendMessage(WM_TAX_SETEDITTEXT, reinterpret_cast<WPARAM>(total.c_str()), 0) != 0;
    const BOOL stored = placed && m_wndPage.SendMessage(WM_TAX_COMMITENTRY, 0, 0) != 0;
    if (overrides && !stored && !wasOverridden)
        field->SetFlags(FF_OVERRIDDEN, FALSE);
}

void CTaxView::OnOpenSupportingForm()
{
    FocusedField focused;
    if (!FindFocusedField(m_wndPage, focused) || !focused.field->TestFlags(FF_SUPPORTFORM))
        return;
    COrigFormDlg dialog;
    dialog.m_fieldRecord.address = focused.address;
    if (dialog.DoModal() != IDOK)
        return;
    const SupportingFormRecord* chosen = dialog.GetChosen();
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!chosen || !page)
        return;
    FormAddress where = chosen->address;
    if (CWindowView* pane = PaneView())
        pane->SendMessage(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&where));
    m_engine.SetPageFormAddress(page, m_addrPageForm);
    ShowFormPane(page, TRUE);
}

void CTaxView::OnUpdateOpenSupportingForm(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

void CTaxView::OnDelete() { AfxMessageBox("onDelete", MB_OK); }

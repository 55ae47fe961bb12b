// The page buttons' commands of the interview view: moving on, the main
// window's file and navigation commands, the script buttons, the start of
// the review and the Yes buttons of its pages.
#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormWnd.h"
#include "interview/PageCommandIds.h"
#include "html/FieldReference.h"
#include "interview/PageCommands.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Cursor.h"

namespace {

constexpr const char* kStateQnAFlag = "STATEQNAY";

CTaxModule* Federal() { return theModuleList.GetModule(1); }

void GoToScriptPage(CTaxView& view, const CString& script, const CString& page)
{
    // A request as a freshly read page: closed, everything else empty.
    InterviewPage request;
    request.m_strScript = script;
    request.m_strName = page;
    request.m_bClosed = 1;
    PageCalls().GoToQuestion(view, &request);
}

void StartReview(CTaxView& view, BOOL saveFirst)
{
    {
        CWaitCursor wait;
        if (saveFirst) {
            PageCalls().SendMainCommand(ID_FILE_SAVE);
            PageCalls().TurnOffAutoSave();
        }
        PageCalls().WriteReviewScripts();
        CTaxModule* federal = Federal();
        CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
        const uint16_t audit = manager ? manager->GetFormId("USFAudit") : 0;
        if (audit > 0)
            if (CTaxFormCopy* copy = manager->GetFormCopy(audit, 1))
                copy->Calculate();  // the audits of the return
        if (federal) {
            SetFlagByName(federal, "Modified", FALSE);
            SetFlagByName(federal, "EFAlerted", FALSE);
        }
    }
    PageCalls().Continue(view);
}

// The field a review page is about: the one its hidden input names, found
// in the page's copy as the page's own controls find it. A page that names
// none leaves it to the form pane's current field.
CTaxField* ReviewPageField(CTaxView& view)
{
    const InterviewPage* page = view.m_engine.GetCurrentPage();
    const CString reference = page ? HiddenInputField(page->m_strText) : CString();
    if (reference.IsEmpty())
        return view.m_pWindowView ? view.m_pWindowView->m_wndForm.GetCurrentField() : nullptr;
    const FormAddress& address = view.m_addrPageForm;
    CTaxModule* module = address.module ? theModuleList.GetModule(address.module) : nullptr;
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager)
        return nullptr;
    CTaxFormCopy* pageCopy = address.form ? manager->GetFormCopy(address.form, address.copy) : nullptr;
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
    ResolveInputField(manager, pageCopy, reference, &copy, &field);
    return field;
}

void ClearReviewMark(CTaxView& view, uint32_t mark)
{
    if (CTaxField* field = ReviewPageField(view)) {
        field->SetFlags(mark, FALSE);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, FALSE);
        field->Changed();
        PageCalls().MarkModified();
    }
    PageCalls().Continue(view);
}

}  // namespace

// ---- The view's handler ---------------------------------------------------------

LRESULT CTaxView::OnPageCommand(WPARAM name, LPARAM value)
{
    // Both texts live only as long as the sender's call.
    const CString text = value ? reinterpret_cast<const char*>(value) : "";
    // The pane the review's Yes buttons read, as it is now.
    PaneView();
    if (const PageCommand* command = FindPageCommand(reinterpret_cast<const char*>(name))) {
        if (command->efile)
            command->efile(*this);
        else
            command->run(*this, text);
    }
    return 1;
}

// ---- The commands ---------------------------------------------------------------

namespace pagecmd {

void Continue(CTaxView& view, const CString&) { PageCalls().Continue(view); }

void Compare(CTaxView&, const CString&) { PageCalls().OpenHelpLink(kCompareChartLink); }

void DeleteForm(CTaxView& view, const CString&)
{
    if (AfxMessageBox(kDeleteCopyQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    view.m_addrDeleteCopy = FormAddress{};
    if (const InterviewPage* page = view.m_engine.GetCurrentPage())
        view.m_addrDeleteCopy = page->m_address;
    // The next page's display deletes the copy.
    view.m_bDeletePending = 1;
    PageCalls().Continue(view);
    view.m_bDeletePending = 0;
}

void Updates(CTaxView&, const CString&) { PageCalls().RunProgramUpdate(); }

void SaveReturn(CTaxView& view, const CString&)
{
    PageCalls().SendMainCommand(ID_FILE_SAVE);
    PageCalls().TurnOffAutoSave();
    PageCalls().Continue(view);
}

void Step6(CTaxView& view, const CString&) { PageCalls().Step6(view); }

void Back(CTaxView&, const CString&) { PageCalls().PostMainCommand(ID_GO_BACK); }

void Backup(CTaxView& view, const CString&)
{
    PageCalls().SendMainCommand(ID_FILE_BACKUP);
    PageCalls().Continue(view);
}

void BackOutOfInterview(CTaxView&, const CString&) { PageCalls().PostMainCommand(ID_RETURN_TO_LAST_VIEW); }

void StartEFileAudits(CTaxView& view, const CString&) { StartReview(view, TRUE); }

void StartAudits(CTaxView& view, const CString&) { StartReview(view, FALSE); }

void StartStateQnA(CTaxView& view, const CString&)
{
    SetFlagByName(Federal(), kStateQnAFlag, TRUE);
    PageCalls().Continue(view);
}

void FileState(CTaxView& view, const CString&)
{
    CTaxModule* federal = Federal();
    if (!federal)
        return;
    if (federal->GetFlag(kStateQnAFlag)) {
        PageCalls().Continue(view);
        return;
    }
    if (AfxMessageBox(kStateQnAQuestion, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        PageCalls().Step4(view);
    else
        PageCalls().Continue(view);
}

void Forms(CTaxView&, const CString&) { PageCalls().OpenFormsExplorer(); }

void RunScript(CTaxView& view, const CString& value)
{
    const ScriptPageName target = SplitScriptPage(value);
    GoToScriptPage(view, target.script, target.page);
}

void HomePage(CTaxView& view, const CString&) { GoToScriptPage(view, kHomeScript, kHomePage); }

void Exit(CTaxView&, const CString&) { PageCalls().PostMainCommand(ID_APP_EXIT); }

void New(CTaxView&, const CString&) { PageCalls().PostMainCommand(ID_FILE_NEW); }

void Open(CTaxView&, const CString&) { PageCalls().PostMainCommand(ID_FILE_OPEN); }

void ClearOverride(CTaxView& view, const CString&) { ClearReviewMark(view, FF_OVERRIDDEN); }

void ClearEstimate(CTaxView& view, const CString&) { ClearReviewMark(view, FF_ESTIMATED); }

// The override stays; the page's No.
void OverrideField(CTaxView& view, const CString&) { PageCalls().Continue(view); }

}  // namespace pagecmd

// The commands of the Federal, State and Online menus and of the bars that
// send the user to a place in the interview, and the W-4 form command.
#include "app/InterviewCommands.h"

#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "interview/HistoryEntryChecks.h"
#include "interview/InterviewSteps.h"
#include "interview/MainViews.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/window/Cursor.h"

namespace {

// The main window's view switches, as the history's replay reaches them.
IMainViews& Views() { return TheService<IMainViews>(); }

CTaxModule* Federal() { return theModuleList.GetModule(1); }

// Copy 1 of the federal form, or null.
CTaxFormCopy* FirstCopy(CFormManager* manager, const char* form, uint16_t* formId = nullptr)
{
    const uint16_t id = manager ? manager->GetFormId(form) : 0;
    if (formId)
        *formId = id;
    return id ? manager->GetFormCopy(id, 1) : nullptr;
}

// The view in the top pane stores what the user is typing.
void CommitTopView()
{
    if (CWnd* top = Views().GetTopView(); top && top->GetSafeHwnd())
        top->SendMessage(WM_TAX_COMMITENTRY, 0, 0);
}

}  // namespace

CString StateResidencePage(const CTaxModule* federal)
{
    if (federal) {
        for (const char* code : kStepFourStates) {
            if (!federal->GetFlag(CString("LivesIn") + code))
                continue;
            // South Carolina's page keeps its code in capitals.
            CString suffix = code;
            if (suffix != "SC")
                suffix.MakeLower();
            return CString("Step4") + suffix;
        }
    }
    return "Step4NoState";
}

void GoToInterviewPage(IMainViews& views, const char* script, const char* page, BOOL relayout)
{
    InterviewPage request;
    MakePageRequest(request, script, page);
    CWnd* top = views.GetTopView();
    if (top && top->GetSafeHwnd() && top->IsKindOf(RUNTIME_CLASS(CTaxView))) {
        top->SendMessage(WM_TAX_GOTOQUESTION, MAKEWPARAM(0, 1), reinterpret_cast<LPARAM>(&request));
        return;
    }
    views.OpenInterview(&request, 0, relayout, 1);
}

void PrepareFederalAlerts(CTaxModule* federal, BOOL calculateReview)
{
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    uint16_t formId = 0;
    if (CTaxFormCopy* interview = FirstCopy(manager, "USFInterview", &formId)) {
        const uint16_t fieldId = manager->GetFieldId(formId, "AlertsFromIV", 0);
        if (CTaxField* field = fieldId ? interview->GetField(fieldId) : nullptr) {
            field->SetCheck(FALSE);
            field->Changed();
        }
    }
    if (!calculateReview)
        return;
    if (CTaxFormCopy* review = FirstCopy(manager, "USFAudit"))
        review->Calculate();
}

void CTaxApp::OnFederalQnA() { GoToInterviewPage(Views(), "IV_USInterview", "Step3", TRUE); }

void CTaxApp::OnFederalAlerts()
{
    CWaitCursor wait;
    PrepareFederalAlerts(Federal(), TRUE);
    GoToInterviewPage(Views(), "IV_USAlerts", "Updates", FALSE);
}

void CTaxApp::OnRunAlerts()
{
    PrepareFederalAlerts(Federal(), TRUE);
    GoToInterviewPage(Views(), "IV_USStep5", "Updates", FALSE);
}

void CTaxApp::OnStateQnA()
{
    if (theModuleList.GetCount() < 2)
        return;
    if (AnyStateInReturn()) {
        GoToInterviewPage(Views(), "IV_USInterview", "StateQnA", TRUE);
        return;
    }
    AddRemoveStates(TRUE);
    // Chosen after the selection: with a state now in the return its
    // questions, else the page of the state the taxpayer lives in.
    const CString page = theModuleList.CountInReturn() > 1 ? CString("StateQnA") : StateResidencePage(Federal());
    GoToInterviewPage(Views(), "IV_USInterview", page, TRUE);
}

void CTaxApp::OnStateAlerts()
{
    CWaitCursor wait;
    if (theModuleList.GetCount() < 2)
        return;
    if (!AnyStateInReturn()) {
        AddRemoveStates(TRUE);
        return;
    }
    PrepareFederalAlerts(Federal(), FALSE);
    GoToInterviewPage(Views(), "IV_USStateAlerts", "Intro", FALSE);
}

void CTaxApp::OnFilePaper() { GoToInterviewPage(Views(), "IV_USINTERVIEW", "Paper", FALSE); }

void CTaxApp::OnFileElectronically()
{
    CTaxModule* federal = Federal();
    SetFlagByName(federal, "PiggyBackN", TRUE);
    const BOOL owed = federal && federal->GetAmount("RefundOwe") < 0;
    GoToInterviewPage(Views(), "IV_USStep6", owed ? "BalDue" : "Refund", FALSE);
}

void CTaxApp::OnOnlineProgramUpdates() { GoToInterviewPage(Views(), "IV_USInterview", "Updates", TRUE); }

void CTaxApp::OnReturnToLastView()
{
    CommitTopView();
    // A form of a state since taken out of the return, or of a copy since
    // deleted, would open a new copy outside the return or under the wrong
    // parent: such entries are passed over as Back passes over them.
    for (auto entry = m_arrHistory.rbegin(); entry != m_arrHistory.rend(); ++entry) {
        if (*entry && (*entry)->GetKind() != CHistoryItem::HK_PAGE && CanOpenHistoryItem(**entry, nullptr)) {
            (*entry)->Replay(TRUE);
            return;
        }
    }
    OnViewHomePage();
}

void CTaxApp::OnFederalUpdateW4()
{
    CTaxModule* federal = Federal();
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    FormAddress address;
    address.module = 1;
    address.form = manager->GetFormId("USDW4");
    address.copy = 1;
    OpenFormView(&address, TRUE, FORM_PARENT_NONE);
}

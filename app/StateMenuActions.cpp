/*
 * Carries out the state menu entries by opening the modal report dialog or moving the interview to
 * a page. Entries that name a module look it up by its place among the modules in the return, and
 * do nothing when it is not found.
 */
#include "app/StateMenuActions.h"

#include "app/InterviewCommands.h"
#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/MainViews.h"
#include "output/ReportDlg.h"

namespace {

CTaxModule* ModuleInReturn(int n)
{
    // The range is tested before the cast, since 65537 would become 1 as a WORD and pick the
    // federal module.
    return n > 0 && n <= 0xFFFF ? theModuleList.GetModuleInReturn(static_cast<WORD>(n)) : nullptr;
}

}  // namespace

void CStateMenuActions::ShowStateInstructions(int module)
{
    CTaxModule* state = ModuleInReturn(module);
    if (!state || !state->GetFormManager())
        return;
    FormAddress address{};
    // The argument counts modules in the return, while the address takes the index in the whole
    // module list.
    address.module = static_cast<uint8_t>(theModuleList.IndexOfName(state->GetId()));
    ShowReport(address, REPORT_PAPER_FILING);
}

void CStateMenuActions::ShowReport(const FormAddress& address, int mode)
{
    CReportDlg dlg(theApp.m_pMainWnd);
    dlg.m_nMode = mode;
    dlg.m_address = address;
    dlg.DoModal();
}

void CStateMenuActions::GoToStatePaperFiling(int module)
{
    CTaxModule* state = ModuleInReturn(module);
    if (!state)
        return;
    // An id of "CA" would give the script "IV_CAPaper".
    const CString script = "IV_" + state->GetId() + "Paper";
    GoToInterviewPage(TheService<IMainViews>(), script, "Step1", FALSE);
}

void CStateMenuActions::GoToStateEFileOptions()
{
    theApp.SetAutoSave(FALSE);
    if (CTaxModule* federal = theModuleList.GetModule(1))
        SetFlagByName(federal, "StateEf", TRUE);
    GoToInterviewPage(TheService<IMainViews>(), "IV_USStep6", "FedStateOptions", FALSE);
}

IStateMenuActions& AppStateMenuActions()
{
    static CStateMenuActions actions;
    return actions;
}

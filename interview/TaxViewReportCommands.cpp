// The page buttons that print the return or single forms, show reports and
// planning pages and open the loan calculator. The page's module is the
// module of the page's form copy; the single forms are the federal
// module's.
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "interview/PageCommands.h"
#include "interview/TaxView.h"
#include "output/ReportDlg.h"

namespace {

// The report view's kinds.
constexpr int kDepreciationSummary = 1;
// OpenReport takes these numbers as they are; the two view commands below are their users.
constexpr int kNextYearDepreciation = 2;

// The order the piggyback flags are tried in, then the stand-alone ones.
constexpr const char* kPiggybackStates[] = {"AL", "AZ", "CO", "LA", "MI", "MA", "KS", "OR", "SC",
                                            "CA", "GA", "IA", "IN", "IL", "KY", "MD", "MN", "MO",
                                            "NC", "NJ", "NY", "OH", "PA", "VA", "WI"};
// The same states as above in another order, which matters when two flags are set: with KS and SC
// both on, the piggyback pass picks KS and this one picks SC.
constexpr const char* kStandAloneStates[] = {"AL", "AZ", "CO", "LA", "MI", "MA", "SC", "OR", "KS",
                                             "CA", "GA", "IA", "IN", "IL", "KY", "MD", "MN", "MO",
                                             "NC", "NJ", "NY", "OH", "PA", "VA", "WI"};

// Module 0 in the address counts as no module and gives null. Print8453 tests for that; the
// commands that print a return hand the result on as it is, null included.
CTaxModule* PageModule(const CTaxView& view)
{
    const WORD module = view.m_addrPageForm.module;
    return module ? theModuleList.GetModule(module) : nullptr;
}

// Copy 1 of the federal form; nothing is printed without it.
void PrintFederalForm(const char* formName, BOOL allowPreview)
{
    // Each lookup falls back to null or 0 when the one before it gave nothing, so a missing
    // module, form or copy ends here without a message. Form id 0 counts as no form.
    CTaxModule* federal = theModuleList.GetModule(1);
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    const uint16_t form = manager ? manager->GetFormId(formName) : 0;
    CTaxFormCopy* copy = form > 0 ? manager->GetFormCopy(form, 1) : nullptr;
    if (copy)
        PageCalls().PrintFormCopy(copy, allowPreview);
}

void ReportThenContinue(CTaxView& view, int mode)
{
    // The dialog reads the module of its own copy of the address.
    const FormAddress address = view.m_addrPageForm;
    // The dialog's result is not looked at: the interview moves on however it was closed, but not
    // before the call returns.
    PageCalls().RunReportDialog(mode, address);
    PageCalls().Continue(view);
}

}  // namespace

// A piggyback flag on any state beats every stand-alone flag, because the first list is searched
// to its end before the second is begun. With PiggyBackWI and StandAloneAL both set the result is
// WI. A null module or no flag at all gives an empty string, which callers take as nothing to
// print.
CString PiggybackPrintState(const CTaxModule* federal)
{
    if (!federal)
        return CString();
    for (const char* state : kPiggybackStates)
        if (federal->GetFlag(CString("PiggyBack") + state))
            return state;
    for (const char* state : kStandAloneStates)
        if (federal->GetFlag(CString("StandAlone") + state))
            return state;
    return CString();
}

namespace pagecmd {

// The two report views leave the interview on its page; the dialog reports below end with Continue
// instead.
void ViewNextYearDepreciation(CTaxView&, const CString&) { PageCalls().OpenReport(kNextYearDepreciation); }

void ViewDepreciationSummary(CTaxView&, const CString&) { PageCalls().OpenReport(kDepreciationSummary); }

void ViewLoanCalculator(CTaxView& view, const CString&)
{
    PageCalls().RunLoanCalculator();
    PageCalls().Continue(view);
}

// Without a module for the page nothing is printed, yet the interview still moves on.
void Print8453(CTaxView& view, const CString&)
{
    if (CTaxModule* module = PageModule(view))
        PageCalls().PrintFormSet(module, "PrintEFileForms", "Print Electronic Filing Forms", FALSE);
    PageCalls().Continue(view);
}

// Differs from the other single forms in two ways: it allows the preview and it continues. The
// others pass FALSE and stay on the page.
void PrintWorksheetRalApplication(CTaxView& view, const CString&)
{
    PrintFederalForm("USWRALAPP", TRUE);
    PageCalls().Continue(view);
}

void PrintEFileInstructions(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_EFILE_INSTRUCTIONS); }

void PrintNextYearPlanning(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_NEXT_YEAR_PLANNING); }

// This command and the next make the same calls as PrintReturn and EFilePrintReturn below, with
// TRUE and FALSE, but leave the interview where it is.
void PrintStateReturn(CTaxView& view, const CString&) { PageCalls().PrintReturn(PageModule(view), TRUE); }

void EFilePrintStateReturn(CTaxView& view, const CString&) { PageCalls().PrintReturn(PageModule(view), FALSE); }

void PrintW4(CTaxView&, const CString&) { PrintFederalForm("USDW4", FALSE); }

void NationalAverage(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_NATIONAL_AVERAGES); }

void PriorYearComparison(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_PRIOR_YEAR_COMPARISON); }

void JointVersusSeparate(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_JOINT_VS_SEPARATE); }

void PrintPriorYearComparison(CTaxView&, const CString&) { PrintFederalForm("USWPriorYr", FALSE); }

void PrintJointVersusSeparate(CTaxView&, const CString&) { PrintFederalForm("USWJtVsSep", FALSE); }

void PrintTaxCalculation(CTaxView&, const CString&) { PrintFederalForm("USWTaxCalc", FALSE); }

void PrintFilingInstructions(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_PAPER_FILING); }

void PrintEFileFilingInstructions(CTaxView& view, const CString&) { ReportThenContinue(view, REPORT_EFILE_CHECK_LIST); }

void PrintReturn(CTaxView& view, const CString&)
{
    PageCalls().PrintReturn(PageModule(view), TRUE);
    PageCalls().Continue(view);
}

void PrintPiggybackReturn(CTaxView& view, const CString&)
{
    // The state's code is also the name its module is looked up by, so a flag for VA prints the
    // module named VA. With no flag, or no module of that name, nothing is printed and the
    // interview still moves on.
    const CString state = PiggybackPrintState(theModuleList.GetModule(1));
    if (!state.IsEmpty())
        if (CTaxModule* module = theModuleList.FindByName(state))
            PageCalls().PrintReturn(module, FALSE);
    PageCalls().Continue(view);
}

void EFilePrintReturn(CTaxView& view, const CString&)
{
    PageCalls().PrintReturn(PageModule(view), FALSE);
    PageCalls().Continue(view);
}

void SignatureAuthorisation(CTaxView&, const CString&) { PageCalls().PrintSignatureForms(TRUE); }

}  // namespace pagecmd

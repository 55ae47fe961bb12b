// The whole return's printing and the Reports menu's federal reports: the
// report dialog's pages, and the report forms opened in the forms view.
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "output/PrintJob.h"
#include "output/ReportDlg.h"
#include "platform/framework/CmdUI.h"

namespace {

CFormManager* FederalManager()
{
    CTaxModule* federal = theModuleList.GetModule(1);
    return federal ? federal->GetFormManager() : nullptr;
}

// Copy 1 of the named federal form; form 0 when there is no federal form
// manager or no such form.
FormAddress ReportAddress(const char* form)
{
    FormAddress address;
    address.module = 1;
    CFormManager* manager = FederalManager();
    address.form = manager ? manager->GetFormId(form) : 0;
    address.copy = 1;
    return address;
}

void RunReportDialog(int mode, const char* form)
{
    CReportDlg dialog(theApp.GetMainFrame());
    dialog.m_nMode = mode;
    dialog.m_address = ReportAddress(form);
    dialog.DoModal();
}

void OpenReportForm(const char* form)
{
    if (!FederalManager())
        return;
    FormAddress address = ReportAddress(form);
    theApp.OpenFormView(&address, TRUE, 0);
}

}  // namespace

void CTaxApp::OnFilePrintReturn()
{
    // Printing the whole return means filing it on paper: the e-file
    // answers say so before the dialog, whether or not it then prints.
    if (CTaxModule* federal = theModuleList.GetFederalModule()) {
        SetFlagByName(federal, "EFN", TRUE);
        SetFlagByName(federal, "PiggyBackN", TRUE);
    }
    PrintReturn(nullptr, TRUE);
}

void CTaxApp::OnUpdateFilePrintReturn(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CTaxApp::OnFilePreviewReturn() { PrintReturn(nullptr, TRUE); }

void CTaxApp::OnReportsNationalAverages() { RunReportDialog(REPORT_NATIONAL_AVERAGES, "USWAverages"); }

void CTaxApp::OnReportsFilingInstructions() { RunReportDialog(REPORT_PAPER_FILING, "USWFilingInst"); }

void CTaxApp::OnReportsPrevista() { RunReportDialog(REPORT_NEXT_YEAR_PLANNING, "USWEFQual"); }

void CTaxApp::OnReportsJointVsSeparate() { OpenReportForm("USWJtVsSep"); }

void CTaxApp::OnReportsPriorYear() { OpenReportForm("USWPriorYr"); }

void CTaxApp::OnReportsTaxCalculator() { OpenReportForm("USWTaxCalc"); }

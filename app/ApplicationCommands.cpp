// The Help, Preferences, Federal and Reports commands of the application
// that open a page, a view or a dialog of their own: About, version
// information, questions and answers, the accuracy guarantee, Auto-Backup,
// the browser, the amended return, the depreciation reports, the loan and
// savings calculators, life events and the e-file status page.
#include "app/InterviewCommands.h"
#include "app/SplashDlg.h"
#include "app/TaxApp.h"
#include "app/VersionInformation.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "interview/HelpBooks.h"
#include "interview/MainViews.h"
#include "kit/BrowserDlg.h"
#include "kit/WebBrowser.h"
#include "output/CalculatorDlg.h"
#include "platform/base/Settings.h"
#include "platform/framework/CmdUI.h"

// Until the product has a site of its own.
const char* const kDefaultEFileStatusAddress = "https://www.example.com/efile/status";

void CTaxApp::OnAppAbout()
{
    CSplashDlg about(m_pMainWnd);
    about.SetAboutMode(TRUE);
    about.DoModal();
}

void CTaxApp::OnHelpVersionInfo() { ShowVersionInformation(m_pMainWnd); }

void CTaxApp::OnHelpFaq()
{
    SetProgramHelpTopic("Frequently Asked Questions");
    ShowProgramHelp();
}

void CTaxApp::OnHelpAccuracyGuarantee() { OpenLink("Program Help/accuracy.htm", nullptr, nullptr); }

void CTaxApp::OnPrefsAutoBackup()
{
    m_bAutoBackup = !m_bAutoBackup;
    theProfile().WriteProfileInt("DATA", "AUTOBACKUP", m_bAutoBackup);
}

void CTaxApp::OnUpdatePrefsAutoBackup(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bAutoBackup ? 1 : 0); }

void CTaxApp::OnPrefsSelectBrowser() { SelectBrowser(); }

void CTaxApp::OnFederalAmendedReturn()
{
    CTaxModule* federal = theModuleList.GetModule(1);
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    FormAddress address{};
    address.module = 1;
    address.form = manager->GetFormId("USF1040X");
    address.copy = 1;
    OpenFormView(&address, TRUE, 0);
}

void CTaxApp::OnReportsDepreciationCurrent() { TheService<IMainViews>().OpenReport(1, FALSE); }

void CTaxApp::OnReportsDepreciationNext() { TheService<IMainViews>().OpenReport(2, FALSE); }

void CTaxApp::OnReportsLoanCalculator()
{
    CCalculatorDlg dlg(m_pMainWnd);
    dlg.m_nKind = CALC_LOAN;
    dlg.DoModal();
}

void CTaxApp::OnReportsSavingsCalculator()
{
    CCalculatorDlg dlg(m_pMainWnd);
    dlg.m_nKind = CALC_SAVINGS;
    dlg.DoModal();
}

void CTaxApp::OnFederalLifeEvents() { GoToInterviewPage(TheService<IMainViews>(), "IV_USInterview", "Step2", TRUE); }

void CTaxApp::OnOnlineEFileStatus()
{
    if (theModuleList.GetCount() > 1) {
        OpenURL(theProfile().GetProfileString("Online", "EFStatus", kDefaultEFileStatusAddress));
        return;
    }
    AddRemoveStates(FALSE);
}

// What the state menus' entries and the smaller application commands do
// over the federal stand-in: the e-file options page turns the automatic
// save off for this run only and marks "StateEf"; the paper-filing page is
// the module's own script; a position past the modules in the return does
// nothing; the instructions open the report dialog on the module; life
// events, the depreciation reports and Auto-Backup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/StateMenuActions.h"
#include "app/TaxApp.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/InterviewEngine.h"
#include "interview/MainViews.h"
#include "output/ReportDlg.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CmdUI.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/FakeModules.h"

namespace {

class CRecordingViews final : public IMainViews {
public:
    void OpenInterview(InterviewPage* request, WORD back, BOOL relayout, WORD branch) override
    {
        // A line holds the page, then back, relayout and branch: "IV_USStep6_FedStateOptions 0 0
        // 1" has only branch set.
        CString reference = PageReference(*request);
        opened.push_back(reference.str() + " " + std::to_string(back) + " " + std::to_string(relayout) + " " +
                         std::to_string(branch));
    }
    void OpenReport(int reportType, BOOL noHistory) override
    {
        opened.push_back("report " + std::to_string(reportType) + " " + std::to_string(noHistory));
    }
    std::vector<std::string> opened;
};

class StateMenuActionsTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        Install("CA");
        ListStates({"CA"});
        m_fed = InitFederal();
        // A fatal failure in SetUp skips the test body, so the tests can use m_fed without
        // checking it.
        ASSERT_NE(m_fed, nullptr);
        theModuleList.GetModule(1)->EnterReturnForLoad();
        const uint16_t form = m_fed->AddForm({.name = "USFEFile", .fields = {{.name = "StateEf"}}});
        m_fed->AddCopy(form);
        // Forms, copies and fields count from 1: the form's only field is number 1, and its value
        // is held by copy 1.
        m_fed->NameField("StateEf", form, 1);
        m_stateEf = static_cast<FakeFormCopy*>(m_fed->GetFormCopy(form, 1))->Field(1);
    }
    void TearDown() override
    {
        // The launcher set by the e-file status test holds a reference to a local of that test, so
        // it must not outlive it.
        SetProcessLauncherForTests(nullptr);
        // The application object is shared by the tests, and the e-file options leave its
        // automatic save off.
        theApp.SetAutoSave(TRUE);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    CRecordingViews m_views;
    CServiceScope<IMainViews> m_viewsScope{&m_views};
    FakeFormManager* m_fed = nullptr;
    FakeField* m_stateEf = nullptr;
};

TEST_F(StateMenuActionsTest, EFileOptionsTurnAutoSaveOffForTheRunAndMarkStateEf)
{
    theProfile().WriteProfileInt("DATA", "AUTOSAVE", 1);
    theApp.SetAutoSave(TRUE);
    AppStateMenuActions().GoToStateEFileOptions();
    EXPECT_FALSE(theApp.m_bAutoSave);
    // The setting still holds 1 while the member is off, so the next run saves again. The default
    // of -1 would show up if the value had been deleted.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVE", -1), 1);
    EXPECT_EQ(m_stateEf->check, 1);
    EXPECT_EQ(m_views.opened, (std::vector<std::string>{"IV_USStep6_FedStateOptions 0 0 1"}));
}

TEST_F(StateMenuActionsTest, PaperFilingOpensTheModulesOwnScriptAndAMissingPositionNothing)
{
    const CString id = theModuleList.GetModule(1)->GetId();
    AppStateMenuActions().GoToStatePaperFiling(1);
    // California is loaded but not in the return yet.
    AppStateMenuActions().GoToStatePaperFiling(2);
    // Positions start at 1, so 0 names no module and opens nothing.
    AppStateMenuActions().GoToStatePaperFiling(0);
    AppStateMenuActions().ShowStateInstructions(2);
    // Shows that position 2 was a loaded module all along; the calls above did nothing because it
    // was not in the return.
    ASSERT_EQ(theModuleList.GetCount(), 2);
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    AppStateMenuActions().GoToStatePaperFiling(2);
    const CString state = theModuleList.GetModule(2)->GetId();
    EXPECT_EQ(m_views.opened, (std::vector<std::string>{"IV_" + id.str() + "Paper_Step1 0 0 1",
                                                        "IV_" + state.str() + "Paper_Step1 0 0 1"}));
}

TEST_F(StateMenuActionsTest, InstructionsShowThePaperFilingReportOfTheModule)
{
    int mode = 0, module = 0;
    // The step runs while ShowStateInstructions waits in the modal loop. It copies out the values
    // to be checked and then ends the dialog, without which the call below would not return.
    CModalSteps steps({[&] {
        auto* report = dynamic_cast<CReportDlg*>(CWnd::FromHandle(GetTopModalWindow()));
        ASSERT_NE(report, nullptr);
        mode = report->m_nMode;
        module = report->m_address.module;
        report->EndDialog(IDCANCEL);
    }});
    AppStateMenuActions().ShowStateInstructions(1);
    // Proves that the dialog came up; without it the step would not have run.
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(mode, REPORT_PAPER_FILING);
    EXPECT_EQ(module, 1);
}

TEST_F(StateMenuActionsTest, LifeEventsAndTheDepreciationReports)
{
    theApp.OnFederalLifeEvents();
    theApp.OnReportsDepreciationCurrent();
    theApp.OnReportsDepreciationNext();
    // Life events also asks for a new layout, the middle 1, which the e-file and paper-filing
    // pages do not.
    EXPECT_EQ(m_views.opened,
              (std::vector<std::string>{"IV_USInterview_Step2 0 1 1", "report 1 0", "report 2 0"}));
}

TEST_F(StateMenuActionsTest, EFileStatusOpensThePageOfTheSettingsWithAStateLoaded)
{
    std::vector<std::string> started;
    // Stands in for starting a process, so no browser opens; the address is the last argument.
    SetProcessLauncherForTests([&](const std::vector<CString>& argv) {
        started.push_back(argv.back().str());
        return TRUE;
    });
    // Without a stored value the built-in address is used; once one is stored, it is used instead.
    theProfile().DeleteValue("Online", "EFStatus");
    theApp.OnOnlineEFileStatus();
    theProfile().WriteProfileString("Online", "EFStatus", "https://status.example.com/");
    theApp.OnOnlineEFileStatus();
    theProfile().DeleteValue("Online", "EFStatus");
    EXPECT_EQ(started, (std::vector<std::string>{"https://www.example.com/efile/status", "https://status.example.com/"}));
}

TEST_F(StateMenuActionsTest, AutoBackupToggledTwiceIsAsItWasAndTheItemShowsIt)
{
    for (const BOOL start : {FALSE, TRUE}) {
        theProfile().WriteProfileInt("DATA", "AUTOBACKUP", start);
        theApp.m_bAutoBackup = start;
        // From FALSE the two toggles give TRUE and then FALSE. The cast is needed because !start
        // is a bool, and the list must have one type.
        for (const BOOL after : {BOOL(!start), start}) {
            theApp.OnPrefsAutoBackup();
            EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOBACKUP", -1), after);
            CTestCmdUI item;
            theApp.OnUpdatePrefsAutoBackup(&item);
            EXPECT_EQ(item.m_nCheck, after);
        }
    }
    // Leaves no stored value and the option on, since later tests use the same application object.
    theProfile().DeleteValue("DATA", "AUTOBACKUP");
    theApp.m_bAutoBackup = TRUE;
}

}  // namespace

// Start-up shows the splash while the first return opens; it goes by itself
// four seconds later, or with the program when that ends first. The
// application's own commands are live in the started program.
#include <gtest/gtest.h>

#include "app/AppCommandIds.h"
#include "app/SplashDlg.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"

namespace {

class SplashStartupTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        CTestInput::Begin();
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }
};

TEST_F(SplashStartupTest, TheSplashShowsAtStartAndGoesFourSecondsLater)
{
    ASSERT_TRUE(Start());
    // The new return's offer of the installed California module.
    m_prompter.QueueMessageBox(IDNO);
    CTestInput::PumpUntilIdle();
    CSplashDlg& splash = TheStartupSplash();
    ASSERT_TRUE(splash.GetSafeHwnd());
    EXPECT_TRUE(splash.IsWindowVisible());
    EXPECT_FALSE(splash.IsAboutMode());
    EXPECT_TRUE(theApp.m_pMainWnd->IsWindowVisible());
    CTestInput::AdvanceTime(CSplashDlg::SPLASH_MS);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(splash.GetSafeHwnd());
}

TEST_F(SplashStartupTest, AProgramThatEndsSoonerTakesTheSplashWithIt)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(TheStartupSplash().GetSafeHwnd());
    Shutdown();
    EXPECT_FALSE(TheStartupSplash().GetSafeHwnd());
}

}  // namespace

namespace {

// Every menu item these commands stand behind is live in the main window.
TEST_F(SplashStartupTest, TheCalculatorAboutAndOtherApplicationItemsAreEnabled)
{
    ASSERT_TRUE(Start());
    for (UINT id : {ID_VIEW_CALCULATOR, ID_APP_ABOUT, ID_HELP_VERSION_INFO, ID_HELP_FAQ, ID_HELP_ACCURACY_GUARANTEE,
                    ID_PREFS_AUTOBACKUP, ID_PREFS_SELECT_BROWSER, ID_FEDERAL_AMENDED_RETURN,
                    ID_REPORTS_DEPRECIATION_CURRENT, ID_REPORTS_DEPRECIATION_NEXT, ID_REPORTS_LOAN_CALCULATOR,
                    ID_REPORTS_SAVINGS_CALCULATOR, ID_FEDERAL_LIFE_EVENTS, ID_ONLINE_EFILE_STATUS}) {
        CTestCmdUI item;
        item.m_nID = id;
        item.DoUpdate(theApp.m_pMainWnd, TRUE);
        EXPECT_TRUE(item.m_bEnabled) << id;
    }
}

}  // namespace

// Start-up shows the splash while the first return opens; it goes by itself
// four seconds later, or with the program when that ends first.
#include <gtest/gtest.h>

#include "app/SplashDlg.h"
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

// The splash at start-up and the About box made of the same window, and the
// credits the About box opens: the splash goes by itself after four
// seconds; the About box has no timer, three buttons under the picture and
// a Close that ends it; the credits turn their lines one by one and come
// round to the first again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AboutDialogIds.h"
#include "app/CreditsDlg.h"
#include "app/SplashDlg.h"
#include "kit/DIBitmap.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/Gallery.h"

namespace {

class SplashDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        ASSERT_TRUE(m_picture.LoadFromResource("IDB_SPLASH"));
    }
    void TearDown() override { CTestInput::Reset(); }

    static CSize ClientSize(CWnd& wnd)
    {
        CRect r;
        wnd.GetClientRect(&r);
        return r.Size();
    }
    static CPoint Where(CWnd& parent, CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r.TopLeft();
    }
    static void Keep(CWnd& wnd, const char* name)
    {
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(wnd.m_hWnd);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, name));
    }

    CDIBitmap m_picture;
};

TEST_F(SplashDlgTest, TheSplashStaysOnTopWithoutACaptionAndGoesAfterFourSeconds)
{
    CSplashDlg splash;
    ASSERT_TRUE(splash.CreateSplash(nullptr));
    CTestInput::PumpUntilIdle();
    ASSERT_TRUE(splash.GetSafeHwnd());
    EXPECT_TRUE(splash.IsWindowVisible());
    EXPECT_FALSE(splash.GetStyle() & WS_CAPTION);
    EXPECT_FALSE(splash.GetStyle() & WS_SYSMENU);
    EXPECT_EQ(ClientSize(splash), CSize(m_picture.GetWidth(), m_picture.GetHeight()));
    EXPECT_EQ(splash.GetButton(IDCANCEL), nullptr);
    EXPECT_TRUE(splash.GetDlgItem(IDC_SPLASH_CAPTION));
    Keep(splash, "app-splash.png");

    CTestInput::AdvanceTime(CSplashDlg::SPLASH_MS - 1);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(splash.GetSafeHwnd());
    CTestInput::AdvanceTime(1);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(splash.GetSafeHwnd());
}

TEST_F(SplashDlgTest, AboutHasNoTimerAndItsButtonsUnderThePicture)
{
    CSplashDlg about;
    about.SetAboutMode(TRUE);
    std::vector<CPoint> buttons;
    CSize client;
    bool timer = true;
    CModalSteps steps({[&] {
        client = ClientSize(about);
        timer = about.HasTimer();
        for (UINT id : {UINT(IDC_ABOUT_LICENSE), UINT(IDC_ABOUT_CREDITS), UINT(IDCANCEL)})
            if (CDIBButton* b = about.GetButton(id))
                buttons.push_back(Where(about, *b));
        Keep(about, "app-about.png");
        // Long after a splash would have gone, the box is still there.
        CTestInput::AdvanceTime(10 * CSplashDlg::SPLASH_MS);
        CTestInput::PumpUntilIdle();
        ASSERT_TRUE(about.GetSafeHwnd());
        CDIBButton* close = about.GetButton(IDCANCEL);
        ASSERT_NE(close, nullptr);
        CTestInput::Click(close->m_hWnd, CPoint(5, 5));
    }});
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(timer);
    EXPECT_EQ(client, CSize(m_picture.GetWidth(), m_picture.GetHeight() + CSplashDlg::kButtonBand));
    const int row = client.cy - 40;
    EXPECT_EQ(buttons, (std::vector<CPoint>{{30, row}, {170, row}, {310, row}}));
}

TEST_F(SplashDlgTest, CreditsOpenFromAboutAndCloseWithOK)
{
    CSplashDlg about;
    about.SetAboutMode(TRUE);
    std::string firstLine;
    CModalSteps steps({
        [&] { CTestInput::Click(about.GetButton(IDC_ABOUT_CREDITS)->m_hWnd, CPoint(5, 5)); },
        [&] {
            auto* credits = dynamic_cast<CCreditsDlg*>(CWnd::FromHandle(GetTopModalWindow()));
            ASSERT_NE(credits, nullptr);
            firstLine = credits->GetLine();
            // The line at rest, upright.
            for (int i = 0; i < 17; ++i)
                CTestInput::AdvanceTime(CREDIT_FRAME_MS);
            Keep(*credits, "app-credits.png");
            CTestInput::Click(credits->GetOKButton().m_hWnd, CPoint(5, 5));
        },
        [&] { about.EndDialog(IDCANCEL); },
    });
    about.DoModal();
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(firstLine, kCreditLines);
}

// Ticks of the credits' timer until the line changes: the upright line
// rests CREDIT_REST_MS, every other frame takes CREDIT_FRAME_MS.
TEST_F(SplashDlgTest, CreditsTurnEveryLineAndComeRoundToTheFirst)
{
    std::vector<std::string> expected;
    for (const char* line = kCreditLines; *line; line += std::strlen(line) + 1)
        expected.push_back(line);
    expected.push_back(kCreditLines);

    CCreditsDlg credits;
    std::vector<std::string> shown;
    bool restHeld = false;
    CModalSteps steps({[&] {
        shown.push_back(credits.GetLine());
        while (shown.size() < expected.size()) {
            const int32_t before = credits.GetStep();
            CTestInput::AdvanceTime(CREDIT_FRAME_MS);
            // Just after the upright frame: nothing moves until the rest is over.
            if (before == 6 && !restHeld) {
                ASSERT_EQ(credits.GetStep(), 5);
                CTestInput::AdvanceTime(CREDIT_REST_MS - 1);
                restHeld = credits.GetStep() == 5;
                CTestInput::AdvanceTime(1);
                ASSERT_EQ(credits.GetStep(), 4);
            }
            if (shown.back() != credits.GetLine())
                shown.push_back(credits.GetLine());
            ASSERT_LT(shown.size(), expected.size() + 1);
        }
        credits.EndDialog(IDOK);
    }});
    credits.DoModal();
    EXPECT_TRUE(restHeld);
    EXPECT_EQ(shown, expected);
}

}  // namespace

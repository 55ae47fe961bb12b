// The tracking tooltip of the calculator's edits: shown under an edit on
// demand with its new text, gone after its delay on the program clock or
// when popped, untouched by the pointer passing over it.
#include "tests/kit/KitTestSupport.h"

#include "kit/TrackToolTip.h"

namespace {

class TrackToolTipTest : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        CreateTop(m_dialog, 300, 160);
        ASSERT_TRUE(m_rate.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 120, 40),
                                    &m_dialog, 10));
        ASSERT_TRUE(m_date.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 70, 220, 90),
                                    &m_dialog, 11));
        ASSERT_TRUE(m_tip.Create(&m_dialog));
        ASSERT_TRUE(m_tip.AddWindowTool(&m_rate));
        ASSERT_TRUE(m_tip.AddWindowTool(&m_date));
        m_date.SetFocus();
        CTestInput::PumpUntilIdle();
    }
    bool Shown() const { return m_tip.IsWindowVisible() != FALSE; }
    CRect TipRect() const
    {
        CRect r;
        m_tip.GetWindowRect(&r);
        return r;
    }

    CWnd m_dialog;
    CWnd m_rate;
    CWnd m_date;
    CTrackToolTip m_tip;
};

}  // namespace

TEST_F(TrackToolTipTest, CreatedActiveWithItsDelaysAndWindowTools)
{
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 0);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 2000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 2000);
    EXPECT_EQ(m_tip.GetToolCount(), 2);
    TOOLINFO info;
    ASSERT_TRUE(m_tip.GetToolInfo(info, &m_date));
    EXPECT_EQ(info.uFlags, 0x80000003u);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(m_date.m_hWnd));
    CString text = "x";
    m_tip.GetText(text, &m_date);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Shown());

    m_tip.SetDelays(750);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 0);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 750);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 750);
}

TEST_F(TrackToolTipTest, ShownUnderTheEditAtOnceAndGoneAfterItsDelay)
{
    m_tip.UpdateText(&m_date, "A day must be between 1 and 31");
    m_tip.TrackUnder(&m_date);
    // No pointer moved and no time passed.
    EXPECT_TRUE(Shown());
    CString text;
    m_tip.GetText(text, &m_date);
    EXPECT_EQ(text, "A day must be between 1 and 31");
    // Centred under the edit, and the edit keeps the focus.
    CRect edit;
    m_date.GetWindowRect(&edit);
    const CRect tip = TipRect();
    EXPECT_EQ(tip.top, edit.bottom);
    EXPECT_LE(std::abs(tip.CenterPoint().x - edit.CenterPoint().x), 1);
    EXPECT_EQ(CWnd::GetFocus(), &m_date);

    CTestInput::AdvanceTime(1999);
    EXPECT_TRUE(Shown());
    CTestInput::AdvanceTime(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(CWnd::GetFocus(), &m_date);
}

TEST_F(TrackToolTipTest, ComesBackForTheNextRefusedEntryAndPops)
{
    m_tip.UpdateText(&m_date, "A day must be between 1 and 31");
    m_tip.TrackUnder(&m_date);
    CTestInput::AdvanceTime(2500);
    ASSERT_FALSE(Shown());

    // The same edit again, after its tip went: shown again, for a full delay.
    m_tip.UpdateText(&m_date, "Enter a date as mm/dd/yyyy");
    m_tip.TrackUnder(&m_date);
    EXPECT_TRUE(Shown());
    CTestInput::AdvanceTime(1500);
    EXPECT_TRUE(Shown());

    // A new message while it shows: the wait starts again.
    m_tip.UpdateText(&m_date, "A month must be between 1 and 12");
    m_tip.TrackUnder(&m_date);
    CTestInput::AdvanceTime(1500);
    EXPECT_TRUE(Shown());

    m_tip.Pop();
    EXPECT_FALSE(Shown());
    m_tip.TrackUnder(&m_date);
    EXPECT_TRUE(Shown());

    // Another edit follows at once, without the reshow delay.
    m_tip.UpdateText(&m_rate, "Too large");
    m_tip.TrackUnder(&m_rate);
    EXPECT_TRUE(Shown());
    CRect edit;
    m_rate.GetWindowRect(&edit);
    EXPECT_EQ(TipRect().top, edit.bottom);
}

TEST_F(TrackToolTipTest, PointerOverTheTipLeavesItShown)
{
    m_tip.UpdateText(&m_date, "A day must be between 1 and 31");
    m_tip.TrackUnder(&m_date);
    ASSERT_TRUE(Shown());
    const CRect tip = TipRect();
    CTestInput::MouseMoveScreen(CPoint(tip.left + 3, tip.top + 3));
    CTestInput::MouseMoveScreen(CPoint(tip.left + 8, tip.top + 4));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CWnd::GetFocus(), &m_date);
}

TEST_F(TrackToolTipTest, ToolWithoutTextShowsNothing)
{
    m_tip.TrackUnder(&m_rate);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(Shown());
}

TEST_F(TrackToolTipTest, Gallery)
{
    SetTestFontMetrics(false);
    m_tip.UpdateText(&m_date, "Enter a date as mm/dd/yyyy");
    m_tip.TrackUnder(&m_date);
    CTestInput::PumpUntilIdle();
    ASSERT_TRUE(Shown());
    // The dialog with the tip laid over it where the screen shows it.
    CImageBuffer shot = *GetWindowImage(m_dialog.m_hWnd);
    CRect dialog;
    m_dialog.GetWindowRect(&dialog);
    const CRect tip = TipRect();
    const CImageBuffer* tipImage = GetWindowImage(m_tip.m_hWnd);
    ASSERT_NE(tipImage, nullptr);
    for (int y = 0; y < tip.Height(); ++y)
        for (int x = 0; x < tip.Width(); ++x)
            shot.SetPixel(tip.left - dialog.left + x, tip.top - dialog.top + y, tipImage->Pixel(x, y));
    auto dc = CDC::ForImage(shot);
    CRect edit(20, 70, 220, 90);
    dc->Draw3dRect(&edit, RGB(128, 128, 128), RGB(255, 255, 255));
    dc->SelectStockObject(ANSI_VAR_FONT);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(24, 73, "13/45/2001");
    EXPECT_TRUE(SaveToGallery(shot, "kit-tracktip.png"));
}

// The summary bar and the forms bar in a window: where their controls go,
// the title's tip, and their pictures.
#include <gtest/gtest.h>

#include <string>

#include "app/FormsBar.h"
#include "app/SummaryBar.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/FrameWnd.h"
#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/support/Gallery.h"

namespace {

// The tests take their expected places from the bar's measured width rather than from this
// constant, so changing it moves the expectations along with the controls.
constexpr int kFrameWidth = 760;

// Holds the frame that the tests put a bar into. A test makes its bar as a local object and
// destroys the bar's window itself before it ends, so the bar goes while its C++ object is alive
// and before TearDown takes the frame away.
class TaxBarsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        m_frame = new CFrameWnd;  // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kFrameWidth, 120)));
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        CTestInput::Reset();
    }
    // Made as the main window makes its tax bars.
    void Make(CToolBar& bar, UINT id)
    {
        // The bar's window becomes a child of the frame, so m_frame must have its window before
        // Make is called.
        ASSERT_TRUE(bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        bar.SetDlgCtrlID(static_cast<int>(id));
        // The button size comes first and the picture size second.
        bar.SetSizes(CSize(30, 30), CSize(18, 18));
        // The new bits are added to the style the bar already has, so the docking side given to
        // CreateEx is kept.
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        // The layout stretches the bar across the frame. It has to run before a test measures the
        // bar, because the places at the right are counted from its width.
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
    }
    // Goes through screen coordinates, since GetWindowRect answers in those, and returns the
    // child's top left corner relative to the bar's client area.
    static CPoint At(CWnd& bar, CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        bar.ScreenToClient(&r);
        return r.TopLeft();
    }
    // The picture is of the whole frame with the bar in it. A missing image ends the helper before
    // it is dereferenced.
    void Keep(const char* name)
    {
        const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SaveToGallery(*window, name));
    }

    CFrameWnd* m_frame = nullptr;
};

TEST_F(TaxBarsTest, TheSummaryBarsAmountAndButtonsKeepToTheRight)
{
    CSummaryBar bar;
    Make(bar, 59404);
    CRect r;
    bar.GetWindowRect(&r);
    // Places are counted back from the right edge. For a bar 760 wide the amount starts at 760 -
    // 90 - 15 = 655, the refund button at 655 - 76 - 5 = 574 and the e-file button at 574 - 110 =
    // 464.
    const int label = r.Width() - 90 - 15;
    EXPECT_EQ(At(bar, bar.AmountLabel()), CPoint(label, 8));
    EXPECT_EQ(At(bar, bar.m_btnRefund), CPoint(label - 76 - 5, 2));
    // Refund and owed share one place, so just one of them may be visible at a time; a new bar
    // starts with refund.
    EXPECT_EQ(At(bar, bar.m_btnOwed), CPoint(label - 76 - 5, 2));
    EXPECT_EQ(At(bar, bar.m_btnEFile), CPoint(label - 76 - 5 - 110, 4));
    EXPECT_TRUE(bar.m_btnRefund.IsWindowVisible());
    EXPECT_FALSE(bar.m_btnOwed.IsWindowVisible());
    CRect caption;
    bar.Caption().GetWindowRect(&caption);
    EXPECT_EQ(At(bar, bar.Caption()), CPoint(0, 5));
    // The caption names the explorer and is as wide as that name.
    EXPECT_EQ(bar.Caption().GetWindowText(), CString("Forms Explorer"));
    // The text is measured with the caption's own title font; with another font selected the width
    // would not match.
    CClientDC dc(&bar.Caption());
    CFont* old = dc.SelectObject(&bar.Caption().m_titleFont);
    EXPECT_EQ(caption.Size(), CSize(dc.GetTextExtent("Forms Explorer").cx, 20));
    // The old font goes back before the device context ends, so the title font is not left
    // selected in it.
    dc.SelectObject(old);
    Keep("app-summarybar.png");
    bar.DestroyWindow();
}

// Over a report the caption names the report, and the explorer's name
// comes back with the explorer.
TEST_F(TaxBarsTest, TheSummaryBarsCaptionNamesTheViewBelowIt)
{
    CSummaryBar bar;
    Make(bar, 59404);
    // Reads the window afresh at each call, so it follows the caption as its text changes.
    auto width = [&] {
        CRect r;
        bar.Caption().GetWindowRect(&r);
        return r.Width();
    };
    const int explorer = width();
    // SetCaption answers the text it replaces, which lets a caller put the former name back later.
    EXPECT_EQ(bar.SetCaption("Depreciation Summary Report"), CString("Forms Explorer"));
    EXPECT_EQ(bar.Caption().GetWindowText(), CString("Depreciation Summary Report"));
    EXPECT_GT(width(), explorer);
    EXPECT_EQ(At(bar, bar.Caption()), CPoint(0, 5));
    CTestInput::PumpUntilIdle();
    Keep("app-summarybar-report.png");
    EXPECT_EQ(bar.SetCaption("Forms Explorer"), CString("Depreciation Summary Report"));
    // The width returns to exactly what it was, so the caption shrinks as well as grows with its
    // text.
    EXPECT_EQ(width(), explorer);
    bar.DestroyWindow();
}

TEST_F(TaxBarsTest, TheFormsBarsToolsRunFromTheLeftAndItsTitleIsCentred)
{
    CFormsBar bar;
    Make(bar, 59402);
    CRect client;
    bar.GetClientRect(&client);
    // Every tool but the last stands in steps of 45 from x = 3: 3, 48, 93 and so on.
    for (int i = 0; i < CFormsBar::kToolCount - 1; ++i)
        EXPECT_EQ(At(bar, bar.ToolButton(i)), CPoint(3 + i * 45, 5)) << i;
    // The last tool stands apart at the right edge, centred in height: in a client area 34 high, y
    // is (34 - 16) / 2 = 9.
    EXPECT_EQ(At(bar, bar.ToolButton(CFormsBar::kToolCount - 1)),
              CPoint(client.Width() - 18 - 2, (client.Height() - 16) / 2));
    CRect r;
    bar.GetWindowRect(&r);
    const int label = r.Width() - 90 - 15;
    const int button = label - 76 - 5;
    EXPECT_EQ(At(bar, bar.AmountLabel()), CPoint(label, 8));
    EXPECT_EQ(At(bar, bar.m_btnRefund), CPoint(button, 2));
    CRect caption;
    bar.Caption().GetWindowRect(&caption);
    bar.ScreenToClient(&caption);
    // The caption leaves as much room at the left as the button and amount take at the right,
    // which centres it. With window and client both 760 wide, the button is at 574 and the caption
    // runs from 186 to 574, around 380.
    EXPECT_EQ(caption, CRect(client.Width() - button, 0, button, client.Height()));

    // A title too wide for the caption shows whole in the tip, cut to 79
    // characters; other tools leave their tips to the string table.
    std::string title = "Schedule C Profit or Loss From Business (Sole Proprietorship) for the business of ";
    // The first part has 82 characters and this makes it 142, well past the cut at 79.
    title += std::string(60, 'x');
    bar.Caption().SetWindowText(title.c_str());
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = nullptr;
    // With TTF_IDISHWND set, idFrom carries the tool's window handle instead of a command number.
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(bar.Caption().GetSafeHwnd());
    info.hdr.code = TTN_NEEDTEXT;
    info.uFlags = TTF_IDISHWND;
    // SendMessage returns after the bar has handled the notice, so the answer can be read from
    // info at once.
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::string(info.lpszText), title.substr(0, 79));
    // A fresh structure keeps the first answer from passing for the second.
    NMTTDISPINFO other{};
    other.hdr.idFrom = reinterpret_cast<UINT_PTR>(bar.ToolButton(0).GetSafeHwnd());
    other.hdr.code = TTN_NEEDTEXT;
    other.uFlags = TTF_IDISHWND;
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other));
    ASSERT_NE(other.lpszText, nullptr);
    EXPECT_EQ(std::string(other.lpszText), "Click to create a new copy of this form");

    // A short title replaces the long one so that the picture shows an ordinary form name.
    bar.Caption().SetWindowText("Form 1040 Page 1");
    bar.Caption().Invalidate();
    CTestInput::PumpUntilIdle();
    Keep("app-formsbar.png");
    bar.DestroyWindow();
}

}  // namespace

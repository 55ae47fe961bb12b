// The message tip: sized to its text, shown on top without taking the
// focus from the field editor, drawn in the tooltip colours.
#include "tests/kit/KitTestSupport.h"

#include "kit/MessageTipWnd.h"
#include "platform/gdi/DC.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SystemMetrics.h"

namespace {

// Stands for a field editor: takes the focus and paints itself grey.
class CFieldWnd : public CWnd {
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(239, 231, 214));
        dc.SelectStockObject(ANSI_VAR_FONT);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(3, 3, GetWindowText());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFieldWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class MessageTipTest : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        CreateTop(m_top);
        ASSERT_TRUE(m_field.CreateEx(0, nullptr, "13/45/01", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 40, 120, 60),
                                     &m_top, 100));
        ASSERT_TRUE(m_tip.Create(CRect(130, 40, 131, 41), &m_top, 101));
    }
    // Test metrics: the stock variable-pitch font is 13 pixels high and
    // each character 7 pixels wide.
    static CSize Expected(int characters)
    {
        const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
        if (characters == 0)
            return CSize(2 * bx + 4, 2 * by + 4);
        return CSize(7 * characters + 2 * bx + 4, 13 + 2 * by + 4);
    }
    CRect TipRect()
    {
        CRect r;
        m_tip.GetWindowRect(&r);
        m_top.ScreenToClient(&r);
        return r;
    }

    CWnd m_top;
    CFieldWnd m_field;
    CMessageTipWnd m_tip;
};

}  // namespace

TEST_F(MessageTipTest, CreatedHiddenDisabledAndBordered)
{
    EXPECT_EQ(m_tip.GetStyle() & 0xFFFF0000u, 0x48800000u);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_FALSE(m_tip.IsWindowEnabled());
    EXPECT_EQ(m_tip.GetWindowText(), "");
    EXPECT_EQ(m_tip.GetDlgCtrlID(), 101);
}

TEST_F(MessageTipTest, GrowsAndShrinksWithItsTextAndStaysWhereItIs)
{
    struct Step {
        const char* text;
        int characters;
    };
    const Step steps[] = {
        {"A day must be between 1 and 31.", 31},
        {"A month must be between 1 and 12.", 33},  // longer: grows
        {"Enter a date as mm/dd/yy", 24},           // shorter: shrinks
        {"", 0},                                    // border and margins only
        {"Too big", 7},
    };
    for (const Step& s : steps) {
        m_tip.ShowMessage(s.text);
        EXPECT_EQ(m_tip.GetWindowText(), s.text);
        const CRect r = TipRect();
        EXPECT_EQ(r.TopLeft(), CPoint(130, 40)) << s.text;
        EXPECT_EQ(r.Size(), Expected(s.characters)) << s.text;
        // Setting the message does not show the tip.
        EXPECT_FALSE(m_tip.IsWindowVisible()) << s.text;
    }
}

TEST_F(MessageTipTest, ShownOnTopWithoutTakingTheFocus)
{
    m_field.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &m_field);
    m_tip.ShowMessage("A month must be between 1 and 12.");
    m_tip.Show(TRUE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &m_field);
    EXPECT_EQ(m_top.GetTopWindow(), &m_tip);
    EXPECT_EQ(CWnd::GetActiveWindow(), &m_top);

    // Typing still reaches the field; a click on the tip leaves the focus
    // where it is.
    CTestInput::Click(m_tip.m_hWnd, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), &m_field);

    // Showing again after a new message keeps the focus too.
    m_tip.ShowMessage("Enter a date as mm/dd/yy");
    m_tip.Show(TRUE);
    EXPECT_EQ(CWnd::GetFocus(), &m_field);

    m_tip.Show(FALSE);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &m_field);
}

TEST_F(MessageTipTest, DrawnInTheTooltipColoursAtOnce)
{
    // Placed over the field, the tip must cover it once shown.
    CTestInput::PumpUntilIdle();
    m_tip.SetWindowPos(nullptr, 30, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tip.ShowMessage("Wrong");
    m_tip.Show(TRUE);
    // Drawn without waiting for the queue.
    const CImageBuffer* image = GetWindowImage(m_top.m_hWnd);
    const CRect r = TipRect();
    const COLORREF back = GetSysColor(COLOR_INFOBK);
    const COLORREF ink = GetSysColor(COLOR_INFOTEXT);
    EXPECT_NE(image->Pixel(r.left, r.top), back);                  // the border
    EXPECT_EQ(image->Pixel(r.left + 2, r.top + 2), back);          // the margin
    EXPECT_EQ(image->Pixel(r.right - 2, r.bottom - 2), back);
    int inked = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            inked += image->Pixel(x, y) == ink ? 1 : 0;
    EXPECT_GT(inked, 10);
    // Nothing of the tip is drawn outside its rectangle.
    EXPECT_EQ(image->Pixel(r.right + 1, r.top + 3), RGB(239, 231, 214));
}

TEST_F(MessageTipTest, Gallery)
{
    SetTestFontMetrics(false);
    m_field.SetWindowText("13/45/01");
    m_field.SetFocus();
    CTestInput::PumpUntilIdle();
    m_tip.ShowMessage("A month must be between 1 and 12.");
    m_tip.SetWindowPos(nullptr, 126, 42, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_tip.Show(TRUE);
    CTestInput::PumpUntilIdle();
    CImageBuffer shot(360, 90);
    const CImageBuffer* image = GetWindowImage(m_top.m_hWnd);
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            shot.SetPixel(x, y, image->Pixel(x, y));
    EXPECT_TRUE(SaveToGallery(shot, "kit-messagetip.png"));
}

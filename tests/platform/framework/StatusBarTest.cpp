// The status bar of the main frame: panes from indicator ids, their widths
// (the field pane made seven times as wide), the message pane and the
// frame's prompts, a pane text drawn at once, and the key-lock indicators.
#include <gtest/gtest.h>

#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/StatusBar.h"
#include "platform/window/Keys.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace {

// An id of the test's own, apart from the program's resources (which the
// test program also holds).
constexpr UINT kField = 59150;
constexpr UINT kPrompted = 0x7A60;

const StringResource kStrings[] = {
    {kPrompted, "Print this copy\nClick to print this form"},
    {kField, "User"},
};
const ResourceScript kScript = {nullptr, 0, nullptr, 0, nullptr, 0, kStrings, 2};

// The field indicator is always enabled, as the main frame's handler has it.
class CStatusFrame : public CFrameWnd {
protected:
    void OnUpdateField(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStatusFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(kField, OnUpdateField)
END_MESSAGE_MAP()

const UINT kPanes[] = {ID_SEPARATOR, kField, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

class StatusBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        static const bool registered = [] {
            RegisterResourceScript(&kScript);
            return true;
        }();
        (void)registered;
        m_frame = new CStatusFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 400)));
        CTestInput::Activate(m_frame->GetSafeHwnd());
        ASSERT_TRUE(m_bar.Create(m_frame));
        ASSERT_TRUE(m_bar.SetIndicators(kPanes, 5));
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
    }

    int TextWidth(const char* text)
    {
        auto dc = CDC::Recording();
        dc->SelectStockObject(DEFAULT_GUI_FONT);
        return dc->GetTextExtent(text).cx;
    }

    CStatusFrame* m_frame = nullptr;  // deletes itself with its window
    CStatusBar m_bar;
};

TEST_F(StatusBarTest, PanesTakeTheWidthsOfTheirStrings)
{
    ASSERT_EQ(m_bar.GetCount(), 5);
    EXPECT_EQ(m_bar.CommandToIndex(kField), 1);
    EXPECT_EQ(m_bar.GetItemID(2), ID_INDICATOR_CAPS);
    EXPECT_EQ(m_bar.GetPaneText(1), "User");
    EXPECT_EQ(m_bar.GetPaneText(2), "CAP");
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    m_bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(style, SBPS_NOBORDERS | SBPS_STRETCH);
    m_bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, TextWidth("User"));

    // The field pane seven times as wide, as the main frame makes it.
    m_bar.SetPaneInfo(1, id, style, width * 7);
    CRect field;
    m_bar.GetItemRect(1, &field);
    EXPECT_EQ(field.Width(), width * 7 + 6);
    // The message pane takes what the others leave, along the bottom.
    CRect message;
    m_bar.GetItemRect(0, &message);
    CRect scroll;
    m_bar.GetItemRect(4, &scroll);
    CRect client;
    m_bar.GetClientRect(&client);
    EXPECT_EQ(message.left, 0);
    EXPECT_EQ(field.left, message.right + 2);
    EXPECT_LE(scroll.right, client.right);
    EXPECT_GE(scroll.right, client.right - 16);  // the size grip beside it
    CRect bar;
    m_bar.GetWindowRect(&bar);
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    m_frame->ClientToScreen(&frameClient);
    EXPECT_EQ(bar.bottom, frameClient.bottom);

    // An id without a string fails, as the frame's creation relies on.
    const UINT unknown[] = {ID_SEPARATOR, 0x7A6F};
    EXPECT_FALSE(m_bar.SetIndicators(unknown, 2));
    EXPECT_EQ(m_bar.GetCount(), 2);
}

TEST_F(StatusBarTest, PaneTextIsDrawnAtOnceAndPromptsGoToTheMessagePane)
{
    m_bar.SetPaneInfo(1, kField, 0, TextWidth("User") * 7);
    CTestInput::PumpUntilIdle();
    CRect pane;
    m_bar.GetItemRect(1, &pane);
    m_bar.ClientToScreen(&pane);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    pane.OffsetRect(-frame.left, -frame.top);
    auto count = [&] {
        const CImageBuffer& image = *GetWindowImage(m_frame->GetSafeHwnd());
        int dark = 0;
        for (int y = pane.top + 2; y < pane.bottom - 2; ++y)
            for (int x = pane.left + 2; x < pane.right - 2; ++x)
                dark += image.Pixel(x, y) != GetSysColor(COLOR_BTNFACE);
        return dark;
    };
    const int before = count();
    EXPECT_GT(before, 0);
    // No pumping: the pane is drawn by the call itself.
    EXPECT_TRUE(m_bar.SetPaneText(1, "Overridden field"));
    EXPECT_GT(count(), before);
    EXPECT_EQ(m_bar.GetPaneText(1), "Overridden field");
    EXPECT_FALSE(m_bar.SetPaneText(9, "nowhere"));

    // The frame's prompts are the message pane's text.
    m_frame->SetMessageText(kPrompted);
    EXPECT_EQ(m_bar.GetPaneText(0), "Print this copy");
    m_frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(m_bar.GetPaneText(0), "Ready");
    m_bar.SetWindowText("Calculated field");
    EXPECT_EQ(m_bar.GetWindowText(), "Calculated field");
}

TEST_F(StatusBarTest, KeyLocksFollowTheKeyboardOnIdle)
{
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(m_bar.GetPaneStyle(2) & SBPS_DISABLED);
    EXPECT_TRUE(m_bar.GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_FALSE(m_bar.GetPaneStyle(1) & SBPS_DISABLED);  // its handler enables it
    CTestInput::PressKey(VK_CAPITAL);
    CTestInput::PumpUntilIdle();
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(m_bar.GetPaneStyle(2) & SBPS_DISABLED);
    EXPECT_TRUE(m_bar.GetPaneStyle(3) & SBPS_DISABLED);
    CTestInput::PressKey(VK_CAPITAL);
    CTestInput::PumpUntilIdle();
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(m_bar.GetPaneStyle(2) & SBPS_DISABLED);
}

TEST_F(StatusBarTest, GalleryOfTheStatusBar)
{
    m_bar.SetPaneInfo(1, kField, 0, TextWidth("User") * 7);
    m_bar.SetPaneText(1, "Estimated field");
    m_bar.SetWindowText("Print this copy");
    CTestInput::PressKey(VK_NUMLOCK);
    CTestInput::PumpUntilIdle();
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    m_bar.SetPaneStyle(4, SBPS_POPOUT);
    CTestInput::PumpUntilIdle();
    CRect bar;
    m_bar.GetWindowRect(&bar);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    bar.OffsetRect(-frame.left, -frame.top);
    CGallerySheet sheet(bar.Width() + 20, bar.Height() + 40);
    sheet.Label(CPoint(10, 5), "status bar: message, field pane, NUM on, CAP off, SCRL popped out");
    sheet.Paste(*GetWindowImage(m_frame->GetSafeHwnd()), bar, CPoint(10, 25));
    EXPECT_TRUE(sheet.Save("controls-statusbar.png"));
}

}  // namespace

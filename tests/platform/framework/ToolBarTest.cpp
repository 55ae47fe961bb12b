// The tool bar in a frame: buttons from a bitmap strip and a tool-bar
// resource, clicks that route as commands, update handlers on idle,
// tooltips and status prompts by command id, a control hosted in place of
// a button, and its look.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/ToolTip.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/ToolBar.h"
#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/Resources.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace {

constexpr UINT kBar = 0x7A40;  // the bitmap and tool-bar resource
constexpr UINT kNew = 0x7A41;
constexpr UINT kOpen = 0x7A42;
constexpr UINT kSave = 0x7A43;
constexpr UINT kBold = 0x7A44;
constexpr UINT kHosted = 0x7A45;

const StringResource kStrings[] = {
    {kNew, "Start a new return\nNew return"},
    {kOpen, "Open a return\nOpen"},
    {kSave, "Save the active return\nSave your changes to this return"},
    {kHosted, "Select a step\nSelect a step to jump to"},
};
const ResourceScript kScript = {nullptr, 0, nullptr, 0, nullptr, 0, kStrings, 4};
const UINT kItems[] = {kNew, kOpen, ID_SEPARATOR, kSave, kBold};
const ToolBarResource kToolBars[] = {{kBar, 16, 15, kItems, 5}};

// Four 16 x 15 pictures on the light grey that shows the bar through:
// a black square, a blue disc-ish block, a red bar, a green cross.
void RegisterPictures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CImageBuffer strip(64, 15);
    strip.Fill(RGB(192, 192, 192));
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(0, 0, 160), RGB(160, 0, 0), RGB(0, 120, 0)};
    for (int i = 0; i < 4; ++i)
        for (int y = 3; y < 12; ++y)
            for (int x = 3; x < 13; ++x)
                if (i != 3 || x == 7 || x == 8 || y == 7)
                    strip.SetPixel(i * 16 + x, y, colors[i]);
    static std::vector<BYTE> bytes = EncodeBmp(strip, 24);
    static const ResourceEntry entry = {ResourceEntry::Bitmap, kBar, nullptr, bytes.data(), bytes.size(), 0, 0};
    RegisterResources(&entry, 1);
    RegisterToolBarResources(kToolBars, 1);
    RegisterResourceScript(&kScript);
}

std::vector<std::string>& Commands()
{
    static std::vector<std::string> log;
    return log;
}

// A frame with handlers for two of the commands; Open is greyed by its
// update handler, Bold is checked by its own.
class CBarFrame : public CFrameWnd {
public:
    bool openEnabled = false;
    bool bold = true;

protected:
    void OnNew() { Commands().push_back("new"); }
    void OnOpen() { Commands().push_back("open"); }
    void OnBold() { Commands().push_back("bold"); }
    void OnUpdateOpen(CCmdUI* ui) { ui->Enable(openEnabled); }
    void OnUpdateBold(CCmdUI* ui) { ui->SetCheck(bold ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(kNew, OnNew)
    ON_COMMAND(kOpen, OnOpen)
    ON_COMMAND(kBold, OnBold)
    ON_UPDATE_COMMAND_UI(kOpen, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(kBold, OnUpdateBold)
END_MESSAGE_MAP()

class ToolBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterPictures();
        Commands().clear();
        m_frame = new CBarFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 600, 400)));
        CTestInput::Activate(m_frame->GetSafeHwnd());
        ASSERT_TRUE(m_bar.CreateEx(m_frame, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, CRect(2, 2, 2, 2)));
        ASSERT_TRUE(m_bar.LoadToolBar(kBar));
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
    }

    CPoint ButtonCenter(int index)
    {
        CRect r;
        m_bar.GetItemRect(index, &r);
        return r.CenterPoint();
    }
    void IdleUpdate() { m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE); }

    CBarFrame* m_frame = nullptr;  // deletes itself with its window
    CToolBar m_bar;
};

TEST_F(ToolBarTest, ButtonsComeFromTheResource)
{
    ASSERT_EQ(m_bar.GetCount(), 5);
    EXPECT_EQ(m_bar.GetButtonSize(), CSize(23, 22));
    EXPECT_EQ(m_bar.CommandToIndex(kSave), 3);
    EXPECT_EQ(m_bar.GetItemID(2), ID_SEPARATOR);
    EXPECT_EQ(m_bar.CommandToIndex(0x1234), -1);
    UINT id = 0;
    UINT style = 0;
    int image = 0;
    m_bar.GetButtonInfo(3, id, style, image);
    EXPECT_EQ(id, kSave);
    EXPECT_EQ(style, TBBS_BUTTON);
    EXPECT_EQ(image, 2);  // the separator took no picture
    m_bar.GetButtonInfo(2, id, style, image);
    EXPECT_EQ(style, TBBS_SEPARATOR);
    CRect r;
    m_bar.GetItemRect(0, &r);
    EXPECT_EQ(r, CRect(2, 2, 25, 24));
    m_bar.GetItemRect(3, &r);
    EXPECT_EQ(r.left, 2 + 2 * 23 + image * 0 + 8);
    // The bar is as tall as a button, its margins and its bottom line,
    // across the top of the frame.
    CRect bar;
    m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 22 + 4 + 2);
    EXPECT_EQ(m_bar.CalcFixedLayout(FALSE, TRUE).cx, 2 + 4 * 23 + 8 + 2);
    EXPECT_FALSE(m_bar.LoadToolBar(0x7A7F));

    // Bigger pictures and buttons: the bar grows and the frame lays out again.
    m_bar.SetSizes(CSize(30, 30), CSize(16, 15));
    CTestInput::PumpUntilIdle();
    m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 30 + 4 + 2);
}

TEST_F(ToolBarTest, ClicksRouteAsCommandsAndUpdatesGreyAndCheck)
{
    IdleUpdate();
    EXPECT_EQ(m_bar.GetButtonStyle(0), TBBS_BUTTON);
    EXPECT_EQ(m_bar.GetButtonStyle(1), TBBS_DISABLED);                 // its handler
    EXPECT_EQ(m_bar.GetButtonStyle(3), TBBS_DISABLED);                 // nobody handles Save
    EXPECT_EQ(m_bar.GetButtonStyle(4), TBBS_CHECKED);

    CTestInput::Click(m_bar.GetSafeHwnd(), ButtonCenter(0));
    CTestInput::Click(m_bar.GetSafeHwnd(), ButtonCenter(1));  // greyed: nothing
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Commands(), std::vector<std::string>{"new"});

    m_frame->openEnabled = true;
    m_frame->bold = false;
    IdleUpdate();
    EXPECT_EQ(m_bar.GetButtonStyle(1), TBBS_BUTTON);
    EXPECT_EQ(m_bar.GetButtonStyle(4), TBBS_BUTTON);
    // A press let go off the button does nothing.
    CTestInput::AdvanceTime(1000);
    CTestInput::MouseDown(m_bar.GetSafeHwnd(), ButtonCenter(1));
    CTestInput::MouseUp(m_bar.GetSafeHwnd(), ButtonCenter(3));
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), ButtonCenter(1));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"new", "open"}));

    // Check buttons: one alone toggles, a group keeps one down.
    m_bar.SetButtonStyle(4, TBBS_CHECKBOX);
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), ButtonCenter(4));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_bar.GetButtonStyle(4), TBBS_CHECKBOX | TBBS_CHECKED);
    EXPECT_EQ(Commands().back(), "bold");
    m_bar.SetButtonStyle(0, TBBS_CHECKGROUP | TBBS_CHECKED);
    m_bar.SetButtonStyle(1, TBBS_CHECKGROUP);
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), ButtonCenter(1));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_bar.GetButtonStyle(0), TBBS_CHECKGROUP);
    EXPECT_EQ(m_bar.GetButtonStyle(1), TBBS_CHECKGROUP | TBBS_CHECKED);
}

TEST_F(ToolBarTest, TooltipsAndPromptsByCommandId)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT panes[] = {ID_SEPARATOR};
    status.SetIndicators(panes, 1);
    m_frame->RecalcLayout();
    CTestInput::PumpUntilIdle();

    CTestInput::MouseMove(m_bar.GetSafeHwnd(), ButtonCenter(3));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(status.GetPaneText(0), "Save the active return");
    CToolTipCtrl* tip = GetSharedToolTip();
    ASSERT_NE(tip, nullptr);
    CTestInput::AdvanceTime(tip->GetDelayTime(TTDT_INITIAL));
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetWindowText(), "Save your changes to this return");

    // The next button: its tip after the short delay, its prompt at once.
    CTestInput::MouseMove(m_bar.GetSafeHwnd(), ButtonCenter(0));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(status.GetPaneText(0), "Start a new return");
    CTestInput::AdvanceTime(tip->GetDelayTime(TTDT_RESHOW));
    EXPECT_EQ(tip->GetWindowText(), "New return");

    // Off the bar both go.
    CTestInput::MouseMoveScreen(CPoint(400, 350));
    CTestInput::PumpUntilIdle();
    CTestInput::AdvanceTime(300);
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_EQ(status.GetPaneText(0), "Ready");
}

TEST_F(ToolBarTest, AControlHostedInPlaceOfAButton)
{
    // The separator widened to 120 pixels holds a child control.
    m_bar.SetButtonInfo(2, kHosted, TBBS_SEPARATOR, 120);
    CRect place;
    m_bar.GetItemRect(2, &place);
    EXPECT_EQ(place.Width(), 120);
    CRect save;
    m_bar.GetItemRect(3, &save);
    EXPECT_EQ(save.left, place.right);
    CWnd hosted;
    ASSERT_TRUE(hosted.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, place, &m_bar, kHosted));
    CTestInput::PumpUntilIdle();
    // Its tip and prompt are its id's, as a button's.
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT panes[] = {ID_SEPARATOR};
    status.SetIndicators(panes, 1);
    m_frame->RecalcLayout();
    CTestInput::MouseMove(hosted.GetSafeHwnd(), CPoint(10, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(status.GetPaneText(0), "Select a step");
    CTestInput::AdvanceTime(GetSharedToolTip()->GetDelayTime(TTDT_INITIAL));
    EXPECT_EQ(GetSharedToolTip()->GetWindowText(), "Select a step to jump to");
    // Clicks on the control are the control's, not the bar's.
    CTestInput::Click(hosted.GetSafeHwnd(), CPoint(10, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ToolBarTest, GalleryOfToolBars)
{
    CToolBar raised;
    ASSERT_TRUE(raised.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(raised.LoadToolBar(kBar));
    m_frame->RecalcLayout();
    m_frame->openEnabled = true;
    IdleUpdate();
    raised.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // Flat bar: the pointer on New, Open held down, Save greyed (nobody
    // handles it), Bold checked; the raised bar the same without the pointer.
    CTestInput::MouseMove(m_bar.GetSafeHwnd(), ButtonCenter(0));
    CTestInput::PumpUntilIdle();
    m_bar.SetButtonStyle(1, TBBS_BUTTON | TBBS_PRESSED);
    raised.SetButtonStyle(1, TBBS_BUTTON | TBBS_PRESSED);
    CTestInput::PumpUntilIdle();
    // The bars as they are and three times as large, to see their edges.
    CGallerySheet sheet(420, 320);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    const CImageBuffer& image = *GetWindowImage(m_frame->GetSafeHwnd());
    CImageBuffer big(400, 200);
    auto dc = CDC::ForImage(big);
    big.Fill(RGB(236, 236, 236));
    for (int i = 0; i < 2; ++i) {
        CToolBar& bar = i == 0 ? m_bar : raised;
        CRect r;
        bar.GetWindowRect(&r);
        r.OffsetRect(-frame.left, -frame.top);
        r.right = r.left + bar.CalcFixedLayout(FALSE, TRUE).cx;
        sheet.Label(CPoint(10, 5 + i * 46), i == 0 ? "flat: hot, pressed, greyed, checked"
                                                  : "raised: normal, pressed, greyed, checked");
        sheet.Paste(image, r, CPoint(10, 20 + i * 46));
        dc->StretchBltImage(0, i * 96, r.Width() * 3, r.Height() * 3, image, r.left, r.top, r.Width(), r.Height(),
                            SRCCOPY);
    }
    sheet.Paste(big, CRect(0, 0, 400, 200), CPoint(10, 110));
    EXPECT_TRUE(sheet.Save("controls-toolbar.png"));
}

}  // namespace

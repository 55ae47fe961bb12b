// System metrics, beeps, cursors, and top-level windows maximized and
// restored.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/Resources.h"
#include "platform/window/Cursor.h"
#include "platform/window/Sound.h"
#include "platform/window/SystemMetrics.h"

namespace {

class SystemTest : public WindowTest {};

// Unknown indexes such as 12345 must answer 0. The full-screen height is the 740 pixels a
// maximized window gets, less a caption of 19: 740 - 19 = 721.
TEST_F(SystemTest, MetricsOfTheHeadlessScreen)
{
    struct Case {
        int index;
        int value;
    } cases[] = {
        {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXFULLSCREEN, 1024}, {SM_CYFULLSCREEN, 740 - 19},
        {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16}, {SM_CXBORDER, 1},       {SM_CXEDGE, 2},
        {SM_CYCAPTION, 19},  {SM_CXDOUBLECLK, 4}, {12345, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "metric " << c.index;
}

TEST_F(SystemTest, BeepsAreRecorded)
{
    Beep(10, 100);
    MessageBeep(MB_ICONEXCLAMATION);
    // Taking the beeps also empties the record, so both kinds have to be read from this one copy.
    // They come in call order, and the second take below finds nothing.
    const auto beeps = CTestInput::TakeBeeps();
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].frequency, 10u);
    EXPECT_EQ(beeps[0].duration, 100u);
    EXPECT_FALSE(beeps[0].messageBeep);
    EXPECT_TRUE(beeps[1].messageBeep);
    EXPECT_EQ(beeps[1].type, MB_ICONEXCLAMATION);
    EXPECT_TRUE(CTestInput::TakeBeeps().empty());
}

TEST_F(SystemTest, CursorsByShapeAndByResource)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    // A second load must give the same handle, since the tests tell cursors apart by comparing
    // handles.
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_TRUE(IsStandardCursor(arrow));
    EXPECT_EQ(GetCursorId(LoadCursor(nullptr, IDC_WAIT)), 32514u);
    EXPECT_EQ(LoadCursor(nullptr, "no such cursor"), nullptr);
    // The program's own cursors exist only when their resource does.
    const HCURSOR hand = LoadResourceCursor(310);
    // Written as an equality so that it holds whether or not resource 310 is built in. Only when
    // it is do the number, MAKEINTRESOURCE and "#310" forms have to lead to one handle.
    EXPECT_EQ(hand != nullptr, FindCursorResource(310) != nullptr);
    if (hand) {
        EXPECT_FALSE(IsStandardCursor(hand));
        EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(310)), hand);
        EXPECT_EQ(LoadCursor(nullptr, "#310"), hand);
    }
    EXPECT_EQ(LoadResourceCursor(9999), nullptr);
    // SetCursor answers the cursor it replaces, so putting the old one back also proves that the
    // arrow was set.
    const HCURSOR old = SetCursor(arrow);
    EXPECT_EQ(SetCursor(old), arrow);
}

TEST_F(SystemTest, MaximizingUsesTheWorkAreaAndRestoringComesBack)
{
    Log log;
    CLogWnd frame("F", &log, {WM_SIZE});
    frame.logParams = true;
    CreateTop(frame, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 60, 450, 360));
    // Drops the WM_SIZE entries of the creation, so that the last entry can only come from
    // maximizing.
    log.clear();
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame.IsZoomed());
    CRect r;
    frame.GetWindowRect(&r);
    EXPECT_EQ(r, GetWorkArea());
    ASSERT_FALSE(log.empty());
    // The lParam packs the client size, width in the low word and height in the high one: 740 *
    // 65536 + 1024 = 48497664.
    EXPECT_EQ(log.back(), "F:WM_SIZE(" + std::to_string(SIZE_MAXIMIZED) + "," + std::to_string(MAKELPARAM(1024, 740)) + ")");
    frame.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(frame.IsZoomed());
    frame.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 60, 450, 360));
}

TEST_F(SystemTest, CenteringAWindowOnItsOwner)
{
    CWnd owner, dialog;
    CreateTop(owner, WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400));
    ASSERT_TRUE(dialog.CreateEx(0, TestClass(), "", WS_POPUP, 0, 0, 200, 100, owner.m_hWnd, nullptr));
    EXPECT_EQ(dialog.GetParent(), &owner);
    dialog.CenterWindow();
    CRect r;
    dialog.GetWindowRect(&r);
    // The owner's centre is (300, 250). Half of the dialog's 200 by 100 taken off gives a top left
    // corner of (200, 200).
    EXPECT_EQ(r, CRect(200, 200, 400, 300));
    // Owned windows go with their owner.
    owner.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace

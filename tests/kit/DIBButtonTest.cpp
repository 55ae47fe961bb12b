// Bitmap buttons: which image each look shows, the run played on the
// virtual clock, mouse and keys giving exactly the clicks a standard button
// gives, radio groups, the hand cursor and the background the parent paints.
#include "tests/kit/KitTestSupport.h"

#include <algorithm>

#include <utility>
#include <vector>

#include "kit/DIBButton.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/Resources.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr COLORREF kStripeA = RGB(250, 40, 40);
constexpr COLORREF kStripeB = RGB(40, 40, 250);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The stripes the parent paints behind its children, in its own client
// coordinates: 3-pixel columns of two colours.
COLORREF StripeAt(int parentX) { return (parentX / 3) % 2 ? kStripeB : kStripeA; }

// A parent that records the clicks of its buttons and, when asked, paints
// stripes behind them.
class CButtonParent : public CWnd {
public:
    struct Click {
        UINT id;
        UINT code;
        HWND from;
        bool operator==(const Click&) const = default;
    };
    std::vector<Click> clicks;
    bool paintStripes = true;
    int backgroundRequests = 0;
    HWND lastAsker = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        clicks.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return TRUE;
    }
    LRESULT OnPaintBackground(WPARAM wParam, LPARAM lParam)
    {
        ++backgroundRequests;
        lastAsker = reinterpret_cast<HWND>(lParam);
        if (!paintStripes)
            return 0;
        CDC* dc = reinterpret_cast<CDC*>(wParam);
        CRect client;
        GetClientRect(&client);
        for (int x = 0; x < client.right; x += 3)
            dc->FillSolidRect(x, 0, 3, client.bottom, StripeAt(x));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_MESSAGE(WM_TAX_PAINTBKGND, OnPaintBackground)
END_MESSAGE_MAP()

// The program's tile behind its children, as the dialogs paint it.
class CTilePanel : public CWnd {
public:
    CTilePanel() { m_tile.LoadFromResource("IDB_GTILE3"); }

protected:
    void Tile(CDC* dc)
    {
        CRect client;
        GetClientRect(&client);
        for (int y = 0; y < client.bottom; y += m_tile.GetHeight())
            for (int x = 0; x < client.right; x += m_tile.GetWidth())
                m_tile.Draw(dc, x, y);
    }
    BOOL OnEraseBkgnd(CDC* dc)
    {
        Tile(dc);
        return TRUE;
    }
    LRESULT OnPaintBackground(WPARAM wParam, LPARAM)
    {
        Tile(reinterpret_cast<CDC*>(wParam));
        return 1;
    }
    DECLARE_MESSAGE_MAP()

private:
    CDIBitmap m_tile;
};

BEGIN_MESSAGE_MAP(CTilePanel, CWnd)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TAX_PAINTBKGND, OnPaintBackground)
END_MESSAGE_MAP()

class DIBButtonTest : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        CreateTop(m_top, 520, 260);
        m_strip = FindBitmapResource("IDB_SLTBTN");
        ASSERT_NE(m_strip, nullptr);
    }
    // Whether the button's left band (where no label reaches) shows image
    // index of the 24-pixel strip.
    bool ShowsImage(CDIBButton& button, int index)
    {
        const CImageBuffer shot = Snapshot(m_top, button);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 8; ++x)
                if (shot.Pixel(x, y) != m_strip->Pixel(x, index * 24 + y))
                    return false;
        return true;
    }
    CPoint Inside() const { return CPoint(10, 10); }
    CPoint Outside() const { return CPoint(200, 10); }

    CButtonParent m_top;
    const CImageBuffer* m_strip = nullptr;
};

}  // namespace

TEST(DIBButtonImages, IndexForEachLookOfTheStripFlags)
{
    struct Case {
        DWORD set;
        int run;
        DWORD state;
        int position;
        int index;
    };
    const Case cases[] = {
        // All five images, one-image run: the order of the flags.
        {BTN_ALLIMAGES, 1, BTN_NORMAL, 0, 0},
        {BTN_ALLIMAGES, 1, BTN_RUN, 1, 1},
        {BTN_ALLIMAGES, 1, BTN_HOT, 0, 2},
        {BTN_ALLIMAGES, 1, BTN_FOCUSED, 0, 3},
        {BTN_ALLIMAGES, 1, BTN_DISABLED, 0, 4},
        // A run of four after the normal image, then the hot one.
        {BTN_NORMAL | BTN_RUN | BTN_HOT, 4, BTN_RUN, 1, 1},
        {BTN_NORMAL | BTN_RUN | BTN_HOT, 4, BTN_RUN, 4, 4},
        {BTN_NORMAL | BTN_RUN | BTN_HOT, 4, BTN_HOT, 0, 5},
        // Without a normal image the run starts the strip.
        {BTN_RUN | BTN_DISABLED, 2, BTN_RUN, 1, 0},
        {BTN_RUN | BTN_DISABLED, 2, BTN_RUN, 2, 1},
        {BTN_RUN | BTN_DISABLED, 2, BTN_DISABLED, 0, 2},
        // Looks the strip lacks show the first image.
        {BTN_NORMAL | BTN_RUN | BTN_DISABLED, 1, BTN_HOT, 0, 0},
        {BTN_NORMAL | BTN_RUN | BTN_DISABLED, 1, BTN_FOCUSED, 0, 0},
        {BTN_NORMAL | BTN_HOT, 1, BTN_RUN, 1, 0},
        // The tax check box's strip (bits 23): box, cross, hot box, grey.
        {23, 1, BTN_RUN, 1, 1},
        {23, 1, BTN_HOT, 0, 2},
        {23, 1, BTN_FOCUSED, 0, 0},
        {23, 1, BTN_DISABLED, 0, 3},
        // A run position of 0 in the run look, or one beyond the run, stays
        // inside the strip.
        {BTN_RUN, 3, BTN_RUN, 0, 0},
        {BTN_NORMAL | BTN_RUN, 3, BTN_RUN, 9, 3},
        // No images at all, and a run flag with an empty run.
        {0, 1, BTN_NORMAL, 0, 0},
        {BTN_RUN, 0, BTN_RUN, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDIBButton::ImageIndex(c.set, c.run, c.state, c.position), c.index)
            << "set " << c.set << " run " << c.run << " state " << c.state << " position " << c.position;

    EXPECT_EQ(CDIBButton::ImageCount(BTN_ALLIMAGES, 1), 5);
    EXPECT_EQ(CDIBButton::ImageCount(BTN_ALLIMAGES, 4), 8);
    EXPECT_EQ(CDIBButton::ImageCount(BTN_HOT | BTN_FOCUSED, 4), 2);
    EXPECT_EQ(CDIBButton::ImageCount(BTN_RUN, 0), 0);
    EXPECT_EQ(CDIBButton::ImageCount(0, 3), 0);
}

TEST_F(DIBButtonTest, ButtonsWithoutImagesAreNotMade)
{
    CDIBButton missing, empty, emptyRun, tooShort;
    EXPECT_FALSE(missing.Create(0, 0, &m_top, 100, "IDB_NOSUCHSTRIP", BTN_ALLIMAGES));
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_FALSE(empty.Create(0, 0, &m_top, 101, "IDB_SLTBTN", 0));
    EXPECT_FALSE(emptyRun.Create(0, 0, &m_top, 102, "IDB_SLTBTN", BTN_RUN, 0));
    // 120 rows cannot hold 200 images.
    EXPECT_FALSE(tooShort.Create(0, 0, &m_top, 103, "IDB_SLTBTN", BTN_RUN, 200));
    EXPECT_EQ(tooShort.m_hWnd, nullptr);
    EXPECT_FALSE(tooShort.m_image.IsLoaded());
}

TEST_F(DIBButtonTest, SizesStyleAndHandCursor)
{
    CDIBButton push, check, radio, state;
    ASSERT_TRUE(push.CreatePush(10, 20, &m_top, 100, "IDB_SLTBTN", BTN_ALLIMAGES, "Import"));
    CRect r;
    push.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 20, 110, 44));
    EXPECT_EQ(push.GetStyle(), 0x50010000u);
    EXPECT_EQ(push.GetDlgCtrlID(), 100);
    EXPECT_EQ(push.GetWindowText(), "");

    // Beside the image: text extent + average width + 4 (8 pixels a
    // character at 12 points under the test metrics).
    check.m_text = "ignored";
    ASSERT_TRUE(check.CreateCheck(10, 60, &m_top, 101, "IDB_SLTBTN", BTN_ALLIMAGES, "Yes"));
    check.SetFont("Arial", 12, TRUE, FALSE);
    check.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 60, 10 + 100 + 3 * 8 + 8 + 4, 84));
    // A taller font makes the button taller; it stays where it is.
    check.SetFont("Arial", 30, FALSE, TRUE);
    check.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(10, 60));
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Width(), 100 + 3 * 20 + 20 + 4);

    ASSERT_TRUE(radio.CreateRadio(10, 120, &m_top, 102, "IDB_SLTBTN", BTN_ALLIMAGES, "", TRUE));
    EXPECT_EQ(radio.GetStyle(), 0x50010000u | WS_GROUP);
    EXPECT_TRUE(radio.IsRadioStyle());
    // A state button draws its label over the image.
    ASSERT_TRUE(state.CreateStateButton(10, 150, &m_top, 103, "IDB_SLTBTN", BTN_ALLIMAGES, "Federal", FALSE));
    state.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(100, 24));
    EXPECT_TRUE(state.IsRadioStyle());
    EXPECT_FALSE(push.IsRadioStyle());

    EXPECT_EQ(GetCursorId(reinterpret_cast<HCURSOR>(GetClassLongPtr(push.m_hWnd, GCLP_HCURSOR))), kHandCursorId);
    CTestInput::MouseMove(push.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(GetCursorId(GetCursor()), kHandCursorId);
}

TEST_F(DIBButtonTest, LooksFollowHoverFocusAndEnabling)
{
    CDIBButton ok, other;
    ASSERT_TRUE(ok.CreatePush(10, 10, &m_top, 1, "IDB_SLTBTN", BTN_ALLIMAGES, "OK"));
    ASSERT_TRUE(other.CreatePush(10, 100, &m_top, 2, "IDB_SLTBTN", BTN_ALLIMAGES, "Cancel"));
    EXPECT_TRUE(ShowsImage(ok, 0));
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ok.IsHot());
    EXPECT_TRUE(ShowsImage(ok, 2));
    // Leaving is seen: the pointer over the button held the capture.
    CTestInput::MouseMove(ok.m_hWnd, Outside());
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(ok.IsHot());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(ShowsImage(ok, 0));

    ok.SetFocus();
    EXPECT_TRUE(ShowsImage(ok, 3));
    ok.EnableWindow(FALSE);
    EXPECT_EQ(ok.GetDrawState(), BTN_DISABLED);
    EXPECT_TRUE(ShowsImage(ok, 4));
    // A disabled button is never hot.
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(ok.IsHot());
    ok.EnableWindow(TRUE);
    other.SetFocus();
    EXPECT_TRUE(ShowsImage(ok, 0));

    // A strip without a hot image shows the normal image while hot.
    CDIBButton plain;
    ASSERT_TRUE(plain.Create(200, 10, &m_top, 3, "IDB_SLTBTN", BTN_NORMAL | BTN_RUN | BTN_DISABLED, 1));
    CTestInput::MouseMove(plain.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(plain.IsHot());
    EXPECT_EQ(plain.GetImageIndex(), 0);
}

TEST_F(DIBButtonTest, ALabelTooLongForItsImageIsDrawnSmallerWithinTheBevel)
{
    // Where the label drew: the box of the pixels that differ from the
    // normal image.
    auto labelBox = [&](CDIBButton& button) {
        const CImageBuffer shot = Snapshot(m_top, button);
        CRect box(100, 24, -1, -1);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 100; ++x)
                if (shot.Pixel(x, y) != m_strip->Pixel(x, y)) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
        return box;
    };
    CDIBButton fits, tooLong;
    ASSERT_TRUE(fits.CreatePush(10, 10, &m_top, 1, "IDB_SLTBTN", BTN_ALLIMAGES, "Updates"));
    ASSERT_TRUE(tooLong.CreatePush(10, 50, &m_top, 2, "IDB_SLTBTN", BTN_ALLIMAGES, "Updates Updates"));
    for (CDIBButton* b : {&fits, &tooLong})
        b->SetFont("Arial", 10, TRUE, FALSE);
    const CRect normal = labelBox(fits);
    const CRect smaller = labelBox(tooLong);
    ASSERT_FALSE(smaller.IsRectEmpty());
    EXPECT_GE(smaller.left, 8);
    EXPECT_LE(smaller.right, 92);
    EXPECT_LT(smaller.Height(), normal.Height());
}

TEST_F(DIBButtonTest, PressLeaveAndReleaseGivesNoClick)
{
    CDIBButton ok;
    ASSERT_TRUE(ok.CreatePush(10, 10, &m_top, 1, "IDB_SLTBTN", BTN_ALLIMAGES, "OK"));
    // Shown first, so that the parent's first paint does not come after
    // the button's pressed look.
    CTestInput::PumpUntilIdle();
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::MouseDown(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ok.GetCheck());
    EXPECT_TRUE(ShowsImage(ok, 1));
    EXPECT_EQ(CWnd::GetFocus(), &ok);

    // The pressed look follows the pointer while the button is held.
    CTestInput::MouseMove(ok.m_hWnd, Outside());
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(ok.GetCheck());
    EXPECT_EQ(CWnd::GetCapture(), &ok);
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ok.GetCheck());
    EXPECT_TRUE(ShowsImage(ok, 1));
    CTestInput::MouseMove(ok.m_hWnd, Outside());
    CTestInput::MouseUp(ok.m_hWnd, Outside());
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(ok.GetCheck());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(m_top.clicks.empty());

    // Released outside without a move first: still no click, not left pressed.
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::MouseDown(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    ok.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Outside().x, Outside().y));
    EXPECT_FALSE(ok.GetCheck());
    EXPECT_TRUE(m_top.clicks.empty());

    // A release over a button that was pressed elsewhere is no click.
    CTestInput::MouseDown(m_top.m_hWnd, CPoint(300, 200));
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::MouseUp(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_top.clicks.empty());

    // A click: one notification, with the button's id and handle.
    CTestInput::Click(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_top.clicks, (std::vector<CButtonParent::Click>{{1, BN_CLICKED, ok.m_hWnd}}));
    EXPECT_FALSE(ok.GetCheck());
    EXPECT_TRUE(ok.IsHot());
}

TEST_F(DIBButtonTest, CaptureTakenAwayEndsThePressWithoutAClick)
{
    CDIBButton ok;
    CWnd thief;
    ASSERT_TRUE(ok.CreatePush(10, 10, &m_top, 1, "IDB_SLTBTN", BTN_ALLIMAGES, "OK"));
    ASSERT_TRUE(thief.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(300, 10, 340, 40), &m_top, 9));
    CTestInput::MouseMove(ok.m_hWnd, Inside());
    CTestInput::MouseDown(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    ASSERT_TRUE(ok.GetCheck());
    thief.SetCapture();
    EXPECT_FALSE(ok.IsHot());
    EXPECT_FALSE(ok.GetCheck());
    ReleaseCapture();
    CTestInput::MouseUp(ok.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_top.clicks.empty());
}

TEST_F(DIBButtonTest, SpaceHeldGivesOneClick)
{
    CDIBButton ok, box;
    ASSERT_TRUE(ok.CreatePush(10, 10, &m_top, 1, "IDB_SLTBTN", BTN_ALLIMAGES, "OK"));
    ASSERT_TRUE(box.CreateCheck(10, 60, &m_top, 2, "IDB_SLTBTN", BTN_ALLIMAGES, "Married"));
    for (CDIBButton* b : {&ok, &box}) {
        m_top.clicks.clear();
        b->SetFocus();
        CTestInput::KeyDown(VK_SPACE);
        for (int i = 0; i < 5; ++i)
            CTestInput::KeyDown(VK_SPACE, true);
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(m_top.clicks.empty());
        EXPECT_EQ(b->GetCheck(), b == &ok ? TRUE : FALSE);
        CTestInput::KeyUp(VK_SPACE);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(m_top.clicks.size(), 1u);
    }
    EXPECT_FALSE(ok.GetCheck());
    EXPECT_TRUE(box.GetCheck());

    // Enter presses too, and while it is held the button asks for every key.
    m_top.clicks.clear();
    ok.SetFocus();
    CTestInput::KeyDown(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ok.GetCheck());
    EXPECT_TRUE(ok.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    CTestInput::KeyUp(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(ok.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    EXPECT_EQ(m_top.clicks.size(), 1u);

    // Focus gone while Space is held: released, no click.
    m_top.clicks.clear();
    CTestInput::KeyDown(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ok.GetCheck());
    box.SetFocus();
    EXPECT_FALSE(ok.GetCheck());
    CTestInput::KeyUp(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_top.clicks.empty());
    EXPECT_TRUE(box.GetCheck());
}

TEST_F(DIBButtonTest, RadioGroupsUncheckEachOther)
{
    // z y | a b c d e | f g, with '|' a group start (the button after it).
    const char* names = "zyabcdefg";
    CDIBButton buttons[9];
    for (int i = 0; i < 9; ++i) {
        const bool starts = names[i] == 'z' || names[i] == 'a' || names[i] == 'f';
        ASSERT_TRUE(buttons[i].CreateRadio(10 + (i % 3) * 150, 10 + (i / 3) * 40, &m_top, 100 + i, "IDB_SLTBTN",
                                           BTN_ALLIMAGES, CString(names[i], 1), starts));
    }
    auto checked = [&] {
        CString s;
        for (int i = 0; i < 9; ++i)
            if (buttons[i].GetCheck())
                s += names[i];
        return s;
    };
    CDIBButton& y = buttons[1];
    CDIBButton& a = buttons[2];
    CDIBButton& b = buttons[3];
    CDIBButton& c = buttons[4];
    CDIBButton& e = buttons[6];
    CDIBButton& g = buttons[8];
    y.SetCheck(TRUE);
    g.SetCheck(TRUE);
    a.SetCheck(TRUE);
    EXPECT_EQ(checked(), "yag");
    // The third of five, by the mouse: one click, the others unchecked.
    CTestInput::Click(c.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(checked(), "ycg");
    e.SetCheck(TRUE);
    EXPECT_EQ(checked(), "yeg");
    CTestInput::Click(b.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(checked(), "ybg");
    // Clicking the checked one changes nothing and says nothing.
    CTestInput::Click(b.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(checked(), "ybg");
    EXPECT_EQ(m_top.clicks, (std::vector<CButtonParent::Click>{{104, BN_CLICKED, c.m_hWnd}, {103, BN_CLICKED, b.m_hWnd}}));
}

TEST_F(DIBButtonTest, CheckBoxesToggleAndNotifyEachTime)
{
    CDIBButton box;
    ASSERT_TRUE(box.CreateCheck(10, 10, &m_top, 7, "IDB_SLTBTN", BTN_ALLIMAGES, "Blind"));
    for (BOOL expected : {TRUE, FALSE, TRUE}) {
        CTestInput::Click(box.m_hWnd, Inside());
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(box.GetCheck(), expected);
    }
    EXPECT_EQ(m_top.clicks.size(), 3u);
}

TEST_F(DIBButtonTest, TheRunPlaysForwardsAndBackOnTheClock)
{
    // Normal and a run of four: the five images of the strip.
    CDIBButton state;
    ASSERT_TRUE(state.Create(10, 10, &m_top, 5, "IDB_SLTBTN", BTN_NORMAL | BTN_RUN, 4));
    CRect r;
    state.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(100, 24));
    EXPECT_TRUE(ShowsImage(state, 0));

    state.SetCheck(TRUE);
    std::vector<int> seen{state.GetImageIndex()};
    EXPECT_TRUE(ShowsImage(state, 1));
    for (int step = 0; step < 5; ++step) {
        CTestInput::AdvanceTime(CDIBButton::kRunStepMs);
        seen.push_back(state.GetImageIndex());
        EXPECT_TRUE(ShowsImage(state, seen.back())) << step;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(state.GetRunPosition(), 4);

    // Unchecked: back through the run to the normal image.
    state.SetCheck(FALSE);
    seen = {state.GetImageIndex()};
    for (int step = 0; step < 4; ++step) {
        CTestInput::AdvanceTime(CDIBButton::kRunStepMs);
        seen.push_back(state.GetImageIndex());
        EXPECT_TRUE(ShowsImage(state, seen.back())) << step;
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(state.GetDrawState(), BTN_NORMAL);

    // Checked again halfway back: the run turns round.
    state.SetCheck(TRUE);
    CTestInput::AdvanceTime(CDIBButton::kRunStepMs);
    state.SetCheck(FALSE);
    EXPECT_EQ(state.GetRunPosition(), 1);
    state.SetCheck(TRUE);
    CTestInput::AdvanceTime(10 * CDIBButton::kRunStepMs);
    EXPECT_EQ(state.GetRunPosition(), 4);
    // Between steps nothing moves.
    state.SetCheck(FALSE);
    CTestInput::AdvanceTime(CDIBButton::kRunStepMs - 1);
    EXPECT_EQ(state.GetRunPosition(), 3);
}

TEST_F(DIBButtonTest, ParentPaintsTheBackgroundOrTheButtonFillsIt)
{
    CDIBButton box;
    ASSERT_TRUE(box.CreateCheck(40, 30, &m_top, 8, "#475", BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_DISABLED, "Check"));
    box.SetFont("Arial", 24, FALSE, FALSE);  // 32 pixels tall: taller than the 15-pixel box
    CRect r;
    box.GetWindowRect(&r);
    m_top.ScreenToClient(&r);
    ASSERT_EQ(r.Height(), 32);
    const CImageBuffer* boxes = FindBitmapResource("#475");
    ASSERT_NE(boxes, nullptr);

    CImageBuffer shot = Snapshot(m_top, box);
    EXPECT_GE(m_top.backgroundRequests, 1);
    EXPECT_EQ(m_top.lastAsker, box.m_hWnd);
    // Above the box and right of the label the parent's stripes show, at
    // the parent's own coordinates.
    for (int x = 0; x < r.Width(); ++x) {
        ASSERT_EQ(shot.Pixel(x, 0), StripeAt(r.left + x)) << x;
        ASSERT_EQ(shot.Pixel(x, 31), StripeAt(r.left + x)) << x;
    }
    // The box is centred against the label: (32 - 15) / 2 = 8 rows down.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(shot.Pixel(x, 8 + y), boxes->Pixel(x, y)) << x << "," << y;

    // A parent that paints nothing leaves its own background, not the
    // stripes of the last frame.
    m_top.paintStripes = false;
    box.Invalidate();
    shot = Snapshot(m_top, box);
    for (int x = 0; x < r.Width(); ++x)
        ASSERT_EQ(shot.Pixel(x, 0), kWhite) << x;
}

TEST_F(DIBButtonTest, Gallery)
{
    // The labels as a user sees them, in the real fonts.
    SetTestFontMetrics(false);
    CTilePanel panel;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 520, 130), &m_top, 50));
    CDIBButton normal, hot, pressed, focused, disabled, boxOff, boxOn, boxDisabled, radioOff, radioOn;
    const struct {
        CDIBButton* button;
        const char* text;
    } pushes[] = {{&normal, "Normal"}, {&hot, "Hot"}, {&pressed, "Pressed"}, {&focused, "Focused"}, {&disabled, "Disabled"}};
    int x = 8;
    for (const auto& p : pushes) {
        ASSERT_TRUE(p.button->CreatePush(x, 8, &panel, 200, "IDB_SLTBTN", BTN_ALLIMAGES, p.text));
        p.button->SetFont("Arial", 8, TRUE, FALSE);
        p.button->SetTextColor(RGB(230, 228, 220));
        p.button->SetHotTextColor(RGB(255, 255, 255));
        x += 96;
    }
    CTestInput::MouseMove(hot.m_hWnd, Inside());
    CTestInput::PumpUntilIdle();
    pressed.SetCheck(TRUE);
    focused.SetFocus();
    disabled.EnableWindow(FALSE);
    ASSERT_TRUE(boxOff.CreateCheck(8, 50, &panel, 300, "#475", 23, "Single"));
    ASSERT_TRUE(boxOn.CreateCheck(120, 50, &panel, 301, "#475", 23, "Married"));
    ASSERT_TRUE(boxDisabled.CreateCheck(240, 50, &panel, 302, "#475", 23, "Disabled"));
    ASSERT_TRUE(radioOff.CreateRadio(8, 86, &panel, 303, "IDB_TAXRADIO", 3, "Yes", TRUE));
    ASSERT_TRUE(radioOn.CreateRadio(120, 86, &panel, 304, "IDB_TAXRADIO", 3, "No", FALSE));
    for (CDIBButton* b : {&boxOff, &boxOn, &boxDisabled, &radioOff, &radioOn})
        b->SetFont("Arial", 10, FALSE, FALSE);
    boxOn.SetCheck(TRUE);
    boxDisabled.EnableWindow(FALSE);
    radioOff.SetCheck(TRUE);
    radioOn.SetCheck(TRUE);
    EXPECT_FALSE(radioOff.GetCheck());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(SaveToGallery(*GetWindowImage(m_top.m_hWnd), "kit-buttons.png"));
}

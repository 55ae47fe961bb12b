// Buttons (push, check, three-state, radio groups, owner-drawn, group
// boxes) and static controls in windows.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Button.h"
#include "platform/controls/Static.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"

namespace {

// Drives push, check, radio, owner-drawn and group-box buttons, and static controls, through real
// window messages, and checks the state they keep and what their parent hears. The tests build
// controls on the fixture's m_parent, which logs notifications as strings, and input from
// CTestInput is pumped until idle before its effects are checked. Taking the log also empties it,
// so an expectation covers just what happened since the previous Take. The drawing tests hook the
// parent's callbacks or override DrawItem, then read recorded draws or single pixels.
class ButtonTest : public ControlTest {
protected:
    void Make(CButton& button, DWORD style, UINT id, CRect rect = CRect(10, 10, 110, 34), const char* text = "&Go")
    {
        // ASSERT_TRUE returns from the enclosing function without a value, so Make has to stay
        // void and fills in a button that the caller owns.
        ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_parent, id));
        button.SetFont(&m_font);
        // Drops whatever creation and the font change logged, so a test starts from an empty log.
        m_parent.Take();
    }
};

}  // namespace

TEST_F(ButtonTest, PushButtonClicksOnReleaseInside)
{
    CButton button;
    Make(button, BS_PUSHBUTTON, 10);
    CTestInput::MouseDown(button, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    // The mask keeps the comparison independent of other state bits, such as the focus bit that
    // the press also brings.
    EXPECT_EQ(button.GetState() & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(CWnd::GetFocus(), &button);
    // Pressing moves the focus and sets the pushed state, but the parent hears nothing until the
    // release.
    EXPECT_TRUE(m_parent.Take().empty());
    CTestInput::MouseUp(button, CPoint(6, 6));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"BN_CLICKED"});

    // Let go outside: no click; moving back in pushes it again.
    CTestInput::MouseDown(button, CPoint(5, 5));
    // The button is 100 pixels wide (110 - 10), so x = 500 is well outside it; the pushed state
    // must go while the mouse button is still held.
    CTestInput::MouseMove(button, CPoint(500, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(button.GetState() & BST_PUSHED, 0u);
    CTestInput::MouseUp(button, CPoint(500, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonAndDisabledButtonsDoNothing)
{
    CButton button;
    Make(button, BS_DEFPUSHBUTTON, 11);
    // The comparison is for equality, so extra dialog code bits would fail it as well.
    EXPECT_EQ(button.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    button.SetFocus();
    CTestInput::KeyDown(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(button.GetState() & BST_PUSHED, BST_PUSHED);
    CTestInput::KeyUp(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"BN_CLICKED"});

    // BM_CLICK is sent, not posted, so the notification is already in the log when the call
    // returns and no pumping is needed.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"BN_CLICKED"});
    button.EnableWindow(FALSE);
    // Both the message and the mouse click are tried on the disabled button before one Take, which
    // must find nothing from either.
    button.SendMessage(BM_CLICK);
    CTestInput::Click(button, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_parent.Take().empty());
}

// The check state is read inside the BN_CLICKED handler, so the recorded values are what the
// parent sees during the notification, not after it. The three-state box goes 0, 1, 2 and back to
// 0, while BS_CHECKBOX stays 0 because this handler does not set it.
TEST_F(ButtonTest, CheckBoxesChangeBeforeTheParentHears)
{
    struct Case {
        DWORD style;
        std::vector<int> afterClicks;
    } cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_CHECKBOX, {0, 0, 0}},   // the parent decides
        {BS_AUTO3STATE, {1, 2, 0}},
    };
    UINT id = 20;
    for (const Case& c : cases) {
        CButton box;
        Make(box, c.style, id);
        std::vector<int> seen;
        // The handler holds references to box and seen, which live for one pass of the loop; it is
        // reset below before they go out of scope.
        m_parent.onCommand = [&](UINT, UINT code, HWND) {
            if (code == BN_CLICKED)
                seen.push_back(box.GetCheck());
        };
        for (size_t i = 0; i < c.afterClicks.size(); ++i) {
            CTestInput::AdvanceTime(1000);   // no double clicks
            CTestInput::Click(box, CPoint(5, 5));
            CTestInput::PumpUntilIdle();
        }
        EXPECT_EQ(seen, c.afterClicks) << c.style;
        m_parent.onCommand = nullptr;
        box.SetCheck(BST_INDETERMINATE);
        // BST_INDETERMINATE is 2. A two-state box cannot hold it and ends up checked, which is 1.
        EXPECT_EQ(box.GetCheck(), c.style == BS_AUTO3STATE ? 2 : 1);
        box.DestroyWindow();
        ++id;
    }
    m_parent.Take();
}

// WS_GROUP starts a group that runs to the next control with that style, so a, b and c form one
// group and d starts another. Clicking b must clear a and leave d checked.
TEST_F(ButtonTest, AutoRadioButtonsClearTheirGroupOnly)
{
    CButton a, b, c, d;
    Make(a, BS_AUTORADIOBUTTON | WS_GROUP, 31, CRect(10, 10, 110, 30));
    Make(b, BS_AUTORADIOBUTTON, 32, CRect(10, 30, 110, 50));
    Make(c, BS_AUTORADIOBUTTON, 33, CRect(10, 50, 110, 70));
    Make(d, BS_AUTORADIOBUTTON | WS_GROUP, 34, CRect(10, 70, 110, 90));
    a.SetCheck(BST_CHECKED);
    d.SetCheck(BST_CHECKED);
    EXPECT_TRUE(m_parent.Take().empty());   // setting a check never notifies
    CTestInput::Click(b, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(a.GetCheck(), 0);
    EXPECT_EQ(b.GetCheck(), 1);
    EXPECT_EQ(c.GetCheck(), 0);
    EXPECT_EQ(d.GetCheck(), 1);
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"BN_CLICKED"});
    // The checked button of a group is its tab stop.
    EXPECT_TRUE(b.GetStyle() & WS_TABSTOP);
    // Make gave all four buttons WS_TABSTOP, so its absence here shows that the bit was taken from
    // a when the check moved to b.
    EXPECT_FALSE(a.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(b.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

// An owner-drawn button drawn by its own object.
class CDrawnButton : public CButton {
public:
    std::vector<std::pair<UINT, UINT>> draws;   // action, state
    // Records the request first, then fills the whole item with a colour that depends on
    // ODS_SELECTED, so a test can tell the two states apart from a single pixel.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        draws.emplace_back(item->itemAction, item->itemState);
        CRect r = item->rcItem;
        item->hDC->FillSolidRect(&r, (item->itemState & ODS_SELECTED) ? RGB(200, 0, 0) : RGB(0, 0, 200));
    }
};

TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheirObjectWithTheirState)
{
    CDrawnButton button;
    Make(button, BS_OWNERDRAW, 40);
    CTestInput::PumpUntilIdle();
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(button.draws.empty());
    EXPECT_EQ(button.draws.back().first, ODA_DRAWENTIRE);
    EXPECT_EQ(PixelOf(button, CPoint(3, 3)), RGB(0, 0, 200));
    // Forgets the initial drawing so that the loop below sees just the draws caused by the press.
    button.draws.clear();
    CTestInput::MouseDown(button, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    bool sawPushed = false;
    // A press may cause several draws, for focus and for selection, so the loop accepts the
    // expected one at any position. Both state bits must be set in the same draw.
    for (auto [action, state] : button.draws)
        if (action == ODA_SELECT && (state & ODS_SELECTED) && (state & ODS_FOCUS))
            sawPushed = true;
    EXPECT_TRUE(sawPushed);
    EXPECT_EQ(PixelOf(button, CPoint(3, 3)), RGB(200, 0, 0));
    CTestInput::MouseUp(button, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"BN_CLICKED"});
}

TEST_F(ButtonTest, ParentDrawsOwnerDrawnButtonsWithoutAnObject)
{
    std::vector<UINT> types;
    m_parent.onDrawItem = [&](DRAWITEMSTRUCT* di) { types.push_back(di->CtlType); };
    // The window is created from the class name with no CButton attached, so the draw request has
    // to reach the parent's handler. For a child window the menu argument carries the control id,
    // here 41.
    HWND h = CreateWindowEx(0, kButtonClass, "x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 50, 20, m_parent,
                            reinterpret_cast<HMENU>(41), nullptr, nullptr);
    ASSERT_TRUE(h);
    CTestInput::PumpUntilIdle();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), ODT_BUTTON);
}

TEST_F(ButtonTest, GroupBoxesLetTheMouseThrough)
{
    CButton group;
    Make(group, BS_GROUPBOX, 50, CRect(10, 10, 200, 120), "Group");
    POINT p{50, 50};
    // WM_NCHITTEST carries screen coordinates, so the client point is converted before it is
    // packed into the message.
    group.ClientToScreen(&p);
    EXPECT_EQ(group.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
    EXPECT_EQ(group.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_STATIC));
    EXPECT_EQ(group.GetCheck(), 0);
}

// SS_NOTIFY makes the difference: with it a click gives STN_CLICKED, without it the control
// answers the hit test with HTTRANSPARENT and the mouse goes to what lies beneath.
TEST_F(ButtonTest, StaticNotifiesOnlyWithItsStyle)
{
    CStatic plain, notifying;
    ASSERT_TRUE(plain.Create("Plain", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &m_parent, 60));
    ASSERT_TRUE(notifying.Create("Notify", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 40, 100, 60), &m_parent, 61));
    m_parent.Take();
    CTestInput::Click(notifying, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"STN_CLICKED"});
    POINT p{5, 5};
    plain.ClientToScreen(&p);
    EXPECT_EQ(plain.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
    EXPECT_EQ(plain.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(ButtonTest, StaticTakesItsParentsColoursAndBitmapSize)
{
    CStatic text, frame, picture;
    ASSERT_TRUE(text.Create("Text", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(10, 10, 100, 30), &m_parent, 70));
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, CRect(10, 40, 100, 60), &m_parent, 71));
    CBrush caption(RGB(240, 240, 224));
    // Answers with a brush for the text control alone; the null result leaves the other controls
    // to their default colours. It returns the address of the local brush, so caption must outlive
    // the painting.
    m_parent.onCtlColor = [&](CDC*, HWND control, UINT message) -> HBRUSH {
        return control == text.GetSafeHwnd() && message == WM_CTLCOLORSTATIC ? &caption : nullptr;
    };
    text.SetWindowText("Other");
    // The text is centred in a 90-pixel control, so the corner pixel shows background and not a
    // letter.
    EXPECT_EQ(PixelOf(text, CPoint(1, 1)), RGB(240, 240, 224));
    EXPECT_EQ(PixelOf(frame, CPoint(0, 0)), GetSysColor(COLOR_3DDKSHADOW));

    CBitmap bitmap;
    CImageBuffer image(24, 16);
    image.Fill(RGB(10, 20, 30));
    bitmap.CreateFromImage(image);
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(150, 10, 300, 200), &m_parent, 72));
    // The control was created 150 by 190 pixels; setting the bitmap must shrink it to the image's
    // 24 by 16.
    picture.SetBitmap(&bitmap);
    CRect r;
    picture.GetClientRect(&r);
    EXPECT_EQ(r.Width(), 24);
    EXPECT_EQ(r.Height(), 16);
    EXPECT_EQ(PixelOf(picture, CPoint(5, 5)), RGB(10, 20, 30));
    EXPECT_EQ(picture.GetBitmap(), &bitmap);
}

// Popup menus as the context menus use them: choosing an item with the
// mouse or the keys, what the owner hears meanwhile, dismissing, greying
// from WM_INITMENUPOPUP, the right button, and where the menu goes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/controls/MenuNavigation.h"
#include "platform/controls/PopupMenu.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"
#include "tests/platform/controls/NotifyRecorder.h"

namespace {

// Runs one scripted step each time a menu loop waits for input.
class CScript {
public:
    explicit CScript(std::deque<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        // The hook holds a pointer to this object, so the script must stay in place while the hook
        // is set. A newer script replaces the hook of an older one.
        CTestInput::SetWaitHook([this] {
            if (m_steps.empty())
                return false;
            // The step leaves the queue before it runs. If it waits for input itself, the hook is
            // entered again and takes the following step, not this one a second time.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            return true;
        });
    }
    ~CScript() { CTestInput::SetWaitHook(nullptr); }
    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::function<void()>> m_steps;
};

// The middle of a menu item in its popup window's client coordinates,
// from the popup's size: 3 pixels of frame, 9 per separator, the rest
// shared by the other items.
CPoint ItemPoint(HWND popup, const CMenu& menu, int position)
{
    CRect r;
    GetClientRect(popup, &r);
    const int count = menu.GetMenuItemCount();
    int separators = 0;
    for (int i = 0; i < count; ++i)
        separators += IsMenuSeparator(menu, i) ? 1 : 0;
    // The 6 is the frame at top and bottom. For two plain items in a client height of 46, each
    // gets (46 - 6) / 2 = 20, and position 1 is aimed at y = 3 + 20 + 10 = 33. The maximum avoids
    // dividing by zero when the menu has nothing but separators.
    const int itemHeight = (r.Height() - 6 - 9 * separators) / std::max(1, count - separators);
    int y = 3;
    for (int i = 0; i < position; ++i)
        y += IsMenuSeparator(menu, i) ? 9 : itemHeight;
    return CPoint(r.Width() / 2, y + itemHeight / 2);
}

class MenuPopupTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_parent, 1));
        // The owner has the focus before a menu opens, which lets a test check that the popup
        // leaves it there.
        m_owner.SetFocus();
        // Open Copy, Delete Copy: the forms explorer's first context menu.
        m_menu.AppendMenu(MF_STRING, 1010, "&Open Copy");
        m_menu.AppendMenu(MF_STRING, 1011, "&Delete Copy");
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override
    {
        CTestInput::SetWaitHook(nullptr);
        ControlTest::TearDown();
    }

    CRecorder m_owner;
    CMenu m_menu;
};

TEST_F(MenuPopupTest, TheMouseChoosesAnItemAndTheCommandIsPosted)
{
    CRect popupRect;
    HWND focusMeanwhile = nullptr;
    HWND activeMeanwhile = nullptr;
    // The script has to be in place before TrackPopupMenu, which does not return until the menu
    // has closed. What happens while it is open can be looked at only from these steps.
    CScript script({
        [&] {
            HWND popup = GetMenuWindow(0);
            // A failed ASSERT inside a step leaves that step alone, not the test around it.
            ASSERT_NE(popup, nullptr);
            GetWindowRect(popup, &popupRect);
            focusMeanwhile = GetFocus();
            activeMeanwhile = GetActiveWindow();
            CTestInput::MouseMove(popup, ItemPoint(popup, m_menu, 1));
        },
        [&] { CTestInput::Click(GetMenuWindow(0), ItemPoint(GetMenuWindow(0), m_menu, 1)); },
    });
    // Without TPM_RETURNCMD the result says that the menu was tracked, not that something was
    // chosen: a menu dismissed without a choice answers TRUE as well.
    EXPECT_TRUE(m_menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, 200, 250, &m_owner));
    EXPECT_TRUE(script.Done());
    // The flags 8080 are MF_MOUSESELECT (8000) and MF_HILITE (80) in hex. The item is logged once,
    // because the click lands on the item the move has already lit. No command is in the log yet.
    EXPECT_EQ(m_owner.Take(), "enterloop:1 initmenu initpopup:0 select:1011:8080 select:end exitloop:1");
    // Centred on the point, below it; the popup never took the focus or
    // the activation.
    EXPECT_EQ(popupRect.left + popupRect.Width() / 2, 200);
    EXPECT_EQ(popupRect.top, 250);
    EXPECT_EQ(focusMeanwhile, m_owner.GetSafeHwnd());
    EXPECT_EQ(activeMeanwhile, m_parent.GetSafeHwnd());
    EXPECT_EQ(GetMenuWindow(0), nullptr);
    EXPECT_FALSE(IsMenuTracking());
    // The command comes afterwards, posted.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_owner.Take(), "command:1011");
}

TEST_F(MenuPopupTest, KeysWalkIntoSubmenusAndReturnTheCommand)
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, 1, "&New\tCtrl+N");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 2, "&Undo");
    auto recent = std::make_unique<CMenu>();
    recent->AppendMenu(MF_STRING, 4, "&Last");
    recent->AppendMenu(MF_STRING, 5, "&First");
    // The parent menu takes over the submenu, and recent is null from here on. Its position, 3, is
    // what the log shows for it.
    menu.AppendMenu(MF_POPUP, std::move(recent), "&Recent");
    menu.AppendMenu(MF_STRING, 3, "E&xit");
    CScript script({
        [] { CTestInput::PressKey(VK_DOWN); },    // New
        [] { CTestInput::PressKey(VK_DOWN); },    // Undo, greyed but lit
        [] { CTestInput::PressKey(VK_RETURN); },  // chooses nothing
        [] { CTestInput::PressKey(VK_DOWN); },    // Recent
        [] { CTestInput::PressKey(VK_RIGHT); },   // opens it on Last
        [] { CTestInput::TypeChar('f'); },         // First's mnemonic chooses it
    });
    // The result is the chosen item's id, 5 for First, instead of a plain success value.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &m_owner), 5);
    EXPECT_TRUE(script.Done());
    // In the flags, 80 is the highlight, 81 adds MF_GRAYED and 90 adds MF_POPUP. For a popup the
    // number before them is its position, so select:3:90 is Recent at position 3, not Exit with
    // its id 3. Return on the greyed Undo adds no entry.
    EXPECT_EQ(m_owner.Take(),
              "enterloop:1 initmenu initpopup:0 select:1:80 select:2:81 select:3:90 initpopup:3 select:4:80 "
              "select:5:80 select:end exitloop:1");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_owner.Take(), "");  // nothing posted with TPM_RETURNCMD
}

TEST_F(MenuPopupTest, EscapeAndClicksOutsideDismiss)
{
    auto sub = std::make_unique<CMenu>();
    sub->AppendMenu(MF_STRING, 7, "&Inner");
    m_menu.AppendMenu(MF_POPUP, std::move(sub), "&More");
    // With nothing lit yet, Up goes to the last item, which is the submenu just appended. Escape
    // closes one level at a time, so two are needed.
    CScript script({
        [] { CTestInput::PressKey(VK_UP); },       // More
        [] { CTestInput::PressKey(VK_RIGHT); },    // its menu
        [&] {
            EXPECT_NE(GetMenuWindow(1), nullptr);
            CTestInput::PressKey(VK_ESCAPE);       // closes that one
        },
        [&] {
            EXPECT_EQ(GetMenuWindow(1), nullptr);
            EXPECT_NE(GetMenuWindow(0), nullptr);
            CTestInput::PressKey(VK_ESCAPE);       // and the menu
        },
    });
    // Zero stands for a menu left without a choice.
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &m_owner), 0);
    EXPECT_TRUE(script.Done());

    // A press outside every menu ends it, and the window under it never
    // sees the press.
    bool clicked = false;
    m_owner.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        // The flag stays set once a press has been seen, and the false answer below leaves the
        // owner's normal handling in place.
        clicked |= m == WM_LBUTTONDOWN;
        return false;
    };
    // Empties the log of the first tracking, so that the later check sees the second one alone.
    m_owner.Take();
    CScript outside({[&] { CTestInput::Click(m_owner.GetSafeHwnd(), CPoint(250, 180)); }});
    EXPECT_TRUE(m_menu.TrackPopupMenu(0, 100, 100, &m_owner));
    // A press that had been left in the queue would be delivered here, before the flag is checked.
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(clicked);
    // The handler refers to a local variable while the owner belongs to the fixture, so it must go
    // before the test body ends and teardown sends more messages.
    m_owner.onMessage = nullptr;
    EXPECT_EQ(m_owner.Take(), "enterloop:1 initmenu initpopup:0 select:end exitloop:1");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuPopupTest, InitMenuPopupGreysAndTheRightButtonChoosesOnlyWhenAsked)
{
    m_owner.onMessage = [](UINT m, WPARAM w, LPARAM, LRESULT*) {
        // The message carries the menu's handle in wParam and arrives before the popup can be
        // used, so the item is already grey when the first click comes.
        if (m == WM_INITMENUPOPUP)
            CMenu::FromHandle(reinterpret_cast<HMENU>(w))->EnableMenuItem(1011, MF_BYCOMMAND | MF_GRAYED);
        return false;
    };
    CScript script({
        // A greyed item chooses nothing; the right button chooses nothing
        // without TPM_RIGHTBUTTON; the left one does.
        [&] { CTestInput::Click(GetMenuWindow(0), ItemPoint(GetMenuWindow(0), m_menu, 1)); },
        [&] { CTestInput::Click(GetMenuWindow(0), ItemPoint(GetMenuWindow(0), m_menu, 0), 1); },
        [&] {
            // Still open after the two clicks that chose nothing.
            EXPECT_NE(GetMenuWindow(0), nullptr);
            CTestInput::Click(GetMenuWindow(0), ItemPoint(GetMenuWindow(0), m_menu, 0));
        },
    });
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &m_owner), 1010);
    EXPECT_TRUE(script.Done());
    // The greying was done to the menu itself and lasts after tracking ends.
    EXPECT_EQ(m_menu.GetMenuState(1011, MF_BYCOMMAND), MF_GRAYED);

    // The handler goes first, since it would grey the item again as soon as the menu opens for the
    // second time.
    m_owner.onMessage = nullptr;
    m_menu.EnableMenuItem(1011, MF_BYCOMMAND | MF_ENABLED);
    CScript right({[&] { CTestInput::Click(GetMenuWindow(0), ItemPoint(GetMenuWindow(0), m_menu, 1), 1); }});
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 100, 100, &m_owner), 1011);
}

TEST_F(MenuPopupTest, PopupsStayOnTheWorkArea)
{
    const CRect work = GetWorkArea();
    struct Case {
        UINT flags;
        CPoint at;
    };
    // Each case would spill over an edge if placed as asked: to the right and below from the
    // bottom right corner, to the left and above from (3, 3), and by half its size when centred on
    // the top left corner.
    for (const Case& c : {Case{0, CPoint(work.right - 5, work.bottom - 5)}, Case{TPM_RIGHTALIGN | TPM_BOTTOMALIGN, CPoint(3, 3)},
                          Case{TPM_CENTERALIGN | TPM_VCENTERALIGN, CPoint(work.left, work.top)}}) {
        CRect r;
        // The rectangle has to be read while the popup exists, so the step measures first and then
        // closes the menu.
        CScript script({[&] {
            GetWindowRect(GetMenuWindow(0), &r);
            CTestInput::PressKey(VK_ESCAPE);
        }});
        m_menu.TrackPopupMenu(c.flags, c.at.x, c.at.y, &m_owner);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        // An empty rectangle could meet the four bounds without any popup having been measured.
        EXPECT_GT(r.Width(), 0);
    }
    // No menu without an owner or items, nor while another is tracked.
    CMenu empty;
    // These two calls are refused at once and never wait for input, so they need no script.
    EXPECT_FALSE(empty.TrackPopupMenu(0, 10, 10, &m_owner));
    EXPECT_FALSE(m_menu.TrackPopupMenu(0, 10, 10, nullptr));
    // Starts as true, so the check at the end passes only if the inner call ran and was refused.
    bool nested = true;
    CScript script({[&] {
        nested = m_menu.TrackPopupMenu(0, 10, 10, &m_owner) != FALSE;
        // The refused call leaves the outer menu open, and it still has to be closed.
        CTestInput::PressKey(VK_ESCAPE);
    }});
    m_menu.TrackPopupMenu(0, 10, 10, &m_owner);
    EXPECT_FALSE(nested);
}

TEST_F(MenuPopupTest, GalleryOfMenus)
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, 57635, "Cu&t\tCtrl+X");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 57634, "&Copy\tCtrl+C");
    menu.AppendMenu(MF_STRING, 57637, "&Paste\tCtrl+V");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, 32779, "&Mark as Estimate");
    menu.AppendMenu(MF_STRING, 41, "&Small");
    menu.AppendMenu(MF_STRING, 42, "&Large");
    // Gives Large the radio mark and leaves the plain check on the item above the range alone.
    menu.CheckMenuRadioItem(41, 42, 42, MF_BYCOMMAND);
    auto sub = std::make_unique<CMenu>();
    sub->AppendMenu(MF_STRING, 43, "&Expand Folder");
    sub->AppendMenu(MF_STRING | MF_GRAYED, 44, "C&ollapse Folder");
    menu.AppendMenu(MF_POPUP, std::move(sub), "&Folder");

    CGallerySheet sheet(420, 260);
    // Up reaches Folder at the end, Right opens it on its first item, and Down moves to the greyed
    // one.
    CScript script({
        [] { CTestInput::PressKey(VK_UP); },
        [] { CTestInput::PressKey(VK_RIGHT); },
        [] { CTestInput::PressKey(VK_DOWN); },
        [&] {
            int x = 10;
            // Level 0 is the menu and level 1 its submenu. They are pasted side by side with 20
            // pixels between them, wherever they stood on the screen.
            for (int level = 0; level < 2; ++level) {
                HWND popup = GetMenuWindow(level);
                ASSERT_NE(popup, nullptr);
                CRect r;
                GetWindowRect(popup, &r);
                sheet.Paste(*GetWindowImage(popup), CRect(0, 0, r.Width(), r.Height()), CPoint(x, 28));
                x += r.Width() + 20;
            }
            sheet.Label(CPoint(10, 8), "popup menu with a submenu open, keyboard on a greyed item");
            // The pictures are taken by now. This closes the submenu, and the next step closes the
            // menu, which lets TrackPopupMenu return.
            CTestInput::PressKey(VK_ESCAPE);
        },
        [] { CTestInput::PressKey(VK_ESCAPE); },
    });
    menu.TrackPopupMenu(0, 100, 100, &m_owner);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(sheet.Save("controls-menu-popup.png"));
}

}  // namespace

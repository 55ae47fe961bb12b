// The frame's menu bar: its items drop their menus under them on a click,
// the keyboard walks along the bar and into the menus (Alt alone, F10,
// Alt with a mnemonic), and the frame hears the tracking and the command.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/controls/MenuBar.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"
#include "tests/platform/controls/NotifyRecorder.h"

namespace {

class CScript {
public:
    explicit CScript(std::deque<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        CTestInput::SetWaitHook([this] {
            if (m_steps.empty())
                return false;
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

// The frame passes keys to its bar first, as its PreTranslateMessage does.
class CBarKeys : public CMessageLoopClient {
public:
    explicit CBarKeys(CMenuBar* bar) : m_bar(bar) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (m_bar->TranslateMenuKey(msg))
            return TRUE;
        return CMessageLoopClient::PreTranslateMessage(msg);
    }

private:
    CMenuBar* m_bar;
};

class MenuBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CreateTop(m_frame, WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 400));
        CTestInput::Activate(m_frame.GetSafeHwnd());
        // File (New, -, Exit), Edit (Undo, Copy), Help (a command itself).
        auto file = std::make_unique<CMenu>();
        file->AppendMenu(MF_STRING, 1, "&New\tCtrl+N");
        file->AppendMenu(MF_SEPARATOR);
        file->AppendMenu(MF_STRING, 2, "E&xit");
        auto edit = std::make_unique<CMenu>();
        edit->AppendMenu(MF_STRING, 3, "&Undo");
        edit->AppendMenu(MF_STRING, 4, "&Copy");
        m_menu.AppendMenu(MF_POPUP, std::move(file), "&File");
        m_menu.AppendMenu(MF_POPUP, std::move(edit), "&Edit");
        m_menu.AppendMenu(MF_STRING, 5, "&Help");
        ASSERT_TRUE(m_bar.Create(&m_frame, &m_menu));
        m_frame.SetFocus();
        SetMessageLoopClient(&m_keys);
        CTestInput::PumpUntilIdle();
        m_frame.Take();
    }
    void TearDown() override
    {
        SetMessageLoopClient(nullptr);
        CTestInput::SetWaitHook(nullptr);
        WindowTest::TearDown();
    }

    CPoint ItemCenter(int item) { return m_bar.ItemRects()[static_cast<size_t>(item)].CenterPoint(); }

    CRecorder m_frame;
    CMenu m_menu;
    CMenuBar m_bar;
    CBarKeys m_keys{&m_bar};
};

TEST_F(MenuBarTest, ItemsLieAlongTheTopAndTheFrameFindsItsMenu)
{
    CRect r;
    m_bar.GetWindowRect(&r);
    CRect frame;
    m_frame.GetWindowRect(&frame);
    EXPECT_EQ(r.top, frame.top);
    EXPECT_EQ(r.Width(), frame.Width());
    EXPECT_EQ(r.Height(), m_bar.CalcHeight(frame.Width()));
    ASSERT_EQ(m_bar.ItemRects().size(), 3u);
    EXPECT_EQ(m_bar.ItemRects()[0].left, 0);
    EXPECT_EQ(m_bar.ItemRects()[1].left, m_bar.ItemRects()[0].right);
    // Too narrow for one row, the items wrap.
    EXPECT_GT(m_bar.CalcHeight(40), m_bar.CalcHeight(400));
    EXPECT_EQ(GetWindowMenu(m_frame.GetSafeHwnd()), &m_menu);
    EXPECT_EQ(GetMenuBar(m_frame.GetSafeHwnd()), &m_bar);
    EXPECT_EQ(GetWindowMenu(m_bar.GetSafeHwnd()), nullptr);
}

TEST_F(MenuBarTest, AClickDropsTheMenuUnderItsItem)
{
    CRect popup;
    CScript script({
        [&] {
            ASSERT_NE(GetMenuWindow(0), nullptr);
            GetWindowRect(GetMenuWindow(0), &popup);
            // Over the neighbour the other menu drops instead.
            CTestInput::MouseMove(m_bar.GetSafeHwnd(), ItemCenter(0));
        },
        [&] {
            CRect r;
            GetWindowRect(GetMenuWindow(0), &r);
            EXPECT_LT(r.left, popup.left);
            CTestInput::MouseMove(m_bar.GetSafeHwnd(), ItemCenter(1));
        },
        [&] {
            // Copy is the second of Undo and Copy.
            HWND w = GetMenuWindow(0);
            CRect c;
            GetClientRect(w, &c);
            CTestInput::Click(w, CPoint(c.Width() / 2, c.Height() * 3 / 4));
        },
    });
    CTestInput::Click(m_bar.GetSafeHwnd(), ItemCenter(1));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(script.Done());
    CRect item = m_bar.ItemRects()[1];
    m_bar.ClientToScreen(&item);
    EXPECT_EQ(popup.left, item.left);
    EXPECT_EQ(popup.top, item.bottom);
    EXPECT_EQ(m_frame.Take(),
              "enterloop:0 initmenu select:1:8090 initpopup:1 select:0:8090 initpopup:0 select:1:8090 initpopup:1 "
              "select:4:8080 select:end exitloop:0 command:4");

    // A click on the open item closes its menu again; a plain command on
    // the bar is chosen by its click.
    CScript again({[&] { CTestInput::Click(m_bar.GetSafeHwnd(), ItemCenter(0)); }});
    CTestInput::Click(m_bar.GetSafeHwnd(), ItemCenter(0));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(GetMenuWindow(0), nullptr);
    m_frame.Take();
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), ItemCenter(2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_frame.Take(), "enterloop:0 initmenu select:5:8080 select:end exitloop:0 command:5");
}

TEST_F(MenuBarTest, AltAloneThenArrowsAndEnter)
{
    CScript script({
        [] { CTestInput::PressKey(VK_RIGHT); },   // Edit, lit
        [] { CTestInput::PressKey(VK_DOWN); },    // its menu, on Undo
        [] { CTestInput::PressKey(VK_DOWN); },    // Copy
        [] { CTestInput::PressKey(VK_RIGHT); },   // on to Help: no menu to drop
        [] { CTestInput::PressKey(VK_LEFT); },    // back to Edit, dropped, on Undo
        [] { CTestInput::PressKey(VK_RETURN); },
    });
    CTestInput::KeyDown(VK_MENU);
    CTestInput::KeyUp(VK_MENU);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_frame.Take(),
              "enterloop:0 initmenu select:0:90 select:1:90 initpopup:1 select:3:80 select:4:80 select:5:80 "
              "select:1:90 initpopup:1 select:3:80 select:end exitloop:0 command:3");
}

TEST_F(MenuBarTest, AltWithAMnemonicDropsItsMenu)
{
    CScript script({[] { CTestInput::TypeChar('x'); }});  // Exit
    CTestInput::PressKey('F', CTestInput::kAlt);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_frame.Take(),
              "enterloop:0 initmenu select:0:90 initpopup:0 select:1:80 select:2:80 select:end exitloop:0 command:2");

    // F10 lights the bar; Esc leaves it without a command.
    CScript f10({[] { CTestInput::PressKey(VK_ESCAPE); }});
    CTestInput::PressKey(VK_F10);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(f10.Done());
    EXPECT_EQ(m_frame.Take(), "enterloop:0 initmenu select:0:90 select:end exitloop:0");

    // Alt with a letter no item has is left to the window.
    CTestInput::PressKey('Q', CTestInput::kAlt);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_frame.Take(), "");
}

TEST_F(MenuBarTest, GalleryOfTheMenuBar)
{
    CGallerySheet sheet(520, 170);
    CScript script({[&] {
        CTestInput::PumpUntilIdle();
        CRect frame;
        m_frame.GetWindowRect(&frame);
        sheet.Paste(*GetWindowImage(m_frame.GetSafeHwnd()), CRect(0, 0, frame.Width(), 30), CPoint(10, 28));
        HWND popup = GetMenuWindow(0);
        CRect r;
        GetWindowRect(popup, &r);
        sheet.Paste(*GetWindowImage(popup), CRect(0, 0, r.Width(), r.Height()),
                    CPoint(10 + r.left - frame.left, 28 + r.top - frame.top));
        sheet.Label(CPoint(10, 8), "menu bar, Edit dropped from the keyboard");
        CTestInput::PressKey(VK_ESCAPE);
    }, [] { CTestInput::PressKey(VK_ESCAPE); }});
    CTestInput::PressKey('E', CTestInput::kAlt);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(sheet.Save("controls-menu-bar.png"));
}

}  // namespace

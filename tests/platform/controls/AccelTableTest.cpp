// Accelerator tables: which keys stand for which commands, and what
// TranslateAccelerator sends, also when the command is a menu item that
// its update greys.
#include <gtest/gtest.h>

#include "platform/controls/Accelerators.h"
#include "platform/controls/MenuBar.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "tests/platform/controls/NotifyRecorder.h"
#include "tests/platform/window/WindowTestSupport.h"

namespace {

// The order matters to the handle test, which copies the first three entries and expects
// Shift+Delete second. Entries with FVIRTKEY match key-downs by key code, the others match typed
// characters.
const ACCEL kKeys[] = {
    {FVIRTKEY | FCONTROL, 'D', 32780},                    // Ctrl+D
    {FVIRTKEY | FSHIFT, VK_DELETE, 57635},                 // Shift+Delete
    {FVIRTKEY | FCONTROL, VK_INSERT, 57634},               // Ctrl+Insert
    {FVIRTKEY | FALT, VK_LEFT, 32824},                     // Alt+Left
    {FVIRTKEY | FCONTROL | FSHIFT | FALT, 'B', 32996},     // Ctrl+Shift+Alt+B
    {FVIRTKEY, VK_F2, 150},
    {0, 'x', 7},                                           // the character x
    {FALT, 'y', 8},                                        // Alt+y typed
    {FVIRTKEY | FCONTROL, 'M', 32776},
};

// An entry matches only when Shift, Ctrl and Alt are exactly as it says, so Ctrl+Shift+D does not
// trigger Ctrl+D. For characters the typed character itself decides: x matches and X does not.
TEST(AccelTableTest, KeysNeedExactlyTheirModifiers)
{
    CAcceleratorTable table;
    ASSERT_TRUE(table.Create(kKeys, static_cast<int>(std::size(kKeys))));
    struct Case {
        UINT message;
        WPARAM key;
        bool shift, ctrl, alt;
        WORD cmd;  // 0: no match
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'D', false, true, false, 32780},
        {WM_KEYDOWN, 'D', true, true, false, 0},     // Shift is not part of it
        {WM_KEYDOWN, 'D', false, false, false, 0},
        {WM_KEYDOWN, VK_DELETE, true, false, false, 57635},
        {WM_SYSKEYDOWN, VK_LEFT, false, false, true, 32824},
        {WM_KEYDOWN, 'B', true, true, true, 32996},
        {WM_KEYDOWN, VK_F2, false, false, false, 150},
        {WM_KEYUP, VK_F2, false, false, false, 0},   // only key-downs and characters
        {WM_CHAR, 'x', false, false, false, 7},
        {WM_CHAR, 'X', true, false, false, 0},       // characters compare exactly
        {WM_SYSCHAR, 'x', false, false, true, 0},
        {WM_SYSCHAR, 'y', false, false, true, 8},
        {WM_CHAR, 'y', false, false, false, 0},
        {WM_KEYDOWN, 'x', false, false, false, 0},   // a character entry is no key entry
    };
    for (const Case& c : cases) {
        // Starts at 0 so that the second check also shows that Find leaves it alone when nothing
        // matches.
        WORD cmd = 0;
        EXPECT_EQ(table.Find(c.message, c.key, c.shift, c.ctrl, c.alt, &cmd), c.cmd != 0) << c.key;
        EXPECT_EQ(cmd, c.cmd) << c.key;
    }
    // A refused Create keeps the table that was there: the count is still that of kKeys.
    EXPECT_FALSE(table.Create(nullptr, 3));
    EXPECT_FALSE(table.Create(kKeys, -1));
    EXPECT_EQ(table.GetCount(), static_cast<int>(std::size(kKeys)));
}

TEST(AccelTableTest, HandlesLiveUntilDestroyed)
{
    HACCEL h = CreateAcceleratorTable(kKeys, 3);
    ASSERT_NE(h, nullptr);
    // With no buffer the call returns the number of entries; with one it copies at most as many as
    // fit, so a buffer of two receives two of the three.
    EXPECT_EQ(CopyAcceleratorTable(h, nullptr, 0), 3);
    ACCEL out[2];
    EXPECT_EQ(CopyAcceleratorTable(h, out, 2), 2);
    EXPECT_EQ(out[1].cmd, 57635);
    EXPECT_TRUE(DestroyAcceleratorTable(h));
    // A destroyed handle is recognised and harmless: destroying it again fails, copying yields 0
    // entries and translating reports no match.
    EXPECT_FALSE(DestroyAcceleratorTable(h));
    EXPECT_EQ(CopyAcceleratorTable(h, nullptr, 0), 0);
    MSG msg;
    msg.message = WM_KEYDOWN;
    EXPECT_EQ(TranslateAccelerator(nullptr, h, &msg), 0);
}

// The frame translates the keys it is given, as in its PreTranslateMessage.
class CFrameKeys : public CMessageLoopClient {
public:
    HWND frame = nullptr;
    HACCEL accel = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // TRUE ends the handling of the message here, so a key that became a command is never
        // dispatched to the window with the focus. Other messages go on to the base class.
        if (TranslateAccelerator(frame, accel, msg))
            return TRUE;
        return CMessageLoopClient::PreTranslateMessage(msg);
    }
};

class AccelTranslateTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CreateTop(m_frame);
        CTestInput::Activate(m_frame.GetSafeHwnd());
        ASSERT_TRUE(m_field.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 60), &m_frame, 100));
        // Key-downs and characters go into the same string, so a key code such as 'D' and a typed
        // letter are both found by a simple search.
        m_field.onMessage = [this](UINT m, WPARAM w, LPARAM, LRESULT*) {
            if (m == WM_KEYDOWN || m == WM_CHAR)
                m_typed.push_back(static_cast<char>(w));
            return false;
        };
        m_field.SetFocus();
        m_table.Create(kKeys, static_cast<int>(std::size(kKeys)));
        m_keys.frame = m_frame.GetSafeHwnd();
        m_keys.accel = m_table.GetSafeHandle();
        SetMessageLoopClient(&m_keys);
        // Creating, activating and focusing windows leaves messages behind. They are pumped and
        // the frame's record is emptied, so each test's expected text starts with its own keys.
        CTestInput::PumpUntilIdle();
        m_frame.Take();
    }
    void TearDown() override
    {
        // The message loop holds a pointer to m_keys, a member of this fixture, so it must let go
        // before the fixture is destroyed.
        SetMessageLoopClient(nullptr);
        m_field.onMessage = nullptr;
        WindowTest::TearDown();
    }

    CRecorder m_frame;
    CRecorder m_field;
    std::string m_typed;
    CAcceleratorTable m_table;
    CFrameKeys m_keys;
};

TEST_F(AccelTranslateTest, KeysBecomeCommandsAndNeverReachTheFocus)
{
    CTestInput::PressKey('D', CTestInput::kCtrl);
    CTestInput::PressKey(VK_LEFT, CTestInput::kAlt);
    CTestInput::PressKey('B', CTestInput::kCtrl | CTestInput::kShift | CTestInput::kAlt);
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    // High word 1: from an accelerator.
    EXPECT_EQ(m_frame.Take(), "command:32780:1 command:32824:1 command:32996:1 command:7:1");
    // The focus saw the modifier keys, never the keys of the table.
    EXPECT_EQ(m_typed.find('D'), std::string::npos);
    EXPECT_EQ(m_typed.find('x'), std::string::npos);
    // A letter outside the table does arrive, which shows that the field was really listening when
    // D and x failed to appear.
    CTestInput::TypeText("q");
    CTestInput::PumpUntilIdle();
    EXPECT_NE(m_typed.find('q'), std::string::npos);

    // A disabled frame translates nothing.
    m_frame.EnableWindow(FALSE);
    CTestInput::PressKey('D', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_frame.Take(), "");
}

TEST_F(AccelTranslateTest, MenuItemsAreUpdatedFirstAndGreyedOnesSendNothing)
{
    // Edit (Paste), Forms (Details, Open Supporting Form).
    CMenu menu;
    auto edit = std::make_unique<CMenu>();
    edit->AppendMenu(MF_STRING, 57637, "&Paste\tCtrl+V");
    auto forms = std::make_unique<CMenu>();
    forms->AppendMenu(MF_STRING, 32780, "&Add Supporting Details\tCtrl+D");
    forms->AppendMenu(MF_STRING, 32776, "&Open Supporting Form\tCtrl+M");
    menu.AppendMenu(MF_POPUP, std::move(edit), "&Edit");
    menu.AppendMenu(MF_POPUP, std::move(forms), "F&orms");
    CMenuBar bar;
    ASSERT_TRUE(bar.Create(&m_frame, &menu));
    // The keys must start at the field again, so that the search in m_typed below means something
    // after the bar has been created.
    m_field.SetFocus();

    // While the interview is up, its update handler greys Open Supporting Form.
    bool interview = true;
    // Stands in for the frame's own menu update: the item is greyed or enabled only when a popup
    // is about to open, so its state is right only if the translation sends that message first.
    m_frame.onMessage = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
        if (m == WM_INITMENUPOPUP)
            CMenu::FromHandle(reinterpret_cast<HMENU>(w))
                ->EnableMenuItem(32776, MF_BYCOMMAND | (interview ? MF_GRAYED : MF_ENABLED));
        return false;
    };
    CTestInput::PumpUntilIdle();
    m_frame.Take();
    CTestInput::PressKey('M', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    // Position 1 is Forms, the popup that holds the command; Edit at position 0 is not updated. No
    // command follows, because the update greyed the item.
    EXPECT_EQ(m_frame.Take(), "initmenu initpopup:1");
    EXPECT_EQ(m_typed.find('M'), std::string::npos);  // taken all the same

    interview = false;
    CTestInput::PressKey('M', CTestInput::kCtrl);
    CTestInput::PressKey('D', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    // Each key brings its own round of updates before its command, even though both commands are
    // in the same popup.
    EXPECT_EQ(m_frame.Take(), "initmenu initpopup:1 command:32776:1 initmenu initpopup:1 command:32780:1");
    // A command that is no menu item goes straight out.
    CTestInput::PressKey(VK_F2);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_frame.Take(), "command:150:1");
    // The handler refers to the local variable interview, while m_frame lives on until after the
    // test body, so it is removed here.
    m_frame.onMessage = nullptr;
}

}  // namespace

// Message maps: handlers found through the class chain, commands and their
// ranges, update handlers, reflection to the control first, and the answer
// 0 of a window with no handler.
#include "tests/platform/window/WindowTestSupport.h"

namespace {

constexpr UINT WM_PING = WM_USER + 0x400;   // a private message of the program's range
constexpr UINT WM_PONG = WM_USER + 0x401;

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;
    void OnSize(UINT type, int cx, int cy) { calls.push_back("base size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy)); }
    // The answer depends on wParam, so a test can tell from the result which handlers ran.
    LRESULT OnPing(WPARAM w, LPARAM) { calls.push_back("base ping"); return static_cast<LRESULT>(w) + 1; }
    void OnOne() { calls.push_back("base one"); }
    void OnRange(UINT id) { calls.push_back("base range " + std::to_string(id)); }
    // Ignores its argument, which lets a test route an update with a null pointer.
    void OnUpdateRange(CCmdUI*) { calls.push_back("base update"); }
    DECLARE_MESSAGE_MAP()
};

// A range entry covers both of its ends, so 200 and 209 are handled and 210 is not.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_PING, OnPing)
    ON_COMMAND(100, OnOne)
    ON_COMMAND_RANGE(200, 209, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(200, 209, OnUpdateRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // Calls the base handler directly; the map stops at the first match and wouldn't run it. For
    // wParam 4 the base gives 5 and this makes it 50.
    LRESULT OnPing(WPARAM w, LPARAM l) { calls.push_back("derived ping"); return CBaseWnd::OnPing(w, l) * 10; }
    void OnSpecial() { calls.push_back("derived 205"); }
    // The result decides the routing: FALSE, given for 207 only, sends the search on to the next
    // matching entry.
    BOOL OnMaybe(UINT id) { calls.push_back("derived maybe " + std::to_string(id)); return id != 207; }
    DECLARE_MESSAGE_MAP()
};

// This map is searched before the base map, so 205 to 207 are found here even though the base
// range covers them.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_PING, OnPing)
    ON_COMMAND(205, OnSpecial)
    ON_COMMAND_EX_RANGE(206, 207, OnMaybe)
END_MESSAGE_MAP()

// A control that takes its own notifications back from its parent.
class CReflectingWnd : public CWnd {
public:
    int changes = 0;
    int updates = 0;
    // Set by a test to make OnUpdate answer FALSE, which means "not handled" and lets the parent
    // have the notification.
    BOOL passUpdate = FALSE;
    void OnChange() { ++changes; }
    BOOL OnUpdate() { ++updates; return !passUpdate; }
    // The brush returned is the control's answer to the message. The kind is kept so that a test
    // can check how the message was translated.
    HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        lastKind = kind;
        dc->SetTextColor(RGB(255, 0, 0));
        return reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    }
    // Starts at a value that is none of the CTLCOLOR_ kinds, so an unset field can't be taken for
    // a real one.
    UINT lastKind = 99;
    // Packs both arguments in one number that can be read back as long as the position is below
    // 1000: code 5 at 17 becomes 5017.
    void HScroll(UINT code, UINT pos) { scrolls.push_back(code * 1000 + pos); }
    std::vector<UINT> scrolls;
    DECLARE_MESSAGE_MAP()
};

// The control's map and the host's map both have entries for these two codes. Who reacts is then
// purely a matter of routing.
constexpr UINT EN_CHANGE_TEST = 0x0300;
constexpr UINT EN_UPDATE_TEST = 0x0400;

BEGIN_MESSAGE_MAP(CReflectingWnd, CWnd)
    ON_CONTROL_REFLECT(EN_CHANGE_TEST, OnChange)
    ON_CONTROL_REFLECT_EX(EN_UPDATE_TEST, OnUpdate)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

class CHostWnd : public CWnd {
public:
    std::vector<std::string> calls;
    void OnChildChange() { calls.push_back("parent change"); }
    void OnChildUpdate() { calls.push_back("parent update"); }
    void OnClicked() { calls.push_back("clicked"); }
    // What is stored in *result becomes the answer to the WM_NOTIFY message.
    void OnNotifyThing(NMHDR* nm, LRESULT* result) { calls.push_back("notify " + std::to_string(nm->idFrom)); *result = 42; }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        calls.push_back("parent hscroll " + std::to_string(code));
        // Without this call the control would never see its scroll codes, since the parent's
        // handler is the one found first.
        CWnd::OnHScroll(code, pos, bar);   // the default offers it to the control
    }
    DECLARE_MESSAGE_MAP()
};

// The ids tie the entries to the windows and notifications of the tests: 7 is the reflecting
// control, 8 the button, 9 the id given in the WM_NOTIFY header.
BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
    ON_CONTROL(EN_CHANGE_TEST, 7, OnChildChange)
    ON_CONTROL(EN_UPDATE_TEST, 7, OnChildUpdate)
    ON_BN_CLICKED(8, OnClicked)
    ON_NOTIFY(static_cast<UINT>(-2), 9, OnNotifyThing)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

// Handlers that take the handle of the window a message names, as the
// standard controls' handlers do.
class CHandleWnd : public CWnd {
public:
    std::vector<std::string> calls;
    HWND seen = nullptr;
    void OnSetFocus(HWND old) { Seen("setfocus", old); }
    void OnKillFocus(HWND next) { Seen("killfocus", next); }
    void OnCaptureChanged(HWND capture) { Seen("capture", capture); }
    void OnContextMenu(HWND wnd, CPoint p) { Seen("contextmenu " + std::to_string(p.x) + "," + std::to_string(p.y), wnd); }
    void OnVScroll(UINT code, UINT pos, HWND bar) { Seen("vscroll " + std::to_string(code) + " " + std::to_string(pos), bar); }
    // Unlike the void handlers, this one and OnMouseActivate supply the message's answer
    // themselves.
    HBRUSH OnCtlColor(CDC*, HWND control, UINT kind)
    {
        Seen("ctlcolor " + std::to_string(kind), control);
        return reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    }
    int OnMouseActivate(HWND top, UINT hit, UINT message)
    {
        Seen("mouseactivate " + std::to_string(hit) + " " + std::to_string(message), top);
        return MA_NOACTIVATE;
    }
    DECLARE_MESSAGE_MAP()

private:
    // Keeps the handle as a plain value and doesn't look up a window for it, so it works for one
    // already destroyed.
    void Seen(std::string what, HWND h)
    {
        calls.push_back(std::move(what));
        seen = h;
    }
};

// The same macros also serve handlers that take window pointers; the parameter types of the
// handler decide what it is given.
BEGIN_MESSAGE_MAP(CHandleWnd, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_CONTEXTMENU()
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// The signature check of the map: a handler of the wrong shape is refused.
struct CWrongShapes : CWnd {
    void OnSize(int, int) {}
    int OnPaint() { return 0; }
    void OnSizeRight(UINT, int, int) {}
};
// Checked at compile time, so a handler that doesn't fit stops the build. The first lacks the
// leading UINT; the second has the right parameters but returns int where void is needed.
static_assert(!msgmap::kFits<CWrongShapes, &CWrongShapes::OnSize, void(UINT, int, int)>);
static_assert(!msgmap::kFits<CWrongShapes, &CWrongShapes::OnPaint, void()>);
static_assert(msgmap::kFits<CWrongShapes, &CWrongShapes::OnSizeRight, void(UINT, int, int)>);
// A handler inherited from a base class must fit too, although its member pointer has the base
// class's type.
static_assert(msgmap::kFits<CDerivedWnd, &CBaseWnd::OnOne, void()>);

class MessageMapTest : public WindowTest {};

TEST_F(MessageMapTest, HandlersChainToBaseClassesAndDerivedOnesWin)
{
    CDerivedWnd w;
    CreateTop(w);
    // Creating the window may already have called OnSize, so the list is emptied before anything
    // is compared.
    w.calls.clear();
    EXPECT_EQ(w.SendMessage(WM_PING, 4, 0), 50);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"derived ping", "base ping"}));

    // WM_SIZE is only in the base map; it arrives cracked.
    w.calls.clear();
    // The position arguments are ignored because of SWP_NOMOVE. The handler gets type 0, a plain
    // resize, with the width and height already taken out of lParam.
    w.SetWindowPos(nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"base size 0 120x80"}));

    // No handler anywhere answers 0, whatever the message.
    EXPECT_EQ(w.SendMessage(WM_PONG, 1, 2), 0);
    // The same holds when the message is sent by handle through the free function.
    EXPECT_EQ(SendMessage(w.m_hWnd, WM_USER + 0x40F, 0, 0), 0);
}

TEST_F(MessageMapTest, CommandsRangesAndExHandlers)
{
    CDerivedWnd w;
    CreateTop(w);
    // The result is 1 when some handler took the command and 0 when none did. For 207 that needs
    // the second handler, as the first one declines.
    struct Case {
        UINT id;
        std::vector<std::string> expected;
        LRESULT result;
    } cases[] = {
        {100, {"base one"}, 1},
        {200, {"base range 200"}, 1},
        {205, {"derived 205"}, 1},                             // derived single id beats base range
        {206, {"derived maybe 206"}, 1},                       // _EX answering TRUE stops the search
        {207, {"derived maybe 207", "base range 207"}, 1},     // FALSE goes on to the base map
        {209, {"base range 209"}, 1},
        {210, {}, 0},                                          // outside every range
    };
    for (const Case& c : cases) {
        w.calls.clear();
        const LRESULT r = w.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(w.calls, c.expected) << "command " << c.id;
        EXPECT_EQ(r, c.result) << "command " << c.id;
    }
    // An accelerator's command (code 1, no control) reaches ON_COMMAND too.
    w.calls.clear();
    EXPECT_EQ(w.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1), 0), 1);
    EXPECT_EQ(w.calls, std::vector<std::string>{"base one"});
}

TEST_F(MessageMapTest, UpdateHandlersAndHandlerQueries)
{
    CDerivedWnd w;
    CreateTop(w);
    w.calls.clear();
    // Ids 200 to 209 have entries for both the command and its update, and the code passed here
    // chooses between them. Id 100 has only a command entry, so the same query for it fails below.
    EXPECT_TRUE(w.OnCmdMsg(203, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"base update"}));
    EXPECT_FALSE(w.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, nullptr, nullptr));

    // Asking whether there is a handler calls nothing.
    w.calls.clear();
    CCmdHandlerInfo info;
    // A non-null info turns the call into a question: it reports the object that would handle the
    // command and runs no handler.
    EXPECT_TRUE(w.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &w);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(w.OnCmdMsg(101, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageMapTest, NotificationsGoToTheControlFirst)
{
    CHostWnd host;
    CreateTop(host);
    CReflectingWnd control;
    // Id 7 matches the host's entries as well. The parent's silence in the first checks therefore
    // means that the control took the notification, not that no entry fitted.
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 7));

    // Taken by the control: the parent hears nothing.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE_TEST), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(control.changes, 1);
    EXPECT_TRUE(host.calls.empty());

    // An _EX reflection answering FALSE passes the notification on.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_UPDATE_TEST), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(control.updates, 1);
    EXPECT_TRUE(host.calls.empty());
    // The handler still runs, but now it answers FALSE, so the search goes on to the parent.
    control.passUpdate = TRUE;
    host.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_UPDATE_TEST), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"parent update"}));

    // A button click from a window without reflection handlers reaches the parent.
    CWnd button;
    // Created without WS_VISIBLE, as routing doesn't depend on the window being shown.
    ASSERT_TRUE(button.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &host, 8));
    host.calls.clear();
    host.SendMessage(WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    // WM_NOTIFY by code and id, with the handler's result.
    NMHDR nm;
    nm.hwndFrom = button.m_hWnd;
    // The notification's id is 9 though the sending window's own id is 8: the entry is matched
    // against the id in the message.
    nm.idFrom = 9;
    nm.code = static_cast<UINT>(-2);
    host.calls.clear();
    EXPECT_EQ(host.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&nm)), 42);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"notify 9"}));

    // A scroll bar control's codes: the parent's handler, then the control.
    host.calls.clear();
    // The host's handler records code 5 (SB_THUMBTRACK) and passes the message on through CWnd,
    // which reflects it to the control with the position 17.
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 17), reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"parent hscroll 5"}));
    EXPECT_EQ(control.scrolls, (std::vector<UINT>{5017}));
}

TEST_F(MessageMapTest, HandlersMayTakeTheHandleOfTheWindowAMessageNames)
{
    CHandleWnd w;
    CreateTop(w);
    // A window that is gone: its handle still arrives as it was sent.
    CWnd gone;
    CreateTop(gone);
    // Must be saved before DestroyWindow, which clears the member. A conversion to a window object
    // could find nothing for this handle, so only a handler given the raw value can match it.
    const HWND stale = gone.m_hWnd;
    gone.DestroyWindow();
    // Held for the whole test, because the messages carry just the bare pointer.
    auto dc = CDC::Recording();
    // Each row puts the stale handle in the parameter where its message names a window. The
    // numbers in the texts are the unpacked rest: 6 is the kind for static controls, 1 is HTCLIENT
    // and 513 is WM_LBUTTONDOWN. The void handlers answer 0.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* call;
        LRESULT result;
    } cases[] = {
        {WM_SETFOCUS, reinterpret_cast<WPARAM>(stale), 0, "setfocus", 0},
        {WM_KILLFOCUS, reinterpret_cast<WPARAM>(stale), 0, "killfocus", 0},
        {WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(stale), "capture", 0},
        {WM_CONTEXTMENU, reinterpret_cast<WPARAM>(stale), MAKELPARAM(12, 34), "contextmenu 12,34", 0},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 9), reinterpret_cast<LPARAM>(stale), "vscroll 5 9", 0},
        {WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(stale), "ctlcolor 6",
         reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH))},
        {WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(stale), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN),
         "mouseactivate 1 513", MA_NOACTIVATE},
    };
    for (const auto& c : cases) {
        w.calls.clear();
        // Reset so that the handle left by the previous row can't make this one pass.
        w.seen = nullptr;
        EXPECT_EQ(w.SendMessage(c.message, c.wParam, c.lParam), c.result) << c.call;
        EXPECT_EQ(w.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(w.seen, stale) << c.call;
    }
}

TEST_F(MessageMapTest, CtlColorIsAnsweredByTheControlWithoutAParentHandler)
{
    CHostWnd host;
    CreateTop(host);
    CReflectingWnd control;
    // The host has no WM_CTLCOLOR entry, so the message falls to the default handling, which
    // offers it to the control that lParam names.
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 7));
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 11));

    auto dc = CDC::Recording();
    LRESULT r = host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()),
                                 reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(r), reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(control.lastKind, CTLCOLOR_EDIT);

    // Without a reflection handler: the default, the window colour for edits.
    r = host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(plain.m_hWnd));
    // The host is the same, but this child has no reflection entry, so nobody supplies a brush and
    // the system's is used.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(r), GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

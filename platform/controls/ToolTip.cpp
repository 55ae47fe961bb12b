// The tooltip control's class procedure, its window object and the
// framework's tooltips of OnToolHitTest.
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ToolTip.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ToolTipTiming.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

namespace {

// Runs the tooltip window and the tips the framework shows by itself. CToolTipControl keeps the
// list of tools and feeds relayed mouse messages to m_timing, which decides whose tip should be
// up; Sync makes the window agree with that, and Arm sets a timer for the next change that is due.
// Tracking tips bypass the timing and follow their own messages. CToolTipCtrl's methods pack their
// arguments into messages for that window. FilterToolTipMessage serves windows with tooltips
// enabled: it registers the tool that OnToolHitTest finds in one shared control and relays the
// mouse to it.
constexpr int kCursorDrop = 20;   // a tip below the pointer starts this far down
constexpr UINT kLeaveCheck = 100; // how often the framework's tips look for the pointer

// Tells a string resource number from a real pointer. The callback marker is ruled out first,
// since it is neither.
bool IsTextResource(LPCTSTR text)
{
    return text && text != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(text);
}

// State behind one tooltip window. A Tool pointer points into m_tools and goes stale when tools
// are added or removed, and notifications let the owner do just that. Code that must outlast such
// a call keeps the tool's key and looks it up again.
class CToolTipControl : public CWindowExtra {
public:
    explicit CToolTipControl(HWND hwnd) : m_hwnd(hwnd) {}
    ~CToolTipControl() override { StopTimer(); }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Tool {
        uintptr_t key = 0;  // ours, never reused
        UINT flags = 0;
        HWND hwnd = nullptr;
        // Holds a window handle instead of a number when flags has TTF_IDISHWND.
        UINT_PTR id = 0;
        CRect rect;
        // When set, text is not used and the owner is asked each time the tip is shown.
        bool callback = false;
        CString text;
        LPARAM lParam = 0;
    };

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE)); }
    // Tells whether the window still has this object. The handle is a parameter, copied by the
    // caller before the risky call, so no member is read here.
    bool Alive(HWND self) const { return GetWindowExtraAs<CToolTipControl>(self) == this; }
    Tool* FindTool(HWND hwnd, UINT_PTR id);
    Tool* FindKey(uintptr_t key);
    // A tool is identified by window and id together; the same id may be used under another
    // window.
    static bool Matches(const Tool& t, const TOOLINFO& ti) { return t.hwnd == ti.hwnd && t.id == ti.uId; }
    void SetText(Tool& t, LPCTSTR text);
    void Describe(const Tool& t, TOOLINFO& ti) const;
    Tool* ToolAt(HWND hwnd, POINT client);
    CRect ToolScreenRect(const Tool& t) const;
    CString TextOf(Tool& t);

    void Relay(const MSG& msg);
    void Sync();
    void Show(Tool& t, bool tracking);
    void Hide();
    void Place(const Tool& t, bool tracking);
    CSize Measure(const CString& text);
    void NotifyOwner(const Tool& t, UINT code);
    void Arm();
    void StopTimer();
    void Paint();

    HWND m_hwnd;
    std::vector<Tool> m_tools;
    // Starts at 1 because key 0 stands for no tool in m_shownKey, in FindKey and in what is passed
    // to m_timing.
    uintptr_t m_nextKey = 1;
    CToolTipTiming m_timing;
    UINT_PTR m_timer = 0;
    // Starts far off the screen, so the first relayed move counts as a real one.
    POINT m_lastScreen{-0x7FFF, -0x7FFF};
    // Key of the tool whose tip is up, 0 while the tip is hidden.
    uintptr_t m_shownKey = 0;
    // Kept so that measuring and painting use the same text without asking the owner again.
    CString m_shownText;
    bool m_trackActive = false;
    // Has a meaning only while m_trackActive is set; it is not cleared when tracking ends.
    uintptr_t m_trackKey = 0;
    CPoint m_trackPos;
    // CLR_DEFAULT is resolved to the system colour at each use, not when it is set.
    COLORREF m_bk = CLR_DEFAULT;
    COLORREF m_fg = CLR_DEFAULT;
    // Zero or less means the text is not wrapped.
    int m_maxWidth = -1;
    CRect m_margin{2, 2, 2, 2};
    // Belongs to whoever sent WM_SETFONT; null means the default GUI font.
    CFont* m_font = nullptr;
};

CToolTipControl::Tool* CToolTipControl::FindTool(HWND hwnd, UINT_PTR id)
{
    for (Tool& t : m_tools)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

// Answers null for key 0, so callers can pass m_shownKey without checking it first.
CToolTipControl::Tool* CToolTipControl::FindKey(uintptr_t key)
{
    for (Tool& t : m_tools)
        if (t.key == key && key)
            return &t;
    return nullptr;
}

// Stores the text in one of three ways: the callback marker sets a flag, a resource number is
// loaded now, and a string is copied. A null leaves the text empty, and a tool with empty text
// shows no tip.
void CToolTipControl::SetText(Tool& t, LPCTSTR text)
{
    t.callback = text == LPSTR_TEXTCALLBACK;
    t.text.Empty();
    if (t.callback || !text)
        return;
    if (IsTextResource(text))
        LoadStringResource(RESOURCE_ID(text), t.text);
    else
        t.text = text;
}

void CToolTipControl::Describe(const Tool& t, TOOLINFO& ti) const
{
    ti.uFlags = t.flags;
    ti.hwnd = t.hwnd;
    ti.uId = t.id;
    ti.rect = t.rect;
    ti.lParam = t.lParam;
    // The stored text is not handed out here; TTM_GETTEXTSTRING is the way to read it.
    ti.lpszText = t.callback ? LPSTR_TEXTCALLBACK : nullptr;
}

CRect CToolTipControl::ToolScreenRect(const Tool& t) const
{
    CRect r;
    if (t.flags & TTF_IDISHWND) {
        GetWindowRect(reinterpret_cast<HWND>(t.id), &r);
        return r;
    }
    r = t.rect;
    MapWindowPoints(t.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Finds the tool under a point given in client coordinates of hwnd; the first match in the order
// of adding wins. Tracking tools are skipped because the pointer does not bring them up. A
// rectangle's right and bottom edges are outside: one from (0, 0) to (20, 10) holds (19, 9) but
// not (20, 10).
CToolTipControl::Tool* CToolTipControl::ToolAt(HWND hwnd, POINT client)
{
    for (Tool& t : m_tools) {
        if (t.flags & TTF_TRACK)
            continue;
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == hwnd && IsWindow(hwnd))
                return &t;
        } else if (t.hwnd == hwnd && t.rect.PtInRect(client)) {
            return &t;
        }
    }
    return nullptr;
}

// Gets the text to show, asking the owner with TTN_NEEDTEXT for callback tools. The owner may
// answer with a resource number or a string in lpszText, or by filling szText while lpszText is
// null.
CString CToolTipControl::TextOf(Tool& t)
{
    if (!t.callback)
        return t.text;
    NMTTDISPINFO info;
    info.hdr.hwndFrom = m_hwnd;
    info.hdr.idFrom = t.id;
    info.hdr.code = TTN_NEEDTEXT;
    info.uFlags = t.flags;
    info.lParam = t.lParam;
    if (IsWindow(t.hwnd))
        SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
    // The owner may fill the buffer to its last byte, so the end is forced before it is read as a
    // string.
    info.szText[sizeof(info.szText) - 1] = 0;
    CString text;
    // The marker coming back means there is no answer; the empty text keeps the tip from showing.
    if (info.lpszText == LPSTR_TEXTCALLBACK)
        return text;
    if (IsTextResource(info.lpszText))
        LoadStringResource(RESOURCE_ID(info.lpszText), text);
    else if (info.lpszText)
        text = info.lpszText;
    else
        text = info.szText;
    // The owner asks for its answer to be kept: the tool stops being a callback and later tips use
    // the stored text.
    if (info.uFlags & TTF_DI_SETITEM) {
        if (Tool* again = FindKey(t.key)) {
            again->callback = false;
            again->text = text;
        }
    }
    return text;
}

void CToolTipControl::NotifyOwner(const Tool& t, UINT code)
{
    NMHDR nm;
    nm.hwndFrom = m_hwnd;
    nm.idFrom = t.id;
    nm.code = code;
    if (IsWindow(t.hwnd))
        SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&nm));
}

// Works out the tip's window size on a recording DC, with the font and flags Paint uses; if the
// two differed, text would be cut off or wrap differently. Text of 60 by 13 with margins of 2
// gives 60 + 2 + 2 + 2 = 66 by 13 + 2 + 2 + 2 = 19.
CSize CToolTipControl::Measure(const CString& text)
{
    auto dc = CDC::Recording();
    dc->SelectObject(m_font ? m_font : static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
    UINT format = DT_CALCRECT | DT_EXPANDTABS | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
    CRect r(0, 0, m_maxWidth > 0 ? m_maxWidth : 0, 0);
    // A width limit turns on wrapping. Without one, single-line mode applies unless the text has a
    // line break of its own.
    format |= m_maxWidth > 0 ? DT_WORDBREAK : (text.Find('\n') >= 0 ? 0 : DT_SINGLELINE);
    dc->DrawText(text, &r, format);
    // Border, then margins.
    return CSize(r.Width() + m_margin.left + m_margin.right + 2, r.Height() + m_margin.top + m_margin.bottom + 2);
}

// Sizes, positions, shows and paints the tip for m_shownText, which must be set before.
void CToolTipControl::Place(const Tool& t, bool tracking)
{
    const CSize size = Measure(m_shownText);
    CPoint at;
    if (tracking) {
        at = m_trackPos;
    } else if (t.flags & TTF_CENTERTIP) {
        const CRect r = ToolScreenRect(t);
        // Centres the tip under the tool: for a tool at 100, 40 wide, and a tip 66 wide, x is 100
        // + 20 - 33 = 87.
        at = CPoint(r.left + r.Width() / 2 - size.cx / 2, r.bottom);
    } else {
        at = CPoint(m_lastScreen.x, m_lastScreen.y + kCursorDrop);
    }
    // Keeps the tip inside the work area unless a tracking tool asks for its exact place. In an
    // area from 0 to 1000, a tip 66 wide starts at 934 at most. The inner max handles a tip larger
    // than the area, where std::clamp would otherwise get an upper bound below its lower one.
    if (!(tracking && (t.flags & TTF_ABSOLUTE))) {
        const CRect work = GetWorkArea();
        at.x = std::clamp(at.x, work.left, std::max(work.left, work.right - size.cx));
        at.y = std::clamp(at.y, work.top, std::max(work.top, work.bottom - size.cy));
    }
    // Shown without activation, so the keyboard focus stays where it was.
    SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
}

// Shows the tip of one tool, or hides the current one when there is no text. Calling it for a tip
// already up measures and places it anew and sends TTN_SHOW again.
void CToolTipControl::Show(Tool& t, bool tracking)
{
    const HWND self = m_hwnd;
    // Taken before TextOf, whose message to the owner may change the list and leave t dangling.
    const uintptr_t key = t.key;
    CString text = TextOf(t);
    if (!Alive(self))
        return;
    Tool* tool = FindKey(key);
    if (!tool || text.IsEmpty()) {
        // A tool without text shows nothing.
        if (m_shownKey)
            Hide();
        return;
    }
    m_shownKey = key;
    m_shownText = text;
    // The window's text is the tip's, for whoever reads it.
    SetWindowText(m_hwnd, text);
    Place(*tool, tracking);
    NotifyOwner(*tool, TTN_SHOW);
}

// Hides the window and tells the owner. The shown key is cleared before TTN_POP goes out, so a
// handler that calls back finds no tip up. The tool must still be in the list to get the
// notification.
void CToolTipControl::Hide()
{
    const uintptr_t key = m_shownKey;
    m_shownKey = 0;
    m_shownText.Empty();
    ShowWindow(m_hwnd, SW_HIDE);
    if (Tool* t = FindKey(key))
        NotifyOwner(*t, TTN_POP);
}

// Makes the window match what m_timing wants. When the pointer passes from one tool to another,
// the old tip is hidden first, so TTN_POP comes before the next TTN_SHOW. Both steps run owner
// code, hence the Alive checks after them.
void CToolTipControl::Sync()
{
    const HWND self = m_hwnd;
    // A tracking tip is not for the timing to change; Arm then merely stops the timer.
    if (m_trackActive) {
        Arm();
        return;
    }
    const uintptr_t want = m_timing.Shown();
    if (want != m_shownKey) {
        if (m_shownKey)
            Hide();
        if (!Alive(self))
            return;
        if (want) {
            if (Tool* t = FindKey(want))
                Show(*t, false);
            if (!Alive(self))
                return;
        }
    }
    Arm();
}

void CToolTipControl::StopTimer()
{
    if (m_timer)
        KillSystemTimer(m_timer);
    m_timer = 0;
}

// Sets one timer for the next moment m_timing has something to do, replacing any earlier one.
// Nothing is set when nothing is due or while tracking.
void CToolTipControl::Arm()
{
    StopTimer();
    const uint64_t due = m_timing.NextDue();
    if (due == CToolTipTiming::kNever || m_trackActive)
        return;
    const uint64_t now = CClock::TickCount();
    // With due 5000 and now 4500 the delay is 500. A moment already past gives 1, so the work
    // still comes through the timer and not from inside this call.
    const UINT delay = due > now ? static_cast<UINT>(std::min<uint64_t>(due - now, 0x7FFFFFFF)) : 1;
    const HWND self = m_hwnd;
    // The callback holds the window handle and looks the object up when it runs, so a control
    // destroyed meanwhile is not touched.
    m_timer = SetSystemTimer(self, delay, [self] {
        if (auto* c = GetWindowExtraAs<CToolTipControl>(self)) {
            // Makes the timer fire once; Sync arms the next one.
            c->StopTimer();
            c->m_timing.Tick(CClock::TickCount());
            c->Sync();
        }
    });
}

// Feeds a mouse message to the timing. Moves and button presses count; button releases and other
// messages are ignored.
void CToolTipControl::Relay(const MSG& msg)
{
    const UINT m = msg.message;
    const bool move = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
    const bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                      m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_NCLBUTTONDOWN ||
                      m == WM_NCRBUTTONDOWN;
    if (!move && !down)
        return;
    // Client messages carry client coordinates and non-client ones screen coordinates. Both forms
    // are needed: client for finding the tool, screen for placing the tip, so the one that is
    // missing gets converted.
    POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    POINT screen = client;
    if (m == WM_NCMOUSEMOVE || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN)
        ScreenToClient(msg.hwnd, &client);
    else
        ClientToScreen(msg.hwnd, &screen);
    if (down) {
        m_timing.ButtonDown();
        Sync();
        return;
    }
    // A move message can arrive without the pointer having moved, so screen positions are compared
    // and the timing is told which it was.
    const bool moved = screen.x != m_lastScreen.x || screen.y != m_lastScreen.y;
    m_lastScreen = screen;
    Tool* t = ToolAt(msg.hwnd, client);
    m_timing.PointerAt(t ? t->key : 0, moved, CClock::TickCount());
    Sync();
}

void CToolTipControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        CRect r;
        GetClientRect(m_hwnd, &r);
        dc->FillSolidRect(&r, m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk);
        CBrush frame(GetSysColor(COLOR_INFOTEXT));
        dc->FrameRect(&r, &frame);
        // Takes off the border and margins that Measure added: from 66 by 19 back to 60 by 13.
        r.DeflateRect(1 + m_margin.left, 1 + m_margin.top, 1 + m_margin.right, 1 + m_margin.bottom);
        CFont* old = dc->SelectObject(m_font ? m_font : static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_fg);
        UINT format = DT_EXPANDTABS | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
        format |= m_maxWidth > 0 ? DT_WORDBREAK : (m_shownText.Find('\n') >= 0 ? 0 : DT_SINGLELINE);
        dc->DrawText(m_shownText, &r, format);
        dc->SelectObject(old);
    }
    EndPaint(m_hwnd, &ps);
}

LRESULT CToolTipControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE:
        m_timing.Activate(wParam != 0);
        // A tracking tip stays up when the control is deactivated.
        if (!wParam && m_shownKey && !m_trackActive)
            Hide();
        Arm();
        return 0;
    case TTM_SETDELAYTIME: {
        // Read as a signed 16-bit number. A negative one picks a default based on the double-click
        // time: at 500 ms that is 500 for the initial delay, 5000 for how long the tip stays, and
        // 100 for the delay between neighbours.
        const int ms = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
        switch (wParam) {
        case TTDT_AUTOMATIC: m_timing.SetAutomatic(ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms); break;
        case TTDT_INITIAL: m_timing.SetInitial(ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms); break;
        case TTDT_AUTOPOP: m_timing.SetAutoPop(ms < 0 ? static_cast<int>(GetDoubleClickTime()) * 10 : ms); break;
        case TTDT_RESHOW: m_timing.SetReshow(ms < 0 ? static_cast<int>(GetDoubleClickTime()) / 5 : ms); break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        switch (wParam) {
        case TTDT_INITIAL: return m_timing.Initial();
        case TTDT_AUTOPOP: return m_timing.AutoPop();
        case TTDT_RESHOW: return m_timing.Reshow();
        default: return m_timing.Initial();
        }
    case TTM_ADDTOOL: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        // A second tool with the same window and id is refused, which keeps lookups by that pair
        // unambiguous.
        if (!ti || FindTool(ti->hwnd, ti->uId))
            return FALSE;
        Tool t;
        t.key = m_nextKey++;
        t.flags = ti->uFlags;
        t.hwnd = ti->hwnd;
        t.id = ti->uId;
        t.rect = ti->rect;
        t.lParam = ti->lParam;
        SetText(t, ti->lpszText);
        m_tools.push_back(std::move(t));
        return TRUE;
    }
    case TTM_DELTOOL: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        if (!ti)
            return 0;
        auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return Matches(t, *ti); });
        if (it == m_tools.end())
            return 0;
        // The order matters: the timing forgets the tool, then Hide runs while the tool is still
        // listed so that its owner gets TTN_POP. That handler may change the list, so the erase
        // searches by key and does not use the iterator again.
        const uintptr_t key = it->key;
        if (m_trackKey == key)
            m_trackActive = false;
        m_timing.Forget(key);
        if (m_shownKey == key)
            Hide();
        m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.key == key; }),
                      m_tools.end());
        Arm();
        return 0;
    }
    // Changes where the tool is found from the next hit test on; a tip already up does not move.
    case TTM_NEWTOOLRECT:
        if (const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam))
            if (Tool* t = FindTool(ti->hwnd, ti->uId))
                t->rect = ti->rect;
        return 0;
    case TTM_GETTOOLINFO:
    case TTM_GETCURRENTTOOL: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        Tool* t = nullptr;
        // The current tool is the tracked one during tracking, else the one whose tip is up. A
        // null struct is allowed here and just asks whether there is one.
        if (message == TTM_GETCURRENTTOOL)
            t = FindKey(m_trackActive ? m_trackKey : m_shownKey);
        else if (ti)
            t = FindTool(ti->hwnd, ti->uId);
        if (!t)
            return FALSE;
        if (ti)
            Describe(*t, *ti);
        return TRUE;
    }
    // Updates the stored data without redrawing a tip that is up.
    case TTM_SETTOOLINFO: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
        if (!t)
            return 0;
        t->flags = ti->uFlags;
        t->rect = ti->rect;
        t->lParam = ti->lParam;
        // A null text keeps the one the tool has.
        if (ti->lpszText)
            SetText(*t, ti->lpszText);
        return 0;
    }
    case TTM_UPDATETIPTEXT: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
        if (!t)
            return 0;
        // Unlike TTM_SETTOOLINFO, a null text here empties the tool's text, and Show then hides
        // the tip if it was up.
        SetText(*t, ti->lpszText);
        if (m_shownKey == t->key)
            Show(*t, m_trackActive && m_trackKey == t->key);
        return 0;
    }
    // The tool comes in wParam and the answer goes into the CString that lParam points to. A
    // callback tool gives an empty string but still counts as found.
    case TTM_GETTEXTSTRING: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(wParam);
        auto* out = reinterpret_cast<CString*>(lParam);
        Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
        if (!out)
            return 0;
        *out = t && !t->callback ? t->text : CString();
        return t != nullptr;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    // Goes by position in the list, so deleting a tool shifts the ones after it.
    case TTM_ENUMTOOLS: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        if (wParam >= m_tools.size())
            return FALSE;
        if (ti)
            Describe(m_tools[wParam], *ti);
        return TRUE;
    }
    case TTM_HITTEST: {
        auto* info = reinterpret_cast<TTHITTESTINFO*>(lParam);
        if (!info)
            return FALSE;
        Tool* t = ToolAt(info->hwnd, info->pt);
        if (!t) {
            // A whole-window tool for a child under the point.
            const HWND child = ChildWindowFromPoint(info->hwnd, info->pt);
            if (child && child != info->hwnd)
                t = ToolAt(child, POINT{0, 0});
        }
        if (!t)
            return FALSE;
        Describe(*t, info->ti);
        return TRUE;
    }
    case TTM_RELAYEVENT:
        if (const auto* msg = reinterpret_cast<const MSG*>(lParam))
            Relay(*msg);
        return 0;
    case TTM_TRACKACTIVATE: {
        const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        if (!wParam) {
            if (m_trackActive) {
                m_trackActive = false;
                if (m_shownKey == m_trackKey)
                    Hide();
            }
            return 0;
        }
        Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
        // Tools without TTF_TRACK cannot be tracked, and the message is then ignored.
        if (!t || !(t->flags & TTF_TRACK))
            return 0;
        if (m_shownKey && m_shownKey != t->key)
            Hide();
        m_trackActive = true;
        m_trackKey = t->key;
        // The timing rests while a tracking tip is up.
        StopTimer();
        if (Tool* again = FindKey(m_trackKey))
            Show(*again, true);
        return 0;
    }
    case TTM_TRACKPOSITION:
        // Stored even when nothing is tracked, so the position can be set before tracking starts.
        m_trackPos = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (m_trackActive && m_shownKey == m_trackKey)
            if (Tool* t = FindKey(m_trackKey))
                Place(*t, true);
        return 0;
    case TTM_POP:
        // Popping ends tracking too, which lets timed tips show again.
        if (m_trackActive) {
            m_trackActive = false;
        }
        m_timing.Pop();
        if (m_shownKey)
            Hide();
        Arm();
        return 0;
    case TTM_UPDATE:
        if (Tool* t = FindKey(m_shownKey)) {
            Show(*t, m_trackActive && m_trackKey == t->key);
        } else if (!m_trackActive && m_timing.Current()) {
            // The tool under the pointer shows at once, even after its tip
            // went by itself.
            m_timing.ShowNow(CClock::TickCount());
            Sync();
        }
        return 0;
    case TTM_SETTIPBKCOLOR:
        m_bk = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        m_fg = static_cast<COLORREF>(wParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk;
    case TTM_GETTIPTEXTCOLOR:
        return m_fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_fg;
    case TTM_SETMAXTIPWIDTH: {
        const int old = m_maxWidth;
        // Takes effect when the tip is next measured; one that is up keeps its size.
        m_maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETMARGIN:
        if (const auto* r = reinterpret_cast<const RECT*>(lParam))
            m_margin = *r;
        return 0;
    case TTM_GETMARGIN:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = m_margin;
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing first would just flicker.
        return 1;
    case WM_MOUSEACTIVATE:
        // A click on the tip must not take the activation from the program's window.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        // The pointer on the tip itself: it gets out of the way.
        Tool* t = FindKey(m_shownKey);
        // Tips marked transparent and tracking tips stay up under the pointer.
        if (t && !(t->flags & TTF_TRANSPARENT) && !m_trackActive) {
            m_timing.Pop();
            Hide();
            Arm();
        }
        return 0;
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<CFont*>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_DESTROY:
        StopTimer();
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

// The framework's tooltips.
struct SharedTips {
    // Serves one top-level window at a time; SharedControlFor replaces it when another one needs
    // tips.
    std::unique_ptr<CToolTipCtrl> control;
    std::unordered_set<HWND> enabled;
    HWND window = nullptr;  // whose tool is registered now
    // -1 means no tool is registered, the same value OnToolHitTest gives for no hit.
    INT_PTR hit = -1;
    // Holds just what is needed to delete the tool and relay to it: window, id and flags.
    TOOLINFO tool;
    UINT_PTR leaveTimer = 0;
};

SharedTips& Tips()
{
    // Allocated and not deleted, so no static destructor takes the control down at program exit.
    static auto* tips = new SharedTips;
    return *tips;
}

void StopLeaveCheck()
{
    SharedTips& s = Tips();
    if (s.leaveTimer)
        KillSystemTimer(s.leaveTimer);
    s.leaveTimer = 0;
}

// Forgets the registered tool; with hide the tip goes as if the pointer
// had moved off every tool, else the next tool counts as a neighbour.
void DropTool(bool hide = true)
{
    SharedTips& s = Tips();
    StopLeaveCheck();
    if (s.control && IsWindow(s.control->m_hWnd) && s.hit != -1) {
        if (hide) {
            // A move on the tip's own window matches no tool in the control, so the timing is told
            // that the pointer is on none.
            MSG none;
            none.hwnd = s.control->m_hWnd;
            none.message = WM_MOUSEMOVE;
            s.control->RelayEvent(&none);
        }
        s.control->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&s.tool));
    }
    s.window = nullptr;
    s.hit = -1;
}

// Answers the shared control, creating it when there is none, its window is gone or it belongs to
// another top-level window. Null means creation failed.
CToolTipCtrl* SharedControlFor(CWnd* wnd)
{
    SharedTips& s = Tips();
    HWND top = GetAncestorTopLevel(wnd->GetSafeHwnd());
    if (s.control && IsWindow(s.control->m_hWnd) && GetParent(s.control->m_hWnd) == top)
        return s.control.get();
    // Must come before the old control is replaced, because the registered tool and its leave
    // timer belong to that control.
    DropTool();
    s.control = std::make_unique<CToolTipCtrl>();
    if (!s.control->Create(CWnd::FromHandle(top), TTS_ALWAYSTIP)) {
        s.control.reset();
        return nullptr;
    }
    return s.control.get();
}

// Walks up from the window under the pointer, so being over a child counts as being in wnd.
bool PointerStillIn(HWND wnd)
{
    POINT p;
    GetCursorPos(&p);
    for (HWND h = WindowFromPoint(p); h; h = GetParent(h))
        if (h == wnd)
            return true;
    return false;
}

}  // namespace

LRESULT ToolTipWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CToolTipControl>(hwnd, message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // The window class has to be registered before a window of it can be created.
    RegisterCommonControls();
    HWND owner = parent ? GetAncestorTopLevel(parent->GetSafeHwnd()) : nullptr;
    // WS_VISIBLE and WS_CHILD are masked out of the caller's style: the tip starts as a hidden
    // popup of no size, and Place later sizes and shows it.
    return CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kToolTipClass, "",
                          WS_POPUP | (style & ~(WS_VISIBLE | WS_CHILD)), 0, 0, 0, 0, owner, nullptr);
}

void CToolTipCtrl::Activate(BOOL activate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate));
}

namespace {

// Builds the identity of a tool. With no rectangle and id 0 the tool is the whole window, listed
// under its parent with the handle as id; a window without a parent is listed under itself.
// Methods that pass no rectangle follow the same rule, so they find a rectangle tool only through
// a nonzero id.
void FillTool(TOOLINFO& ti, CWnd* wnd, LPCRECT rect, UINT_PTR id)
{
    const HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!rect && id == 0) {
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = GetParent(h) ? GetParent(h) : h;
        ti.uId = reinterpret_cast<UINT_PTR>(h);
    } else {
        ti.hwnd = h;
        ti.uId = id;
        if (rect)
            ti.rect = *rect;
    }
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, rect, id);
    // The cast just fits the struct's field; the control copies the text and does not write to it.
    ti.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id)
{
    // The number travels in the pointer, and the control loads the string when the tool is added.
    return AddTool(wnd, MAKEINTRESOURCE(textId), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    // A null becomes an empty string, which clears the tip.
    ti.lpszText = const_cast<LPSTR>(text ? text : "");
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id)
{
    UpdateTipText(MAKEINTRESOURCE(textId), wnd, id);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR id) const
{
    // Cleared first, so nothing the caller left in the struct affects the lookup or the answer.
    info = TOOLINFO();
    FillTool(info, wnd, nullptr, id);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO info)
{
    SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(info));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    TOOLINFO ti;
    // Uses the window and id as given and not FillTool, whose rule for id 0 would look for a
    // whole-window tool.
    ti.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    ti.uId = id;
    if (rect)
        ti.rect = *rect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    SendMessage(TTM_GETTEXTSTRING, reinterpret_cast<WPARAM>(&ti), reinterpret_cast<LPARAM>(&text));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

BOOL CToolTipCtrl::HitTest(CWnd* wnd, CPoint point, LPTOOLINFO info) const
{
    TTHITTESTINFO hit;
    hit.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    hit.pt = point;
    const BOOL found = static_cast<BOOL>(SendMessage(TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The caller's struct stays untouched when no tool is hit.
    if (found && info)
        *info = hit.ti;
    return found;
}

void CToolTipCtrl::SetDelayTime(UINT delay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(delay), 0)));
}

void CToolTipCtrl::SetDelayTime(DWORD which, int time)
{
    // Only 16 bits travel and the control reads them as signed: -1 arrives as -1 and asks for the
    // default, but 40000 arrives as -25536 and does the same. The longest delay is 32767 ms.
    SendMessage(TTM_SETDELAYTIME, which, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(time), 0)));
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which));
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetTipBkColor(COLORREF color)
{
    SendMessage(TTM_SETTIPBKCOLOR, color);
}

void CToolTipCtrl::SetTipTextColor(COLORREF color)
{
    SendMessage(TTM_SETTIPTEXTCOLOR, color);
}

COLORREF CToolTipCtrl::GetTipBkColor() const
{
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR));
}

COLORREF CToolTipCtrl::GetTipTextColor() const
{
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
}

void CToolTipCtrl::SetMargin(LPRECT rect)
{
    SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(rect));
}

void CToolTipCtrl::GetMargin(LPRECT rect) const
{
    SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(rect));
}

void CToolTipCtrl::RelayEvent(LPMSG msg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

void CToolTipCtrl::Update()
{
    SendMessage(TTM_UPDATE);
}

void CToolTipCtrl::TrackActivate(BOOL activate, LPTOOLINFO info)
{
    SendMessage(TTM_TRACKACTIVATE, static_cast<WPARAM>(activate), reinterpret_cast<LPARAM>(info));
}

void CToolTipCtrl::TrackPosition(CPoint screen)
{
    // Each coordinate is cut to 16 bits and read back as signed, so -10 on a monitor to the left
    // survives the trip.
    SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
}

// Answers whether tips were enabled before; a window without a handle gives FALSE and changes
// nothing. Disabling also drops the registered tool if it came from this window.
BOOL EnableToolTips(CWnd* wnd, BOOL enable)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return FALSE;
    SharedTips& s = Tips();
    const bool was = s.enabled.count(wnd->GetSafeHwnd()) != 0;
    if (enable) {
        s.enabled.insert(wnd->GetSafeHwnd());
    } else {
        if (s.window == wnd->GetSafeHwnd())
            DropTool();
        s.enabled.erase(wnd->GetSafeHwnd());
    }
    return was ? TRUE : FALSE;
}

bool ToolTipsEnabled(const CWnd* wnd)
{
    return wnd && Tips().enabled.count(wnd->GetSafeHwnd()) != 0;
}

CToolTipCtrl* GetSharedToolTip()
{
    SharedTips& s = Tips();
    return s.control && IsWindow(s.control->m_hWnd) ? s.control.get() : nullptr;
}

void CancelToolTips(CWnd* wnd)
{
    // Leaves the tip alone when it belongs to another window.
    if (wnd && Tips().window == wnd->GetSafeHwnd())
        DropTool();
}

// Called with a mouse message meant for wnd or a window inside it. It finds the tool under the
// pointer, swaps the registered tool if that changed, and relays the message so that the control's
// timing runs.
void FilterToolTipMessage(CWnd* wnd, MSG* msg)
{
    if (!wnd || !msg || !ToolTipsEnabled(wnd))
        return;
    const UINT m = msg->message;
    const bool mouse = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN ||
                       m == WM_MBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP ||
                       m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK;
    if (!mouse)
        return;
    SharedTips& s = Tips();
    const HWND self = wnd->GetSafeHwnd();
    POINT screen{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    // The message may be for a child, so the point goes through screen coordinates to reach wnd's
    // own. A non-client move already has them.
    if (m != WM_NCMOUSEMOVE)
        ClientToScreen(msg->hwnd, &screen);
    POINT client = screen;
    ScreenToClient(self, &client);

    TOOLINFO ti;
    const INT_PTR hit = wnd->OnToolHitTest(CPoint(client), &ti);
    // The hit test is the window's own code and may have destroyed it.
    if (!IsWindow(self))
        return;
    CToolTipCtrl* tip = SharedControlFor(wnd);
    if (!tip)
        return;
    // While the pointer stays on one tool nothing is registered again, so its running delay is not
    // disturbed.
    if (hit != s.hit || self != s.window) {
        DropTool(hit == -1);
        if (hit != -1) {
            // The hit test may leave window and text blank: the tool then belongs to wnd, and its
            // text is asked for with TTN_NEEDTEXT.
            if (!ti.hwnd)
                ti.hwnd = self;
            if (!ti.lpszText)
                ti.lpszText = LPSTR_TEXTCALLBACK;
            tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
            s.tool = TOOLINFO();
            s.tool.hwnd = ti.hwnd;
            s.tool.uId = ti.uId;
            s.tool.uFlags = ti.uFlags;
            s.window = self;
            s.hit = hit;
            // The pointer may leave for a window that never passes its
            // messages here; the tip then goes on the next check.
            s.leaveTimer = SetSystemTimer(tip->m_hWnd, kLeaveCheck, [self] {
                if (!IsWindow(self) || !PointerStillIn(self))
                    DropTool();
            });
        }
    }
    if (s.hit == -1)
        return;
    // Relay in the coordinates of the window the tool belongs to.
    MSG relay = *msg;
    // Has to be the window ToolAt compares with: the id for a whole-window tool, else the tool's
    // window.
    relay.hwnd = (s.tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(s.tool.uId) : s.tool.hwnd;
    POINT p = screen;
    ScreenToClient(relay.hwnd, &p);
    // The point is now in client coordinates, while Relay takes those of a non-client message as
    // screen ones, so the message is changed to match.
    relay.message = m == WM_NCMOUSEMOVE ? WM_MOUSEMOVE : m;
    relay.lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    tip->RelayEvent(&relay);
}

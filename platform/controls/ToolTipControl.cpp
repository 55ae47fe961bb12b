// The tooltip control's working: its tools and their texts, the tip shown,
// placed and hidden as the timing says, and the mouse messages relayed to
// it.
#include "platform/controls/ToolTipControl.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"

namespace {

// Added to the pointer's y only when a tip is placed by the pointer; a tracked or centred tip does
// not use it.
constexpr int kCursorDrop = 20;   // a tip below the pointer starts this far down

// A text pointer whose value fits in 16 bits is a string resource number, not an address. Null and
// the callback marker are ruled out first, so a caller may pass a tool's text field as it came.
bool IsTextResource(LPCTSTR text)
{
    return text && text != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(text);
}

}  // namespace

// The owner's window and id together name a tool. The pointer returned leads into m_tools, so
// adding or erasing a tool makes it stale; code that sends a message in between keeps the key and
// looks again with FindKey.
CToolTipControl::Tool* CToolTipControl::FindTool(HWND hwnd, UINT_PTR id)
{
    for (Tool& t : m_tools)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

CToolTipControl::Tool* CToolTipControl::FindKey(uintptr_t key)
{
    // Key 0 stands for no tool and matches nothing, so m_shownKey can be passed in without a test.
    for (Tool& t : m_tools)
        if (t.key == key && key)
            return &t;
    return nullptr;
}

void CToolTipControl::SetText(Tool& t, LPCTSTR text)
{
    // A callback tool keeps an empty text and the flag; TextOf then asks the owner at each
    // showing. A null text leaves the tool with none.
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
    // The text itself is not handed out here, only whether it is a callback; OnGetTextString
    // returns the stored text.
    ti.lpszText = t.callback ? LPSTR_TEXTCALLBACK : nullptr;
}

CRect CToolTipControl::ToolScreenRect(const Tool& t) const
{
    CRect r;
    // For a tool that is a whole window, id holds that window's handle, and t.rect is not used.
    if (t.flags & TTF_IDISHWND) {
        GetWindowRect(reinterpret_cast<HWND>(t.id), &r);
        return r;
    }
    r = t.rect;
    // The rectangle is mapped as two points, from the owner's client area to the screen.
    MapWindowPoints(t.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The first match in the order of adding wins where tools overlap. A whole-window tool matches by
// its handle alone, whatever the point; tracking tools are passed over because OnTrackActivate
// shows them, not the pointer.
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
    // The owner answers inside this call, through lpszText or szText, and its handler may add or
    // delete tools meanwhile.
    if (IsWindow(t.hwnd))
        SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
    // Ends the text even when the owner has filled the whole buffer.
    info.szText[sizeof(info.szText) - 1] = 0;
    CString text;
    // An owner that answers with the callback marker has given no text, and Show shows nothing for
    // an empty one.
    if (info.lpszText == LPSTR_TEXTCALLBACK)
        return text;
    if (IsTextResource(info.lpszText))
        LoadStringResource(RESOURCE_ID(info.lpszText), text);
    else if (info.lpszText)
        text = info.lpszText;
    else
        text = info.szText;
    // The owner asks for its answer to be kept: it becomes the tool's own text and later showings
    // do not ask again.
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

// The window size for a text. The format flags must stay the same as in OnPaint, or the text would
// be broken differently from how it was measured. A text of 80 by 13 with margins of 2 gives 86 by
// 19: the margins add 4 each way and the one-pixel frame 2.
CSize CToolTipControl::Measure(const CString& text)
{
    auto dc = CDC::Recording();
    dc->SelectObject(m_font ? m_font : static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
    UINT format = DT_CALCRECT | DT_EXPANDTABS | ((Style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
    CRect r(0, 0, m_maxWidth > 0 ? m_maxWidth : 0, 0);
    // A maximum width turns on wrapping. Without one, a text with a line break keeps its lines and
    // other text stays on one.
    format |= m_maxWidth > 0 ? DT_WORDBREAK : (text.Find('\n') >= 0 ? 0 : DT_SINGLELINE);
    dc->DrawText(text, &r, format);
    // Border, then margins.
    return CSize(r.Width() + m_margin.left + m_margin.right + 2, r.Height() + m_margin.top + m_margin.bottom + 2);
}

void CToolTipControl::Place(const Tool& t, bool tracking)
{
    const CSize size = Measure(m_shownText);
    CPoint at;
    if (tracking) {
        at = m_trackPos;
    } else if (t.flags & TTF_CENTERTIP) {
        const CRect r = ToolScreenRect(t);
        // Centred under the tool: a tool from x 100 to 200 and a tip 60 wide give 100 + 50 - 30 =
        // 120.
        at = CPoint(r.left + r.Width() / 2 - size.cx / 2, r.bottom);
    } else {
        at = CPoint(m_lastScreen.x, m_lastScreen.y + kCursorDrop);
    }
    // Only a tracked tip with TTF_ABSOLUTE may leave the work area; the others are pushed back
    // inside.
    if (!(tracking && (t.flags & TTF_ABSOLUTE))) {
        const CRect work = GetWorkArea();
        // In a work area from 0 to 1920 a tip 200 wide starts at 1720 at the latest. The inner max
        // keeps the upper bound from falling below the lower one when the tip is larger than the
        // area, which std::clamp does not allow.
        at.x = std::clamp(at.x, work.left, std::max(work.left, work.right - size.cx));
        at.y = std::clamp(at.y, work.top, std::max(work.top, work.bottom - size.cy));
    }
    // Shows the tip above other windows without taking the activation from the one in use.
    SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
}

// Also called for a tip already up, to fetch its text again and fit the window to it. TextOf may
// run the owner's code, so the tool is looked up again by key afterwards and t is not used any
// more.
void CToolTipControl::Show(Tool& t, bool tracking)
{
    const HWND self = m_hwnd;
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
    // Set before Place, which measures m_shownText and paints it at once through UpdateWindow.
    m_shownKey = key;
    m_shownText = text;
    // The window's text is the tip's, for whoever reads it.
    SetWindowText(m_hwnd, text);
    Place(*tool, tracking);
    NotifyOwner(*tool, TTN_SHOW);
}

void CToolTipControl::Hide()
{
    const uintptr_t key = m_shownKey;
    // Cleared before the owner hears TTN_POP, so a handler that asks for the current tool finds no
    // tip up.
    m_shownKey = 0;
    m_shownText.Empty();
    ShowWindow(m_hwnd, SW_HIDE);
    if (Tool* t = FindKey(key))
        NotifyOwner(*t, TTN_POP);
}

// Brings the window in line with m_timing after a change there. While a tip is tracked the timing
// has no say. A tool whose text came back empty leaves m_shownKey at 0, so it is asked again at
// each Sync while the timing still calls it shown.
void CToolTipControl::Sync()
{
    const HWND self = m_hwnd;
    if (m_trackActive) {
        Arm();
        return;
    }
    const uintptr_t want = m_timing.Shown();
    if (want != m_shownKey) {
        if (m_shownKey)
            Hide();
        // Hide and Show send notifications, and a handler may destroy the control; its members may
        // be touched only after this check.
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

void CToolTipControl::Arm()
{
    // At most one timer runs, set for the next change of m_timing, so each call replaces the one
    // before.
    StopTimer();
    const uint64_t due = m_timing.NextDue();
    if (due == CToolTipTiming::kNever || m_trackActive)
        return;
    const uint64_t now = CClock::TickCount();
    // Due at 1500 with the clock at 1000 waits 500 ms. A time already past gives 1 ms, and the cap
    // keeps a long wait within UINT.
    const UINT delay = due > now ? static_cast<UINT>(std::min<uint64_t>(due - now, 0x7FFFFFFF)) : 1;
    const HWND self = m_hwnd;
    // The callback holds the window handle and looks the control up when it fires. It stops the
    // timer first, so each one fires once; Sync arms the next.
    m_timer = SetSystemTimer(self, delay, [self] {
        if (auto* c = GetWindowExtraAs<CToolTipControl>(self)) {
            c->StopTimer();
            c->m_timing.Tick(CClock::TickCount());
            c->Sync();
        }
    });
}

void CToolTipControl::Relay(const MSG& msg)
{
    const UINT m = msg.message;
    const bool move = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
    const bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                      m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_NCLBUTTONDOWN ||
                      m == WM_NCRBUTTONDOWN;
    if (!move && !down)
        return;
    POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    POINT screen = client;
    // Non-client messages carry screen coordinates, the others client ones, so each kind needs the
    // opposite conversion.
    if (m == WM_NCMOUSEMOVE || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN)
        ScreenToClient(msg.hwnd, &client);
    else
        ClientToScreen(msg.hwnd, &screen);
    if (down) {
        m_timing.ButtonDown();
        Sync();
        return;
    }
    // Windows also sends mouse moves when the pointer has not moved; comparing screen positions
    // keeps those from restarting the wait.
    const bool moved = screen.x != m_lastScreen.x || screen.y != m_lastScreen.y;
    m_lastScreen = screen;
    Tool* t = ToolAt(msg.hwnd, client);
    m_timing.PointerAt(t ? t->key : 0, moved, CClock::TickCount());
    Sync();
}

void CToolTipControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        CRect r;
        GetClientRect(m_hwnd, &r);
        dc->FillSolidRect(&r, m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk);
        CBrush frame(GetSysColor(COLOR_INFOTEXT));
        dc->FrameRect(&r, &frame);
        // Takes off the frame and margins that Measure added, leaving the rectangle the text was
        // measured for.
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

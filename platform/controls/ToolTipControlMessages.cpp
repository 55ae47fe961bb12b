// The tooltip control's message map: the TTM_ requests, the pointer on the
// tip itself, and the class procedure.
#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ToolTipControl.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

// Messages not listed here go on to the map of CControlWindow.
BEGIN_MESSAGE_MAP(CToolTipControl, CControlWindow)
    ON_MESSAGE(TTM_ACTIVATE, OnActivate)
    ON_MESSAGE(TTM_SETDELAYTIME, OnSetDelayTime)
    ON_MESSAGE(TTM_GETDELAYTIME, OnGetDelayTime)
    ON_MESSAGE(TTM_ADDTOOL, OnAddTool)
    ON_MESSAGE(TTM_DELTOOL, OnDelTool)
    ON_MESSAGE(TTM_NEWTOOLRECT, OnNewToolRect)
    ON_MESSAGE(TTM_GETTOOLINFO, OnGetToolInfo)
    ON_MESSAGE(TTM_GETCURRENTTOOL, OnGetCurrentTool)
    ON_MESSAGE(TTM_SETTOOLINFO, OnSetToolInfo)
    ON_MESSAGE(TTM_UPDATETIPTEXT, OnUpdateTipText)
    ON_MESSAGE(TTM_GETTEXTSTRING, OnGetTextString)
    ON_MESSAGE(TTM_GETTOOLCOUNT, OnGetToolCount)
    ON_MESSAGE(TTM_ENUMTOOLS, OnEnumTools)
    ON_MESSAGE(TTM_HITTEST, OnHitTest)
    ON_MESSAGE(TTM_RELAYEVENT, OnRelayEvent)
    ON_MESSAGE(TTM_TRACKACTIVATE, OnTrackActivate)
    ON_MESSAGE(TTM_TRACKPOSITION, OnTrackPosition)
    ON_MESSAGE(TTM_POP, OnPop)
    ON_MESSAGE(TTM_UPDATE, OnUpdate)
    ON_MESSAGE(TTM_SETTIPBKCOLOR, OnSetTipBkColor)
    ON_MESSAGE(TTM_SETTIPTEXTCOLOR, OnSetTipTextColor)
    ON_MESSAGE(TTM_GETTIPBKCOLOR, OnGetTipBkColor)
    ON_MESSAGE(TTM_GETTIPTEXTCOLOR, OnGetTipTextColor)
    ON_MESSAGE(TTM_SETMAXTIPWIDTH, OnSetMaxTipWidth)
    ON_MESSAGE(TTM_GETMAXTIPWIDTH, OnGetMaxTipWidth)
    ON_MESSAGE(TTM_SETMARGIN, OnSetMargin)
    ON_MESSAGE(TTM_GETMARGIN, OnGetMargin)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// ---- tools ---------------------------------------------------------------

LRESULT CToolTipControl::OnActivate(WPARAM wParam, LPARAM)
{
    m_timing.Activate(wParam != 0);
    // Deactivating resets the timing but not the window, so a tip that is up is hidden here. A
    // tracked tip stays, as it does not follow the timing.
    if (!wParam && m_shownKey && !m_trackActive)
        Hide();
    Arm();
    return 0;
}

LRESULT CToolTipControl::OnSetDelayTime(WPARAM wParam, LPARAM lParam)
{
    // The delay is the low word read as signed, so -1 asks for the default and 32767 ms is the
    // longest. 40000 would be read as -25536 and give the default too.
    const int ms = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    switch (wParam) {
    // The defaults come from the double-click time: 500 ms gives an initial delay of 500, an
    // auto-pop of 5000 and a reshow of 100. A wait or tip already running keeps the end it was
    // given.
    case TTDT_AUTOMATIC: m_timing.SetAutomatic(ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms); break;
    case TTDT_INITIAL: m_timing.SetInitial(ms < 0 ? static_cast<int>(GetDoubleClickTime()) : ms); break;
    case TTDT_AUTOPOP: m_timing.SetAutoPop(ms < 0 ? static_cast<int>(GetDoubleClickTime()) * 10 : ms); break;
    case TTDT_RESHOW: m_timing.SetReshow(ms < 0 ? static_cast<int>(GetDoubleClickTime()) / 5 : ms); break;
    default: break;
    }
    return 0;
}

LRESULT CToolTipControl::OnGetDelayTime(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case TTDT_INITIAL: return m_timing.Initial();
    case TTDT_AUTOPOP: return m_timing.AutoPop();
    case TTDT_RESHOW: return m_timing.Reshow();
    // The automatic value is not stored, so asking for it gives the initial delay.
    default: return m_timing.Initial();
    }
}

LRESULT CToolTipControl::OnAddTool(WPARAM, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
    // A second tool with the same window and id is refused; otherwise FindTool could not tell them
    // apart.
    if (!ti || FindTool(ti->hwnd, ti->uId))
        return FALSE;
    Tool t;
    t.key = m_nextKey++;
    t.flags = ti->uFlags;
    t.hwnd = ti->hwnd;
    t.id = ti->uId;
    t.rect = ti->rect;
    t.lParam = ti->lParam;
    // A null text is accepted: the tool exists but shows nothing until it gets a text.
    SetText(t, ti->lpszText);
    m_tools.push_back(std::move(t));
    return TRUE;
}

LRESULT CToolTipControl::OnDelTool(WPARAM, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
    if (!ti)
        return 0;
    auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return Matches(t, *ti); });
    if (it == m_tools.end())
        return 0;
    // Copied because Hide notifies the owner, whose handler may change m_tools and make the
    // iterator stale.
    const uintptr_t key = it->key;
    if (m_trackKey == key)
        m_trackActive = false;
    // The timing lets go of the tool before its tip is hidden, so a Sync in between does not show
    // it again.
    m_timing.Forget(key);
    // Must come before the erase: Hide looks the tool up to send TTN_POP to its owner.
    if (m_shownKey == key)
        Hide();
    // Searches again by key, and removes nothing if a handler has already deleted the tool.
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.key == key; }),
                  m_tools.end());
    // The wait or auto-pop of the deleted tool may have been what the timer was set for.
    Arm();
    return 0;
}

LRESULT CToolTipControl::OnNewToolRect(WPARAM, LPARAM lParam)
{
    // The new rectangle counts from the next relayed mouse message; a tip that is up stays where
    // it is.
    if (const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam))
        if (Tool* t = FindTool(ti->hwnd, ti->uId))
            t->rect = ti->rect;
    return 0;
}

// The answer says whether there is a tool, and ti may be null when the caller wants no more than
// that.
LRESULT CToolTipControl::DescribeTool(Tool* t, TOOLINFO* ti) const
{
    if (!t)
        return FALSE;
    if (ti)
        Describe(*t, *ti);
    return TRUE;
}

LRESULT CToolTipControl::OnGetToolInfo(WPARAM, LPARAM lParam)
{
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    return DescribeTool(ti ? FindTool(ti->hwnd, ti->uId) : nullptr, ti);
}

LRESULT CToolTipControl::OnGetCurrentTool(WPARAM, LPARAM lParam)
{
    // A tracked tool counts as current even when it has no text and so no tip on the screen.
    return DescribeTool(FindKey(m_trackActive ? m_trackKey : m_shownKey), reinterpret_cast<TOOLINFO*>(lParam));
}

LRESULT CToolTipControl::OnSetToolInfo(WPARAM, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
    Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
    if (!t)
        return 0;
    // Changes the stored tool only. A tip that is up keeps its old text and place until OnUpdate
    // or the next showing.
    t->flags = ti->uFlags;
    t->rect = ti->rect;
    t->lParam = ti->lParam;
    // A null text keeps the one the tool has.
    if (ti->lpszText)
        SetText(*t, ti->lpszText);
    return 0;
}

LRESULT CToolTipControl::OnUpdateTipText(WPARAM, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
    Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
    if (!t)
        return 0;
    // Unlike in OnSetToolInfo, a null text here clears the one the tool has.
    SetText(*t, ti->lpszText);
    // The new text may need another size, so the tip is shown afresh, as tracked if it was. If the
    // text is now empty, Show hides it.
    if (m_shownKey == t->key)
        Show(*t, m_trackActive && m_trackKey == t->key);
    return 0;
}

// The tool comes in wParam and the CString to fill in lParam. A callback tool yields an empty text
// but still TRUE, and its owner is not asked.
LRESULT CToolTipControl::OnGetTextString(WPARAM wParam, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(wParam);
    auto* out = reinterpret_cast<CString*>(lParam);
    Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
    if (!out)
        return 0;
    *out = t && !t->callback ? t->text : CString();
    return t != nullptr;
}

LRESULT CToolTipControl::OnGetToolCount(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(m_tools.size());
}

// wParam is a position in the order of adding. Deleting a tool moves the later ones down, so a
// caller that deletes while counting up would skip some.
LRESULT CToolTipControl::OnEnumTools(WPARAM wParam, LPARAM lParam)
{
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    if (wParam >= m_tools.size())
        return FALSE;
    if (ti)
        Describe(m_tools[wParam], *ti);
    return TRUE;
}

LRESULT CToolTipControl::OnHitTest(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<TTHITTESTINFO*>(lParam);
    if (!info)
        return FALSE;
    Tool* t = ToolAt(info->hwnd, info->pt);
    // A whole-window tool goes by the child's handle, so the search with the parent's handle
    // cannot have found it.
    if (!t) {
        // A whole-window tool for a child under the point.
        const HWND child = ChildWindowFromPoint(info->hwnd, info->pt);
        // ChildWindowFromPoint returns the parent itself when the point is on no child.
        if (child && child != info->hwnd)
            t = ToolAt(child, POINT{0, 0});
    }
    if (!t)
        return FALSE;
    Describe(*t, info->ti);
    return TRUE;
}

// ---- showing -------------------------------------------------------------

LRESULT CToolTipControl::OnRelayEvent(WPARAM, LPARAM lParam)
{
    // Owners pass their mouse messages in this way; without them the timing never learns where the
    // pointer is.
    if (const auto* msg = reinterpret_cast<const MSG*>(lParam))
        Relay(*msg);
    return 0;
}

LRESULT CToolTipControl::OnTrackActivate(WPARAM wParam, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
    if (!wParam) {
        // Ending the tracking does not look at ti, since one tool at most is tracked. The flag is
        // cleared before Hide, so the handler of TTN_POP already finds tracking off.
        if (m_trackActive) {
            m_trackActive = false;
            if (m_shownKey == m_trackKey)
                Hide();
        }
        return 0;
    }
    Tool* t = ti ? FindTool(ti->hwnd, ti->uId) : nullptr;
    // Tools without TTF_TRACK cannot be tracked; the request is dropped and a tip that is up
    // stays.
    if (!t || !(t->flags & TTF_TRACK))
        return 0;
    if (m_shownKey && m_shownKey != t->key)
        Hide();
    m_trackActive = true;
    m_trackKey = t->key;
    // A pending timer belongs to the timing, which must not act on a tracked tip.
    StopTimer();
    if (Tool* again = FindKey(m_trackKey))
        Show(*again, true);
    return 0;
}

LRESULT CToolTipControl::OnTrackPosition(WPARAM, LPARAM lParam)
{
    // Read as signed, because screens left of or above the main one have negative coordinates. The
    // position is kept even with no tip up, so an owner can set it before it starts tracking.
    m_trackPos = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (m_trackActive && m_shownKey == m_trackKey)
        if (Tool* t = FindKey(m_trackKey))
            Place(*t, true);
    return 0;
}

LRESULT CToolTipControl::OnPop(WPARAM, LPARAM)
{
    m_trackActive = false;
    // The timing must leave its showing state, or the next Sync would bring the tip back.
    m_timing.Pop();
    if (m_shownKey)
        Hide();
    Arm();
    return 0;
}

LRESULT CToolTipControl::OnUpdate(WPARAM, LPARAM)
{
    if (Tool* t = FindKey(m_shownKey)) {
        // Show fetches the text again and places the tip anew, so this is how an owner refreshes a
        // tip after changing its tool.
        Show(*t, m_trackActive && m_trackKey == t->key);
    } else if (!m_trackActive && m_timing.Current()) {
        // The tool under the pointer shows at once, even after its tip
        // went by itself.
        m_timing.ShowNow(CClock::TickCount());
        Sync();
    }
    return 0;
}

// ---- looks ---------------------------------------------------------------

LRESULT CToolTipControl::OnSetTipBkColor(WPARAM wParam, LPARAM)
{
    // CLR_DEFAULT goes back to the system colour. The repaint makes a tip that is up change at
    // once.
    m_bk = static_cast<COLORREF>(wParam);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

LRESULT CToolTipControl::OnSetTipTextColor(WPARAM wParam, LPARAM)
{
    m_fg = static_cast<COLORREF>(wParam);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

LRESULT CToolTipControl::OnGetTipBkColor(WPARAM, LPARAM)
{
    // Gives the colour in effect, not the CLR_DEFAULT marker.
    return m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk;
}

LRESULT CToolTipControl::OnGetTipTextColor(WPARAM, LPARAM)
{
    return m_fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_fg;
}

LRESULT CToolTipControl::OnSetMaxTipWidth(WPARAM, LPARAM lParam)
{
    // The answer is the width set before. A tip that is up is not measured again until it is next
    // shown or placed.
    const int old = m_maxWidth;
    m_maxWidth = static_cast<int>(lParam);
    return old;
}

LRESULT CToolTipControl::OnGetMaxTipWidth(WPARAM, LPARAM)
{
    return m_maxWidth;
}

LRESULT CToolTipControl::OnSetMargin(WPARAM, LPARAM lParam)
{
    // A null rectangle leaves the margins alone. New ones change the window's size when the tip is
    // next placed.
    if (const auto* r = reinterpret_cast<const RECT*>(lParam))
        m_margin = *r;
    return 0;
}

LRESULT CToolTipControl::OnGetMargin(WPARAM, LPARAM lParam)
{
    if (auto* r = reinterpret_cast<RECT*>(lParam))
        *r = m_margin;
    return 0;
}

// ---- the window ----------------------------------------------------------

BOOL CToolTipControl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

int CToolTipControl::OnMouseActivate(HWND, UINT, UINT)
{
    // A click on the tip must not take the activation from the window the user works in.
    return MA_NOACTIVATE;
}

void CToolTipControl::OnMouseMove(UINT, CPoint)
{
    // The pointer on the tip itself: it gets out of the way.
    Tool* t = FindKey(m_shownKey);
    // Tips with TTF_TRANSPARENT and tracked tips stay up under the pointer.
    if (t && !(t->flags & TTF_TRANSPARENT) && !m_trackActive) {
        // Before Hide, so the timing does not call the tip shown any more. It returns once the
        // pointer has left the tool and come back.
        m_timing.Pop();
        Hide();
        Arm();
    }
}

LRESULT CToolTipControl::OnSetFont(WPARAM wParam, LPARAM)
{
    // The message carries a CFont pointer. It is stored, not copied, and nothing is repainted
    // here.
    m_font = reinterpret_cast<CFont*>(wParam);
    return 0;
}

LRESULT CToolTipControl::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_font);
}

void CToolTipControl::OnDestroy()
{
    // Stopped while the window still exists, so the timer does not fire for a destroyed one;
    // Default then does the base class's part.
    StopTimer();
    Default();
}

LRESULT ToolTipWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CToolTipControl>(hwnd, message, wParam, lParam);
}

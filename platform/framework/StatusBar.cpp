/*
 * Shows a row of text panes along the bottom of a frame and keeps them up to date from command
 * update handlers. SetIndicators builds the pane list from string ids, and Layout works out the
 * rectangles from it afresh for each paint or query, so no positions are stored. OnUpdateCmdUI
 * passes the panes through a small adapter that turns enabling, checking and text into pane styles
 * and text, repainting on a change. Window text messages are served by the first pane, and a new
 * font can change the height of the bar.
 */
#include "platform/framework/StatusBar.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/ControlLook.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Keys.h"
#include "platform/window/PaintDC.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kPaneGap = 2;
// One pixel of border and two of margin on each side of a pane's text.
constexpr int kPaneExtra = 6;
// Wide enough for the ridges OnPaint draws, the longest of which starts 11 pixels from the right
// edge.
constexpr int kGripWidth = 14;

// What an update handler does to a pane.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* bar = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        const UINT next = on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (next != style)
            bar->SetPaneStyle(static_cast<int>(m_nIndex), next);
    }
    void SetCheck(int check) override
    {
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        // A checked pane is drawn with a raised edge instead of a sunken one.
        const UINT next = check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (next != style)
            bar->SetPaneStyle(static_cast<int>(m_nIndex), next);
    }
    void SetText(const char* text) override
    {
        // Compared here because SetPaneText repaints at once even when the text is the same, and
        // updates run again and again.
        if (bar->GetPaneText(static_cast<int>(m_nIndex)) != CString(text))
            bar->SetPaneText(static_cast<int>(m_nIndex), text, TRUE);
    }
};

// The key-lock indicators' own texts, for string tables that lack them.
const char* IndicatorText(UINT id)
{
    // Null means that the id is no indicator; SetIndicators uses this as a test as well as for the
    // text.
    switch (id) {
    case ID_INDICATOR_EXT: return "EXT";
    case ID_INDICATOR_CAPS: return "CAP";
    case ID_INDICATOR_NUM: return "NUM";
    case ID_INDICATOR_SCRL: return "SCRL";
    case ID_INDICATOR_OVR: return "OVR";
    case ID_INDICATOR_REC: return "REC";
    default: return nullptr;
    }
}

int LockKeyOf(UINT id)
{
    // Zero means that no lock key belongs to the id, so its pane is left to the handlers.
    switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

constexpr int kTopGap = 2;

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    // Done here, while the panes and this class's message handling still exist.
    DestroyWindow();
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id)
{
    // The fourth argument picks the overload below, not the one that calls back into CreateEx.
    return Create(parent, style, id, 0);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id, int)
{
    // A status bar draws no etched border lines of its own.
    return CControlBar::Create(parent, (style & ~CBRS_BORDER_ANY) | CBRS_ALIGN_BOTTOM, id, BarHeight());
}

int CStatusBar::BarHeight() const
{
    // A text height of 13 gives 13 + 6 + 2 = 21 pixels.
    return TextHeight() + kPaneExtra + kTopGap;
}

CFont* CStatusBar::Font() const
{
    return m_font ? m_font : static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
}

int CStatusBar::TextHeight() const
{
    // Measured on a recording context, so this works before the window exists; Create needs the
    // height at that point.
    auto dc = CDC::Recording();
    dc->SelectObject(Font());
    return look::LineHeight(*dc);
}

int CStatusBar::TextWidth(const CString& text) const
{
    auto dc = CDC::Recording();
    dc->SelectObject(Font());
    return dc->GetTextExtent(text).cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    m_panes.clear();
    BOOL ok = TRUE;
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        if (p.id == ID_SEPARATOR) {
            // Only a separator in first place becomes the borderless message pane that takes the
            // spare width. Later ones keep the default style.
            if (i == 0)
                p.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else if (LoadStringResource(p.id, p.text) || IndicatorText(p.id)) {
            if (p.text.IsEmpty())
                p.text = IndicatorText(p.id);
            // Measured once; a later SetPaneText does not change the width.
            p.width = TextWidth(p.text);
        } else {
            // An id without text still gets its pane, so that pane indexes keep matching the
            // positions in ids.
            ok = FALSE;
        }
        m_panes.push_back(std::move(p));
    }
    if (m_hWnd)
        Invalidate();
    return ok;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    // Gives the first match, so for several separators it is the leftmost.
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

bool CStatusBar::HasGrip() const
{
    CWnd* parent = GetParent();
    // A grip makes sense only directly in a top-level window that can be resized and is not
    // maximized.
    return parent && !parent->GetParent() && (parent->GetStyle() & WS_THICKFRAME) && !parent->IsZoomed();
}

std::vector<CRect> CStatusBar::Layout() const
{
    std::vector<CRect> rects;
    CRect inside(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&inside);
    inside.top += kTopGap;
    if (HasGrip())
        inside.right -= kGripWidth;
    // Take a client width of 300 without a grip, a stretched pane of width 0 and two fixed ones of
    // 24 and 30. The fixed part is 30 + 36 + 4 = 70, so 230 are spare and the panes span 0 to 230,
    // 232 to 262 and 264 to 300.
    int fixed = 0;
    int stretchers = 0;
    for (const Pane& p : m_panes) {
        if (p.style & SBPS_STRETCH)
            ++stretchers;
        else
            fixed += p.width + kPaneExtra;
    }
    fixed += kPaneGap * std::max(0, GetCount() - 1);
    const int spare = std::max(0, inside.Width() - fixed);
    int x = inside.left;
    int given = 0;
    int left = stretchers;
    for (const Pane& p : m_panes) {
        int w = p.width + kPaneExtra;
        if (p.style & SBPS_STRETCH) {
            // The spare width goes to the stretched panes, the last takes the rest.
            const int share = --left == 0 ? spare - given : spare / stretchers;
            // With 101 spare pixels and two stretched panes the shares are 50 and 51, so rounding
            // loses no pixel.
            given += share;
            // A stretched pane keeps at least its own width. In a narrow window the panes after it
            // can therefore run past the right edge.
            w = std::max(w, share);
        }
        rects.emplace_back(x, inside.top, x + w, inside.bottom);
        x += w + kPaneGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    if (!rect)
        return;
    // A bad index gives an empty rectangle.
    const std::vector<CRect> rects = Layout();
    *rect = index >= 0 && static_cast<size_t>(index) < rects.size() ? rects[static_cast<size_t>(index)] : CRect();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        width = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(index)];
    id = p.id;
    style = p.style;
    width = p.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& p = m_panes[static_cast<size_t>(index)];
    p.id = id;
    p.style = style;
    p.width = std::max(width, 0);
    // The whole bar is repainted, since a new width or style can move the other panes too.
    if (m_hWnd)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount() || m_panes[static_cast<size_t>(index)].style == style)
        return;
    // Only the stretch bit affects positions. Other style changes repaint just the one pane.
    const bool relayout = ((m_panes[static_cast<size_t>(index)].style ^ style) & SBPS_STRETCH) != 0;
    m_panes[static_cast<size_t>(index)].style = style;
    if (relayout && m_hWnd)
        Invalidate();
    else
        InvalidatePane(index, FALSE);
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CStatusBar::InvalidatePane(int index, BOOL update)
{
    // Before the window exists there is nothing to repaint, but styles and texts can already be
    // set.
    if (!m_hWnd)
        return;
    CRect r;
    GetItemRect(index, &r);
    InvalidateRect(&r, TRUE);
    if (update)
        UpdateWindow();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    // Null clears the text. The pane keeps its width, and longer text is clipped when drawn.
    m_panes[static_cast<size_t>(index)].text = text ? text : "";
    InvalidatePane(index, update);
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect r(0, 0, 0, 0);
    // The bar spans the client width of its parent whatever the arguments say.
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&r);
    return CSize(r.Width(), BarHeight());
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    // A handler may destroy the bar, and the object with it. The handle is copied so that it can
    // be tested without touching a member.
    const HWND self = m_hWnd;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<size_t>(i)].id;
        if (id == ID_SEPARATOR)
            continue;
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(GetCount());
        const BOOL handled = target ? state.DoUpdate(target, FALSE) : FALSE;
        // The handle is tested first, before the pane count is read. The count is read again
        // because a handler may also have set a shorter list of panes.
        if (!IsWindow(self) || i >= GetCount())
            return;
        if (!handled)
            if (const int vk = LockKeyOf(id))
                state.Enable((GetKeyState(vk) & 1) != 0);
    }
    CControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // Stretched panes change width with the bar and shift those after them, so repainting the
    // newly exposed strip would not be enough.
    Invalidate();
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CFont* old = dc.SelectObject(Font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < m_panes.size() && i < rects.size(); ++i) {
        const Pane& p = m_panes[i];
        CRect r = rects[i];
        if (!(p.style & SBPS_NOBORDERS)) {
            CRect e = r;
            dc.DrawEdge(&e, (p.style & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        }
        // A disabled pane shows its edge but no text.
        if (p.style & SBPS_DISABLED)
            continue;
        r.DeflateRect(kPaneExtra / 2, 1);
        // Clipping only ever narrows the region, so it is saved and restored around each pane.
        // Otherwise the next pane's text would be clipped away.
        dc.SaveDC();
        dc.IntersectClipRect(&r);
        dc.DrawText(p.text, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        dc.RestoreDC(-1);
    }
    if (HasGrip()) {
        // Three pairs of diagonal ridges in the corner.
        const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
        const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
        for (int k = 0; k < 3; ++k) {
            // The ridges start 3, 7 and 11 pixels from the right edge and climb one pixel for each
            // step to the right. A light pixel is followed by two dark ones.
            const int off = 3 + k * 4;
            for (int i = 0; i < off; ++i) {
                dc.SetPixelV(client.right - off + i, client.bottom - 1 - i, light);
                dc.SetPixelV(client.right - off + i + 1, client.bottom - 1 - i, shadow);
                dc.SetPixelV(client.right - off + i + 2, client.bottom - 1 - i, shadow);
            }
        }
    }
    dc.SelectObject(old);
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        // Without panes the base class handles the window text.
        if (GetCount() == 0)
            break;
        SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam), TRUE);
        return TRUE;
    case WM_GETTEXT: {
        if (GetCount() == 0)
            break;
        auto* buffer = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0)
            return 0;
        const CString text = GetPaneText(0);
        // The buffer size includes the ending zero. Ten characters into a buffer of 5 copies 4,
        // and 4 is returned.
        const int n = std::min(text.GetLength(), max - 1);
        std::memcpy(buffer, text.c_str(), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        if (GetCount() == 0)
            break;
        return GetPaneText(0).GetLength();
    case WM_SETFONT:
        // Only the pointer is kept, so the font must outlive its use by the bar.
        m_font = reinterpret_cast<CFont*>(wParam);
        // The height follows from the font, so it is compared again once the new font is set.
        if (m_nHeight != BarHeight())
            SetHeight(BarHeight());
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        // Null while the stock font is in use, since only a font that was set is reported.
        return reinterpret_cast<LRESULT>(m_font);
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}


// The static control: text, frames, rectangles, icons and bitmaps, and
// with SS_NOTIFY its clicks.
#include <memory>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/controls/Static.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"

namespace {

// Draws the static control and answers its messages, with the icon and bitmap handles kept as
// state. StaticWindowProc passes messages to the message map; handlers that change what is seen
// update that state and invalidate, and the drawing follows in OnPaint, which hands the client
// area to PaintContent. There the type bits of the style pick one kind of drawing and the other
// bits adjust it. WM_ERASEBKGND paints nothing, because PaintContent fills the background with the
// brush the parent answers. Clicks and enabling reach the parent as notifications when SS_NOTIFY
// is set.
class CStaticControl : public CControlState {
public:
    using CControlState::CControlState;

private:
    void PaintContent(CDC& dc, const CRect& client);
    void InvalidateWithBackground();
    void FitToBitmap();

    BOOL OnNcCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnSize(UINT type, int cx, int cy);
    void OnStyleChanged(int type, STYLESTRUCT* style);
    UINT OnGetDlgCode();
    LRESULT OnNcHitTest(CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetIcon(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
};

// Expects the style already cut down with SS_TYPEMASK: 0x0201 (SS_CENTERIMAGE with SS_CENTER) must
// arrive as 0x0001 to match.
bool IsTextType(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void CStaticControl::InvalidateWithBackground()
{
    // A transparent static shows its parent through it: the parent's part
    // under it is painted again, so old text does not stay behind.
    if (HWND parent = GetParent(m_hwnd); parent && (Style() & WS_CHILD)) {
        CRect r;
        GetWindowRect(m_hwnd, &r);
        // The rectangle is passed as two points, so both corners go from screen to parent client
        // coordinates.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        InvalidateRect(parent, &r, TRUE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Sizes the window so that its client area equals the bitmap, adding back whatever the borders
// take. With a window 104 wide, a client 100 wide and a bitmap 32 wide, the new width is 32 + 104
// - 100 = 36. Without a bitmap, or when it is to be centred, the size stays.
void CStaticControl::FitToBitmap()
{
    if (!m_bitmap || (Style() & SS_CENTERIMAGE))
        return;
    const CSize size = m_bitmap->GetSize();
    CRect window, client;
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx + window.Width() - client.Width(),
                 size.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStaticControl::PaintContent(CDC& dc, const CRect& client)
{
    const DWORD style = Style();
    const DWORD type = style & SS_TYPEMASK;
    const bool enabled = Enabled();
    const HWND hwnd = m_hwnd;
    switch (type) {
    // The rectangle, frame and etched types return before the parent is asked for colours, so
    // WM_CTLCOLORSTATIC has no effect on them.
    case SS_BLACKRECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DSHADOW)); return;
    case SS_WHITERECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DHILIGHT)); return;
    case SS_BLACKFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)); return;
    case SS_WHITEFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DHILIGHT)); return;
    case SS_ETCHEDHORZ: look::DrawEtchedLine(dc, client, false); return;
    case SS_ETCHEDVERT: look::DrawEtchedLine(dc, client, true); return;
    case SS_ETCHEDFRAME: look::DrawEtchedFrame(dc, client); return;
    // The parent draws everything here; the struct lives on this stack frame, so it is valid just
    // while the message is handled.
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT di;
        di.CtlType = ODT_STATIC;
        di.CtlID = Id();
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = enabled ? 0 : ODS_DISABLED;
        di.hwndItem = hwnd;
        di.hDC = &dc;
        di.rcItem = client;
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    default: break;
    }
    // The parent's handler runs here and may destroy this window, so the window is checked before
    // any member is used again.
    HBRUSH brush = look::RequestControlColors(hwnd, &dc, WM_CTLCOLORSTATIC);
    if (!IsWindow(hwnd))
        return;
    if (brush)
        dc.FillRect(&client, brush);
    if (type == SS_BITMAP) {
        if (m_bitmap && m_bitmap->Image()) {
            const CSize size = m_bitmap->GetSize();
            CPoint at(0, 0);
            // A 32 by 20 bitmap in a 100 by 40 client lands at (34, 10). A bitmap 120 wide gives
            // -10, so both sides are cut equally.
            if (style & SS_CENTERIMAGE)
                at = CPoint((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2);
            dc.BitBltImage(at.x, at.y, size.cx, size.cy, *m_bitmap->Image(), 0, 0, SRCCOPY);
        }
        return;
    }
    // SS_ICON ends here with nothing but its background painted.
    if (!IsTextType(type))
        return;
    // SS_LEFTNOWORDWRAP adds no flag below: line breaks in the text still count, but long lines
    // are not wrapped.
    UINT format = DT_EXPANDTABS;
    if (type == SS_CENTER)
        format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFT)
        format |= DT_WORDBREAK;
    else if (type == SS_SIMPLE)
        format |= DT_SINGLELINE;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DT_VCENTER works for single-line text only, so word wrapping has to give way.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // SS_WORDELLIPSIS is both ellipsis bits together, so the masked value is compared whole;
    // testing single bits would confuse the three styles.
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    CFont* old = dc.SelectObject(Font());
    look::DrawControlText(dc, GetWindowTextString(hwnd), client, format, !enabled);
    dc.SelectObject(old);
}

BEGIN_MESSAGE_MAP(CStaticControl, CControlState)
    ON_WM_NCCREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_STYLECHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(STM_SETICON, OnSetIcon)
    ON_MESSAGE(STM_GETICON, OnGetIcon)
    ON_MESSAGE(STM_SETIMAGE, OnSetImage)
    ON_MESSAGE(STM_GETIMAGE, OnGetImage)
END_MESSAGE_MAP()

BOOL CStaticControl::OnNcCreate(LPCREATESTRUCT cs)
{
    // The sunken look is an extended style, set before the default handling of the creation
    // message.
    if (cs && (cs->style & SS_SUNKEN))
        SetWindowLongPtr(m_hwnd, GWL_EXSTYLE, GetWindowLongPtr(m_hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    return static_cast<BOOL>(Default());
}

void CStaticControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    // Copied because painting calls the parent, which may destroy the window; EndPaint then needs
    // no member.
    const HWND hwnd = m_hwnd;
    if (dc) {
        CRect client;
        GetClientRect(hwnd, &client);
        // Undoes the colours and modes that the parent or the drawing set on the DC.
        const int saved = dc->SaveDC();
        PaintContent(*dc, client);
        dc->RestoreDC(saved);
    }
    EndPaint(hwnd, &ps);
}

BOOL CStaticControl::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, which lets a hollow brush keep the parent's pixels.
    return TRUE;
}

LRESULT CStaticControl::OnSetText(WPARAM, LPARAM)
{
    // The default handling goes first, so the repaint finds the new text.
    const LRESULT r = Default();
    InvalidateWithBackground();
    return r;
}

LRESULT CStaticControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    SetFontHandle(reinterpret_cast<CFont*>(wParam));
    // The low word of lParam is the sender's redraw flag.
    if (LOWORD(lParam))
        InvalidateWithBackground();
    return 0;
}

void CStaticControl::OnEnable(BOOL enable)
{
    InvalidateWithBackground();
    if (Style() & SS_NOTIFY)
        Notify(enable ? STN_ENABLE : STN_DISABLE);
}

void CStaticControl::OnSize(UINT, int, int)
{
    // Centred content and frames depend on the whole client size, so all of it is repainted.
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Default();
}

void CStaticControl::OnStyleChanged(int, STYLESTRUCT*)
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Default();
}

UINT CStaticControl::OnGetDlgCode()
{
    return DLGC_STATIC;
}

LRESULT CStaticControl::OnNcHitTest(CPoint)
{
    // Hit testing then goes on to the window beneath, which gets the mouse messages.
    if (!(Style() & SS_NOTIFY))
        return HTTRANSPARENT;
    return Default();
}

void CStaticControl::OnLButtonDown(UINT, CPoint)
{
    if (Style() & SS_NOTIFY)
        Notify(STN_CLICKED);
}

void CStaticControl::OnLButtonDblClk(UINT, CPoint)
{
    if (Style() & SS_NOTIFY)
        Notify(STN_DBLCLK);
}

LRESULT CStaticControl::OnSetIcon(WPARAM wParam, LPARAM)
{
    HICON old = m_icon;
    m_icon = reinterpret_cast<HICON>(wParam);
    InvalidateWithBackground();
    return reinterpret_cast<LRESULT>(old);
}

LRESULT CStaticControl::OnGetIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_icon);
}

LRESULT CStaticControl::OnSetImage(WPARAM wParam, LPARAM lParam)
{
    // Goes through STM_SETICON so that both messages share one handler.
    if (wParam == IMAGE_ICON)
        return SendMessage(m_hwnd, STM_SETICON, static_cast<WPARAM>(lParam), 0);
    if (wParam == IMAGE_BITMAP) {
        HBITMAP old = m_bitmap;
        // Stored before FitToBitmap, which measures the field. The old handle goes back to the
        // caller and is not deleted here.
        m_bitmap = reinterpret_cast<HBITMAP>(lParam);
        FitToBitmap();
        InvalidateWithBackground();
        return reinterpret_cast<LRESULT>(old);
    }
    return 0;
}

LRESULT CStaticControl::OnGetImage(WPARAM wParam, LPARAM)
{
    if (wParam == IMAGE_ICON)
        return reinterpret_cast<LRESULT>(m_icon);
    if (wParam == IMAGE_BITMAP)
        return reinterpret_cast<LRESULT>(m_bitmap);
    return 0;
}

}  // namespace

LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CStaticControl>(hwnd, message, wParam, lParam);
}

// The static control's class procedure.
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

class CStaticControl : public CControlState {
public:
    using CControlState::CControlState;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint();
    void PaintContent(CDC& dc, const CRect& client);
    void InvalidateWithBackground();
    void FitToBitmap();

    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
};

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
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        InvalidateRect(parent, &r, TRUE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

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
    case SS_BLACKRECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DSHADOW)); return;
    case SS_WHITERECT: dc.FillSolidRect(&client, GetSysColor(COLOR_3DHILIGHT)); return;
    case SS_BLACKFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)); return;
    case SS_WHITEFRAME: dc.Draw3dRect(&client, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DHILIGHT)); return;
    case SS_ETCHEDHORZ: look::DrawEtchedLine(dc, client, false); return;
    case SS_ETCHEDVERT: look::DrawEtchedLine(dc, client, true); return;
    case SS_ETCHEDFRAME: look::DrawEtchedFrame(dc, client); return;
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
    HBRUSH brush = look::RequestControlColors(hwnd, &dc, WM_CTLCOLORSTATIC);
    if (!IsWindow(hwnd))
        return;
    if (brush)
        dc.FillRect(&client, brush);
    if (type == SS_BITMAP) {
        if (m_bitmap && m_bitmap->Image()) {
            const CSize size = m_bitmap->GetSize();
            CPoint at(0, 0);
            if (style & SS_CENTERIMAGE)
                at = CPoint((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2);
            dc.BitBltImage(at.x, at.y, size.cx, size.cy, *m_bitmap->Image(), 0, 0, SRCCOPY);
        }
        return;
    }
    if (!IsTextType(type))
        return;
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
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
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

void CStaticControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    const HWND hwnd = m_hwnd;
    if (dc) {
        CRect client;
        GetClientRect(hwnd, &client);
        const int saved = dc->SaveDC();
        PaintContent(*dc, client);
        dc->RestoreDC(saved);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CStaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    switch (message) {
    case WM_NCCREATE:
        if (auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam); cs && (cs->style & SS_SUNKEN))
            SetWindowLongPtr(hwnd, GWL_EXSTYLE, GetWindowLongPtr(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateWithBackground();
        return r;
    }
    case WM_SETFONT:
        SetFontHandle(reinterpret_cast<CFont*>(wParam));
        if (LOWORD(lParam))
            InvalidateWithBackground();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontHandle());
    case WM_ENABLE:
        InvalidateWithBackground();
        if (Style() & SS_NOTIFY)
            Notify(wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        InvalidateRect(hwnd, nullptr, TRUE);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        if (!(Style() & SS_NOTIFY))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (Style() & SS_NOTIFY)
            Notify(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY)
            Notify(STN_DBLCLK);
        return 0;
    case STM_SETICON: {
        HICON old = m_icon;
        m_icon = reinterpret_cast<HICON>(wParam);
        InvalidateWithBackground();
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_icon);
    case STM_SETIMAGE:
        if (wParam == IMAGE_ICON)
            return SendMessage(hwnd, STM_SETICON, static_cast<WPARAM>(lParam), 0);
        if (wParam == IMAGE_BITMAP) {
            HBITMAP old = m_bitmap;
            m_bitmap = reinterpret_cast<HBITMAP>(lParam);
            FitToBitmap();
            InvalidateWithBackground();
            return reinterpret_cast<LRESULT>(old);
        }
        return 0;
    case STM_GETIMAGE:
        if (wParam == IMAGE_ICON)
            return reinterpret_cast<LRESULT>(m_icon);
        if (wParam == IMAGE_BITMAP)
            return reinterpret_cast<LRESULT>(m_bitmap);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CStaticControl>(hwnd, message, wParam, lParam);
}

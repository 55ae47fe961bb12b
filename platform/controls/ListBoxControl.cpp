// The list box's class procedure, also the procedure of a combo box's
// drop-down list ("ComboLBox"): items on top of CListBoxModel, keys,
// mouse, scrolling, owner drawing and the notifications. A combo box's
// list sends its notifications and owner-draw messages as if they came
// from the combo box, follows the mouse while dropped and reports a
// choice to the combo box.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxModel.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"

namespace {

bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

class CListBoxControl : public CControlState {
public:
    using CControlState::CControlState;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    using Mode = CListBoxModel::Mode;

    bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
    bool Notifies() const { return m_combo || (Style() & LBS_NOTIFY); }
    static Mode ModeOf(DWORD style);

    // Who hears about the list: the parent, or for a combo box's list the
    // combo box's parent as if the combo box spoke.
    HWND OwnerWindow() const;
    UINT OwnerId() const;
    HWND ItemWindow() const { return m_combo ? m_combo : m_hwnd; }
    UINT CtlType() const { return m_combo ? ODT_COMBOBOX : ODT_LISTBOX; }
    void NotifyOwner(UINT code);

    int ClientHeight() const;
    int ClientWidth() const;
    int HeightOf(int index) const;
    CRect ItemRect(int index) const;
    int ItemAt(CPoint p, bool* outside) const;
    int VisibleCount() const;
    int LastTop() const;
    void EnsureVisible(int index);
    void SetTop(int top);
    void UpdateScrollBar();
    void FitIntegralHeight();
    int DefaultItemHeight();
    void MeasureFixed();
    void MeasureItem(int index);

    int AddItem(int index, LPARAM lParam, bool sorted);
    int DeleteItem(int index);
    void ResetItems();
    void SendDelete(int index);
    void Changed();

    void UserSelect(int index, bool shift, bool ctrl, bool notify);
    void KeyDownMove(UINT vk);
    void TypeAhead(unsigned char ch);
    void TrackMouse(CPoint p);
    void DroppedMouse(UINT message, WPARAM wParam, LPARAM lParam);

    void Paint();
    void DrawItem(CDC& dc, int index, const CRect& r, HBRUSH background, bool enabled);

    CListBoxModel m_model;
    int m_itemHeight = 0;
    int m_extent = 0;
    int m_scrollX = 0;
    bool m_focused = false;
    bool m_tracking = false;
    bool m_inFit = false;
    // The bars asked for at creation: an empty range hides a bar (and
    // takes its style away) until the items need it again.
    bool m_vscroll = false;
    bool m_hscroll = false;
    int m_wantedHeight = -1;   // the client height asked for, before whole rows
    int m_fittedHeight = -1;   // the height whole rows gave it
    HWND m_combo = nullptr;
    bool m_dropped = false;
    int m_hot = -1;
};

CListBoxModel::Mode CListBoxControl::ModeOf(DWORD style)
{
    if (style & LBS_EXTENDEDSEL)
        return Mode::Extended;
    if (style & LBS_MULTIPLESEL)
        return Mode::Multiple;
    return Mode::Single;
}

HWND CListBoxControl::OwnerWindow() const
{
    return GetParent(m_combo ? m_combo : m_hwnd);
}

UINT CListBoxControl::OwnerId() const
{
    return static_cast<UINT>(GetDlgCtrlID(m_combo ? m_combo : m_hwnd));
}

void CListBoxControl::NotifyOwner(UINT code)
{
    if (m_combo) {
        // The combo box turns its list's news into its own.
        return;
    }
    if (Notifies() || code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == CLBN_CHKCHANGE)
        Notify(code);
}

// ---- geometry ------------------------------------------------------------

int CListBoxControl::ClientHeight() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    return c.Height();
}

int CListBoxControl::ClientWidth() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    return c.Width();
}

int CListBoxControl::HeightOf(int index) const
{
    if (Variable() && m_model.Valid(index))
        return std::max(1, m_model.At(index).height);
    return std::max(1, m_itemHeight);
}

CRect CListBoxControl::ItemRect(int index) const
{
    const int top = m_model.TopIndex();
    int y = 0;
    if (Variable()) {
        if (index >= top) {
            for (int i = top; i < index; ++i)
                y += HeightOf(i);
        } else {
            for (int i = index; i < top; ++i)
                y -= HeightOf(i);
        }
    } else {
        y = (index - top) * HeightOf(0);
    }
    return CRect(0, y, ClientWidth(), y + HeightOf(index));
}

int CListBoxControl::ItemAt(CPoint p, bool* outside) const
{
    const int n = m_model.Count();
    bool out = p.x < 0 || p.x >= ClientWidth() || p.y < 0 || p.y >= ClientHeight();
    int found = -1;
    if (n > 0) {
        if (p.y < 0) {
            found = std::max(0, m_model.TopIndex() - 1);
            out = true;
        } else {
            int y = 0;
            for (int i = m_model.TopIndex(); i < n; ++i) {
                y += HeightOf(i);
                if (p.y < y) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                found = n - 1;
                out = true;
            }
        }
    }
    if (outside)
        *outside = out;
    return found;
}

int CListBoxControl::VisibleCount() const
{
    const int h = ClientHeight();
    int used = 0, count = 0;
    for (int i = m_model.TopIndex(); i < m_model.Count(); ++i) {
        used += HeightOf(i);
        if (used > h)
            break;
        ++count;
    }
    if (!Variable())
        return std::max(1, h / HeightOf(0));
    return std::max(1, count);
}

int CListBoxControl::LastTop() const
{
    // The highest top index that still fills the client area.
    const int n = m_model.Count();
    if (n == 0)
        return 0;
    const int h = ClientHeight();
    int used = 0;
    int top = n;
    while (top > 0 && used + HeightOf(top - 1) <= h) {
        used += HeightOf(top - 1);
        --top;
    }
    return std::min(top, n - 1);
}

void CListBoxControl::SetTop(int top)
{
    top = std::clamp(top, 0, LastTop());
    if (top != m_model.TopIndex()) {
        m_model.SetTopIndex(top);
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    UpdateScrollBar();
}

void CListBoxControl::EnsureVisible(int index)
{
    if (!m_model.Valid(index))
        return;
    if (index < m_model.TopIndex()) {
        SetTop(index);
        return;
    }
    const CRect r = ItemRect(index);
    if (r.bottom <= ClientHeight())
        return;
    int top = m_model.TopIndex();
    int bottom = r.bottom;
    while (top < index && bottom > ClientHeight()) {
        bottom -= HeightOf(top);
        ++top;
    }
    SetTop(top);
}

void CListBoxControl::UpdateScrollBar()
{
    const DWORD style = Style();
    if (m_vscroll) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, m_model.Count() - 1);
        si.nPage = static_cast<UINT>(m_model.Count() ? VisibleCount() : 1);
        if (m_model.Count() == 0)
            si.nMax = 0;
        si.nPos = m_model.TopIndex();
        ::SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (m_hscroll && m_extent > 0) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = m_extent - 1;
        si.nPage = static_cast<UINT>(std::max(1, ClientWidth()));
        si.nPos = m_scrollX;
        ::SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

void CListBoxControl::FitIntegralHeight()
{
    // Whole items only, as dialogs lay lists out.
    if (m_inFit || m_combo || (Style() & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || m_itemHeight <= 0)
        return;
    const int client = ClientHeight();
    if (m_wantedHeight < 0)
        m_wantedHeight = client;
    const int want = std::max(1, m_wantedHeight / m_itemHeight) * m_itemHeight;
    m_fittedHeight = want;
    if (want == client || m_wantedHeight <= 0)
        return;
    CRect window;
    GetWindowRect(m_hwnd, &window);
    m_inFit = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.Width(), window.Height() - (client - want),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_inFit = false;
}

int CListBoxControl::DefaultItemHeight()
{
    return FontLineHeight();
}

void CListBoxControl::MeasureFixed()
{
    MEASUREITEMSTRUCT mi;
    mi.CtlType = CtlType();
    mi.CtlID = OwnerId();
    mi.itemID = 0;
    mi.itemWidth = static_cast<UINT>(ClientWidth());
    mi.itemHeight = static_cast<UINT>(DefaultItemHeight());
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    m_itemHeight = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

void CListBoxControl::MeasureItem(int index)
{
    if (!Variable() || !m_model.Valid(index))
        return;
    MEASUREITEMSTRUCT mi;
    mi.CtlType = CtlType();
    mi.CtlID = OwnerId();
    mi.itemID = static_cast<UINT>(index);
    mi.itemWidth = static_cast<UINT>(ClientWidth());
    mi.itemHeight = static_cast<UINT>(m_itemHeight);
    mi.itemData = m_model.At(index).data;
    const HWND hwnd = m_hwnd;
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    if (IsWindow(hwnd) && m_model.Valid(index))
        m_model.At(index).height = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

// ---- items ---------------------------------------------------------------

void CListBoxControl::Changed()
{
    SetTop(m_model.TopIndex());
    UpdateScrollBar();
    if (!(Style() & LBS_NOREDRAW))
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

int CListBoxControl::AddItem(int index, LPARAM lParam, bool sorted)
{
    CListBoxModel::Item item;
    if (HasStrings()) {
        const char* text = reinterpret_cast<const char*>(lParam);
        item.text = text ? text : "";
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    item.height = m_itemHeight;
    const int at = sorted ? m_model.Add(std::move(item)) : m_model.Insert(index, std::move(item));
    if (at < 0)
        return LB_ERR;
    const HWND hwnd = m_hwnd;
    MeasureItem(at);
    if (!IsWindow(hwnd))
        return at;
    Changed();
    return at;
}

void CListBoxControl::SendDelete(int index)
{
    const CListBoxModel::Item& item = m_model.At(index);
    if (!OwnerDraw() && item.data == 0)
        return;
    DELETEITEMSTRUCT di;
    di.CtlType = CtlType();
    di.CtlID = OwnerId();
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = ItemWindow();
    di.itemData = item.data;
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

int CListBoxControl::DeleteItem(int index)
{
    if (!m_model.Valid(index))
        return LB_ERR;
    const HWND hwnd = m_hwnd;
    SendDelete(index);
    if (!IsWindow(hwnd) || !m_model.Valid(index))
        return LB_ERR;
    const int left = m_model.Delete(index);
    if (m_hot >= m_model.Count())
        m_hot = -1;
    Changed();
    return left;
}

void CListBoxControl::ResetItems()
{
    const HWND hwnd = m_hwnd;
    for (int i = 0; i < m_model.Count() && IsWindow(hwnd); ++i)
        SendDelete(i);
    if (!IsWindow(hwnd))
        return;
    m_model.Reset();
    m_hot = -1;
    m_scrollX = 0;
    Changed();
}

// ---- user selection ------------------------------------------------------

void CListBoxControl::UserSelect(int index, bool shift, bool ctrl, bool notify)
{
    if (!m_model.Valid(index) || (Style() & LBS_NOSEL))
        return;
    const int oldCaret = m_model.Caret();
    const bool changed = m_model.ClickItem(index, shift, ctrl);
    EnsureVisible(index);
    if (changed || oldCaret != index)
        InvalidateRect(m_hwnd, nullptr, FALSE);
    if (changed && notify)
        NotifyOwner(LBN_SELCHANGE);
}

void CListBoxControl::KeyDownMove(UINT vk)
{
    const int n = m_model.Count();
    if (n == 0)
        return;
    const int caret = m_model.Valid(m_model.Caret()) ? m_model.Caret() : -1;
    const int page = std::max(1, VisibleCount() - 1);
    int target = caret;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: target = caret < 0 ? 0 : caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = caret < 0 ? 0 : caret + 1; break;
    case VK_PRIOR: target = caret < 0 ? 0 : caret - page; break;
    case VK_NEXT: target = caret < 0 ? 0 : caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    default: return;
    }
    target = std::clamp(target, 0, n - 1);
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const Mode mode = m_model.GetMode();
    if (mode == Mode::Multiple || (mode == Mode::Extended && ctrl && !shift)) {
        // The caret moves alone.
        m_model.SetCaret(target);
        EnsureVisible(target);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    if (mode == Mode::Single && target == m_model.CurSel()) {
        EnsureVisible(target);
        return;
    }
    UserSelect(target, shift && mode == Mode::Extended, false, true);
}

void CListBoxControl::TypeAhead(unsigned char ch)
{
    if (!HasStrings() || ch < 0x20)
        return;
    const char text[2] = {static_cast<char>(ch), 0};
    const int found = m_model.FindPrefix(m_model.Caret(), text);
    if (found < 0)
        return;
    if (m_model.GetMode() == Mode::Multiple) {
        m_model.SetCaret(found);
        EnsureVisible(found);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    UserSelect(found, false, false, true);
}

void CListBoxControl::TrackMouse(CPoint p)
{
    bool outside = false;
    const int index = ItemAt(p, &outside);
    if (index < 0)
        return;
    const Mode mode = m_model.GetMode();
    if (mode == Mode::Multiple) {
        m_model.SetCaret(index);
        EnsureVisible(index);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    if (mode == Mode::Single && index == m_model.CurSel())
        return;
    UserSelect(index, mode == Mode::Extended, false, true);
}

void CListBoxControl::DroppedMouse(UINT message, WPARAM, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    CRect client;
    GetClientRect(hwnd, &client);
    const bool inClient = client.PtInRect(p) != FALSE;
    if (message == WM_MOUSEMOVE) {
        if (inClient) {
            const int index = ItemAt(p, nullptr);
            if (index != m_hot) {
                m_hot = index;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        CRect window;
        GetWindowRect(hwnd, &window);
        if (!window.PtInRect(screen)) {
            SendMessage(m_combo, CBX_LISTCANCEL, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
            return;
        }
        if (!inClient) {
            // The list's own scroll bar.
            const LPARAM sp = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
            const LRESULT hit = DefWindowProc(hwnd, WM_NCHITTEST, 0, sp);
            DefWindowProc(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), sp);
            return;
        }
        m_hot = ItemAt(p, nullptr);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    if (message == WM_LBUTTONUP && inClient) {
        const int index = ItemAt(p, nullptr);
        if (index >= 0)
            SendMessage(m_combo, CBX_LISTPICK, static_cast<WPARAM>(index), 1);
    }
}

// ---- drawing -------------------------------------------------------------

void CListBoxControl::DrawItem(CDC& dc, int index, const CRect& r, HBRUSH background, bool enabled)
{
    const CListBoxModel::Item& item = m_model.At(index);
    const bool selected = m_dropped ? index == m_hot : item.selected;
    const bool focus = m_focused && index == m_model.Caret();
    if (OwnerDraw()) {
        DRAWITEMSTRUCT di;
        di.CtlType = CtlType();
        di.CtlID = OwnerId();
        di.itemID = static_cast<UINT>(index);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        di.hwndItem = ItemWindow();
        di.hDC = &dc;
        di.rcItem = r;
        di.itemData = item.data;
        const int saved = dc.SaveDC();
        if (HWND owner = OwnerWindow())
            SendMessage(owner, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        dc.RestoreDC(saved);
        return;
    }
    const COLORREF normal = dc.GetTextColor();
    look::FillItemBackground(dc, r, selected, background);
    if (!enabled)
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    CRect text = r;
    text.left += 2 - m_scrollX;
    dc.SetBkMode(TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (Style() & LBS_USETABSTOPS)
        format |= DT_EXPANDTABS;
    dc.DrawText(item.text, &text, format);
    dc.SetTextColor(normal);
    if (focus)
        look::DrawFocusFrame(dc, r);
}

void CListBoxControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    const HWND hwnd = m_hwnd;
    if (!dc) {
        EndPaint(hwnd, &ps);
        return;
    }
    const int saved = dc->SaveDC();
    CFont* old = dc->SelectObject(Font());
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // A combo box's list asks the combo box, which asks its parent.
    HBRUSH brush = m_combo ? reinterpret_cast<HBRUSH>(SendMessage(m_combo, WM_CTLCOLORLISTBOX,
                                                                  reinterpret_cast<WPARAM>(dc), HandleToLParam(hwnd)))
                           : look::RequestControlColors(hwnd, dc, WM_CTLCOLORLISTBOX);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    const bool enabled = Enabled();
    CRect client;
    GetClientRect(hwnd, &client);
    int y = 0;
    for (int i = m_model.TopIndex(); i < m_model.Count() && y < client.bottom; ++i) {
        CRect r(0, y, client.right, y + HeightOf(i));
        DrawItem(*dc, i, r, brush, enabled);
        if (!IsWindow(hwnd)) {
            EndPaint(hwnd, &ps);
            return;
        }
        y = r.bottom;
    }
    if (y < client.bottom) {
        CRect rest(0, y, client.right, client.bottom);
        dc->FillRect(&rest, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    }
    if (m_focused && m_model.Count() == 0 && !OwnerDraw())
        look::DrawFocusFrame(*dc, CRect(0, 0, client.right, HeightOf(0)));
    dc->SelectObject(old);
    dc->RestoreDC(saved);
    EndPaint(hwnd, &ps);
}

// ---- messages ------------------------------------------------------------

LRESULT CListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const DWORD style = cs ? static_cast<DWORD>(cs->style) : 0;
        m_model.SetMode(ModeOf(style));
        m_model.SetSorted((style & LBS_SORT) != 0);
        m_vscroll = (style & WS_VSCROLL) != 0;
        m_hscroll = (style & WS_HSCROLL) != 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE:
        m_itemHeight = DefaultItemHeight();
        if (OwnerDraw() && !HasStrings() && (Style() & LBS_SORT)) {
            m_model.SetCompare([this](const CListBoxModel::Item& a, const CListBoxModel::Item& b) {
                COMPAREITEMSTRUCT ci;
                ci.CtlType = CtlType();
                ci.CtlID = OwnerId();
                ci.hwndItem = ItemWindow();
                ci.itemID1 = static_cast<UINT>(-1);
                ci.itemData1 = a.data;
                ci.itemID2 = static_cast<UINT>(-1);
                ci.itemData2 = b.data;
                HWND owner = OwnerWindow();
                return owner ? static_cast<int>(SendMessage(owner, WM_COMPAREITEM, ci.CtlID, reinterpret_cast<LPARAM>(&ci)))
                             : 0;
            });
        }
        if (Style() & LBS_OWNERDRAWFIXED)
            MeasureFixed();
        if (IsWindow(hwnd)) {
            FitIntegralHeight();
            UpdateScrollBar();
        }
        return 0;
    case WM_DESTROY:
        if (m_tracking && GetCapture() == hwnd)
            ReleaseCapture();
        for (int i = 0; i < m_model.Count() && IsWindow(hwnd); ++i)
            SendDelete(i);
        return 0;
    case WM_SIZE:
        if (!m_inFit && HIWORD(lParam) != m_fittedHeight)
            m_wantedHeight = HIWORD(lParam);
        FitIntegralHeight();
        SetTop(m_model.TopIndex());
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        SetFontHandle(reinterpret_cast<CFont*>(wParam));
        if (!OwnerDraw())
            m_itemHeight = DefaultItemHeight();
        FitIntegralHeight();
        UpdateScrollBar();
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontHandle());
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
        if (m_combo)
            return MA_NOACTIVATE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
        m_focused = true;
        if (!m_model.Valid(m_model.Caret()) && m_model.Count() > 0 && m_model.GetMode() != Mode::Single)
            m_model.SetCaret(0);
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyOwner(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        if (m_tracking && GetCapture() == hwnd)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyOwner(LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (m_dropped) {
            DroppedMouse(message, wParam, lParam);
            return 0;
        }
        if (m_combo)
            return 0;
        const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!m_focused) {
            SetFocus(hwnd);
            if (!IsWindow(hwnd))
                return 0;
        }
        bool outside = false;
        const int index = ItemAt(p, &outside);
        if (index >= 0 && !outside)
            UserSelect(index, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, true);
        if (!IsWindow(hwnd))
            return 0;
        m_tracking = true;
        SetCapture(hwnd);
        if (message == WM_LBUTTONDBLCLK && index >= 0 && !outside)
            NotifyOwner(LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dropped) {
            DroppedMouse(message, wParam, lParam);
            return 0;
        }
        if (m_tracking && (wParam & MK_LBUTTON))
            TrackMouse(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (m_dropped) {
            DroppedMouse(message, wParam, lParam);
            return 0;
        }
        if (m_tracking) {
            m_tracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        if (m_dropped && m_combo && reinterpret_cast<HWND>(lParam) != hwnd)
            PostMessage(m_combo, CBX_LISTCANCEL, 0, 0);
        return 0;
    case WM_KEYDOWN: {
        const UINT vk = static_cast<UINT>(wParam);
        if (Style() & LBS_WANTKEYBOARDINPUT) {
            HWND owner = OwnerWindow();
            const LRESULT r = owner ? SendMessage(owner, WM_VKEYTOITEM,
                                                  MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(m_model.Caret())),
                                                  HandleToLParam(hwnd))
                                    : -1;
            if (!IsWindow(hwnd) || r == -2)
                return 0;
            if (r >= 0 && m_model.Valid(static_cast<int>(r))) {
                UserSelect(static_cast<int>(r), false, false, true);
                return 0;
            }
        }
        if (vk == VK_SPACE) {
            const Mode mode = m_model.GetMode();
            if (mode == Mode::Multiple || (mode == Mode::Extended && KeyDown(VK_CONTROL))) {
                if (m_model.ToggleCaret()) {
                    InvalidateRect(hwnd, nullptr, FALSE);
                    NotifyOwner(LBN_SELCHANGE);
                }
            }
            return 0;
        }
        KeyDownMove(vk);
        return 0;
    }
    case WM_CHAR:
        if (!HasStrings()) {
            HWND owner = OwnerWindow();
            const LRESULT r = owner ? SendMessage(owner, WM_CHARTOITEM,
                                                  MAKEWPARAM(static_cast<WORD>(wParam), static_cast<WORD>(m_model.Caret())),
                                                  HandleToLParam(hwnd))
                                    : -1;
            if (IsWindow(hwnd) && r >= 0 && m_model.Valid(static_cast<int>(r)))
                UserSelect(static_cast<int>(r), false, false, true);
            return 0;
        }
        if (wParam != ' ')
            TypeAhead(static_cast<unsigned char>(wParam));
        return 0;
    case WM_VSCROLL: {
        const int top = m_model.TopIndex();
        const int page = std::max(1, VisibleCount() - 1);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTop(top - 1); break;
        case SB_LINEDOWN: SetTop(top + 1); break;
        case SB_PAGEUP: SetTop(top - page); break;
        case SB_PAGEDOWN: SetTop(top + page); break;
        case SB_TOP: SetTop(0); break;
        case SB_BOTTOM: SetTop(INT_MAX / 2); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTop(static_cast<int>(HIWORD(wParam))); break;
        default: break;
        }
        return 0;
    }
    case WM_HSCROLL: {
        const int old = m_scrollX;
        const int page = std::max(1, ClientWidth());
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: m_scrollX -= 8; break;
        case SB_LINERIGHT: m_scrollX += 8; break;
        case SB_PAGELEFT: m_scrollX -= page; break;
        case SB_PAGERIGHT: m_scrollX += page; break;
        case SB_LEFT: m_scrollX = 0; break;
        case SB_RIGHT: m_scrollX = m_extent; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: m_scrollX = static_cast<int>(HIWORD(wParam)); break;
        default: break;
        }
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, m_extent - ClientWidth()));
        if (m_scrollX != old) {
            UpdateScrollBar();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        SetTop(m_model.TopIndex() - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;

    case LB_ADDSTRING:
        return AddItem(-1, lParam, m_model.Sorted());
    case LB_INSERTSTRING:
        return AddItem(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, false);
    case LB_DELETESTRING:
        return DeleteItem(static_cast<int>(wParam));
    case LB_RESETCONTENT:
        ResetItems();
        return 0;
    case LB_GETCOUNT:
        return m_model.Count();
    case LB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (m_model.GetMode() != Mode::Single || !m_model.SetCurSel(index))
            return LB_ERR;
        m_hot = index;
        EnsureVisible(index);
        InvalidateRect(hwnd, nullptr, FALSE);
        return index < 0 ? LB_ERR : index;
    }
    case LB_GETCURSEL: {
        const int sel = m_model.CurSel();
        return m_model.Valid(sel) ? sel : LB_ERR;
    }
    case LB_SETSEL: {
        const int index = static_cast<int>(lParam);
        if (!m_model.SetSel(index, wParam != 0))
            return LB_ERR;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_GETSEL: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        return m_model.IsSelected(index) ? 1 : 0;
    }
    case LB_GETSELCOUNT:
        if (m_model.GetMode() == Mode::Single)
            return LB_ERR;
        return m_model.SelCount();
    case LB_GETSELITEMS: {
        if (m_model.GetMode() == Mode::Single)
            return LB_ERR;
        const std::vector<int> items = m_model.SelItems();
        int* out = reinterpret_cast<int*>(lParam);
        const int n = std::min<int>(static_cast<int>(wParam), static_cast<int>(items.size()));
        for (int i = 0; out && i < n; ++i)
            out[i] = items[static_cast<size_t>(i)];
        return out ? n : 0;
    }
    case LB_SELITEMRANGE:
        if (!m_model.SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0))
            return LB_ERR;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case LB_SELITEMRANGEEX: {
        const int first = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int last = static_cast<int>(lParam);
        const bool ok = first <= last ? m_model.SelectRange(first, last, true) : m_model.SelectRange(last, first, false);
        if (!ok)
            return LB_ERR;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_GETTEXT: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        char* out = reinterpret_cast<char*>(lParam);
        if (!HasStrings()) {
            const ULONG_PTR data = m_model.At(index).data;
            if (out)
                std::memcpy(out, &data, sizeof(data));
            return static_cast<LRESULT>(sizeof(data));
        }
        const CString& text = m_model.At(index).text;
        if (out) {
            std::memcpy(out, text.c_str(), static_cast<size_t>(text.GetLength()));
            out[text.GetLength()] = 0;
        }
        return text.GetLength();
    }
    case LB_GETTEXTLEN: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        return HasStrings() ? m_model.At(index).text.GetLength() : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        int found;
        if (!HasStrings())
            found = m_model.FindData(start, static_cast<ULONG_PTR>(lParam));
        else {
            const char* text = reinterpret_cast<const char*>(lParam);
            const CString s(text ? text : "");
            found = message == LB_FINDSTRINGEXACT ? m_model.FindExact(start, s) : m_model.FindPrefix(start, s);
        }
        if (found < 0)
            return LB_ERR;
        if (message == LB_SELECTSTRING) {
            if (m_model.GetMode() == Mode::Single)
                m_model.SetCurSel(found);
            else
                m_model.SetSel(found, true);
            EnsureVisible(found);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return found;
    }
    case LB_GETTOPINDEX:
        return m_model.TopIndex();
    case LB_SETTOPINDEX: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index < 0 || (index >= m_model.Count() && m_model.Count() > 0))
            return LB_ERR;
        SetTop(index);
        return 0;
    }
    case LB_GETITEMRECT: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index) && !(index == 0 && m_model.Count() == 0))
            return LB_ERR;
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = ItemRect(index);
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int index = ItemAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &outside);
        if (index < 0)
            return MAKELONG(0xFFFF, 1);
        return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
    }
    case LB_GETITEMDATA: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        return m_model.Valid(index) ? static_cast<LRESULT>(m_model.At(index).data) : LB_ERR;
    }
    case LB_SETITEMDATA: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        m_model.At(index).data = static_cast<ULONG_PTR>(lParam);
        return 0;
    }
    case LB_SETANCHORINDEX:
        m_model.SetAnchor(static_cast<int>(wParam));
        return 0;
    case LB_GETANCHORINDEX:
        return m_model.Anchor();
    case LB_SETCARETINDEX: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        m_model.SetCaret(index);
        if (!LOWORD(lParam))
            EnsureVisible(index);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_GETCARETINDEX:
        return m_model.Valid(m_model.Caret()) ? m_model.Caret() : (m_model.Count() ? 0 : LB_ERR);
    case LB_SETITEMHEIGHT: {
        const int h = static_cast<int>(LOWORD(lParam));
        if (h <= 0 || h > 255)
            return LB_ERR;
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (Variable()) {
            if (!m_model.Valid(index))
                return LB_ERR;
            m_model.At(index).height = h;
        } else {
            m_itemHeight = h;
            FitIntegralHeight();
        }
        Changed();
        return 0;
    }
    case LB_GETITEMHEIGHT: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (Variable() && m_model.Valid(index))
            return HeightOf(index);
        return m_itemHeight;
    }
    case LB_GETHORIZONTALEXTENT:
        return m_extent;
    case LB_SETHORIZONTALEXTENT:
        m_extent = std::max(0, static_cast<int>(wParam));
        UpdateScrollBar();
        return 0;
    case LB_SETTABSTOPS:
        return TRUE;
    case LB_SETCOLUMNWIDTH:
        return 0;
    case LB_INITSTORAGE:
        return m_model.Count() + static_cast<LRESULT>(wParam);
    case LB_SETCHECKSTATE: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        m_model.At(index).check = std::clamp(static_cast<int>(lParam), 0, 2);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_GETCHECKSTATE: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        return m_model.Valid(index) ? m_model.At(index).check : LB_ERR;
    }
    case LB_ENABLEITEM: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (!m_model.Valid(index))
            return LB_ERR;
        m_model.At(index).enabled = lParam != 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case LB_ISITEMENABLED: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        return m_model.Valid(index) ? (m_model.At(index).enabled ? TRUE : FALSE) : LB_ERR;
    }
    case LBX_ATTACHCOMBO:
        m_combo = reinterpret_cast<HWND>(wParam);
        if (Style() & LBS_OWNERDRAWFIXED)
            MeasureFixed();
        return 0;
    case LBX_DROPPED:
        m_dropped = wParam != 0;
        m_hot = m_model.CurSel();
        if (m_dropped) {
            EnsureVisible(m_hot);
            SetCapture(hwnd);
        } else if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CListBoxControl>(hwnd, message, wParam, lParam);
}

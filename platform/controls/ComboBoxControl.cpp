// The combo box's class procedure: the selection field or edit part, the
// drop button, and the drop-down list in a popup window of its own (a
// "ComboLBox" list box that holds the items).
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/SystemMetrics.h"

namespace {

constexpr int kEdge = 2;      // the sunken field edge
constexpr int kInset = 1;     // between the edge and the text
constexpr int kMaxDropItems = 8;

class CComboControl : public CControlState {
public:
    using CControlState::CControlState;
    ~CComboControl() override = default;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Kind() const { return Style() & 0x3; }
    bool HasEdit() const { return Kind() != CBS_DROPDOWNLIST; }
    bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (Style() & CBS_HASSTRINGS); }

    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return m_list ? SendMessage(m_list, message, wParam, lParam) : 0;
    }
    int CurSel() const { return static_cast<int>(List(LB_GETCURSEL)); }
    int Count() const { return static_cast<int>(List(LB_GETCOUNT)); }
    CString ItemText(int index) const;

    bool Create(const CREATESTRUCT* cs);
    int TextHeight();
    void MeasureField();
    void ApplyHeight();
    CRect ButtonRect() const;
    CRect FieldRect() const;
    void LayoutEdit();

    // The edit part shows text the combo box chose itself: its changes are
    // not the user's and raise no notification.
    void SetEditText(const CString& text, bool selectAll);
    void SyncEditToSelection();
    void SelectionFromEditText();

    void Drop();
    void CloseUp(bool accept, bool notifyEnd);
    bool HandleKey(UINT vk, bool alt);
    void MoveSelection(int to);
    void TypeAhead(unsigned char ch);
    void GainFocus();
    void LoseFocus();
    void EditNotification(UINT code);

    void Paint();

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    bool m_dropped = false;
    bool m_focused = false;
    bool m_settingEdit = false;
    bool m_extendedUI = false;
    bool m_inPos = false;
    int m_fieldItemHeight = 0;
    int m_totalHeight = 0;   // the field and the dropped list, as asked for
    int m_droppedWidth = 0;
};

CString CComboControl::ItemText(int index) const
{
    const LRESULT n = List(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0 || !HasStrings())
        return CString();
    std::vector<char> buffer(static_cast<size_t>(n) + 1, 0);
    List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data(), static_cast<int>(n));
}

int CComboControl::TextHeight()
{
    return FontLineHeight();
}

void CComboControl::MeasureField()
{
    m_fieldItemHeight = TextHeight() + 2;
    if (!OwnerDraw())
        return;
    MEASUREITEMSTRUCT mi;
    mi.CtlType = ODT_COMBOBOX;
    mi.CtlID = Id();
    mi.itemID = static_cast<UINT>(-1);
    mi.itemWidth = 0;
    mi.itemHeight = static_cast<UINT>(m_fieldItemHeight);
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    m_fieldItemHeight = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

void CComboControl::ApplyHeight()
{
    CRect window;
    GetWindowRect(m_hwnd, &window);
    const int field = m_fieldItemHeight + 2 * (kEdge + kInset);
    if (window.Height() == field)
        return;
    m_inPos = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.Width(), field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_inPos = false;
}

CRect CComboControl::ButtonRect() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    c.DeflateRect(kEdge, kEdge);
    c.left = std::max<LONG>(c.left, c.right - look::DropButtonWidth());
    return c;
}

CRect CComboControl::FieldRect() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    c.DeflateRect(kEdge + kInset, kEdge + kInset);
    c.right = std::max<LONG>(c.left, ButtonRect().left - kInset);
    return c;
}

void CComboControl::LayoutEdit()
{
    if (!m_edit)
        return;
    const CRect f = FieldRect();
    MoveWindow(m_edit, f.left, f.top, f.Width(), f.Height(), TRUE);
}

bool CComboControl::Create(const CREATESTRUCT* cs)
{
    const DWORD style = Style();
    MeasureField();
    if (!IsWindow(m_hwnd))
        return false;
    m_totalHeight = cs ? std::max(0, cs->cy) : 0;

    DWORD listStyle = WS_POPUP | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (style & WS_VSCROLL)
        listStyle |= WS_VSCROLL;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (HasStrings())
        listStyle |= LBS_HASSTRINGS;
    if (style & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    // The list is made for the combo box's own use; its owner-drawn items
    // are measured once it knows its combo box.
    m_list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kComboListClass, "",
                            listStyle & ~static_cast<DWORD>(LBS_OWNERDRAWFIXED), 0, 0, 100, 100, m_hwnd,
                            nullptr, nullptr, nullptr);
    if (!m_list)
        return false;
    if (listStyle & LBS_OWNERDRAWFIXED)
        SetWindowLongPtr(m_list, GWL_STYLE, GetWindowLongPtr(m_list, GWL_STYLE) | LBS_OWNERDRAWFIXED);
    SendMessage(m_list, LBX_ATTACHCOMBO, reinterpret_cast<WPARAM>(m_hwnd), 0);
    if (!OwnerDraw())
        SendMessage(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(TextHeight()), 0));

    if (HasEdit()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE)
            editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE)
            editStyle |= ES_LOWERCASE;
        const CRect f = FieldRect();
        m_edit = CreateWindowEx(0, kEditClass, "", editStyle, f.left, f.top, f.Width(), f.Height(), m_hwnd,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(kComboEditId)), nullptr, nullptr);
        if (!m_edit)
            return false;
        if (!IsWindowEnabled(m_hwnd))
            EnableWindow(m_edit, FALSE);
    }
    ApplyHeight();
    LayoutEdit();
    return true;
}

void CComboControl::SetEditText(const CString& text, bool selectAll)
{
    if (!m_edit)
        return;
    m_settingEdit = true;
    SetWindowText(m_edit, text);
    if (selectAll)
        SendMessage(m_edit, EM_SETSEL, 0, -1);
    m_settingEdit = false;
}

void CComboControl::SyncEditToSelection()
{
    if (m_edit) {
        const int sel = CurSel();
        SetEditText(sel >= 0 ? ItemText(sel) : CString(), true);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CComboControl::SelectionFromEditText()
{
    // The list's selection follows what the user typed: the entry whose
    // text it is, or none.
    const CString text = GetWindowTextString(m_edit);
    const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CurSel())
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
    if (m_dropped && found < 0 && !text.IsEmpty()) {
        const LRESULT near = List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
        if (near >= 0)
            List(LB_SETTOPINDEX, static_cast<WPARAM>(near));
    }
}

void CComboControl::Drop()
{
    if (m_dropped || !m_list || !IsWindowEnabled(m_hwnd))
        return;
    const HWND hwnd = m_hwnd;
    Notify(CBN_DROPDOWN);
    if (!IsWindow(hwnd) || m_dropped)
        return;
    if (GetFocus() != hwnd && GetFocus() != m_edit) {
        SetFocus(m_edit ? m_edit : hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    CRect window;
    GetWindowRect(hwnd, &window);
    const int count = Count();
    int itemHeight = static_cast<int>(List(LB_GETITEMHEIGHT, 0));
    itemHeight = std::max(1, itemHeight);
    int content = 0;
    if (Style() & CBS_OWNERDRAWVARIABLE) {
        for (int i = 0; i < count; ++i)
            content += static_cast<int>(List(LB_GETITEMHEIGHT, static_cast<WPARAM>(i)));
    } else {
        content = count * itemHeight;
    }
    int inner = m_totalHeight - window.Height() - 2;
    if (inner < itemHeight)
        inner = std::min(count, kMaxDropItems) * itemHeight;
    inner = std::max(itemHeight, std::min(inner, content));
    const int height = inner + 2;
    const int width = std::max<int>(window.Width(), m_droppedWidth);
    int y = window.bottom;
    const CRect work = GetWorkArea();
    if (y + height > work.bottom && window.top - height >= work.top)
        y = window.top - height;
    int x = window.left;
    if (x + width > work.right)
        x = std::max<int>(work.left, work.right - width);
    SetWindowPos(m_list, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_dropped = true;
    SendMessage(m_list, LBX_DROPPED, TRUE, 0);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CComboControl::CloseUp(bool accept, bool notifyEnd)
{
    if (!m_dropped)
        return;
    const HWND hwnd = m_hwnd;
    m_dropped = false;
    const int before = CurSel();
    SendMessage(m_list, LBX_DROPPED, FALSE, 0);
    ShowWindow(m_list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (notifyEnd) {
        Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
        if (!IsWindow(hwnd))
            return;
    }
    Notify(CBN_CLOSEUP);
    (void)before;
}

void CComboControl::MoveSelection(int to)
{
    const int count = Count();
    if (count == 0)
        return;
    to = std::clamp(to, 0, count - 1);
    if (to == CurSel()) {
        if (m_edit)
            SyncEditToSelection();
        return;
    }
    List(LB_SETCURSEL, static_cast<WPARAM>(to));
    SyncEditToSelection();
    Notify(CBN_SELCHANGE);
}

bool CComboControl::HandleKey(UINT vk, bool alt)
{
    const HWND hwnd = m_hwnd;
    if (vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN))) {
        if (m_dropped)
            CloseUp(true, true);
        else
            Drop();
        return true;
    }
    if (m_dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        CloseUp(vk == VK_RETURN, true);
        return true;
    }
    if (!m_dropped && m_extendedUI && vk == VK_DOWN) {
        Drop();
        return true;
    }
    const int sel = CurSel();
    const int page = std::max(1, std::min(Count(), kMaxDropItems) - 1);
    switch (vk) {
    case VK_UP: MoveSelection(sel < 0 ? 0 : sel - 1); break;
    case VK_DOWN: MoveSelection(sel < 0 ? 0 : sel + 1); break;
    case VK_PRIOR: MoveSelection(sel < 0 ? 0 : sel - page); break;
    case VK_NEXT: MoveSelection(sel < 0 ? 0 : sel + page); break;
    case VK_HOME:
        if (HasEdit())
            return false;
        MoveSelection(0);
        break;
    case VK_END:
        if (HasEdit())
            return false;
        MoveSelection(Count() - 1);
        break;
    default:
        return false;
    }
    (void)hwnd;
    return true;
}

void CComboControl::TypeAhead(unsigned char ch)
{
    if (!HasStrings() || ch < 0x20)
        return;
    const char text[2] = {static_cast<char>(ch), 0};
    const LRESULT found = List(LB_FINDSTRING, static_cast<WPARAM>(CurSel()), reinterpret_cast<LPARAM>(text));
    if (found >= 0)
        MoveSelection(static_cast<int>(found));
}

void CComboControl::GainFocus()
{
    if (m_focused)
        return;
    m_focused = true;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    if (m_edit) {
        m_settingEdit = true;
        SendMessage(m_edit, EM_SETSEL, 0, -1);
        m_settingEdit = false;
    }
    Notify(CBN_SETFOCUS);
}

void CComboControl::LoseFocus()
{
    if (!m_focused)
        return;
    const HWND hwnd = m_hwnd;
    m_focused = false;
    if (m_dropped) {
        CloseUp(false, true);
        if (!IsWindow(hwnd))
            return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(CBN_KILLFOCUS);
}

void CComboControl::EditNotification(UINT code)
{
    const HWND hwnd = m_hwnd;
    switch (code) {
    case EN_SETFOCUS:
        GainFocus();
        break;
    case EN_KILLFOCUS: {
        HWND to = GetFocus();
        if (to != hwnd && !IsChild(hwnd, to))
            LoseFocus();
        break;
    }
    case EN_UPDATE:
        if (!m_settingEdit)
            Notify(CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (!m_settingEdit) {
            SelectionFromEditText();
            if (IsWindow(hwnd))
                Notify(CBN_EDITCHANGE);
        }
        break;
    default:
        break;
    }
}

void CComboControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    const HWND hwnd = m_hwnd;
    if (!dc) {
        EndPaint(hwnd, &ps);
        return;
    }
    const int saved = dc->SaveDC();
    const bool enabled = Enabled();
    CRect client;
    GetClientRect(hwnd, &client);
    CFont* old = dc->SelectObject(Font());
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    HBRUSH brush = look::RequestControlColors(hwnd, dc, HasEdit() ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    const COLORREF textColor = dc->GetTextColor();
    CRect inside = client;
    look::DrawSunkenEdge(*dc, inside);
    if (!enabled)
        dc->FillSolidRect(&inside, GetSysColor(COLOR_BTNFACE));
    else
        dc->FillRect(&inside, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    look::DrawArrowButton(*dc, ButtonRect(), look::Arrow::Down, m_dropped, !enabled);
    if (!HasEdit()) {
        const CRect field = FieldRect();
        const int sel = CurSel();
        const bool highlight = m_focused && !m_dropped;
        if (OwnerDraw()) {
            DRAWITEMSTRUCT di;
            di.CtlType = ODT_COMBOBOX;
            di.CtlID = Id();
            di.itemID = static_cast<UINT>(sel);
            di.itemAction = ODA_DRAWENTIRE;
            di.itemState = ODS_COMBOBOXEDIT | (highlight ? (ODS_SELECTED | ODS_FOCUS) : 0) | (enabled ? 0 : ODS_DISABLED);
            di.hwndItem = hwnd;
            di.hDC = dc;
            di.rcItem = field;
            di.itemData = sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
            const int s2 = dc->SaveDC();
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
            if (IsWindow(hwnd))
                dc->RestoreDC(s2);
        } else {
            if (highlight && enabled)
                look::FillItemBackground(*dc, field, true, brush);
            else
                dc->SetTextColor(enabled ? textColor : GetSysColor(COLOR_GRAYTEXT));
            CRect text = field;
            text.left += 1;
            dc->SetBkMode(TRANSPARENT);
            if (sel >= 0)
                dc->DrawText(ItemText(sel), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (highlight && enabled)
                look::DrawFocusFrame(*dc, field);
        }
    }
    if (IsWindow(hwnd)) {
        dc->SelectObject(old);
        dc->RestoreDC(saved);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CComboControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    switch (message) {
    case WM_NCCALCSIZE:
        // The scroll-bar styles are the list's; the combo box has no frame.
        return 0;
    case WM_NCPAINT:
        return 0;
    case WM_NCHITTEST: {
        CRect window;
        GetWindowRect(hwnd, &window);
        return window.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) ? HTCLIENT : HTNOWHERE;
    }
    case WM_CREATE:
        return Create(reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
        if (m_list) {
            const HWND list = m_list;
            m_list = nullptr;
            m_dropped = false;
            DestroyWindow(list);
        }
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOSIZE) && !m_inPos) {
            const int field = m_fieldItemHeight + 2 * (kEdge + kInset);
            if (pos->cy > field)
                m_totalHeight = pos->cy;
            pos->cy = field;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos && (pos->flags & SWP_HIDEWINDOW))
            CloseUp(false, true);
        else if (m_dropped && pos && !((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE)))
            CloseUp(false, true);
        return IsWindow(hwnd) ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    }
    case WM_SIZE:
        LayoutEdit();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        SetFontHandle(reinterpret_cast<CFont*>(wParam));
        if (m_edit)
            SendMessage(m_edit, WM_SETFONT, wParam, lParam);
        if (m_list)
            SendMessage(m_list, WM_SETFONT, wParam, 0);
        if (!OwnerDraw()) {
            m_fieldItemHeight = TextHeight() + 2;
            if (m_list)
                SendMessage(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(TextHeight()), 0));
            ApplyHeight();
            LayoutEdit();
        }
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontHandle());
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, wParam ? TRUE : FALSE);
        if (!wParam)
            CloseUp(false, true);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CANCELMODE:
        CloseUp(false, true);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        if (m_edit) {
            SetFocus(m_edit);
            return 0;
        }
        GainFocus();
        return 0;
    case WM_KILLFOCUS: {
        HWND to = reinterpret_cast<HWND>(wParam);
        if (m_edit && (to == m_edit || IsChild(hwnd, to)))
            return 0;
        if (!m_edit || GetFocus() != m_edit)
            LoseFocus();
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (GetFocus() != hwnd && GetFocus() != m_edit) {
            SetFocus(m_edit ? m_edit : hwnd);
            if (!IsWindow(hwnd))
                return 0;
        }
        if (!HasEdit() || ButtonRect().PtInRect(p)) {
            if (m_dropped)
                CloseUp(false, true);
            else
                Drop();
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (!m_dropped && m_focused) {
            const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            if (steps != 0)
                MoveSelection(CurSel() < 0 ? 0 : CurSel() - steps);
            return 0;
        }
        if (m_dropped)
            return SendMessage(m_list, message, wParam, lParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (HandleKey(static_cast<UINT>(wParam), false))
            return 0;
        return 0;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_UP || wParam == VK_DOWN) && HandleKey(static_cast<UINT>(wParam), true))
            return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        if (!HasEdit())
            TypeAhead(static_cast<unsigned char>(wParam));
        return 0;
    case CBX_GETLIST:
        return reinterpret_cast<LRESULT>(m_list);
    case CBX_EDITKEY:
        return HandleKey(static_cast<UINT>(wParam), GetKeyState(VK_MENU) < 0) ? TRUE : FALSE;
    case CBX_LISTPICK: {
        const int index = static_cast<int>(wParam);
        const int before = CurSel();
        if (index >= 0 && index != before)
            List(LB_SETCURSEL, static_cast<WPARAM>(index));
        CloseUp(true, true);
        if (!IsWindow(hwnd))
            return 0;
        SyncEditToSelection();
        if (index >= 0 && index != before)
            Notify(CBN_SELCHANGE);
        return 0;
    }
    case CBX_LISTCANCEL: {
        CloseUp(false, true);
        return 0;
    }
    case WM_COMMAND:
        if (m_edit && reinterpret_cast<HWND>(lParam) == m_edit) {
            EditNotification(HIWORD(wParam));
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        LRESULT r = 0;
        if (HWND parent = GetParent(hwnd))
            r = SendMessage(parent, message, wParam, lParam);
        return r ? r : DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        const CString s(text ? text : "");
        if (m_edit) {
            SetEditText(s, false);
            const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
            List(LB_SETCURSEL, static_cast<WPARAM>(found));
            return TRUE;
        }
        LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
        if (found < 0)
            found = List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
        if (found < 0)
            return CB_ERR;
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        const CString text = m_edit ? GetWindowTextString(m_edit) : (CurSel() >= 0 ? ItemText(CurSel()) : CString());
        if (message == WM_GETTEXTLENGTH)
            return text.GetLength();
        char* buffer = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0)
            return 0;
        const int n = std::min(text.GetLength(), max - 1);
        std::memcpy(buffer, text.c_str(), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        return m_edit ? SendMessage(m_edit, message, wParam, lParam) : 0;

    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const LRESULT r = message == CB_ADDSTRING ? List(LB_ADDSTRING, 0, lParam) : List(LB_INSERTSTRING, wParam, lParam);
        return r;
    }
    case CB_DELETESTRING: {
        const LRESULT r = List(LB_DELETESTRING, wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        SetEditText(CString(), false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT:
        return Count();
    case CB_GETCURSEL:
        return CurSel();
    case CB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index >= Count() || index < -1) {
            return CB_ERR;
        }
        List(LB_SETCURSEL, wParam);
        SyncEditToSelection();
        return index < 0 ? CB_ERR : index;
    }
    case CB_SELECTSTRING: {
        const LRESULT found = List(LB_FINDSTRING, wParam, lParam);
        if (found < 0)
            return CB_ERR;
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        SyncEditToSelection();
        return found;
    }
    case CB_GETLBTEXT:
        return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return List(LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING:
        return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return List(LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX:
        return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
        return List(LB_SETTOPINDEX, wParam);
    case CB_GETHORIZONTALEXTENT:
        return List(LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT:
        return List(LB_SETHORIZONTALEXTENT, wParam);
    case CB_INITSTORAGE:
        return List(LB_INITSTORAGE, wParam, lParam);
    case CB_GETEDITSEL: {
        if (!m_edit)
            return CB_ERR;
        DWORD s = 0, e = 0;
        const LRESULT r = SendMessage(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        if (wParam)
            std::memcpy(reinterpret_cast<void*>(wParam), &s, sizeof(s));
        if (lParam)
            std::memcpy(reinterpret_cast<void*>(lParam), &e, sizeof(e));
        return r;
    }
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                    static_cast<short>(HIWORD(lParam)));
        SendMessage(m_edit, EM_SCROLLCARET, 0, 0);
        return TRUE;
    case CB_LIMITTEXT:
        if (!m_edit)
            return CB_ERR;
        SendMessage(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop();
        else
            CloseUp(false, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        if (auto* r = reinterpret_cast<RECT*>(lParam)) {
            CRect window;
            GetWindowRect(hwnd, &window);
            window.bottom = window.top + std::max<LONG>(window.Height(), m_totalHeight);
            window.right = window.left + std::max<LONG>(window.Width(), m_droppedWidth);
            *r = window;
        }
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        m_droppedWidth = static_cast<int>(wParam);
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        CRect window;
        GetWindowRect(hwnd, &window);
        return std::max<LRESULT>(window.Width(), m_droppedWidth);
    }
    case CB_SETITEMHEIGHT: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int h = static_cast<int>(lParam);
        if (h <= 0 || h > 255)
            return CB_ERR;
        if (index == -1) {
            m_fieldItemHeight = h;
            ApplyHeight();
            LayoutEdit();
            InvalidateRect(hwnd, nullptr, FALSE);
            return CB_OKAY;
        }
        return List(LB_SETITEMHEIGHT, wParam, MAKELPARAM(static_cast<WORD>(h), 0));
    }
    case CB_GETITEMHEIGHT: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index == -1)
            return m_fieldItemHeight;
        return List(LB_GETITEMHEIGHT, wParam);
    }
    case CB_SETEXTENDEDUI:
        m_extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUI ? TRUE : FALSE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CComboControl>(hwnd, message, wParam, lParam);
}

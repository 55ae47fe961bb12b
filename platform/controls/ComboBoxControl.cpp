// The combo box's working: the field's height and parts, the edit part
// and the list's selection kept in step, dropping and closing the list,
// the keys that move the selection, and the focus.
#include "platform/controls/ComboBoxControl.h"

#include <algorithm>
#include <vector>

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/Edit.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/SystemMetrics.h"

// Measures first and then fetches, since LB_GETTEXT is given no buffer size. A bad index gives an
// empty string, and so does a list without strings, whose answer would be item data and not text.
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

// Sets the height of the field's content. The text height plus 2 is the starting value, and an
// owner-drawn combo box lets its parent change it. With a text height of 13 the content is 15, and
// FieldHeight makes the window 15 + 2 * (2 + 1) = 21 high.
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
    // A parent that answers 0 still leaves a field one pixel high.
    m_fieldItemHeight = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

void CComboControl::ApplyHeight()
{
    CRect window;
    GetWindowRect(m_hwnd, &window);
    const int field = FieldHeight();
    if (window.Height() == field)
        return;
    // Marks the resize as the combo box's own, so that OnWindowPosChanging does not take it for a
    // request from outside.
    m_inPos = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.Width(), field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_inPos = false;
}

CRect CComboControl::ButtonRect() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    c.DeflateRect(kEdge, kEdge);
    // In a very narrow window the button shrinks to the client width and does not stick out on the
    // left.
    c.left = std::max<LONG>(c.left, c.right - look::DropButtonWidth());
    return c;
}

// The part inside the edge and inset, up to the button. In a client area of 100 by 21 with a
// button 16 wide, the button starts at 82 and the field runs from 3 to 81 and from 3 to 18, which
// is the 15 of m_fieldItemHeight.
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
    // The parent's WM_MEASUREITEM handler has just run and may have destroyed the window.
    if (!IsWindow(m_hwnd))
        return false;
    // The height asked for is kept before ApplyHeight cuts the window down to the field; Drop
    // works out the list's room from it.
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
    // The style goes back on before LBX_ATTACHCOMBO, so the list has it when it learns its combo
    // box.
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
        // A combo box created disabled gets no later WM_ENABLE to pass on, so the edit part is
        // disabled here.
        if (!IsWindowEnabled(m_hwnd))
            EnableWindow(m_edit, FALSE);
    }
    // The height comes first, because the edit part is laid out from the client area that results.
    ApplyHeight();
    LayoutEdit();
    return true;
}

void CComboControl::SetEditText(const CString& text, bool selectAll)
{
    if (!m_edit)
        return;
    // The edit part notifies during these calls, so the flag has to span both of them;
    // OnEditUpdate and OnEditChange stay silent while it is set.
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
    // Both are -1 when nothing matched and nothing was selected, and then the list is left alone.
    if (found != CurSel())
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
    // With no exact match, an open list scrolls to the first entry beginning with the text but
    // does not select it: "Be" brings "Berlin" to the top.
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
    // The parent hears this before anything is measured, so it can still fill the list. Its
    // handler may also destroy the window or open the list itself, hence the checks that follow.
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
    // The 2 is the list's border, top and bottom. A total of 200 and a window of 21 leave 177;
    // five items of 13 need 65, so the list becomes 67 high. A total of 21 leaves -2, so up to
    // kMaxDropItems rows are allowed instead. An empty list still shows one row.
    int inner = m_totalHeight - window.Height() - 2;
    if (inner < itemHeight)
        inner = std::min(count, kMaxDropItems) * itemHeight;
    inner = std::max(itemHeight, std::min(inner, content));
    const int height = inner + 2;
    const int width = std::max<int>(window.Width(), m_droppedWidth);
    int y = window.bottom;
    const CRect work = GetWorkArea();
    // The list goes above the field only if it does not fit below and does fit above; otherwise it
    // stays below.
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

// Closes the list without touching the selection; accept only decides which notification is sent.
// With notifyEnd false the parent hears CBN_CLOSEUP alone.
void CComboControl::CloseUp(bool accept, bool notifyEnd)
{
    if (!m_dropped)
        return;
    const HWND hwnd = m_hwnd;
    // Cleared before any message goes out, so a nested CloseUp returns at once and nothing is
    // notified twice.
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
    // An empty list must leave here, since the clamp below needs an upper bound of at least 0.
    const int count = Count();
    if (count == 0)
        return;
    to = std::clamp(to, 0, count - 1);
    // At either end of the list the item stays the same, so there is no CBN_SELCHANGE. The edit
    // part is still rewritten, which turns a typed "berlin" back into the item's "Berlin".
    if (to == CurSel()) {
        if (m_edit)
            SyncEditToSelection();
        return;
    }
    List(LB_SETCURSEL, static_cast<WPARAM>(to));
    SyncEditToSelection();
    Notify(CBN_SELCHANGE);
}

// Returns true when the key was used. The edit part's keys come through here too, and false leaves
// a key to it.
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
    // A page is one row less than the rows shown: 7 for 20 items, and at least 1 for a single
    // item.
    const int page = std::max(1, std::min(Count(), kMaxDropItems) - 1);
    switch (vk) {
    case VK_UP: MoveSelection(sel < 0 ? 0 : sel - 1); break;
    case VK_DOWN: MoveSelection(sel < 0 ? 0 : sel + 1); break;
    case VK_PRIOR: MoveSelection(sel < 0 ? 0 : sel - page); break;
    case VK_NEXT: MoveSelection(sel < 0 ? 0 : sel + page); break;
    // With an edit part, Home and End belong to its caret.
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
    // The search starts after the current item and wraps, so pressing a letter again steps through
    // the entries that begin with it.
    const LRESULT found = List(LB_FINDSTRING, static_cast<WPARAM>(CurSel()), reinterpret_cast<LPARAM>(text));
    if (found >= 0)
        MoveSelection(static_cast<int>(found));
}

void CComboControl::GainFocus()
{
    // The flag makes repeated focus reports count once, so the parent hears one CBN_SETFOCUS for
    // each gain.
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
    // Cleared first, so that a focus change caused by the notifications below does not come in
    // here again. The list closes as cancelled before CBN_KILLFOCUS is sent.
    m_focused = false;
    if (m_dropped) {
        CloseUp(false, true);
        if (!IsWindow(hwnd))
            return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(CBN_KILLFOCUS);
}

CString CComboControl::Text() const
{
    return m_edit ? GetWindowTextString(m_edit) : (CurSel() >= 0 ? ItemText(CurSel()) : CString());
}

void CComboControl::ButtonDown(CPoint point)
{
    const HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd && GetFocus() != m_edit) {
        SetFocus(m_edit ? m_edit : hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    // Without an edit part the whole field works as the button; with one, a click elsewhere only
    // moves the focus.
    if (!HasEdit() || ButtonRect().PtInRect(point)) {
        if (m_dropped)
            CloseUp(false, true);
        else
            Drop();
    }
}

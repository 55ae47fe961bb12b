// The combo box's message map: the window and its frame, focus, mouse and
// keys, what its edit part and list tell it, the text, the CB_ requests
// (most of them the list's), and the class procedure.
#include <algorithm>
#include <cstring>

#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/Edit.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"

// Messages without an entry go on to CControlState. The EN_ entries match kComboEditId only, so
// the edit part must keep that id, or typing would no longer reach the list's selection or the
// parent.
BEGIN_MESSAGE_MAP(CComboControl, CControlState)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_ENABLE()
    ON_WM_CANCELMODE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_CTLCOLOR()
    ON_CONTROL(EN_SETFOCUS, kComboEditId, OnEditSetFocus)
    ON_CONTROL(EN_KILLFOCUS, kComboEditId, OnEditKillFocus)
    ON_CONTROL(EN_UPDATE, kComboEditId, OnEditUpdate)
    ON_CONTROL(EN_CHANGE, kComboEditId, OnEditChange)
    ON_MESSAGE(CBX_GETLIST, OnGetList)
    ON_MESSAGE(CBX_EDITKEY, OnEditKey)
    ON_MESSAGE(CBX_LISTPICK, OnListPick)
    ON_MESSAGE(CBX_LISTCANCEL, OnListCancel)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_CUT, OnEditMessage)
    ON_MESSAGE(WM_COPY, OnEditMessage)
    ON_MESSAGE(WM_PASTE, OnEditMessage)
    ON_MESSAGE(WM_CLEAR, OnEditMessage)
    ON_MESSAGE(WM_UNDO, OnEditMessage)
    ON_MESSAGE(CB_ADDSTRING, OnAddString)
    ON_MESSAGE(CB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(CB_DELETESTRING, OnDeleteString)
    ON_MESSAGE(CB_RESETCONTENT, OnResetContent)
    ON_MESSAGE(CB_GETCOUNT, OnGetCount)
    ON_MESSAGE(CB_GETCURSEL, OnGetCurSel)
    ON_MESSAGE(CB_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(CB_SELECTSTRING, OnSelectString)
    ON_MESSAGE(CB_GETLBTEXT, OnGetLBText)
    ON_MESSAGE(CB_GETLBTEXTLEN, OnGetLBTextLen)
    ON_MESSAGE(CB_FINDSTRING, OnFindString)
    ON_MESSAGE(CB_FINDSTRINGEXACT, OnFindStringExact)
    ON_MESSAGE(CB_GETITEMDATA, OnGetItemData)
    ON_MESSAGE(CB_SETITEMDATA, OnSetItemData)
    ON_MESSAGE(CB_GETTOPINDEX, OnGetTopIndex)
    ON_MESSAGE(CB_SETTOPINDEX, OnSetTopIndex)
    ON_MESSAGE(CB_GETHORIZONTALEXTENT, OnGetHorizontalExtent)
    ON_MESSAGE(CB_SETHORIZONTALEXTENT, OnSetHorizontalExtent)
    ON_MESSAGE(CB_INITSTORAGE, OnInitStorage)
    ON_MESSAGE(CB_GETEDITSEL, OnGetEditSel)
    ON_MESSAGE(CB_SETEDITSEL, OnSetEditSel)
    ON_MESSAGE(CB_LIMITTEXT, OnLimitText)
    ON_MESSAGE(CB_SHOWDROPDOWN, OnShowDropDown)
    ON_MESSAGE(CB_GETDROPPEDSTATE, OnGetDroppedState)
    ON_MESSAGE(CB_GETDROPPEDCONTROLRECT, OnGetDroppedControlRect)
    ON_MESSAGE(CB_SETDROPPEDWIDTH, OnSetDroppedWidth)
    ON_MESSAGE(CB_GETDROPPEDWIDTH, OnGetDroppedWidth)
    ON_MESSAGE(CB_SETITEMHEIGHT, OnSetItemHeight)
    ON_MESSAGE(CB_GETITEMHEIGHT, OnGetItemHeight)
    ON_MESSAGE(CB_SETEXTENDEDUI, OnSetExtendedUI)
    ON_MESSAGE(CB_GETEXTENDEDUI, OnGetExtendedUI)
END_MESSAGE_MAP()

// ---- the window ----------------------------------------------------------

void CComboControl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    // The scroll-bar styles are the list's; the combo box has no frame.
}

// The client area fills the whole window, so there is nothing outside it to paint.
void CComboControl::OnNcPaint()
{
}

LRESULT CComboControl::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(m_hwnd, &window);
    return window.PtInRect(point) ? HTCLIENT : HTNOWHERE;
}

int CComboControl::OnCreate(LPCREATESTRUCT cs)
{
    // -1 makes the window's creation fail, here when the list or the edit part could not be made.
    return Create(cs) ? 0 : -1;
}

void CComboControl::OnDestroy()
{
    if (m_list) {
        const HWND list = m_list;
        // Cleared before the list is destroyed, so that whatever arrives meanwhile finds no list
        // and List answers 0. The edit part is a child window and goes with the combo box.
        m_list = nullptr;
        m_dropped = false;
        DestroyWindow(list);
    }
}

void CComboControl::OnWindowPosChanging(WINDOWPOS* pos)
{
    // A size from outside means field plus list. With a field of 21, a height of 200 is remembered
    // as the total and the window gets 21; a height of 10 leaves the total as it was, and the
    // window still gets 21.
    if (pos && !(pos->flags & SWP_NOSIZE) && !m_inPos) {
        const int field = FieldHeight();
        if (pos->cy > field)
            m_totalHeight = pos->cy;
        pos->cy = field;
    }
    Default();
}

void CComboControl::OnWindowPosChanged(WINDOWPOS* pos)
{
    const HWND hwnd = m_hwnd;
    // The list is a separate window placed in screen coordinates, so it would stay behind when the
    // combo box moves, changes size or is hidden.
    if (pos && (pos->flags & SWP_HIDEWINDOW))
        CloseUp(false, true);
    else if (m_dropped && pos && !((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE)))
        CloseUp(false, true);
    // The notifications sent by CloseUp may have destroyed the window.
    if (IsWindow(hwnd))
        Default();
}

void CComboControl::OnSize(UINT, int, int)
{
    LayoutEdit();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

LRESULT CComboControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The new font must be in place first, because TextHeight below measures with it.
    SetFontHandle(reinterpret_cast<CFont*>(wParam));
    if (m_edit)
        SendMessage(m_edit, WM_SETFONT, wParam, lParam);
    if (m_list)
        SendMessage(m_list, WM_SETFONT, wParam, 0);
    // Owner-drawn heights stay as the parent gave them. Otherwise the heights follow the font,
    // which also replaces those set earlier with CB_SETITEMHEIGHT.
    if (!OwnerDraw()) {
        m_fieldItemHeight = TextHeight() + 2;
        if (m_list)
            SendMessage(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(TextHeight()), 0));
        ApplyHeight();
        LayoutEdit();
    }
    if (LOWORD(lParam))
        InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

void CComboControl::OnEnable(BOOL enable)
{
    // The edit part is a window of its own and would go on taking input if it were not switched
    // along with the combo box.
    if (m_edit)
        EnableWindow(m_edit, enable ? TRUE : FALSE);
    if (!enable)
        CloseUp(false, true);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CComboControl::OnCancelMode()
{
    CloseUp(false, true);
    Default();
}

BOOL CComboControl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so painting has to cover the whole client area.
    return TRUE;
}

UINT CComboControl::OnGetDlgCode()
{
    // While the list is open all keys are claimed, so that in a dialog Return and Escape close the
    // list and do not press the dialog's buttons.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
}

HBRUSH CComboControl::OnCtlColor(CDC*, HWND, UINT)
{
    // The edit part's and the list's colours are the combo box's parent's.
    LRESULT r = 0;
    if (HWND parent = GetParent(m_hwnd))
        r = ForwardTo(parent);
    // A parent that answers 0 has chosen no brush, and the default handling supplies one.
    return reinterpret_cast<HBRUSH>(r ? r : Default());
}

// ---- focus, mouse and keys -----------------------------------------------

void CComboControl::OnSetFocus(HWND)
{
    if (m_edit) {
        // GainFocus is not called here: the edit part's EN_SETFOCUS leads to it through
        // OnEditSetFocus.
        SetFocus(m_edit);
        return;
    }
    GainFocus();
}

void CComboControl::OnKillFocus(HWND to)
{
    // Focus passing from the combo box to its own edit part is no loss, and the parent must not
    // hear CBN_KILLFOCUS for it.
    if (m_edit && (to == m_edit || IsChild(m_hwnd, to)))
        return;
    if (!m_edit || GetFocus() != m_edit)
        LoseFocus();
}

void CComboControl::OnLButtonDown(UINT, CPoint point)
{
    ButtonDown(point);
}

void CComboControl::OnLButtonDblClk(UINT, CPoint point)
{
    // The second press of a double click counts as another click, so two quick clicks open the
    // list and close it again.
    ButtonDown(point);
}

BOOL CComboControl::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_dropped && m_focused) {
        // A delta of 120 is one step and moves up one item, -240 moves down two. Less than a full
        // step, such as 60, divides to 0 and is dropped.
        const int steps = delta / WHEEL_DELTA;
        if (steps != 0)
            MoveSelection(CurSel() < 0 ? 0 : CurSel() - steps);
        return FALSE;
    }
    // An open list scrolls itself and the selection stays.
    if (m_dropped)
        return static_cast<BOOL>(ForwardTo(m_list));
    return static_cast<BOOL>(Default());
}

void CComboControl::OnKeyDown(UINT vk, UINT, UINT)
{
    HandleKey(vk, false);
}

void CComboControl::OnSysKeyDown(UINT vk, UINT, UINT)
{
    // Only the arrows go to HandleKey. F4 would open the list there, so Alt+F4 is left to the
    // default handling.
    if ((vk == VK_UP || vk == VK_DOWN) && HandleKey(vk, true))
        return;
    Default();
}

void CComboControl::OnChar(UINT ch, UINT, UINT)
{
    if (!HasEdit())
        TypeAhead(static_cast<unsigned char>(ch));
}

// ---- the edit part and the list ------------------------------------------

void CComboControl::OnEditSetFocus()
{
    GainFocus();
}

void CComboControl::OnEditKillFocus()
{
    HWND to = GetFocus();
    // Focus that went to the combo box or one of its children has not left the control.
    if (to != m_hwnd && !IsChild(m_hwnd, to))
        LoseFocus();
}

void CComboControl::OnEditUpdate()
{
    if (!m_settingEdit)
        Notify(CBN_EDITUPDATE);
}

void CComboControl::OnEditChange()
{
    if (!m_settingEdit) {
        const HWND hwnd = m_hwnd;
        // The selection is brought into line before the parent is told, so a parent that asks for
        // CB_GETCURSEL in its handler gets the item matching the new text, or -1.
        SelectionFromEditText();
        if (IsWindow(hwnd))
            Notify(CBN_EDITCHANGE);
    }
}

LRESULT CComboControl::OnGetList(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_list);
}

LRESULT CComboControl::OnEditKey(WPARAM wParam, LPARAM)
{
    // The answer tells whether the combo box used the key. GetKeyState is negative while the key,
    // here Alt, is held down.
    return HandleKey(static_cast<UINT>(wParam), GetKeyState(VK_MENU) < 0) ? TRUE : FALSE;
}

// Takes the user's choice from the list. The order is: select, close, fill the edit part, then
// CBN_SELCHANGE. The parent therefore hears CBN_SELENDOK and CBN_CLOSEUP with the new item already
// selected but the old text still in the edit part. Choosing the item that was already selected
// closes the list without CBN_SELCHANGE.
LRESULT CComboControl::OnListPick(WPARAM wParam, LPARAM)
{
    const HWND hwnd = m_hwnd;
    const int index = static_cast<int>(wParam);
    // Read before the list is changed, as it decides below whether the choice was a new one.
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

LRESULT CComboControl::OnListCancel(WPARAM, LPARAM)
{
    CloseUp(false, true);
    return 0;
}

// ---- the text ------------------------------------------------------------

LRESULT CComboControl::OnSetText(WPARAM, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    const CString s(text ? text : "");
    if (m_edit) {
        // The text is set without notifying the parent. The list then selects the item with
        // exactly this text, or nothing when found is -1.
        SetEditText(s, false);
        const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        return TRUE;
    }
    // Without an edit part only an item can be shown. The whole text is tried before the prefix,
    // so "Ab" finds "Ab" even when "Abc" stands earlier. If neither matches, the selection stays
    // as it was.
    LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
    if (found < 0)
        found = List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str()));
    if (found < 0)
        return CB_ERR;
    List(LB_SETCURSEL, static_cast<WPARAM>(found));
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT CComboControl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const CString text = Text();
    char* buffer = reinterpret_cast<char*>(lParam);
    const int max = static_cast<int>(wParam);
    if (!buffer || max <= 0)
        return 0;
    // One place is kept for the closing zero: "Berlin" into a buffer of 4 gives "Ber" and the
    // answer 3.
    const int n = std::min(text.GetLength(), max - 1);
    std::memcpy(buffer, text.c_str(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CComboControl::OnGetTextLength(WPARAM, LPARAM)
{
    return Text().GetLength();
}

LRESULT CComboControl::OnEditMessage(WPARAM, LPARAM)
{
    return ForwardTo(m_edit);
}

// ---- the list's items ----------------------------------------------------

LRESULT CComboControl::OnAddString(WPARAM, LPARAM lParam)
{
    // The list's error values are the same numbers as CB_ERR and CB_ERRSPACE, so its answers can
    // be returned as they are, here and in the handlers below.
    return List(LB_ADDSTRING, 0, lParam);
}

LRESULT CComboControl::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    return List(LB_INSERTSTRING, wParam, lParam);
}

LRESULT CComboControl::OnDeleteString(WPARAM wParam, LPARAM)
{
    const LRESULT r = List(LB_DELETESTRING, wParam);
    // The item shown in the field may be the one that went. The text of an edit part is left
    // alone.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return r;
}

LRESULT CComboControl::OnResetContent(WPARAM, LPARAM)
{
    List(LB_RESETCONTENT);
    // The edit part is emptied without edit notifications, so a program refilling the list does
    // not look like a user typing.
    SetEditText(CString(), false);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return CB_OKAY;
}

LRESULT CComboControl::OnGetCount(WPARAM, LPARAM)
{
    return Count();
}

LRESULT CComboControl::OnGetCurSel(WPARAM, LPARAM)
{
    return CurSel();
}

LRESULT CComboControl::OnSetCurSel(WPARAM wParam, LPARAM)
{
    // The cast through INT_PTR brings back the -1 that was sent as an unsigned value.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // With three items, -1 to 2 are accepted. Anything else is refused and the selection stays.
    if (index >= Count() || index < -1)
        return CB_ERR;
    List(LB_SETCURSEL, wParam);
    SyncEditToSelection();
    // Clearing the selection also answers CB_ERR, although it was carried out.
    return index < 0 ? CB_ERR : index;
}

LRESULT CComboControl::OnSelectString(WPARAM wParam, LPARAM lParam)
{
    // The search begins after wParam and matches the start of the text. When nothing is found,
    // both the selection and the edit part stay unchanged.
    const LRESULT found = List(LB_FINDSTRING, wParam, lParam);
    if (found < 0)
        return CB_ERR;
    List(LB_SETCURSEL, static_cast<WPARAM>(found));
    SyncEditToSelection();
    return found;
}

LRESULT CComboControl::OnGetLBText(WPARAM wParam, LPARAM lParam)
{
    // The list writes straight into the caller's buffer, which has to be large enough.
    return List(LB_GETTEXT, wParam, lParam);
}

LRESULT CComboControl::OnGetLBTextLen(WPARAM wParam, LPARAM)
{
    return List(LB_GETTEXTLEN, wParam);
}

LRESULT CComboControl::OnFindString(WPARAM wParam, LPARAM lParam)
{
    return List(LB_FINDSTRING, wParam, lParam);
}

LRESULT CComboControl::OnFindStringExact(WPARAM wParam, LPARAM lParam)
{
    return List(LB_FINDSTRINGEXACT, wParam, lParam);
}

LRESULT CComboControl::OnGetItemData(WPARAM wParam, LPARAM)
{
    return List(LB_GETITEMDATA, wParam);
}

LRESULT CComboControl::OnSetItemData(WPARAM wParam, LPARAM lParam)
{
    return List(LB_SETITEMDATA, wParam, lParam);
}

LRESULT CComboControl::OnGetTopIndex(WPARAM, LPARAM)
{
    return List(LB_GETTOPINDEX);
}

LRESULT CComboControl::OnSetTopIndex(WPARAM wParam, LPARAM)
{
    return List(LB_SETTOPINDEX, wParam);
}

LRESULT CComboControl::OnGetHorizontalExtent(WPARAM, LPARAM)
{
    return List(LB_GETHORIZONTALEXTENT);
}

LRESULT CComboControl::OnSetHorizontalExtent(WPARAM wParam, LPARAM)
{
    return List(LB_SETHORIZONTALEXTENT, wParam);
}

LRESULT CComboControl::OnInitStorage(WPARAM wParam, LPARAM lParam)
{
    return List(LB_INITSTORAGE, wParam, lParam);
}

// ---- the edit part's selection and limit ---------------------------------

LRESULT CComboControl::OnGetEditSel(WPARAM wParam, LPARAM lParam)
{
    if (!m_edit)
        return CB_ERR;
    DWORD s = 0, e = 0;
    const LRESULT r = SendMessage(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // Either pointer may be null. The positions also come back packed in the answer, where each
    // has only 16 bits; the pointers give them in full.
    if (wParam)
        std::memcpy(reinterpret_cast<void*>(wParam), &s, sizeof(s));
    if (lParam)
        std::memcpy(reinterpret_cast<void*>(lParam), &e, sizeof(e));
    return r;
}

LRESULT CComboControl::OnSetEditSel(WPARAM, LPARAM lParam)
{
    if (!m_edit)
        return CB_ERR;
    // Sign extension turns 0xFFFF back into -1, which EM_SETSEL reads as no selection when it is
    // the start and as the end of the text when it is the end.
    SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                static_cast<short>(HIWORD(lParam)));
    SendMessage(m_edit, EM_SCROLLCARET, 0, 0);
    return TRUE;
}

LRESULT CComboControl::OnLimitText(WPARAM wParam, LPARAM)
{
    if (!m_edit)
        return CB_ERR;
    SendMessage(m_edit, EM_LIMITTEXT, wParam, 0);
    return TRUE;
}

// ---- the drop-down list --------------------------------------------------

LRESULT CComboControl::OnShowDropDown(WPARAM wParam, LPARAM)
{
    if (wParam)
        Drop();
    else
        CloseUp(false, false);
    return TRUE;
}

LRESULT CComboControl::OnGetDroppedState(WPARAM, LPARAM)
{
    return m_dropped ? TRUE : FALSE;
}

LRESULT CComboControl::OnGetDroppedControlRect(WPARAM, LPARAM lParam)
{
    if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        CRect window;
        GetWindowRect(m_hwnd, &window);
        // The rectangle comes from the sizes asked for, field and list together, and not from
        // where the list stands on the screen. A window of 21 with a total of 200 gives a height
        // of 200.
        window.bottom = window.top + std::max<LONG>(window.Height(), m_totalHeight);
        window.right = window.left + std::max<LONG>(window.Width(), m_droppedWidth);
        *r = window;
    }
    return TRUE;
}

LRESULT CComboControl::OnSetDroppedWidth(WPARAM wParam, LPARAM lParam)
{
    // An open list keeps its width; the new value is used the next time Drop places it.
    m_droppedWidth = static_cast<int>(wParam);
    return OnGetDroppedWidth(wParam, lParam);
}

LRESULT CComboControl::OnGetDroppedWidth(WPARAM, LPARAM)
{
    CRect window;
    GetWindowRect(m_hwnd, &window);
    return std::max<LRESULT>(window.Width(), m_droppedWidth);
}

LRESULT CComboControl::OnSetItemHeight(WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const int h = static_cast<int>(lParam);
    // Heights from 1 to 255 are accepted, for the field and for the list's items alike.
    if (h <= 0 || h > 255)
        return CB_ERR;
    if (index == -1) {
        m_fieldItemHeight = h;
        // The window takes its new height first, since the edit part is then fitted into it.
        ApplyHeight();
        LayoutEdit();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return CB_OKAY;
    }
    return List(LB_SETITEMHEIGHT, wParam, MAKELPARAM(static_cast<WORD>(h), 0));
}

LRESULT CComboControl::OnGetItemHeight(WPARAM wParam, LPARAM)
{
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // -1 is the field, whose height is kept here; the list knows only its own items.
    if (index == -1)
        return m_fieldItemHeight;
    return List(LB_GETITEMHEIGHT, wParam);
}

LRESULT CComboControl::OnSetExtendedUI(WPARAM wParam, LPARAM)
{
    // When set, Down opens a closed list instead of moving to the next item.
    m_extendedUI = wParam != 0;
    return CB_OKAY;
}

LRESULT CComboControl::OnGetExtendedUI(WPARAM, LPARAM)
{
    return m_extendedUI ? TRUE : FALSE;
}

LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CComboControl>(hwnd, message, wParam, lParam);
}

// The list box's message map: the window, keys, mouse and scrolling, the
// LB_ requests, what a combo box tells its list, and the class procedure.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ListBoxControl.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"

// The ON_WM_ entries hand their method unpacked arguments, while the ON_MESSAGE ones pass the raw
// wParam and lParam, which is why the LB_ methods below do their own casts and index checks.
// LBX_ATTACHCOMBO and LBX_DROPPED are how a combo box drives its list. A message without an entry
// goes on to CControlState.
BEGIN_MESSAGE_MAP(CListBoxControl, CControlState)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_ENABLE()
    ON_WM_STYLECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(LB_ADDSTRING, OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(LB_DELETESTRING, OnDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, OnResetContent)
    ON_MESSAGE(LB_GETCOUNT, OnGetCount)
    ON_MESSAGE(LB_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(LB_GETCURSEL, OnGetCurSel)
    ON_MESSAGE(LB_SETSEL, OnSetSel)
    ON_MESSAGE(LB_GETSEL, OnGetSel)
    ON_MESSAGE(LB_GETSELCOUNT, OnGetSelCount)
    ON_MESSAGE(LB_GETSELITEMS, OnGetSelItems)
    ON_MESSAGE(LB_SELITEMRANGE, OnSelItemRange)
    ON_MESSAGE(LB_SELITEMRANGEEX, OnSelItemRangeEx)
    ON_MESSAGE(LB_GETTEXT, OnGetText)
    ON_MESSAGE(LB_GETTEXTLEN, OnGetTextLen)
    ON_MESSAGE(LB_FINDSTRING, OnFindString)
    ON_MESSAGE(LB_FINDSTRINGEXACT, OnFindStringExact)
    ON_MESSAGE(LB_SELECTSTRING, OnSelectString)
    ON_MESSAGE(LB_GETTOPINDEX, OnGetTopIndex)
    ON_MESSAGE(LB_SETTOPINDEX, OnSetTopIndex)
    ON_MESSAGE(LB_GETITEMRECT, OnGetItemRect)
    ON_MESSAGE(LB_ITEMFROMPOINT, OnItemFromPoint)
    ON_MESSAGE(LB_GETITEMDATA, OnGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, OnSetItemData)
    ON_MESSAGE(LB_SETANCHORINDEX, OnSetAnchorIndex)
    ON_MESSAGE(LB_GETANCHORINDEX, OnGetAnchorIndex)
    ON_MESSAGE(LB_SETCARETINDEX, OnSetCaretIndex)
    ON_MESSAGE(LB_GETCARETINDEX, OnGetCaretIndex)
    ON_MESSAGE(LB_SETITEMHEIGHT, OnSetItemHeight)
    ON_MESSAGE(LB_GETITEMHEIGHT, OnGetItemHeight)
    ON_MESSAGE(LB_GETHORIZONTALEXTENT, OnGetHorizontalExtent)
    ON_MESSAGE(LB_SETHORIZONTALEXTENT, OnSetHorizontalExtent)
    ON_MESSAGE(LB_SETTABSTOPS, OnSetTabStops)
    ON_MESSAGE(LB_SETCOLUMNWIDTH, OnSetColumnWidth)
    ON_MESSAGE(LB_INITSTORAGE, OnInitStorage)
    ON_MESSAGE(LB_SETCHECKSTATE, OnSetCheckState)
    ON_MESSAGE(LB_GETCHECKSTATE, OnGetCheckState)
    ON_MESSAGE(LB_ENABLEITEM, OnEnableItem)
    ON_MESSAGE(LB_ISITEMENABLED, OnIsItemEnabled)
    ON_MESSAGE(LBX_ATTACHCOMBO, OnAttachCombo)
    ON_MESSAGE(LBX_DROPPED, OnDropped)
END_MESSAGE_MAP()

namespace {

// GetKeyState sets the high bit of its signed 16-bit result while the key is held, so a held key
// reads as negative.
bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

// Recovers a signed index from the unsigned wParam, so that a caller's -1 arrives as -1 and not as
// a huge number. Both 0xFFFFFFFF and its 64-bit sign-extended form give -1.
int ItemIndex(WPARAM wParam)
{
    return static_cast<int>(static_cast<INT_PTR>(wParam));
}

}  // namespace

// ---- the window ----------------------------------------------------------

BOOL CListBoxControl::OnNcCreate(LPCREATESTRUCT cs)
{
    // The mode, the sort flag and the scroll bar flags are taken from the creation style before
    // default handling runs, so the model is set up before a later message can add items. A null
    // structure counts as style 0.
    const DWORD style = cs ? static_cast<DWORD>(cs->style) : 0;
    m_model.SetMode(ModeOf(style));
    m_model.SetSorted((style & LBS_SORT) != 0);
    m_vscroll = (style & WS_VSCROLL) != 0;
    m_hscroll = (style & WS_HSCROLL) != 0;
    return static_cast<BOOL>(Default());
}

// Works out the row height and, for owner-drawn items without strings, gives the model a way to
// sort. The fixed-height measurement comes before the fit, which depends on the item height.
int CListBoxControl::OnCreate(LPCREATESTRUCT)
{
    const HWND hwnd = m_hwnd;
    m_itemHeight = DefaultItemHeight();
    // Without strings there is no text to sort by, so the model asks the owner to compare the
    // items' data through WM_COMPAREITEM. The item indexes are sent as -1 because the new item has
    // no place yet. With no owner the result is 0, so the items count as equal and stay in the
    // order they were added.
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
    // The handle was copied at the top and is tested again here, so the geometry is touched only
    // if the window still exists after measuring.
    if (IsWindow(hwnd)) {
        FitIntegralHeight();
        UpdateScrollBar();
    }
    return 0;
}

// The capture is given back first, and only if this window holds it. Then SendDelete runs for the
// remaining items in index order.
void CListBoxControl::OnDestroy()
{
    const HWND hwnd = m_hwnd;
    if (m_tracking && GetCapture() == hwnd)
        ReleaseCapture();
    for (int i = 0; i < m_model.Count() && IsWindow(hwnd); ++i)
        SendDelete(i);
}

void CListBoxControl::OnSize(UINT, int, int cy)
{
    // Remembers the height that was asked for, not the one the list gave itself. If 100 was asked
    // for and the fit made it 96, a size message with 96 leaves m_wantedHeight at 100, so later
    // fits still start from the request.
    if (!m_inFit && cy != m_fittedHeight)
        m_wantedHeight = cy;
    FitIntegralHeight();
    // The current top goes through SetTop once more because the height it was chosen for has
    // changed.
    SetTop(m_model.TopIndex());
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

LRESULT CListBoxControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The wParam carries a CFont pointer here, not a GDI handle. The font has to be set before
    // DefaultItemHeight is asked for the new height. Owner-drawn lists keep the height they have,
    // since it does not follow from the font.
    SetFontHandle(reinterpret_cast<CFont*>(wParam));
    if (!OwnerDraw())
        m_itemHeight = DefaultItemHeight();
    FitIntegralHeight();
    UpdateScrollBar();
    // The low word of lParam is the sender's redraw flag.
    if (LOWORD(lParam))
        InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

void CListBoxControl::OnEnable(BOOL)
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// A style change only repaints. The mode, sort flag and scroll bar flags stay as OnNcCreate read
// them, while code that calls Style() sees the style at the time of the call.
void CListBoxControl::OnStyleChanged(int, STYLESTRUCT*)
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Reports the background as erased without painting it, which avoids flicker. This works because
// OnPaint covers the rows and fills what is left below them.
BOOL CListBoxControl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Inside a dialog, this makes the arrow keys and characters reach the list instead of moving the
// focus or being taken as mnemonics.
UINT CListBoxControl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

int CListBoxControl::OnMouseActivate(HWND, UINT, UINT)
{
    // A combo box's list must not become the active window when clicked, or the window that owns
    // the combo box would lose its activation.
    if (m_combo)
        return MA_NOACTIVATE;
    return static_cast<int>(Default());
}

void CListBoxControl::OnSetFocus(HWND)
{
    m_focused = true;
    // In the multiple-selection modes the keyboard acts on the caret, so a list with items gets
    // one on its first focus. Single mode is left alone, because there it may rightly have no
    // current item.
    if (!m_model.Valid(m_model.Caret()) && m_model.Count() > 0 && m_model.GetMode() != Mode::Single)
        m_model.SetCaret(0);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    NotifyOwner(LBN_SETFOCUS);
}

void CListBoxControl::OnKillFocus(HWND)
{
    m_focused = false;
    // Ends a drag that is still running. The release brings OnCaptureChanged, which clears
    // m_tracking.
    if (m_tracking && GetCapture() == m_hwnd)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    NotifyOwner(LBN_KILLFOCUS);
}

// ---- mouse and keys ------------------------------------------------------

void CListBoxControl::OnLButtonDown(UINT flags, CPoint point)
{
    ButtonDown(flags, point, false);
}

void CListBoxControl::OnLButtonDblClk(UINT flags, CPoint point)
{
    ButtonDown(flags, point, true);
}

// A dropped list follows the pointer with no button held, as its highlight moves with the mouse.
// An ordinary list reacts only during a drag that began with a press inside it and while the left
// button is still down.
void CListBoxControl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_dropped) {
        DroppedMove(point);
        return;
    }
    if (m_tracking && (flags & MK_LBUTTON))
        TrackMouse(point);
}

void CListBoxControl::OnLButtonUp(UINT, CPoint point)
{
    if (m_dropped) {
        DroppedButtonUp(point);
        return;
    }
    if (m_tracking) {
        // Cleared before the release, because ReleaseCapture leads to OnCaptureChanged before it
        // returns.
        m_tracking = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }
}

void CListBoxControl::OnCaptureChanged(HWND capture)
{
    m_tracking = false;
    // A dropped list that loses the capture to another window asks its combo box to cancel. The
    // message is posted, so the combo box acts after this capture change is over. OnDropped clears
    // m_dropped before it releases the capture, so an ordinary close does not post a cancel.
    if (m_dropped && m_combo && capture != m_hwnd)
        PostMessage(m_combo, CBX_LISTCANCEL, 0, 0);
}

// Handles a key in three steps: the owner may answer it first if the style asks for that, then
// space toggles the caret item, and what remains goes to KeyDownMove.
void CListBoxControl::OnKeyDown(UINT vk, UINT, UINT)
{
    const HWND hwnd = m_hwnd;
    // The owner's reply decides what follows: -2 means it dealt with the key, a valid index
    // selects that item, and -1 leaves the key to the list. In a list of 10 items, a reply of 3
    // selects item 3 and stops, while 12 is not valid and falls through to the normal handling.
    if (Style() & LBS_WANTKEYBOARDINPUT) {
        HWND owner = OwnerWindow();
        const LRESULT r = owner ? SendMessage(owner, WM_VKEYTOITEM,
                                              MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(m_model.Caret())),
                                              HandleToLParam(hwnd))
                                : -1;
        // The owner may have destroyed the window while answering, so the handle is tested before
        // a member is read again.
        if (!IsWindow(hwnd) || r == -2)
            return;
        if (r >= 0 && m_model.Valid(static_cast<int>(r))) {
            UserSelect(static_cast<int>(r), false, false, true);
            return;
        }
    }
    if (vk == VK_SPACE) {
        const Mode mode = m_model.GetMode();
        // Space toggles in Multiple mode, and in Extended mode only with Ctrl held. In other cases
        // it does nothing, but it still returns here, so KeyDownMove does not see it.
        if (mode == Mode::Multiple || (mode == Mode::Extended && KeyDown(VK_CONTROL))) {
            if (m_model.ToggleCaret()) {
                InvalidateRect(hwnd, nullptr, FALSE);
                // The owner is told last, after the repaint has been requested, and only if
                // ToggleCaret found a valid caret.
                NotifyOwner(LBN_SELCHANGE);
            }
        }
        return;
    }
    KeyDownMove(vk);
}

void CListBoxControl::OnChar(UINT ch, UINT, UINT)
{
    const HWND hwnd = m_hwnd;
    // Without strings there is no text to match a typed character against, so the owner picks the
    // item through WM_CHARTOITEM. A negative or invalid reply changes nothing.
    if (!HasStrings()) {
        HWND owner = OwnerWindow();
        const LRESULT r = owner ? SendMessage(owner, WM_CHARTOITEM,
                                              MAKEWPARAM(static_cast<WORD>(ch), static_cast<WORD>(m_model.Caret())),
                                              HandleToLParam(hwnd))
                                : -1;
        if (IsWindow(hwnd) && r >= 0 && m_model.Valid(static_cast<int>(r)))
            UserSelect(static_cast<int>(r), false, false, true);
        return;
    }
    // Space is left out because OnKeyDown has already acted on it. The cast to unsigned char keeps
    // codes from 0x80 up from turning negative.
    if (ch != ' ')
        TypeAhead(static_cast<unsigned char>(ch));
}

void CListBoxControl::OnVScroll(UINT code, UINT pos, HWND)
{
    const int top = m_model.TopIndex();
    // A page is one row less than what is visible, so one row stays in view as context. The floor
    // of 1 keeps paging moving in a list that shows a single row.
    const int page = std::max(1, VisibleCount() - 1);
    switch (code) {
    case SB_LINEUP: SetTop(top - 1); break;
    case SB_LINEDOWN: SetTop(top + 1); break;
    case SB_PAGEUP: SetTop(top - page); break;
    case SB_PAGEDOWN: SetTop(top + page); break;
    case SB_TOP: SetTop(0); break;
    // INT_MAX / 2 just means past the end. None of these cases clamps its target: line up from row
    // 0 passes -1, so the limits are left to SetTop.
    case SB_BOTTOM: SetTop(INT_MAX / 2); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(static_cast<int>(pos)); break;
    default: break;
    }
}

void CListBoxControl::OnHScroll(UINT code, UINT pos, HWND)
{
    const int old = m_scrollX;
    const int page = std::max(1, ClientWidth());
    switch (code) {
    case SB_LINELEFT: m_scrollX -= 8; break;
    case SB_LINERIGHT: m_scrollX += 8; break;
    case SB_PAGELEFT: m_scrollX -= page; break;
    case SB_PAGERIGHT: m_scrollX += page; break;
    case SB_LEFT: m_scrollX = 0; break;
    case SB_RIGHT: m_scrollX = m_extent; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_scrollX = static_cast<int>(pos); break;
    default: break;
    }
    // The cases above may overshoot, and this brings the offset back. With an extent of 500 and a
    // client width of 200 the largest offset is 300, so SB_RIGHT sets 500 and ends at 300. The
    // inner max keeps the upper bound from falling below 0 when the text fits, which std::clamp
    // requires.
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, m_extent - ClientWidth()));
    if (m_scrollX != old) {
        UpdateScrollBar();
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

BOOL CListBoxControl::OnMouseWheel(UINT, short delta, CPoint)
{
    // One notch, a delta of 120, scrolls three rows: turning away from the user gives top - 3,
    // turning back gives top + 3.
    SetTop(m_model.TopIndex() - 3 * delta / WHEEL_DELTA);
    return FALSE;
}

// ---- items ---------------------------------------------------------------

LRESULT CListBoxControl::OnAddString(WPARAM, LPARAM lParam)
{
    // The -1 gives no position; in a sorted list the flag asks for the item's sorted place
    // instead.
    return AddItem(-1, lParam, m_model.Sorted());
}

LRESULT CListBoxControl::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    // Passes false for sorting even if the list is sorted, so the item lands exactly where the
    // caller asked.
    return AddItem(ItemIndex(wParam), lParam, false);
}

LRESULT CListBoxControl::OnDeleteString(WPARAM wParam, LPARAM)
{
    return DeleteItem(static_cast<int>(wParam));
}

LRESULT CListBoxControl::OnResetContent(WPARAM, LPARAM)
{
    ResetItems();
    return 0;
}

LRESULT CListBoxControl::OnGetCount(WPARAM, LPARAM)
{
    return m_model.Count();
}

LRESULT CListBoxControl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    // The message carries no buffer size, so the caller must provide room for the length from
    // LB_GETTEXTLEN plus one byte for the terminator. Without strings the item's data is copied
    // instead, pointer-sized and unterminated. A null buffer just returns the length.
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

LRESULT CListBoxControl::OnGetTextLen(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    return HasStrings() ? m_model.At(index).text.GetLength() : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

LRESULT CListBoxControl::OnFindString(WPARAM wParam, LPARAM lParam)
{
    const int found = FindItem(wParam, lParam, false);
    return found < 0 ? LB_ERR : found;
}

LRESULT CListBoxControl::OnFindStringExact(WPARAM wParam, LPARAM lParam)
{
    const int found = FindItem(wParam, lParam, true);
    return found < 0 ? LB_ERR : found;
}

LRESULT CListBoxControl::OnGetItemData(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    return m_model.Valid(index) ? static_cast<LRESULT>(m_model.At(index).data) : LB_ERR;
}

LRESULT CListBoxControl::OnSetItemData(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    // Only the data changes; the item is neither moved to a new sorted place nor redrawn.
    m_model.At(index).data = static_cast<ULONG_PTR>(lParam);
    return 0;
}

LRESULT CListBoxControl::OnInitStorage(WPARAM wParam, LPARAM)
{
    // Nothing is reserved here. The reply is the current count plus the number asked for, so 10
    // items and a request for 100 give 110.
    return m_model.Count() + static_cast<LRESULT>(wParam);
}

LRESULT CListBoxControl::OnSetCheckState(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    // States are held to 0 to 2, so 5 is stored as 2 and -1 as 0.
    m_model.At(index).check = std::clamp(static_cast<int>(lParam), 0, 2);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnGetCheckState(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    return m_model.Valid(index) ? m_model.At(index).check : LB_ERR;
}

LRESULT CListBoxControl::OnEnableItem(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    // Only the flag changes; an item that is selected stays selected when it is disabled.
    m_model.At(index).enabled = lParam != 0;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnIsItemEnabled(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    return m_model.Valid(index) ? (m_model.At(index).enabled ? TRUE : FALSE) : LB_ERR;
}

// ---- selection -----------------------------------------------------------

LRESULT CListBoxControl::OnSetCurSel(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    // An index of -1 clears the selection. The model accepts it, but the reply is still LB_ERR, as
    // callers of LB_SETCURSEL expect.
    if (m_model.GetMode() != Mode::Single || !m_model.SetCurSel(index))
        return LB_ERR;
    // Kept in step with the selection, because a dropped list highlights m_hot and not the
    // selected flag.
    m_hot = index;
    EnsureVisible(index);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return index < 0 ? LB_ERR : index;
}

LRESULT CListBoxControl::OnGetCurSel(WPARAM, LPARAM)
{
    // In the multiple-selection modes the model answers with the caret, so this is not proof that
    // the item is selected.
    const int sel = m_model.CurSel();
    return m_model.Valid(sel) ? sel : LB_ERR;
}

LRESULT CListBoxControl::OnSetSel(WPARAM wParam, LPARAM lParam)
{
    // The index is in lParam and the on/off flag in wParam, the reverse of most item messages. An
    // index of -1 applies to the whole list, and Single mode is refused by the model.
    const int index = static_cast<int>(lParam);
    if (!m_model.SetSel(index, wParam != 0))
        return LB_ERR;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnGetSel(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    return m_model.IsSelected(index) ? 1 : 0;
}

LRESULT CListBoxControl::OnGetSelCount(WPARAM, LPARAM)
{
    if (m_model.GetMode() == Mode::Single)
        return LB_ERR;
    return m_model.SelCount();
}

LRESULT CListBoxControl::OnGetSelItems(WPARAM wParam, LPARAM lParam)
{
    if (m_model.GetMode() == Mode::Single)
        return LB_ERR;
    const std::vector<int> items = m_model.SelItems();
    int* out = reinterpret_cast<int*>(lParam);
    // Copies no more than the caller has room for. With five items selected and room for three,
    // the three lowest indexes are written and 3 is returned. A null buffer returns 0.
    const int n = std::min<int>(static_cast<int>(wParam), static_cast<int>(items.size()));
    for (int i = 0; out && i < n; ++i)
        out[i] = items[static_cast<size_t>(i)];
    return out ? n : 0;
}

LRESULT CListBoxControl::OnSelItemRange(WPARAM wParam, LPARAM lParam)
{
    // Both ends are packed into lParam as 16-bit halves, first in the low word. LB_SELITEMRANGEEX
    // takes full integers.
    if (!m_model.SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0))
        return LB_ERR;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnSelItemRangeEx(WPARAM wParam, LPARAM lParam)
{
    const int first = ItemIndex(wParam);
    const int last = static_cast<int>(lParam);
    // The order of the ends says what to do: 2 to 5 selects items 2 through 5, while 5 to 2
    // deselects the same items. Equal ends select that one item.
    const bool ok = first <= last ? m_model.SelectRange(first, last, true) : m_model.SelectRange(last, first, false);
    if (!ok)
        return LB_ERR;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnSelectString(WPARAM wParam, LPARAM lParam)
{
    const int found = FindItem(wParam, lParam, false);
    if (found < 0)
        return LB_ERR;
    // The model refuses SetCurSel outside Single mode, so the other modes use SetSel, which adds
    // the found item and leaves the rest of the selection as it was.
    if (m_model.GetMode() == Mode::Single)
        m_model.SetCurSel(found);
    else
        m_model.SetSel(found, true);
    EnsureVisible(found);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return found;
}

LRESULT CListBoxControl::OnSetAnchorIndex(WPARAM wParam, LPARAM)
{
    // The index is not checked here. ClickItem tests the anchor before using it and falls back to
    // the clicked item.
    m_model.SetAnchor(static_cast<int>(wParam));
    return 0;
}

LRESULT CListBoxControl::OnGetAnchorIndex(WPARAM, LPARAM)
{
    return m_model.Anchor();
}

LRESULT CListBoxControl::OnSetCaretIndex(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    if (!m_model.Valid(index))
        return LB_ERR;
    m_model.SetCaret(index);
    // A nonzero low word of lParam moves the caret without scrolling to it.
    if (!LOWORD(lParam))
        EnsureVisible(index);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CListBoxControl::OnGetCaretIndex(WPARAM, LPARAM)
{
    // With no valid caret the reply is 0 if the list has items and LB_ERR if it is empty.
    return m_model.Valid(m_model.Caret()) ? m_model.Caret() : (m_model.Count() ? 0 : LB_ERR);
}

// ---- geometry ------------------------------------------------------------

LRESULT CListBoxControl::OnGetTopIndex(WPARAM, LPARAM)
{
    return m_model.TopIndex();
}

LRESULT CListBoxControl::OnSetTopIndex(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    // An empty list accepts an index of 0 or more, so a caller that resets the top to 0 does not
    // get an error.
    if (index < 0 || (index >= m_model.Count() && m_model.Count() > 0))
        return LB_ERR;
    SetTop(index);
    return 0;
}

LRESULT CListBoxControl::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    const int index = ItemIndex(wParam);
    // Index 0 is also accepted in an empty list and gives the place the first item would take.
    if (!m_model.Valid(index) && !(index == 0 && m_model.Count() == 0))
        return LB_ERR;
    if (auto* r = reinterpret_cast<RECT*>(lParam))
        *r = ItemRect(index);
    return 1;
}

LRESULT CListBoxControl::OnItemFromPoint(WPARAM, LPARAM lParam)
{
    bool outside = false;
    const int index = ItemAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &outside);
    // The low word is the index and the high word is 1 if the point lies outside. Item 4 with a
    // point outside gives 0x00010004. With no item to name, the index part is 0xFFFF.
    if (index < 0)
        return MAKELONG(0xFFFF, 1);
    return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
}

LRESULT CListBoxControl::OnSetItemHeight(WPARAM wParam, LPARAM lParam)
{
    const int h = static_cast<int>(LOWORD(lParam));
    if (h <= 0 || h > 255)
        return LB_ERR;
    const int index = ItemIndex(wParam);
    // With variable heights the value belongs to one item, which must exist. Otherwise the index
    // is ignored, the height applies to the whole list, and the window is fitted to it again.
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

LRESULT CListBoxControl::OnGetItemHeight(WPARAM wParam, LPARAM)
{
    const int index = ItemIndex(wParam);
    if (Variable() && m_model.Valid(index))
        return HeightOf(index);
    // Also the answer for an invalid index in a list with variable heights.
    return m_itemHeight;
}

LRESULT CListBoxControl::OnGetHorizontalExtent(WPARAM, LPARAM)
{
    return m_extent;
}

LRESULT CListBoxControl::OnSetHorizontalExtent(WPARAM wParam, LPARAM)
{
    m_extent = std::max(0, static_cast<int>(wParam));
    UpdateScrollBar();
    return 0;
}

LRESULT CListBoxControl::OnSetTabStops(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CListBoxControl::OnSetColumnWidth(WPARAM, LPARAM)
{
    return 0;
}

// ---- a combo box's list --------------------------------------------------

LRESULT CListBoxControl::OnAttachCombo(WPARAM wParam, LPARAM)
{
    m_combo = reinterpret_cast<HWND>(wParam);
    // OnCreate took its measurement before the combo box was known, so fixed-height items are
    // measured again now.
    if (Style() & LBS_OWNERDRAWFIXED)
        MeasureFixed();
    return 0;
}

LRESULT CListBoxControl::OnDropped(WPARAM wParam, LPARAM)
{
    const HWND hwnd = m_hwnd;
    // Set before the capture changes hands: OnCaptureChanged reads m_dropped, and a true value
    // while closing would make it post a cancel to the combo box.
    m_dropped = wParam != 0;
    // The highlight starts at the current selection and drops whatever the mouse last passed over.
    m_hot = m_model.CurSel();
    if (m_dropped) {
        EnsureVisible(m_hot);
        // With the capture, the list also gets mouse messages from outside its window, which lets
        // it notice a click elsewhere.
        SetCapture(hwnd);
    } else if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CListBoxControl>(hwnd, message, wParam, lParam);
}

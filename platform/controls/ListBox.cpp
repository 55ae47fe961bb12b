/*
 * Wraps a list box window in typed calls, and builds on it a list with a check box before each
 * item. Nearly every method packs its arguments into one message and casts the reply, so the
 * window must exist and error replies reach the caller as they are. The check list draws its own
 * rows and asks the window for text, check and enabled state each time. Mouse clicks and the space
 * bar meet in Toggle, which changes the state according to the check style and then tells the
 * parent.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>
#include <vector>

#include "platform/controls/OwnerDrawReflect.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to be registered before a window of that class can be created.
    RegisterStandardControls();
    return CWnd::Create(kListBoxClass, nullptr, style, rect, parent, id);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
DWORD_PTR CListBox::GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
// An error reply of -1 turns into a pointer with all bits set, so a null test does not catch it.
void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
int CListBox::GetItemRect(int index, LPRECT rect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    // Both coordinates travel as 16-bit words. The reply holds the index in its low word and the
    // outside flag in its high word: 0x00010003 means item 3, with the point outside it.
    const LRESULT r =
        SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    outside = HIWORD(r) ? TRUE : FALSE;
    return LOWORD(r);
}

int CListBox::SetItemHeight(int index, UINT height)
{
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0)));
}
int CListBox::GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
int CListBox::GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
int CListBox::GetText(int index, LPTSTR buffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CListBox::GetText(int index, CString& text) const
{
    const int n = GetTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    // The buffer holds at least a pointer-sized value, because a list without stored strings
    // answers LB_GETTEXT with the item data instead of text. For a length of 3 and 8-byte pointers
    // it is 9 bytes, the last for the terminator.
    std::vector<char> buffer(static_cast<size_t>(std::max<int>(n, sizeof(ULONG_PTR))) + 1, 0);
    const int got = GetText(index, buffer.data());
    // The length is cut to the one reported first, so such item data cannot lengthen the string. A
    // failed read gives an empty string.
    text = got < 0 ? CString() : CString(buffer.data(), std::min(got, n));
}

int CListBox::GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
void CListBox::SetColumnWidth(int width) { SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width)); }
BOOL CListBox::SetTabStops(int count, LPINT tabStops)
{
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(tabStops)));
}
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int select) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(select))); }
int CListBox::SetSel(int index, BOOL select)
{
    // Here the flag goes in WPARAM and the index in LPARAM, the reverse of most calls above. The
    // signed cast keeps -1 intact, which stands for all items.
    return static_cast<int>(SendMessage(LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int index, BOOL scroll)
{
    // The message's flag has the opposite sense: 0 scrolls until the item is fully visible, 1 is
    // content with a part of it.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll ? 0 : 1));
}
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int maxItems, LPINT items) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
}
void CListBox::SetAnchorIndex(int index) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(index)); }
int CListBox::GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
int CListBox::SelItemRange(BOOL select, int first, int last)
{
    return static_cast<int>(
        SendMessage(LB_SELITEMRANGE, select ? TRUE : FALSE, MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last))));
}
int CListBox::AddString(LPCTSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
int CListBox::InsertString(int index, LPCTSTR text)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::FindString(int start, LPCTSTR text) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CListBox::FindStringExact(int start, LPCTSTR text) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SelectString(int start, LPCTSTR text)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CListBox::InitStorage(int items, UINT bytes)
{
    return static_cast<int>(SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes)));
}

// Defaults for lists that are not owner-drawn: nothing is drawn, the measured size stays as given
// and all items compare equal. CCheckListBox replaces the drawing and measuring ones.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BEGIN_MESSAGE_MAP(CListBox, CWnd)
    ON_OWNERDRAW_REFLECT()
END_MESSAGE_MAP()

// ---- check list box --------------------------------------------------------

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Space left and right of the check box.
constexpr int kCheckMargin = 2;

int CheckColumnWidth()
{
    // Used for both painting and hit testing, so the clickable area matches the drawn column. A
    // 13-pixel box would give 17.
    return look::kCheckBoxSize + 2 * kCheckMargin;
}

}  // namespace

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Rows must be owner-drawn for the boxes to appear and of one height, as FitItemHeight sets it
    // once through item 0. The strings must be kept by the list because DrawItem reads them back
    // with GetText.
    style = (style & ~static_cast<DWORD>(LBS_OWNERDRAWVARIABLE)) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (!CListBox::Create(style, rect, parent, id))
        return FALSE;
    FitItemHeight();
    return TRUE;
}

void CCheckListBox::PreSubclassWindow()
{
    // Covers a list box attached to an existing window, which does not pass through Create. Its
    // styles are left as they are, so they must already suit an owner-drawn list with strings.
    FitItemHeight();
}

void CCheckListBox::FitItemHeight()
{
    const int h = GetItemHeight(0);
    // Only raises the height, so a larger font keeps its taller rows; a zero or error reply is
    // left alone.
    if (h > 0 && h < look::kCheckBoxSize + 2)
        SetItemHeight(0, look::kCheckBoxSize + 2);
}

void CCheckListBox::SetCheckStyle(UINT style)
{
    // Any other style is ignored and the previous one stays in force.
    if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE || style == BS_3STATE)
        m_checkStyle = style;
}

void CCheckListBox::SetCheck(int index, int check)
{
    // Sets the state without sending CLBN_CHKCHANGE to the parent; only Toggle does that.
    SendMessage(LB_SETCHECKSTATE, static_cast<WPARAM>(index), check);
}

int CCheckListBox::GetCheck(int index) const
{
    return static_cast<int>(SendMessage(LB_GETCHECKSTATE, static_cast<WPARAM>(index)));
}

void CCheckListBox::Enable(int index, BOOL enabled)
{
    SendMessage(LB_ENABLEITEM, static_cast<WPARAM>(index), enabled ? TRUE : FALSE);
}

BOOL CCheckListBox::IsEnabled(int index) const
{
    // Compared with TRUE rather than tested for nonzero, so an error reply of -1 for a bad index
    // counts as disabled.
    return static_cast<BOOL>(SendMessage(LB_ISITEMENABLED, static_cast<WPARAM>(index))) == TRUE;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (item && item->itemHeight < static_cast<UINT>(look::kCheckBoxSize + 2))
        item->itemHeight = look::kCheckBoxSize + 2;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // An item number of -1 means there is no item to draw, as when an empty list gets the focus.
    if (!item || !item->hDC || static_cast<int>(item->itemID) < 0)
        return;
    CDC& dc = *item->hDC;
    const int index = static_cast<int>(item->itemID);
    const CRect r = item->rcItem;
    const bool lineEnabled = IsEnabled(index) && !(item->itemState & ODS_DISABLED);
    HBRUSH background = GetSysColorBrush(COLOR_WINDOW);
    // The check column keeps the window colour even when the item is selected; the highlight
    // covers only the text part.
    CRect box(r.left, r.top, r.left + CheckColumnWidth(), r.bottom);
    dc.FillRect(&box, background);
    // Centres the box in the row: a row of 17 and a box of 13 leave 2 pixels above it.
    look::DrawCheckGlyph(dc, CPoint(r.left + kCheckMargin, r.top + (r.Height() - look::kCheckBoxSize) / 2),
                         GetCheck(index), false, !lineEnabled);
    CRect text(box.right, r.top, r.right, r.bottom);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    look::FillItemBackground(dc, text, selected, background, lineEnabled);
    // Set after the background step, so that gray has the last word on a disabled row.
    if (!lineEnabled)
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    CString s;
    GetText(index, s);
    CRect t = text;
    t.left += 2;
    dc.SetBkMode(TRANSPARENT);
    // DT_NOPREFIX shows an "&" in the text as it is instead of underlining the next letter.
    dc.DrawText(s, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item->itemState & ODS_FOCUS)
        look::DrawFocusFrame(dc, text);
}

bool CCheckListBox::InCheckBox(CPoint point, int* index) const
{
    BOOL outside = TRUE;
    const UINT i = ItemFromPoint(point, outside);
    // 0xFFFF is the low word of -1, the answer when no item is found. The index is written only
    // when the result is true.
    if (outside || i == 0xFFFF || point.x >= CheckColumnWidth())
        return false;
    *index = static_cast<int>(i);
    return true;
}

void CCheckListBox::Toggle(int index)
{
    if (index < 0 || index >= GetCount() || !IsEnabled(index))
        return;
    const int check = GetCheck(index);
    // Any state other than unchecked, the third one included, goes to unchecked.
    if (m_checkStyle == BS_AUTOCHECKBOX)
        SetCheck(index, check ? BST_UNCHECKED : BST_CHECKED);
    else if (m_checkStyle == BS_AUTO3STATE)
        SetCheck(index, (check + 1) % 3);
    // Sent for the non-automatic styles as well, where the state has not changed: the parent is
    // expected to set it. The low word carries the control's id, the high word the notification
    // code.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(CLBN_CHKCHANGE)),
                            HandleToLParam(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT flags, CPoint point)
{
    int index = -1;
    // The hit is tested before the default handling, which may scroll the list and put another
    // item under the point.
    const bool onBox = InCheckBox(point, &index);
    const HWND hwnd = m_hWnd;
    Default();
    // The default handling can notify the parent, which may destroy the window. The handle is
    // copied beforehand so this check does not need the member.
    if (onBox && IsWindow(hwnd))
        Toggle(index);
    (void)flags;
}

void CCheckListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a quick pair arrives as a double click; treating it as a press makes two
    // fast clicks toggle twice.
    OnLButtonDown(flags, point);
}

void CCheckListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Space acts on the caret item, not on the selection, and is not passed on, even if the item
    // is disabled and Toggle does nothing. With no caret item the key goes to the base class.
    if (key == VK_SPACE) {
        const int index = GetCaretIndex();
        if (index >= 0 && index < GetCount()) {
            Toggle(index);
            return;
        }
    }
    CListBox::OnKeyDown(key, repeat, flags);
}

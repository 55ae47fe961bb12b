/*
 * Turns CComboBox calls into messages to the combo box's window and casts the answers to the
 * return types, so the C++ object holds no items, selection or text of its own. The window must
 * exist before these calls mean anything. Errors such as CB_ERR come back as plain return values,
 * and callers have to test for them. The owner-draw virtuals do nothing until a derived class
 * overrides them.
 */
#include "platform/controls/ComboBox.h"

#include <algorithm>
#include <vector>

#include "platform/controls/OwnerDrawReflect.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClass.h"

HWND GetComboBoxList(HWND combo)
{
    // The class is checked before the send, because CBX_GETLIST has its meaning for combo boxes
    // only.
    if (!IsWindow(combo) || GetClassName(combo).CompareNoCase(kComboBoxClass) != 0)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessage(combo, CBX_GETLIST, 0, 0));
}

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // A window can only be made from a registered class. This runs at each Create, so registering
    // must bear being repeated.
    RegisterStandardControls();
    return CWnd::Create(kComboBoxClass, nullptr, style, rect, parent, id);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// SetCurSel(-1) answers CB_ERR even though it clears the selection, so that result alone does not
// mean failure.
int CComboBox::SetCurSel(int select) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(select))); }

DWORD CComboBox::GetEditSel() const
{
    // Without an edit part the answer is CB_ERR, which reads as 0xFFFFFFFF here.
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}

BOOL CComboBox::SetEditSel(int start, int end)
{
    // Both positions are cut to 16 bits and sign-extended again by the handler: -1 travels as
    // 0xFFFF and arrives as -1, and 32767 is the largest position that arrives unchanged.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))));
}

BOOL CComboBox::LimitText(int maxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars))); }
DWORD_PTR CComboBox::GetItemData(int index) const
{
    // An answer of -1 turns into a value with all bits set, which cannot be told from an item
    // holding that same data.
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
void* CComboBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
int CComboBox::GetLBText(int index, LPTSTR buffer) const
{
    // No buffer size is passed along, so the caller must provide room for GetLBTextLen(index)
    // characters and the closing zero.
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int index, CString& text) const
{
    const int n = GetLBTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    // An owner-drawn list without strings may answer with the item's data, one pointer wide,
    // instead of text. The buffer therefore never falls below that size: with n = 3 and 8-byte
    // pointers it has 9 bytes.
    std::vector<char> buffer(static_cast<size_t>(std::max<int>(n, sizeof(ULONG_PTR))) + 1, 0);
    const int got = GetLBText(index, buffer.data());
    // The smaller of the two lengths is used, so no more is taken than was measured.
    text = got < 0 ? CString() : CString(buffer.data(), std::min(got, n));
}

int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::SetItemHeight(int index, UINT height)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}
int CComboBox::GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
int CComboBox::SetExtendedUI(BOOL extended) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, extended ? TRUE : FALSE)); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
void CComboBox::GetDroppedControlRect(LPRECT rect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
// Returns the width in force, which is the window's own width when that is larger than the one
// asked for.
int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
int CComboBox::GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CComboBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(CB_GETHORIZONTALEXTENT)); }
void CComboBox::SetHorizontalExtent(UINT extent) { SendMessage(CB_SETHORIZONTALEXTENT, extent); }
int CComboBox::AddString(LPCTSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
int CComboBox::InsertString(int index, LPCTSTR text)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
// This removes the items and empties the edit part; Clear below only sends WM_CLEAR, which
// concerns the text selected in the edit part.
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::FindString(int start, LPCTSTR text) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int start, LPCTSTR text) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int start, LPCTSTR text)
{
    // Selects the first entry after start that begins with text; the parent gets no CBN_SELCHANGE
    // for it.
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InitStorage(int items, UINT bytes)
{
    return static_cast<int>(SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes)));
}
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means equal, so a sorted owner-drawn list without strings gets no order of its own until this
// is overridden.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
    ON_OWNERDRAW_REFLECT()
END_MESSAGE_MAP()

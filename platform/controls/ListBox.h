// The list box: window class "ListBox", its styles, messages and
// notifications; CListBox, and CCheckListBox with a check box per line.
//
// Selection modes: single (the default), LBS_MULTIPLESEL (each click
// toggles an item), LBS_EXTENDEDSEL (click, Shift+click ranges,
// Ctrl+click toggles; it wins when both are given). With LBS_NOTIFY the
// parent hears LBN_SELCHANGE when the user changes the selection (never
// for the program's own LB_SETCURSEL or LB_SETSEL), LBN_DBLCLK,
// LBN_SETFOCUS and LBN_KILLFOCUS. Texts compare without regard to case
// (Windows-1252); LBS_SORT keeps AddString in order. Owner-drawn lists
// (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) ask the parent for item
// heights with WM_MEASUREITEM and have it draw items with WM_DRAWITEM
// (ODT_LISTBOX); a CListBox subclass may do both in MeasureItem and
// DrawItem. Colours: WM_CTLCOLORLISTBOX.
#pragma once

#include <vector>

#include "platform/window/CWnd.h"

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_SELITEMRANGEEX = 0x0183;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTABSTOPS = 0x0192;
constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SELITEMRANGE = 0x019B;
constexpr UINT LB_SETANCHORINDEX = 0x019C;
constexpr UINT LB_GETANCHORINDEX = 0x019D;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_INITSTORAGE = 0x01A8;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
// Our own: the check state of a check list box line (wParam the index,
// lParam the state for the setter), and whether a line may be checked.
constexpr UINT LB_SETCHECKSTATE = 0x01C0;
constexpr UINT LB_GETCHECKSTATE = 0x01C1;
constexpr UINT LB_ENABLEITEM = 0x01C2;
constexpr UINT LB_ISITEMENABLED = 0x01C3;

constexpr int LB_OKAY = 0;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2) & 0xFFFF;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
// From a check list box, when the user changes a line's check.
constexpr UINT CLBN_CHKCHANGE = 40;

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int GetCount() const;
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int extent);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    DWORD_PTR GetItemData(int index) const;
    void* GetItemDataPtr(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int SetItemDataPtr(int index, void* data);
    int GetItemRect(int index, LPRECT rect) const;
    // The item nearest the point (client coordinates); outside is set when
    // the point lies outside every item.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    int GetSel(int index) const;
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    void SetColumnWidth(int width);
    BOOL SetTabStops(int count, LPINT tabStops);

    // Single selection: the selected item, LB_ERR for none. Multiple
    // selection: the item with the focus rectangle.
    int GetCurSel() const;
    // Single selection only; -1 selects nothing.
    int SetCurSel(int select);
    // Multiple selection only; index -1 is every item.
    int SetSel(int index, BOOL select = TRUE);
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    void SetAnchorIndex(int index);
    int GetAnchorIndex() const;
    int SelItemRange(BOOL select, int first, int last);

    int AddString(LPCTSTR text);
    int DeleteString(UINT index);
    int InsertString(int index, LPCTSTR text);
    void ResetContent();
    // Searches after start (-1: from the top), wrapping round; prefix and
    // whole-text matches, without regard to case.
    int FindString(int start, LPCTSTR text) const;
    int FindStringExact(int start, LPCTSTR text) const;
    int SelectString(int start, LPCTSTR text);
    int InitStorage(int items, UINT bytes);

    // Owner-drawn items, reached when the parent passes the messages on.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()
};

// A list box with a check box on every line. The list must be owner-drawn
// with fixed height and hold strings (Create adds both); the check box
// draws itself, and Space or a click on the box changes the check (the
// parent hears CLBN_CHKCHANGE). Checks are BST_UNCHECKED, BST_CHECKED or
// BST_INDETERMINATE; the check style says which a click cycles through.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)

public:
    CCheckListBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_AUTO3STATE or BS_3STATE; the
    // automatic ones change on a click, the others only notify.
    void SetCheckStyle(UINT style);
    UINT GetCheckStyle() const { return m_checkStyle; }
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    void FitItemHeight();
    bool InCheckBox(CPoint point, int* index) const;
    void Toggle(int index);

    UINT m_checkStyle = 0x0003;   // BS_AUTOCHECKBOX
};

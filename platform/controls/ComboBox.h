// The combo box: window class "ComboBox", its styles, messages and
// notifications, and CComboBox.
//
// CBS_DROPDOWNLIST shows the selected item in a field of its own;
// CBS_DROPDOWN has an edit part instead (a child "Edit" window with
// control id 1001, which a CEdit subclass may take over with
// SubclassDlgItem(1001, combo)). Either way the list drops below the field
// in a top-level popup window ("ComboLBox") that never takes the focus.
// The height given at creation (and to MoveWindow or SetWindowPos) is the
// field plus the dropped list; the window itself keeps the field's height.
//
// The parent hears, as WM_COMMAND:
//   CBN_SELCHANGE   the user chose another item (keys, the mouse in the
//                   list); never for CB_SETCURSEL or the program's own text
//   CBN_EDITUPDATE  the edit part's text changed, before it is shown
//   CBN_EDITCHANGE  the edit part's text changed, after it is shown
//   CBN_SETFOCUS, CBN_KILLFOCUS (the combo box or its edit part)
//   CBN_DROPDOWN    before the list shows; CBN_CLOSEUP after it hides
//   CBN_SELENDOK, CBN_SELENDCANCEL  the list closed with or without a choice
//   CBN_DBLCLK      (never: there is no simple combo box here)
// Owner-drawn combo boxes (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE)
// send WM_MEASUREITEM (itemID -1 for the selection field) and
// WM_DRAWITEM (ODT_COMBOBOX; ODS_COMBOBOXEDIT for the field) to the
// parent. Colours: the edit part's WM_CTLCOLOREDIT and the list's
// WM_CTLCOLORLISTBOX come to the combo box and go on to its parent.
#pragma once

#include "platform/window/CWnd.h"

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_OEMCONVERT = 0x0080;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
constexpr DWORD CBS_UPPERCASE = 0x2000;
constexpr DWORD CBS_LOWERCASE = 0x4000;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_SETEXTENDEDUI = 0x0155;
constexpr UINT CB_GETEXTENDEDUI = 0x0156;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETTOPINDEX = 0x015B;
constexpr UINT CB_SETTOPINDEX = 0x015C;
constexpr UINT CB_GETHORIZONTALEXTENT = 0x015D;
constexpr UINT CB_SETHORIZONTALEXTENT = 0x015E;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr UINT CB_INITSTORAGE = 0x0161;

constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

constexpr UINT CBN_ERRSPACE = 0xFFFF;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

// The control id of a drop-down combo box's edit part.
constexpr UINT kComboEditId = 1001;

// The popup window of a combo box's list (hidden unless dropped); null
// for anything that is not a combo box.
HWND GetComboBoxList(HWND combo);

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    CComboBox() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int GetCount() const;
    int GetCurSel() const;
    // -1 selects nothing (and empties the edit part); no CBN_SELCHANGE.
    int SetCurSel(int select);
    // Start in the low word, end in the high word.
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    BOOL LimitText(int maxChars);
    DWORD_PTR GetItemData(int index) const;
    void* GetItemDataPtr(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int SetItemDataPtr(int index, void* data);
    int GetLBText(int index, LPTSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    // index -1 is the selection field.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    int SetExtendedUI(BOOL extended = TRUE);
    BOOL GetExtendedUI() const;
    void GetDroppedControlRect(LPRECT rect) const;
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL show = TRUE);
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(UINT extent);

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

    void Clear();
    void Copy();
    void Cut();
    void Paste();

    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()
};

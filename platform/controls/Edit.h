// The edit control: window class "Edit", its styles, messages and
// notifications, and CEdit, the window object that talks to it.
//
//   CEdit edit;
//   edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, &parent, 100);
//   edit.SetWindowText("12/31");         // EN_UPDATE, EN_CHANGE; modified flag cleared
//   edit.SetSel(0, -1);                  // everything selected
//
// The parent hears, as WM_COMMAND with the control's id and handle:
//   EN_UPDATE  after each change of the text (typing, paste, cut, clear,
//              undo, SetWindowText, ReplaceSel), before the change is
//              shown; a handler may rewrite the text and the caret there;
//   EN_CHANGE  after the change is shown;
//   EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT (typing refused by the limit),
//   EN_VSCROLL, EN_HSCROLL (the user scrolled).
// Colours: WM_CTLCOLOREDIT to the parent (WM_CTLCOLORSTATIC while
// read-only or disabled). A class derived from CEdit sees WM_KEYDOWN and
// WM_CHAR first and passes on what it leaves to the control (Default(),
// or the CEdit/CWnd handler of the same name).
#pragma once

#include "platform/window/CWnd.h"

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_SCROLL = 0x00B5;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_SETTABSTOPS = 0x00CB;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_SETMARGINS = 0x00D3;
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_POSFROMCHAR = 0x00D6;
constexpr UINT EM_CHARFROMPOS = 0x00D7;

// EM_SETMARGINS flags.
constexpr UINT EC_LEFTMARGIN = 0x0001;
constexpr UINT EC_RIGHTMARGIN = 0x0002;
constexpr UINT EC_USEFONTINFO = 0xFFFF;

constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_ERRSPACE = 0x0500;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT EN_HSCROLL = 0x0601;
constexpr UINT EN_VSCROLL = 0x0602;

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    BOOL CanUndo() const;
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void GetRect(LPRECT rect) const;
    // Start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    // The line's text; the answer is the number of characters copied (no
    // terminating zero is counted).
    int GetLine(int line, LPTSTR buffer, int maxLength) const;
    int GetLine(int line, CString& text) const;
    // start -1 removes the selection and leaves the caret; end -1 is the
    // end of the text. Unless noScroll, the caret is scrolled into view.
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    void SetPasswordChar(char ch);
    char GetPasswordChar() const;
    void SetRect(LPCRECT rect);
    void SetRectNP(LPCRECT rect);
    // Limits what the user types (and pastes); 0 is the largest limit.
    void LimitText(int maxChars = 0);
    void SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }
    UINT GetLimitText() const;
    int LineFromChar(int index = -1) const;
    int LineIndex(int line = -1) const;
    // index -1: the characters on the selected lines that are not selected.
    int LineLength(int index = -1) const;
    void LineScroll(int lines, int chars = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetFirstVisibleLine() const;
    void SetMargins(UINT left, UINT right);
    DWORD GetMargins() const;
    CPoint PosFromChar(UINT index) const;
    // The character in the low word, its line in the high word.
    int CharFromPos(CPoint point) const;
    void EmptyUndoBuffer();
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};

/*
 * Turns each CEdit method into one or two messages to the edit window and unpacks the answer. The
 * object keeps no text, selection or other editing state of its own, so whatever it reports is
 * what the window says at that moment. Most of the work is packing: results squeezed into 16-bit
 * words, signs that must survive the trip, and a line buffer that carries its own size.
 */
#include "platform/controls/Edit.h"

#include <cstring>
#include <vector>

#include "platform/controls/ControlClasses.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to be registered before a window of it can be made.
    RegisterStandardControls();
    return CWnd::Create(kEditClass, nullptr, style, rect, parent, id);
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE); }
void CEdit::GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

DWORD CEdit::GetSel() const
{
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Each end is cut to 16 bits: position 70000 comes back as 4464. The overload with two ints
    // keeps the full values.
    return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

void CEdit::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

int CEdit::GetLine(int line, LPTSTR buffer, int maxLength) const
{
    // The buffer's first WORD tells the control how much it may write, so a buffer too small for
    // that WORD cannot be used.
    if (!buffer || maxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    const WORD size = static_cast<WORD>(maxLength > 0xFFFF ? 0xFFFF : maxLength);
    // Copied as bytes because a text buffer need not be aligned for a WORD. The line's text then
    // overwrites it.
    std::memcpy(buffer, &size, sizeof(size));
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

int CEdit::GetLine(int line, CString& text) const
{
    // LineLength takes a character index, not a line number, so the line's first character is
    // looked up first. A negative index counts as an empty line.
    const int index = LineIndex(line);
    const int length = index < 0 ? 0 : LineLength(index);
    // Room for the size WORD even when the line is empty: length 0 still gives 3 bytes.
    std::vector<char> buffer(static_cast<size_t>(length) + sizeof(WORD) + 1, 0);
    const int n = GetLine(line, buffer.data(), static_cast<int>(buffer.size()));
    // The copied text need not end in a zero, so the count sets the length.
    text = CString(buffer.data(), n);
    return n;
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    // The words are widened as signed numbers, so that 0xFFFF arrives as -1 and keeps its special
    // meaning as start or end.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(selection))), static_cast<int>(static_cast<short>(HIWORD(selection))),
           noScroll);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    // Null acts as empty text, which deletes the selection.
    SendMessage(EM_REPLACESEL, canUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(text ? text : ""));
}

// Passed as an unsigned byte; a character above 0x7F would otherwise be sign-extended into a huge
// wParam.
void CEdit::SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
void CEdit::SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CEdit::SetRectNP(LPCRECT rect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(rect)); }
void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
int CEdit::LineFromChar(int index) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index))); }
int CEdit::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
int CEdit::LineLength(int index) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index))); }
// The message takes characters in wParam and lines in lParam, the reverse of this method's order.
void CEdit::LineScroll(int lines, int chars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE)); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }

void CEdit::SetMargins(UINT left, UINT right)
{
    // Both flags are set, so a call replaces both margins; to change one, pass the other's present
    // value along.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(static_cast<WORD>(left), static_cast<WORD>(right)));
}

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }

CPoint CEdit::PosFromChar(UINT index) const
{
    const LRESULT r = SendMessage(EM_POSFROMCHAR, index);
    // Signed words, because a character scrolled out to the left or above has negative
    // coordinates: 0xFFF6 means -10.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint point) const
{
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}

void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

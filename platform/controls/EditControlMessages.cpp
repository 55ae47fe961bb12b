// The edit control's message map: keys, mouse, focus, the clipboard
// messages and the EM_ requests, and the class procedure.
#include <algorithm>
#include <cstring>

#include "platform/controls/Clipboard.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/EditContextMenu.h"
#include "platform/controls/EditControl.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowClass.h"

namespace {

// Turns window messages into calls on the edit control's text, layout and view. Keys, menu choices
// and clipboard messages meet in shared edit methods such as CutSel and UndoEdit, while the EM_
// queries read m_t, m_layout and the scroll fields. A new font, size or set of margins lays the
// text out again. Focus calls, notifications and the context menu can run outside code that
// destroys the window, so handlers that go on afterwards keep the handle in a local and test
// IsWindow before touching the object. Dragging rests on m_tracking together with the mouse
// capture.
bool KeyDown(int vk)
{
    // The high bit marks a key that is held, which makes the short negative; the low toggle bit
    // alone leaves it positive.
    return GetKeyState(vk) < 0;
}

}  // namespace

// Messages without an entry here fall through to the map of CControlState. WM_UNDO and EM_UNDO
// share one handler.
BEGIN_MESSAGE_MAP(CEditControl, CControlState)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_SIZE()
    ON_WM_STYLECHANGED()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_COPY, OnCopy)
    ON_MESSAGE(WM_CUT, OnCut)
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_MESSAGE(WM_CLEAR, OnClear)
    ON_MESSAGE(WM_UNDO, OnUndo)
    ON_MESSAGE(EM_UNDO, OnUndo)
    ON_MESSAGE(EM_GETSEL, OnGetSel)
    ON_MESSAGE(EM_SETSEL, OnSetSel)
    ON_MESSAGE(EM_SCROLLCARET, OnScrollCaret)
    ON_MESSAGE(EM_REPLACESEL, OnReplaceSel)
    ON_MESSAGE(EM_GETMODIFY, OnGetModify)
    ON_MESSAGE(EM_SETMODIFY, OnSetModify)
    ON_MESSAGE(EM_CANUNDO, OnCanUndo)
    ON_MESSAGE(EM_EMPTYUNDOBUFFER, OnEmptyUndoBuffer)
    ON_MESSAGE(EM_LIMITTEXT, OnLimitText)
    ON_MESSAGE(EM_GETLIMITTEXT, OnGetLimitText)
    ON_MESSAGE(EM_GETLINECOUNT, OnGetLineCount)
    ON_MESSAGE(EM_LINEINDEX, OnLineIndex)
    ON_MESSAGE(EM_LINELENGTH, OnLineLength)
    ON_MESSAGE(EM_LINEFROMCHAR, OnLineFromChar)
    ON_MESSAGE(EM_GETLINE, OnGetLine)
    ON_MESSAGE(EM_GETFIRSTVISIBLELINE, OnGetFirstVisibleLine)
    ON_MESSAGE(EM_LINESCROLL, OnLineScroll)
    ON_MESSAGE(EM_SCROLL, OnScroll)
    ON_MESSAGE(EM_SETPASSWORDCHAR, OnSetPasswordChar)
    ON_MESSAGE(EM_GETPASSWORDCHAR, OnGetPasswordChar)
    ON_MESSAGE(EM_SETREADONLY, OnSetReadOnly)
    ON_MESSAGE(EM_SETMARGINS, OnSetMargins)
    ON_MESSAGE(EM_GETMARGINS, OnGetMargins)
    ON_MESSAGE(EM_GETRECT, OnGetRect)
    ON_MESSAGE(EM_SETRECT, OnSetRect)
    ON_MESSAGE(EM_SETRECTNP, OnSetRectNP)
    ON_MESSAGE(EM_POSFROMCHAR, OnPosFromChar)
    ON_MESSAGE(EM_CHARFROMPOS, OnCharFromPos)
    ON_MESSAGE(EM_SETTABSTOPS, OnSetTabStops)
END_MESSAGE_MAP()

bool CEditControl::ForwardToCombo(UINT vk)
{
    // The key goes to the parent only when that is a combo box. A false answer means the combo box
    // did not take the key, and the caller then handles it as ordinary editing.
    HWND parent = GetParent(m_hwnd);
    if (!parent || GetClassName(parent).CompareNoCase(kComboBoxClass) != 0)
        return false;
    return SendMessage(parent, CBX_EDITKEY, vk, 0) != 0;
}

// ---- the window ----------------------------------------------------------

BOOL CEditControl::OnNcCreate(LPCREATESTRUCT cs)
{
    // Password() goes by the character, not the style, so the style has to be turned into a
    // character here. Multi-line controls get none.
    if (cs && (cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE))
        m_passwordChar = '*';
    Default();
    // Only stores the text; OnCreate makes the first layout from it.
    m_t.SetText(cs && cs->lpszName ? cs->lpszName : "");
    return TRUE;
}

int CEditControl::OnCreate(LPCREATESTRUCT)
{
    Relayout();
    UpdateScrollBars();
    return 0;
}

void CEditControl::OnDestroy()
{
    // The timer's callback holds a pointer to this object, so it must be stopped while the object
    // still exists.
    StopBlink();
}

LRESULT CEditControl::OnSetText(WPARAM, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    m_t.SetText(text ? text : "");
    // The old scroll position belongs to the old text. It is reset before Changed, which lays out
    // and shows the new one. Changed can also lose the window, so no member is used after it.
    m_scrollX = 0;
    m_firstLine = 0;
    Changed();
    return TRUE;
}

LRESULT CEditControl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    const int max = static_cast<int>(wParam);
    if (!buffer || max <= 0)
        return 0;
    // The buffer size counts the terminator: with "hello" and a size of 4, three characters and a
    // zero are written and 3 is returned. The real text is copied, not the password characters in
    // m_display.
    const int n = std::min(m_t.Length(), max - 1);
    std::memcpy(buffer, m_t.Text().data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CEditControl::OnGetTextLength(WPARAM, LPARAM)
{
    return m_t.Length();
}

LRESULT CEditControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    SetFontHandle(reinterpret_cast<CFont*>(wParam));
    // Drops the height kept for the old font. This has to come before the layout and the
    // scrolling, which would otherwise work with stale metrics.
    m_lineHeight = -1;
    Relayout();
    ScrollToCaret();
    if (LOWORD(lParam))
        InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

void CEditControl::OnSize(UINT, int, int)
{
    Reformat();
}

void CEditControl::OnStyleChanged(int, STYLESTRUCT*)
{
    Reformat();
}

void CEditControl::OnEnable(BOOL enable)
{
    // A disabled window must not keep the mouse. Releasing it brings WM_CAPTURECHANGED, and
    // OnCaptureChanged then ends the drag.
    if (!enable && m_tracking)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

BOOL CEditControl::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, because OnPaint fills the whole client area itself; erasing here
    // as well would flicker.
    return TRUE;
}

UINT CEditControl::OnGetDlgCode()
{
    // DLGC_HASSETSEL lets a dialog select the whole text when Tab moves the focus here. The arrows
    // are claimed so that they move the caret and not the focus.
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A multi-line control needs Enter and Tab as text, so it takes them from the dialog.
    if (Multi())
        code |= DLGC_WANTALLKEYS;
    // Enter and Esc close a dropped combo box list.
    if (HWND parent = GetParent(m_hwnd);
        parent && GetClassName(parent).CompareNoCase(kComboBoxClass) == 0 &&
        SendMessage(parent, CB_GETDROPPEDSTATE, 0, 0))
        code |= DLGC_WANTALLKEYS;
    return code;
}

void CEditControl::OnSetFocus(HWND)
{
    m_focused = true;
    StartBlink();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // Sent last, because the parent may do anything in reply, even destroy this window.
    Notify(EN_SETFOCUS);
}

void CEditControl::OnKillFocus(HWND)
{
    m_focused = false;
    StopBlink();
    if (m_tracking)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    Notify(EN_KILLFOCUS);
}

// ---- keys ----------------------------------------------------------------

void CEditControl::OnChar(UINT code, UINT, UINT)
{
    // The unsigned type keeps characters from 0x80 up above the 0x20 tests below; as a signed char
    // they would be negative and be dropped as control codes.
    const auto ch = static_cast<unsigned char>(code);
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as these control codes. They are handled ahead of
    // the read-only test, so copying still works in a read-only control.
    switch (ch) {
    case 0x03: CopySel(); return;
    case 0x16: PasteClip(); return;
    case 0x18: CutSel(); return;
    case 0x1A: UndoEdit(); return;
    default: break;
    }
    if (ReadOnly()) {
        // Only a key that would have changed the text is refused aloud; other control codes are
        // ignored quietly.
        if (ch >= 0x20 || ch == 0x08)
            Refused();
        return;
    }
    if (ch == 0x08) {
        Backspace();
        return;
    }
    // Either code becomes the pair "\r\n", the line break stored in the text. A single-line
    // control swallows Enter.
    if (ch == '\r' || ch == '\n') {
        if (Multi())
            UserReplace("\r\n", CEditText::Undo::Typing, true);
        return;
    }
    if (ch == '\t') {
        if (Multi())
            Typed(ch);
        return;
    }
    if (ch < 0x20 || ch == 0x7F)
        return;
    Typed(ch);
}

void CEditControl::OnKeyDown(UINT vk, UINT, UINT)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    // An enclosing combo box gets the first chance at the keys that move in, open or close its
    // list. If it declines, they go on to the switch below.
    if ((vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_F4 || vk == VK_RETURN ||
         vk == VK_ESCAPE) &&
        ForwardToCombo(vk))
        return;
    switch (vk) {
    case VK_DELETE:
        if (ReadOnly())
            return;
        // Shift+Delete is the older shortcut for cut, as Ctrl+Insert and Shift+Insert below are
        // for copy and paste.
        if (shift)
            CutSel();
        else
            DeleteForward();
        return;
    case VK_INSERT:
        // Ctrl is tested first, so with both keys held Insert copies.
        if (ctrl)
            CopySel();
        else if (shift)
            PasteClip();
        return;
    default:
        // Printable keys also pass through here; their text comes separately through OnChar.
        KeyMove(vk);
        return;
    }
}

void CEditControl::OnSysKeyDown(UINT vk, UINT, UINT flags)
{
    // With Alt held the arrows arrive as system keys, so the combo box is asked here too.
    if ((vk == VK_UP || vk == VK_DOWN) && ForwardToCombo(vk))
        return;
    if (vk == VK_BACK && (flags & KF_ALTDOWN)) {
        UndoEdit();
        return;
    }
    // Default processing has to see the remaining system keys, or Alt+F4 and the menu keys would
    // stop working.
    Default();
}

// ---- mouse ---------------------------------------------------------------

void CEditControl::OnLButtonDown(UINT flags, CPoint point)
{
    const HWND hwnd = m_hwnd;
    if (!m_focused) {
        SetFocus(hwnd);
        // Taking the focus runs foreign handlers, which may destroy the window or pass the focus
        // on. IsWindow comes first because m_focused can be read only while the object exists.
        if (!IsWindow(hwnd) || !m_focused)
            return;
    }
    // Shift extends the selection from its present anchor; a plain click starts a new one, which
    // OnMouseMove then extends.
    MoveCaret(PosFromPoint(point), (flags & MK_SHIFT) != 0);
    m_tracking = true;
    SetCapture(hwnd);
}

void CEditControl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_tracking && (flags & MK_LBUTTON)) {
        const int pos = PosFromPoint(point);
        // Small movements within one character change nothing, so they cause no scrolling or
        // redrawing.
        if (pos != m_t.Caret())
            MoveCaret(pos, true);
    }
}

void CEditControl::OnLButtonUp(UINT, CPoint)
{
    if (m_tracking) {
        // Cleared before the release, so the drag is already over when WM_CAPTURECHANGED comes in.
        // The capture is given back only if this window still holds it.
        m_tracking = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }
}

void CEditControl::OnCaptureChanged(HWND)
{
    // Also reached when another window takes the capture, in which case no button-up message would
    // arrive to end the drag.
    m_tracking = false;
}

void CEditControl::OnLButtonDblClk(UINT, CPoint point)
{
    const HWND hwnd = m_hwnd;
    if (!m_focused) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    const int pos = PosFromPoint(point);
    // The word is found around the clicked position, not around the caret.
    const int start = m_t.WordStart(pos);
    const int end = m_t.WordEnd(pos);
    m_t.SetSel(start, end);
    ScrollToCaret();
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CEditControl::OnContextMenu(HWND, CPoint screen)
{
    const HWND hwnd = m_hwnd;
    if (!m_focused)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    // The menu works from this snapshot. With empty text allSelected is true as well, since both
    // ends are 0, so hasText is needed to tell the two cases apart.
    EditMenuState state;
    state.canUndo = m_t.CanUndo() && !ReadOnly();
    state.hasSelection = m_t.HasSelection();
    state.readOnly = ReadOnly();
    state.password = Password();
    state.canPaste = IsClipboardTextAvailable() != FALSE;
    state.hasText = m_t.Length() > 0;
    state.allSelected = m_t.SelStart() == 0 && m_t.SelEnd() == m_t.Length();
    // WM_CONTEXTMENU carries (-1, -1) when it comes from the keyboard.
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: at the caret.
        POINT p = PointOf(m_t.Caret());
        ClientToScreen(hwnd, &p);
        screen = p;
    }
    const UINT command = TrackEditContextMenu(hwnd, screen, state);
    // The window may have gone while the menu was open. A command of 0 means that nothing was
    // chosen.
    if (!IsWindow(hwnd) || command == 0)
        return;
    // The command is itself a message number and is sent back to this window. Select all needs its
    // own branch because it takes the parameters 0 and -1 instead of zeros.
    if (command == EM_SETSEL) {
        SendMessage(hwnd, EM_SETSEL, 0, -1);
        return;
    }
    SendMessage(hwnd, command, 0, 0);
}

void CEditControl::OnVScroll(UINT code, UINT pos, HWND)
{
    Scroll(true, code, pos);
}

void CEditControl::OnHScroll(UINT code, UINT pos, HWND)
{
    Scroll(false, code, pos);
}

BOOL CEditControl::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!Multi() || !(Style() & WS_VSCROLL))
        return static_cast<BOOL>(Default());
    // Multiplying before dividing keeps parts of a notch: a delta of 120 moves three lines up and
    // 40 moves one, while 30 gives 90 / 120 and moves none.
    m_firstLine -= 3 * delta / WHEEL_DELTA;
    ClampScroll();
    UpdateScrollBars();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return FALSE;
}

// ---- the clipboard and undo ----------------------------------------------

LRESULT CEditControl::OnCopy(WPARAM, LPARAM)
{
    CopySel();
    return 0;
}

LRESULT CEditControl::OnCut(WPARAM, LPARAM)
{
    CutSel();
    return 0;
}

LRESULT CEditControl::OnPaste(WPARAM, LPARAM)
{
    PasteClip();
    return 0;
}

LRESULT CEditControl::OnClear(WPARAM, LPARAM)
{
    ClearSel();
    return 0;
}

LRESULT CEditControl::OnUndo(WPARAM, LPARAM)
{
    if (ReadOnly() || !m_t.CanUndo())
        return FALSE;
    UndoEdit();
    return TRUE;
}

// ---- selection and text --------------------------------------------------

LRESULT CEditControl::OnGetSel(WPARAM wParam, LPARAM lParam)
{
    const DWORD s = static_cast<DWORD>(m_t.SelStart());
    const DWORD e = static_cast<DWORD>(m_t.SelEnd());
    if (wParam)
        std::memcpy(reinterpret_cast<void*>(wParam), &s, sizeof(s));
    if (lParam)
        std::memcpy(reinterpret_cast<void*>(lParam), &e, sizeof(e));
    // The packed answer has 16 bits for each end. Beyond 65535 it is -1, but the pointers above
    // have already received the full values. A selection from 2 to 5 packs as 0x00050002.
    if (s > 0xFFFF || e > 0xFFFF)
        return -1;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
}

LRESULT CEditControl::OnSetSel(WPARAM wParam, LPARAM lParam)
{
    int start = static_cast<int>(static_cast<INT_PTR>(wParam));
    int end = static_cast<int>(lParam);
    // A start of -1 drops the selection and leaves the caret where it is. Otherwise a negative end
    // means the end of the text, so 0 and -1 select everything.
    if (start == -1) {
        m_t.SetSel(m_t.Caret(), m_t.Caret());
    } else {
        if (end < 0 || end > m_t.Length())
            end = m_t.Length();
        if (start < 0)
            start = m_t.Length();
        m_t.SetSel(start, end);
    }
    // The column kept for up and down belonged to the old caret position.
    m_goalX = -1;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CEditControl::OnScrollCaret(WPARAM, LPARAM)
{
    ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT CEditControl::OnReplaceSel(WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    const char* text = reinterpret_cast<const char*>(lParam);
    std::string_view with = text ? text : "";
    // The selected range is passed along because its characters make room for the new ones. A
    // shorter result means the limit cut the text, and the parent hears of that before the edit is
    // made.
    std::string_view fitted = m_t.FitToLimit(m_t.SelStart(), m_t.SelEnd(), with);
    if (fitted.size() < with.size()) {
        Notify(EN_MAXTEXT);
        if (!IsWindow(hwnd))
            return 0;
    }
    // A nonzero wParam makes the replacement a step that can be undone.
    if (m_t.ReplaceSel(fitted, wParam ? CEditText::Undo::Step : CEditText::Undo::None))
        Changed();
    return 0;
}

LRESULT CEditControl::OnGetModify(WPARAM, LPARAM)
{
    return m_t.Modified() ? TRUE : FALSE;
}

LRESULT CEditControl::OnSetModify(WPARAM wParam, LPARAM)
{
    m_t.SetModified(wParam != 0);
    return 0;
}

LRESULT CEditControl::OnCanUndo(WPARAM, LPARAM)
{
    return m_t.CanUndo() ? TRUE : FALSE;
}

LRESULT CEditControl::OnEmptyUndoBuffer(WPARAM, LPARAM)
{
    m_t.EmptyUndo();
    return 0;
}

LRESULT CEditControl::OnLimitText(WPARAM wParam, LPARAM)
{
    // The minimum is taken in the unsigned type, so a huge value becomes kMaxLimit and does not
    // turn negative in the cast.
    m_t.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, CEditText::kMaxLimit)));
    return 0;
}

LRESULT CEditControl::OnGetLimitText(WPARAM, LPARAM)
{
    return m_t.Limit();
}

// ---- lines ---------------------------------------------------------------

LRESULT CEditControl::OnGetLineCount(WPARAM, LPARAM)
{
    return Multi() ? m_layout.LineCount() : 1;
}

LRESULT CEditControl::OnLineIndex(WPARAM wParam, LPARAM)
{
    int line = static_cast<int>(static_cast<INT_PTR>(wParam));
    // Line -1 stands for the line with the caret. A line past the last one answers -1, not 0,
    // which is a valid start.
    if (line == -1)
        line = m_layout.LineOf(m_t.Caret());
    if (line < 0 || line >= m_layout.LineCount())
        return -1;
    return m_layout.Line(line).start;
}

LRESULT CEditControl::OnLineLength(WPARAM wParam, LPARAM)
{
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (index == -1) {
        // The characters on the selected lines that are not selected.
        const int first = m_layout.LineOf(m_t.SelStart());
        const int last = m_layout.LineOf(m_t.SelEnd());
        const EditLine& a = m_layout.Line(first);
        const EditLine& b = m_layout.Line(last);
        // If the line starts at 10 with 20 characters and 14 to 18 is selected, 4 lie before and
        // 12 after, so the answer is 16. The maximum covers a selection that ends beyond the
        // line's counted characters.
        const int before = m_t.SelStart() - a.start;
        const int after = std::max(0, b.start + b.length - m_t.SelEnd());
        return std::max(0, before) + after;
    }
    if (index < 0 || index > m_t.Length())
        return 0;
    return m_layout.Line(m_layout.LineOf(index)).length;
}

LRESULT CEditControl::OnLineFromChar(WPARAM wParam, LPARAM)
{
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (index == -1)
        index = m_t.SelStart();
    return m_layout.LineOf(std::clamp(index, 0, m_t.Length()));
}

LRESULT CEditControl::OnGetLine(WPARAM wParam, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    const int line = static_cast<int>(wParam);
    if (!buffer || line < 0 || line >= m_layout.LineCount())
        return 0;
    WORD size = 0;
    // The caller puts the buffer size into its first word, so it must be read before the copy
    // overwrites it.
    std::memcpy(&size, buffer, sizeof(size));
    const EditLine& l = m_layout.Line(line);
    const int n = std::min<int>(l.length, size);
    std::memcpy(buffer, m_t.Text().data() + l.start, static_cast<size_t>(n));
    // The zero is added only where there is room: 12 characters fit a size of 20 with a
    // terminator, while a size of 5 receives five characters and none.
    if (n < size)
        buffer[n] = 0;
    return n;
}

LRESULT CEditControl::OnGetFirstVisibleLine(WPARAM, LPARAM)
{
    // A single-line control answers with the first visible character instead, found from the pixel
    // scroll.
    return Multi() ? m_firstLine : m_layout.PosAt(0, m_scrollX);
}

LRESULT CEditControl::OnLineScroll(WPARAM wParam, LPARAM lParam)
{
    if (!Multi())
        return FALSE;
    m_firstLine += static_cast<int>(lParam);
    // Horizontal steps are counted in characters, taken as half a line height each: 3 steps at a
    // height of 16 move 24 pixels.
    m_scrollX += static_cast<int>(static_cast<INT_PTR>(wParam)) * std::max(1, LineHeightPx() / 2);
    ClampScroll();
    UpdateScrollBars();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT CEditControl::OnScroll(WPARAM wParam, LPARAM)
{
    if (!Multi())
        return FALSE;
    const int old = m_firstLine;
    SendMessage(m_hwnd, WM_VSCROLL, wParam, 0);
    // The low word is the distance really moved after clamping, which may be less than was asked.
    // One line up gives 0xFFFF.
    return MAKELONG(static_cast<WORD>(m_firstLine - old), TRUE);
}

// ---- looks ---------------------------------------------------------------

LRESULT CEditControl::OnSetPasswordChar(WPARAM wParam, LPARAM)
{
    m_passwordChar = static_cast<char>(wParam);
    // Keeps the style in step with the character; a zero character removes it and shows the text
    // plainly.
    ModifyStyle(m_hwnd, m_passwordChar ? 0 : ES_PASSWORD, m_passwordChar ? ES_PASSWORD : 0, 0);
    Reformat();
    return 0;
}

LRESULT CEditControl::OnGetPasswordChar(WPARAM, LPARAM)
{
    return static_cast<unsigned char>(m_passwordChar);
}

LRESULT CEditControl::OnSetReadOnly(WPARAM wParam, LPARAM)
{
    ModifyStyle(m_hwnd, wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0, 0);
    // OnPaint picks its colours by this style, so the change has to be redrawn.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT CEditControl::OnSetMargins(WPARAM wParam, LPARAM lParam)
{
    const UINT flags = static_cast<UINT>(wParam);
    // With EC_USEFONTINFO both margins return to the default and lParam is ignored. Otherwise a
    // margin whose flag is missing keeps its value.
    const bool useFont = flags == EC_USEFONTINFO;
    if (useFont || (flags & EC_LEFTMARGIN))
        m_leftMargin = useFont ? kDefaultMargin : LOWORD(lParam);
    if (useFont || (flags & EC_RIGHTMARGIN))
        m_rightMargin = useFont ? kDefaultMargin : HIWORD(lParam);
    Reformat();
    return 0;
}

LRESULT CEditControl::OnGetMargins(WPARAM, LPARAM)
{
    return MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin));
}

LRESULT CEditControl::OnGetRect(WPARAM, LPARAM lParam)
{
    if (auto* r = reinterpret_cast<RECT*>(lParam))
        *r = FormatRect();
    return 0;
}

LRESULT CEditControl::OnSetRect(WPARAM, LPARAM lParam)
{
    SetFormatRect(reinterpret_cast<const RECT*>(lParam), true);
    return 0;
}

LRESULT CEditControl::OnSetRectNP(WPARAM, LPARAM lParam)
{
    SetFormatRect(reinterpret_cast<const RECT*>(lParam), false);
    return 0;
}

LRESULT CEditControl::OnPosFromChar(WPARAM wParam, LPARAM)
{
    // An index out of range is answered with the nearest end of the text.
    const int index = std::clamp(static_cast<int>(wParam), 0, m_t.Length());
    const CPoint p = PointOf(index);
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT CEditControl::OnCharFromPos(WPARAM, LPARAM lParam)
{
    // These macros keep the sign, so points left of or above the client area stay negative.
    const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const int pos = PosFromPoint(p);
    return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(m_layout.LineOf(pos)));
}

LRESULT CEditControl::OnSetTabStops(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CEditControl>(hwnd, message, wParam, lParam);
}

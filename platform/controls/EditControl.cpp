// The edit control's editing: the layout of the text in the formatting
// rectangle, scrolling, and the changes typing, the clipboard and undo
// make, each through the cycle of notifications.
#include "platform/controls/EditControl.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/controls/Clipboard.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlText.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/Sound.h"

namespace {

bool KeyDown(int vk)
{
    // The high bit of the state means down and makes the value negative; the low bit, the toggle
    // state, does not count.
    return GetKeyState(vk) < 0;
}

}  // namespace

CEditControl::CEditControl(HWND hwnd) : CControlState(hwnd), m_measureImage(1, 1)
{
    // Text is measured on a one-pixel image of the control's own, so layout needs no window device
    // context and works outside painting.
    m_measureDC = CDC::ForImage(m_measureImage);
}

CEditControl::~CEditControl()
{
    StopBlink();
}

// ---- layout --------------------------------------------------------------

CRect CEditControl::FormatRect() const
{
    if (m_customRect)
        return m_rect;
    CRect c;
    GetClientRect(m_hwnd, &c);
    c.left += m_leftMargin;
    c.right -= m_rightMargin;
    // Margins wider than the window leave a width of 0, not a negative one: 10 pixels with margins
    // 8 and 6 give left 8, right 4, and right becomes 8.
    if (c.right < c.left)
        c.right = c.left;
    return c;
}

int CEditControl::LineHeightPx()
{
    // Measured on first need and then kept; a negative value means not yet measured. The result is
    // at least 1 because other methods divide by it.
    if (m_lineHeight < 0) {
        CFont* old = m_measureDC->SelectObject(Font());
        m_lineHeight = std::max(1, look::LineHeight(*m_measureDC));
        m_measureDC->SelectObject(old);
    }
    return m_lineHeight;
}

int CEditControl::VisibleLines()
{
    return std::max(1, FormatRect().Height() / LineHeightPx());
}

// Rebuilds the line table from the text, font and formatting width. Whatever changes one of these
// must call this before positions are turned into points or back.
void CEditControl::Relayout()
{
    const std::string& text = m_t.Text();
    // One mask character for each byte of text, so an index into the display is also an index into
    // the text.
    m_display = Password() ? std::string(text.size(), m_passwordChar) : text;
    CDC* dc = m_measureDC.get();
    CFont* font = Font();
    // Fills ends[i] with the width of the text up to and including character i. INT_MAX sets no
    // width limit, and the font is selected only for the duration of the call.
    CEditLayout::Measure measure = [dc, font](std::string_view s, std::vector<int>& ends) {
        ends.assign(s.size(), 0);
        if (s.empty())
            return;
        CFont* old = dc->SelectObject(font);
        dc->GetTextExtentExPoint(s.data(), static_cast<int>(s.size()), INT_MAX, nullptr, ends.data(), nullptr);
        dc->SelectObject(old);
    };
    m_layout.Build(m_display, Multi(), Wraps(), FormatRect().Width(), measure);
}

void CEditControl::Reformat()
{
    Relayout();
    ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CEditControl::SetFormatRect(const RECT* rect, bool redraw)
{
    if (rect) {
        m_customRect = true;
        m_rect = *rect;
    } else {
        m_customRect = false;
    }
    Relayout();
    ScrollToCaret();
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

int CEditControl::AlignOffset(int line)
{
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    // A line outside the layout gets no offset, so callers need not check first.
    if (align == 0 || line < 0 || line >= m_layout.LineCount())
        return 0;
    const EditLine& l = m_layout.Line(line);
    const int width = m_layout.XOf(l.start + l.length);
    const int room = FormatRect().Width() - width;
    // A line as wide as the field or wider starts at the left edge; a negative offset would put
    // its beginning out of reach of scrolling.
    if (room <= 0)
        return 0;
    // With 100 pixels for a 60-pixel line, centring gives 20 and right alignment 39, one pixel
    // short of the edge. Both styles together count as centred.
    return (align & ES_CENTER) && !(align & ES_RIGHT) ? room / 2 : (align == ES_RIGHT ? room - 1 : room / 2);
}

// Window coordinates of the top left of the character at pos, scrolling included. The point may
// lie outside the formatting rectangle. PosFromPoint goes the other way and must use the same
// offsets.
CPoint CEditControl::PointOf(int pos)
{
    const CRect f = FormatRect();
    const int line = m_layout.LineOf(pos);
    int y = f.top;
    if (Multi()) {
        y += (line - m_firstLine) * LineHeightPx();
    } else {
        const int spare = f.Height() - LineHeightPx();
        // A single line sits at most one pixel below the top, however much height is spare, and
        // does not move up when the field is too low.
        y += std::clamp(spare / 2, 0, 1);
    }
    return CPoint(f.left + AlignOffset(line) + m_layout.XOf(pos) - m_scrollX, y);
}

int CEditControl::PosFromPoint(CPoint p)
{
    const CRect f = FormatRect();
    int line = 0;
    if (Multi()) {
        const int dy = p.y - f.top;
        // Rounds down above the rectangle too: with 16-pixel lines, dy -1 to -16 is one line up
        // and -17 is two. Plain division would give 0 for dy -1 to -15, so a drag just above the
        // top would not reach the previous line.
        line = m_firstLine + (dy < 0 ? -1 - (-dy - 1) / LineHeightPx() : dy / LineHeightPx());
        line = std::clamp(line, 0, m_layout.LineCount() - 1);
    }
    return m_t.Valid(m_layout.PosAt(line, p.x - f.left - AlignOffset(line) + m_scrollX));
}

void CEditControl::ClampScroll()
{
    const int width = FormatRect().Width();
    const int widest = Multi() ? m_layout.MaxWidth() : m_layout.XOf(m_t.Length());
    // The extra pixel leaves room for the caret behind the last character: text 120 wide in a
    // field of 100 may scroll to 21, which puts x 120 on the last visible column.
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, widest - width + 1));
    if (Multi())
        m_firstLine = std::clamp(m_firstLine, 0, std::max(0, m_layout.LineCount() - 1));
    else
        m_firstLine = 0;
}

// Moves the view only as far as the caret requires and leaves it alone when the caret is already
// visible. It works from the layout, so Relayout comes first after a change of text.
void CEditControl::ScrollToCaret()
{
    const int caret = m_t.Caret();
    const int width = std::max(1, FormatRect().Width());
    const DWORD style = Style();
    const bool hscroll = Multi() ? !Wraps() : (style & ES_AUTOHSCROLL) != 0;
    if (hscroll) {
        const int x = m_layout.XOf(caret);
        // Jumps a quarter of the width past the caret, so that typing or moving on does not scroll
        // at every character. With width 100, a caret at 30 left of scroll 50 gives 5; one at 200
        // gives 126 before clamping.
        if (x < m_scrollX)
            m_scrollX = std::max(0, x - width / 4);
        else if (x >= m_scrollX + width)
            m_scrollX = x - width + 1 + width / 4;
    } else if (!Multi()) {
        m_scrollX = 0;
    }
    if (Multi()) {
        const int line = m_layout.LineOf(caret);
        const int visible = VisibleLines();
        if (line < m_firstLine)
            m_firstLine = line;
        else if (line >= m_firstLine + visible)
            m_firstLine = line - visible + 1;
    }
    // The jump above may overshoot the end of the text; clamping takes that back before the scroll
    // bars are told.
    ClampScroll();
    UpdateScrollBars();
}

void CEditControl::UpdateScrollBars()
{
    if (!Multi())
        return;
    const DWORD style = Style();
    if (style & WS_VSCROLL) {
        SCROLLINFO si;
        // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, so the
        // client width does not change while the user types.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The range is inclusive: 10 lines run from 0 to 9.
        si.nMax = std::max(0, m_layout.LineCount() - 1);
        si.nPage = static_cast<UINT>(VisibleLines());
        si.nPos = m_firstLine;
        ::SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, m_layout.MaxWidth());
        si.nPage = static_cast<UINT>(std::max(1, FormatRect().Width()));
        si.nPos = m_scrollX;
        ::SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

void CEditControl::Scroll(bool vertical, UINT code, UINT thumb)
{
    if (!Multi())
        return;
    // A reference, so ClampScroll below corrects this same value and the comparison with old sees
    // the final position.
    int& pos = vertical ? m_firstLine : m_scrollX;
    const int line = vertical ? 1 : std::max(1, LineHeightPx());
    // A page keeps one line of the previous view: 10 visible lines scroll by 9.
    const int page = vertical ? std::max(1, VisibleLines() - 1) : std::max(1, FormatRect().Width() - line);
    const int old = pos;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // Deliberately far too large; ClampScroll cuts it to the last position.
    case SB_BOTTOM: pos = INT_MAX / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = static_cast<int>(thumb); break;
    default: return;
    }
    ClampScroll();
    UpdateScrollBars();
    // Scrolling against either end changes nothing, so there is no repaint and no notification.
    if (pos != old) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Notify(vertical ? EN_VSCROLL : EN_HSCROLL);
    }
}

// ---- changes -------------------------------------------------------------

bool CEditControl::Changed()
{
    // A local copy, since m_hwnd cannot be read once a handler has destroyed the control.
    const HWND hwnd = m_hwnd;
    // Laid out before EN_UPDATE too, so that a handler asking for lines or positions gets answers
    // for the new text.
    Relayout();
    ScrollToCaret();
    m_goalX = -1;
    Notify(EN_UPDATE);
    if (!IsWindow(hwnd))
        return false;
    // The handler may have rewritten everything; lay out what is there now.
    Relayout();
    ClampScroll();
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, FALSE);
    // Paints at once, so the change is on screen before EN_CHANGE. Painting can call the parent
    // for colours, hence the second check of the window.
    UpdateWindow(hwnd);
    if (!IsWindow(hwnd))
        return false;
    Notify(EN_CHANGE);
    return IsWindow(hwnd) != FALSE;
}

void CEditControl::Refused()
{
    MessageBeep(0);
}

// The common path of typing and pasting: cut to the limit, test the width, replace the selection,
// then notify. False means nothing was replaced or the window is gone.
bool CEditControl::UserReplace(std::string_view with, CEditText::Undo undo, bool fitLimit)
{
    std::string_view fitted = fitLimit ? m_t.FitToLimit(m_t.SelStart(), m_t.SelEnd(), with) : with;
    // Part of the text may still go in after EN_MAXTEXT. When none fits, a selection is still
    // replaced by nothing, that is, deleted; without one there is nothing to do.
    if (fitted.size() < with.size()) {
        const HWND hwnd = m_hwnd;
        Notify(EN_MAXTEXT);
        if (!IsWindow(hwnd))
            return false;
        if (fitted.empty() && !m_t.HasSelection())
            return false;
    }
    if (!Multi() && !(Style() & ES_AUTOHSCROLL) && !fitted.empty()) {
        // Without horizontal scrolling the text must fit the field.
        std::string probe = m_t.Text();
        // Tries the replacement on a copy, so a refusal leaves text, selection and undo untouched.
        // Text that is too wide is refused whole, not shortened.
        probe.replace(static_cast<size_t>(m_t.SelStart()), static_cast<size_t>(m_t.SelEnd() - m_t.SelStart()), fitted);
        std::vector<int> ends(probe.size(), 0);
        CFont* old = m_measureDC->SelectObject(Font());
        if (!probe.empty())
            m_measureDC->GetTextExtentExPoint(probe.data(), static_cast<int>(probe.size()), INT_MAX, nullptr,
                                              ends.data(), nullptr);
        m_measureDC->SelectObject(old);
        // The last entry is the width of the whole text.
        if (!ends.empty() && ends.back() > FormatRect().Width()) {
            const HWND hwnd = m_hwnd;
            Notify(EN_MAXTEXT);
            if (IsWindow(hwnd))
                Refused();
            return false;
        }
    }
    // No change, no notifications.
    if (!m_t.ReplaceSel(fitted, undo))
        return false;
    return Changed();
}

void CEditControl::Typed(unsigned char ch)
{
    const DWORD style = Style();
    // The case styles act before the digit and limit tests. In the accented range 0xE9 becomes
    // 0xC9, while 0xF7, the division sign, stays as it is.
    if (style & ES_UPPERCASE) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<unsigned char>(ch - 32);
        else if ((ch >= 0xE0 && ch <= 0xFE && ch != 0xF7))
            ch = static_cast<unsigned char>(ch - 32);
    } else if (style & ES_LOWERCASE) {
        ch = FoldCase1252(ch);
    }
    if ((style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
        Refused();
        return;
    }
    const char c = static_cast<char>(ch);
    // Tested here so that a refused key also beeps and leaves the selection in place; UserReplace
    // would delete the selection instead.
    if (m_t.FitToLimit(m_t.SelStart(), m_t.SelEnd(), std::string_view(&c, 1)).empty()) {
        const HWND hwnd = m_hwnd;
        Notify(EN_MAXTEXT);
        if (IsWindow(hwnd))
            Refused();
        return;
    }
    UserReplace(std::string_view(&c, 1), CEditText::Undo::Typing, true);
}

void CEditControl::Backspace()
{
    if (!m_t.HasSelection()) {
        const int caret = m_t.Caret();
        if (caret == 0)
            return;
        // Selects the character before the caret and then deletes it like any selection.
        // PreviousChar, not caret - 1, decides how many bytes go.
        m_t.SetSel(caret, m_t.PreviousChar(caret));
    }
    if (m_t.ReplaceSel({}, CEditText::Undo::Deleting))
        Changed();
}

void CEditControl::DeleteForward()
{
    if (!m_t.HasSelection()) {
        const int caret = m_t.Caret();
        if (caret >= m_t.Length())
            return;
        m_t.SetSel(caret, m_t.NextChar(caret));
    }
    if (m_t.ReplaceSel({}, CEditText::Undo::Deleting))
        Changed();
}

void CEditControl::CopySel()
{
    if (!m_t.HasSelection() || Password())
        return;
    SetClipboardText(CString(m_t.SelectedText()));
}

void CEditControl::CutSel()
{
    // The password test is repeated here because CopySel returns silently: without it the text
    // would be deleted but never copied.
    if (ReadOnly() || Password() || !m_t.HasSelection())
        return;
    CopySel();
    ClearSel();
}

void CEditControl::ClearSel()
{
    if (ReadOnly() || !m_t.HasSelection())
        return;
    if (m_t.ReplaceSel({}, CEditText::Undo::Step))
        Changed();
}

void CEditControl::PasteClip()
{
    if (ReadOnly())
        return;
    CString clip;
    if (!GetClipboardText(clip))
        return;
    // A single-line field takes only the first line of the clipboard; a multiline one takes all of
    // it with its line ends made uniform.
    std::string text = Multi() ? NormalizeLineEnds(clip.str()) : std::string(FirstLine(clip.str()));
    // Nothing to insert leaves the selection alone instead of deleting it.
    if (text.empty())
        return;
    UserReplace(text, CEditText::Undo::Step, true);
}

void CEditControl::UndoEdit()
{
    if (ReadOnly())
        return;
    if (m_t.UndoLast())
        Changed();
}

void CEditControl::MoveCaret(int pos, bool extend)
{
    // Extending keeps the fixed end of the selection; otherwise both ends meet at pos and the
    // selection is gone.
    const int anchor = extend ? m_t.Anchor() : pos;
    m_t.SetSel(anchor, pos);
    ScrollToCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CEditControl::KeyMove(UINT vk)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const int caret = m_t.Caret();
    const int line = m_layout.LineOf(caret);
    const int keepGoal = m_goalX;
    int pos = caret;
    switch (vk) {
    case VK_LEFT:
        // Left without Shift or Ctrl first drops a selection by going to its start, without moving
        // a further character. Right does the same with the end.
        if (!shift && m_t.HasSelection() && !ctrl)
            pos = m_t.SelStart();
        else
            pos = ctrl ? m_t.PreviousWord(caret) : m_t.PreviousChar(caret);
        break;
    case VK_RIGHT:
        if (!shift && m_t.HasSelection() && !ctrl)
            pos = m_t.SelEnd();
        else
            pos = ctrl ? m_t.NextWord(caret) : m_t.NextChar(caret);
        break;
    case VK_HOME:
        pos = ctrl || !Multi() ? 0 : m_layout.Line(line).start;
        break;
    case VK_END: {
        if (ctrl || !Multi()) {
            pos = m_t.Length();
        } else {
            const EditLine& l = m_layout.Line(line);
            pos = l.start + l.length;
        }
        break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi()) {
            // A single line: Up and Down act as Left and Right.
            if (vk == VK_UP)
                pos = m_t.PreviousChar(caret);
            else if (vk == VK_DOWN)
                pos = m_t.NextChar(caret);
            break;
        }
        // The column that vertical moves aim for. From x 120 through a short line the caret lands
        // at that line's end, yet the next Down aims for 120 again.
        const int goal = keepGoal >= 0 ? keepGoal : m_layout.XOf(caret);
        const int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : std::max(1, VisibleLines() - 1);
        const int target = std::clamp(line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step), 0,
                                      m_layout.LineCount() - 1);
        // The view moves by as many lines as the caret, which so keeps its height in the window;
        // MoveCaret then clamps the result.
        if (vk == VK_PRIOR || vk == VK_NEXT)
            m_firstLine += target - line;
        pos = m_t.Valid(m_layout.PosAt(target, goal));
        MoveCaret(pos, shift);
        m_goalX = goal;
        return;
    }
    default:
        return;
    }
    MoveCaret(pos, shift);
    // A horizontal move ends the remembered column, so the next Up or Down starts from the caret's
    // new place.
    m_goalX = -1;
}

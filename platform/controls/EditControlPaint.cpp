// The edit control's drawing: the lines with the selection, the caret and
// its blink.
#include <algorithm>

#include "platform/controls/ControlLook.h"
#include "platform/controls/EditControl.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Paint.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"

// Draws the control and keeps its caret blinking. OnPaint asks for colours, fills the client area,
// clips to the formatting rectangle, passes the visible lines to DrawLine and inverts the caret
// bar last. The blink timer draws nothing itself: it flips m_caretOn and invalidates the caret's
// strip, so the next paint shows or omits the bar on a fresh background.
CRect CEditControl::CaretRect()
{
    const CPoint p = PointOf(m_t.Caret());
    return CRect(p.x, p.y, p.x + 1, p.y + LineHeightPx());
}

void CEditControl::InvalidateCaret()
{
    CRect r = CaretRect();
    r.InflateRect(1, 0);
    InvalidateRect(m_hwnd, &r, FALSE);
}

void CEditControl::StartBlink()
{
    // Restarting first removes a running timer, so there is never a second one flipping m_caretOn.
    StopBlink();
    m_caretOn = true;
    const UINT blink = GetCaretBlinkTime();
    // Without a usable rate no timer starts, and the caret stays on steadily.
    if (blink == 0 || blink == 0xFFFFFFFFu)
        return;
    const HWND hwnd = m_hwnd;
    m_blinkTimer = SetSystemTimer(hwnd, blink, [this, hwnd] {
        if (!IsWindow(hwnd))
            return;
        m_caretOn = !m_caretOn;
        InvalidateCaret();
    });
}

void CEditControl::StopBlink()
{
    if (m_blinkTimer)
        KillSystemTimer(m_blinkTimer);
    m_blinkTimer = 0;
    m_caretOn = false;
}

void CEditControl::DrawLine(CDC& dc, int line, int y, int baseX, bool showSel, COLORREF textColor)
{
    const EditLine& l = m_layout.Line(line);
    if (l.length <= 0 && !(showSel && m_t.HasSelection()))
        return;
    const int x0 = baseX + AlignOffset(line);
    // For a line at 10 with 8 characters and a selection from 14 to 30, s is 4 and e is 8. A line
    // outside the selection gets s equal to e and is drawn plainly.
    const int s = std::clamp(m_t.SelStart() - l.start, 0, l.length);
    // A selection running over the line end shows one blank's width there.
    const int e = std::clamp(m_t.SelEnd() - l.start, 0, l.length);
    const char* base = m_display.data() + l.start;
    auto xAt = [&](int k) { return x0 + m_layout.XOf(l.start + k); };
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColor);
    if (!showSel || s == e) {
        if (l.length > 0)
            dc.TextOut(x0, y, base, l.length);
        return;
    }
    if (s > 0)
        dc.TextOut(x0, y, base, s);
    CRect hi(xAt(s), y, xAt(e), y + LineHeightPx());
    dc.FillSolidRect(&hi, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.TextOut(hi.left, y, base + s, e - s);
    dc.SetTextColor(textColor);
    if (e < l.length)
        dc.TextOut(hi.right, y, base + e, l.length - e);
}

void CEditControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (!dc) {
        EndPaint(m_hwnd, &ps);
        return;
    }
    const bool enabled = Enabled();
    const HWND hwnd = m_hwnd;
    const int saved = dc->SaveDC();
    CFont* oldFont = dc->SelectObject(Font());
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    HBRUSH brush =
        look::RequestControlColors(hwnd, dc, (ReadOnly() || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // The colour request can run foreign code, so the window may be gone.
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    // Read back from the DC, since the answer to the request may have set another colour.
    const COLORREF text = enabled ? dc->GetTextColor() : GetSysColor(COLOR_GRAYTEXT);
    CRect client;
    GetClientRect(hwnd, &client);
    dc->FillRect(&client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    const CRect f = FormatRect();
    dc->IntersectClipRect(&f);
    const bool showSel = m_focused || (Style() & ES_NOHIDESEL);
    if (Multi()) {
        const int h = LineHeightPx();
        for (int line = m_firstLine, y = f.top; line < m_layout.LineCount() && y < f.bottom; ++line, y += h)
            DrawLine(*dc, line, y, f.left - m_scrollX, showSel, text);
    } else {
        DrawLine(*dc, 0, PointOf(0).y, f.left - m_scrollX, showSel, text);
    }
    if (m_focused && m_caretOn && enabled) {
        const CPoint p = PointOf(m_t.Caret());
        CRect caret(p.x, p.y, p.x + 1, p.y + LineHeightPx());
        // A caret at the right edge would be clipped away: at 100 with f.right 100 it moves to 99.
        if (caret.left >= f.right)
            caret.OffsetRect(f.right - 1 - caret.left, 0);
        dc->InvertRect(&caret);
    }
    dc->SelectObject(oldFont);
    dc->RestoreDC(saved);
    EndPaint(hwnd, &ps);
}

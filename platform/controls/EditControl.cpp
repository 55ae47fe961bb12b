// The edit control's class procedure: text, caret and selection on top of
// CEditText and CEditLayout, keys, mouse, clipboard, scrolling, painting
// and the notifications.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/Edit.h"
#include "platform/controls/EditContextMenu.h"
#include "platform/controls/EditLayout.h"
#include "platform/controls/EditText.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/Sound.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowClass.h"

namespace {

constexpr int kDefaultMargin = 1;

bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

class CEditControl : public CControlState {
public:
    explicit CEditControl(HWND hwnd) : CControlState(hwnd), m_measureImage(1, 1)
    {
        m_measureDC = CDC::ForImage(m_measureImage);
    }
    ~CEditControl() override { StopBlink(); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Style helpers.
    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool Wraps() const { return Multi() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    bool Password() const { return !Multi() && m_passwordChar != 0; }

    // Layout and geometry.
    void Relayout();
    CRect FormatRect() const;
    int LineHeightPx();
    int VisibleLines();
    int AlignOffset(int line);
    CPoint PointOf(int pos);
    int PosFromPoint(CPoint p);
    void ScrollToCaret();
    void UpdateScrollBars();
    void ClampScroll();

    // Changes.
    // The cycle every change goes through: relayout, EN_UPDATE, show,
    // EN_CHANGE. Answers false when the window went away meanwhile.
    bool Changed();
    bool UserReplace(std::string_view with, CEditText::Undo undo, bool fitLimit);
    void Typed(unsigned char ch);
    void Backspace();
    void DeleteForward();
    void CopySel();
    void CutSel();
    void PasteClip();
    void ClearSel();
    void UndoEdit();
    void MoveCaret(int pos, bool extend);
    void KeyMove(UINT vk);
    void Refused();

    // Drawing.
    void Paint();
    void DrawLine(CDC& dc, int line, int y, int baseX, bool showSel, COLORREF textColor);
    CRect CaretRect();
    void InvalidateCaret();
    void StartBlink();
    void StopBlink();

    LRESULT SetText(const char* text);
    LRESULT GetText(int max, char* buffer) const;
    LRESULT SetSel(int start, int end);
    LRESULT LineLength(int index);
    void ContextMenu(CPoint screen);
    bool ForwardToCombo(UINT vk);

    CEditText m_t;
    CEditLayout m_layout;
    std::string m_display;   // the text as shown (password characters)
    CImageBuffer m_measureImage;
    std::unique_ptr<CDC> m_measureDC;
    int m_lineHeight = -1;

    int m_leftMargin = kDefaultMargin;
    int m_rightMargin = kDefaultMargin;
    bool m_customRect = false;
    CRect m_rect;           // formatting rectangle set by EM_SETRECT
    char m_passwordChar = 0;

    int m_scrollX = 0;      // pixels
    int m_firstLine = 0;    // multi-line
    int m_goalX = -1;       // up and down keep the column

    bool m_focused = false;
    bool m_caretOn = false;
    UINT_PTR m_blinkTimer = 0;
    bool m_tracking = false;
};

// ---- layout --------------------------------------------------------------

CRect CEditControl::FormatRect() const
{
    if (m_customRect)
        return m_rect;
    CRect c;
    GetClientRect(m_hwnd, &c);
    c.left += m_leftMargin;
    c.right -= m_rightMargin;
    if (c.right < c.left)
        c.right = c.left;
    return c;
}

int CEditControl::LineHeightPx()
{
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

void CEditControl::Relayout()
{
    const std::string& text = m_t.Text();
    m_display = Password() ? std::string(text.size(), m_passwordChar) : text;
    CDC* dc = m_measureDC.get();
    CFont* font = Font();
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

int CEditControl::AlignOffset(int line)
{
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    if (align == 0 || line < 0 || line >= m_layout.LineCount())
        return 0;
    const EditLine& l = m_layout.Line(line);
    const int width = m_layout.XOf(l.start + l.length);
    const int room = FormatRect().Width() - width;
    if (room <= 0)
        return 0;
    return (align & ES_CENTER) && !(align & ES_RIGHT) ? room / 2 : (align == ES_RIGHT ? room - 1 : room / 2);
}

CPoint CEditControl::PointOf(int pos)
{
    const CRect f = FormatRect();
    const int line = m_layout.LineOf(pos);
    int y = f.top;
    if (Multi()) {
        y += (line - m_firstLine) * LineHeightPx();
    } else {
        const int spare = f.Height() - LineHeightPx();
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
        line = m_firstLine + (dy < 0 ? -1 - (-dy - 1) / LineHeightPx() : dy / LineHeightPx());
        line = std::clamp(line, 0, m_layout.LineCount() - 1);
    }
    return m_t.Valid(m_layout.PosAt(line, p.x - f.left - AlignOffset(line) + m_scrollX));
}

void CEditControl::ClampScroll()
{
    const int width = FormatRect().Width();
    const int widest = Multi() ? m_layout.MaxWidth() : m_layout.XOf(m_t.Length());
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, widest - width + 1));
    if (Multi())
        m_firstLine = std::clamp(m_firstLine, 0, std::max(0, m_layout.LineCount() - 1));
    else
        m_firstLine = 0;
}

void CEditControl::ScrollToCaret()
{
    const int caret = m_t.Caret();
    const int width = std::max(1, FormatRect().Width());
    const DWORD style = Style();
    const bool hscroll = Multi() ? !Wraps() : (style & ES_AUTOHSCROLL) != 0;
    if (hscroll) {
        const int x = m_layout.XOf(caret);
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
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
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

// ---- changes -------------------------------------------------------------

bool CEditControl::Changed()
{
    const HWND hwnd = m_hwnd;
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

bool CEditControl::UserReplace(std::string_view with, CEditText::Undo undo, bool fitLimit)
{
    std::string_view fitted = fitLimit ? m_t.FitToLimit(m_t.SelStart(), m_t.SelEnd(), with) : with;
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
        probe.replace(static_cast<size_t>(m_t.SelStart()), static_cast<size_t>(m_t.SelEnd() - m_t.SelStart()), fitted);
        std::vector<int> ends(probe.size(), 0);
        CFont* old = m_measureDC->SelectObject(Font());
        if (!probe.empty())
            m_measureDC->GetTextExtentExPoint(probe.data(), static_cast<int>(probe.size()), INT_MAX, nullptr,
                                              ends.data(), nullptr);
        m_measureDC->SelectObject(old);
        if (!ends.empty() && ends.back() > FormatRect().Width()) {
            const HWND hwnd = m_hwnd;
            Notify(EN_MAXTEXT);
            if (IsWindow(hwnd))
                Refused();
            return false;
        }
    }
    if (!m_t.ReplaceSel(fitted, undo))
        return false;
    return Changed();
}

void CEditControl::Typed(unsigned char ch)
{
    const DWORD style = Style();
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
    std::string text = Multi() ? NormalizeLineEnds(clip.str()) : std::string(FirstLine(clip.str()));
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
        const int goal = keepGoal >= 0 ? keepGoal : m_layout.XOf(caret);
        const int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : std::max(1, VisibleLines() - 1);
        const int target = std::clamp(line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step), 0,
                                      m_layout.LineCount() - 1);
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
    m_goalX = -1;
}

// ---- drawing -------------------------------------------------------------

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
    StopBlink();
    m_caretOn = true;
    const UINT blink = GetCaretBlinkTime();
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

void CEditControl::Paint()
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
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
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
        if (caret.left >= f.right)
            caret.OffsetRect(f.right - 1 - caret.left, 0);
        dc->InvertRect(&caret);
    }
    dc->SelectObject(oldFont);
    dc->RestoreDC(saved);
    EndPaint(hwnd, &ps);
}

// ---- messages ------------------------------------------------------------

LRESULT CEditControl::SetText(const char* text)
{
    m_t.SetText(text ? text : "");
    m_scrollX = 0;
    m_firstLine = 0;
    Changed();
    return TRUE;
}

LRESULT CEditControl::GetText(int max, char* buffer) const
{
    if (!buffer || max <= 0)
        return 0;
    const int n = std::min(m_t.Length(), max - 1);
    std::memcpy(buffer, m_t.Text().data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT CEditControl::SetSel(int start, int end)
{
    if (start == -1) {
        m_t.SetSel(m_t.Caret(), m_t.Caret());
    } else {
        if (end < 0 || end > m_t.Length())
            end = m_t.Length();
        if (start < 0)
            start = m_t.Length();
        m_t.SetSel(start, end);
    }
    m_goalX = -1;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

LRESULT CEditControl::LineLength(int index)
{
    if (index == -1) {
        // The characters on the selected lines that are not selected.
        const int first = m_layout.LineOf(m_t.SelStart());
        const int last = m_layout.LineOf(m_t.SelEnd());
        const EditLine& a = m_layout.Line(first);
        const EditLine& b = m_layout.Line(last);
        const int before = m_t.SelStart() - a.start;
        const int after = std::max(0, b.start + b.length - m_t.SelEnd());
        return std::max(0, before) + after;
    }
    if (index < 0 || index > m_t.Length())
        return 0;
    return m_layout.Line(m_layout.LineOf(index)).length;
}

bool CEditControl::ForwardToCombo(UINT vk)
{
    HWND parent = GetParent(m_hwnd);
    if (!parent || GetClassName(parent).CompareNoCase(kComboBoxClass) != 0)
        return false;
    return SendMessage(parent, CBX_EDITKEY, vk, 0) != 0;
}

void CEditControl::ContextMenu(CPoint screen)
{
    const HWND hwnd = m_hwnd;
    if (!m_focused)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return;
    EditMenuState state;
    state.canUndo = m_t.CanUndo() && !ReadOnly();
    state.hasSelection = m_t.HasSelection();
    state.readOnly = ReadOnly();
    state.password = Password();
    state.canPaste = IsClipboardTextAvailable() != FALSE;
    state.hasText = m_t.Length() > 0;
    state.allSelected = m_t.SelStart() == 0 && m_t.SelEnd() == m_t.Length();
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: at the caret.
        POINT p = PointOf(m_t.Caret());
        ClientToScreen(hwnd, &p);
        screen = p;
    }
    const UINT command = TrackEditContextMenu(hwnd, screen, state);
    if (!IsWindow(hwnd) || command == 0)
        return;
    if (command == EM_SETSEL) {
        SendMessage(hwnd, EM_SETSEL, 0, -1);
        return;
    }
    SendMessage(hwnd, command, 0, 0);
}

LRESULT CEditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = m_hwnd;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && (cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE))
            m_passwordChar = '*';
        DefWindowProc(hwnd, message, wParam, lParam);
        m_t.SetText(cs && cs->lpszName ? cs->lpszName : "");
        return TRUE;
    }
    case WM_CREATE:
        Relayout();
        UpdateScrollBars();
        return 0;
    case WM_DESTROY:
        StopBlink();
        return 0;
    case WM_SETTEXT:
        return SetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return GetText(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return m_t.Length();
    case WM_SETFONT:
        SetFontHandle(reinterpret_cast<CFont*>(wParam));
        m_lineHeight = -1;
        Relayout();
        ScrollToCaret();
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontHandle());
    case WM_SIZE:
    case WM_STYLECHANGED:
        Relayout();
        ScrollToCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        if (!wParam && m_tracking)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (Multi())
            code |= DLGC_WANTALLKEYS;
        // Enter and Esc close a dropped combo box list.
        if (HWND parent = GetParent(m_hwnd);
            parent && GetClassName(parent).CompareNoCase(kComboBoxClass) == 0 &&
            SendMessage(parent, CB_GETDROPPEDSTATE, 0, 0))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS:
        m_focused = true;
        StartBlink();
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        StopBlink();
        if (m_tracking)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_CHAR: {
        const auto ch = static_cast<unsigned char>(wParam);
        switch (ch) {
        case 0x03: CopySel(); return 0;
        case 0x16: PasteClip(); return 0;
        case 0x18: CutSel(); return 0;
        case 0x1A: UndoEdit(); return 0;
        default: break;
        }
        if (ReadOnly()) {
            if (ch >= 0x20 || ch == 0x08)
                Refused();
            return 0;
        }
        if (ch == 0x08) {
            Backspace();
            return 0;
        }
        if (ch == '\r' || ch == '\n') {
            if (Multi())
                UserReplace("\r\n", CEditText::Undo::Typing, true);
            return 0;
        }
        if (ch == '\t') {
            if (Multi())
                Typed(ch);
            return 0;
        }
        if (ch < 0x20 || ch == 0x7F)
            return 0;
        Typed(ch);
        return 0;
    }
    case WM_KEYDOWN: {
        const UINT vk = static_cast<UINT>(wParam);
        const bool shift = KeyDown(VK_SHIFT);
        const bool ctrl = KeyDown(VK_CONTROL);
        if ((vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_F4 || vk == VK_RETURN ||
             vk == VK_ESCAPE) &&
            ForwardToCombo(vk))
            return 0;
        switch (vk) {
        case VK_DELETE:
            if (ReadOnly())
                return 0;
            if (shift)
                CutSel();
            else
                DeleteForward();
            return 0;
        case VK_INSERT:
            if (ctrl)
                CopySel();
            else if (shift)
                PasteClip();
            return 0;
        default:
            KeyMove(vk);
            return 0;
        }
    }
    case WM_SYSKEYDOWN:
        if ((wParam == VK_UP || wParam == VK_DOWN) && ForwardToCombo(static_cast<UINT>(wParam)))
            return 0;
        if (wParam == VK_BACK && (lParam & (1 << 29))) {
            UndoEdit();
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!m_focused) {
            SetFocus(hwnd);
            if (!IsWindow(hwnd) || !m_focused)
                return 0;
        }
        MoveCaret(PosFromPoint(p), (wParam & MK_SHIFT) != 0);
        m_tracking = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking && (wParam & MK_LBUTTON)) {
            const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            const int pos = PosFromPoint(p);
            if (pos != m_t.Caret())
                MoveCaret(pos, true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!m_focused) {
            SetFocus(hwnd);
            if (!IsWindow(hwnd))
                return 0;
        }
        const int pos = PosFromPoint(p);
        const int start = m_t.WordStart(pos);
        const int end = m_t.WordEnd(pos);
        m_t.SetSel(start, end);
        ScrollToCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_CONTEXTMENU:
        ContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        if (!Multi())
            return 0;
        const UINT code = LOWORD(wParam);
        const bool vert = message == WM_VSCROLL;
        int& pos = vert ? m_firstLine : m_scrollX;
        const int line = vert ? 1 : std::max(1, LineHeightPx());
        const int page = vert ? std::max(1, VisibleLines() - 1) : std::max(1, FormatRect().Width() - line);
        const int old = pos;
        switch (code) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = INT_MAX / 2; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = static_cast<int>(HIWORD(wParam)); break;
        default: return 0;
        }
        ClampScroll();
        UpdateScrollBars();
        if (pos != old) {
            InvalidateRect(hwnd, nullptr, FALSE);
            Notify(vert ? EN_VSCROLL : EN_HSCROLL);
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        if (!Multi() || !(Style() & WS_VSCROLL))
            return DefWindowProc(hwnd, message, wParam, lParam);
        m_firstLine -= 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ClampScroll();
        UpdateScrollBars();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;

    case WM_COPY: CopySel(); return 0;
    case WM_CUT: CutSel(); return 0;
    case WM_PASTE: PasteClip(); return 0;
    case WM_CLEAR: ClearSel(); return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (ReadOnly() || !m_t.CanUndo())
            return FALSE;
        UndoEdit();
        return TRUE;

    case EM_GETSEL: {
        const DWORD s = static_cast<DWORD>(m_t.SelStart());
        const DWORD e = static_cast<DWORD>(m_t.SelEnd());
        if (wParam)
            std::memcpy(reinterpret_cast<void*>(wParam), &s, sizeof(s));
        if (lParam)
            std::memcpy(reinterpret_cast<void*>(lParam), &e, sizeof(e));
        if (s > 0xFFFF || e > 0xFFFF)
            return -1;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
    }
    case EM_SETSEL:
        return SetSel(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
    case EM_SCROLLCARET:
        ScrollToCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        std::string_view with = text ? text : "";
        std::string_view fitted = m_t.FitToLimit(m_t.SelStart(), m_t.SelEnd(), with);
        if (fitted.size() < with.size()) {
            Notify(EN_MAXTEXT);
            if (!IsWindow(hwnd))
                return 0;
        }
        if (m_t.ReplaceSel(fitted, wParam ? CEditText::Undo::Step : CEditText::Undo::None))
            Changed();
        return 0;
    }
    case EM_GETMODIFY:
        return m_t.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_t.SetModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return m_t.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_t.EmptyUndo();
        return 0;
    case EM_LIMITTEXT:
        m_t.SetLimit(static_cast<int>(std::min<WPARAM>(wParam, CEditText::kMaxLimit)));
        return 0;
    case EM_GETLIMITTEXT:
        return m_t.Limit();
    case EM_GETLINECOUNT:
        return Multi() ? m_layout.LineCount() : 1;
    case EM_LINEINDEX: {
        int line = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (line == -1)
            line = m_layout.LineOf(m_t.Caret());
        if (line < 0 || line >= m_layout.LineCount())
            return -1;
        return m_layout.Line(line).start;
    }
    case EM_LINELENGTH:
        return LineLength(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case EM_LINEFROMCHAR: {
        int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index == -1)
            index = m_t.SelStart();
        return m_layout.LineOf(std::clamp(index, 0, m_t.Length()));
    }
    case EM_GETLINE: {
        char* buffer = reinterpret_cast<char*>(lParam);
        const int line = static_cast<int>(wParam);
        if (!buffer || line < 0 || line >= m_layout.LineCount())
            return 0;
        WORD size = 0;
        std::memcpy(&size, buffer, sizeof(size));
        const EditLine& l = m_layout.Line(line);
        const int n = std::min<int>(l.length, size);
        std::memcpy(buffer, m_t.Text().data() + l.start, static_cast<size_t>(n));
        if (n < size)
            buffer[n] = 0;
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        return Multi() ? m_firstLine : m_layout.PosAt(0, m_scrollX);
    case EM_LINESCROLL:
        if (!Multi())
            return FALSE;
        m_firstLine += static_cast<int>(lParam);
        m_scrollX += static_cast<int>(static_cast<INT_PTR>(wParam)) * std::max(1, LineHeightPx() / 2);
        ClampScroll();
        UpdateScrollBars();
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_SCROLL: {
        if (!Multi())
            return FALSE;
        const int old = m_firstLine;
        SendMessage(hwnd, WM_VSCROLL, wParam, 0);
        return MAKELONG(static_cast<WORD>(m_firstLine - old), TRUE);
    }
    case EM_SETPASSWORDCHAR:
        m_passwordChar = static_cast<char>(wParam);
        ModifyStyle(hwnd, m_passwordChar ? 0 : ES_PASSWORD, m_passwordChar ? ES_PASSWORD : 0, 0);
        Relayout();
        ScrollToCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(m_passwordChar);
    case EM_SETREADONLY:
        ModifyStyle(hwnd, wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0, 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_SETMARGINS: {
        const UINT flags = static_cast<UINT>(wParam);
        const bool useFont = flags == EC_USEFONTINFO;
        if (useFont || (flags & EC_LEFTMARGIN))
            m_leftMargin = useFont ? kDefaultMargin : LOWORD(lParam);
        if (useFont || (flags & EC_RIGHTMARGIN))
            m_rightMargin = useFont ? kDefaultMargin : HIWORD(lParam);
        Relayout();
        ScrollToCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin));
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = FormatRect();
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
            m_customRect = true;
            m_rect = *r;
        } else {
            m_customRect = false;
        }
        Relayout();
        ScrollToCaret();
        if (message == EM_SETRECT)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_POSFROMCHAR: {
        const int index = std::clamp(static_cast<int>(wParam), 0, m_t.Length());
        const CPoint p = PointOf(index);
        return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
        const CPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const int pos = PosFromPoint(p);
        return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(m_layout.LineOf(pos)));
    }
    case EM_SETTABSTOPS:
        return TRUE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CEditControl>(hwnd, message, wParam, lParam);
}

/*
 * Draws a button from a vertical strip of equally high images and reports clicks to the parent as
 * WM_COMMAND. The creating methods set the label and style first and then meet in CreateButton,
 * which needs both to work out the window's size. Mouse, key and focus handlers keep the hot,
 * tracking, key and check flags; SetCheck also moves the run position, and painting derives the
 * image from this state. Mouse and key releases share Act, and Notify follows only when the check
 * state changed in the way the style requires.
 */
#include "kit/DIBButton.h"

#include <algorithm>

#include "kit/FitFont.h"
#include "kit/TaxMessages.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowClass.h"

namespace {

// Bit 30 of a key message's lParam, as it arrives in the flags word: the
// key was down before, so this is auto-repeat.
constexpr UINT kKeyWasDown = 0x4000;

bool IsClickKey(UINT ch) { return ch == VK_SPACE || ch == VK_RETURN; }

// Room a label on the image leaves each side: the image's bevel and ring,
// and the 2 pixels the focus frame stands out from the text.
constexpr int kLabelMargin = 8;

// The class of every bitmap button: the standard button's class style
// without double clicks (a quick second click is a second click), the
// hand cursor and no background brush, as the button paints every pixel.
LPCTSTR ButtonWindowClass()
{
    // The class is registered on the first call, and later buttons reuse the name.
    static LPCTSTR name = [] {
        UINT style = 0;
        WNDCLASS button;
        if (GetClassInfo(nullptr, "Button", &button))
            style = button.style & ~CS_DBLCLKS;
        return RegisterWindowClass(style, LoadResourceCursor(kHandCursorId), nullptr);
    }();
    return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDIBButton, CWnd)

BEGIN_MESSAGE_MAP(CDIBButton, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_TIMER()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDIBButton::CDIBButton() = default;

CDIBButton::~CDIBButton()
{
    // The window is destroyed while the object is still a CDIBButton, so OnDestroy of this class
    // still runs and lets go of the timer, capture and buffer.
    DestroyWindow();
}

// ---- Images ---------------------------------------------------------------

int CDIBButton::ImageCount(DWORD imageSet, int runLength)
{
    // The strip's order is normal, run, hot, focused, disabled, each there only when its bit is
    // set. Normal, a run of 3 and disabled make 1 + 3 + 1 = 5 images. ImageIndex relies on the
    // same counting.
    int n = 0;
    n += (imageSet & BTN_NORMAL) ? 1 : 0;
    n += ((imageSet & BTN_RUN) && runLength > 0) ? runLength : 0;
    n += (imageSet & BTN_HOT) ? 1 : 0;
    n += (imageSet & BTN_FOCUSED) ? 1 : 0;
    n += (imageSet & BTN_DISABLED) ? 1 : 0;
    return n;
}

int CDIBButton::ImageIndex(DWORD imageSet, int runLength, DWORD state, int runPosition)
{
    const int count = ImageCount(imageSet, runLength);
    if (count <= 0)
        return 0;
    const int normal = (imageSet & BTN_NORMAL) ? 1 : 0;
    const int run = ((imageSet & BTN_RUN) && runLength > 0) ? runLength : 0;
    const int hot = (imageSet & BTN_HOT) ? 1 : 0;
    const int focused = (imageSet & BTN_FOCUSED) ? 1 : 0;
    // A state without an image of its own falls back to the first image. Run positions count from
    // 1: after a normal image, position 2 gives 1 + 2 - 1 = 2. In a strip of normal, a run of 3
    // and disabled, the disabled image is at 1 + 3 = 4.
    int index = 0;
    switch (state) {
    case BTN_RUN:
        if (run)
            index = normal + runPosition - 1;
        break;
    case BTN_HOT:
        if (hot)
            index = normal + run;
        break;
    case BTN_FOCUSED:
        if (focused)
            index = normal + run + hot;
        break;
    case BTN_DISABLED:
        if (imageSet & BTN_DISABLED)
            index = normal + run + hot + focused;
        break;
    default:
        break;
    }
    // A run position outside the run never reaches past the strip.
    return std::clamp(index, 0, count - 1);
}

int CDIBButton::GetImageHeight() const
{
    const int count = ImageCount(m_imageSet, m_runLength);
    // Rows left over by the division are not used: 100 rows for 3 images give 33 each.
    return count > 0 ? m_image.GetHeight() / count : 0;
}

DWORD CDIBButton::GetDrawState() const
{
    // The first test that holds wins, so a disabled button hides its check, and a button that is
    // checked or still running back shows the run rather than the hot or focused image. The handle
    // tests allow a call before the window exists.
    if (m_hWnd && !IsWindowEnabled())
        return BTN_DISABLED;
    if (m_checked || m_runPosition > 0)
        return BTN_RUN;
    if (m_hot)
        return BTN_HOT;
    if (m_hWnd && CWnd::GetFocus() == this)
        return BTN_FOCUSED;
    return BTN_NORMAL;
}

// ---- Creation -------------------------------------------------------------

BOOL CDIBButton::Create(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, int runLength)
{
    return CreateButton(x, y, parent, id, bitmapName, imageSet, runLength, 0);
}

BOOL CDIBButton::CreatePush(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                            LPCTSTR text, int runLength)
{
    m_text = text;
    return CreateButton(x, y, parent, id, bitmapName, imageSet, runLength, 0);
}

BOOL CDIBButton::CreateCheck(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                             LPCTSTR text, int runLength)
{
    m_text = text;
    m_checkStyle = TRUE;
    // The buffer takes its size from the client area, so it can be made only after the window.
    return CreateButton(x, y, parent, id, bitmapName, imageSet, runLength, 0) && MakeBackBuffer();
}

BOOL CDIBButton::CreateRadio(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                             LPCTSTR text, BOOL startsGroup, int runLength)
{
    m_text = text;
    m_radioStyle = TRUE;
    // WS_GROUP marks the first button of a group; SetCheck uses it to find where the group begins
    // and ends.
    return CreateButton(x, y, parent, id, bitmapName, imageSet, runLength, startsGroup ? WS_GROUP : 0) &&
           MakeBackBuffer();
}

BOOL CDIBButton::CreateStateButton(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                                   LPCTSTR text, BOOL startsGroup, int runLength)
{
    m_text = text;
    m_stateStyle = TRUE;
    return CreateButton(x, y, parent, id, bitmapName, imageSet, runLength, startsGroup ? WS_GROUP : 0);
}

BOOL CDIBButton::CreateButton(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                              int runLength, DWORD extraStyle)
{
    // A button that has a window already, or a parent without one, is refused before the image and
    // state are touched.
    if (m_hWnd || !parent || !parent->m_hWnd)
        return FALSE;
    m_imageSet = imageSet;
    m_runLength = std::max(runLength, 0);
    // Press, run and size state from an earlier window is reset, so that the object can be created
    // again.
    m_hot = m_tracking = m_keyDown = m_checked = FALSE;
    m_runPosition = 0;
    m_backBuffer.reset();
    m_textWidth = m_textHeight = 0;
    if (LabelBeside()) {
        // The button has no window yet, so the text is measured on the parent's device context.
        CClientDC dc(parent);
        MeasureText(dc);
    }
    if (!m_image.LoadFromResource(bitmapName))
        return FALSE;
    // A strip without images, or too short to give each a pixel row, has
    // nothing to show.
    if (GetImageHeight() <= 0) {
        m_image.Release();
        return FALSE;
    }
    const CSize size = ButtonSize();
    return CreateEx(0, ButtonWindowClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle, x, y, size.cx,
                    size.cy, parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

CFont* CDIBButton::SelectLabelFont(CDC& dc)
{
    if (m_font)
        return dc.SelectObject(m_font.get());
    return static_cast<CFont*>(dc.SelectStockObject(ANSI_VAR_FONT));
}

void CDIBButton::MeasureText(CDC& dc)
{
    CFont* old = SelectLabelFont(dc);
    const CSize extent = dc.GetTextExtent(m_text);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old)
        dc.SelectObject(old);
    // DrawFace starts a label beside the image 2 pixels plus one average character after it, which
    // leaves 2 pixels at the right for the focus frame. With an image of 20, text of 50 and an
    // average of 6, the width is 20 + 60 = 80, the text runs from 28 to 78 and the frame from 26
    // to 80.
    m_textWidth = extent.cx + tm.tmAveCharWidth + 4;
    m_textHeight = extent.cy;
}

CSize CDIBButton::ButtonSize() const
{
    const int height = std::max(GetImageHeight(), m_textHeight);
    const int width = m_image.GetWidth() + (LabelBeside() ? m_textWidth : 0);
    return CSize(width, height);
}

BOOL CDIBButton::MakeBackBuffer()
{
    // The old buffer goes first, so after a failure there is none and OnPaint draws straight to
    // the window.
    m_backBuffer.reset();
    if (!m_hWnd)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    auto buffer = std::make_unique<CBitmap>();
    CClientDC dc(this);
    if (!buffer->CreateCompatibleBitmap(&dc, std::max<LONG>(client.Width(), 1), std::max<LONG>(client.Height(), 1)))
        return FALSE;
    m_backBuffer = std::move(buffer);
    return TRUE;
}

void CDIBButton::SetFont(LPCTSTR faceName, int points, BOOL bold, BOOL italic)
{
    auto font = std::make_unique<CFont>();
    // Points become pixels at 96 to the inch, multiplied before the division: 10 points give 960 /
    // 72 = 13. The minus sign asks for character height instead of cell height.
    if (!font->CreateFont(-(points * 96 / 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0, 0, 0,
                          DEFAULT_CHARSET, 0, 0, 0, 0, faceName))
        return;
    // The old font is replaced only once the new one exists, so a failure leaves the label as it
    // was.
    m_font = std::move(font);
    if (!m_hWnd)
        return;
    if (LabelBeside()) {
        {
            CClientDC dc(this);
            MeasureText(dc);
        }
        const CSize size = ButtonSize();
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        MakeBackBuffer();
    }
    Invalidate();
}

void CDIBButton::SetTextColor(COLORREF color)
{
    // Nothing is redrawn here; the colour shows at the next paint.
    m_textColor = PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CDIBButton::SetHotTextColor(COLORREF color)
{
    m_hotTextColor = PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color));
}

// ---- Checking and the run -------------------------------------------------

void CDIBButton::SetCheck(BOOL state)
{
    // Reduced to TRUE or FALSE so that the comparison works for any nonzero value.
    state = state ? TRUE : FALSE;
    if (state == m_checked)
        return;
    m_checked = state;
    // One step is taken at once and the timer does the rest: in a run of 3, checking shows 1 now,
    // then 2 and 3; unchecking from there shows 2, then 1 and 0.
    if (state && m_runPosition < m_runLength)
        ++m_runPosition;
    else if (!state && m_runPosition > 0)
        --m_runPosition;
    // Before creation only the state changes; there is nothing to paint, no group to walk and no
    // timer to start.
    if (!m_hWnd)
        return;
    Invalidate();
    UpdateWindow();

    // Checking a radio button unchecks the others of its group. Those calls pass FALSE and so do
    // not enter this block again.
    if (state && IsRadioStyle()) {
        auto radioOf = [](CWnd* wnd) -> CDIBButton* {
            auto* button = DYNAMIC_DOWNCAST(CDIBButton, CWnd::FromHandlePermanent(wnd->m_hWnd));
            return button && button->IsRadioStyle() ? button : nullptr;
        };
        if (!(GetStyle() & WS_GROUP)) {
            // The way back skips windows that are not radio buttons and ends after the one with
            // WS_GROUP, which is still part of the group.
            for (CWnd* w = GetWindow(GW_HWNDPREV); w; w = w->GetWindow(GW_HWNDPREV)) {
                if (CDIBButton* b = radioOf(w))
                    b->SetCheck(FALSE);
                if (w->GetStyle() & WS_GROUP)
                    break;
            }
        }
        for (CWnd* w = GetWindow(GW_HWNDNEXT); w; w = w->GetWindow(GW_HWNDNEXT)) {
            CDIBButton* b = radioOf(w);
            // The way forward is stricter: it ends at the first window that is not a radio button,
            // or at the start of the next group, which is left alone.
            if (!b || (w->GetStyle() & WS_GROUP))
                break;
            b->SetCheck(FALSE);
        }
    }

    // A run of one image is complete after the step above. Otherwise the timer is restarted, so a
    // change of direction halfway gets a full interval.
    if (m_runLength > 1) {
        KillTimer(kRunTimer);
        if ((m_checked && m_runPosition < m_runLength) || (!m_checked && m_runPosition > 0))
            SetTimer(kRunTimer, kRunStepMs);
    }
}

void CDIBButton::OnTimer(UINT_PTR id)
{
    if (id != kRunTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // The direction is read from the check state at each tick, so a reversal goes on from the
    // position reached.
    if (m_checked && m_runPosition < m_runLength)
        ++m_runPosition;
    else if (!m_checked && m_runPosition > 0)
        --m_runPosition;
    Invalidate();
    if ((m_checked && m_runPosition >= m_runLength) || (!m_checked && m_runPosition <= 0))
        KillTimer(kRunTimer);
}

// ---- Mouse ----------------------------------------------------------------

BOOL CDIBButton::HitTest(CPoint point) const
{
    if (!m_hWnd || !IsWindowEnabled())
        return FALSE;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    // With the capture held, points arrive even where another window covers the button; asking
    // which window is under the pointer rules those out.
    const CWnd* under = CWnd::WindowFromPoint(screen);
    return under && under->m_hWnd == m_hWnd;
}

void CDIBButton::ReleaseOwnCapture()
{
    if (CWnd::GetCapture() != this)
        return;
    // Releasing sends WM_CAPTURECHANGED before the call returns; the flag keeps OnCaptureChanged
    // from taking it for a loss to another window.
    m_releasingCapture = true;
    ::ReleaseCapture();
    m_releasingCapture = false;
}

void CDIBButton::OnLButtonDown(UINT, CPoint point)
{
    const BOOL hot = HitTest(point);
    if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
    }
    if (!hot)
        return;
    SetCapture();
    SetFocus();
    m_tracking = TRUE;
    // A push button goes down at the press; the other styles wait for the release.
    if (IsPushStyle())
        SetCheck(TRUE);
}

void CDIBButton::OnMouseMove(UINT, CPoint point)
{
    const BOOL hot = HitTest(point);
    if (CWnd::GetCapture() == this) {
        // Capture held only for hovering ends when the pointer leaves. During a press it stays, so
        // that a release outside is still seen.
        if (!hot && !m_tracking)
            ReleaseOwnCapture();
    } else if (hot) {
        // Held while the pointer is over the button, so that leaving is seen.
        SetCapture();
    }
    if (hot == m_hot)
        return;
    m_hot = hot;
    // A held push button follows the pointer: up when dragged off, down again on return.
    if (IsPushStyle() && m_tracking)
        SetCheck(hot);
    else
        Invalidate();
}

void CDIBButton::OnLButtonUp(UINT, CPoint point)
{
    const BOOL hot = HitTest(point);
    if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
    }
    const BOOL tracked = m_tracking;
    // Kept before Act changes it, because the test for a click compares old and new state.
    const BOOL wasChecked = m_checked;
    m_tracking = FALSE;
    // Only a press that began on the button counts.
    if (tracked) {
        if (hot)
            Act(wasChecked);
        else if (IsPushStyle())
            SetCheck(FALSE);
    }
    ReleaseOwnCapture();
    // A push button must have gone from down to up, while other styles need any change, so a radio
    // button that was already checked sends nothing. The capture is released first, which leaves
    // the mouse free for whatever the parent does in reply.
    if (tracked && hot && (IsPushStyle() ? (wasChecked && !m_checked) : wasChecked != m_checked))
        Notify();
}

// Carries out the release for mouse and keyboard alike: a radio button only turns on, a check
// button toggles and the rest go up. The caller passes the state from before and decides about
// notifying.
void CDIBButton::Act(BOOL wasChecked)
{
    if (IsRadioStyle()) {
        if (!wasChecked)
            SetCheck(TRUE);
    } else if (m_checkStyle) {
        SetCheck(!wasChecked);
    } else {
        SetCheck(FALSE);
    }
}

void CDIBButton::OnCaptureChanged(CWnd* wnd)
{
    // The button's own release, and capture that stays with this window, do not end the press.
    if (!m_releasingCapture && (!wnd || wnd->m_hWnd != m_hWnd)) {
        // Taken away by someone else: the press is over without a click.
        const BOOL wasTracking = m_tracking;
        m_tracking = FALSE;
        if (wasTracking && IsPushStyle() && m_checked)
            SetCheck(FALSE);
        if (m_hot) {
            m_hot = FALSE;
            Invalidate();
        }
    }
    CWnd::OnCaptureChanged(wnd);
}

void CDIBButton::Notify()
{
    CWnd* parent = GetParent();
    // Sent, not posted, so the parent has handled the click when this returns.
    if (parent)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Keyboard and focus ---------------------------------------------------

void CDIBButton::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (!IsClickKey(ch)) {
        CWnd::OnKeyDown(ch, repeat, flags);
        return;
    }
    // Auto-repeat while the key is held does not start another press.
    if (repeat != 1 || (flags & kKeyWasDown))
        return;
    if (IsPushStyle())
        SetCheck(TRUE);
    m_keyDown = TRUE;
}

void CDIBButton::OnKeyUp(UINT ch, UINT repeat, UINT flags)
{
    if (!IsClickKey(ch)) {
        CWnd::OnKeyUp(ch, repeat, flags);
        return;
    }
    // A release whose press went to another window, such as the Enter that closed a dialog, is not
    // a click.
    if (!m_keyDown)
        return;
    m_keyDown = FALSE;
    const BOOL wasChecked = m_checked;
    Act(wasChecked);
    if (IsPushStyle() ? (wasChecked && !m_checked) : wasChecked != m_checked)
        Notify();
}

UINT CDIBButton::OnGetDlgCode()
{
    UINT code = CWnd::OnGetDlgCode();
    // A dialog would otherwise take Enter for its default button. Keys are claimed only while
    // Enter is down, so Tab and the arrows still move between controls.
    if (GetKeyState(VK_RETURN) < 0)
        code |= DLGC_WANTALLKEYS;
    return code;
}

void CDIBButton::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    Invalidate();
}

void CDIBButton::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    // A key press the button will not see end is over without a click.
    if (m_keyDown) {
        m_keyDown = FALSE;
        // A mouse press still under way keeps the button down; its release or the loss of capture
        // ends it.
        if (IsPushStyle() && !m_tracking)
            SetCheck(FALSE);
    }
    Invalidate();
}

void CDIBButton::OnEnable(BOOL enable)
{
    CWnd::OnEnable(enable);
    Invalidate();
}

void CDIBButton::OnDestroy()
{
    // Timer and capture are given up while the window handle is still valid.
    KillTimer(kRunTimer);
    ReleaseOwnCapture();
    m_backBuffer.reset();
    CWnd::OnDestroy();
}

// ---- Painting -------------------------------------------------------------

BOOL CDIBButton::OnEraseBkgnd(CDC*)
{
    // Claiming the erasing done avoids a flash of background before OnPaint draws.
    return TRUE;
}

// What lies behind the image until the parent paints there: the parent's
// class background, else the face colour of dialogs.
void CDIBButton::FillBackground(CDC& dc, const CRect& rect)
{
    CWnd* parent = GetParent();
    HBRUSH brush = nullptr;
    // A window class may hold a system colour number plus one in place of a brush handle, so the
    // value is resolved before use.
    if (parent)
        brush = ResolveClassBrush(reinterpret_cast<HBRUSH>(GetClassLongPtr(parent->m_hWnd, GCLP_HBRBACKGROUND)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_3DFACE);
    dc.FillRect(&rect, brush);
}

void CDIBButton::DrawFace(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const DWORD state = GetDrawState();
    const int index = GetImageIndex();
    const int imageWidth = m_image.GetWidth();
    const int imageHeight = GetImageHeight();
    const int y = LabelBeside() ? std::max(0, (client.Height() - imageHeight) / 2) : 0;
    // Each image starts at its index times the image height: index 2 of images 20 high is copied
    // from row 40.
    m_image.Blt(&dc, 0, y, imageWidth, imageHeight, 0, index * imageHeight);

    if (m_text.IsEmpty())
        return;
    CFont* old = SelectLabelFont(dc);
    // A label on the image keeps clear of its bevel, and of the focus
    // frame around it: one too long for that is drawn smaller.
    CFont fitted;
    // An image 100 wide leaves 100 - 16 = 84 for the label. The fitted font must outlive its
    // selection, so it is declared outside this test and deselected at the end.
    if (!LabelBeside() && m_font &&
        FitFontToWidth(dc, *m_font, m_text, imageWidth - 2 * kLabelMargin, fitted))
        dc.SelectObject(&fitted);
    dc.SetBkMode(TRANSPARENT);
    // The colour follows the drawn state, so a checked button under the pointer counts as running
    // and keeps the normal text colour.
    dc.SetTextColor(state == BTN_HOT ? m_hotTextColor : state == BTN_DISABLED ? m_disabledTextColor : m_textColor);
    const CSize extent = dc.GetTextExtent(m_text);
    CRect area;
    CRect drawn;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (LabelBeside()) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        area = CRect(imageWidth + 2 + tm.tmAveCharWidth, 0, client.right, client.bottom);
        format |= DT_LEFT;
        drawn.left = area.left;
    } else {
        area = CRect(0, 0, imageWidth, imageHeight);
        format |= DT_CENTER;
        // Centred by hand to place the focus frame: text of 60 on an image of 100 starts at 20,
        // and the frame spans 18 to 82.
        drawn.left = area.left + (area.Width() - extent.cx) / 2;
    }
    dc.DrawText(m_text, &area, format);
    if (CWnd::GetFocus() == this) {
        drawn.top = area.top + (area.Height() - extent.cy) / 2;
        drawn.right = drawn.left + extent.cx;
        drawn.bottom = drawn.top + extent.cy;
        drawn.InflateRect(2, 0);
        // DrawFocusRect inverts the pixels it touches; the white frame gives it an even base on
        // any image.
        CBrush white(RGB(255, 255, 255));
        dc.FrameRect(&drawn, &white);
        dc.DrawFocusRect(&drawn);
    }
    if (old)
        dc.SelectObject(old);
}

void CDIBButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CPalette* palette = m_image.GetPalette();
    CPalette* oldPalette = nullptr;
    if (palette) {
        oldPalette = dc.SelectPalette(palette, FALSE);
        dc.RealizePalette();
    }
    if (m_checkStyle || m_radioStyle) {
        // The buffer is made anew when the window's size has changed since it was built.
        if (m_backBuffer && m_backBuffer->GetSize() != client.Size())
            MakeBackBuffer();
    }
    if (m_backBuffer) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* oldBitmap = memory.SelectObject(m_backBuffer.get());
        // Filled first, so that a parent that paints nothing leaves a clean
        // background rather than the last frame.
        FillBackground(memory, client);
        if (CWnd* parent = GetParent()) {
            CRect inParent;
            GetWindowRect(&inParent);
            parent->ScreenToClient(&inParent);
            const int saved = memory.SaveDC();
            // The parent paints in its own client coordinates. For a button at 30, 40 the shifted
            // origin puts the parent's point 30, 40 at the buffer's corner.
            memory.SetWindowOrg(inParent.left, inParent.top);
            parent->SendMessage(WM_TAX_PAINTBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(&memory)),
                                reinterpret_cast<LPARAM>(m_hWnd));
            // Undoes the shift and whatever the parent selected, so that DrawFace starts from the
            // state saved above.
            memory.RestoreDC(saved);
            memory.SetWindowOrg(0, 0);
        }
        DrawFace(memory);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        // The buffer outlives this device context and has to be deselected to be usable at the
        // next paint.
        memory.SelectObject(oldBitmap);
    } else {
        DrawFace(dc);
    }
    if (palette)
        dc.SelectPalette(oldPalette, FALSE);
}

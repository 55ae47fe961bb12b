// The button control: push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons, pressed by the mouse or the Space bar.
#include <memory>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowClass.h"

namespace {

// State and behaviour of one button window. Input handlers change the flags below and repaint
// through SetPushed or Redraw; a finished press ends in Click, which updates the check and then
// notifies the parent. Sending a message can run code that destroys the window, so handlers that
// go on afterwards keep a local copy of the window handle and test it with IsWindow first.
class CButtonControl : public CControlState {
public:
    using CControlState::CControlState;

private:
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsPushLike() const;
    bool IsCheckType() const;
    bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }

    void SetPushed(bool pushed);
    void Click();
    void ClearGroupPartners();
    void Redraw(UINT ownerAction);
    void InvalidateWithBackground();

    void PaintInto(CDC& dc, UINT ownerAction);
    void PaintPush(CDC& dc, const CRect& client);
    void PaintCheck(CDC& dc, const CRect& client);
    void PaintGroup(CDC& dc, const CRect& client);
    void PaintOwner(CDC& dc, const CRect& client, UINT action);
    UINT TextFormat(bool pushLike) const;

    // One of BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE (0 to 2). OnSetCheck is the one
    // place that changes it, and it keeps the value in that range.
    int m_check = 0;
    // The look of being held down, not proof of a press: BM_SETSTATE sets it too, and dragging the
    // mouse off the button clears it while the press goes on.
    bool m_pushed = false;
    bool m_focused = false;
    // A mouse press is under way, from button down until release, loss of capture or loss of
    // focus.
    bool m_tracking = false;
    // Space went down here and its release is still awaited.
    bool m_spaceDown = false;
    // Set by BM_SETIMAGE and only borrowed: nothing here deletes it.
    HBITMAP m_image = nullptr;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnSize(UINT type, int cx, int cy);
    void OnStyleChanged(int type, STYLESTRUCT* style);
    UINT OnGetDlgCode();
    LRESULT OnNcHitTest(CPoint point);
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(HWND capture);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Decides between PaintPush and PaintCheck, and which colour message is sent. BS_PUSHLIKE counts
// only together with a check or radio type, so a group box or an owner-drawn button is never
// push-like.
bool CButtonControl::IsPushLike() const
{
    const DWORD type = Type();
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON)
        return true;
    return (Style() & BS_PUSHLIKE) && IsCheckType();
}

bool CButtonControl::IsCheckType() const
{
    const DWORD type = Type();
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

UINT CButtonControl::TextFormat(bool pushLike) const
{
    const DWORD style = Style();
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    // BS_CENTER is BS_LEFT and BS_RIGHT together (0x0300), so it serves as the mask as well. With
    // neither bit set, push buttons centre their text and the others align it left.
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= pushLike ? DT_CENTER : DT_LEFT; break;
    }
    // DT_VCENTER and DT_BOTTOM work only with DT_SINGLELINE, so multi-line text gets no vertical
    // flag; PaintCheck centres such a block by itself.
    if (!(style & BS_MULTILINE)) {
        switch (style & BS_VCENTER) {
        case BS_TOP: format |= DT_TOP; break;
        case BS_BOTTOM: format |= DT_BOTTOM; break;
        default: format |= DT_VCENTER; break;
        }
    }
    return format;
}

// For changes that can leave old pixels behind, such as a shorter caption. A group box fills only
// the strip behind its caption and WM_ERASEBKGND erases nothing, so the parent is asked to erase
// the area under the button first. Push-like and owner-drawn buttons skip that step.
void CButtonControl::InvalidateWithBackground()
{
    if (!IsPushLike() && Type() != BS_OWNERDRAW) {
        if (HWND parent = GetParent(m_hwnd); parent && (Style() & WS_CHILD)) {
            CRect r;
            GetWindowRect(m_hwnd, &r);
            // From screen to parent coordinates; the RECT is passed as its two corner points,
            // hence the count of 2.
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            InvalidateRect(parent, &r, TRUE);
        }
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Ordinary buttons wait for the next WM_PAINT. An owner-drawn one is painted straight away,
// because ownerAction tells the parent what changed and a later WM_PAINT would report only
// ODA_DRAWENTIRE.
void CButtonControl::Redraw(UINT ownerAction)
{
    if (Type() != BS_OWNERDRAW) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    // Owner-drawn buttons hear about a press or a focus change at once.
    if (!IsWindowVisible(m_hwnd))
        return;
    CDC* dc = GetDC(m_hwnd);
    if (!dc)
        return;
    // The parent's WM_DRAWITEM handler may destroy the window, so the handle needed for ReleaseDC
    // is copied before painting.
    const HWND hwnd = m_hwnd;
    PaintInto(*dc, ownerAction);
    ReleaseDC(hwnd, dc);
}

void CButtonControl::SetPushed(bool pushed)
{
    // Without a change there is no repaint, so mouse moves inside a held button do not make the
    // parent draw it over and over.
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    Redraw(ODA_SELECT);
}

void CButtonControl::ClearGroupPartners()
{
    // The group: from the sibling with WS_GROUP at or before this button
    // to the next sibling with WS_GROUP.
    HWND first = m_hwnd;
    // Walks back to the start of the group, or to the first sibling if none has WS_GROUP. With
    // siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C goes back to A; the loop below
    // then visits A, B and C and stops before D.
    while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    for (HWND h = first; h;) {
        // The next sibling is fetched before the sends below, which run other window procedures.
        HWND next = GetWindow(h, GW_HWNDNEXT);
        if (h != m_hwnd && GetClassName(h).CompareNoCase(kButtonClass) == 0 &&
            (GetWindowLongPtr(h, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            SendMessage(h, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        // The test looks at the next sibling and not at h, since the first button of the group
        // normally has WS_GROUP itself and would end the loop at once.
        if (next && (GetWindowLongPtr(next, GWL_STYLE) & WS_GROUP))
            break;
        h = next;
    }
}

// Reached when a mouse or Space press is completed. The check changes before BN_CLICKED goes out,
// so a parent that asks for it in its handler gets the new state. Types without automatic
// behaviour only notify.
void CButtonControl::Click()
{
    const HWND hwnd = m_hwnd;
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        // An indeterminate check counts as set, so it too goes to unchecked.
        SendMessage(hwnd, BM_SETCHECK, m_check ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((m_check + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON:
        if (m_check != BST_CHECKED)
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        // The partners are cleared even if this button was already checked, which restores a group
        // where BM_SETCHECK had left several checked.
        if (IsWindow(hwnd))
            ClearGroupPartners();
        break;
    default:
        break;
    }
    if (IsWindow(hwnd))
        Notify(BN_CLICKED);
}

void CButtonControl::PaintPush(CDC& dc, const CRect& client)
{
    const bool enabled = Enabled();
    UINT state = 0;
    if (m_pushed)
        state |= look::kFacePushed;
    if (Type() == BS_DEFPUSHBUTTON)
        state |= look::kFaceDefault;
    // For a push-like check box any nonzero state shows as checked, the indeterminate one
    // included.
    if (IsCheckType() && m_check)
        state |= look::kFaceChecked;
    CRect inside = look::DrawButtonFace(dc, client, state);
    if ((Style() & BS_BITMAP) && m_image && m_image->Image()) {
        // Centres the bitmap on the face: 40 pixels wide in an inside of 100 starts 30 from its
        // left edge. A larger bitmap gets a negative offset and extends past both sides.
        const CSize size = m_image->GetSize();
        dc.BitBltImage(inside.left + (inside.Width() - size.cx) / 2, inside.top + (inside.Height() - size.cy) / 2,
                       size.cx, size.cy, *m_image->Image(), 0, 0, SRCCOPY);
    } else {
        CRect text = inside;
        text.DeflateRect(2, 1);
        CFont* old = dc.SelectObject(Font());
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        look::DrawControlText(dc, GetWindowTextString(m_hwnd), text, TextFormat(true), !enabled);
        dc.SelectObject(old);
    }
    if (m_focused && enabled)
        look::DrawFocusFrame(dc, look::ButtonFocusRect(client));
}

void CButtonControl::PaintCheck(CDC& dc, const CRect& client)
{
    const bool enabled = Enabled();
    const DWORD style = Style();
    const bool radio = IsRadio();
    const int size = radio ? look::kRadioSize : look::kCheckBoxSize;
    const bool glyphRight = (style & BS_LEFTTEXT) != 0;
    // Offset from the top of the client area: a glyph of 13 in a height of 21 starts at 4. BS_TOP
    // and BS_BOTTOM override this; both bits together make BS_VCENTER and keep the centred value.
    int glyphY = (client.Height() - size) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        glyphY = 0;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        glyphY = client.Height() - size;
    const int glyphX = glyphRight ? client.right - size : client.left;
    if (radio)
        look::DrawRadioGlyph(dc, CPoint(glyphX, client.top + glyphY), m_check == BST_CHECKED, m_pushed, !enabled);
    else
        look::DrawCheckGlyph(dc, CPoint(glyphX, client.top + glyphY), m_check, m_pushed, !enabled);

    CRect text = client;
    if (glyphRight)
        text.right -= size + look::kGlyphTextGap;
    else
        text.left += size + look::kGlyphTextGap;
    CFont* old = dc.SelectObject(Font());
    const CString caption = GetWindowTextString(m_hwnd);
    UINT format = TextFormat(false);
    if (format & DT_WORDBREAK) {
        // Several lines, centred as a block.
        CRect need = text;
        // DT_CALCRECT only measures: need gets the height of the wrapped text and nothing is
        // drawn.
        dc.DrawText(caption, &need, format | DT_CALCRECT);
        const int top = text.top + (text.Height() - need.Height()) / 2;
        // Text taller than the button starts at the top rather than above it. With a height of 20,
        // a block of 30 gives -5, which is raised to 0; a block of 10 starts at 5.
        text.top = std::max<LONG>(text.top, top);
    }
    look::DrawControlText(dc, caption, text, format, !enabled);
    if (m_focused && enabled && !caption.IsEmpty()) {
        CRect focus = text;
        // Only the size is wanted here, so the alignment flags are dropped and applied by hand
        // below. The control's font must still be selected for the measurement to match the drawn
        // text.
        dc.DrawText(caption, &focus, (format & ~(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
        // Place the measured box where the text went.
        const int w = focus.Width(), h = focus.Height();
        int left = text.left;
        if (format & DT_CENTER)
            left = text.left + (text.Width() - w) / 2;
        else if (format & DT_RIGHT)
            left = text.right - w;
        int top = text.top;
        if (format & DT_VCENTER)
            top = text.top + (text.Height() - h) / 2;
        else if (format & DT_BOTTOM)
            top = text.bottom - h;
        // One pixel wider on each side than the text, then cut to the client area. Text 40 wide,
        // centred in 100 from x 20, starts at 50, so the frame runs from 49 to 91.
        focus = CRect(left - 1, top, left + w + 1, top + h);
        focus.IntersectRect(focus, client);
        look::DrawFocusFrame(dc, focus);
    }
    dc.SelectObject(old);
}

void CButtonControl::PaintGroup(CDC& dc, const CRect& client)
{
    CFont* old = dc.SelectObject(Font());
    const int lineHeight = look::LineHeight(dc);
    const CString caption = GetWindowTextString(m_hwnd);
    CRect frame = client;
    // The top edge runs through the middle of the caption line: with a line height of 16 the frame
    // starts 8 down.
    frame.top += lineHeight / 2;
    look::DrawEtchedFrame(dc, frame);
    if (!caption.IsEmpty()) {
        CRect text(client.left + 8, client.top, client.right - 8, client.top + lineHeight);
        CRect need = text;
        dc.DrawText(caption, &need, DT_SINGLELINE | DT_CALCRECT);
        // The strip that interrupts the frame behind the caption, two pixels wider than the text
        // on each side. In a client area starting at 0, a caption 50 wide fills from 6 to 60,
        // though never past the caption's right limit. It has to be filled after the frame and
        // before the text.
        CRect back(text.left - 2, text.top, std::min<LONG>(text.left + need.Width() + 2, text.right), text.bottom);
        HBRUSH brush = look::RequestControlColors(m_hwnd, &dc, WM_CTLCOLORSTATIC);
        if (brush)
            dc.FillRect(&back, brush);
        look::DrawControlText(dc, caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, !Enabled());
    }
    dc.SelectObject(old);
}

// Hands the drawing to the parent. The structure lives on the stack and the send is synchronous,
// so the pointer is good only while WM_DRAWITEM is being handled.
void CButtonControl::PaintOwner(CDC& dc, const CRect& client, UINT action)
{
    DRAWITEMSTRUCT di;
    di.CtlType = ODT_BUTTON;
    di.CtlID = Id();
    di.itemAction = action;
    di.itemState = (m_pushed ? ODS_SELECTED : 0) | (m_focused ? ODS_FOCUS : 0) | (Enabled() ? 0 : ODS_DISABLED) |
                   (m_check == BST_CHECKED ? ODS_CHECKED : 0);
    di.hwndItem = m_hwnd;
    di.hDC = &dc;
    di.rcItem = client;
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

void CButtonControl::PaintInto(CDC& dc, UINT ownerAction)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    // Whatever the painting or the parent's handlers select into the device context or set on it
    // is undone by RestoreDC at the end.
    const int saved = dc.SaveDC();
    const HWND hwnd = m_hwnd;
    if (Type() == BS_OWNERDRAW) {
        PaintOwner(dc, client, ownerAction);
    } else if (Type() == BS_GROUPBOX) {
        PaintGroup(dc, client);
    } else {
        const bool push = IsPushLike();
        HBRUSH brush = look::RequestControlColors(hwnd, &dc, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
        // The colour request goes to the parent, whose handler could destroy this window; the
        // paint methods read members, so they run only if it still exists.
        if (IsWindow(hwnd)) {
            if (brush)
                dc.FillRect(&client, brush);
            if (push)
                PaintPush(dc, client);
            else
                PaintCheck(dc, client);
        }
    }
    dc.RestoreDC(saved);
}

BEGIN_MESSAGE_MAP(CButtonControl, CControlState)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_STYLECHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_NCHITTEST()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETSTATE, OnGetState)
    ON_MESSAGE(BM_SETSTATE, OnSetState)
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_MESSAGE(BM_CLICK, OnClick)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
END_MESSAGE_MAP()

void CButtonControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    const HWND hwnd = m_hwnd;
    // EndPaint is called even without a device context, and with the copied handle, because
    // painting may have ended the window.
    if (dc)
        PaintInto(*dc, ODA_DRAWENTIRE);
    EndPaint(hwnd, &ps);
}

BOOL CButtonControl::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done. PaintInto fills the background together with the content, which
    // avoids a flash between the two.
    return TRUE;
}

LRESULT CButtonControl::OnSetText(WPARAM, LPARAM)
{
    // The new text has to be stored first, since painting reads the caption back from the window.
    const LRESULT r = Default();
    InvalidateWithBackground();
    return r;
}

LRESULT CButtonControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    SetFontHandle(reinterpret_cast<CFont*>(wParam));
    // The low word of lParam is the caller's redraw flag; without it the new font shows at the
    // next repaint.
    if (LOWORD(lParam))
        InvalidateWithBackground();
    return 0;
}

void CButtonControl::OnEnable(BOOL enable)
{
    // Disabling in the middle of a press drops it: with the flags cleared, the later button or key
    // release finds nothing to finish and no BN_CLICKED is sent.
    if (!enable) {
        if (m_tracking && GetCapture() == m_hwnd)
            ReleaseCapture();
        m_spaceDown = false;
        m_pushed = false;
    }
    InvalidateWithBackground();
}

void CButtonControl::OnSize(UINT, int, int)
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CButtonControl::OnStyleChanged(int, STYLESTRUCT*)
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

UINT CButtonControl::OnGetDlgCode()
{
    // Tells the dialog code how to treat the button: which one is or may become the default, which
    // belong to a radio group, and that a group box is mere decoration.
    switch (Type()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT CButtonControl::OnNcHitTest(CPoint)
{
    // Lets the mouse through to what lies beneath, so the controls framed by a group box still
    // receive their clicks.
    if (Type() == BS_GROUPBOX)
        return HTTRANSPARENT;
    return Default();
}

void CButtonControl::OnSetFocus(HWND)
{
    m_focused = true;
    Redraw(ODA_FOCUS);
    if (Style() & BS_NOTIFY)
        Notify(BN_SETFOCUS);
}

void CButtonControl::OnKillFocus(HWND)
{
    const HWND hwnd = m_hwnd;
    m_focused = false;
    if (m_tracking && GetCapture() == hwnd)
        ReleaseCapture();
    // Losing the focus cancels a Space press without a click; the key release goes to another
    // window, or is ignored here because the flag is gone.
    m_spaceDown = false;
    if (IsWindow(hwnd))
        SetPushed(false);
    Redraw(ODA_FOCUS);
    if (Style() & BS_NOTIFY)
        Notify(BN_KILLFOCUS);
}

void CButtonControl::OnLButtonDown(UINT, CPoint)
{
    const HWND hwnd = m_hwnd;
    if (Type() == BS_GROUPBOX)
        return;
    if (GetFocus() != hwnd) {
        // Moving the focus runs handlers of other windows before the press begins, and they may
        // destroy this one.
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    // Capture brings in moves and the release from outside the button too, which OnMouseMove and
    // OnLButtonUp rely on.
    m_tracking = true;
    SetCapture(hwnd);
    SetPushed(true);
}

void CButtonControl::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second click presses the button as the first did.
    if (Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON || Type() == BS_OWNERDRAW ||
        (Style() & BS_NOTIFY)) {
        const HWND hwnd = m_hwnd;
        Notify(BN_DOUBLECLICKED);
        if (!IsWindow(hwnd))
            return;
    }
    // For every type the double click also counts as a press, so double-clicking an automatic
    // check box toggles it twice.
    OnLButtonDown(flags, point);
}

void CButtonControl::OnMouseMove(UINT, CPoint point)
{
    if (m_tracking) {
        CRect client;
        GetClientRect(m_hwnd, &client);
        // Dragging off the button raises it and dragging back pushes it again; the press itself
        // lasts until the release.
        SetPushed(client.PtInRect(point) != FALSE);
    }
}

void CButtonControl::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    const HWND hwnd = m_hwnd;
    CRect client;
    GetClientRect(hwnd, &client);
    const bool inside = client.PtInRect(point) != FALSE;
    // Cleared before the capture is released, so that the WM_CAPTURECHANGED this causes is not
    // taken by OnCaptureChanged for an interrupted press.
    m_tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    SetPushed(false);
    // A release outside the button cancels the click. The button is already raised when BN_CLICKED
    // goes out.
    if (inside)
        Click();
}

void CButtonControl::OnCaptureChanged(HWND)
{
    // Still tracking here means the capture was lost before the release, so the press is dropped
    // without a click.
    if (m_tracking) {
        m_tracking = false;
        SetPushed(false);
    }
}

void CButtonControl::OnKeyDown(UINT vk, UINT, UINT flags)
{
    // Key repeats of a held Space are ignored, and Space cannot start a second press while the
    // mouse holds one.
    if (vk == VK_SPACE && !(flags & KF_REPEAT) && !m_tracking && Type() != BS_GROUPBOX) {
        m_spaceDown = true;
        SetPushed(true);
    }
}

void CButtonControl::OnKeyUp(UINT vk, UINT, UINT)
{
    if (vk == VK_SPACE && m_spaceDown) {
        const HWND hwnd = m_hwnd;
        m_spaceDown = false;
        // Read before SetPushed clears it. If something raised the button while Space was down,
        // such as BM_SETSTATE or a mouse drag off it, the release does not click.
        const bool wasPushed = m_pushed;
        SetPushed(false);
        if (wasPushed && IsWindow(hwnd))
            Click();
    }
}

LRESULT CButtonControl::OnGetCheck(WPARAM, LPARAM)
{
    return IsCheckType() ? m_check : 0;
}

LRESULT CButtonControl::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (!IsCheckType())
        return 0;
    int check = static_cast<int>(wParam);
    const DWORD type = Type();
    // Two-state types cannot show the third state, so 2 becomes 1 for them. Other values out of
    // range, such as 7 or -1, also end as checked.
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (check < 0 || check > 2)
        check = BST_CHECKED;
    if (IsRadio()) {
        // The checked radio button of a group is the one Tab stops at.
        const LONG_PTR style = GetWindowLongPtr(m_hwnd, GWL_STYLE);
        // Done even if the check stays the same, so the tab stop always follows the value just
        // set. ClearGroupPartners sends this message too and so takes the tab stop from the other
        // buttons.
        SetWindowLongPtr(m_hwnd, GWL_STYLE, check ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
    }
    if (check != m_check) {
        m_check = check;
        InvalidateWithBackground();
    }
    return 0;
}

LRESULT CButtonControl::OnGetState(WPARAM, LPARAM)
{
    // The bits do not overlap: a checked, pushed button with the focus gives 1 + 4 + 8 = 13.
    return (IsCheckType() ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0);
}

LRESULT CButtonControl::OnSetState(WPARAM wParam, LPARAM)
{
    SetPushed(wParam != 0);
    return 0;
}

LRESULT CButtonControl::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const LONG_PTR style = GetWindowLongPtr(m_hwnd, GWL_STYLE);
    // Replaces only the low 16 bits, where the BS_ values are; the WS_ bits above them stay. A
    // style of 0x50010000 with wParam 3 becomes 0x50010003.
    SetWindowLongPtr(m_hwnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(0xFFFF)) | (wParam & 0xFFFF));
    if (LOWORD(lParam))
        InvalidateWithBackground();
    return 0;
}

LRESULT CButtonControl::OnClick(WPARAM, LPARAM)
{
    const HWND hwnd = m_hwnd;
    if (!IsWindowEnabled(hwnd) || Type() == BS_GROUPBOX)
        return 0;
    // Plays a full mouse press at client point 0,0 through the usual handlers, so BM_CLICK also
    // takes the focus and sends the same notifications as a real click.
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
    return 0;
}

LRESULT CButtonControl::OnSetImage(WPARAM, LPARAM lParam)
{
    HBITMAP old = m_image;
    m_image = reinterpret_cast<HBITMAP>(lParam);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // The previous bitmap goes back to the sender, who can then dispose of it. The new one shows
    // only on push-like buttons with BS_BITMAP.
    return reinterpret_cast<LRESULT>(old);
}

LRESULT CButtonControl::OnGetImage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_image);
}

}  // namespace

// The entry point for the window class and the one function here visible outside, as the control
// class sits in an unnamed namespace.
LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CButtonControl>(hwnd, message, wParam, lParam);
}

// The spin control's class procedure and its window object.
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/Spin.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlLook.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

namespace {

// The pause before the first automatic step is longer than the pause between later ones, so a
// short click makes a single step.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 100;

// The position as the buddy shows it: thousands grouped with commas
// unless asked not to, hexadecimal with 0x.
CString FormatPosition(int pos, int base, bool thousands)
{
    CString text;
    if (base == 16) {
        // Hexadecimal is padded to at least four digits and never grouped: 255 gives 0x00FF.
        text.Format("0x%04X", static_cast<unsigned>(pos));
        return text;
    }
    // Digits are grouped without the sign, which goes in last. Commas are inserted from the right:
    // 1234567 becomes 1234,567 and then 1,234,567. With the sign already there, -123456 would come
    // out as -,123,456.
    text.Format("%d", std::abs(pos));
    if (thousands)
        for (int i = text.GetLength() - 3; i > 0; i -= 3)
            text.Insert(i, ',');
    if (pos < 0)
        text.Insert(0, '-');
    return text;
}

// Reads back what FormatPosition writes, and what a user types. On failure *value is left alone.
bool ParsePosition(const CString& text, int base, int* value)
{
    CString t = text;
    t.Trim();
    // Commas are dropped wherever they stand, so 1,234 and 12,34 both read as 1234.
    t.Remove(',');
    // strtol would turn an empty string into 0 with nothing left over, which the check below would
    // accept.
    if (t.IsEmpty())
        return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, base == 16 ? 16 : 10);
    // The whole text must be a number: 12a is refused rather than read as 12.
    if (!end || *end != 0)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// State of one spin window. A step comes from an arrow press, the repeat timer or a key and goes
// through Step, which takes the start value from the buddy, asks the parent, writes the buddy and
// reports the scroll. Those calls run foreign handlers that may destroy this object, so code that
// continues after them first checks through the handle that it still exists.
class CSpinControl : public CWindowExtra {
public:
    explicit CSpinControl(HWND hwnd) : m_hwnd(hwnd) {}
    // The timer must not outlive the control it steps.
    ~CSpinControl() override { StopRepeat(); }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum Part { None = 0, Up = 1, Down = 2 };
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE)); }
    bool Horizontal() const { return (Style() & UDS_HORZ) != 0; }
    // The buddy belongs to someone else and may be destroyed at any time, so its handle is checked
    // at each use.
    HWND Buddy() const { return IsWindow(m_buddy) ? m_buddy : nullptr; }
    HWND SetBuddy(HWND buddy);
    // The range may be given backwards, with m_lower above m_upper, so limits are tested with Lo
    // and Hi. Only the direction of a step looks at the original order.
    int Lo() const { return std::min(m_lower, m_upper); }
    int Hi() const { return std::max(m_lower, m_upper); }
    int SetPos(int pos);
    int GetPos(BOOL* error) const;
    CRect PartRect(int part) const;
    int PartAt(CPoint point) const;
    void Step(int part, int count);
    void Scroll(UINT code);
    void UpdateBuddy();
    void AlignToBuddy();
    void StartRepeat(UINT delay);
    void StopRepeat();
    void Repeat();
    void Release();
    void Redraw();
    void Paint();
    void ButtonDown(CPoint point);

    HWND m_hwnd;
    HWND m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_base = 10;
    // Pairs of seconds held and step size, sorted by seconds and never empty. By default an arrow
    // steps by 1, by 5 after two seconds and by 20 after five.
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    // The arrow being held, None when there is none. It stays set while the pointer is off the
    // arrow; m_over tells whether it is on it.
    int m_pressed = None;
    bool m_over = false;
    bool m_keyStepping = false;
    UINT_PTR m_timer = 0;
    // Tick count at the press; Repeat works out the step size from it.
    uint64_t m_pressTime = 0;
};

// Attaches a buddy, or detaches it when given null or a dead handle. The new buddy may be resized
// and have its text replaced by the current position, depending on the styles. Answers the
// previous buddy if that window still exists.
HWND CSpinControl::SetBuddy(HWND buddy)
{
    const HWND old = Buddy();
    m_buddy = IsWindow(buddy) ? buddy : nullptr;
    AlignToBuddy();
    UpdateBuddy();
    return old;
}

void CSpinControl::AlignToBuddy()
{
    const DWORD style = Style();
    const HWND buddy = Buddy();
    const HWND parent = GetParent(m_hwnd);
    // Both windows are placed in the coordinates of one parent, so a buddy with another parent is
    // left where it is.
    if (!buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(buddy) != parent)
        return;
    CRect b;
    GetWindowRect(buddy, &b);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
    CRect self;
    GetWindowRect(m_hwnd, &self);
    // A spin control created without a width gets the standard drop-button width.
    const int w = self.Width() > 0 ? self.Width() : look::DropButtonWidth();
    if (style & UDS_ALIGNRIGHT) {
        // The spin control takes its width out of the buddy, so together they fill the old
        // rectangle. A buddy from 10 to 110 and a width of 16 leave the buddy at 10 to 94 and the
        // control at 94 to 110.
        MoveWindow(buddy, b.left, b.top, std::max(0, b.Width() - w), b.Height(), TRUE);
        MoveWindow(m_hwnd, b.right - w, b.top, w, b.Height(), TRUE);
    } else {
        MoveWindow(buddy, b.left + w, b.top, std::max(0, b.Width() - w), b.Height(), TRUE);
        MoveWindow(m_hwnd, b.left, b.top, w, b.Height(), TRUE);
    }
}

int CSpinControl::SetPos(int pos)
{
    // Read before m_pos changes. With UDS_SETBUDDYINT this is the number typed into the buddy,
    // which m_pos may not know yet.
    const int old = GetPos(nullptr);
    m_pos = std::clamp(pos, Lo(), Hi());
    UpdateBuddy();
    return old;
}

// With UDS_SETBUDDYINT the buddy's text is the position. Text that is no number or lies out of
// range sets the error flag and yields m_pos, the last good value; it is not clamped. error may be
// null.
int CSpinControl::GetPos(BOOL* error) const
{
    if (error)
        *error = FALSE;
    const HWND buddy = Buddy();
    if (buddy && (Style() & UDS_SETBUDDYINT)) {
        int value = 0;
        if (!ParsePosition(GetWindowTextString(buddy), m_base, &value) || value < Lo() || value > Hi()) {
            if (error)
                *error = TRUE;
            return m_pos;
        }
        return value;
    }
    return m_pos;
}

void CSpinControl::UpdateBuddy()
{
    if (const HWND buddy = Buddy(); buddy && (Style() & UDS_SETBUDDYINT))
        SetWindowText(buddy, FormatPosition(m_pos, m_base, !(Style() & UDS_NOTHOUSANDS)));
}

// Splits the client area at its middle. With an odd size the right or lower arrow gets the extra
// pixel: a height of 17 gives 8 and 9. PtInRect leaves out the right and bottom edges, so no point
// belongs to both.
CRect CSpinControl::PartRect(int part) const
{
    CRect r;
    GetClientRect(m_hwnd, &r);
    if (Horizontal()) {
        // The left arrow steps down, the right one up.
        const int mid = r.left + r.Width() / 2;
        return part == Up ? CRect(mid, r.top, r.right, r.bottom) : CRect(r.left, r.top, mid, r.bottom);
    }
    const int mid = r.top + r.Height() / 2;
    return part == Up ? CRect(r.left, r.top, r.right, mid) : CRect(r.left, mid, r.right, r.bottom);
}

int CSpinControl::PartAt(CPoint point) const
{
    if (PartRect(Up).PtInRect(point))
        return Up;
    if (PartRect(Down).PtInRect(point))
        return Down;
    return None;
}

// Only the low 16 bits of the position fit into the message; for larger values the parent has to
// ask with UDM_GETPOS32.
void CSpinControl::Scroll(UINT code)
{
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                    MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(m_pos)), HandleToLParam(m_hwnd));
}

// Makes one step of count units. The parent sees it first as UDN_DELTAPOS and may forbid it with a
// nonzero answer, or alter iDelta, which is read back from nm afterwards.
void CSpinControl::Step(int part, int count)
{
    const HWND self = m_hwnd;
    // What the user typed into the buddy is where the step starts.
    m_pos = GetPos(nullptr);
    NMUPDOWN nm;
    nm.hdr.hwndFrom = self;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(self));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = m_pos;
    // Up moves towards m_upper. With range 0 to 100, Up by 5 gives +5; with range 100 to 0 it
    // gives -5.
    nm.iDelta = (m_upper >= m_lower ? 1 : -1) * (part == Up ? 1 : -1) * count;
    const HWND parent = GetParent(self);
    if (parent && SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
        return;
    // The notification handler may have destroyed the control, so this comes before any member is
    // used again.
    if (GetWindowExtraAs<CSpinControl>(self) != this)
        return;
    // Added in 64 bits, so a large delta cannot overflow before the range test.
    long long next = static_cast<long long>(m_pos) + nm.iDelta;
    if (next < Lo() || next > Hi()) {
        // Wrapping lands on the opposite end and does not carry the remainder: in 0 to 100, 98
        // plus 5 goes to 0, not to 2. Without UDS_WRAP it stops at 100.
        if (Style() & UDS_WRAP)
            next = next < Lo() ? Hi() : Lo();
        else
            next = std::clamp<long long>(next, Lo(), Hi());
    }
    m_pos = static_cast<int>(next);
    UpdateBuddy();
    // Changing the buddy's text can run the parent's change handler, hence the second check.
    if (GetWindowExtraAs<CSpinControl>(self) == this)
        Scroll(SB_THUMBPOSITION);
}

void CSpinControl::Redraw()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
}

void CSpinControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        const bool disabled = !IsWindowEnabled(m_hwnd);
        const bool h = Horizontal();
        // An arrow looks pressed only while the pointer is on it, so sliding off the held arrow
        // lets it spring up.
        look::DrawArrowButton(*dc, PartRect(Up), h ? look::Arrow::Right : look::Arrow::Up,
                              m_pressed == Up && m_over, disabled);
        look::DrawArrowButton(*dc, PartRect(Down), h ? look::Arrow::Left : look::Arrow::Down,
                              m_pressed == Down && m_over, disabled);
    }
    EndPaint(m_hwnd, &ps);
}

void CSpinControl::ButtonDown(CPoint point)
{
    if (!IsWindowEnabled(m_hwnd))
        return;
    const int part = PartAt(point);
    if (part == None)
        return;
    const HWND self = m_hwnd;
    SetCapture(self);
    // The press is recorded before Step, so that a handler that takes the capture away can clear
    // it again through Release.
    m_pressed = part;
    m_over = true;
    m_pressTime = CClock::TickCount();
    Redraw();
    Step(part, 1);
    // If the handler destroyed the control or ended the press, for instance by taking the capture,
    // no repeat may start.
    if (GetWindowExtraAs<CSpinControl>(self) == this && m_pressed != None)
        StartRepeat(kFirstRepeat);
}

// Replaces any running timer, so there is at most one. The callback holds only the window handle
// and looks the object up again on each tick.
void CSpinControl::StartRepeat(UINT delay)
{
    StopRepeat();
    const HWND self = m_hwnd;
    m_timer = SetSystemTimer(self, delay, [self] {
        if (auto* c = GetWindowExtraAs<CSpinControl>(self))
            c->Repeat();
    });
}

void CSpinControl::StopRepeat()
{
    if (m_timer)
        KillSystemTimer(m_timer);
    m_timer = 0;
}

void CSpinControl::Repeat()
{
    if (m_pressed == None) {
        StopRepeat();
        return;
    }
    // From the first repeat on, steps come at the faster rate, and larger
    // the longer the arrow is held.
    StartRepeat(kRepeat);
    // Off the arrow the timer keeps running without stepping, so stepping resumes when the pointer
    // comes back.
    if (!m_over)
        return;
    // Whole seconds: after 2.9 seconds held is 2, which picks the step of 5 from the default
    // table.
    const uint64_t held = (CClock::TickCount() - m_pressTime) / 1000;
    UINT inc = 1;
    // The last entry whose time has been reached wins, which relies on the table being sorted.
    // Before the first entry's time the step is 1.
    for (const UDACCEL& a : m_accel)
        if (held >= a.nSec)
            inc = a.nInc;
    Step(m_pressed, static_cast<int>(inc));
}

// Ends a press but leaves the capture to the caller. With m_pressed cleared first, the
// WM_CAPTURECHANGED that follows ReleaseCapture finds nothing to end.
void CSpinControl::Release()
{
    StopRepeat();
    m_pressed = None;
    Redraw();
}

LRESULT CSpinControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (Style() & UDS_AUTOBUDDY)
            SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
        return 0;
    case UDM_SETRANGE:
        // The lower limit is in the high word, the upper in the low word. The cast to short
        // restores the sign: 0xFFFB becomes -5.
        m_lower = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
        m_upper = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
        m_pos = std::clamp(m_pos, Lo(), Hi());
        return 0;
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(wParam);
        m_upper = static_cast<int>(lParam);
        m_pos = std::clamp(m_pos, Lo(), Hi());
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower)));
    case UDM_GETRANGE32:
        if (auto* p = reinterpret_cast<int*>(wParam))
            *p = m_lower;
        if (auto* p = reinterpret_cast<int*>(lParam))
            *p = m_upper;
        return 0;
    case UDM_SETPOS:
        return SetPos(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))));
    case UDM_SETPOS32:
        return SetPos(static_cast<int>(lParam));
    case UDM_GETPOS: {
        BOOL error = FALSE;
        const int pos = GetPos(&error);
        // The low word is the position cut to 16 bits, the high word is 1 when the buddy's text
        // was not valid.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(error ? 1 : 0)));
    }
    case UDM_GETPOS32:
        return GetPos(reinterpret_cast<BOOL*>(lParam));
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(Buddy());
    case UDM_SETBASE: {
        // Only 10 and 16 are accepted. As m_base is never 0, an answer of 0 always means refusal.
        if (wParam != 10 && wParam != 16)
            return 0;
        const int old = m_base;
        m_base = static_cast<int>(wParam);
        UpdateBuddy();
        return old;
    }
    case UDM_GETBASE:
        return m_base;
    case UDM_SETACCEL: {
        const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        // An empty table is refused, which keeps m_accel from ever being empty.
        if (wParam == 0 || !accel)
            return FALSE;
        m_accel.assign(accel, accel + wParam);
        // Repeat needs the entries in order of time, but callers may pass them in any order.
        std::sort(m_accel.begin(), m_accel.end(), [](const UDACCEL& a, const UDACCEL& b) { return a.nSec < b.nSec; });
        return TRUE;
    }
    case UDM_GETACCEL:
        // Copies no more than the caller has room for but answers the full count, so a call with a
        // null pointer can ask for the size.
        if (auto* accel = reinterpret_cast<UDACCEL*>(lParam))
            for (size_t i = 0; i < wParam && i < m_accel.size(); ++i)
                accel[i] = m_accel[i];
        return static_cast<LRESULT>(m_accel.size());
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (m_pressed != None) {
            const bool over = PartAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) == m_pressed;
            // Redraws only when the pointer crosses the edge of the held arrow, not on each move.
            if (over != m_over) {
                m_over = over;
                Redraw();
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed != None) {
            const HWND self = m_hwnd;
            Release();
            if (GetCapture() == self)
                ReleaseCapture();
            // Releasing the capture and redrawing may have run other handlers, so the final
            // notification is sent only if the control is still there.
            if (GetWindowExtraAs<CSpinControl>(self) == this)
                Scroll(SB_ENDSCROLL);
        }
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (m_pressed != None)
            Release();
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
        const bool h = Horizontal();
        int part = None;
        // A horizontal control listens to Left and Right, a vertical one to Up and Down. Keys step
        // by 1 each time; the acceleration table is for the mouse.
        if (wParam == (h ? VK_RIGHT : VK_UP))
            part = Up;
        else if (wParam == (h ? VK_LEFT : VK_DOWN))
            part = Down;
        if (part != None && IsWindowEnabled(m_hwnd)) {
            m_keyStepping = true;
            Step(part, 1);
        }
        return 0;
    }
    case WM_KEYUP:
        if (m_keyStepping) {
            m_keyStepping = false;
            Scroll(SB_ENDSCROLL);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        // Disabling during a press ends it, or the timer would go on stepping a disabled control.
        if (!wParam && m_pressed != None) {
            Release();
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
        }
        Redraw();
        return 0;
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT UpDownWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CSpinControl>(hwnd, message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterCommonControls();
    return CWnd::Create(kUpDownClass, "", style | WS_CHILD, rect, parent, id);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    // A null buddy detaches the current one. The result is null when there was no buddy or its
    // window is gone.
    const auto old = reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->GetSafeHwnd() : nullptr)));
    return old ? CWnd::FromHandle(old) : nullptr;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    const auto h = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    return h ? CWnd::FromHandle(h) : nullptr;
}

void CSpinButtonCtrl::SetRange(short lower, short upper)
{
    // Packed as UDM_SETRANGE unpacks it, upper limit in the low word; limits beyond 16 bits need
    // SetRange32.
    SendMessage(UDM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower))));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return static_cast<DWORD>(SendMessage(UDM_GETRANGE));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int pos)
{
    // Sends the 32-bit message just as SetPos32 does, so the position is not cut to 16 bits.
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos));
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos));
}

// Unlike SetPos this uses the 16-bit message: callers take the position from the low word and the
// error flag from the high word.
DWORD CSpinButtonCtrl::GetPos() const
{
    return static_cast<DWORD>(SendMessage(UDM_GETPOS));
}

int CSpinButtonCtrl::GetPos32(BOOL* error) const
{
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

int CSpinButtonCtrl::SetBase(int base)
{
    return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base)));
}

int CSpinButtonCtrl::GetBase() const
{
    return static_cast<int>(SendMessage(UDM_GETBASE));
}

BOOL CSpinButtonCtrl::SetAccel(int count, const UDACCEL* accel)
{
    // A negative count would turn into a huge unsigned WPARAM and make the control read far past
    // the array.
    if (count <= 0)
        return FALSE;
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const
{
    return static_cast<UINT>(
        SendMessage(UDM_GETACCEL, static_cast<WPARAM>(std::max(count, 0)), reinterpret_cast<LPARAM>(accel)));
}

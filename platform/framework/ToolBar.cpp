/*
 * Draws a row of picture buttons and turns mouse clicks on them into commands for the owner
 * window. The button vector is the shared state: Layout derives a rectangle for each entry from
 * it, and both painting and hit testing use those rectangles, so what is drawn and what is clicked
 * agree. A press is remembered with the mouse captured until the release decides whether a command
 * is sent. Idle updates come back through a command-update object that rewrites button styles.
 * Hover highlight and message prompt each run a timer that notices when the pointer has gone.
 */
#include "platform/framework/ToolBar.h"

#include <algorithm>

#include "platform/controls/ControlLook.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Resources.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

namespace {

// The width SetButtons gives a separator. It is also the widest one DrawButton puts a line in, so
// a separator widened for a hosted control stays blank.
constexpr int kSeparatorWidth = 8;
constexpr UINT kHotCheck = 100;
constexpr UINT kPromptCheck = 200;
// Picture pixels of this colour let the bar show through.
constexpr COLORREF kPictureBackground = RGB(192, 192, 192);

struct ToolBarTable {
    const ToolBarResource* entries;
    size_t count;
};

// The list is made on first use and not freed, so tables can be registered from static
// initialisers in other files, whatever order those run in.
std::vector<ToolBarTable>& ToolBarTables()
{
    static auto* tables = new std::vector<ToolBarTable>;
    return *tables;
}

// Searches the newest table first, so a later registration overrides an earlier one with the same
// id. Within one table the first matching entry wins.
const ToolBarResource* FindToolBarResource(UINT id)
{
    const auto& tables = ToolBarTables();
    for (auto t = tables.rbegin(); t != tables.rend(); ++t)
        for (size_t i = 0; i < t->count; ++i)
            if (t->entries[i].id == id)
                return &t->entries[i];
    return nullptr;
}

// Weighted brightness below 192 counts as dark. Pure blue gives 255 * 11 / 100 = 28 and is dark;
// yellow gives 255 * 89 / 100 = 226 and is not; the strip's background grey gives exactly 192 and
// is not.
bool Dark(COLORREF c)
{
    return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100 < 192;
}

// What an update handler does to a button.
class CToolCmdUI : public CCmdUI {
public:
    // Must be set before a handler is called: every override except SetText goes through it, with
    // m_nIndex as the button's index.
    CToolBar* bar = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex));
        // SetButtonStyle returns early when nothing changes, so an idle pass that repeats the same
        // state causes no repainting.
        bar->SetButtonStyle(static_cast<int>(m_nIndex), on ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    }
    void SetCheck(int check) override
    {
        // Both check bits are cleared first, so the two states exclude each other and a value
        // other than 1 or 2 leaves the button unchecked.
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    // Buttons show only pictures, so a text set by a handler shared with a menu item is dropped.
    void SetText(const char*) override {}
};

}  // namespace

void RegisterToolBarResources(const ToolBarResource* entries, size_t count)
{
    if (entries && count)
        ToolBarTables().push_back(ToolBarTable{entries, count});
}

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

// The timer callbacks hold a pointer to this object, so they are stopped before the window and the
// object go.
CToolBar::~CToolBar()
{
    if (m_hotTimer)
        KillSystemTimer(m_hotTimer);
    if (m_promptTimer)
        KillSystemTimer(m_promptTimer);
    DestroyWindow();
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Passes the current margins back in, because CreateEx overwrites them; a bar made this way
    // keeps its 2 pixel defaults or whatever SetBorders stored earlier.
    return CreateEx(parent, 0, style, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id)
{
    // The margins are stored before the window is made, since the Create call below works out the
    // bar's height from them.
    m_cxLeftBorder = borders.left;
    m_cyTopBorder = borders.top;
    m_cxRightBorder = borders.right;
    m_cyBottomBorder = borders.bottom;
    if (!Create(parent, style | WS_CLIPCHILDREN, id, 0))
        return FALSE;
    // Only the low word is taken from ctrlStyle. Flat reads the style from the window itself, so
    // the bit counts from here on.
    if (ctrlStyle & 0xFFFF)
        ModifyStyle(0, ctrlStyle & 0xFFFF);
    return TRUE;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id, int)
{
    // Must precede ContentHeight, which reads the border bits from m_dwStyle to add room for the
    // edge lines.
    m_dwStyle = style & CBRS_ALL;
    return CControlBar::Create(parent, style, id, ContentHeight());
}

void CToolBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
    Resized();
}

// A fixed height replaces the button height and margins but not the edge lines, which take 2
// pixels each. With the defaults the height is 22 + 2 + 2 = 26, or 28 with a top border.
int CToolBar::ContentHeight() const
{
    int height = m_fixedHeight > 0 ? m_fixedHeight : m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder;
    if (m_dwStyle & CBRS_BORDER_TOP)
        height += 2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        height += 2;
    return height;
}

// Called after any change to sizes or margins. Without a window the new height is only stored.
void CToolBar::Resized()
{
    if (!m_hWnd) {
        m_nHeight = ContentHeight();
        return;
    }
    // The base version is named on purpose: this class's own SetHeight would store the value as a
    // fixed height and call back into here.
    if (m_nHeight != ContentHeight())
        CControlBar::SetHeight(ContentHeight());
    Invalidate();
}

// The area left for buttons after edge lines and margins. Without a window it starts from an empty
// rectangle, so only left and top are then meaningful, and those are the two sides Layout uses.
CRect CToolBar::Inside() const
{
    CRect r(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&r);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        r.left += 2;
    if (m_dwStyle & CBRS_BORDER_TOP)
        r.top += 2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        r.right -= 2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        r.bottom -= 2;
    r.left += m_cxLeftBorder;
    r.top += m_cyTopBorder;
    r.right -= m_cxRightBorder;
    r.bottom -= m_cyBottomBorder;
    return r;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    RebuildImages();
    Resized();
}

void CToolBar::SetHeight(int height)
{
    m_fixedHeight = height;
    Resized();
}

// Cuts the kept strip into pictures of the current size. The strip stays in m_strip so that
// SetSizes can cut it again; with no strip or a size of zero the list stays empty and the buttons
// are drawn without pictures.
void CToolBar::RebuildImages()
{
    m_images.DeleteImageList();
    if (m_strip.IsEmpty() || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
        return;
    m_images.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_MASK | ILC_COLOR32, 4, 4);
    m_images.Add(m_strip, kPictureBackground);
}

BOOL CToolBar::SetBitmap(const CBitmap* bitmap)
{
    if (!bitmap || !bitmap->Image())
        return FALSE;
    m_strip = *bitmap->Image();
    RebuildImages();
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT bitmapId)
{
    const CImageBuffer* image = FindBitmapResource(bitmapId);
    if (!image)
        return FALSE;
    m_strip = *image;
    RebuildImages();
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(LPCTSTR bitmapName)
{
    // A name may really be a number packed into the pointer. That has to be sorted out before
    // CString reads it as text.
    if (IS_INTRESOURCE(bitmapName))
        return LoadBitmap(RESOURCE_ID(bitmapName));
    const CImageBuffer* image = FindBitmapResource(CString(bitmapName));
    if (!image)
        return FALSE;
    m_strip = *image;
    RebuildImages();
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolBarResource* res = FindToolBarResource(resourceId);
    if (!res || res->width <= 0 || res->height <= 0)
        return FALSE;
    // The picture size is set before the bitmap is loaded, because LoadBitmap cuts the strip with
    // it. Pictures of 16 by 15 give buttons of 23 by 22.
    m_sizeImage = CSize(res->width, res->height);
    m_sizeButton = CSize(res->width + 7, res->height + 7);
    if (!LoadBitmap(resourceId))
        return FALSE;
    return SetButtons(res->items, res->count);
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    // Replaces the old buttons together with their styles, so checks and disabled states start
    // afresh.
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button b;
        b.id = ids[i];
        if (b.id == ID_SEPARATOR) {
            b.style = TBBS_SEPARATOR;
            b.image = kSeparatorWidth;
        } else {
            // Separators use up no picture. Two commands with a separator between them get
            // pictures 0 and 1, while the separator's image field holds its width, 8.
            b.image = image++;
        }
        m_buttons.push_back(b);
    }
    // Both are indexes into the old list and would point at unrelated buttons, or past the end, in
    // the new one.
    m_pressed = m_hot = -1;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

// Gives the first match, so asking for ID_SEPARATOR finds the first separator; -1 when the id is
// absent.
int CToolBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].id : 0;
}

// Places the buttons in one row from the left, without wrapping. With default sizes and margins
// and no edge lines, a button, a separator and a button span 2 to 25, 25 to 33 and 33 to 56.
std::vector<CRect> CToolBar::Layout() const
{
    std::vector<CRect> rects;
    const CRect inside = Inside();
    int x = inside.left;
    const int h = m_sizeButton.cy;
    for (const Button& b : m_buttons) {
        int w = (b.style & TBBS_SEPARATOR) ? b.image : m_sizeButton.cx;
        // A hidden button still gets a rectangle, of no width, so that positions in the result
        // match those in m_buttons.
        if (b.style & TBBS_HIDDEN)
            w = 0;
        rects.emplace_back(x, inside.top, x + w, inside.top + h);
        x += w;
    }
    return rects;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
    if (!rect)
        return;
    const std::vector<CRect> rects = Layout();
    *rect = index >= 0 && static_cast<size_t>(index) < rects.size() ? rects[static_cast<size_t>(index)] : CRect();
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    Button& b = m_buttons[static_cast<size_t>(index)];
    if (b.style == style)
        return;
    // Hiding a button or turning it into a separator can move everything to its right, so the
    // whole bar is repainted. Other changes touch only the button's own rectangle.
    const bool relayout = ((b.style ^ style) & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0;
    b.style = style;
    if (relayout && m_hWnd)
        Invalidate();
    else
        InvalidateButton(index);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        image = 0;
        return;
    }
    const Button& b = m_buttons[static_cast<size_t>(index)];
    id = b.id;
    style = b.style;
    image = b.image;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= GetCount())
        return;
    Button& b = m_buttons[static_cast<size_t>(index)];
    b.id = id;
    b.style = style;
    // A negative width would make Layout step backwards and overlap the buttons before it, so a
    // separator's width is held at 0 or more.
    b.image = (style & TBBS_SEPARATOR) ? std::max(image, 0) : image;
    if (m_hWnd)
        Invalidate();
}

// Adds up the same widths as Layout, plus margins and side edges: a button, a separator and a
// button at default sizes need 2 + 23 + 8 + 23 + 2 = 58. Stretching horizontally can only widen
// this, up to the parent's client width.
CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    int width = m_cxLeftBorder + m_cxRightBorder;
    for (const Button& b : m_buttons)
        if (!(b.style & TBBS_HIDDEN))
            width += (b.style & TBBS_SEPARATOR) ? b.image : m_sizeButton.cx;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        width += 2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        width += 2;
    if (stretch && horz) {
        CRect r(0, 0, 0, 0);
        if (CWnd* parent = GetParent())
            parent->GetClientRect(&r);
        width = std::max(width, static_cast<int>(r.Width()));
    }
    return CSize(width, ContentHeight());
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    // Kept in a local because a handler may destroy the bar; the test at the end of the round must
    // not read a member.
    const HWND self = m_hWnd;
    for (int i = 0; i < GetCount(); ++i) {
        // A copy, not a reference: a handler that calls SetButtons would leave a reference
        // dangling. The count is read again each round for the same reason.
        const Button b = m_buttons[static_cast<size_t>(i)];
        if (b.style & TBBS_SEPARATOR)
            continue;
        state.m_nID = b.id;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(GetCount());
        // The bar's own handler first, then the frame's route.
        if (CWnd::OnCmdMsg(b.id, CN_UPDATE_COMMAND_UI, &state, nullptr) && !state.m_bContinueRouting)
            continue;
        if (target)
            state.DoUpdate(target, disableIfNoHandler, this);
        if (!IsWindow(self))
            return;
    }
    CControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

// Separators count as hits here, so callers have to sort them out themselves; hidden buttons never
// match because their rectangles are empty.
int CToolBar::ButtonAt(CPoint point) const
{
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i)
        if (!rects[i].IsRectEmpty() && rects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

// Accepts the -1 that ButtonAt returns for a miss, so its result can be passed straight in.
bool CToolBar::Clickable(int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const UINT style = m_buttons[static_cast<size_t>(index)].style;
    return !(style & (TBBS_SEPARATOR | TBBS_DISABLED | TBBS_HIDDEN));
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    const int index = ButtonAt(point);
    // Disabled buttons still count as tools and keep their tips. Separators fall through to the
    // base bar, since a hosted control may lie over one.
    if (index >= 0 && !(m_buttons[static_cast<size_t>(index)].style & TBBS_SEPARATOR)) {
        const Button& b = m_buttons[static_cast<size_t>(index)];
        if (info) {
            info->uFlags = 0;
            info->hwnd = m_hWnd;
            info->uId = b.id;
            GetItemRect(index, &info->rect);
            // The text is not supplied here but asked for when the tip is about to show.
            info->lpszText = LPSTR_TEXTCALLBACK;
        }
        return b.id;
    }
    return CControlBar::OnToolHitTest(point, info);
}

BOOL CToolBar::PreTranslateMessage(MSG* msg)
{
    const BOOL eaten = CControlBar::PreTranslateMessage(msg);
    // Watched here rather than in OnMouseMove because moves over a child control go to that
    // child's window. The window is tested after the base call, which may have handled the message
    // in any way.
    if (msg && m_hWnd && (m_dwStyle & CBRS_FLYBY) && (msg->message == WM_MOUSEMOVE) &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        // The message's point is in screen coordinates, so the same conversion works whether the
        // bar or a child was to receive it.
        CPoint p = msg->pt;
        ScreenToClient(&p);
        const int index = ButtonAt(p);
        SetButtonPrompt(index >= 0 && !(m_buttons[static_cast<size_t>(index)].style & TBBS_SEPARATOR) ? index : -1);
    }
    return eaten;
}

void CToolBar::SetButtonPrompt(int index)
{
    // Mouse moves arrive in a stream; the frame's text is set only when the button under the
    // pointer changes.
    if (index == m_promptButton)
        return;
    m_promptButton = index;
    CFrameWnd* frame = GetOwnerFrame();
    if (index >= 0) {
        if (frame)
            frame->SetMessageText(m_buttons[static_cast<size_t>(index)].id);
        // One timer serves the whole hover. Its callback reads m_promptButton at each tick, so
        // sliding from one button to the next needs no new timer.
        if (!m_promptTimer) {
            const HWND self = m_hWnd;
            m_promptTimer = SetSystemTimer(self, kPromptCheck, [this, self] {
                if (!IsWindow(self))
                    return;
                POINT screen;
                GetCursorPos(&screen);
                POINT client = screen;
                ::ScreenToClient(self, &client);
                // The pointer can leave without a further move message reaching this thread's bar.
                // Another window on top counts as leaving too, even if the position is still over
                // the button.
                if (::WindowFromPoint(screen) != self || ButtonAt(CPoint(client)) != m_promptButton)
                    SetButtonPrompt(-1);
            });
        }
        return;
    }
    if (m_promptTimer)
        KillSystemTimer(m_promptTimer);
    m_promptTimer = 0;
    // Over a child control the base bar shows that control's prompt.
    POINT screen;
    GetCursorPos(&screen);
    CPoint client = screen;
    ScreenToClient(&client);
    if (frame && !ChildAt(client))
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CToolBar::InvalidateButton(int index)
{
    if (!m_hWnd || index < 0 || index >= GetCount())
        return;
    CRect r;
    GetItemRect(index, &r);
    InvalidateRect(&r, TRUE);
}

// Moves the raised look to another button, or to none with -1. A bar that is not flat has no
// raised look, so there any index becomes -1.
void CToolBar::SetHot(int index)
{
    if (!Flat())
        index = -1;
    if (index == m_hot)
        return;
    // Invalidated before and after the change, so the old button loses its edge and the new one
    // gains it; -1 is ignored by InvalidateButton.
    InvalidateButton(m_hot);
    m_hot = index;
    InvalidateButton(m_hot);
    if (m_hot < 0) {
        if (m_hotTimer)
            KillSystemTimer(m_hotTimer);
        m_hotTimer = 0;
    } else if (!m_hotTimer) {
        // The pointer may leave without another message here.
        const HWND self = m_hWnd;
        m_hotTimer = SetSystemTimer(self, kHotCheck, [this, self] {
            if (!IsWindow(self))
                return;
            POINT screen;
            GetCursorPos(&screen);
            POINT client = screen;
            ::ScreenToClient(self, &client);
            if (::WindowFromPoint(screen) != self || ButtonAt(CPoint(client)) != m_hot)
                SetHot(-1);
        });
    }
    UpdateWindow();
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = ButtonAt(point);
    if (!Clickable(index))
        return;
    // m_pressed says which button holds the press, m_pressedOver whether the pointer is still on
    // it. Only both together draw it as pushed.
    m_pressed = index;
    m_pressedOver = true;
    // With the capture, moves and the release arrive even outside the bar, so dragging off the
    // button and letting go cancels the click.
    SetCapture();
    InvalidateButton(index);
    UpdateWindow();
}

// The second of two quick clicks arrives as a double click instead of a button-down. Handling it
// as a press keeps rapid clicking from losing every other click.
void CToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    if (m_pressed >= 0) {
        const bool over = ButtonAt(point) == m_pressed;
        if (over != m_pressedOver) {
            m_pressedOver = over;
            InvalidateButton(m_pressed);
            UpdateWindow();
        }
        // During a press no other button is highlighted.
        return;
    }
    const int index = ButtonAt(point);
    SetHot(Clickable(index) ? index : -1);
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_pressed < 0)
        return;
    const int index = m_pressed;
    // The button is tested again because an update handler may have disabled or hidden it while
    // the mouse was down.
    const bool chosen = ButtonAt(point) == index && Clickable(index);
    // Cleared before the capture is released, so that OnCaptureChanged finds no press to cancel.
    m_pressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    InvalidateButton(index);
    if (!chosen) {
        UpdateWindow();
        return;
    }
    Button& b = m_buttons[static_cast<size_t>(index)];
    if ((b.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
        // One of a group of check buttons: it goes down, the others up.
        int first = index;
        // Walks left to the start of the run of adjacent check-group buttons; a separator or a
        // plain button ends it. With a separator at 0 and group buttons at 1 to 3, a click on 3
        // brings first to 1, the loop below clears 1 to 3, and then 3 is checked.
        while (first > 0 && (m_buttons[static_cast<size_t>(first)].style & TBBS_GROUP) != 0 &&
               (m_buttons[static_cast<size_t>(first - 1)].style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
            --first;
        for (int i = first; i < GetCount() && (m_buttons[static_cast<size_t>(i)].style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP; ++i)
            SetButtonStyle(i, m_buttons[static_cast<size_t>(i)].style & ~TBBS_CHECKED);
        SetButtonStyle(index, m_buttons[static_cast<size_t>(index)].style | TBBS_CHECKED);
    } else if (b.style & TBBS_CHECKBOX) {
        // The check flips before the command goes out, so the command's handler already sees the
        // new state through GetButtonStyle.
        SetButtonStyle(index, b.style ^ TBBS_CHECKED);
    }
    UpdateWindow();
    // The id is fetched before the send, and nothing touches the bar afterwards, because the
    // command may rebuild the buttons or destroy the bar.
    const UINT id = m_buttons[static_cast<size_t>(index)].id;
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void CToolBar::OnCaptureChanged(CWnd* wnd)
{
    // Something else took the mouse, so the press is dropped without a command. The button is
    // invalidated first, while its index is still known.
    if (m_pressed >= 0 && wnd != this) {
        InvalidateButton(m_pressed);
        m_pressed = -1;
    }
}

void CToolBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // The edge lines run the full width and the lower one follows the bottom, so a new size makes
    // the old picture of them stale.
    Invalidate();
}

void CToolBar::OnDestroy()
{
    if (m_hotTimer)
        KillSystemTimer(m_hotTimer);
    // Zeroed so that the destructor does not stop the same timer again.
    m_hotTimer = 0;
    if (m_promptTimer)
        KillSystemTimer(m_promptTimer);
    m_promptTimer = 0;
    CControlBar::OnDestroy();
}

void CToolBar::DrawPicture(CDC& dc, int image, CPoint at, bool disabled)
{
    // A button whose number lies beyond the strip is drawn with its face only.
    if (!m_images.IsCreated() || image < 0 || image >= m_images.GetImageCount())
        return;
    if (!disabled) {
        m_images.Draw(&dc, image, at, ILD_TRANSPARENT);
        return;
    }
    // Greyed: the dark parts of the picture, embossed.
    const CSize size = m_images.GetImageSize();
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    // The light copy goes first, one pixel down and right, and the shadow copy over it. A dark
    // pixel at 5,5 leaves light at 6,6 and shadow at 5,5; in the other order the light would cover
    // the shadow wherever dark pixels adjoin.
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (!m_images.IsTransparent(image, x, y) && Dark(m_images.PixelAt(image, x, y)))
                    dc.SetPixelV(at.x + x + shift, at.y + y + shift, pass == 0 ? light : shadow);
    }
}

void CToolBar::DrawButton(CDC& dc, int index, const CRect& r)
{
    const Button& b = m_buttons[static_cast<size_t>(index)];
    if (r.IsRectEmpty())
        return;
    const bool flat = Flat();
    if (b.style & TBBS_SEPARATOR) {
        if (flat && r.Width() <= kSeparatorWidth) {
            // Two one-pixel lines side by side make an etched groove in the middle. For a
            // separator from 25 to 33 the shadow is at 28 and the light at 29.
            const int x = r.left + r.Width() / 2 - 1;
            dc.FillSolidRect(x, r.top + 1, 1, r.Height() - 2, GetSysColor(COLOR_3DSHADOW));
            dc.FillSolidRect(x + 1, r.top + 1, 1, r.Height() - 2, GetSysColor(COLOR_3DHILIGHT));
        }
        return;
    }
    const bool disabled = (b.style & TBBS_DISABLED) != 0;
    // A held button springs back while the pointer is off it, but one with TBBS_PRESSED set stays
    // down regardless.
    const bool pressed = (index == m_pressed && m_pressedOver) || (b.style & TBBS_PRESSED);
    const bool checked = (b.style & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
    const bool hot = index == m_hot && !disabled;
    if (flat) {
        CRect e = r;
        if (pressed || checked) {
            if (checked && !pressed) {
                const COLORREF a = GetSysColor(COLOR_3DHILIGHT);
                const COLORREF c = GetSysColor(COLOR_BTNFACE);
                // A checked flat button gets a checkerboard of highlight and face colour inside
                // its edge, which tells it from one merely held down.
                for (int y = r.top + 1; y < r.bottom - 1; ++y)
                    for (int x = r.left + 1; x < r.right - 1; ++x)
                        dc.SetPixelV(x, y, ((x + y) & 1) ? c : a);
            }
            dc.DrawEdge(&e, BDR_SUNKENOUTER, BF_RECT);
        } else if (hot) {
            dc.DrawEdge(&e, BDR_RAISEDINNER, BF_RECT);
        }
    } else {
        look::DrawButtonFace(dc, r, (pressed ? look::kFacePushed : 0) | (checked ? look::kFaceChecked : 0));
    }
    // The picture moves one pixel with the sunken face. A 16 pixel picture in a 23 pixel button
    // starts at (23 - 16) / 2 = 3, or at 4 when pressed or checked.
    const int shift = pressed || checked ? 1 : 0;
    const CPoint at(r.left + (r.Width() - m_sizeImage.cx) / 2 + shift, r.top + (r.Height() - m_sizeImage.cy) / 2 + shift);
    // An indeterminate button borrows the greyed picture, though it can still be clicked.
    DrawPicture(dc, b.image, at, disabled || (b.style & TBBS_INDETERMINATE));
}

void CToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The whole client area is filled first, as pictures are drawn with transparent parts and
    // buttons may leave gaps. Each edge drawn next is 2 pixels thick, the amount Inside keeps
    // free.
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_dwStyle & CBRS_BORDER_TOP) {
        dc.FillSolidRect(client.left, client.top, client.Width(), 1, shadow);
        dc.FillSolidRect(client.left, client.top + 1, client.Width(), 1, light);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        dc.FillSolidRect(client.left, client.bottom - 2, client.Width(), 1, shadow);
        dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, light);
    }
    const std::vector<CRect> rects = Layout();
    for (size_t i = 0; i < rects.size(); ++i)
        DrawButton(dc, static_cast<int>(i), rects[i]);
}

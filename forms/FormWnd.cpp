/*
 * Shows one form copy in a scrolling window: the layout record is read from the module's data
 * file, its field records are bound to the copy, and painting walks the bound stream. A form is
 * opened by SetAddress and then LoadForm, while SetFormCopy swaps the copy under a layout already
 * loaded. m_pCopy and m_bCopyShown together track whether the copy counts as shown by this window.
 * Layout coordinates are twips with y growing upwards, whereas scroll positions and child windows
 * are in pixels, and the helpers here convert between the two.
 */
#include "forms/FormWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/AppServices.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormCopyViews.h"
#include "forms/FormPagePrint.h"
#include "kit/FramePalette.h"
#include "kit/TaxMessages.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/window/PaintDC.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Sound.h"

using namespace layout;

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr DWORD kBackImages = BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_FOCUSED;  // 15
constexpr COLORREF kFormBackground = PALETTERGB(239, 231, 214);
constexpr COLORREF kDetailsBackground = RGB(255, 255, 255);
// The editor's drop shadow, in twips right and down.
constexpr int kShadow = 75;

void CreateValueFont(CFont& font)
{
    LOGFONT lf;
    // A negative height asks for character height, not cell height; under the twip mapping of
    // SetFormMapping 200 units are 200 / 20 = 10 points.
    lf.lfHeight = -200;
    lf.lfWeight = 700;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, "Courier New", LF_FACESIZE - 1);
    font.CreateFontIndirect(&lf);
}

}  // namespace

// Works in pixels and touches no window. With pos 90, page 300 and maxPos 200, a page down reaches
// 390 and is clamped to 200; a thumb position is clamped the same way.
int FormScrollPosition(UINT code, int pos, int thumb, int page, int maxPos)
{
    int next = pos;
    switch (code) {
    case SB_LINEUP: next = pos - kFormLineUp; break;
    case SB_LINEDOWN: next = pos + kFormLineDown; break;
    case SB_PAGEUP: next = pos - page; break;
    case SB_PAGEDOWN: next = pos + page; break;
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: return 0;
    case SB_BOTTOM: return std::max(0, maxPos);
    default: return pos;  // thumb position, end scroll
    }
    // A step towards the end it already stands at does nothing.
    if ((code == SB_LINEUP || code == SB_PAGEUP) && pos <= 0)
        return pos;
    if ((code == SB_LINEDOWN || code == SB_PAGEDOWN) && pos >= maxPos)
        return pos;
    return std::clamp(next, 0, std::max(0, maxPos));
}

// Answers the new scroll position, or nothing when the field is already in view. In a window 400
// high at pos 100, a field ending at 700 gives 700 - 400 + 5 = 305, which leaves 5 pixels below
// it. A field starting at 200 under pos 300 gives 185, 15 pixels above it, and one starting within
// the first 50 pixels normally goes right to the top. The bottom is tested first, so it decides
// for a field taller than the window.
std::optional<int> FormScrollIntoView(const CRect& field, int clientHeight, int pos)
{
    if (field.bottom > clientHeight + pos)
        return field.bottom - clientHeight + 5;
    if (field.top < pos) {
        if (field.top < 50 && field.top < clientHeight)
            return 0;
        return field.top - 15;
    }
    return std::nullopt;
}

IMPLEMENT_DYNAMIC(CFormWnd, CWnd)

BEGIN_MESSAGE_MAP(CFormWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_TAX_CLOSEFORM, OnCloseForm)
    ON_MESSAGE(WM_TAX_FIELDFOCUS, OnFieldFocus)
    ON_MESSAGE(WM_TAX_GETLOCATION, OnGetLocation)
    ON_MESSAGE(WM_TAX_BADENTRY, OnFieldError)
    ON_MESSAGE(WM_TAX_REFRESHFORM, OnRefreshForm)
    ON_MESSAGE(WM_TAX_MOVEFOCUS, OnMoveField)
    ON_MESSAGE(WM_TAX_SHOWACTIVEFIELD, OnShowActiveField)
    ON_MESSAGE(WM_TAX_HIDETIP, OnHideTip)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitCurrent)
    ON_MESSAGE(WM_TAX_GOBACK, OnGoBack)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnUpdateFieldEditor)
    ON_MESSAGE(WM_TAX_GETFIELDMAXLEN, OnGetFieldMaxLength)
    ON_COMMAND(IDC_FORM_BACK, OnBackButton)
    ON_COMMAND(ID_FIELD_DETAILS, OnFieldDetails)
    ON_COMMAND(ID_FIELD_SUPPORTFORM, OnSupportingForm)
    ON_COMMAND(ID_FIELD_CALCULATOR, OnCalculator)
END_MESSAGE_MAP()

CFormWnd::CFormWnd()
{
    m_brEditor.CreateSolidBrush(PALETTERGB(227, 238, 227));
}

CFormWnd::~CFormWnd()
{
    m_pLayout.clear();
    ReleaseCopy();
}

int CFormWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_tip.Create(CRect(10, 10, 100, 100), this, IDC_FORM_TIP))
        return -1;
    // The strip exists only when m_bToolStrip is set, which is why its handle is tested before
    // each use.
    if (m_bToolStrip && !m_toolStrip.Create(this, IDC_FORM_TOOLSTRIP))
        return -1;
    if (!m_backButton.Create(0, 0, this, IDC_FORM_BACK, "#251", kBackImages, 1))
        return -1;
    m_backButton.ShowWindow(SW_HIDE);
    if (!m_edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 50, 16), this, IDC_FORM_EDIT))
        return -1;
    m_edit.SetMargins(0, 0);
    if (!m_combo.Create(WS_CHILD | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 50, 16),
                        this, IDC_FORM_COMBO))
        return -1;
    CreateValueFont(m_fontValue);
    EnableToolTips(this, TRUE);
    return 0;
}

// Keeps its own copy of the address and loads nothing; LoadForm reads it later. Null clears it,
// and LoadForm then ends with an empty window.
void CFormWnd::SetAddress(const FormAddress* address)
{
    m_pAddress = address ? std::make_unique<FormAddress>(*address) : nullptr;
}

void CFormWnd::FreeLayout()
{
    // The address goes too, so a caller that still needs it must save it first, as OnCloseForm
    // does. Binding, stream and buffer follow in that order because each was built from the next.
    m_pAddress.reset();
    m_binding = LayoutBinding();
    m_stream = LayoutStream();
    m_pLayout.clear();
}

void CFormWnd::ResetCurrentField()
{
    m_nCurFieldNo = 0;
    m_pCurField = nullptr;
    m_combo.ClearChanged();
}

// Reuses the layout, form manager and form id of the last LoadForm, so the copy should be one of
// that same form. Null leaves the layout drawn with no fields bound.
void CFormWnd::SetFormCopy(CTaxFormCopy* copy)
{
    if (copy == m_pCopy)
        return;
    // Nothing typed is committed: the field it was meant for is freed.
    if (m_edit.GetSafeHwnd())
        m_edit.SetModify(FALSE);
    HideEditors();
    ResetCurrentField();
    if (m_pCopy && m_bCopyShown)
        ForgetFormCopyView(m_pCopy);
    m_pCopy = copy;
    m_bCopyShown = copy != nullptr;
    if (copy)
        ShowFormCopy(copy);
    m_binding = copy && !m_pLayout.empty() ? LayoutBinding(m_stream, m_pFormManager, m_nFormId, copy) : LayoutBinding();
    if (GetSafeHwnd())
        Invalidate();
}

// May run before OnCreate or after the window is gone, hence the handle tests.
void CFormWnd::HideEditors()
{
    if (m_edit.GetSafeHwnd())
        m_edit.ShowWindow(SW_HIDE);
    if (m_combo.GetSafeHwnd())
        m_combo.ShowWindow(SW_HIDE);
    if (m_toolStrip.GetSafeHwnd())
        m_toolStrip.ShowWindow(SW_HIDE);
}

// Clears the old form first, then resolves module, manager and copy from the address, reads the
// layout and binds it. An early return leaves m_pLayout empty, and OnPaint then draws no form.
void CFormWnd::LoadForm()
{
    if (m_backButton.GetSafeHwnd())
        m_backButton.ShowWindow(SW_HIDE);
    // Nothing of the form shown before carries over: its field number and
    // the list's changed mark belong to that form's fields.
    HideEditors();
    ResetCurrentField();
    m_binding = LayoutBinding();
    m_stream = LayoutStream();
    m_pLayout.clear();
    // The copy the address names; the window lets go of the one it showed
    // before when that is another (or none is found).
    CTaxModule* module = m_pAddress ? theModuleList.GetModule(m_pAddress->module) : nullptr;
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(m_pAddress->form, m_pAddress->copy) : nullptr;
    // Must come before m_pModule is replaced below: ReleaseCopy hands the old copy back together
    // with the module it belongs to.
    if (m_pCopy && m_pCopy != copy)
        ReleaseCopy();
    if (!m_pAddress)
        return;
    m_pModule = module;
    if (!m_pModule)
        return;
    m_pModule->GetFormName(m_strFormName, m_pAddress->form);
    m_pFormManager = manager;
    if (!m_pFormManager)
        return;
    m_pCopy = copy;
    if (!m_pCopy)
        return;
    m_nFormId = m_pAddress->form;
    m_nCopyNumber = m_pAddress->copy;
    m_nFieldId = m_pAddress->field;
    // Reloading the copy that is already shown skips this, so one window does not register it
    // twice.
    if (!m_bCopyShown)
        ShowFormCopy(m_pCopy);
    m_bCopyShown = true;
    m_bReleased = FALSE;

    // The buffer is sized from this length before ReadRecord fills it, so a missing, empty or
    // oversized record has to be turned away here.
    const uint32_t length = m_pModule->GetDataFile().GetRecordLength(m_strFormName);
    if (length == 0 || length > INT32_MAX)
        return;
    m_pLayout.assign(length, 0);
    if (!m_pModule->GetDataFile().ReadRecord(m_strFormName, m_pLayout.data())) {
        m_pLayout.clear();
        return;
    }
    m_stream = LayoutStream(m_pLayout);
    // Without a header the page size of the previous form stays in force.
    if (const std::optional<LayoutHeader> header = m_stream.Header()) {
        m_nPageWidth = header->pageWidth;
        m_nPageHeight = header->pageHeight;
    }
    InitScrollSizes();
    m_binding = LayoutBinding(m_stream, m_pFormManager, m_nFormId, m_pCopy);
    PlaceBackButton();
    if (m_binding.Failed()) {
        Beep(10, 100);
        PostMessage(WM_TAX_BADENTRY, 0, -1);
    }
    if (m_combo.GetSafeHwnd()) {
        m_combo.ShowWindow(SW_HIDE);
        m_combo.SetDroppedWidth(80);
    }
    // The copy is not calculated here: its values are current after every
    // change, and a calculation may take copies away under the window.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_RETURNCHANGED);

    CString caption, title;
    m_pModule->GetDisplayName(caption);
    m_pModule->GetFormTitle(title, m_nFormId);
    caption += " ";
    caption += title;
    if (m_bSendCaption)
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_TAX_SETFORMCAPTION, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(caption)));

    SetRedraw(FALSE);
    if (m_edit.GetSafeHwnd())
        m_edit.SetModify(FALSE);
    // A sent message is handled at once, with redraw still off and before the scroll to the top
    // below. A posted one waits in the queue until LoadForm has returned, so whatever it scrolls
    // is not undone here.
    if (m_nMode == 2)
        SendMessage(WM_TAX_FIELDFOCUS, m_nFieldId, m_nFormId);
    else
        PostMessage(WM_TAX_FIELDFOCUS, m_nFieldId, m_nFormId);
    SetRedraw(TRUE);
    // Thumb tracking to 0 is the way to the top. Scroll returns early when the position is 0
    // already, so the repaint has to be asked for separately.
    Scroll(SB_VERT, SB_THUMBTRACK, 0);
    Invalidate();
}

// Leaves m_pCopy null, so a second call does nothing; the destructor can therefore follow
// OnCloseForm without letting the copy go twice.
void CFormWnd::ReleaseCopy()
{
    if (!m_pCopy)
        return;
    if (m_bCopyShown) {
        // During an import, or once a host let the copy go, its flags and
        // the copy stay as they are; the window no longer counts as one
        // that shows it all the same.
        if (TheService<IReturnSession>().IsImporting() || m_bReleased)
            ForgetFormCopyView(m_pCopy);
        else
            ReleaseFormCopy(m_pModule, m_pCopy);
    }
    m_bCopyShown = false;
    m_pCopy = nullptr;
    m_pCurField = nullptr;
    m_bReleased = TRUE;
}

LRESULT CFormWnd::OnCloseForm(WPARAM, LPARAM)
{
    if (m_edit.GetSafeHwnd())
        m_edit.ShowWindow(SW_HIDE);
    // Saving comes while the copy, its module and the binding are all still held.
    TheService<IAutoSave>().AutoSave();
    HideEditors();
    ResetCurrentField();
    // FreeLayout drops the address, so it is set aside and put back: the closed window can still
    // answer OnGetLocation and be loaded again.
    const std::unique_ptr<FormAddress> keep = std::move(m_pAddress);
    FreeLayout();
    m_pAddress = keep ? std::make_unique<FormAddress>(*keep) : nullptr;
    ReleaseCopy();
    return 1;
}

int CFormWnd::PixelsPerInch() const
{
    CClientDC dc(const_cast<CFormWnd*>(this));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    // Falls back to 96 so that the divisions by this value cannot meet a zero.
    return dpi > 0 ? dpi : 96;
}

// Makes one logical unit 1/1440 inch; the negative y extent turns the axis upwards, so the form
// lies at negative y below its top edge. The mode has to be set first, since extents are ignored
// in the fixed mapping modes.
void CFormWnd::SetFormMapping(CDC* dc)
{
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(kTwipsPerInch, -kTwipsPerInch);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

// Gives pixels from the form's corner, with scrolling left out. At 96 dpi and origin 0, a top of
// -1440 and a height of -288 become 1440 and 1728 twips, so the rectangle runs from 96 to 115,
// fractions cut off. The 64-bit sums keep extreme layout values from overflowing.
CRect CFormWnd::LogicalToDeviceRect(const LayoutRect& r) const
{
    const int dpi = PixelsPerInch();
    auto px = [dpi](int64_t twips) { return static_cast<int>(std::llabs(twips) * dpi / kTwipsPerInch); };
    const int64_t left = int64_t(r.left) - m_ptOrigin.x;
    const int64_t top = int64_t(m_ptOrigin.y) - r.top;
    const int64_t right = left + r.width;
    const int64_t bottom = top - r.height;
    return CRect(px(left), px(top), px(right), px(bottom));
}

// Turns the pixel scroll positions back into twips for the painters: at 96 dpi a position of 48
// becomes 720.
CPoint CFormWnd::ScrollOffsets() const
{
    const int dpi = PixelsPerInch();
    return CPoint(MulDiv(GetScrollPos(SB_HORZ), kTwipsPerInch, dpi), MulDiv(GetScrollPos(SB_VERT), kTwipsPerInch, dpi));
}

// The range is what the page has beyond the visible area: 12240 twips at 96 dpi are 816 pixels, so
// a client width of 600 leaves 0 to 216. The parent's client area is measured when there is one,
// and a page that fits gets a range of 0.
void CFormWnd::InitScrollSizes()
{
    if (!GetSafeHwnd())
        return;
    const int dpi = PixelsPerInch();
    const int width = MulDiv(m_nPageWidth, dpi, kTwipsPerInch);
    const int height = MulDiv(std::abs(m_nPageHeight), dpi, kTwipsPerInch);
    CRect client(0, 0, 0, 0);
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&client);
    else
        GetClientRect(&client);
    SetScrollRange(SB_HORZ, 0, std::max(0, width - client.Width()), TRUE);
    SetScrollRange(SB_VERT, 0, std::max(0, height - client.Height()), TRUE);
}

void CFormWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (!m_pLayout.empty())
        InitScrollSizes();
}

void CFormWnd::Scroll(int bar, UINT code, int thumb)
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int minPos = 0, maxPos = 0;
    GetScrollRange(bar, &minPos, &maxPos);
    const int pos = GetScrollPos(bar);
    const int page = bar == SB_VERT ? client.Height() : client.Width();
    const int next = FormScrollPosition(code, pos, thumb, page, maxPos);
    if (next == pos)
        return;
    // Content moves against the scroll direction: going from 100 to 130 shifts it by -30.
    if (bar == SB_VERT)
        ScrollWindow(0, pos - next);
    else
        ScrollWindow(pos - next, 0);
    // The new position must be stored before UpdateWindow, because OnPaint reads it to place the
    // uncovered strip.
    SetScrollPos(bar, next, TRUE);
    UpdateWindow();
}

void CFormWnd::OnVScroll(UINT code, UINT pos, HWND)
{
    Scroll(SB_VERT, code, static_cast<int>(pos));
}

void CFormWnd::OnHScroll(UINT code, UINT pos, HWND)
{
    Scroll(SB_HORZ, code, static_cast<int>(pos));
}

COLORREF CFormWnd::BackgroundColor() const
{
    return m_strFormName.CompareNoCase("FDETAILS") == 0 ? kDetailsBackground : kFormBackground;
}

BOOL CFormWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The usual form colour is a PALETTERGB value, so the palette has to be selected and realized
    // before the fill for it to match on a palette display.
    CPalette* palette = GetFramePalette();
    CPalette* old = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    if (palette)
        dc->RealizePalette();
    dc->FillSolidRect(&client, BackgroundColor());
    if (old)
        dc->SelectPalette(old, FALSE);
    return TRUE;
}

void CFormWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_pLayout.empty())
        return;
    SetFormMapping(&dc);
    dc.SetBkMode(TRANSPARENT);
    // The origin carries no scrolling; that goes to the painters as dx and dy. Child window
    // rectangles can therefore be converted with DPtoLP as they are.
    dc.SetWindowOrg(m_ptOrigin.x, m_ptOrigin.y);
    const CPoint offsets = ScrollOffsets();
    LayoutDrawing drawing;
    drawing.screen = true;
    drawing.dx = offsets.x;
    drawing.dy = offsets.y;
    drawing.pageBottom = m_nPageHeight;
    drawing.currentField = m_nCurFieldNo;
    drawing.valueFonts = &m_valueFonts;
    DrawLayoutOnScreen(&dc, m_stream, m_binding, drawing, m_fontLayout, m_fontValue);

    if (m_edit.GetSafeHwnd() && m_edit.IsWindowVisible() && m_edit.GetFieldNumber() == m_nCurFieldNo &&
        m_nCurFieldNo != 0) {
        // Each of the editor and the strip casts its own shadow: the strip
        // may be taller than the field.
        auto shadow = [&](CWnd& child) {
            CRect rect;
            child.GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc.DPtoLP(&rect);
            // Downwards is minus y in this mapping. 75 twips are 5 pixels at 96 dpi.
            rect.OffsetRect(kShadow, -kShadow);
            dc.FillSolidRect(&rect, RGB(0, 0, 0));
        };
        shadow(m_edit);
        if (m_toolStrip.GetSafeHwnd() && m_toolStrip.IsWindowVisible())
            shadow(m_toolStrip);
        // The shadow rectangle also covers most of the control itself, so the control is painted
        // again on top of it.
        m_edit.Invalidate();
        m_edit.UpdateWindow();
        if (m_toolStrip.GetSafeHwnd() && m_toolStrip.IsWindowVisible()) {
            m_toolStrip.Invalidate();
            m_toolStrip.UpdateWindow();
        }
        if (m_tip.GetSafeHwnd() && m_tip.IsWindowVisible()) {
            m_tip.Invalidate();
            m_tip.UpdateWindow();
        }
    }
}

void CFormWnd::PlaceBackButton()
{
    if (!m_backButton.GetSafeHwnd())
        return;
    // Returning true goes on to the next record and false ends the walk, so the first exit record
    // alone places the button.
    m_stream.Walk([&](const LayoutRecord& r) {
        if (!r.IsExit())
            return true;
        const CRect rect = LogicalToDeviceRect(r.Rect(edit::rect));
        CRect client;
        GetClientRect(&client);
        const int width = m_backButton.m_image.GetWidth();
        // The picture holds four button states one above the other; a picture 80 high makes a
        // button 20 high.
        const int height = m_backButton.m_image.GetHeight() / 4;
        m_backButton.MoveWindow(client.Width() / 2 - rect.Width() / 2, rect.top, width, height);
        if (m_bShowEditors)
            m_backButton.ShowWindow(SW_SHOW);
        return false;
    });
}

// The answer points into this window's own address, or is null. It goes stale once SetAddress,
// FreeLayout or OnCloseForm replaces that address.
LRESULT CFormWnd::OnGetLocation(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_pAddress.get());
}

LRESULT CFormWnd::OnRefreshForm(WPARAM, LPARAM)
{
    RepaintCalculated();
    return 1;
}

CRect CFormWnd::ClientRectOf(const LayoutRect& rect) const
{
    CRect r = LogicalToDeviceRect(rect);
    // Puts the edges in ascending order, whichever sign the record's height has, before the scroll
    // position is taken off.
    r.NormalizeRect();
    r.OffsetRect(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
    return r;
}

// Invalidates only the records a calculation may have altered: check boxes, radio buttons, lists
// and buttons in any case, edits only when bound to a field flagged FF_CALCULATED.
void CFormWnd::RepaintCalculated()
{
    if (!GetSafeHwnd())
        return;
    m_stream.Walk([&](const LayoutRecord& r) {
        const uint8_t kind = r.Kind();
        bool touched = kind == LR_CHECKBOX || kind == LR_RADIO || kind == LR_LIST || kind == LR_BUTTON;
        if (kind == LR_EDIT) {
            CTaxField* field = m_binding.FieldOf(r);
            touched = field && field->TestFlags(FF_CALCULATED);
        }
        if (touched)
            if (const std::optional<LayoutRect> bounds = r.Bounds()) {
                CRect rect = ClientRectOf(*bounds);
                // Pixel conversion cuts fractions off, so a margin of one pixel keeps the record's
                // edges inside the repainted area.
                rect.InflateRect(1, 1);
                InvalidateRect(&rect, FALSE);
            }
        return true;
    });
    // One update after the walk paints all the invalidated rectangles together, before the caller
    // goes on.
    UpdateWindow();
}

void CFormWnd::ForwardCommand(UINT command)
{
    // With no control handle and a zero notification code the parent receives this as a menu
    // command, and has handled it by the time the call returns.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, command, 0);
}

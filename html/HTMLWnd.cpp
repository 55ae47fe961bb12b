// The page window: loading a page, layout, painting and scrolling.
#include "html/HTMLWnd.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/HelpBookFile.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/HTMLUrlWnd.h"
#include "html/TaxWindows.h"
#include "kit/FieldEditMenu.h"
#include "kit/FramePalette.h"
#include "kit/TaxMessages.h"
#include "platform/base/File.h"
#include "platform/window/Keys.h"
#include "platform/window/PaintDC.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"

namespace {

// A load that cannot get its source.
struct LoadFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of a record or file as a text: exactly its length, ending at
// the first NUL it holds.
CString TextOf(const std::vector<BYTE>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), BYTE(0));
    return CString(std::string(bytes.begin(), end));
}

}  // namespace

BEGIN_MESSAGE_MAP(CHTMLWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_TAX_MOVEFOCUS, OnMoveFocus)
    ON_MESSAGE(WM_TAX_GETLOCATION, OnGetLocation)
    ON_MESSAGE(WM_TAX_PAINTBKGND, OnPaintBackground)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_BADENTRY, OnBadEntry)
    ON_MESSAGE(WM_TAX_SETEDITTEXT, OnSetEditText)
    ON_MESSAGE(WM_TAX_HIDETIP, OnHideTip)
    ON_COMMAND(fieldcmd::kAddDetails, OnForwardCommand)
END_MESSAGE_MAP()

CHTMLWnd::CHTMLWnd(CTaxModuleList* modules) : m_modules(modules)
{
    // The fonts set here are the defaults of every later load. Controls take size 10 on a screen
    // wider than 640 pixels and 8 at 640 or below. SetPageWindow lets the document call back
    // through IHTMLPageWindow, for example to add link windows.
    m_document.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    m_document.SetControlFont("MS Sans Serif", GetSystemMetrics(SM_CXFULLSCREEN) > 640 ? 10 : 8, 0);
    m_document.SetPageWindow(this);
    m_document.EnableImages(TRUE);
}

CHTMLWnd::~CHTMLWnd()
{
    Clear();
}

BOOL CHTMLWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "", 0x56330000, rect, parent, id);
}

// Clear runs while the window handle still exists, so the focus is moved and the child windows are
// destroyed in its own order. The destructor calls Clear again, for a page that never had a window
// or still holds content.
void CHTMLWnd::OnDestroy()
{
    CWnd::OnDestroy();
    Clear();
}

// --- Loading ----------------------------------------------------------------

BOOL CHTMLWnd::LoadFile(const CString& path)
{
    return Load(Source::File, path, CString());
}

BOOL CHTMLWnd::SetHTML(const CString& text)
{
    return Load(Source::Text, text, CString());
}

BOOL CHTMLWnd::LoadTopic(const CString& bookPath, const CString& page)
{
    return Load(Source::Topic, bookPath, page);
}

// The order counts. The old page goes first, then the source is read, the directives are expanded
// against the form context and the result is parsed into the document. Layout comes after that,
// because an anchor's position and the page height are known only then. An exception on the way
// ends in an empty page, which is laid out too.
BOOL CHTMLWnd::Load(Source kind, const CString& what, const CString& page)
{
    BOOL result = TRUE;
    Clear();
    // Clear leaves the book path and title alone, so they are emptied here. ReadSource sets them
    // again as soon as a book opens, and they then stay set even if the wanted page is not in it.
    m_bookPath.Empty();
    m_bookTitle.Empty();
    CString anchor;
    try {
        CString source;
        ReadSource(kind, what, page, source, anchor);
        m_directives.SetContext(m_modules, m_document.GetFormManager(), m_document.GetFormCopy());
        CString text;
        m_directives.Process(text, source);
        CHTMLParser parser;
        parser.SetControlFactory(m_factory);
        parser.ParseBuffer(&m_document, &m_anchors, text.c_str(), text.GetLength());
    } catch (const std::exception&) {
        // The reader has shown its own error; files and books tell nothing.
        anchor.Empty();
        Clear();
        result = FALSE;
    }
    // The title is moved out of the document into the page window. This must come after the second
    // Clear of a failed load, which empties m_pageTitle.
    m_pageTitle = m_document.GetTitle();
    m_document.SetTitle(CString());
    UpdateLayout();
    // UpdateLayout has put the scroll position at 0, so the jump must follow it or it would be
    // lost.
    if (!anchor.IsEmpty())
        GotoAnchor(anchor);
    return result;
}

// Gives the raw page text in source and, for a topic only, the part after '#' in anchor. Failure
// is told by throwing LoadFailure, which Load turns into FALSE.
void CHTMLWnd::ReadSource(Source kind, const CString& what, const CString& page, CString& source, CString& anchor)
{
    switch (kind) {
    case Source::Text: {
        // The first six characters decide, in either case of letters. "<body>Hi" gets only the
        // outer HTML tags, while plain "Hi" gets both pairs.
        CString head = what.Left(6);
        head.MakeUpper();
        if (head == "<HTML>")
            source = what;
        else if (head == "<BODY>")
            source = "<HTML>" + what + "</HTML>";
        else
            source = "<HTML><BODY>" + what + "</BODY></HTML>";
        return;
    }
    case Source::File: {
        CFile file;
        if (!file.Open(what, CFile::modeRead | CFile::typeBinary))
            throw LoadFailure("cannot open the page");
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // An empty file is not an error: the read is skipped and the page is blank. A read that
        // gives fewer bytes than the file's length fails the load.
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            throw LoadFailure("cannot read the page");
        source = TextOf(bytes);
        return;
    }
    case Source::Topic: {
        CHelpBookFile book;
        if (book.Open(what) != DATAFILE_OK)
            throw LoadFailure("cannot open the help book");
        m_bookPath = what;
        std::vector<BYTE> record;
        // The title is optional; without it the book still opens and m_bookTitle stays empty.
        if (book.GetRecordLength("TITLE") > 0 && book.ReadRecord("TITLE", record))
            m_bookTitle = TextOf(record);
        // For "Some%20Page.htm#part" the name becomes "Some Page.htm#part", pageName "Some
        // Page.htm" and anchor "part". Cutting at the first dot leaves "Some Page", so the record
        // read is "FILE_Some Page".
        CString name = page;
        ReplaceAll(name, "%20", " ");
        CString pageName;
        GetToken(pageName, name, 1, '#');
        GetToken(anchor, name, 2, '#');
        const int dot = pageName.Find('.');
        if (dot >= 0)
            pageName = pageName.Left(dot);
        const CString recordName = "FILE_" + pageName;
        record.clear();
        // A record without content counts as a missing page. The book is closed before the result
        // is tested, so both ways out leave it closed.
        const bool read = book.GetRecordLength(recordName) > 0 && book.ReadRecord(recordName, record);
        book.Close();
        if (!read) {
            anchor.Empty();
            throw LoadFailure("no such page in the help book");
        }
        source = TextOf(record);
        return;
    }
    }
}

// Takes the page apart and leaves the window ready for another. It also works without a window,
// when the steps on the focus and the children do nothing. The form context is not touched here,
// nor are the book path and title.
void CHTMLWnd::Clear()
{
    // A focused tax edit gives the focus to the page before it goes, so
    // that it does not commit while the page is taken apart.
    m_clearing = TRUE;
    if (GetSafeHwnd()) {
        CWnd* focus = GetFocus();
        if (focus && focus->GetParent() == this && DYNAMIC_DOWNCAST(CTaxEdit, focus))
            SetFocus();
    }
    // EntryEdit prefers the pending edit to any other, so the pointer must go before the edit it
    // names is destroyed.
    m_pendingEdit = nullptr;
    // The tip is a child of the host, not of the page, so DestroyChildren does not reach it. It is
    // only hidden and emptied, and may not have been created yet.
    if (::IsWindow(m_tip.GetSafeHwnd())) {
        m_tip.Show(FALSE);
        m_tip.ShowMessage("");
    }
    m_document.Clear();
    // The anchors point at elements of the document and are worthless once it is cleared.
    m_anchors.clear();
    m_directives.Reset();
    m_pageHeight = 0;
    m_pageWidth = 0;
    m_initialFocus = nullptr;
    m_pressedLink = 0;
    m_pageTitle.Empty();
    DestroyChildren();
    m_clearing = FALSE;
}

void CHTMLWnd::DestroyChildren()
{
    if (!GetSafeHwnd())
        return;
    // Each goes through the window layer, which frees a window whose own
    // handler is still running only after that handler returns.
    CWnd* child = GetWindow(GW_CHILD);
    while (child) {
        // The next sibling is fetched first, because a destroyed window can no longer be asked for
        // it.
        CWnd* next = child->GetNextWindow(GW_HWNDNEXT);
        child->DestroyWindow();
        child = next;
    }
}

// With a null address, a form id of 0 or no module list, all three pointers stay null and the
// document is unbound. A module that is found may still give no manager or no copy; what was found
// is passed on as it is.
void CHTMLWnd::SetFormContext(const FormAddress* address)
{
    CTaxModule* module = nullptr;
    CFormManager* manager = nullptr;
    CTaxFormCopy* copy = nullptr;
    if (address && address->form != 0 && m_modules)
        module = m_modules->GetModule(address->module);
    if (module) {
        manager = module->GetFormManager();
        if (manager)
            copy = manager->GetFormCopy(address->form, address->copy);
        // The current field belongs to the earlier binding and must not be reported for the new
        // one.
        m_document.SetCurrentField(nullptr);
    }
    m_document.SetFormContext(module, manager, copy);
}

// The answer is the address of m_location, a member that the next request overwrites, so the
// sender must copy what it wants to keep. Without a bound form copy it is a default FormAddress.
LRESULT CHTMLWnd::OnGetLocation(WPARAM, LPARAM)
{
    m_location = FormAddress{};
    if (CTaxFormCopy* copy = m_document.GetFormCopy()) {
        if (m_modules && m_document.GetModule())
            m_location.module = static_cast<uint8_t>(m_modules->IndexOfName(m_document.GetModule()->GetId()));
        m_location.form = copy->GetFormId();
        m_location.copy = copy->GetCopyNumber();
        if (CTaxField* field = m_document.GetCurrentField())
            m_location.field = field->GetFieldId();
    }
    return reinterpret_cast<LRESULT>(&m_location);
}

void CHTMLWnd::OnForwardCommand()
{
    // The command handler gets no arguments, so the message being handled is fetched and sent on
    // with its original parameters.
    const MSG* message = GetCurrentMessage();
    if (CWnd* parent = GetParent(); parent && message)
        parent->SendMessage(message->message, message->wParam, message->lParam);
}

void CHTMLWnd::AddLinkWindow(const CString& url, WORD linkId)
{
    if (!GetSafeHwnd())
        return;
    auto* link = new CHTMLUrlWnd(this, linkId, url);
    // A link window that was created deletes itself in PostNcDestroy, so no pointer to it is kept
    // here.
    if (!link->Create())
        delete link;
}

// --- Layout, painting, scrolling --------------------------------------------

void CHTMLWnd::SetScrollBar(int bar, int pageSize, int clientSize)
{
    // The position goes back to 0 each time. When the page fits, nMax and nPage stay 0, and an
    // nMax of 0 is what the scrolling methods read as nothing to scroll. SIF_DISABLENOSCROLL then
    // shows the bar disabled instead of removing it, so the client area keeps its size.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nPos = 0;
    if (pageSize > clientSize) {
        // The range includes both ends: a page of 1000 pixels runs from 0 to 999.
        info.nMax = pageSize - 1;
        info.nPage = static_cast<UINT>(clientSize);
    }
    SetScrollInfo(bar, &info, FALSE);
}

// Lays the page out for the present client size, places its controls and resets both scroll bars
// to the start. The sizes are zeroed first, so that each early way out leaves a page that counts
// as empty.
void CHTMLWnd::UpdateLayout()
{
    m_pageHeight = 0;
    m_pageWidth = 0;
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    CDC* dc = GetDC();
    if (!dc)
        return;
    if (!client.IsRectEmpty()) {
        int widest = 0;
        int position = 0;
        // The 16 pixels are the left margin of 8 and as much on the right: a client 600 wide gives
        // lines of 584. The height gets 8 more, 4 above the text and 4 below.
        const int height = m_document.Layout(dc, kTopMargin, client.Width() - 16, &widest, &position);
        if (height != 0) {
            m_pageWidth = widest + 16;
            m_pageHeight = height + 8;
        }
        // One drawing pass places the control windows; unseen when visible,
        // and through a clip of nothing, so that no text is rendered twice
        // (the paint that follows draws what shows).
        const BOOL visible = IsWindowVisible();
        // WM_SETREDRAW with TRUE also makes a window visible, so a hidden page must skip both
        // calls.
        if (visible)
            SetRedraw(FALSE);
        m_document.SetScrollPos(0);
        // The rectangle given to the document reaches down the whole page, so that controls below
        // the visible part are placed as well. The empty clip region belongs to the DC alone and
        // is undone by RestoreDC.
        CRect clip = client;
        clip.bottom = m_pageHeight;
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(0, 0, 0, 0);
        m_document.Draw(dc, clip, client.Width(), kLeftMargin, kTopMargin);
        dc->RestoreDC(saved);
        if (visible)
            SetRedraw(TRUE);
    }
    ReleaseDC(dc);
    // Also after a page that failed or is empty, so that no old range stays.
    SetScrollBar(SB_HORZ, m_pageWidth, client.Width());
    SetScrollBar(SB_VERT, m_pageHeight, client.Height());
    Invalidate(TRUE);
}

// The two scroll positions are applied differently: the document is told the vertical one, while
// the horizontal one moves the left margin, so with h at 30 drawing starts at x -22. HitLink
// relies on this and passes x on unchanged.
void CHTMLWnd::OnPaint()
{
    CPaintDC dc(this);
    const int h = GetScrollPos(SB_HORZ);
    const int v = GetScrollPos(SB_VERT);
    m_document.SetScrollPos(v);
    CRect client;
    GetClientRect(&client);
    CPalette* old = nullptr;
    CDIBitmap* background = m_document.GetBackgroundBitmap();
    if (background && background->GetPalette())
        old = dc.SelectPalette(background->GetPalette(), FALSE);
    m_document.Draw(&dc, client, client.Width(), kLeftMargin - h, kTopMargin);
    if (old)
        dc.SelectPalette(old, FALSE);
}

BOOL CHTMLWnd::OnEraseBkgnd(CDC* dc)
{
    PaintBackground(dc);
    return TRUE;
}

// Paints the background into a DC the sender supplies. The coordinates remain those of the page's
// client area, so a sender with another origin must shift its DC first.
LRESULT CHTMLWnd::OnPaintBackground(WPARAM dc, LPARAM)
{
    if (dc)
        PaintBackground(CDC::FromHandle(reinterpret_cast<HDC>(dc)));
    return 0;
}

void CHTMLWnd::PaintBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDIBitmap* image = m_document.GetBackgroundBitmap();
    // The size test also keeps the remainders below from dividing by zero and the loops from
    // running without end.
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0) {
        const int w = image->GetWidth();
        const int h = image->GetHeight();
        // Tiles start at or before the client's edge, so the pattern moves with the page. At
        // scroll position 130 and a tile height of 50 the first row is at -30, the next at 20.
        for (int y = -(GetScrollPos(SB_VERT) % h); y < client.bottom; y += h)
            for (int x = -(GetScrollPos(SB_HORZ) % w); x < client.right; x += w)
                image->Draw(dc, x, y);
        return;
    }
    CPalette* palette = GetFramePalette();
    CPalette* old = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    if (palette)
        dc->RealizePalette();
    CBrush brush(m_document.GetBackgroundColor() | 0x02000000);
    dc->FillRect(&client, &brush);
    if (old)
        dc->SelectPalette(old, FALSE);
}

// Serves both bars, as the left and right codes have the same values as the up and down ones. In a
// client area 400 high a line is 40 pixels and a page 360, which leaves a strip of the old view in
// sight.
void CHTMLWnd::Scroll(int bar, UINT code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS);
    if (info.nMax == 0)
        return;
    CRect client;
    GetClientRect(&client);
    // Steps are measured along the bar: the height down, the width across.
    const int extent = bar == SB_VERT ? client.Height() : client.Width();
    // The last position that still fills the client area: for a page of 1000 and a client of 400
    // it is 999 - 399 = 600.
    const int bottom = info.nMax - (static_cast<int>(info.nPage) - 1);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP: position = std::max(info.nMin, position - extent / 10); break;
    case SB_LINEDOWN: position = std::min(bottom, position + extent / 10); break;
    case SB_PAGEUP: position = std::max(info.nMin, position - MulDiv(extent, 9, 10)); break;
    case SB_PAGEDOWN: position = std::min(bottom, position + MulDiv(extent, 9, 10)); break;
    case SB_THUMBPOSITION:
    // The thumb is read from the scroll info in full width; the position carried by the message
    // has only 16 bits, so the handlers ignore it.
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = bottom; break;
    default: break;
    }
    if (position == info.nPos)
        return;
    // The window's content and its child windows are shifted, and only the strip laid bare is
    // painted. OnPaint reads the bar, so the new position must be set before that paint runs.
    if (bar == SB_VERT)
        ScrollWindow(0, info.nPos - position);
    else
        ScrollWindow(info.nPos - position, 0);
    SetScrollPos(bar, position, TRUE);
}

void CHTMLWnd::OnVScroll(UINT code, UINT, CScrollBar*)
{
    Scroll(SB_VERT, code);
}

void CHTMLWnd::OnHScroll(UINT code, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, code);
}

BOOL CHTMLWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    // Three lines a notch, as the system's wheel setting has it by default.
    const int lines = 3 * std::abs(delta) / 120;
    for (int i = 0; i < lines; ++i)
        Scroll(SB_VERT, delta > 0 ? SB_LINEUP : SB_LINEDOWN);
    return TRUE;
}

void CHTMLWnd::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key) {
    case VK_UP: Scroll(SB_VERT, SB_LINEUP); break;
    case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); break;
    case VK_PRIOR: Scroll(SB_VERT, SB_PAGEUP); break;
    case VK_NEXT: Scroll(SB_VERT, SB_PAGEDOWN); break;
    default: break;
    }
}

UINT CHTMLWnd::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    // All keys are claimed only while one of the four scrolling keys is down, so that Tab, Enter
    // and Escape still reach the dialog's own handling.
    for (UINT key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
        if (GetKeyState(static_cast<int>(key)) < 0)
            code |= DLGC_WANTALLKEYS;
    return code;
}

// Line breaks depend on the client width, so a new size means a new layout, which also returns the
// page to its top.
void CHTMLWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    UpdateLayout();
}

// Moves the view without checking the range, so callers limit the position first. With update the
// uncovered part is painted before the call returns.
void CHTMLWnd::SetVerticalPosition(int position, BOOL update)
{
    const int old = GetScrollPos(SB_VERT);
    if (position == old)
        return;
    ScrollWindow(0, old - position);
    SetScrollPos(SB_VERT, position, TRUE);
    if (update)
        UpdateWindow();
}

void CHTMLWnd::GotoAnchor(const CString& name)
{
    // Names are looked up in upper case, so the case of a link's anchor does not matter. An
    // unknown name leaves the page where it is.
    CString upper = name;
    upper.MakeUpper();
    const auto found = m_anchors.find(upper);
    if (found == m_anchors.end())
        return;
    CRect client;
    GetClientRect(&client);
    if (m_pageHeight <= client.Height())
        return;
    // The test above keeps the upper limit above 0, as clamp requires. In a page of 1000 and a
    // client of 400, an anchor at 900 gives 904 and is held at 600; one at 200 gives 204 and lands
    // on the client's top edge.
    const int position = std::clamp(found->second->GetTop() + kTopMargin, 0, m_pageHeight - client.Height());
    SetScrollPos(SB_VERT, position, TRUE);
    Invalidate(TRUE);
}

void CHTMLWnd::ScrollChildIntoView(CWnd* child)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE | SIF_POS);
    if (info.nMax <= 0 || !child)
        return;
    CRect rect;
    child->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CRect client;
    GetClientRect(&client);
    const int bottom = info.nMax - (static_cast<int>(info.nPage) - 1);
    int position = info.nPos;
    // The view moves just far enough to leave 4 pixels beside the control. A top at -10 moves it
    // up by 14, which puts the control at 4. For a control taller than the client area, a hidden
    // top is dealt with first.
    if (rect.top < client.top)
        position = std::max(0, position - (client.top - rect.top + 4));
    else if (rect.bottom > client.bottom)
        position = std::min(bottom, position + (rect.bottom - client.bottom) + 4);
    SetVerticalPosition(position, TRUE);
}

void CHTMLWnd::ScrollLinkIntoView(const CHTMLLinkInfo& link)
{
    CDC* dc = GetDC();
    if (!dc)
        return;
    int top = -1;
    int bottom = -1;
    m_document.GetLinkBounds(dc, &top, &bottom, link);
    ReleaseDC(dc);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE | SIF_POS);
    // A top still at -1 means that the document gave no bounds for this link.
    if (top < 0 || info.nMax <= 0)
        return;
    CRect band;
    GetClientRect(&band);
    // The link's bounds are in document coordinates, so the client rectangle is moved there. At
    // position 100 a client of 400 covers 96 to 496; a link whose bottom is at 520 moves the view
    // by 24 + 4 to 128.
    band.OffsetRect(0, info.nPos - kTopMargin);
    const int limit = info.nMax - (static_cast<int>(info.nPage) - 1);
    int position = info.nPos;
    if (top < band.top)
        position = std::max(0, position - (band.top - top + 4));
    else if (bottom > band.bottom)
        position = std::min(limit, position + (bottom - band.bottom) + 4);
    SetVerticalPosition(position, TRUE);
}

void CHTMLWnd::InvalidateLink(const CHTMLLinkInfo& link)
{
    CDC* dc = GetDC();
    if (!dc)
        return;
    m_document.InvalidateLink(dc, 0, 0, link);
    ReleaseDC(dc);
}

/*
 * Runs the one modeless help window: a row of buttons and a book list above an HTML page.
 * ShowHelpWindow creates the window when there is none, loads the page and records it in the list
 * of visited pages. Buttons, book list and clicked links do not load pages themselves but go to
 * OpenLink or ShowHelpBook without a page window, which leads back to the help window.
 * m_listVisited and m_posCurrent hold the history, m_bRecord keeps Back and Forward from adding to
 * it, and m_bBuilt holds off layout and painting until the controls exist.
 */
#include "interview/HelpDialog.h"

#include <algorithm>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "interview/SearchHelpDlg.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/controls/ToolTip.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"
#include "interview/HelpDialogIds.h"

// One object serves the whole program. Its window can be closed and created again, so code that
// uses it must ask for the handle first.
CHelpDialog theHelpDialog;
CHelpWindowHost theHelpWindowHost;

namespace {

constexpr const char* kApplicationName = "Veltra 2001";
constexpr COLORREF kPageColor = RGB(239, 231, 214);
constexpr COLORREF kSeparator = RGB(49, 80, 81);
// Normal, pressed, hot and disabled images, one pressed image.
constexpr DWORD kButtonImages = BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_DISABLED;
// Every page of a document that would not end.
constexpr int kLastPrintedPage = 10000;

// The book a book file holds: its file name without ".DAT", in capitals,
// as links name it.
CString BookNameOf(const CString& bookPath)
{
    CString name = PathFileName(bookPath);
    // "Tax Guide.dat" becomes "TAX GUIDE". A name without the extension, or one that is nothing
    // but ".DAT", is kept whole.
    if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".DAT") == 0)
        name = name.Left(name.GetLength() - 4);
    name.MakeUpper();
    return name;
}

BOOL NamesABook(const CString& page) { return page.Find('/') >= 0 || page.Find('\\') >= 0; }

const char* TipText(UINT id)
{
    switch (id) {
    case ID_HELP_BACK: return "Back";
    case ID_HELP_FORWARD: return "Forward";
    case ID_HELP_INDEX: return "Index";
    case ID_HELP_SEARCH: return "Search Topics";
    case ID_HELP_PRINT: return "Print Topic";
    default: return nullptr;
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CHelpDialog, CDialog)

BEGIN_MESSAGE_MAP(CHelpDialog, CDialog)
    ON_CONTROL(CBN_SELENDOK, IDC_HELP_BOOK, OnSelectBook)
    ON_COMMAND(ID_HELP_BACK, OnBack)
    ON_COMMAND(ID_HELP_FORWARD, OnForward)
    ON_COMMAND(ID_HELP_INDEX, OnIndex)
    ON_COMMAND(ID_HELP_SEARCH, OnSearchTopics)
    ON_COMMAND(ID_HELP_PRINT, OnPrintTopic)
    ON_MESSAGE(WM_TAX_LINKCLICKED, OnLinkClicked)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CHelpDialog::CHelpDialog() : CDialog(IDD_HELPDLG) {}

CHelpDialog::~CHelpDialog() = default;

// Null unless both the dialog and its page have a window. The page object outlives its window
// after a close, so testing the pointer alone is not enough.
CHTMLWnd* CHelpDialog::GetPage() const
{
    return GetSafeHwnd() && m_wndPage && m_wndPage->GetSafeHwnd() ? m_wndPage.get() : nullptr;
}

// GetWindowRect gives screen coordinates; the layout code needs them relative to this dialog's
// client area.
CRect CHelpDialog::ChildRect(const CWnd& child) const
{
    CRect r;
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

void CHelpDialog::ShowHelpWindow(const CString& bookPath, const CString& page)
{
    CWaitCursor wait;
    if (!GetSafeHwnd()) {
        CWnd* owner = nullptr;
        // The last active popup becomes the owner, so help opened from a dialog stands above that
        // dialog and not behind it.
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            owner = CWnd::FromHandle(GetLastActivePopup(main->GetSafeHwnd()));
        // Create runs OnInitDialog, which reports through m_bBuilt whether all controls were made.
        // A half-built window is destroyed, so the next request starts afresh.
        m_bBuilt = FALSE;
        if (!Create(IDD_HELPDLG, owner) || !m_bBuilt) {
            if (GetSafeHwnd())
                DestroyWindow();
            return;
        }
    }
    // Setting the selection from code sends no CBN_SELENDOK, so this does not run OnSelectBook and
    // load another page.
    SelectBook(bookPath);
    m_wndPage->LoadTopic(bookPath, page);
    // Only the strip above the page is repainted here, from the top of the client area down to the
    // page's upper edge.
    CRect band;
    GetClientRect(&band);
    band.bottom = ChildRect(*m_wndPage).top;
    InvalidateRect(&band);
    // Adds nothing while Step is replaying an entry, because m_bRecord is FALSE then.
    AddToHistory(bookPath, page);

    const CString& title = m_wndPage->GetBookTitle();
    SetWindowText(title.IsEmpty() ? CString(kApplicationName) : title + " - " + kApplicationName);
    ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);
    EnableToolTips(this, TRUE);
    m_wndPage->SetFocus();
}

BOOL CHelpDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bRecord = TRUE;
    // No real size matches 0 by 0, so the first OnSize after the build is not taken for a repeat.
    m_cxLast = m_cyLast = 0;
    m_bBuilt = Build();
    // FALSE tells the dialog manager to leave the focus alone; ShowHelpWindow gives it to the
    // page.
    return FALSE;
}

// Makes the controls from left to right and top to bottom, since each position is taken from a
// control already there. The first failure returns FALSE, and ShowHelpWindow then removes the
// window.
BOOL CHelpDialog::Build()
{
    if (!m_bmpTile.LoadFromResource("IDB_GTILE3"))
        return FALSE;
    if (!m_font.CreateFont(-17, 0, 0, 0, 800, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"))
        return FALSE;

    // One row: Back, Forward, a gap, Index, Search Topics, Print Topic.
    struct Button {
        CDIBButton* button;
        UINT id;
        const char* bitmap;
        int gapAfter;
    };
    const Button row[] = {
        {&m_btnBack, ID_HELP_BACK, "IDB_MTBACK", 4},
        {&m_btnForward, ID_HELP_FORWARD, "IDB_MTFORWARD", 18},
        {&m_btnIndex, ID_HELP_INDEX, "IDB_INDEXBTN", 4},
        {&m_btnSearch, ID_HELP_SEARCH, "IDB_SEARCHBTN", 4},
        {&m_btnPrint, ID_HELP_PRINT, "IDB_MTPRINT", 0},
    };
    int x = 10;
    for (const Button& b : row) {
        if (!b.button->Create(x, 8, this, b.id, b.bitmap, kButtonImages))
            return FALSE;
        // The next button starts at the right edge of this one plus its gap. With buttons 30 wide,
        // Back spans 10 to 40, Forward 44 to 74, and Index starts at 74 + 18 = 92.
        x = ChildRect(*b.button).right + b.gapAfter;
    }

    if (!m_cboBook.SubclassDlgItem(IDC_HELP_BOOK, this))
        return FALSE;
    const CRect print = ChildRect(m_btnPrint);
    m_cboBook.SetWindowPos(nullptr, print.right + 24, print.top + 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_cboBook.SetFont(&m_font);
    m_cboBook.ResetContent();
    // These two must stay at items 0 and 1: GetSelectedBook, SelectBook and OnSelectBook go by
    // those positions, and state books are looked for from item 2 on.
    m_cboBook.AddString("Program Help");
    m_cboBook.AddString("Tax Guide");
    for (int i = 1; i <= theModuleList.GetCount(); ++i) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(i));
        CFormManager* manager = module ? module->GetFormManager() : nullptr;
        // State modules alone get an item, so the federal instructions can be shown without the
        // list being able to name them.
        if (!manager || !manager->IsStateModule())
            continue;
        CString name;
        module->GetDisplayName(name);
        // The module's place in the list, which outlasts any pointer to it.
        const int item = m_cboBook.AddString(name + " Instructions");
        m_cboBook.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    m_cboBook.SetCurSel(0);

    m_wndPage = std::make_unique<CHTMLWnd>(&theModuleList);
    CRect client;
    GetClientRect(&client);
    const CRect back = ChildRect(m_btnBack);
    if (!m_wndPage->Create(CRect(0, back.bottom + 20, client.right, client.bottom), this, IDC_HELP_PAGE))
        return FALSE;
    m_wndPage->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_wndPage->SetBackgroundColor(kPageColor);

    // Set before the resize below, because OnSize ignores sizes until the window is built and
    // would leave the page at its first rectangle.
    m_bBuilt = TRUE;
    SetWindowPos(nullptr, 0, 0, 520, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_listVisited.clear();
    // -1 means an empty history, which disables both Back and Forward.
    m_posCurrent = -1;
    UpdateBackForward();
    return TRUE;
}

// The book name in the form links use. It is empty when nothing is selected or the module at the
// stored place is gone, and callers then do nothing.
CString CHelpDialog::GetSelectedBook() const
{
    const int item = m_cboBook.GetSafeHwnd() ? m_cboBook.GetCurSel() : -1;
    if (item < 0)
        return CString();
    if (item == 0)
        return "PROGRAM HELP";
    if (item == 1)
        return "TAX GUIDE";
    CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(m_cboBook.GetItemData(item)));
    return module ? module->GetId() + " INSTRUCTIONS" : CString();
}

void CHelpDialog::SelectBook(const CString& bookPath)
{
    if (!m_cboBook.GetSafeHwnd() || m_cboBook.GetCurSel() < 0)
        return;
    // The file's own name: a folder of the path never picks a book.
    const CString file = BookNameOf(bookPath);
    // Stays -1 when no item matches, as for the federal instructions, and the list then keeps its
    // old selection. "CA INSTRUCTIONS.DAT" picks the item whose module id is CA.
    int item = -1;
    if (file.Find("PROGRAM HELP") >= 0) {
        item = 0;
    } else if (file.Find("TAX GUIDE") >= 0) {
        item = 1;
    } else {
        for (int i = 2; i < m_cboBook.GetCount(); ++i) {
            CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(m_cboBook.GetItemData(i)));
            if (module && file.Find(module->GetId() + " INSTRUCTIONS") >= 0)
                item = i;
        }
    }
    if (item >= 0)
        m_cboBook.SetCurSel(item);
}

void CHelpDialog::AddToHistory(const CString& bookPath, const CString& page)
{
    if (!m_bRecord)
        return;
    // Under the book the page came from, which the book list may not name
    // (the federal instructions have no item of their own).
    const CString entry = NamesABook(page) ? page : BookNameOf(bookPath) + "/" + page;
    // A new page cuts off what lay ahead. With three entries and position 0, entries 1 and 2 go,
    // the new one becomes entry 1 and the position moves to 1. At position -1 the range starts at
    // the beginning, which is valid for an empty list.
    m_listVisited.erase(m_listVisited.begin() + (m_posCurrent + 1), m_listVisited.end());
    m_listVisited.push_back(entry);
    m_posCurrent = static_cast<int>(m_listVisited.size()) - 1;
    UpdateBackForward();
}

void CHelpDialog::UpdateBackForward()
{
    // Back needs an entry before the current one, Forward one after it. With three entries,
    // position 0 enables Forward alone, position 1 both and position 2 Back alone.
    m_btnBack.EnableWindow(m_posCurrent > 0);
    m_btnForward.EnableWindow(m_posCurrent >= 0 && m_posCurrent + 1 < static_cast<int>(m_listVisited.size()));
}

void CHelpDialog::Step(int direction)
{
    // Recording is off while the link is followed; otherwise AddToHistory would cut off the
    // entries ahead, and Forward would have nowhere to go after a Back.
    m_bRecord = FALSE;
    const int target = m_posCurrent + direction;
    if (m_posCurrent >= 0 && target >= 0 && target < static_cast<int>(m_listVisited.size())) {
        m_posCurrent = target;
        // A copy, so the text stays valid if the history changes while the link is followed.
        const CString link = m_listVisited[static_cast<size_t>(target)];
        OpenLink(link, nullptr, nullptr);
    }
    // AddToHistory skipped its own button update, so it is made up for here, provided the window
    // still exists.
    if (GetSafeHwnd())
        UpdateBackForward();
    m_bRecord = TRUE;
}

void CHelpDialog::OnBack() { Step(-1); }

void CHelpDialog::OnForward() { Step(1); }

void CHelpDialog::OnSelectBook()
{
    const CString book = GetSelectedBook();
    if (book.IsEmpty())
        return;
    // Returns to the page of this book visited last, searching back from the current position.
    // After "TAX GUIDE/a" and "PROGRAM HELP/b", choosing Tax Guide opens page a again. Recording
    // is on, so that page becomes a new entry after the current one.
    for (int i = m_posCurrent; i >= 0; --i) {
        if (m_listVisited[static_cast<size_t>(i)].Find(book) == 0) {
            const CString link = m_listVisited[static_cast<size_t>(i)];
            OpenLink(link, nullptr, nullptr);
            return;
        }
    }
    // Not visited yet: the book opens at its stored topic. The instructions topic belongs to one
    // book, so another state's book gets an empty topic and opens at its default page.
    const int item = m_cboBook.GetCurSel();
    if (item == 0)
        ShowHelpBook("PROGRAM HELP", theProgramHelpTopic, nullptr);
    else if (item == 1)
        ShowHelpBook("TAX GUIDE", theTaxGuideTopic, nullptr);
    else
        ShowHelpBook(book, book == theInstructionsBook ? theInstructionsTopic : CString(), nullptr);
}

// An empty topic asks for the book's default page, so Index leads there whatever topic was
// requested before.
void CHelpDialog::OnIndex()
{
    const CString book = GetSelectedBook();
    if (!book.IsEmpty())
        ShowHelpBook(book, CString(), nullptr);
}

void CHelpDialog::OnSearchTopics()
{
    CSearchHelpDlg search(this);
    // The search covers the book of the page on show, which can differ from the book selected in
    // the list.
    search.m_strBookPath = m_wndPage ? m_wndPage->GetBookPath() : CString();
    if (search.DoModal() == IDOK && !search.m_strPage.IsEmpty())
        OpenLink(search.m_strPage, nullptr, nullptr);
}

void CHelpDialog::OnPrintTopic()
{
    // PD_RETURNDC makes the dialog supply a printer DC. Page numbers and selection are switched
    // off, since the whole topic is printed.
    CPrintDialog dialog(FALSE,
                        PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES |
                            PD_RETURNDC,
                        this);
    // The dialog keeps the printer DC and deletes it with itself.
    if (dialog.DoModal() == IDOK && dialog.GetPrinterDC() && GetPage())
        m_wndPage->PrintRange(dialog.GetPrinterDC(), 1, kLastPrintedPage);
}

LRESULT CHelpDialog::OnLinkClicked(WPARAM link, LPARAM)
{
    // A copy: loading the next page takes the clicked link's window away.
    const CString text = link ? reinterpret_cast<const char*>(link) : "";
    OpenLink(text, nullptr, nullptr);
    return 0;
}

// A modeless dialog is ended with DestroyWindow, not EndDialog. The object stays, and
// ShowHelpWindow can create the window again.
void CHelpDialog::OnClose() { DestroyWindow(); }

void CHelpDialog::OnDestroy()
{
    CancelToolTips(this);
    CDialog::OnDestroy();
    // The font must be released here because the next Build creates it anew in the same member.
    if (m_font.IsCreated())
        m_font.DeleteObject();
    // History lasts as long as the window; a help window opened later starts with an empty one.
    m_listVisited.clear();
    m_posCurrent = -1;
    m_bBuilt = FALSE;
}

void CHelpDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The base class runs first, so the minimum sizes set afterwards are the ones that stand.
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
}

void CHelpDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Minimising is ignored, as is a repeat of the last size, which would needlessly move the page
    // and jump to its anchor.
    if (!m_bBuilt || !GetPage() || (type != SIZE_RESTORED && type != SIZE_MAXIMIZED) ||
        (cx == m_cxLast && cy == m_cyLast))
        return;
    m_cxLast = cx;
    m_cyLast = cy;
    const CRect back = ChildRect(m_btnBack);
    // Margins of 10 at the sides and below. With back.bottom at 40, a client area of 500 by 300
    // gives the page 10 to 490 across and 48 to 290 down. The max calls keep a very small window
    // from turning the rectangle inside out.
    const CRect page(10, back.bottom + 8, std::max(10, cx - 10), std::max(back.bottom + 8, cy - 10));
    m_wndPage->MoveWindow(&page);
    if (m_posCurrent >= 0) {
        CString anchor;
        // The part of the current entry after "#" names an anchor. Going there again after the
        // resize keeps that place in view; an entry without one leaves the position alone.
        GetToken(anchor, m_listVisited[static_cast<size_t>(m_posCurrent)], 2, '#');
        if (!anchor.IsEmpty())
            m_wndPage->GotoAnchor(anchor);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CHelpDialog::OnEraseBkgnd(CDC* dc)
{
    const int w = m_bmpTile.GetWidth(), h = m_bmpTile.GetHeight();
    // Without a usable tile the default erase is used, so the background is still painted.
    if (w <= 0 || h <= 0)
        return CDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    m_bmpTile.Tile(dc, client);
    return TRUE;
}

void CHelpDialog::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bBuilt)
        return;
    // Etched lines after Forward and after Print Topic.
    for (const CDIBButton* button : {&m_btnForward, &m_btnPrint}) {
        const CRect r = ChildRect(*button);
        // The 18 pixels after Forward are split evenly: 8 free, a dark and a light line, and 8
        // free again.
        const int x = r.right + 8;
        CPen dark(PS_SOLID, 1, kSeparator);
        CPen light(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&dark);
        dc.MoveTo(x, r.top);
        dc.LineTo(x, r.bottom);
        dc.SelectObject(&light);
        dc.MoveTo(x + 1, r.top);
        dc.LineTo(x + 1, r.bottom);
        // The pens are locals, so the old pen goes back before they are destroyed; a pen still
        // selected in a DC can't be deleted properly.
        dc.SelectObject(old);
    }
}

INT_PTR CHelpDialog::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    return ChildToolHitTest(this, point, info, TipText);
}

BOOL CHelpDialog::PreTranslateMessage(MSG* msg)
{
    // Tooltips see the mouse messages first, because the base class may consume them as dialog
    // input.
    RelayToolTipMouse(this, msg);
    return CDialog::PreTranslateMessage(msg);
}

void ShowHelpWindow(const CString& bookPath, const CString& page) { theHelpDialog.ShowHelpWindow(bookPath, page); }

// The "::" picks the free function; without it the method would call itself without end.
void CHelpWindowHost::ShowHelpWindow(const CString& bookPath, const CString& page)
{
    ::ShowHelpWindow(bookPath, page);
}

// FALSE when the help window is not open or shows no book, so a caller can tell that there is no
// current book.
BOOL CHelpWindowHost::GetHelpWindowBook(CString* bookPath)
{
    CHTMLWnd* page = theHelpDialog.GetPage();
    if (!page || !bookPath)
        return FALSE;
    *bookPath = page->GetBookPath();
    return !bookPath->IsEmpty();
}

BOOL CHelpWindowHost::SearchTopics(const CString& bookPath, CString* page)
{
    CSearchHelpDlg search(AfxGetMainWnd());
    search.m_strBookPath = bookPath;
    // A cancelled search and an OK without a page count alike as no result, and *page is left
    // untouched.
    if (search.DoModal() != IDOK || search.m_strPage.IsEmpty())
        return FALSE;
    if (page)
        *page = search.m_strPage;
    return TRUE;
}

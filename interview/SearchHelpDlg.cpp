/*
 * Lets the user pick a topic of one help book by typing or from a list, and leaves the chosen
 * topic's page in m_strPage. OnInitDialog makes the buttons, reads the book into m_topics and
 * fills the list with the titles. From then on the edit and the list follow each other: typing
 * selects a title, selecting writes it into the edit, and m_bInSelChange keeps the second from
 * setting off the first. OnOK turns the selected title back into a page through m_topics. The
 * caller must set m_strBookPath before the dialog opens.
 */
#include "interview/SearchHelpDlg.h"

#include <algorithm>
#include <string>

#include "core/HelpBookFile.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/WindowFlags.h"
#include "interview/HelpDialogIds.h"

namespace {

// Serves both as the brush behind the edit and list and as the background of their text; if the
// two differed, the text would stand in boxes of another colour.
constexpr COLORREF kPageColor = RGB(239, 231, 214);
constexpr DWORD kButtonImages = BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_DISABLED;

// A record without a zero byte is taken whole.
CString TextUpToNul(const std::vector<BYTE>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), BYTE(0));
    return CString(std::string(bytes.begin(), end));
}

}  // namespace

IMPLEMENT_DYNAMIC(CSearchHelpDlg, CDialog)

BEGIN_MESSAGE_MAP(CSearchHelpDlg, CDialog)
    ON_CONTROL(EN_CHANGE, IDC_SEARCH_TEXT, OnChangeTopicText)
    ON_CONTROL(LBN_SELCHANGE, IDC_SEARCH_LIST, OnSelChangeTopicList)
    ON_CONTROL(LBN_DBLCLK, IDC_SEARCH_LIST, OnDblClkTopicList)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSearchHelpDlg::CSearchHelpDlg(CWnd* parent) : CDialog(IDD_SEARCHHELP, parent), m_brBack(kPageColor) {}

// A book without a title still opens, under a plain caption; a book without topics fails, since
// there would be nothing to search.
BOOL CSearchHelpDlg::ReadBook(CString* title)
{
    CHelpBookFile book;
    if (m_strBookPath.IsEmpty() || book.Open(m_strBookPath) != DATAFILE_OK)
        return FALSE;
    std::vector<BYTE> record;
    if (book.GetRecordLength("TITLE") > 0 && book.ReadRecord("TITLE", record))
        *title = TextUpToNul(record);
    // Emptied so that the title's bytes cannot be taken for topics.
    record.clear();
    const BOOL hasTopics = book.GetRecordLength("TOPICS") > 0 && book.ReadRecord("TOPICS", record);
    book.Close();
    if (!hasTopics)
        return FALSE;
    m_topics = ParseHelpTopics(record);
    return TRUE;
}

BOOL CSearchHelpDlg::MakeButtons()
{
    // The buttons are placed by the list's lower edge, so the list's window must exist first.
    if (!m_list.GetSafeHwnd())
        return FALSE;
    CRect r;
    m_list.GetWindowRect(&r);
    ScreenToClient(&r);
    CRect client;
    GetClientRect(&client);
    const int centre = client.Width() / 2;
    const int top = r.bottom + 16;
    // Display Topic is made at x 0 because its width is known only once it exists. It then moves
    // to end 10 left of the centre: with a client width of 400 and a button of 120 it spans 70 to
    // 190, and Close starts at 210.
    if (!m_btnDisplay.CreatePush(0, top, this, IDOK, "IDB_WIDETALLBTN", kButtonImages, "Display Topic") ||
        !m_btnClose.CreatePush(centre + 10, top, this, IDCANCEL, "IDB_WIDETALLBTN", kButtonImages, "Close"))
        return FALSE;
    CRect display;
    m_btnDisplay.GetWindowRect(&display);
    m_btnDisplay.SetWindowPos(nullptr, centre - 10 - display.Width(), top, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CDIBButton* button : {&m_btnDisplay, &m_btnClose}) {
        button->SetFont("Arial", 8, FALSE, FALSE);
        button->SetHotTextColor(PALETTERGB(128, 0, 0));
    }
    return TRUE;
}

void CSearchHelpDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_edit);
    DDX_Control(pDX, IDC_SEARCH_LIST, m_list);
}

BOOL CSearchHelpDlg::OnInitDialog()
{
    // The base call comes first, as it attaches m_list and m_edit to their windows through
    // DoDataExchange; MakeButtons needs the list.
    CDialog::OnInitDialog();
    m_strPage.Empty();
    CString title;
    if (!m_bmpTile.LoadFromResource("IDB_GTILE3") || !MakeButtons()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (!ReadBook(&title)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }

    CListBox* list = &m_list;
    CDC* dc = list->GetDC();
    // Titles are measured in the list's own font; the DC's default font would give another width
    // and so a wrong scroll range.
    CFont* old = dc ? dc->SelectObject(list->GetFont()) : nullptr;
    int widest = 0;
    for (const HelpTopic& topic : m_topics) {
        // The "default" topic is not offered for choice, though it stays in m_topics. List
        // positions and m_topics positions therefore need not agree.
        if (topic.title.CompareNoCase("default") == 0)
            continue;
        list->AddString(topic.title);
        if (dc)
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(topic.title).cx));
    }
    if (dc) {
        dc->SelectObject(old);
        list->ReleaseDC(dc);
    }
    list->SetHorizontalExtent(widest + 10);

    SetWindowText(title.IsEmpty() ? CString("Search") : "Search - " + title);
    m_btnDisplay.EnableWindow(FALSE);
    CenterWindow();
    return TRUE;
}

void CSearchHelpDlg::OnChangeTopicText()
{
    // The text was set by OnSelChangeTopicList, not typed, so there is nothing to search for.
    if (m_bInSelChange)
        return;
    CListBox* list = &m_list;
    CString text;
    GetDlgItemText(IDC_SEARCH_TEXT, text);
    // The longest start of the text that begins a title; the edit keeps
    // what was typed.
    for (; !text.IsEmpty(); text = text.Left(text.GetLength() - 1)) {
        // Searches from the top for a title beginning with the text, in any case. With "Tax
        // credits" in the list, typing "taxi" fails on "taxi", then matches on "tax".
        const int found = list->FindString(-1, text);
        if (found != LB_ERR) {
            list->SetCurSel(found);
            m_btnDisplay.EnableWindow(TRUE);
            return;
        }
    }
    list->SetCurSel(-1);
    m_btnDisplay.EnableWindow(FALSE);
}

void CSearchHelpDlg::OnSelChangeTopicList()
{
    CListBox* list = &m_list;
    const int selected = list->GetCurSel();
    if (selected == LB_ERR) {
        m_btnDisplay.EnableWindow(FALSE);
        return;
    }
    CString title;
    list->GetText(selected, title);
    // Setting the text sends EN_CHANGE before the call returns. Without the flag the search would
    // run again and could move the selection to another title spelled alike.
    m_bInSelChange = TRUE;
    SetDlgItemText(IDC_SEARCH_TEXT, title);
    m_bInSelChange = FALSE;
    m_btnDisplay.EnableWindow(TRUE);
}

void CSearchHelpDlg::OnDblClkTopicList() { OnOK(); }

void CSearchHelpDlg::OnOK()
{
    CListBox* list = &m_list;
    // Enter can arrive here with nothing selected, even while Display Topic is disabled; the
    // dialog then closes as cancelled and m_strPage stays empty.
    const int selected = list->GetSafeHwnd() ? list->GetCurSel() : LB_ERR;
    if (selected == LB_ERR) {
        EndDialog(IDCANCEL);
        return;
    }
    CString title;
    list->GetText(selected, title);
    // The page is found by title, not by list position. When two topics share a title, the first
    // in m_topics gives the page.
    for (const HelpTopic& topic : m_topics) {
        if (topic.title == title) {
            m_strPage = topic.page;
            break;
        }
    }
    EndDialog(IDOK);
}

HBRUSH CSearchHelpDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
        dc->SetBkColor(kPageColor);
        // The brush is a member because the control paints with it after this returns; a local one
        // would be gone by then.
        return m_brBack;
    }
    if (kind == CTLCOLOR_STATIC) {
        // Static texts paint no background of their own, so the tiled picture shows through.
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(dc, wnd, kind);
}

BOOL CSearchHelpDlg::OnEraseBkgnd(CDC* dc)
{
    const int w = m_bmpTile.GetWidth(), h = m_bmpTile.GetHeight();
    // A picture without a size cannot be tiled, so the base class erases instead.
    if (w <= 0 || h <= 0)
        return CDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    m_bmpTile.Tile(dc, client);
    return TRUE;
}

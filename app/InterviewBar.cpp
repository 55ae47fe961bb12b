/*
 * Fills the step list once and then serves it in two directions. A choice goes through
 * StepActionAt, which turns the entry's position, its stored target and the federal flags into a
 * command, an audit calculation or a page, and OnSelectStep carries that out. A question-shown
 * message comes the other way and moves the selection to the entry with the matching target. The
 * list holds plain pointers into m_entryData, which must outlive their use. Filling needs both the
 * list window and the federal module, so the message handlers call LoadTopics again in case the
 * module came late.
 */
#include "app/InterviewBar.h"

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/DataFileReader.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/framework/FrameWnd.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowFlags.h"

namespace {

// The interview view's own step commands.
constexpr UINT kStep2Command = 117;
constexpr UINT kStep4Command = 119;

constexpr COLORREF kEntryBack = RGB(240, 240, 224);
constexpr COLORREF kParentText = RGB(0, 80, 80);
constexpr COLORREF kChildText = RGB(84, 84, 75);
// Distances from the entry's left edge, in rising order: TextWithTabs takes the first one beyond
// the current position.
constexpr int kTabStops[] = {20, 40, 60};

// The income topics: a Review page once the return has some, else a New one.
struct ReviewOrNew {
    int position;
    const char* flag;
    const char* topic;
};
// Position 24 leads to "ReviewWages" with HaveWages set and to "NewWages" without it. Position 38
// is missing because StepActionAt picks its page from two flags, and 41 because it keeps the
// entry's own target.
constexpr ReviewOrNew kIncomeTopics[] = {
    {24, "HaveWages", "Wages"},         {25, "HaveInvInc", "InvInc"},       {26, "HaveBusInc", "BusInc"},
    {27, "HaveRentInc", "RentInc"},     {28, "HaveRoth98", "Roth98"},       {29, "HavePensions", "Pensions"},
    {30, "HaveStRefund", "StRefund"},   {31, "HaveSSB", "SSB"},             {32, "HaveOthInc", "OthInc"},
    {33, "HaveIRA", "IRA"},             {34, "HaveEducation", "Education"}, {35, "HaveOthAdj", "OthAdj"},
    {36, "HaveTaxes", "Taxes"},         {37, "HaveChildCare", "ChildCare"}, {39, "HaveKidTax", "KidTax"},
    {40, "HaveChildTax", "ChildTax"},   {42, "HaveUnderPay", "UnderPay"},
};

// Text with its tabs taken to the stops from left; past the last stop a
// tab goes on by the last stop's spacing.
void TextWithTabs(CDC& dc, int left, int top, const CString& text)
{
    int x = left;
    int start = 0;
    const int length = text.GetLength();
    // The equal case lets text that ends in a tab make one last pass, which draws nothing and
    // leaves the loop.
    while (start <= length) {
        int tab = text.Find('\t', start);
        const int end = tab < 0 ? length : tab;
        if (end > start) {
            const CString piece = text.Mid(start, end - start);
            dc.TextOut(x, top, piece);
            x += dc.GetTextExtent(piece).cx;
        }
        if (tab < 0)
            break;
        // Zero means that no stop was found. A stop must lie beyond x, so text that ends exactly
        // on one moves on to the next.
        int next = 0;
        for (int stop : kTabStops)
            if (left + stop > x) {
                next = left + stop;
                break;
            }
        // With left 0 and x at 75 this gives (75 / 20 + 1) * 20 = 80.
        if (!next)
            next = left + ((x - left) / 20 + 1) * 20;
        x = next;
        start = tab + 1;
    }
}

}  // namespace

StepAction StepActionAt(int position, const CString& target, const std::function<BOOL(const char*)>& flagSet)
{
    StepAction action;
    // The entry's own target is the default. Positions without a case below keep it, and the cases
    // that call jump overwrite it.
    SplitTopicTarget(target, action.script, action.page);
    auto jump = [&](const char* script, const char* page) {
        action.script = script;
        action.page = page;
    };
    for (const ReviewOrNew& t : kIncomeTopics)
        if (t.position == position) {
            // The joined name is a temporary that lives until the call ends; jump copies it into
            // the action, so no pointer to it is kept.
            jump("IV_USStep3", (CString(flagSet(t.flag) ? "Review" : "New") + t.topic).c_str());
            return action;
        }
    switch (position) {
    case 3:
        action.viewCommand = kStep2Command;
        break;
    case 38:
        // EICMsg2 is asked first and wins when both flags are set; with neither set the page is
        // EICMsg3.
        jump("IV_USStep3", flagSet("EICMsg2") ? "EICMsg2" : flagSet("EICMsg1") ? "EICMsg1" : "EICMsg3");
        break;
    case 44:
        action.viewCommand = kStep4Command;
        break;
    case 45:
        // Script and page stay as split from the target, since the jump still follows the
        // calculation.
        action.calculateAudit = TRUE;
        break;
    case 48:
        jump("IV_USStep5", "DLXJTVSSEP");
        break;
    case 51:
        action.mainCommand = ID_EFILE;
        break;
    case 52:
        jump("IV_USStep6", "Paper");
        break;
    default:
        break;
    }
    return action;
}

void LoadTopicList(const CString& filePath, CDataFileReader* federalData, const TopicSink& add)
{
    // A file that failed part-way leaves its entries, and the record's follow.
    if (LoadTopicsFromFile(filePath, add))
        return;
    std::vector<BYTE> body;
    if (!federalData || !federalData->HasRecord(kTopicRecordName) || !federalData->ReadRecord(kTopicRecordName, body))
        return;
    AddTopicRecordLines(body.data(), body.size(), add);
}

BEGIN_MESSAGE_MAP(CInterviewBar, CGreenBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_CONTROL(CBN_SELCHANGE, IDC_STEP_COMBO, OnSelectStep)
    ON_BN_CLICKED(IDC_REFUND_BUTTON, OnRefundOwed)
    ON_BN_CLICKED(IDC_OWED_BUTTON, OnRefundOwed)
    ON_BN_CLICKED(IDC_EFILE_BUTTON, OnEFile)
    ON_MESSAGE(WM_TAX_QUESTIONSHOWN, OnQuestionShown)
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnRefundOweChanged)
END_MESSAGE_MAP()

CInterviewBar::CInterviewBar() = default;
CInterviewBar::~CInterviewBar() = default;

int CInterviewBar::OnCreate(LPCREATESTRUCT cs)
{
    // No return is needed, nor even the federal module: the frame is made
    // before any return is open (and in a program that lacks its modules),
    // the topics come once the module is there, and check marks look their
    // fields up as they draw.
    if (CGreenBar::OnCreate(cs) == -1)
        return -1;
    // A result of -1 makes the creation of the bar's window fail.
    if (!m_bmpSteps.LoadFromResource("IDB_INTSTEPS") || !m_bmpCheck.LoadFromResource(271U) ||
        !m_bmpMarker.LoadFromResource(272U))
        return -1;
    m_bmpCheck.SetTransparentColor(RGB(255, 0, 255));
    m_bmpMarker.SetTransparentColor(RGB(255, 0, 255));
    // The fonts are made before the list, because OnMeasureItem measures entries with m_fontItem.
    // A negative height asks for the character height, without the internal leading.
    if (!m_fontItem.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial") ||
        !m_fontParent.CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"))
        return -1;
    if (!m_stAmount.Create("0", WS_CHILD | WS_VISIBLE, CRect(0, 2, 90, 20), this))
        return 0;
    // CBS_HASSTRINGS keeps the titles in the list, where DrawEntry fetches them, and leaves the
    // item data free for the record pointer. There is no CBS_SORT: StepActionAt goes by position,
    // so entries must keep the order in which they were added.
    if (!m_cbSteps.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                              CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                          CRect(70, 5, 340, 200), this, IDC_STEP_COMBO))
        return -1;
    m_cbSteps.SetFont(&m_fontItem);
    constexpr DWORD kLooks = BTN_NORMAL | BTN_HOT;
    if (!m_btnRefund.Create(0, 0, this, IDC_REFUND_BUTTON, "IDB_BTNREFUND", kLooks) ||
        !m_btnOwed.Create(0, 0, this, IDC_OWED_BUTTON, "IDB_BTNOWED", kLooks) ||
        !m_btnEFile.Create(0, 0, this, IDC_EFILE_BUTTON, "IDB_EFILE_S", kLooks))
        return -1;
    // OnSize puts both buttons in the same place, so one of them has to start hidden.
    m_btnOwed.ShowWindow(SW_HIDE);
    m_display.Attach(this, &m_btnRefund, &m_btnOwed, &m_stAmount);
    LoadTopics();
    Invalidate();
    return 0;
}

CTaxModule* CInterviewBar::FederalModule() { return theModuleList.GetModule(1); }

void CInterviewBar::LoadTopics()
{
    CTaxModule* federal = FederalModule();
    // Leaving here does not set the flag, so a call made too early can be repeated once the module
    // is loaded.
    if (m_bTopicsLoaded || !federal || !m_cbSteps.GetSafeHwnd())
        return;
    // Set before the load and whatever its outcome, since a second load would append the entries
    // again. A list that came out short stays so.
    m_bTopicsLoaded = true;
    LoadTopicList(JoinPath(ProgramFolder(), kTopicFileName), &federal->GetDataFile(),
                  [this](const CString& display, const CString& data) { return AddEntry(display, data); });
    m_cbSteps.SetCurSel(0);
    m_cbSteps.Invalidate();
}

BOOL CInterviewBar::AddEntry(const CString& display, const CString& data)
{
    const int index = m_cbSteps.AddString(display);
    if (index < 0)
        return FALSE;
    // The string has its own allocation, so growth of the vector moves the owning pointer but not
    // the string the list points to.
    m_entryData.push_back(std::make_unique<CString>(data));
    return m_cbSteps.SetItemDataPtr(index, m_entryData.back().get()) != CB_ERR;
}

const CString* CInterviewBar::GetEntryData(int index) const
{
    if (!m_cbSteps.GetSafeHwnd() || index < 0 || index >= m_cbSteps.GetCount())
        return nullptr;
    return static_cast<const CString*>(m_cbSteps.GetItemDataPtr(index));
}

int CInterviewBar::GetSelectedStep() const { return m_cbSteps.GetSafeHwnd() ? m_cbSteps.GetCurSel() : CB_ERR; }

void CInterviewBar::OnSize(UINT type, int cx, int cy)
{
    CGreenBar::OnSize(type, cx, cy);
    if (!m_stAmount.GetSafeHwnd())
        return;
    CRect window, label, button;
    GetWindowRect(&window);
    // Children are placed in client coordinates, so the bar's screen rectangle is converted. The
    // label and button rectangles are used for their widths alone and need no conversion.
    ScreenToClient(&window);
    m_stAmount.GetWindowRect(&label);
    // The row is laid out from the right edge. With the right edge at 800, a label 90 wide and a
    // button 100 wide, the label starts at 695, the refund and owed buttons at 590 and the e-file
    // button at 480.
    const int labelLeft = window.right - label.Width() - 15;
    m_stAmount.SetWindowPos(nullptr, labelLeft, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_btnRefund.GetWindowRect(&button);
    const int buttonLeft = labelLeft - button.Width() - 5;
    for (CDIBButton* b : {&m_btnRefund, &m_btnOwed})
        b->SetWindowPos(nullptr, buttonLeft, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btnEFile.SetWindowPos(nullptr, buttonLeft - 110, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CInterviewBar::OnEraseBkgnd(CDC* dc)
{
    PaintBackground(dc);
    return TRUE;
}

void CInterviewBar::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(&dc);
}

void CInterviewBar::PaintBackground(CDC* dc)
{
    // The list's inner area is cut out of the clip region so that the tiles do not paint over it.
    // The cut is five units smaller on each side, so the background still reaches the list's
    // edges.
    if (m_cbSteps.GetSafeHwnd()) {
        CRect list = ChildRect(m_cbSteps);
        list.DeflateRect(5, 5);
        dc->ExcludeClipRect(&list);
    }
    TileBackground(dc, 5);
    m_bmpSteps.Draw(dc, 17, 2);
}

void CInterviewBar::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // An owner-drawn list can ask for a height while it is still being created. Its handle is not
    // known here then, and the base class answers.
    if (id != static_cast<int>(IDC_STEP_COMBO) || !item || !m_cbSteps.GetSafeHwnd()) {
        CGreenBar::OnMeasureItem(id, item);
        return;
    }
    CRect client;
    m_cbSteps.GetClientRect(&client);
    CDC* dc = m_cbSteps.GetDC();
    CFont* old = dc->SelectObject(&m_fontItem);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    dc->SelectObject(old);
    m_cbSteps.ReleaseDC(dc);
    item->itemWidth = static_cast<UINT>(client.Width());
    item->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

void CInterviewBar::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != static_cast<int>(IDC_STEP_COMBO) || !item) {
        CGreenBar::OnDrawItem(id, item);
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect rect(item->rcItem);
    // An item id of -1 means that there is no entry to draw, as in an empty list; the focus
    // rectangle may still be due.
    if (item->itemID != static_cast<UINT>(-1))
        DrawEntry(*dc, rect, static_cast<int>(item->itemID), (item->itemState & ODS_SELECTED) != 0);
    if (item->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&rect);
}

void CInterviewBar::DrawEntry(CDC& dc, const CRect& rect, int index, BOOL selected)
{
    // The device context belongs to the caller, so text colour, font and background mode are saved
    // and put back at the end.
    const COLORREF oldText = dc.GetTextColor();
    dc.FillSolidRect(&rect, selected ? GetSysColor(COLOR_HIGHLIGHT) : kEntryBack);
    if (selected)
        dc.SetTextColor(RGB(255, 255, 255));
    CFont* oldFont = dc.SelectObject(&m_fontItem);
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    const CString* data = GetEntryData(index);
    // An entry without a record is split as empty text, so its title is still drawn.
    const TopicItem item = SplitTopicItem(data ? data->c_str() : "");
    CTaxModule* federal = FederalModule();
    const BOOL checked = IsTopicChecked(federal ? federal->GetFormManager() : nullptr, item.check);
    if (item.level == "Parent")
        dc.SelectObject(&m_fontParent);
    // A selected entry keeps its white text at every level, for contrast with the highlight.
    if (!selected && item.level == "Parent")
        dc.SetTextColor(kParentText);
    else if (!selected && TopicMarkOffset(item.level) > 0)
        dc.SetTextColor(kChildText);
    // A negative offset means no mark. Zero is a valid place at the left edge, although the colour
    // test above asks for more than zero.
    const int mark = TopicMarkOffset(item.level);
    if (checked && mark >= 0)
        m_bmpCheck.DrawTransparent(&dc, rect.left + mark, rect.top);

    CString text;
    m_cbSteps.GetLBText(index, text);
    TextWithTabs(dc, rect.left, rect.top, text);

    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
}

CWnd* CInterviewBar::InterviewView() const
{
    CFrameWnd* frame = GetParentFrame(this);
    if (!frame)
        return nullptr;
    // The main frame is asked for its top pane, because the active view may be another one. The
    // class test must come before the cast.
    CWnd* top = frame->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(frame)->GetTopView()
                                                            : frame->GetActiveView();
    return top && top->GetSafeHwnd() && top->IsKindOf(RUNTIME_CLASS(CTaxView)) ? top : nullptr;
}

void CInterviewBar::OnSelectStep()
{
    const int position = m_cbSteps.GetCurSel();
    CFrameWnd* frame = GetParentFrame(this);
    if (position < 0 || !frame || !frame->GetActiveView())
        return;
    const CString* data = GetEntryData(position);
    const TopicItem item = SplitTopicItem(data ? data->c_str() : "");
    CTaxModule* federal = FederalModule();
    // Without a federal module each flag reads as unset, so an income topic leads to its New page.
    const StepAction action = StepActionAt(position, item.target, [federal](const char* flag) {
        return federal && federal->GetFlag(flag) ? TRUE : FALSE;
    });
    // The order matters: a main command replaces everything else, a view command replaces the jump
    // when the interview view is there, and the audit calculation comes before the jump so that
    // the page opens on its results.
    if (action.mainCommand) {
        frame->SendMessage(WM_COMMAND, action.mainCommand, 0);
        return;
    }
    CWnd* view = InterviewView();
    if (action.viewCommand && view) {
        view->SendMessage(WM_COMMAND, action.viewCommand, 0);
        return;
    }
    if (action.calculateAudit && federal) {
        if (CFormManager* manager = federal->GetFormManager()) {
            // Form id 0 stands for an unknown form. Without the form or its first copy the
            // calculation is left out and the jump is still tried.
            const uint16_t audit = manager->GetFormId("USFAudit");
            if (CTaxFormCopy* copy = audit ? manager->GetFormCopy(audit, 1) : nullptr)
                copy->Calculate();
        }
    }
    GoTo(action.script, action.page);
}

void CInterviewBar::GoTo(const CString& script, const CString& page)
{
    CWnd* view = InterviewView();
    if (!view)
        return;
    InterviewPage request;
    request.m_bReshow = 0;
    request.m_bFromRecord = 1;
    request.m_bCameBack = 0;
    request.m_bClosed = 1;
    request.m_bBranchPoint = 1;
    request.m_nPageId = 0;
    request.m_bReopened = 0;
    request.m_strScript = script;
    request.m_strName = page;
    // The request lives on this stack frame. SendMessage returns after the view has handled it; a
    // posted message would carry a pointer to a dead object.
    view->SendMessage(WM_TAX_GOTOQUESTION, MAKEWPARAM(0, 1), reinterpret_cast<LPARAM>(&request));
}

LRESULT CInterviewBar::OnQuestionShown(WPARAM /*wParam*/, LPARAM lParam)
{
    const auto* page = reinterpret_cast<const InterviewPage*>(lParam);
    if (!page)
        return 1;
    // Done before the search, so that a list filled by this very call can already follow the page.
    LoadTopics();
    // The whole target, not a part of it: "S_Wages" is not "S_Wages2".
    const CString key = page->m_strScript + "_" + page->m_strName;
    // The first match wins; script "IV_USStep3" and page "ReviewWages" look for
    // "IV_USStep3_ReviewWages". A page without an entry leaves the selection where it was.
    for (int i = 0; i < m_cbSteps.GetCount(); ++i) {
        const CString* data = GetEntryData(i);
        if (data && SplitTopicItem(*data).target.CompareNoCase(key) == 0) {
            // This relies on SetCurSel sending no CBN_SELCHANGE, as on Windows; a notification
            // would make OnSelectStep jump again.
            m_cbSteps.SetCurSel(i);
            break;
        }
    }
    return 1;
}

LRESULT CInterviewBar::OnRefundOweChanged(WPARAM, LPARAM)
{
    // The application's idle passes come here: a federal module loaded
    // after the bar was made brings its topics now.
    LoadTopics();
    m_display.Refresh();
    return 1;
}

void CInterviewBar::OnRefundOwed()
{
    // The application's summary of the return answers this command.
    if (CFrameWnd* frame = GetParentFrame(this))
        frame->SendMessage(WM_COMMAND, ID_TAX_SUMMARY, 0);
}

// The button calls the application directly, whereas list position 51 sends ID_EFILE to the frame.
void CInterviewBar::OnEFile() { theApp.EFileReturn(); }

/*
 * Shows the navigation history as an owner-drawn list and reopens the entry the user picks. A
 * refill stores with each line a pointer to the history's own entry; the history keeps ownership,
 * so the list must be refilled when the history changes. Drawing reads the kind and title through
 * that pointer and composes each line in a shared memory DC before copying it to the screen. A
 * double-click and Enter take the same path: the top view commits its entry, the picked pointer is
 * found again in the history, the entry is checked, and only then is it replayed.
 */
#include "interview/HistoryWnd.h"

#include <memory>

#include "interview/HistoryEntryChecks.h"
#include "interview/InterviewHost.h"
#include "interview/MainViews.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"

namespace {

constexpr UINT kFormPicture = 303;
constexpr UINT kOtherPicture = 304;
constexpr UINT kPagePicture = 305;
constexpr int kTextLeft = 15;
// The off-screen line is this much larger than the first line each way.
constexpr int kMemoryMargin = 5;
// Entries before the end kept in view by a refill.
constexpr int kEntriesShownBeforeEnd = 5;

}  // namespace

BEGIN_MESSAGE_MAP(CHistoryWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_CONTROL(LBN_DBLCLK, CHistoryWnd::kListId, OnDblClk)
    ON_MESSAGE(WM_VKEYTOITEM, OnVKeyToItem)
END_MESSAGE_MAP()

CHistoryWnd::CHistoryWnd() : m_brBack(kBackColor) {}

BOOL CHistoryWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

int CHistoryWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // The font comes before the list, because a fixed owner-drawn list box asks for its item
    // height while it is being created, and OnMeasureItem measures this font.
    m_font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_bmpForm.LoadFromResource(kFormPicture);
    m_bmpOther.LoadFromResource(kOtherPicture);
    m_bmpPage.LoadFromResource(kPagePicture);
    m_bmpTile.LoadFromResource("IDB_GTILE3");
    // There is no sort style, so lines stay in history order. LBS_WANTKEYBOARDINPUT makes the list
    // send the WM_VKEYTOITEM that carries Enter to this window.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                        LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT;
    if (!m_list.Create(style, CRect(0, 0, 100, 100), this, kListId))
        return -1;
    Refill();
    return 0;
}

void CHistoryWnd::Refill()
{
    // The old lines go first, and with them their pointers to entries that may no longer exist.
    m_list.ResetContent();
    const CHistoryArray& history = TheService<IInterviewHost>().GetHistory();
    for (const auto& entry : history) {
        if (!entry || !IsListedInHistory(*entry))
            continue;
        const int index = m_list.AddString(entry->GetTitle());
        if (index >= 0)
            m_list.SetItemDataPtr(index, entry.get());
    }
    // A top index below 0 (a short history) leaves the list at its top.
    if (!history.empty())
        m_list.SetTopIndex(static_cast<int>(history.size()) - kEntriesShownBeforeEnd);
}

BOOL CHistoryWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackColor);
    return TRUE;
}

void CHistoryWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A size message can arrive before the list has a window; the list otherwise fills the whole
    // pane.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

HBRUSH CHistoryWnd::OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT /*ctlColor*/)
{
    dc->SetBkMode(TRANSPARENT);
    return m_brBack;
}

void CHistoryWnd::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    // Windows sends item -1 for an empty list box, which has no entry to draw.
    if (id == static_cast<int>(kListId) && item && item->itemID != static_cast<UINT>(-1))
        DrawEntry(item);
}

CDIBitmap& CHistoryWnd::PictureOf(uint8_t kind) { return kind == CHistoryItem::HK_PAGE ? m_bmpPage : m_bmpForm; }

void CHistoryWnd::DrawEntry(LPDRAWITEMSTRUCT item)
{
    CDC* target = CDC::FromHandle(item->hDC);
    const CRect rect(item->rcItem);
    if (!m_bMemMade) {
        m_dcMem.CreateCompatibleDC(target);
        m_bMemMade = TRUE;
    }
    // Made for the first line, and again for a line that outgrew it (the
    // pane was widened), so that no line is cut short.
    if (rect.Width() > m_memSize.cx || rect.Height() > m_memSize.cy) {
        m_memSize = CSize(rect.Width() + kMemoryMargin, rect.Height() + kMemoryMargin);
        auto bitmap = std::make_unique<CBitmap>();
        bitmap->CreateCompatibleBitmap(target, m_memSize.cx, m_memSize.cy);
        // The new bitmap is selected before the next line frees the old one, since GDI does not
        // delete a bitmap that is still selected into a DC.
        m_dcMem.SelectObject(bitmap.get());
        m_bmpMem = std::move(bitmap);
    }
    const CRect line(0, 0, rect.Width(), rect.Height());
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    m_dcMem.FillSolidRect(&line, selected ? GetSysColor(COLOR_HIGHLIGHT) : kBackColor);
    m_dcMem.SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    m_dcMem.SetBkMode(TRANSPARENT);
    CFont* oldFont = m_dcMem.SelectObject(&m_font);
    const auto* entry = reinterpret_cast<const CHistoryItem*>(item->itemData);
    if (entry) {
        PictureOf(entry->GetKind()).DrawTransparent(&m_dcMem, 0, 0);
        m_dcMem.TextOut(kTextLeft, 0, entry->GetTitle());
    }
    m_dcMem.SelectObject(oldFont);
    // The finished line reaches the screen in one copy, so its background is never seen without
    // its text.
    target->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &m_dcMem, 0, 0, SRCCOPY);
}

void CHistoryWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (id != static_cast<int>(kListId) || !item)
        return;
    CDC* dc = GetDC();
    CFont* oldFont = dc->SelectObject(&m_font);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    // The DC gets its own font back before it is released, so that m_font is not left selected in
    // it.
    dc->SelectObject(oldFont);
    ReleaseDC(dc);
    item->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
    CRect client;
    if (m_list.GetSafeHwnd())
        m_list.GetClientRect(&client);
    item->itemWidth = static_cast<UINT>(client.Width());
}

void CHistoryWnd::OnDblClk() { OpenSelected(); }

LRESULT CHistoryWnd::OnVKeyToItem(WPARAM key, LPARAM /*list*/)
{
    // For WM_VKEYTOITEM, -1 leaves the key to the list box's default action, such as moving the
    // selection, and -2 says the key was fully handled.
    if (LOWORD(key) != VK_RETURN)
        return -1;
    OpenSelected();
    return -2;
}

void CHistoryWnd::OpenSelected()
{
    CWnd* top = TheService<IMainViews>().GetTopView();
    // A zero answer from the top view means its entry was not committed, so nothing is opened and
    // the user stays where they are.
    if (!top || !top->SendMessage(WM_TAX_COMMITENTRY, 0, 0))
        return;
    const int selected = m_list.GetCurSel();
    if (selected < 0)
        return;
    // Until the loop finds it in the history, this pointer is only compared, never followed, as
    // its entry may have been freed.
    const auto* picked = static_cast<const CHistoryItem*>(m_list.GetItemDataPtr(selected));
    // The entry is looked up in the history before it is used: a list not
    // refilled since the history changed may name one that is gone.
    IInterviewHost& host = TheService<IInterviewHost>();
    const CHistoryArray& history = host.GetHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        if (history[i].get() != picked)
            continue;
        CHistoryItem& entry = *history[i];
        CString message;
        if (!CanOpenHistoryItem(entry, &message)) {
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The position in the history is set before the replay, so it already names this entry
        // while the view opens.
        host.SetHistoryIndex(static_cast<int>(i));
        entry.Replay(TRUE);
        return;
    }
}

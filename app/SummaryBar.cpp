/*
 * Builds a bar with a caption at the left and the e-file button, refund or owed button and amount
 * label at the right. OnCreate makes the children and attaches them to the display object, which a
 * return-changed message then refreshes. OnSize places them from the right edge inwards, and the
 * caption is measured again whenever the size or its text changes. Clicks are passed on to the
 * application.
 */
#include "app/SummaryBar.h"

#include "app/TaxApp.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr UINT kCaptionId = 1116;
constexpr UINT kEFileId = 1121;
constexpr DWORD kAmountImages = BTN_NORMAL | BTN_HOT;

}  // namespace

BEGIN_MESSAGE_MAP(CSummaryBar, CGreenBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnReturnChanged)
    ON_BN_CLICKED(IDC_REFUND_BUTTON, OnSummary)
    ON_BN_CLICKED(IDC_OWED_BUTTON, OnSummary)
    ON_BN_CLICKED(kEFileId, OnEFile)
END_MESSAGE_MAP()

int CSummaryBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CGreenBar::OnCreate(cs) == -1)
        return -1;
    // Without the label the bar stays bare.
    if (!m_stAmount.Create("0", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 20), this))
        return 0;
    // Returning -1 makes the creation of the whole bar fail, unlike a missing label.
    if (!m_wndCaption.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), this, kCaptionId) ||
        !m_btnRefund.Create(0, 0, this, IDC_REFUND_BUTTON, "IDB_BTNREFUND", kAmountImages) ||
        !m_btnOwed.Create(0, 0, this, IDC_OWED_BUTTON, "IDB_BTNOWED", kAmountImages) ||
        !m_btnEFile.Create(0, 0, this, kEFileId, "IDB_EFILE_S", kAmountImages))
        return -1;
    m_display.Attach(this, &m_btnRefund, &m_btnOwed, &m_stAmount);
    // Both buttons are given the same place in OnSize, so the bar starts with only the refund
    // button showing.
    m_btnOwed.ShowWindow(SW_HIDE);
    Invalidate();
    return 0;
}

void CSummaryBar::OnSize(UINT type, int cx, int cy)
{
    CGreenBar::OnSize(type, cx, cy);
    // The e-file button is created last, so its handle shows that the other children exist; a bare
    // bar or an early size message stops here.
    if (!m_stAmount.GetSafeHwnd() || !m_btnEFile.GetSafeHwnd())
        return;
    CRect bar;
    GetWindowRect(&bar);
    const CRect label = ChildRect(m_stAmount);
    // In a bar 600 wide with a label of 90, the label starts at 495; a refund button 80 wide then
    // starts at 410 and the e-file button at 300.
    const int labelLeft = bar.Width() - label.Width() - 15;
    m_stAmount.SetWindowPos(nullptr, labelLeft, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const int buttonLeft = labelLeft - ChildRect(m_btnRefund).Width() - 5;
    for (CDIBButton* button : {&m_btnRefund, &m_btnOwed})
        button->SetWindowPos(nullptr, buttonLeft, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btnEFile.SetWindowPos(nullptr, buttonLeft - 110, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceCaption();
    Invalidate();
    UpdateWindow();
}

void CSummaryBar::PlaceCaption()
{
    int width = 0;
    if (!m_wndCaption.GetWindowText().IsEmpty()) {
        CClientDC dc(&m_wndCaption);
        // The text must be measured in the title font, or the width would not fit what is drawn;
        // the old font goes back before the DC is released.
        CFont* old = dc.SelectObject(&m_wndCaption.m_titleFont);
        width = dc.GetTextExtent(m_wndCaption.GetWindowText()).cx;
        dc.SelectObject(old);
    }
    m_wndCaption.SetWindowPos(nullptr, 0, 5, width, 20, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CString CSummaryBar::SetCaption(LPCTSTR text)
{
    if (!m_wndCaption.GetSafeHwnd())
        return CString();
    // Read before the new text is set, so a caller can put the old caption back later. A null text
    // clears the caption, which PlaceCaption then makes 0 wide.
    const CString before = m_wndCaption.GetWindowText();
    m_wndCaption.SetWindowText(text ? text : "");
    PlaceCaption();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return before;
}

// Its rows run 5 pixels past the bottom, as the step bar's do.
BOOL CSummaryBar::OnEraseBkgnd(CDC* dc)
{
    TileBackground(dc, 5);
    return TRUE;
}

LRESULT CSummaryBar::OnReturnChanged(WPARAM, LPARAM)
{
    // Without the e-file button OnCreate never reached Attach, so there is nothing to refresh.
    if (m_btnEFile.GetSafeHwnd())
        m_display.Refresh();
    return 1;
}

void CSummaryBar::OnSummary() { theApp.OnTaxSummary(); }

void CSummaryBar::OnEFile() { theApp.EFileReturn(); }

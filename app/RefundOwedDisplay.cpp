/*
 * Turns a module's signed amount into one visible button and a label text. Refresh gets the module
 * by a message to the bar's parent and hands it to Show, which compares amount and module kind
 * with what was drawn last and repaints only on a difference. Attach has to come first: until then
 * both answer FALSE and touch nothing.
 */
#include "app/RefundOwedDisplay.h"

#include <limits>

#include "core/Money.h"
#include "core/TaxModule.h"
#include "kit/DIBButton.h"
#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"

CString RefundOwedLabel(int64_t cents)
{
    // The smallest count has no positive twin; a cent off is no matter there.
    const int64_t magnitude = cents >= 0                                    ? cents
                              : cents == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                                              : -cents;
    CString amount;
    FormatMoney(0, magnitude, amount);
    return CString("$") + amount;
}

LPCTSTR RefundOwedImage(int64_t cents, BOOL federal)
{
    if (cents < 0)
        return federal ? "IDB_BTNOWED" : "IDB_STBTNOWED";
    return federal ? "IDB_BTNREFUND" : "IDB_STBTNREFUND";
}

void CRefundOwedDisplay::Attach(CWnd* bar, CDIBButton* refund, CDIBButton* owed, CWnd* label)
{
    m_pBar = bar;
    m_pRefund = refund;
    m_pOwed = owed;
    m_pLabel = label;
}

BOOL CRefundOwedDisplay::Refresh()
{
    CWnd* parent = m_pBar ? m_pBar->GetParent() : nullptr;
    if (!parent)
        return FALSE;
    return Show(reinterpret_cast<const CTaxModule*>(parent->SendMessage(WM_TAX_GETCURMODULE, 0, 0)));
}

BOOL CRefundOwedDisplay::Show(const CTaxModule* module)
{
    if (!module || !m_pBar || !m_pRefund || !m_pOwed || !m_pLabel)
        return FALSE;
    const int64_t amount = module->GetAmount("RefundOwe");
    const BOOL federal = module->IsFederal() ? TRUE : FALSE;
    // m_bDrawn lets the first call through even for a state module with amount 0, which would
    // otherwise equal the initial values of the two remembered fields.
    if (m_bDrawn && amount == m_nLastAmount && federal == m_bLastFederal)
        return FALSE;
    m_bDrawn = true;

    CDIBButton* shown = amount < 0 ? m_pOwed : m_pRefund;
    CDIBButton* hidden = amount < 0 ? m_pRefund : m_pOwed;
    hidden->ShowWindow(SW_HIDE);
    // The image is loaded even when the same button stays visible, because going from a federal to
    // a state module changes the look without changing the sign.
    shown->m_image.LoadFromResource(RefundOwedImage(amount, federal));
    shown->ShowWindow(SW_SHOW);
    m_bLastFederal = federal;
    m_nLastAmount = amount;

    CRect area;
    m_pLabel->GetWindowRect(&area);
    // GetWindowRect answers in screen coordinates, while InvalidateRect expects the bar's own.
    m_pBar->ScreenToClient(&area);
    m_pBar->InvalidateRect(&area);
    m_pRefund->Invalidate();
    m_pOwed->Invalidate();
    m_pLabel->SetWindowText(RefundOwedLabel(amount));
    m_pLabel->Invalidate();
    m_pBar->UpdateWindow();
    return TRUE;
}

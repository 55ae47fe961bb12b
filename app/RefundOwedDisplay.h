// The refund or the amount owed of the module at hand, as the interview,
// summary and forms bars show it: one of two buttons (the refund button or
// the owed button, each in the federal or the state look) and the amount
// beside them in a label. Each bar keeps one display over its own buttons
// and label and refreshes it whenever the return may have changed.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The control ids of the two buttons, the same on every bar; a click on
// either opens the summary of the return.
constexpr UINT IDC_REFUND_BUTTON = 1118;
constexpr UINT IDC_OWED_BUTTON = 1119;

class CDIBButton;
class CTaxModule;
class CWnd;

// The label's text: "$" and the amount's absolute value with thousands
// separators and two decimals ($2,500.00 for 250,000 cents owed).
CString RefundOwedLabel(int64_t cents);
// The button image's resource: a negative amount is owed, zero and above
// are a refund; the federal module has its own look.
LPCTSTR RefundOwedImage(int64_t cents, BOOL federal);

class CRefundOwedDisplay {
public:
    // The bar the label lies on, its two buttons and the label; all
    // created by the bar and living as long as it.
    void Attach(CWnd* bar, CDIBButton* refund, CDIBButton* owed, CWnd* label);

    // The module of the active view, asked of the bar's parent frame; no
    // module leaves the display as it is. TRUE when it was drawn anew.
    BOOL Refresh();
    // The module's named amount "RefundOwe". The first refresh always
    // draws; after it, only a change of amount or of the module's kind.
    BOOL Show(const CTaxModule* module);

    int64_t GetLastAmount() const { return m_nLastAmount; }
    BOOL IsLastFederal() const { return m_bLastFederal; }

private:
    CWnd* m_pBar = nullptr;
    CDIBButton* m_pRefund = nullptr;
    CDIBButton* m_pOwed = nullptr;
    CWnd* m_pLabel = nullptr;
    bool m_bDrawn = false;
    int64_t m_nLastAmount = 0;
    BOOL m_bLastFederal = FALSE;
};

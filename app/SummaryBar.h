// The summary bar, shown above the forms explorer and the reports: the
// refund or amount owed of the module at hand beside the e-file button,
// on the dark green of the program's bars.
#pragma once

#include "app/GreenBar.h"
#include "app/RefundOwedDisplay.h"
#include "kit/CaptionBar.h"
#include "kit/DIBButton.h"
#include "platform/controls/Static.h"

class CSummaryBar : public CGreenBar {
public:
    // The caption names the main view below the bar: the forms explorer
    // (the caption's own first text) or a report. The new text is laid
    // out at once; the text it replaces is handed back.
    CString SetCaption(LPCTSTR text);

    CStatic& AmountLabel() { return m_stAmount; }
    CCaptionBar& Caption() { return m_wndCaption; }
    CDIBButton m_btnRefund;
    CDIBButton m_btnOwed;
    CRefundOwedDisplay& Display() { return m_display; }
    CDIBButton m_btnEFile;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnReturnChanged(WPARAM, LPARAM);
    void OnSummary();
    void OnEFile();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceCaption();

    CCaptionBar m_wndCaption;
    CStatic m_stAmount;
    CRefundOwedDisplay m_display;
};

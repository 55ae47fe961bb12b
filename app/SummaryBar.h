// The summary bar, shown above the forms explorer and the reports: the
// refund or amount owed of the module at hand beside the e-file button,
// on the dark green of the program's bars.
#pragma once

#include "kit/CaptionBar.h"
#include "app/RefundOwedDisplay.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/controls/Static.h"
#include "platform/framework/ToolBar.h"

class CSummaryBar : public CToolBar {
public:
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
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnReturnChanged(WPARAM, LPARAM);
    void OnSummary();
    void OnEFile();
    DECLARE_MESSAGE_MAP()

private:
    CCaptionBar m_wndCaption;
    CStatic m_stAmount;
    CDIBitmap m_bmpBack;
    CRefundOwedDisplay m_display;
};

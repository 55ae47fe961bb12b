// The forms bar, shown above the forms view: the copy and field buttons of
// the form shown, its title centred, a close button, and the refund or
// amount owed of its module. The copy and field buttons' clicks go as
// commands through the frame to the forms view; their enabling is the
// bar's own, worked out on the form window in the top pane.
#pragma once

#include <cstdint>

#include "app/GreenBar.h"
#include "app/RefundOwedDisplay.h"
#include "kit/CaptionText.h"
#include "kit/DIBButton.h"
#include "platform/controls/Static.h"

class CFormManager;
class CFormWnd;
class CTaxField;

// Whether the copy buttons act on the copy (form id, copy number) of the
// manager: a new copy below the limit, a step back from any copy but the
// first, a step on from any but the last. Forms made from federal forms
// have no copies of their own to make or step through. A child form's
// copies are counted under the copy's parent, for every one of the three.
BOOL CanMakeNewCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber);
BOOL CanStepToPreviousCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber);
BOOL CanStepToNextCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber);
// The field buttons: details for any field but a radio button, a check box
// or a list entry; the supporting form for a field that has one.
BOOL CanAddDetails(CTaxField* field);
BOOL CanOpenSupportingForm(CTaxField* field);

// The tip text of the title: its first 79 characters.
CString FormTitleTip(const CString& title);

class CFormsBar : public CGreenBar {
public:
    // The tool buttons in the order of the layout, Close last.
    static constexpr int kToolCount = 7;
    CDIBButton& ToolButton(int index) { return m_btnTools[index]; }
    CCaptionText& Caption() { return m_wndCaption; }
    CStatic& AmountLabel() { return m_stAmount; }
    CDIBButton m_btnRefund;
    CDIBButton m_btnOwed;
    CRefundOwedDisplay& Display() { return m_display; }

    // The form's title into the caption, measured, and the bar repainted.
    void SetTitle(LPCTSTR title);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnReturnChanged(WPARAM, LPARAM);
    void OnSummary();
    void OnCloseForm();
    BOOL OnToolTipText(UINT id, NMHDR* hdr, LRESULT* result);
    void OnUpdateNewCopy(CCmdUI* cmdUI);
    void OnUpdatePrevCopy(CCmdUI* cmdUI);
    void OnUpdateNextCopy(CCmdUI* cmdUI);
    void OnUpdateDetails(CCmdUI* cmdUI);
    void OnUpdateSupportingForm(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The form window of the forms view in the top pane, or null.
    CFormWnd* ShownForm() const;
    using CopyRule = BOOL (*)(CFormManager*, uint16_t, uint16_t);
    void UpdateCopyButton(CCmdUI* cmdUI, CopyRule rule, int index);
    using FieldRule = BOOL (*)(CTaxField*);
    void UpdateFieldButton(CCmdUI* cmdUI, FieldRule rule, int index);
    void RepaintTool(int index);

    CCaptionText m_wndCaption;
    CStatic m_stAmount;
    CRefundOwedDisplay m_display;
    CDIBButton m_btnTools[kToolCount];
    CString m_strTip;
};

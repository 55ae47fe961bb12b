#include "interview/SupportKeys.h"

#include "core/FormAddress.h"
#include "core/TaxModuleList.h"
#include "interview/TaxView.h"
#include "platform/base/Settings.h"

void CTaxView::OnSetEFileBypass()
{
    CTaxModule* federal = theModuleList.GetModule(1);
    if (!federal)
        return;
    SetFlagByName(federal, kEFileBypassFlag, TRUE);
    OnContinue();
}

void CTaxView::OnClearEFileAlerted()
{
    SetFlagByName(theModuleList.GetModule(1), kEFileAlertedFlag, FALSE);
    // Written on every press; nothing in the program reads it.
    theProfile().WriteProfileInt(kSupportKeySection, kSupportKeyDSetting, 1);
}

// Handled so that the keys reach the view; the main window's handling of
// every command is all they do.
void CTaxView::OnSupportKeyC() {}
void CTaxView::OnSupportKeyT() {}
void CTaxView::OnSupportKeyW() {}

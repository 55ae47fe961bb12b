// The request with which a page's push button or copy list asks the
// interview view to open a form copy at an interview page.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModule;
class CWnd;

// "ABC_DEF_GHI" names page GHI of script ABC_DEF; without a "_" the
// whole text is the page.
void SplitScriptPage(const CString& text, CString* script, CString* page);

// Sends WM_TAX_GOTOFORM (wParam 0) with the request for the copy (0: a
// new copy) of the form of the module to the host, when the host is the
// interview view; TRUE when it was sent. The host may replace the page,
// and with it the caller, while it answers.
BOOL SendPageRequest(CWnd* host, CTaxModule* module, uint16_t formId, uint16_t copyNumber, const CString& scriptText);

// The host of a page control's window: the page window's parent; null.
CWnd* HostOfControlWindow(CWnd* window);

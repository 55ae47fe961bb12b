/*
 * Packs a module, form, copy and interview page into one request and sends it to the host view.
 */
#include "html/PageRequest.h"

#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"

void SplitScriptPage(const CString& text, CString* script, CString* page)
{
    // Splitting at the last underscore lets script names contain underscores themselves. "ABC_"
    // gives script "ABC" and an empty page.
    const int at = text.ReverseFind('_');
    *script = at < 0 ? CString() : text.Left(at);
    *page = at < 0 ? text : text.Mid(at + 1);
}

BOOL SendPageRequest(CWnd* host, CTaxModule* module, uint16_t formId, uint16_t copyNumber, const CString& scriptText)
{
    if (!host || !module || !host->IsKindOf("CTaxView"))
        return FALSE;
    InterviewPage request;
    request.m_bClosed = 1;
    CTaxModuleList* modules = module->GetOwner();
    request.m_address.module = static_cast<uint8_t>(modules ? modules->IndexOfName(module->GetId()) : 0);
    request.m_address.form = formId;
    request.m_address.copy = copyNumber;
    SplitScriptPage(scriptText, &request.m_strScript, &request.m_strName);
    // The request lives on this stack frame. SendMessage returns only after the host has handled
    // it, so the pointer stays valid; a posted message would outlive it.
    host->SendMessage(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&request));
    return TRUE;
}

CWnd* HostOfControlWindow(CWnd* window)
{
    CWnd* page = window ? window->GetParent() : nullptr;
    return page ? page->GetParent() : nullptr;
}

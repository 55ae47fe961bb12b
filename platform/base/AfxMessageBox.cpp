/*
 * Shows message boxes through the prompter, all under one shared title.
 */
#include "platform/base/AfxMessageBox.h"

#include "platform/base/Prompter.h"

namespace {

CString& AppTitle()
{
    // Built on first use, so it is ready even for calls made during static initialization.
    static CString title;
    return title;
}

}  // namespace

void AfxSetAppTitle(const char* title) { AppTitle() = title; }

const CString& AfxGetAppTitle() { return AppTitle(); }

int AfxMessageBox(const char* text, UINT type)
{
    if ((type & MB_ICONMASK) == 0) {
        const UINT buttons = type & MB_TYPEMASK;
        type |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    return ThePrompter().MessageBox(text ? text : "", AppTitle(), type);
}

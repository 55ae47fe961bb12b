/*
 * Runs a modal dialog for each message box or text prompt, owned by the window PromptOwner
 * returns, and hands file requests on to the system's chooser. InstallDialogPrompter registers the
 * one shared object through SetPrompter.
 */
#include "platform/dialogs/DialogPrompter.h"

#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/QtFileChooser.h"
#include "platform/dialogs/TextPromptDialog.h"

int CDialogPrompter::MessageBox(const CString& text, const CString& caption, UINT type)
{
    CMessageBoxDialog dlg(text, caption, type, CWnd::FromHandle(PromptOwner()));
    const INT_PTR answer = dlg.DoModal();
    // A box that could not be shown answers the safe way.
    return answer > 0 ? static_cast<int>(answer) : SafeMessageBoxAnswer(type);
}

BOOL CDialogPrompter::FileDialog(const FileDialogRequest& request, CString* chosenPath)
{
    return RunSystemFileDialog(request, chosenPath);
}

BOOL CDialogPrompter::TextPrompt(const CString& prompt, const CString& caption, bool password, CString* text)
{
    CTextPromptDialog dlg(prompt, caption, password, CWnd::FromHandle(PromptOwner()));
    if (text)
        dlg.m_text = *text;
    // On any answer but IDOK the caller's text stays as it was.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (text)
        *text = dlg.m_text;
    return TRUE;
}

void InstallDialogPrompter()
{
    // Static, because SetPrompter gets its address and the object must outlive this call.
    static CDialogPrompter prompter;
    SetPrompter(&prompter);
}

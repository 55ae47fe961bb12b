/*
 * Sends questions to the prompter and notes the owner window while one is open, so that
 * PromptOwner can tell where to show it.
 */
#include "platform/dialogs/MessageBoxes.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/WindowTree.h"

namespace {

HWND g_promptOwner = nullptr;

}  // namespace

HWND PromptOwner()
{
    HWND owner = IsWindow(g_promptOwner) ? g_promptOwner : nullptr;
    if (!owner)
        owner = GetActiveWindow();
    if (!owner)
        owner = GetMainWindow();
    return owner ? GetLastActivePopup(owner) : nullptr;
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    // The earlier owner is put back, not cleared, because a question can be raised while another
    // is open.
    const HWND saved = g_promptOwner;
    g_promptOwner = owner;
    const int answer = ThePrompter().MessageBox(text ? text : "", caption ? caption : "Error", type);
    g_promptOwner = saved;
    return answer;
}

int ReportFileError(const CFileException& error, UINT type)
{
    return AfxMessageBox(error.GetErrorMessage(), type);
}

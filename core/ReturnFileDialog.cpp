/*
 * Builds one dialog request for both opening and saving. fileName goes in as the suggested name
 * and is overwritten only on OK, so cancelling leaves it as it was.
 */
#include "core/ReturnFileDialog.h"

#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"

BOOL PromptReturnFileName(CString& fileName, const char* title, DWORD flags, BOOL open,
                          CDocTemplate* /*docTemplate*/)
{
    FileDialogRequest request;
    request.open = open != FALSE;
    request.title = title ? title : "";
    request.filter = "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||";
    request.defaultExtension = "vl1";
    request.initialName = fileName;
    // Replacing a file is asked by the save itself, once.
    request.flags = OFN_HIDEREADONLY | flags;
    const CString last = theProfile().GetProfileString("DATA", "LAST FILE OPENED");
    // The last file's folder comes first; the data folder serves when none is recorded.
    request.initialFolder = last.IsEmpty() ? DataFolder() : PathFolderPart(last);
    CString chosen;
    if (!ThePrompter().FileDialog(request, &chosen))
        return FALSE;
    fileName = chosen;
    return TRUE;
}

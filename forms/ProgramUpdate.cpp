/*
 * Offers to save the open return and then starts the outside updater by its resolved path. Saving
 * comes first because the updater may close the program. Neither a No nor a failed save stops the
 * update; a missing updater does, with a message.
 */
#include "forms/ProgramUpdate.h"

#include <vector>

#include "core/AppServices.h"
#include "core/TaxDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/framework/Document.h"
#include "platform/window/Cursor.h"

const char* const kUpdaterProgram = "WiseUpdt";
const char* const kUpdateSaveQuestion =
    "Veltra may need to shut down during the update process. \n\nDo you want to save your current changes?";
const char* const kNoUpdaterMessage =
    "No update program is installed with Veltra 2001, so the program cannot be updated from here.";
const char* const kUpdaterFailedMessage = "The update program could not be started.";

void RunProgramUpdate()
{
    RunProgramUpdate(CTaxDoc::GetOpenReturn());
}

void RunProgramUpdate(CDocument* document)
{
    // A return titled Untitled is asked about even when it is unmodified.
    if (document && (document->GetTitle() == "Untitled" || document->IsModified())) {
        if (AfxMessageBox(kUpdateSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // A failed or cancelled save leaves the return marked modified.
            if (document->DoFileSave())
                document->SetModifiedFlag(FALSE);
        }
    }
    const CString updater = ResolveProgramFile(kUpdaterProgram);
    if (updater.IsEmpty()) {
        AfxMessageBox(kNoUpdaterMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    BOOL started = FALSE;
    {
        // The inner block ends the wait cursor before the failure message can appear.
        CWaitCursor wait;
        started = StartProcess(std::vector<CString>{updater});
    }
    if (!started)
        AfxMessageBox(kUpdaterFailedMessage, MB_OK | MB_ICONEXCLAMATION);
}


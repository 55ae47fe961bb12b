/*
 * Supplies the backup folder, the save before a file command, and a comparison of files rather
 * than of path spellings.
 */
#include "app/BackupFiles.h"

#include <filesystem>
#include <system_error>

#include "core/TaxDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/WinApp.h"
#include "platform/window/CWnd.h"

CString BackupFolder() { return theProfile().GetProfileString("DATA", "BACKUPDIR", DataFolder()); }

BOOL SaveReturnFirst(CTaxDoc* document, const char* question)
{
    if (!document)
        return FALSE;
    if (document->GetTitle().CompareNoCase("Untitled") == 0 || document->IsModified()) {
        if (AfxMessageBox(question, MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return FALSE;
    }
    // SendMessage returns after the command has been handled, but its result is dropped: TRUE does
    // not prove that the file was written, so the caller must check.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    return TRUE;
}

BOOL IsSameFile(const CString& first, const CString& second)
{
    if (first.IsEmpty() || second.IsEmpty())
        return FALSE;
    std::error_code error;
    const bool same = std::filesystem::equivalent(ToSystemPath(first), ToSystemPath(second), error);
    // A path that cannot be resolved counts as different.
    return !error && same;
}

// File > Backup: the open return, saved first, copied to a file the user
// names.
#include "app/BackupFiles.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/TaxDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/FileDialog.h"

void CTaxApp::OnFileBackup()
{
    CTaxDoc* document = GetDocument();
    if (!SaveReturnFirst(document,
                         "Before backing up you must save your return first.\n\nWould you like to save your return now?"))
        return;
    // File Save has asked for a name when the return had none, and has
    // said so itself when it failed.
    if (document->GetPathName().IsEmpty() || !document->DoFileSave())
        return;
    const CString folder = BackupFolder();
    CFileDialog dialog(FALSE, "BAK", document->GetTitle() + ".bak", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Backup Files (*.bak)|*.bak||", m_pMainWnd);
    dialog.m_ofn.lpstrTitle = "Backup Return File As";
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    if (!theReturnFile.WriteBackup(chosen)) {
        CString text;
        text.Format("Unable to backup %s. \n\nPlease verify that you have sufficient disk space on your drive.",
                    chosen.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString chosenFolder;
    SplitFileFolder(chosen, chosenFolder);
    theProfile().WriteProfileString("DATA", "BACKUPDIR", chosenFolder);
}

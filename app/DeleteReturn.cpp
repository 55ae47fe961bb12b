// File > Delete Return: a return file other than the open one is removed.
#include "app/BackupFiles.h"
#include "app/TaxApp.h"
#include "core/TaxDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBoxes.h"

void CTaxApp::OnFileDeleteReturn()
{
    CTaxDoc* document = GetDocument();
    const CString current = document ? document->GetPathName() : CString();
    const CString folder = PathFolderPart(current);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "2001 Tax Return Files (*.vl1)|*.vl1||", m_pMainWnd);
    dialog.m_ofn.lpstrTitle = "Delete";
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Another spelling of the open return's path names it just as well.
    if (chosen == current || IsSameFile(chosen, current)) {
        AfxMessageBox("The selected return file is currently open and cannot be deleted.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox("Do you wish to delete " + chosen + "?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CFileException failure;
    if (!RemoveFile(chosen, &failure))
        ReportFileError(failure);
}

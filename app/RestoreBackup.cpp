// File > Restore Backup: a backup file copied over a return file; when that
// is the open return, the return is read anew from the restored file.
#include <cerrno>
#include <vector>

#include "app/BackupFiles.h"
#include "app/ReturnHeader.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/TaxDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/FileDialog.h"

namespace {

constexpr UINT kCopyBlock = 4096;

// The folder of the return opened last, else the program folder.
CString LastReturnFolder()
{
    const CString last = theProfile().GetProfileString("DATA", "LAST FILE OPENED", "");
    if (last.IsEmpty())
        return GetProgramDirectory();
    const CString folder = PathFolderPart(last);
    return folder.IsEmpty() ? last : folder;
}

// Whether the file starts as a return of a version this program reads.
BOOL HasReturnHeader(const CString& path)
{
    BYTE header[kDataFileFixedHeader] = {};
    UINT have = 0;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return FALSE;
        while (have < sizeof header) {
            const UINT got = file.Read(header + have, static_cast<UINT>(sizeof header - have));
            if (got == 0)
                break;
            have += got;
        }
    } catch (const CFileException&) {
        return FALSE;
    }
    return ClassifyReturnHeader(header, have) == ReturnHeader::good;
}

// The source, read only, written as a new file that then replaces the
// target: a failed copy leaves the target as it was. The error is errno's.
BOOL CopyBackup(const CString& source, const CString& target, long* error)
{
    *error = 0;
    CAtomicFile out;
    try {
        CFile in;
        if (!in.Open(source, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
            *error = errno;
            return FALSE;
        }
        if (!out.Open(target)) {
            *error = errno;
            return FALSE;
        }
        std::vector<BYTE> block(kCopyBlock);
        for (;;) {
            const UINT got = in.Read(block.data(), kCopyBlock);
            if (got == 0)
                break;
            if (!out.Write(block.data(), got)) {
                *error = errno;
                return FALSE;
            }
        }
    } catch (const CFileException&) {
        *error = errno;
        out.Discard();
        return FALSE;
    }
    if (!out.Commit()) {
        *error = errno;
        return FALSE;
    }
    return TRUE;
}

void Tell(const char* format, const CString& path)
{
    CString text;
    text.Format(format, path.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void CTaxApp::OnFileRestoreBackup()
{
    CTaxDoc* document = GetDocument();
    if (!SaveReturnFirst(document, "Before restoring any returns you must save your currently opened return "
                                   "first.\n\nWould you like to save your return now?"))
        return;
    const CString returnFolder = LastReturnFolder();
    const CString backupFolder = BackupFolder();

    CFileDialog from(TRUE, "BAK", document->GetTitle() + ".bak",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, "Restore Data File (*.bak)|*.bak||",
                     m_pMainWnd);
    from.m_ofn.lpstrTitle = "Restore Data File From:";
    from.m_ofn.lpstrInitialDir = backupFolder;
    if (from.DoModal() != IDOK)
        return;
    // Paths stay as chosen: file names differ by letter case here.
    const CString source = from.GetPathName();
    const CString current = document->GetPathName();

    CFileDialog to(FALSE, "vl1", PathFileTitle(source), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "2001 Tax Return Files (*.vl1)|*.vl1||", m_pMainWnd);
    to.m_ofn.lpstrTitle = "Restore Data File To:";
    to.m_ofn.lpstrInitialDir = returnFolder;
    if (to.DoModal() != IDOK)
        return;
    const CString target = to.GetPathName();

    if (IsSameFile(source, target)) {
        Tell("%s is the file chosen to restore to. A backup cannot be restored over itself.", source);
        return;
    }
    if (!HasReturnHeader(source)) {
        Tell("%s was NOT successfully restored. It is not a backup of a 2001 return.", source);
        return;
    }

    long error = 0;
    if (!IsSameFile(target, current)) {
        Tell(CopyBackup(source, target, &error) ? "%s was successfully restored." : "%s was NOT successfully restored.",
             source);
        return;
    }
    // Over the open return: its file is let go (the records stay in memory
    // until the restored file is read) and the return read anew from it.
    theReturnFile.Close(FALSE);
    BOOL restored = CopyBackup(source, target, &error);
    if (restored) {
        m_bRestoring = TRUE;
        restored = m_pDocTemplate && m_pDocTemplate->OpenDocumentFile(target) != nullptr;
        m_bRestoring = FALSE;
    }
    if (restored) {
        Tell("%s was successfully restored.", source);
        return;
    }
    CString text;
    text.Format("%s was NOT successfully restored. %ld", source.c_str(), error);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// Opening and creating returns from the shell: the guarded open with its
// header check and the automatic backup copy, New, Open, Home and the
// return-file dialog.
#include <vector>

#include "app/MainFrame.h"
#include "app/ReturnHeader.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/DataFile.h"
#include "core/DataFileFormat.h"
#include "core/FileFolders.h"
#include "core/InterviewPage.h"
#include "core/ReturnFileDialog.h"
#include "core/TaxDoc.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Prompter.h"
#include "platform/framework/FrameworkIds.h"

namespace {

// The value is passed as an argument and never as the format, so a percent sign in a path is shown
// as it stands.
CString Formatted(const char* format, const CString& value)
{
    CString text;
    text.Format(format, value.c_str());
    return text;
}

// The damaged file's bytes beside it, before the backup copy replaces it:
// the copy was found by file name alone and may be another return's.
BOOL KeepDamagedCopy(const CString& path)
{
    std::vector<BYTE> bytes;
    try {
        CFile file;
        // FALSE here also stops the recovery, which overwrites nothing it could not first read and
        // keep.
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return FALSE;
        BYTE block[4096];
        for (;;) {
            const UINT got = file.Read(block, sizeof block);
            if (got == 0)
                break;
            bytes.insert(bytes.end(), block, block + got);
        }
    } catch (const CFileException&) {
        return FALSE;
    }
    // The copy's name is the full path with the suffix added, so "a.tax" gives "a.tax.damaged" in
    // the same folder. Mode 0600 lets only the file's owner read or write it.
    return WriteFileAtomically(path + ".damaged", bytes.data(), bytes.size(), nullptr, 0600);
}

}  // namespace

CTaxApp::Header CTaxApp::CheckHeader(const CString& path)
{
    BYTE header[kDataFileFixedHeader] = {};
    UINT have = 0;
    try {
        CFile file;
        // Opened for writing: a file that cannot be written cannot be saved.
        if (path.IsEmpty() || !file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary |
                                                   CFile::modeNoTruncate))
            return Header::cannotOpen;
        // One read may give fewer bytes than asked for, so the loop goes on until the header is
        // full or a read gives nothing. A shorter file leaves the loop with its real count in
        // have, and the classifier is given that count.
        while (have < sizeof header) {
            const UINT got = file.Read(header + have, static_cast<UINT>(sizeof header - have));
            if (got == 0)
                break;
            have += got;
        }
    } catch (const CFileException&) {
        // A read error counts as a file that cannot be opened, not as a damaged one, so no backup
        // is offered for it.
        return Header::cannotOpen;
    }
    switch (ClassifyReturnHeader(header, have)) {
    case ReturnHeader::good:
        return Header::good;
    case ReturnHeader::badVersion:
        return Header::badVersion;
    case ReturnHeader::badSignature:
        break;
    }
    return Header::badSignature;
}

BOOL CTaxApp::RecoverFromBackup(const CString& path)
{
    // A container of its own: the open return keeps its records (password,
    // details, history) whatever happens here.
    CDataFile backup;
    const BOOL usable = backup.Open(GetAutoBackupPath(path)) == DATAFILE_OK && backup.IsIntact();
    // The order matters: WriteBackup replaces the file at the path, so the damaged bytes must be
    // stored first. If the backup is unusable or that copy fails, the chain stops and the file
    // stays as it was.
    const BOOL copied = usable && KeepDamagedCopy(path) && backup.WriteBackup(path);
    backup.Close(TRUE);
    return copied;
}

CDocument* CTaxApp::OpenDocumentFile(const char* path)
{
    // A null path becomes an empty one, which the header check answers with cannotOpen.
    const CString file = path ? path : "";
    switch (CheckHeader(file)) {
    case Header::good:
        // The qualified call reaches the framework's open; an unqualified one would enter this
        // override again.
        return CWinApp::OpenDocumentFile(file);
    case Header::cannotOpen:
    case Header::badVersion:
        // The return on screen stays; the user learns which file did not open.
        ShowReturnCannotOpen(file);
        return nullptr;
    case Header::badSignature:
        break;
    }
    if (AfxMessageBox(Formatted("Unable to open \"%s\".\n\nWould you like to attempt to open the auto-backup file?", file),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return nullptr;
    // The path now holds the backup's bytes, so the earlier result no longer applies and the
    // header is checked afresh.
    if (!RecoverFromBackup(file) || CheckHeader(file) != Header::good)
        return nullptr;
    CDocument* document = CWinApp::OpenDocumentFile(file);
    if (document) {
        AfxMessageBox(Formatted("Veltra successfully opened the auto-backup file \"%s\".\n\nTake a moment to review "
                                "your most recent changes.",
                                file),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return document;
}

BOOL CTaxApp::PromptReturnFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                   CDocTemplate* docTemplate)
{
    // The leading colons select the free function; without them the name would find this member
    // instead.
    return ::PromptReturnFileName(fileName, FrameworkString(titleId), flags,
                                  openFileDialog, docTemplate);
}

void CTaxApp::OnFileNew()
{
    // The null path asks for a new return. It goes straight to the template because the guarded
    // open would refuse an empty path.
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CTaxApp::OnFileOpen()
{
    CString name;
    if (!PromptReturnFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

void CTaxApp::OnViewHomePage()
{
    InterviewPage request;
    MakePageRequest(request, "IV_USInterview", "HomePage");
    if (auto* interview = DYNAMIC_DOWNCAST(CTaxView, GetTopView())) {
        const InterviewPage* current = interview->m_engine.GetCurrentPage();
        if (current && current->m_strName == "HomePage")
            return;
        // The request lives on this function's stack. SendMessage returns only after the view has
        // handled it, so the pointer stays valid; a posted message would outlive it.
        interview->SendMessage(WM_TAX_GOTOQUESTION, 0x10000, reinterpret_cast<LPARAM>(&request));
        return;
    }
    // Another kind of view fills the top pane, so there is no interview to send the request to and
    // one is opened at the page.
    OpenInterview(&request, 0, TRUE, 1);
}

#include "core/TaxDoc.h"

#include <vector>

#include "core/AppServices.h"
#include "core/CleanStateMarker.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/ReturnFileDialog.h"
#include "core/ReturnRecords.h"
#include "core/TaxModuleList.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/ProfileHold.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/RecentFileList.h"
#include "platform/window/Cursor.h"

namespace {

constexpr const char* kUntitledName = "Untitled";

CString Formatted(const char* format, const CString& value)
{
    CString text;
    text.Format(format, value.c_str());
    return text;
}

BOOL SamePath(const CString& a, const CString& b)
{
    // Letter case makes another file here.
    return !a.IsEmpty() && !b.IsEmpty() && AbsolutePath(a) == AbsolutePath(b);
}

BOOL FileIsThere(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

void ShowReturnCannotOpen(const CString& path)
{
    AfxMessageBox(Formatted("Unable to open %s file. Please verify the file still exists on your computer.", path));
}

IMPLEMENT_DYNAMIC(CTaxDoc, CDocument)

CTaxDoc* CTaxDoc::s_pOpenReturn = nullptr;

CTaxDoc::CTaxDoc() { s_pOpenReturn = this; }

CTaxDoc::~CTaxDoc()
{
    if (s_pOpenReturn == this)
        s_pOpenReturn = nullptr;
}

CString CTaxDoc::GetDocumentString(int index) const
{
    CString text;
    if (m_pDocTemplate) {
        m_pDocTemplate->GetDocString(text, static_cast<CDocTemplate::DocStringIndex>(index));
        return text;
    }
    CSingleDocTemplate strings(RETURN_DOC_STRINGS, nullptr);
    strings.GetDocString(text, static_cast<CDocTemplate::DocStringIndex>(index));
    return text;
}

CString CTaxDoc::GetUntitledPath() { return JoinPath(DataFolder(), kUntitledName); }

void CTaxDoc::SetLastFileOpened(const char* path)
{
    const CString value = (path && *path) ? AbsolutePath(path) : CString();
    theProfile().WriteProfileString("DATA", "LAST FILE OPENED", value);
}

void CTaxDoc::SetPathName(const char* path, BOOL addToMRU)
{
    SetLastFileOpened(path);
    CDocument::SetPathName(path, FALSE);
    if (addToMRU && m_strTitle != kUntitledName && !m_strPathName.IsEmpty())
        TheRecentFileList().Add(m_strPathName);
}

BOOL CTaxDoc::OnNewDocument()
{
    TheService<IReturnSession>().SetNameReminder(TRUE);
    CProfile& profile = theProfile();
    profile.WriteProfileInt("DATA", "AUTOSAVE", 1);
    profile.WriteProfileString("DATA", "LAST VIEW OPENED", "Interview");
    profile.WriteProfileInt("DATA", "HISTORY INDEX", 0);
    TheService<INavigationHistory>().ClearHistory();

    theReturnFile.Close(TRUE);
    // The last return's names must not reach the new file's header.
    theReturnFile.m_strSummary.Empty();
    const CString untitled = GetUntitledPath();
    if (theReturnFile.Create(untitled) != DATAFILE_OK || !theModuleList.NewReturn()) {
        AfxMessageBox("Unable to create an Untitled return.\nPlease verify you have room on your drive.");
        return FALSE;
    }
    theReturnFile.Close(FALSE);
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetPathName(untitled, TRUE);
    return TRUE;
}

void CTaxDoc::StartOverUntitled()
{
    if (!OnNewDocument()) {
        // Even without a new return the document must not keep a path that
        // a save would write the partial data to.
        CDocument::SetPathName(GetUntitledPath(), FALSE);
    }
}

BOOL CTaxDoc::OnOpenDocument(const char* path)
{
    // An open reads and writes a dozen settings: the file is looked at once.
    CProfileHold settingsHeld;
    const CString file = path ? path : "";
    // Put together rather than formatted: every open makes it.
    const CString prompt = "The return " + PathFileTitle(file) + PathExtension(file) +
                           " is password protected. Enter the correct password below and click the OK button.";
    const CString previousPath = m_strPathName;

    if (!MakeFileWritable(file)) {
        AfxMessageBox(Formatted("Unable to open file %s.\n\nFile is currently set to Read-Only. You must turn OFF the "
                                "Read-Only attribute, then attempt to open the file again.",
                                file),
                      MB_OK);
        return FALSE;
    }

    // Everything that can refuse the file is asked of a container of its
    // own, so that a refusal costs the open return nothing. Once it passes,
    // the open return takes its records over: the file is read once.
    CDataFile candidate;
    // A file that fails its sum (a backup copy a crash left half written)
    // is refused like one whose directory does not fit.
    if (file.IsEmpty() || candidate.Open(file) != DATAFILE_OK || !candidate.IsIntact() ||
        !TheService<IPasswordCheck>().CheckPassword(prompt, candidate)) {
        candidate.Close(TRUE);
        SetLastFileOpened(previousPath);
        ShowReturnCannotOpen(file);
        return FALSE;
    }
    if (!IsThisYearsReturn(candidate)) {
        candidate.Close(TRUE);
        AfxMessageBox("Unable to load return data.\n\nThe file was not created by Veltra 2001.  An empty return "
                      "will be created.",
                      MB_OK | MB_ICONSTOP);
        StartOverUntitled();
        return FALSE;
    }

    INavigationHistory& history = TheService<INavigationHistory>();
    history.ClearHistory();
    theReturnFile.Close(TRUE);
    theReturnFile.TakeOver(candidate);
    const BOOL loaded =
        history.LoadHistory(theReturnFile) && LoadReturn(theModuleList, theReturnFile) == ReturnLoad::loaded;
    if (!loaded) {
        ShowReturnCannotOpen(file);
        StartOverUntitled();
        SetLastFileOpened("");
        return FALSE;
    }
    theReturnFile.Close(FALSE);
    // A password the file kept in the clear is now held hashed: the next
    // save is to store it so.
    const BOOL rewritten = TheService<IPasswordCheck>().TakeRecordRewritten();
    SetModifiedFlag(rewritten);
    MarkReturnModified(rewritten);
    // The framework names the document after the open as well; naming it
    // here already keeps the document and theReturnFile on one path.
    SetPathName(file, FALSE);
    return TRUE;
}

BOOL CTaxDoc::WriteReturnFileAs(const CString& path)
{
    std::vector<BYTE> image;
    if (!theReturnFile.BuildImage(image))
        return FALSE;
    IAutoSave& autoSaving = TheService<IAutoSave>();
    const BOOL autoSave = autoSaving.SetAutoSave(FALSE);
    // Neither marker is synced, as CDataFile::Save tells.
    WriteCleanStateMarker(FALSE, FALSE);

    CAtomicFile out;
    const BOOL saved = out.Open(path) && out.Write(image.data(), image.size()) && out.Commit();
    if (saved) {
        // The records in memory are what the new file holds: the open
        // return simply lives there now.
        theReturnFile.SavedAs(path);
        WriteCleanStateMarker(TRUE, FALSE);
        theReturnFile.WriteAutoBackup(path, &image);
        theReturnFile.Close(FALSE);
    }
    autoSaving.SetAutoSave(autoSave);
    return saved;
}

BOOL CTaxDoc::OnSaveDocument(const char* path)
{
    CProfileHold settingsHeld;
    const CString target = path ? path : "";
    BOOL saved = !target.IsEmpty() && SaveHistory() && SaveReturn(theModuleList, theReturnFile);
    if (saved) {
        if (SamePath(target, m_strPathName) && SamePath(target, theReturnFile.GetPath()))
            saved = theReturnFile.Save(target);
        else
            saved = WriteReturnFileAs(target);
    }
    if (!saved) {
        AfxMessageBox(Formatted("Unable to save %s", target));
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    MarkReturnModified(FALSE);
    UpdateAllViews(nullptr, HINT_RETURN_SAVED);
    return TRUE;
}

CString CTaxDoc::ProposeFileName() const
{
    CString names;
    if (CTaxModule* federal = theModuleList.GetFederalModule())
        federal->GetText(names, "CombNames");
    names.Trim();
    CString proposed = names.IsEmpty() ? GetDocumentString(CDocTemplate::docName) : names + "'s 2001 Tax Return";
    // The names are the user's text: nothing in them may make a folder of
    // the proposed name.
    CString clean;
    for (int i = 0; i < proposed.GetLength(); ++i) {
        const char ch = proposed.GetAt(i);
        if (ch != '/' && ch != '\\' && static_cast<unsigned char>(ch) >= 0x20)
            clean += ch;
    }
    return clean + GetDocumentString(CDocTemplate::filterExt);
}

BOOL CTaxDoc::DoSave(const char* path, BOOL replace)
{
    CString name = path ? path : "";
    if (name.IsEmpty() || IsUntitledReturn(name)) {
        name = ProposeFileName();
        if (!PromptReturnFileName(name, "Save As", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                         GetDocTemplate()))
            return FALSE;
        if (IsUntitledReturn(name)) {
            AfxMessageBox("Untitled is an invalid file name");
            return FALSE;
        }
        if (FileIsThere(name) && !SamePath(name, m_strPathName)) {
            const int answer = AfxMessageBox(
                Formatted("%s already exists.\n\nDo you want to replace it?", name), MB_YESNO | MB_ICONEXCLAMATION);
            if (answer != IDYES)
                return FALSE;
        }
    }
    CWaitCursor wait;
    // A failed save leaves every file as it was, so there is nothing to remove.
    if (!OnSaveDocument(name))
        return FALSE;
    if (replace)
        SetPathName(name, TRUE);
    return TRUE;
}

BOOL CTaxDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    switch (AfxMessageBox("The currently opened return has been modified. \n\nDo you wish to save the changes?",
                          MB_YESNOCANCEL)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTaxDoc::SaveHistory() { return TheService<INavigationHistory>().SaveHistory(theReturnFile); }

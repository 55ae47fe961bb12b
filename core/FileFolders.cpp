/*
 * Takes '/' paths apart, recognises the untitled return, clears read-only attributes and names the
 * backup places. The splitting is work on text alone and does not look at the disk.
 * GetAutoBackupPath only composes a name, so the folder itself has to be made with
 * CreateAutoBackupFolder.
 */
#include "core/FileFolders.h"

#include "platform/base/File.h"
#include "platform/base/Paths.h"

CString GetProgramDirectory()
{
    CString folder = ProgramFolder();
    // The empty test must stay first, since the index of the last character would be -1.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

namespace {

// The name after the last '/', and the place of its extension's point in
// it (its length when it has none).
CString fileNamePart(const CString& path, int& extensionAt)
{
    // Without a '/' the search gives -1 and the name starts at 0. For "/r/a.b.tax" the name is
    // "a.b.tax" with its point at 3, so the bare title is "a.b".
    const CString name = path.Mid(path.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    extensionAt = dot >= 0 ? dot : name.GetLength();
    return name;
}

}  // namespace

void SplitFileTitle(const CString& path, CString& result, BOOL withExtension)
{
    if (path.IsEmpty())
        return;
    int extensionAt = 0;
    const CString name = fileNamePart(path, extensionAt);
    result = withExtension ? name : name.Left(extensionAt);
}

void SplitFileFolder(const CString& path, CString& result)
{
    if (path.IsEmpty())
        return;
    result = path.Left(path.ReverseFind('/') + 1);
}

BOOL IsUntitledReturn(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    CString title;
    SplitFileTitle(path, title, FALSE);
    title.MakeUpper();
    return title == "UNTITLED" ? TRUE : FALSE;
}

BOOL MakeFileWritable(const char* path)
{
    const CString file(path);
    const DWORD attributes = GetFileAttributes(file);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
        return TRUE;
    // This replaces the whole attribute set; the answer then comes from reading the attributes
    // again.
    SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL);
    const DWORD after = GetFileAttributes(file);
    return (after != INVALID_FILE_ATTRIBUTES && (after & FILE_ATTRIBUTE_READONLY)) ? FALSE : TRUE;
}

CString GetAutoBackupFolder() { return JoinPath(DataFolder(), "Auto-Backup"); }

BOOL CreateAutoBackupFolder()
{
    return CreateFolder(GetAutoBackupFolder(), 0700, true);
}

CString GetAutoBackupPath(const CString& returnPath)
{
    return JoinPath(GetAutoBackupFolder(), PathFileName(returnPath) + ".bak");
}

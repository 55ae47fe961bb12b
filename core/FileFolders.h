// Small free functions over paths and files that the return document, the
// shell, the page directives and the page commands share.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/File.h"  // FileExists: files and folders, a last component may be a pattern
#include "platform/base/Types.h"

// The folder of the program file, ending with '/'.
CString GetProgramDirectory();

// The file name part of the path, with its extension (from its last '.')
// when asked. An empty path leaves the result as it was.
void SplitFileTitle(const CString& path, CString& result, BOOL withExtension);
// The folder part of the path with its trailing '/'; empty when the path
// has none. An empty path leaves the result as it was.
void SplitFileFolder(const CString& path, CString& result);

// TRUE when the file name without its extension is "Untitled" in any case
// (the untitled return); FALSE for an empty path.
BOOL IsUntitledReturn(const CString& path);

// Clears a read-only attribute; FALSE only when the file stays read-only.
// A missing file answers TRUE.
BOOL MakeFileWritable(const char* path);

// The folder of the automatic backup copies: "Auto-Backup" in the per-user
// data folder.
CString GetAutoBackupFolder();
// Makes the backup folder (mode 0700) when it is not there; FALSE when it
// cannot be made.
BOOL CreateAutoBackupFolder();
// The backup copy of a return: its file name (after the last '/') with
// ".bak" added, in the backup folder.
CString GetAutoBackupPath(const CString& returnPath);

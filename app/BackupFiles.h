// What the commands over return files share: the question to save the open
// return first, the folder backups start in, and whether two paths name
// one file.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxDoc;

// DATA "BACKUPDIR": the folder of the last backup made; the per-user data
// folder before the first.
CString BackupFolder();

// An untitled or modified return asks the question (Yes, No); any answer
// but Yes gives FALSE. Otherwise, and after Yes, the main window saves the
// return (File Save asks for a name when it has none); TRUE.
BOOL SaveReturnFirst(CTaxDoc* document, const char* question);

// TRUE when both paths name the same existing file, however spelt (a link,
// "./", another folder path to it).
BOOL IsSameFile(const CString& first, const CString& second);

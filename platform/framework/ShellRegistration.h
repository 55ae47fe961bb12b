// Making the program's document type known to the desktop, in place of the
// Windows file-type registration: a MIME type for the document extension
// and a desktop entry that opens such files with the program, both under
// the user's $XDG_DATA_HOME (~/.local/share when unset). Opening a file
// from the desktop then starts the program with the file's path as its
// argument. Several instances may run; nothing is exchanged between them.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct ShellFileType {
    CString typeId;        // "Veltra01Return": names the MIME type and the files
    CString typeName;      // "Tax Document": the MIME type's comment
    CString extension;     // ".vl1"
    CString appName;       // the desktop entry's name
    CString programPath;   // the executable the desktop starts
    CString iconName;      // the desktop entry's icon by theme name; none when empty
};

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
CString UserDataHome();
// "application/x-veltra01return": the type id lower-cased, with every
// character a MIME subtype cannot hold left out.
CString ShellMimeType(const ShellFileType& type);
CString ShellDesktopEntryPath(const ShellFileType& type);
CString ShellMimePackagePath(const ShellFileType& type);
// The two files' contents (UTF-8).
CString ShellDesktopEntryText(const ShellFileType& type);
CString ShellMimePackageText(const ShellFileType& type);

// Writes both files when they differ from what is there and then, or when
// the user has no MIME database yet, asks the desktop's databases to be
// refreshed (update-mime-database and update-desktop-database, when
// installed). FALSE when a file could not
// be written; an incomplete type (no id or extension) registers nothing.
BOOL RegisterShellFileType(const ShellFileType& type);
// Removes both files (missing ones count as removed) and refreshes.
BOOL UnregisterShellFileType(const ShellFileType& type);

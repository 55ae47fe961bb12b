// The program's folders and the helpers that take paths apart. Paths use
// '/'. A folder answered here has no trailing '/', except the root.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The folder of the running executable, where the program's own files are.
CString ProgramFolder();
// The full path of the running executable.
CString ProgramFilePath();
// Tests place module libraries and data files in a folder of their own;
// while set, ProgramFolder answers it. Empty restores the real folder.
void SetProgramFolderForTests(const CString& folder);

// The per-user folder for everything the program writes besides settings:
// $VELTRA_DATA_DIR, else $XDG_DATA_HOME/Veltra 2001, else
// ~/.local/share/Veltra 2001. Made on demand with mode 0700.
CString DataFolder();
// The settings folder: $VELTRA_CONFIG_DIR, else
// $XDG_CONFIG_HOME/Brindle Oaks Software, else
// ~/.config/Brindle Oaks Software. Made on demand with mode 0700.
CString ConfigFolder();
// The same folder, made and checked only when first found (or when the
// environment names another): for the settings file, whose every read
// looks at the file anyway and whose every write makes its folder again.
CString ConfigFolderAsFound();

// folder + '/' + name, with exactly one '/' between them; either may be empty.
CString JoinPath(const CString& folder, const CString& name);
// Everything up to and including the last '/'; empty when there is none.
CString PathFolderPart(const CString& path);
// Everything after the last '/'.
CString PathFileName(const CString& path);
// The file name without its extension.
CString PathFileTitle(const CString& path);
// The extension with its point ("x.tar.gz" -> ".gz"); empty when none.
CString PathExtension(const CString& path);
// An absolute form of the path (relative paths are taken from the current
// folder); "." and ".." components and repeated '/' are folded.
CString AbsolutePath(const CString& path);

// Paths in the program are Windows-1252 text like all its text; the
// system's file names are UTF-8. Every call into the system converts, and
// every name from it converts back (a character Windows-1252 lacks becomes
// '?', so such a file cannot be named by the program).
std::string ToSystemPath(const CString& path);
CString FromSystemPath(std::string_view systemPath);

// The real path of one of the program's own files, found without regard to
// letter case (in each component of a relative name), in the program folder
// or the given folder; an exact match wins. Empty when there is none.
CString ResolveProgramFile(const CString& name);
CString ResolveFileNoCase(const CString& folder, const CString& name);

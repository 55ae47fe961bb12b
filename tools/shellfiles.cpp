// shellfiles <share folder> <program>: writes the desktop entry and the
// MIME package of the return file type into <share>/applications and
// <share>/mime/packages, the same texts a user's registration writes, with
// <program> as the command the desktop starts. The installation runs it,
// so that an installed program needs no registration of its own. Prints
// each file written, one a line.
#include <cstdio>

#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/framework/ShellRegistration.h"

namespace {

// The return file type as the document template's strings give it; the
// icon is installed under the program's name.
ShellFileType ReturnFileType(const CString& program)
{
    ShellFileType type;
    type.typeId = "Veltra01Return";
    type.typeName = "Tax Document";
    type.extension = ".vl1";
    type.appName = "Veltra 2001";
    type.programPath = program;
    type.iconName = "veltra";
    return type;
}

bool Write(const CString& folder, const CString& userPath, const CString& text)
{
    // The file keeps the name a user's registration gives it.
    const CString path = JoinPath(folder, PathFileName(userPath));
    CString error;
    if (!CreateFolder(folder, 0755, true) ||
        !WriteFileAtomically(path, text.c_str(), static_cast<size_t>(text.GetLength()), &error, 0644)) {
        std::fprintf(stderr, "shellfiles: cannot write %s %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("%s\n", ToSystemPath(path).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || argv[1][0] != '/' || argv[2][0] != '/') {
        std::fprintf(stderr, "usage: shellfiles <absolute share folder> <absolute program path>\n");
        return 2;
    }
    const CString share = FromSystemPath(argv[1]);
    const ShellFileType type = ReturnFileType(FromSystemPath(argv[2]));
    const bool desktop = Write(JoinPath(share, "applications"), ShellDesktopEntryPath(type), ShellDesktopEntryText(type));
    const bool mime = Write(JoinPath(share, "mime/packages"), ShellMimePackagePath(type), ShellMimePackageText(type));
    return desktop && mime ? 0 : 1;
}

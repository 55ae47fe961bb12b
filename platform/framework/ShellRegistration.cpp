/*
 * Writes and removes the two per-user files that tie a document extension to the program: a MIME
 * package and a desktop entry. The lower-cased type id names both files and the MIME type, so the
 * text in one file matches the other and unregistering finds the same paths again. Registering
 * checks the type, builds the texts in memory, writes what differs from disk and then starts the
 * database tools if needed. Texts come in as code page 1252 and are turned into UTF-8 before they
 * are escaped for their format.
 */
#include "platform/framework/ShellRegistration.h"

#include <cstdlib>
#include <string>

#include "platform/base/AtomicFile.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"

namespace {

std::string FileId(const ShellFileType& type)
{
    // "Tax Doc_1" gives "taxdoc1". Ids that differ only in case or in dropped characters therefore
    // share one MIME type and one pair of files.
    std::string id;
    for (char c : type.typeId.str()) {
        const char lower = AsciiLower(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '-' || lower == '.' || lower == '+')
            id += lower;
    }
    return id;
}

std::string XmlEscaped(const std::string& utf8)
{
    // Works character by character on the input, so an ampersand that an escape brings in is not
    // escaped again.
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A desktop-entry value holds no line breaks.
std::string OneLine(const std::string& utf8)
{
    std::string out;
    for (char c : utf8)
        out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    return out;
}

// The program's path as one quoted argument of an Exec line: inside the
// quotes '"', '`', '$' and '\' take a backslash, and the value's own
// escaping doubles every backslash again.
std::string ExecQuoted(const std::string& path)
{
    // For the path a$b the first pass gives "a\$b" and the second "a\\$b". A backslash in the path
    // itself ends up as four.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else
            value += c;
    }
    return value;
}

bool IsComplete(const ShellFileType& type)
{
    // An empty id would leave files named just ".desktop" and ".xml". The length test comes first,
    // so the first character is read only when there is one.
    return !FileId(type).empty() && type.extension.GetLength() > 1 && type.extension.GetAt(0) == '.';
}

// *written tells whether the file was written anew.
BOOL WriteIfChanged(const CString& path, const CString& text, bool* written)
{
    CFile existing;
    if (existing.Open(path, CFile::modeRead)) {
        const uint64_t length = existing.GetLength();
        bool same = false;
        // Comparing lengths first keeps the buffer no larger than the new text. A file that cannot
        // be opened is treated as different and gets written.
        if (length == static_cast<uint64_t>(text.GetLength())) {
            std::string bytes(static_cast<size_t>(length), '\0');
            same = existing.Read(bytes.data(), static_cast<UINT>(length)) == length && bytes == text.str();
        }
        existing.Abort();
        if (same)
            return TRUE;
    }
    if (!CreateFolder(PathFolderPart(path), 0700, true))
        return FALSE;
    *written = true;
    return WriteFileAtomically(path, text.c_str(), static_cast<size_t>(text.GetLength()), nullptr, 0644);
}

void RefreshDesktopDatabases()
{
    // The results are not looked at, so a desktop without these tools does not make a registration
    // fail.
    const CString home = UserDataHome();
    StartProcess({"update-mime-database", JoinPath(home, "mime")});
    StartProcess({"update-desktop-database", JoinPath(home, "applications")});
}

}  // namespace

CString UserDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path here is ignored, as the XDG base directory rules ask.
    if (xdg && xdg[0] == '/')
        return FromSystemPath(xdg);
    const char* home = std::getenv("HOME");
    return JoinPath(FromSystemPath(home && *home ? home : "/"), ".local/share");
}

CString ShellMimeType(const ShellFileType& type)
{
    return CString("application/x-") + CString(FileId(type));
}

CString ShellDesktopEntryPath(const ShellFileType& type)
{
    return JoinPath(JoinPath(UserDataHome(), "applications"), CString(FileId(type) + ".desktop"));
}

CString ShellMimePackagePath(const ShellFileType& type)
{
    return JoinPath(JoinPath(UserDataHome(), "mime/packages"), CString(FileId(type) + ".xml"));
}

CString ShellDesktopEntryText(const ShellFileType& type)
{
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + OneLine(Cp1252ToUtf8(type.appName.str())) + "\n";
    text += "Comment=" + OneLine(Cp1252ToUtf8(type.typeName.str())) + "\n";
    // Line breaks are replaced before quoting, so the value stays on one line. The %f stands
    // outside the quotes because field codes are not allowed inside a quoted argument.
    text += "Exec=" + ExecQuoted(OneLine(ToSystemPath(type.programPath))) + " %f\n";
    if (!type.iconName.IsEmpty())
        text += "Icon=" + OneLine(Cp1252ToUtf8(type.iconName.str())) + "\n";
    // The type must be the one the MIME package declares. The semicolon ends an entry of a list
    // value.
    text += "MimeType=" + ShellMimeType(type).str() + ";\n";
    text += "Terminal=false\n";
    text += "Categories=Office;Finance;\n";
    return CString(text);
}

CString ShellMimePackageText(const ShellFileType& type)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text += "  <mime-type type=\"" + ShellMimeType(type).str() + "\">\n";
    text += "    <comment>" + XmlEscaped(Cp1252ToUtf8(type.typeName.str())) + "</comment>\n";
    // The extension brings its own dot: ".vl1" gives "*.vl1".
    CString pattern = "*" + type.extension;
    text += "    <glob pattern=\"" + XmlEscaped(Cp1252ToUtf8(pattern.str())) + "\"/>\n";
    text += "  </mime-type>\n";
    text += "</mime-info>\n";
    return CString(text);
}

BOOL RegisterShellFileType(const ShellFileType& type)
{
    if (!IsComplete(type))
        return FALSE;
    bool written = false;
    // Two separate statements, so the desktop entry is still tried when the MIME package could not
    // be written.
    const BOOL mime = WriteIfChanged(ShellMimePackagePath(type), ShellMimePackageText(type), &written);
    const BOOL desktop = WriteIfChanged(ShellDesktopEntryPath(type), ShellDesktopEntryText(type), &written);
    // Every start of the program registers; the databases are rebuilt only
    // when that changed something, or when they were never built.
    if (written || !FileExists(JoinPath(UserDataHome(), "mime/mime.cache")))
        RefreshDesktopDatabases();
    return mime && desktop;
}

BOOL UnregisterShellFileType(const ShellFileType& type)
{
    if (!IsComplete(type))
        return FALSE;
    BOOL ok = TRUE;
    // A file that cannot be removed does not stop the other from being tried; it only turns the
    // result to FALSE.
    for (const CString& path : {ShellMimePackagePath(type), ShellDesktopEntryPath(type)}) {
        if (FileExists(path) && !RemoveFile(path))
            ok = FALSE;
    }
    RefreshDesktopDatabases();
    return ok;
}

/*
 * Finds a publication on the mounted CD-ROMs. FindPublication checks the name, joins it to the
 * folder and tries it under each mount point in table order until a file exists. The mount table
 * is read anew for each search, so a disc put in later is found without a restart.
 * PublicationFolder prepares the folder beforehand, and its result is what FindPublication
 * expects. The only state kept is the path of the tests' own mount table.
 */
#include "interview/PublicationDrives.h"

#include <cctype>

#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

// Built on first use, so it is ready whatever the order in which static objects are constructed.
CString& MountTableOverride()
{
    static CString path;
    return path;
}

// One field of a mount-table line with its octal escapes undone.
CString Unescape(const CString& field)
{
    CString out;
    const int n = field.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < n) {
            const char a = field[i + 1], b = field[i + 2], d = field[i + 3];
            // A first digit of at most 3 keeps the value within one byte. "\040" gives (0 << 6) |
            // (4 << 3) | 0 = 32, a blank. A backslash without three such digits is copied as it
            // stands.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && d >= '0' && d <= '7') {
                out += static_cast<char>(((a - '0') << 6) | ((b - '0') << 3) | (d - '0'));
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A NUL would cut the path short and name another folder; no disc folder
// has any of these.
bool HasControlCharacter(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
        // signed and count as control characters.
        if (static_cast<unsigned char>(text[i]) < 0x20)
            return true;
    }
    return false;
}

}  // namespace

std::vector<CString> ParseCdromMounts(const CString& mountTable)
{
    std::vector<CString> mounts;
    const char* p = mountTable.c_str();
    const char* const end = p + mountTable.GetLength();
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        // The first three fields, split at blanks and tabs.
        CString fields[3];
        int count = 0;
        const char* q = p;
        while (q < lineEnd && count < 3) {
            while (q < lineEnd && (*q == ' ' || *q == '\t'))
                ++q;
            const char* start = q;
            while (q < lineEnd && *q != ' ' && *q != '\t')
                ++q;
            // Blanks at the end of a line leave start at q, and no empty field is counted.
            if (q > start)
                fields[count++] = CString(start, static_cast<int>(q - start));
        }
        if (count == 3 && (fields[2] == "iso9660" || fields[2] == "udf")) {
            // Undone only after the split, or a blank in the name would end the field early. From
            // "/dev/sr0 /media/My\040Disc iso9660 ro 0 0" comes "/media/My Disc". The control
            // character test has to follow, as "\000" becomes a NUL only here.
            const CString folder = Unescape(fields[1]);
            if (!folder.IsEmpty() && folder[0] == '/' && !HasControlCharacter(folder))
                mounts.push_back(folder);
        }
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    return mounts;
}

void SetMountTableForTests(const CString& path) { MountTableOverride() = path; }

std::vector<CString> CdromMountPoints()
{
    // An unreadable table, whether Open fails or an exception is thrown, gives an empty list: no
    // discs, not an error.
    const CString path = MountTableOverride().IsEmpty() ? CString("/proc/self/mounts") : MountTableOverride();
    CString text;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return {};
        // The kernel's table reports no length; read until it ends.
        char buffer[4096];
        for (;;) {
            const UINT got = file.Read(buffer, sizeof buffer);
            if (got == 0)
                break;
            text += CString(buffer, static_cast<int>(got));
            // Reading stops once more than 4194304 bytes are held, so a source without an end
            // cannot keep the loop going. What was read is still parsed.
            if (text.GetLength() > (1 << 22))
                break;
        }
    } catch (const CFileException&) {
        return {};
    }
    return ParseCdromMounts(text);
}

BOOL IsPublicationName(const CString& name)
{
    // Separators are refused so that the name cannot lead out of the folder it is joined to. ".."
    // is refused anywhere, even in "a..b.pdf".
    if (name.IsEmpty() || name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (static_cast<unsigned char>(name[i]) < 0x20)
            return FALSE;
    }
    CString extension = PathExtension(name);
    extension.MakeLower();
    return extension == ".pdf" || extension == ".htm" || extension == ".html" || extension == ".txt";
}

CString PublicationFolder(const CString& location)
{
    CString folder;
    // "D:PUBS" has no backslash and gives "PUBS". "\\HOST\PUBS" is cut after its first backslash
    // and ends as "HOST/PUBS".
    const int backslash = location.Find('\\');
    if (backslash >= 0)
        folder = location.Mid(backslash + 1);
    else if (location.GetLength() >= 2 && location[1] == ':')
        folder = location.Mid(2);
    else
        folder = location;
    folder.Replace('\\', '/');
    folder.TrimLeft('/');
    folder.TrimRight('/');
    // Every part stays on the disc.
    for (int at = 0; at <= folder.GetLength();) {
        int slash = folder.Find('/', at);
        if (slash < 0)
            slash = folder.GetLength();
        // Whole parts are compared: "A/../B" makes the result empty, while "A..B" is an ordinary
        // name and stays.
        if (folder.Mid(at, slash - at) == "..")
            return CString();
        at = slash + 1;
    }
    return folder;
}

CString FindPublication(const CString& folder, const CString& name)
{
    if (!IsPublicationName(name))
        return CString();
    // An empty folder means the top folder of the disc.
    const CString relative = folder.IsEmpty() ? name : folder + "/" + name;
    for (const CString& mount : CdromMountPoints()) {
        const CString found = ResolveFileNoCase(mount, relative);
        if (!found.IsEmpty() && FileExists(found))
            return found;
    }
    return CString();
}

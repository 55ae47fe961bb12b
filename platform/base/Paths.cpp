#include "platform/base/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"

namespace {

std::mutex& OverrideMutex()
{
    static std::mutex m;
    return m;
}

CString& ProgramFolderOverride()
{
    static CString folder;
    return folder;
}

bool IsAscii(std::string_view s)
{
    for (char ch : s) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    }
    return true;
}

CString StripTrailingSlashes(CString path)
{
    while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

// An environment value as a path, or empty; the XDG rules ignore relative ones.
CString EnvPath(const char* name, bool mustBeAbsolute)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return CString();
    if (mustBeAbsolute && value[0] != '/')
        return CString();
    return StripTrailingSlashes(FromSystemPath(value));
}

CString HomeFolder()
{
    CString home = EnvPath("HOME", true);
    if (!home.IsEmpty())
        return home;
    std::vector<char> buffer(16384);
    passwd pw {};
    passwd* result = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return StripTrailingSlashes(FromSystemPath(result->pw_dir));
    return CString();
}

// The data and settings folders hold returns with SSNs: only their owner
// may enter them. A folder made by someone else keeps its mode, so one of
// ours that others can enter is tightened to 0700; one that cannot be
// (another owner's, or a file system that refuses) is told to the user,
// once a run.
void KeepPrivate(const CString& folder)
{
    const std::string path = ToSystemPath(folder);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & 077) == 0)
        return;
    if (st.st_uid == ::geteuid() && ::chmod(path.c_str(), 0700) == 0)
        return;
    static std::mutex told;
    static std::set<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(told);
        if (!folders.insert(path).second)
            return;
    }
    CString text;
    text.Format("The folder %s holds your tax returns and settings, but other users of this computer "
                "may open it, and the program cannot change that.\n\nMake the folder private to you "
                "(mode 0700) or have its owner do so.",
                folder.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

CString FindUserFolder(const char* overrideVar, const char* xdgVar, const char* fallback, const char* leaf)
{
    CString folder = EnvPath(overrideVar, false);
    if (folder.IsEmpty()) {
        CString base = EnvPath(xdgVar, true);
        if (base.IsEmpty())
            base = JoinPath(HomeFolder(), fallback);
        folder = JoinPath(base, leaf);
    }
    CreateFolder(folder, 0700, true);
    KeepPrivate(folder);
    return folder;
}

// A user folder as last found, by the environment it was found from, so
// that the settings read many times an open do not make and check it each
// time.
struct KnownFolder {
    std::mutex mutex;
    std::string environment;
    CString folder;
};

std::string EnvironmentOf(const char* overrideVar, const char* xdgVar)
{
    std::string key;
    for (const char* name : {overrideVar, xdgVar, "HOME"}) {
        const char* value = std::getenv(name);
        key += value ? value : "";
        key += '\0';
    }
    return key;
}

// With check, a folder found before is taken again only while it is still
// a private folder (one stat); one that went or opened up is found and
// made private anew. Without, it is taken as last found.
CString UserFolder(KnownFolder& known, bool check, const char* overrideVar, const char* xdgVar,
                   const char* fallback, const char* leaf)
{
    std::string environment = EnvironmentOf(overrideVar, xdgVar);
    CString folder;
    {
        std::lock_guard<std::mutex> lock(known.mutex);
        if (environment == known.environment)
            folder = known.folder;
    }
    if (!folder.IsEmpty()) {
        if (!check)
            return folder;
        struct stat st {};
        if (::stat(ToSystemPath(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0)
            return folder;
    }
    // Not under the lock: telling the user of a folder others may open
    // runs a message loop, which may ask for the folder again.
    folder = FindUserFolder(overrideVar, xdgVar, fallback, leaf);
    std::lock_guard<std::mutex> lock(known.mutex);
    known.folder = folder;
    known.environment = std::move(environment);
    return folder;
}

KnownFolder& KnownDataFolder()
{
    static auto* known = new KnownFolder;
    return *known;
}

KnownFolder& KnownConfigFolder()
{
    static auto* known = new KnownFolder;
    return *known;
}

}  // namespace

std::string ToSystemPath(const CString& path)
{
    return IsAscii(path.str()) ? path.str() : Cp1252ToUtf8(path.str());
}

CString FromSystemPath(std::string_view systemPath)
{
    return IsAscii(systemPath) ? CString(systemPath) : CString(Utf8ToCp1252(systemPath));
}

CString ProgramFilePath()
{
    static const CString path = [] {
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        return n > 0 ? FromSystemPath(std::string_view(buffer.data(), static_cast<size_t>(n))) : CString();
    }();
    return path;
}

CString ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        if (!ProgramFolderOverride().IsEmpty())
            return ProgramFolderOverride();
    }
    return StripTrailingSlashes(PathFolderPart(ProgramFilePath()));
}

void SetProgramFolderForTests(const CString& folder)
{
    std::lock_guard<std::mutex> lock(OverrideMutex());
    ProgramFolderOverride() = folder.IsEmpty() ? CString() : StripTrailingSlashes(folder);
}

CString DataFolder()
{
    return UserFolder(KnownDataFolder(), true, "VELTRA_DATA_DIR", "XDG_DATA_HOME", ".local/share", "Veltra 2001");
}

CString ConfigFolder()
{
    return UserFolder(KnownConfigFolder(), true, "VELTRA_CONFIG_DIR", "XDG_CONFIG_HOME", ".config",
                      "Brindle Oaks Software");
}

CString ConfigFolderAsFound()
{
    return UserFolder(KnownConfigFolder(), false, "VELTRA_CONFIG_DIR", "XDG_CONFIG_HOME", ".config",
                      "Brindle Oaks Software");
}

CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    CString head = folder;
    head.TrimRight('/');
    CString tail = name;
    tail.TrimLeft('/');
    if (tail.IsEmpty())
        return head.IsEmpty() ? CString("/") : head;
    return head + "/" + tail;
}

CString PathFolderPart(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString PathFileName(const CString& path)
{
    return path.Mid(path.ReverseFind('/') + 1);
}

CString PathFileTitle(const CString& path)
{
    const CString name = PathFileName(path);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString PathExtension(const CString& path)
{
    const CString name = PathFileName(path);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot);
}

CString AbsolutePath(const CString& path)
{
    // Most paths come whole already: rooted, with no empty, "." or ".."
    // part and no "/" at the end.
    const std::string& given = path.str();
    if (given.size() > 1 && given[0] == '/' && given.back() != '/' && given.find("//") == std::string::npos &&
        given.find("/.") == std::string::npos)
        return path;
    CString whole = path;
    if (whole.IsEmpty() || whole[0] != '/') {
        std::vector<char> buffer(PATH_MAX + 1);
        const char* cwd = ::getcwd(buffer.data(), buffer.size());
        whole = JoinPath(cwd ? FromSystemPath(cwd) : CString("/"), whole);
    }
    std::vector<std::string> parts;
    const std::string& s = whole.str();
    size_t i = 0;
    while (i <= s.size()) {
        const size_t j = std::min(s.find('/', i), s.size());
        const std::string part = s.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? CString("/") : CString(out);
}

CString ResolveFileNoCase(const CString& folder, const CString& name)
{
    if (name.IsEmpty())
        return CString();
    CString current = (name[0] == '/') ? CString("/") : folder;
    const std::string& s = name.str();
    size_t i = 0;
    while (i < s.size()) {
        const size_t j = std::min(s.find('/', i), s.size());
        const CString part(s.substr(i, j - i));
        i = j + 1;
        if (part.IsEmpty() || part == ".")
            continue;
        if (part == "..")
            return CString();
        const CString exact = JoinPath(current, part);
        struct stat st {};
        if (::lstat(ToSystemPath(exact).c_str(), &st) == 0) {
            current = exact;
            continue;
        }
        // ListFolder sorts, so the first of several spellings is always taken.
        const std::vector<CString> found = ListFolder(current, "*", false, ListWhat::both);
        const CString* match = nullptr;
        for (const CString& entry : found) {
            if (CompareNoCase(entry.str(), part.str()) == 0) {
                match = &entry;
                break;
            }
        }
        if (!match)
            return CString();
        current = JoinPath(current, *match);
    }
    return current;
}

CString ResolveProgramFile(const CString& name)
{
    return ResolveFileNoCase(ProgramFolder(), name);
}

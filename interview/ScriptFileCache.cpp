/*
 * Keeps the lines of script files and the names in folders, and asks the file system for a stamp
 * on each request to see whether they still hold. Read and FindNoCase follow the same rule: an
 * entry is reused only if its stamp is unchanged and was already old enough to trust when it was
 * taken; otherwise the file or folder is read again. SplitScriptLines makes the shared line lists,
 * for the cache and for callers with text of their own.
 */
#include "interview/ScriptFileCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

// Two seconds cover the coarsest filesystem clocks in use.
constexpr time_t kTrustAfterSeconds = 2;

bool StampOf(const CString& path, CScriptFileCache::Stamp& stamp)
{
    struct stat st {};
    if (::stat(ToSystemPath(path).c_str(), &st) != 0)
        return false;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    stamp.size = static_cast<int64_t>(st.st_size);
    // Inode and device tell apart a file put in place of another with the same size and times.
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.device = static_cast<uint64_t>(st.st_dev);
    return true;
}

// Whether a later change must show in the stamp: the last change lies well
// before now, so a change from now on gets other times. The change time
// counts too, since a modification time can be set back.
bool Settled(const CScriptFileCache::Stamp& stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const time_t last = std::max(stamp.mtime.tv_sec, stamp.ctime.tv_sec);
    // Last changed at second 100 and looked at in second 102, 2 > 2 fails and the entry is read
    // again next time; from 103 on it is trusted. A time in the future is not settled either.
    return now.tv_sec - last > kTrustAfterSeconds;
}

CString UpperName(const CString& name)
{
    CString upper = name;
    upper.MakeUpper();
    return upper;
}

}  // namespace

bool CScriptFileCache::Stamp::operator==(const Stamp& other) const
{
    return mtime.tv_sec == other.mtime.tv_sec && mtime.tv_nsec == other.mtime.tv_nsec &&
           ctime.tv_sec == other.ctime.tv_sec && ctime.tv_nsec == other.ctime.tv_nsec && size == other.size &&
           inode == other.inode && device == other.device;
}

CScriptFileCache& CScriptFileCache::Get()
{
    // Never deleted, so the cache can still be used while static objects are being destroyed at
    // exit.
    static auto* cache = new CScriptFileCache;
    return *cache;
}

CString CScriptFileCache::FindNoCase(const CString& folder, const CString& name)
{
    if (folder.IsEmpty() || name.IsEmpty())
        return CString();
    Stamp now;
    if (!StampOf(folder, now)) {
        m_folders.erase(folder);
        return CString();
    }
    Folder& entry = m_folders[folder];
    if (!(entry.trusted && entry.stamp == now)) {
        entry.names.clear();
        entry.firstByUpper.clear();
        // Sorted byte-wise: the first of several spellings is kept.
        for (const CString& found : ListFolder(folder, "*", false, ListWhat::both)) {
            entry.names.insert(found);
            entry.firstByUpper.emplace(UpperName(found), found);
        }
        entry.stamp = now;
        entry.trusted = Settled(now);
    }
    // The exact spelling goes first. With "Main.txt" and "main.txt" both present, "main.txt" finds
    // itself and "MAIN.TXT" finds "Main.txt".
    if (entry.names.count(name))
        return JoinPath(folder, name);
    const auto first = entry.firstByUpper.find(UpperName(name));
    return first == entry.firstByUpper.end() ? CString() : JoinPath(folder, first->second);
}

std::shared_ptr<const CScriptFileCache::Lines> CScriptFileCache::Read(const CString& path)
{
    Stamp now;
    if (!StampOf(path, now)) {
        m_files.erase(path);
        return nullptr;
    }
    File& entry = m_files[path];
    if (entry.trusted && entry.stamp == now && entry.lines)
        return entry.lines;
    std::ifstream in(ToSystemPath(path), std::ios::binary);
    if (!in) {
        // This ends the life of entry as well, so nothing may use the reference afterwards.
        m_files.erase(path);
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A new list replaces the old one, which is not altered, so a script still being read keeps
    // its lines.
    entry.lines = SplitScriptLines(text.data(), text.size());
    // The stamp before the read: a write during it shows next time.
    entry.stamp = now;
    entry.trusted = Settled(now);
    return entry.lines;
}

// "A\r\nB\n" gives "A" and "B", with no empty line after the last line end, while "A\n\nB" keeps
// the empty line between. No text gives an empty list, not null, so an empty script still opens.
std::shared_ptr<const CScriptFileCache::Lines> SplitScriptLines(const char* data, size_t size)
{
    auto lines = std::make_shared<CScriptFileCache::Lines>();
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        size_t stop = end;
        // Only one CR is dropped, and the test against start keeps an empty line from looking at
        // the byte before it.
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        lines->emplace_back(std::string(data + start, stop - start));
        start = end + 1;
    }
    return lines;
}

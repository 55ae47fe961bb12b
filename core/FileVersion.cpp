/*
 * Finds the version carried by an ELF file and remembers it by path. GetFileVersion takes the
 * file's identity, answers from a map under a mutex while that identity still matches, and
 * otherwise has ReadFileVersion open the file and versionFromElf walk from the header through the
 * section table and names to the version section. A file that cannot be read or has no such
 * section gives 0, and a 0 for an existing file is remembered like any other version.
 */
#include "core/FileVersion.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/DataFileFormat.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

uint64_t readLE64(const BYTE* p) { return uint64_t{ReadLE32(p)} | (uint64_t{ReadLE32(p + 4)} << 32); }

bool readAt(CFile& file, uint64_t length, uint64_t offset, void* buffer, size_t count)
{
    // The count is compared with what remains after the offset, because offset + count could wrap
    // around; the first test keeps the subtraction from going below zero.
    if (offset > length || count > length - offset)
        return false;
    file.Seek(static_cast<int64_t>(offset), CFile::begin);
    return file.Read(buffer, static_cast<UINT>(count)) == count;
}

// The 64-bit little-endian ELF files this system builds; every offset and
// size from the file is checked against its length before it is used.
uint32_t versionFromElf(CFile& file)
{
    const uint64_t length = file.GetLength();
    BYTE header[64];
    if (!readAt(file, length, 0, header, sizeof header))
        return 0;
    if (std::memcmp(header, "\x7f" "ELF", 4) != 0 || header[4] != 2 || header[5] != 1)
        return 0;
    const uint64_t sectionTable = readLE64(header + 0x28);
    const uint16_t entrySize = ReadLE16(header + 0x3A);
    const uint16_t sectionCount = ReadLE16(header + 0x3C);
    const uint16_t namesIndex = ReadLE16(header + 0x3E);
    // Sixty-four bytes cover the entry fields read below. The index test also turns away a file
    // with no sections, since no index is below 0.
    if (entrySize < 64 || namesIndex >= sectionCount)
        return 0;
    const uint64_t tableSize = uint64_t{entrySize} * sectionCount;
    // The buffer is capped at the file's length, so an exaggerated table size cannot cause a huge
    // allocation before the next line rejects it.
    std::vector<BYTE> table(static_cast<size_t>(std::min<uint64_t>(tableSize, length)));
    if (tableSize > length || !readAt(file, length, sectionTable, table.data(), table.size()))
        return 0;

    const BYTE* names = table.data() + size_t{namesIndex} * entrySize;
    const uint64_t namesOffset = readLE64(names + 0x18);
    const uint64_t namesSize = readLE64(names + 0x20);
    if (namesSize > length)
        return 0;
    std::vector<char> nameText(static_cast<size_t>(namesSize));
    if (!readAt(file, length, namesOffset, nameText.data(), nameText.size()))
        return 0;

    // The closing zero is part of the comparison, 16 bytes in all, so a longer section name that
    // merely begins the same way does not match.
    const size_t wantedLength = std::strlen(kFileVersionSection) + 1;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const BYTE* section = table.data() + size_t{i} * entrySize;
        const uint32_t nameAt = ReadLE32(section);
        // The first test guards the subtraction in the second, which is unsigned and would wrap.
        if (nameAt >= nameText.size() || nameText.size() - nameAt < wantedLength ||
            std::memcmp(nameText.data() + nameAt, kFileVersionSection, wantedLength) != 0)
            continue;
        BYTE data[8];
        // The first section of the right name decides: if it is too short or lacks its mark, the
        // answer is 0 and no later section is tried.
        if (readLE64(section + 0x20) < sizeof data || !readAt(file, length, readLE64(section + 0x18), data, sizeof data))
            return 0;
        if (std::memcmp(data, "VLVR", 4) != 0)
            return 0;
        const uint32_t minor = ReadLE16(data + 4);
        const uint32_t major = ReadLE16(data + 6);
        // Version 5.2 becomes 5 x 65536 + 2 = 327682.
        return (major << 16) | minor;
    }
    return 0;
}

}  // namespace

namespace {

uint32_t ReadFileVersion(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    try {
        return versionFromElf(file);
    } catch (const CFileException&) {
        return 0;
    }
}

// Which file a path named when its version was read: another file put in
// its place has another identity, and is read again.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Nanoseconds, so that a rewrite in place that keeps inode and size can still be noticed.
    int64_t modified = 0;

    bool operator==(const FileIdentity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified == o.modified;
    }
};

struct KnownVersion {
    FileIdentity identity;
    uint32_t version = 0;
};

}  // namespace

uint32_t GetFileVersion(const char* path)
{
    if (!path)
        return 0;
    // Every save stamps the versions of the program's parts into the
    // return; one stat instead of reading each file's section table again.
    struct stat st {};
    if (::stat(ToSystemPath(CString(path)).c_str(), &st) != 0)
        return 0;
    // The identity is taken before the file is read. If the file is replaced in between, the
    // stored identity is the old one and the next call reads again.
    const FileIdentity identity{st.st_dev, st.st_ino, st.st_size,
                                int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
    static std::mutex lock;
    static std::map<std::string, KnownVersion> known;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = known.find(path);
        if (it != known.end() && it->second.identity == identity)
            return it->second.version;
    }
    // The lock is not held while the file is read, so other callers are not kept waiting. Two
    // threads may read the same file at once; the later one simply overwrites the entry.
    const uint32_t version = ReadFileVersion(path);
    std::lock_guard<std::mutex> hold(lock);
    known[path] = KnownVersion{identity, version};
    return version;
}

#include "core/DataFileReader.h"

#include <algorithm>
#include <cstring>

#include "core/CleanStateMarker.h"

namespace {

// Reads the file forward in blocks, so that the name list can be taken a
// byte at a time without a system call per byte; or reads the same from
// the file's image when one is held.
class BlockReader {
public:
    BlockReader(CFile& file, uint64_t start, uint64_t end) : m_file(file), m_pos(start), m_end(end) {}
    BlockReader(CFile& file, const std::vector<BYTE>& image, uint64_t start)
        : m_file(file), m_pos(image.size()), m_end(image.size()), m_image(image.data()),
          m_fill(image.size()), m_next(start < image.size() ? start : image.size())
    {
    }

    // The bytes up to the next NUL (which is taken too); false when the
    // file ends first.
    bool ReadName(std::string& name)
    {
        name.clear();
        for (;;) {
            if (m_next == m_fill && !Refill())
                return false;
            const BYTE* data = Data();
            const void* nul = std::memchr(data + m_next, 0, m_fill - m_next);
            const size_t end = nul ? static_cast<size_t>(static_cast<const BYTE*>(nul) - data) : m_fill;
            name.append(reinterpret_cast<const char*>(data + m_next), end - m_next);
            m_next = end;
            if (nul) {
                ++m_next;
                return true;
            }
        }
    }

    bool ReadExact(BYTE* out, size_t count)
    {
        while (count > 0) {
            if (m_next == m_fill && !Refill())
                return false;
            const size_t n = std::min(count, m_fill - m_next);
            std::memcpy(out, Data() + m_next, n);
            m_next += n;
            out += n;
            count -= n;
        }
        return true;
    }

private:
    const BYTE* Data() const { return m_image ? m_image : m_buffer; }

    bool Refill()
    {
        if (m_image || m_pos >= m_end)
            return false;
        const UINT want = static_cast<UINT>(std::min<uint64_t>(sizeof m_buffer, m_end - m_pos));
        m_file.Seek(static_cast<int64_t>(m_pos), CFile::begin);
        const UINT got = m_file.Read(m_buffer, want);
        m_next = 0;
        m_fill = got;
        m_pos += got;
        return got > 0;
    }

    CFile& m_file;
    uint64_t m_pos;  // file position after the buffered bytes
    uint64_t m_end;
    const BYTE* m_image = nullptr;
    size_t m_fill = 0;
    size_t m_next = 0;
    BYTE m_buffer[65536];
};

}  // namespace

size_t CDataFileEntryArray::HashNoCase::operator()(std::string_view name) const
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool CDataFileEntryArray::EqualNoCase::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

int CDataFileEntryArray::Find(const char* name, DataFileEntry** entry)
{
    const DataFileEntry* found = nullptr;
    const int index = static_cast<const CDataFileEntryArray*>(this)->Find(name, &found);
    if (entry)
        *entry = const_cast<DataFileEntry*>(found);
    return index;
}

int CDataFileEntryArray::Find(const char* name, const DataFileEntry** entry) const
{
    if (entry)
        *entry = nullptr;
    if (!name)
        return -1;
    const auto it = m_index.find(std::string_view(name));
    if (it == m_index.end())
        return -1;
    if (entry)
        *entry = &m_entries[static_cast<size_t>(it->second)];
    return it->second;
}

BOOL CDataFileEntryArray::Add(DataFileEntry entry, BOOL keepDuplicate)
{
    const bool fresh = m_index.emplace(entry.name.str(), static_cast<int>(m_entries.size())).second;
    if (!fresh && !keepDuplicate)
        return FALSE;
    m_entries.push_back(std::move(entry));
    return fresh ? TRUE : FALSE;
}

void CDataFileEntryArray::RemoveAt(int i)
{
    m_entries.erase(m_entries.begin() + i);
    Reindex();
}

int CDataFileEntryArray::RemoveIf(const std::function<bool(const CString& name)>& doomed)
{
    const size_t before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const DataFileEntry& e) { return doomed(e.name); }),
                    m_entries.end());
    const int removed = static_cast<int>(before - m_entries.size());
    if (removed > 0)
        Reindex();
    return removed;
}

void CDataFileEntryArray::RemoveAll()
{
    m_entries.clear();
    m_index.clear();
}

void CDataFileEntryArray::Reserve(size_t count)
{
    m_entries.reserve(count);
    m_index.reserve(count);
}

void CDataFileEntryArray::Reindex()
{
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(m_entries[i].name.str(), static_cast<int>(i));
}

int CDataFileReader::Open(const char* path, UINT flags)
{
    CloseFile();
    m_directory.RemoveAll();
    m_header = DataFileHeader();
    m_strSummary.Empty();
    if (!path || !m_file.Open(path, flags))
        return DATAFILE_CANNOT_OPEN;
    m_bOpen = TRUE;

    const int header = ReadHeader();
    if (header != DATAFILE_OK)
        return header;
    if (!ReadDirectory()) {
        m_directory.RemoveAll();
        return DATAFILE_BAD_DIRECTORY;
    }
    m_strPath = m_file.GetFilePath();
    return DATAFILE_OK;
}

int CDataFileReader::ReadHeader()
{
    BYTE fixed[kDataFileFixedHeader];
    try {
        m_fileLength = m_image.empty() ? m_file.GetLength() : m_image.size();
        if (!ReadAt(0, fixed, sizeof fixed))
            return DATAFILE_BAD_HEADER;
        if (std::memcmp(fixed, kDataFileSignature, kDataFileSignatureLength) != 0)
            return DATAFILE_BAD_HEADER;
        std::memcpy(m_header.signature, fixed, kDataFileSignatureField);
        m_header.version = ReadLE32(fixed + 100);
        m_header.recordCount = ReadLE32(fixed + 104);
        m_strSummary.Empty();
        if (m_header.version == DATAFILE_VERSION_10) {
            m_directoryOffset = kDataFileFixedHeader;
            return DATAFILE_OK;
        }
        if (m_header.version != DATAFILE_VERSION_20)
            return DATAFILE_BAD_HEADER;
        BYTE lengthBytes[2];
        if (!ReadAt(kDataFileFixedHeader, lengthBytes, 2))
            return DATAFILE_BAD_HEADER;
        const uint16_t summaryLength = ReadLE16(lengthBytes);
        m_directoryOffset = kDataFileFixedHeader + 2 + uint64_t{summaryLength};
        // A summary that runs past the end of the file is a length that does
        // not fit, like a bad offset in the directory.
        if (m_directoryOffset > m_fileLength)
            return DATAFILE_BAD_DIRECTORY;
        if (summaryLength > 0) {
            std::vector<char> text(summaryLength);
            if (!ReadAt(kDataFileFixedHeader + 2, text.data(), summaryLength))
                return DATAFILE_BAD_DIRECTORY;
            m_strSummary = CString(std::string(text.data(), strnlen(text.data(), text.size())));
        }
        return DATAFILE_OK;
    } catch (const CFileException&) {
        return DATAFILE_BAD_HEADER;
    }
}

BOOL CDataFileReader::ReadEntries(std::vector<DataFileEntry>& entries)
{
    entries.clear();
    const uint64_t count = m_header.recordCount;
    // Every record takes at least a one-letter name, its NUL and a table
    // entry, so a count the rest of the file cannot hold is refused before
    // anything is allocated for it.
    if (m_directoryOffset > m_fileLength || count > (m_fileLength - m_directoryOffset) / 10)
        return FALSE;
    try {
        BlockReader in = m_image.empty() ? BlockReader(m_file, m_directoryOffset, m_fileLength)
                                         : BlockReader(m_file, m_image, m_directoryOffset);
        entries.reserve(static_cast<size_t>(count));
        std::string name;
        while (in.ReadName(name) && !name.empty()) {
            // Names beyond the count are read past but not kept.
            if (entries.size() < count) {
                DataFileEntry entry;
                entry.name = CString(std::move(name));
                entry.name.MakeUpper();
                entries.push_back(std::move(entry));
            }
        }
        if (entries.size() < count)
            return FALSE;
        for (DataFileEntry& entry : entries) {
            BYTE location[8];
            if (!in.ReadExact(location, sizeof location))
                return FALSE;
            entry.offset = ReadLE32(location);
            entry.length = ReadLE32(location + 4);
            if (uint64_t{entry.offset} + entry.length > m_fileLength)
                return FALSE;
        }
        return TRUE;
    } catch (const CFileException&) {
        return FALSE;
    }
}

BOOL CDataFileReader::ReadDirectory()
{
    std::vector<DataFileEntry> entries;
    m_directory.RemoveAll();
    if (!ReadEntries(entries))
        return FALSE;
    m_directory.Reserve(entries.size());
    for (DataFileEntry& entry : entries)
        m_directory.Add(std::move(entry), TRUE);
    return TRUE;
}

BOOL CDataFileReader::ReadAt(uint64_t offset, void* buffer, uint32_t count)
{
    if (!m_image.empty()) {
        if (offset > m_image.size() || count > m_image.size() - offset)
            return FALSE;
        if (count > 0)
            std::memcpy(buffer, m_image.data() + offset, count);
        return TRUE;
    }
    m_file.Seek(static_cast<int64_t>(offset), CFile::begin);
    auto* out = static_cast<BYTE*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        const UINT got = m_file.Read(out + done, count - done);
        if (got == 0)
            return FALSE;
        done += got;
    }
    return TRUE;
}

void CDataFileReader::CloseFile()
{
    if (m_file.IsOpen())
        m_file.Abort();
    m_bOpen = FALSE;
}

BOOL CDataFileReader::Close(BOOL freeDirectory)
{
    if (freeDirectory)
        m_directory.RemoveAll();
    CloseFile();
    WriteCleanStateMarker(TRUE);
    return TRUE;
}

BOOL CDataFileReader::ReadRecord(const char* name, void* buffer)
{
    const DataFileEntry* entry = nullptr;
    if (m_directory.Find(name, &entry) < 0)
        return FALSE;
    if (entry->length == 0)
        return TRUE;
    if (!buffer)
        return FALSE;
    if (m_bMemoryMode) {
        std::memcpy(buffer, entry->body.data(), entry->length);
        return TRUE;
    }
    if (!m_file.IsOpen())
        return FALSE;
    // A body shorter on disk than its table length (a file cut after it was
    // opened) leaves the rest of the buffer as it was.
    try {
        m_file.Seek(entry->offset, CFile::begin);
        auto* out = static_cast<BYTE*>(buffer);
        uint32_t done = 0;
        while (done < entry->length) {
            const UINT got = m_file.Read(out + done, entry->length - done);
            if (got == 0)
                break;
            done += got;
        }
        return TRUE;
    } catch (const CFileException&) {
        return FALSE;
    }
}

BOOL CDataFileReader::ReadRecord(const char* name, std::vector<BYTE>& body)
{
    const DataFileEntry* entry = nullptr;
    if (m_directory.Find(name, &entry) < 0) {
        body.clear();
        return FALSE;
    }
    if (m_bMemoryMode) {
        body = entry->body;
        return TRUE;
    }
    body.assign(entry->length, 0);
    return ReadRecord(name, body.data());
}

const std::vector<BYTE>* CDataFileReader::GetRecordBody(const char* name) const
{
    const DataFileEntry* entry = nullptr;
    return m_bMemoryMode && m_directory.Find(name, &entry) >= 0 ? &entry->body : nullptr;
}

uint32_t CDataFileReader::GetRecordLength(const char* name) const
{
    const DataFileEntry* entry = nullptr;
    return m_directory.Find(name, &entry) < 0 ? 0 : entry->length;
}

BOOL CDataFileReader::HasRecord(const char* name) const { return m_directory.Find(name) >= 0 ? TRUE : FALSE; }

BOOL CDataFileReader::GetRecordName(CString& name, int index) const
{
    if (index < 0 || index >= m_directory.GetSize())
        return FALSE;
    name = m_directory[index].name;
    return TRUE;
}

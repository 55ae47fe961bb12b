/*
 * Reads a record container's header and directory and finds records by name, ignoring ASCII case.
 * Open runs ReadHeader, which finds where the directory starts, then ReadDirectory, which files
 * the entries from ReadEntries in a hash-indexed array. With an image of the file in memory the
 * same steps parse the image, and bodies become slices of it; otherwise bodies are fetched from
 * the file on request. Entries, hashes and index slots refer to each other by position, so a
 * change to one must keep all three in step.
 */
#include "core/DataFileReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/CleanStateMarker.h"

namespace {

// Reads the file forward in blocks, so that the name list can be taken a
// byte at a time without a system call per byte.
class BlockReader {
public:
    BlockReader(CFile& file, uint64_t start, uint64_t end) : m_file(file), m_pos(start), m_end(end) {}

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
            // Without a NUL in the buffer, all that is left belongs to the name and the loop goes
            // on in the next block: a ten-letter name can arrive as four letters, then six after
            // the refill.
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
    const BYTE* Data() const { return m_buffer; }

    bool Refill()
    {
        if (m_pos >= m_end)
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
    size_t m_fill = 0;
    size_t m_next = 0;
    BYTE m_buffer[65536];
};

}  // namespace

RecordBody::RecordBody(const void* data, uint32_t length) : m_size(length)
{
    // An empty body allocates nothing and does not look at the data pointer, which may then be
    // null.
    if (length == 0)
        return;
    m_own = std::make_unique_for_overwrite<BYTE[]>(length);
    std::memcpy(m_own.get(), data, length);
    m_data = m_own.get();
}

void RecordBody::MakeOwn()
{
    if (m_slice)
        *this = RecordBody(m_data, m_size);
}

EntryName::EntryName(std::string_view own) : m_length(static_cast<uint32_t>(own.size()))
{
    m_own = std::make_unique_for_overwrite<char[]>(own.size() + 1);
    if (!own.empty())
        std::memcpy(m_own.get(), own.data(), own.size());
    m_own[own.size()] = '\0';
    m_text = m_own.get();
}

namespace {

// Changes only a to z and leaves bytes of 0x80 and above alone. It must fold the same letters as
// LowerLetters, or two names that compare equal could hash apart and not be found.
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// The ASCII lower-case letters of eight bytes, as their 0x20 bits.
inline uint64_t LowerLetters(uint64_t w)
{
    // Adding 0x1F sets a byte's high bit from 'a' up, adding 5 sets it from past 'z' up; with the
    // high bits masked off first, no byte carries into its neighbour. For 'm', 0x6D + 0x1F = 0x8C
    // has the bit and 0x6D + 5 = 0x72 has not, so it is a letter, and the shift turns 0x80 into
    // 0x20.
    const uint64_t ascii = ~w & kHighs;
    const uint64_t aboveA = (w & ~kHighs) + kOnes * (0x80 - 'a');
    const uint64_t aboveZ = (w & ~kHighs) + kOnes * (0x80 - 'z' - 1);
    return (aboveA & ~aboveZ & ascii) >> 2;
}

// The lowest set bit is the high bit of the first zero byte of eight.
inline uint64_t ZeroBytes(uint64_t w) { return (w - kOnes) & ~w & kHighs; }

// Eight bytes as they lie in memory, the first of them lowest.
inline uint64_t LoadWord(const BYTE* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

}  // namespace

// Taking 0x20 from each lower-case letter makes it upper-case, 0x6D to 0x4D for 'm'; as such a
// byte is at least 0x61, nothing is borrowed from the next.
void CDataFileEntryArray::NameHash::Add(uint64_t word) { AddUpper(word - LowerLetters(word)); }

// Must give the same value as the hashing in ReadEntriesInImage, whose results Adopt takes as they
// are. Both add whole words, then the rest padded with zeros, then the length: 11 characters make
// one full word and one of three characters and five zeros, while 8 make no second word.
uint32_t CDataFileEntryArray::HashNoCase(std::string_view name)
{
    NameHash hash;
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8)
        hash.Add(LoadWord(reinterpret_cast<const BYTE*>(name.data() + i)));
    if (i < name.size()) {
        BYTE tail[8] = {};
        std::memcpy(tail, name.data() + i, name.size() - i);
        hash.Add(LoadWord(tail));
    }
    return hash.Finish(name.size());
}

// Answers the slot that holds the name, or the empty one where it would go. The slot count must be
// a power of two for the mask to work, and one slot must be empty or the search for an absent name
// would not end. With 16 slots, hash 35 starts at slot 3, then tries 4 and 5.
size_t CDataFileEntryArray::Slot(std::string_view name, uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const IndexSlot& at = m_slots[slot];
        if (at.place < 0)
            return slot;
        if (at.hash == hash && SameNoCase(m_entries[static_cast<size_t>(at.place)].name.view(), name))
            return slot;
    }
}

int CDataFileEntryArray::Find(const char* name, DataFileEntry** entry)
{
    const DataFileEntry* found = nullptr;
    const int index = static_cast<const CDataFileEntryArray*>(this)->Find(name, &found);
    if (entry)
        *entry = const_cast<DataFileEntry*>(found);
    return index;
}

// The entry pointer leads into m_entries, so it holds only until records are added or removed. A
// miss sets it to null.
int CDataFileEntryArray::Find(const char* name, const DataFileEntry** entry) const
{
    if (entry)
        *entry = nullptr;
    if (!name || m_slots.empty())
        return -1;
    const std::string_view key(name);
    const int32_t place = m_slots[Slot(key, HashNoCase(key))].place;
    if (place < 0)
        return -1;
    if (entry)
        *entry = &m_entries[static_cast<size_t>(place)];
    return place;
}

// TRUE tells that the name was new. A duplicate is dropped, or with keepDuplicate stored at the
// end without an index slot, so that Find still answers the first record; the result is FALSE
// either way.
BOOL CDataFileEntryArray::Add(DataFileEntry entry, BOOL keepDuplicate)
{
    // Keeps the index at most half full. With 16 slots and 8 records, a ninth gives 18 > 16, and
    // Reserve(18) goes to 64 slots, the first doubling to reach 36. This must come before Slot,
    // since growing rebuilds the index.
    if (2 * (m_indexed + 1) > m_slots.size())
        Reserve(std::max<size_t>(m_entries.size() + 1, 2 * m_indexed + 2));
    const uint32_t hash = HashNoCase(entry.name.view());
    const size_t slot = Slot(entry.name.view(), hash);
    const bool fresh = m_slots[slot].place < 0;
    if (!fresh && !keepDuplicate)
        return FALSE;
    if (fresh) {
        m_slots[slot] = IndexSlot{hash, static_cast<int32_t>(m_entries.size())};
        ++m_indexed;
    }
    m_entries.push_back(std::move(entry));
    m_hashes.push_back(hash);
    return fresh ? TRUE : FALSE;
}

// Takes a whole directory at once and drops all but the first record of each name. The shared
// image is held here because names and bodies may point into it.
void CDataFileEntryArray::Adopt(std::vector<DataFileEntry>&& entries, std::vector<uint32_t>&& hashes,
                                std::shared_ptr<const BYTE[]> image)
{
    m_entries = std::move(entries);
    m_image = std::move(image);
    if (hashes.size() == m_entries.size()) {
        m_hashes = std::move(hashes);
    } else {
        m_hashes.resize(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_hashes[i] = HashNoCase(m_entries[i].name.view());
    }
    size_t slots = 16;
    while (slots < 2 * m_entries.size())
        slots *= 2;
    m_slots.assign(slots, IndexSlot{});
    m_indexed = 0;
    bool duplicates = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const size_t slot = Slot(m_entries[i].name.view(), m_hashes[i]);
        if (m_slots[slot].place < 0) {
            m_slots[slot] = IndexSlot{m_hashes[i], static_cast<int32_t>(i)};
            ++m_indexed;
        } else {
            duplicates = true;
        }
    }
    if (!duplicates)
        return;
    // Rare: the places shift, so the index is made again.
    std::vector<bool> first(m_entries.size());
    // Settled for all entries before any is moved, since Slot compares names through the places in
    // the index. For A, B, A, C the third is dropped and C moves from place 3 to 2, which its slot
    // learns only in Reindex.
    for (size_t i = 0; i < m_entries.size(); ++i)
        first[i] = m_slots[Slot(m_entries[i].name.view(), m_hashes[i])].place == static_cast<int32_t>(i);
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!first[i])
            continue;
        if (kept != i) {
            m_entries[kept] = std::move(m_entries[i]);
            m_hashes[kept] = m_hashes[i];
        }
        ++kept;
    }
    m_entries.resize(kept);
    m_hashes.resize(kept);
    Reindex();
}

// The entries behind the removed one move down by one place, so the whole index is rebuilt on each
// call. The position must be that of an existing entry.
void CDataFileEntryArray::RemoveAt(int i)
{
    m_entries.erase(m_entries.begin() + i);
    m_hashes.erase(m_hashes.begin() + i);
    Reindex();
}

int CDataFileEntryArray::KeepFirst(size_t kept)
{
    const int removed = static_cast<int>(m_entries.size() - kept);
    m_entries.resize(kept);
    m_hashes.resize(kept);
    if (removed > 0) {
        // A load drops most of its records at once: the index shrinks with
        // them, so that it is neither cleared nor kept at its old size.
        size_t slots = 16;
        while (slots < 2 * kept)
            slots *= 2;
        // Only a table more than four times the size needed is replaced: going from 1000 records
        // to 10 takes 2048 slots down to 32, while a small drop keeps the table and only refills
        // it.
        if (m_slots.size() > 4 * slots)
            m_slots.assign(slots, IndexSlot{});
        Reindex();
    }
    return removed;
}

void CDataFileEntryArray::ReleaseImage()
{
    if (!m_image || m_image.use_count() > 1)
        return;
    // What the entries still take from the image must be copied out before it goes, or they would
    // point into freed memory.
    for (DataFileEntry& entry : m_entries)
        entry.MakeOwn();
    m_image.reset();
}

void CDataFileEntryArray::RemoveAll()
{
    m_entries.clear();
    m_hashes.clear();
    m_slots.clear();
    m_indexed = 0;
    m_image.reset();
}

void CDataFileEntryArray::Reserve(size_t count)
{
    m_entries.reserve(count);
    m_hashes.reserve(count);
    size_t slots = 16;
    while (slots < 2 * count)
        slots *= 2;
    if (slots > m_slots.size()) {
        m_slots.assign(slots, IndexSlot{});
        Reindex();
    }
}

// Rebuilds the index from the stored hashes without hashing a name again, so m_hashes must match
// m_entries one to one. The table keeps its size, which must already leave free slots for the
// names.
void CDataFileEntryArray::Reindex()
{
    if (m_slots.empty())
        m_slots.assign(16, IndexSlot{});
    else
        std::fill(m_slots.begin(), m_slots.end(), IndexSlot{});
    m_indexed = 0;
    // The first record of a name is the one found, as when it was added.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const size_t slot = Slot(m_entries[i].name.view(), m_hashes[i]);
        if (m_slots[slot].place < 0) {
            m_slots[slot] = IndexSlot{m_hashes[i], static_cast<int32_t>(i)};
            ++m_indexed;
        }
    }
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

// Runs on the image when there is one and on the open file otherwise; ReadAt hides the difference.
// It leaves m_directoryOffset and m_fileLength set for ReadEntries, so it must come first.
int CDataFileReader::ReadHeader()
{
    BYTE fixed[kDataFileFixedHeader];
    try {
        m_fileLength = m_image ? m_imageSize : m_file.GetLength();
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

BOOL CDataFileReader::ReadEntries(std::vector<DataFileEntry>& entries, std::vector<uint32_t>& hashes)
{
    entries.clear();
    hashes.clear();
    const uint64_t count = m_header.recordCount;
    // Every record takes at least a one-letter name, its NUL and a table
    // entry, so a count the rest of the file cannot hold is refused before
    // anything is allocated for it.
    if (m_directoryOffset > m_fileLength || count > (m_fileLength - m_directoryOffset) / 10)
        return FALSE;
    if (m_image)
        return ReadEntriesInImage(entries, hashes);
    try {
        BlockReader in(m_file, m_directoryOffset, m_fileLength);
        entries.reserve(static_cast<size_t>(count));
        std::string name;
        while (in.ReadName(name) && !name.empty()) {
            // Names beyond the count are read past but not kept.
            if (entries.size() < count) {
                for (char& c : name)
                    c = UpperAscii(c);
                entries.emplace_back().name = EntryName(name);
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
            // Added in 64 bits: in 32, an offset of 0xFFFFFFF0 and a length of 0x20 would wrap to
            // 0x10 and pass.
            if (uint64_t{entry.offset} + entry.length > m_fileLength)
                return FALSE;
        }
        return TRUE;
    } catch (const CFileException&) {
        return FALSE;
    }
}

// The caller has checked the record count and the directory's start against the size. Bodies and
// names already in upper case stay in the image, so the entries are good only while it is held.
BOOL CDataFileReader::ReadEntriesInImage(std::vector<DataFileEntry>& entries, std::vector<uint32_t>& hashes)
{
    const uint64_t count = m_header.recordCount;
    const BYTE* const image = m_image.get();
    const size_t size = m_imageSize;
    size_t at = static_cast<size_t>(m_directoryOffset);
    entries.reserve(static_cast<size_t>(count));
    hashes.reserve(static_cast<size_t>(count));
    for (;;) {
        // A name runs to its NUL, found a word at a time while the name is
        // hashed and looked at for lower-case letters. The zero bytes past
        // the file's end stop the last word; a NUL found there means the file
        // ends first and has no whole directory. A list the file cuts short
        // ends the names; only a file of no records can do without the rest.
        if (at >= size)
            return count == 0;
        CDataFileEntryArray::NameHash hash;
        uint64_t lower = 0;
        size_t end = at;
        for (;;) {
            uint64_t word = LoadWord(image + end);
            const uint64_t zeros = ZeroBytes(word);
            if (zeros) {
                // A zero in the fourth byte has its mark at bit 31, and 31 / 8 = 3 letters come
                // before it.
                const unsigned letters = static_cast<unsigned>(std::countr_zero(zeros)) / 8;
                if (letters > 0) {
                    // Clears the NUL and what follows it, to match the zero padding in HashNoCase:
                    // 3 letters shift by 40 and leave 0xFFFFFF. With no letters the shift would be
                    // by 64, which is undefined, and no word is to be added.
                    word &= ~uint64_t{0} >> (64 - 8 * letters);
                    const uint64_t lowerHere = LowerLetters(word);
                    hash.AddUpper(word - lowerHere);
                    lower |= lowerHere;
                }
                end += letters;
                break;
            }
            const uint64_t lowerHere = LowerLetters(word);
            hash.AddUpper(word - lowerHere);
            lower |= lowerHere;
            end += 8;
        }
        if (end >= size)
            return count == 0;
        if (end == at)
            break;
        // Names beyond the count are read past but not kept.
        // The image stays as the file holds it: a damaged directory can lie
        // inside a record's body, so a name not yet upper-case gets a text of
        // its own.
        if (entries.size() < count) {
            const char* text = reinterpret_cast<const char*>(image + at);
            if (lower) {
                std::string name(text, end - at);
                for (char& c : name)
                    c = UpperAscii(c);
                entries.emplace_back().name = EntryName(name);
            } else {
                entries.emplace_back().name = EntryName::InImage(text, end - at);
            }
            hashes.push_back(hash.Finish(end - at));
        }
        at = end + 1;
    }
    // Steps over the NUL that closes the list. It lies inside the file, so the position is at most
    // size and the subtraction below cannot wrap.
    ++at;
    if (entries.size() < count || (size - at) / 8 < count)
        return FALSE;
    for (DataFileEntry& entry : entries) {
        entry.offset = ReadLE32(image + at);
        entry.length = ReadLE32(image + at + 4);
        at += 8;
        if (uint64_t{entry.offset} + entry.length > size)
            return FALSE;
        // An empty body is a slice too: the name may lie in the image.
        entry.body = RecordBody::Slice(image + entry.offset, entry.length);
    }
    return TRUE;
}

// Unlike LoadAllRecords, this keeps later records of a repeated name in the directory, though Find
// answers the first.
BOOL CDataFileReader::ReadDirectory()
{
    std::vector<DataFileEntry> entries;
    std::vector<uint32_t> hashes;
    m_directory.RemoveAll();
    if (!ReadEntries(entries, hashes))
        return FALSE;
    m_directory.Reserve(entries.size());
    for (DataFileEntry& entry : entries)
        m_directory.Add(std::move(entry), TRUE);
    return TRUE;
}

BOOL CDataFileReader::ReadAt(uint64_t offset, void* buffer, uint32_t count)
{
    if (m_image) {
        if (offset > m_imageSize || count > m_imageSize - offset)
            return FALSE;
        if (count > 0)
            std::memcpy(buffer, m_image.get() + offset, count);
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

// Can be called with nothing open. The directory and the path stay, and the clean-state marker is
// left to Close.
void CDataFileReader::CloseFile()
{
    if (m_file.IsOpen())
        m_file.Abort();
    m_bOpen = FALSE;
}

// Marks the state clean, with a sync, even when no file was open.
BOOL CDataFileReader::Close(BOOL freeDirectory)
{
    if (freeDirectory)
        m_directory.RemoveAll();
    CloseFile();
    WriteCleanStateMarker(TRUE);
    return TRUE;
}

// The buffer must hold GetRecordLength bytes. A missing record gives FALSE, but an empty one gives
// TRUE without touching the buffer, which may then be null.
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
        body.assign(entry->body.begin(), entry->body.end());
        return TRUE;
    }
    // Zeros first, so that a body the file no longer holds in full ends in zeros and not in old
    // bytes.
    body.assign(entry->length, 0);
    return ReadRecord(name, body.data());
}

// The pointer leads into the directory and holds until the records change. Outside memory mode
// bodies are read from the file on request, so the answer is null.
const RecordBody* CDataFileReader::GetRecordBody(const char* name) const
{
    const DataFileEntry* entry = nullptr;
    return m_bMemoryMode && m_directory.Find(name, &entry) >= 0 ? &entry->body : nullptr;
}


// 0 stands for a missing record as well as an empty one; HasRecord tells them apart.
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

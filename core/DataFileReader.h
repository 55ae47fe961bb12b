// A record container opened for reading: only the directory is held in
// memory and each body is read from the file when asked for. Module data
// files and help books are read this way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFileFormat.h"
#include "platform/base/CString.h"
#include "platform/base/File.h"
#include "platform/base/Types.h"

// A record's bytes in memory: a slice of the file's image as one read
// brought it, or bytes of its own. The directory that holds a slice keeps
// its image alive, once for all of its slices, so that a load of ten
// thousand records does not count ten thousand owners. The bytes never
// change; a record written anew gets a body of its own.
class RecordBody {
public:
    RecordBody() = default;
    // The length bytes at data, inside the image of the directory that will
    // hold the body.
    static RecordBody Slice(const BYTE* data, uint32_t length)
    {
        RecordBody body;
        body.m_data = data;
        body.m_size = length;
        body.m_slice = true;
        return body;
    }
    // A copy of the bytes.
    RecordBody(const void* data, uint32_t length);

    const BYTE* data() const { return m_data; }
    uint32_t size() const { return m_size; }
    const BYTE* begin() const { return m_data; }
    const BYTE* end() const { return m_data + m_size; }
    // Copies a slice into bytes of its own, so that the image can go.
    void MakeOwn();
    bool IsSlice() const { return m_slice; }

private:
    std::unique_ptr<BYTE[]> m_own;
    const BYTE* m_data = nullptr;
    uint32_t m_size = 0;
    bool m_slice = false;
};

// A record's name, upper-case and always followed by a NUL: where it lies
// in the file's image (kept alive with the directory's slices), or text of
// its own. A load names its records without making a text of each.
class EntryName {
public:
    EntryName() = default;
    // A text of its own.
    explicit EntryName(std::string_view own);
    // The characters at text, followed by a NUL in the same image.
    static EntryName InImage(const char* text, size_t length)
    {
        EntryName name;
        name.m_text = text;
        name.m_length = static_cast<uint32_t>(length);
        return name;
    }

    std::string_view view() const { return std::string_view(m_text, m_length); }
    const char* c_str() const { return m_text; }
    int GetLength() const { return static_cast<int>(m_length); }
    operator CString() const { return CString(view()); }
    // Copies a name in the image into text of its own.
    void MakeOwn()
    {
        if (!m_own)
            *this = EntryName(view());
    }
    bool IsInImage() const { return !m_own && m_length > 0; }

private:
    std::unique_ptr<char[]> m_own;
    const char* m_text = "";
    uint32_t m_length = 0;
};

// One record of the directory. A reader knows where the body is in the
// file; a CDataFile holds the body itself.
struct DataFileEntry {
    EntryName name;  // upper-case
    uint32_t offset = 0;
    uint32_t length = 0;
    RecordBody body;  // memory mode only; length == body.size()
    // The name and body in memory of their own, so that the image can go.
    void MakeOwn()
    {
        name.MakeOwn();
        body.MakeOwn();
    }
};

// TRUE when the name begins with the prefix in any letter case.
inline bool StartsWithNoCase(std::string_view name, std::string_view prefix)
{
    return name.size() >= prefix.size() && CompareNoCase(name.substr(0, prefix.size()), prefix) == 0;
}

// The directory, in directory order, with an index from name to place so
// that a lookup costs the same in a return of ten thousand records as in
// one of ten. The index is open-addressed places into the directory, found
// by each name's hash, so that a name is held once.
class CDataFileEntryArray {
public:
    // Upper-cases the name and answers the index of the first record of that
    // name, or -1; *entry (when asked) points at it or is null.
    int Find(const char* name, DataFileEntry** entry = nullptr);
    int Find(const char* name, const DataFileEntry** entry = nullptr) const;

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    DataFileEntry& operator[](int i) { return m_entries[static_cast<size_t>(i)]; }
    const DataFileEntry& operator[](int i) const { return m_entries[static_cast<size_t>(i)]; }
    // Appends the record. A second record of a name already there is kept
    // only when asked (a reader lists what the file holds) and is never
    // found by name; FALSE when it was not kept.
    BOOL Add(DataFileEntry entry, BOOL keepDuplicate = FALSE);
    // Takes the records as the whole directory, indexed in one pass; a
    // later record of a name already there is dropped. The hashes (of
    // HashNoCase) are those of the names, when the caller has them; the
    // image is what the records' slices lie in.
    void Adopt(std::vector<DataFileEntry>&& entries, std::vector<uint32_t>&& hashes = {},
               std::shared_ptr<const BYTE[]> image = nullptr);
    void RemoveAt(int i);
    // Removes every record whose (upper-case) name the test (a callable
    // taking the name as a std::string_view) picks, in one pass; answers how
    // many went. In line, test and all: a load drops nearly every record.
    template <typename Test>
    int RemoveIf(const Test& doomed)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (doomed(m_entries[i].name.view()))
                continue;
            if (kept != i) {
                m_entries[kept] = std::move(m_entries[i]);
                m_hashes[kept] = m_hashes[i];
            }
            ++kept;
        }
        return KeepFirst(kept);
    }
    void RemoveAll();
    void Reserve(size_t count);
    // The image the slices lie in; null when there are none.
    const std::shared_ptr<const BYTE[]>& Image() const { return m_image; }
    // When nothing but this directory keeps its image, copies what is left
    // of it out, so that the image can go.
    void ReleaseImage();

    // Names are looked up in any letter case without making an upper-case
    // copy of each; a hash is built word by word so that a directory's
    // parse can hash a name as it finds its end.
    class NameHash {
    public:
        // Eight bytes of the name as they lie, the last of them zero-filled.
        void Add(uint64_t word);
        // The same eight bytes with their ASCII letters upper-cased already:
        // any letter case hashes alike.
        // In line: a directory's parse hashes every word of every name.
        void AddUpper(uint64_t word)
        {
            m_hash = (m_hash ^ word) * 0xFF51AFD7ED558CCDull;
            m_hash ^= m_hash >> 29;
        }
        uint32_t Finish(size_t length) const
        {
            const uint64_t hash = (m_hash ^ length) * 0xC4CEB9FE1A85EC53ull;
            return static_cast<uint32_t>(hash ^ (hash >> 32));
        }

    private:
        uint64_t m_hash = 0x9E3779B97F4A7C15ull;
    };
    static uint32_t HashNoCase(std::string_view name);

private:
    // Ends a removal that kept the first records; answers how many went.
    int KeepFirst(size_t kept);
    void Reindex();
    // The slot of the name in the index: where it is, or the empty slot
    // where it would go.
    size_t Slot(std::string_view name, uint32_t hash) const;

    struct IndexSlot {
        uint32_t hash = 0;
        int32_t place = -1;  // -1 for none
    };
    std::vector<DataFileEntry> m_entries;
    std::vector<uint32_t> m_hashes;  // of each entry's name
    std::vector<IndexSlot> m_slots;  // a power of two, at most half full
    size_t m_indexed = 0;
    std::shared_ptr<const BYTE[]> m_image;
};

class CDataFileReader {
public:
    static constexpr UINT kReadFlags = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;

    CDataFileReader() = default;
    virtual ~CDataFileReader() = default;
    CDataFileReader(const CDataFileReader&) = delete;
    CDataFileReader& operator=(const CDataFileReader&) = delete;

    // DATAFILE_OK, or DATAFILE_CANNOT_OPEN, DATAFILE_BAD_HEADER (signature,
    // version) or DATAFILE_BAD_DIRECTORY (any count, offset or length that
    // does not fit in the file). After a bad header or directory the file is
    // still open until Close or destruction.
    virtual int Open(const char* path, UINT flags = kReadFlags);
    // Frees the directory when asked, closes the file and marks the
    // program's state clean (profile DATA "CLOSED" = 1). Answers 1.
    virtual BOOL Close(BOOL freeDirectory = TRUE);
    virtual BOOL ReadDirectory();

    // Copies the whole body into the buffer, which the caller sized with
    // GetRecordLength. FALSE when there is no such record.
    BOOL ReadRecord(const char* name, void* buffer);
    // The same into a vector sized to fit.
    BOOL ReadRecord(const char* name, std::vector<BYTE>& body);
    // The body itself when the container holds it in memory, so that it
    // need not be copied; null when there is no such record or the body is
    // on the disk.
    const RecordBody* GetRecordBody(const char* name) const;
    // What keeps the bodies that are slices alive: the image they lie in,
    // or null.
    const std::shared_ptr<const BYTE[]>& GetImage() const { return m_directory.Image(); }
    // The record at the place in directory order, body included in memory
    // mode; null outside 0 .. count - 1.
    const DataFileEntry* GetEntryAt(int index) const
    {
        return index >= 0 && index < m_directory.GetSize() ? &m_directory[index] : nullptr;
    }
    // 0 when there is no such record.
    uint32_t GetRecordLength(const char* name) const;
    BOOL HasRecord(const char* name) const;
    // FALSE outside 0 .. count - 1.
    BOOL GetRecordName(CString& name, int index) const;
    int GetRecordCount() const { return m_directory.GetSize(); }
    BOOL IsOpen() const { return m_bOpen; }
    // TRUE when the bodies are in memory (a CDataFile), not on the disk.
    BOOL HoldsBodies() const { return m_bMemoryMode; }

    const CString& GetPath() const { return m_strPath; }
    uint32_t GetVersion() const { return m_header.version; }

    // Free text of the header's summary block; a return keeps its summary here.
    CString m_strSummary;

protected:
    // DATAFILE_OK, DATAFILE_BAD_HEADER or DATAFILE_BAD_DIRECTORY.
    int ReadHeader();
    // The names and the location table, checked against the file's length.
    // From an image the names are upper-cased where they lie and viewed
    // there.
    // Names hashed from the image come with their hashes, else none.
    BOOL ReadEntries(std::vector<DataFileEntry>& entries, std::vector<uint32_t>& hashes);
    // From the image the bodies are cut as slices too, and each name's hash
    // is taken as its end is found.
    BOOL ReadEntriesInImage(std::vector<DataFileEntry>& entries, std::vector<uint32_t>& hashes);
    // Reads exactly count bytes at the offset, from the image when one is
    // held; FALSE on a short read.
    BOOL ReadAt(uint64_t offset, void* buffer, uint32_t count);
    // Closes the file without touching the profile.
    void CloseFile();

    DataFileHeader m_header;
    CString m_strPath;
    CFile m_file;
    CDataFileEntryArray m_directory;
    BOOL m_bOpen = FALSE;
    BOOL m_bMemoryMode = FALSE;
    uint64_t m_fileLength = 0;       // as found by Open
    uint64_t m_directoryOffset = 0;  // where the names begin
    // The whole file while a CDataFile loads it: the header, the directory
    // and the bodies are all cut from this one read, the bodies as slices
    // that the directory keeps it alive for. Eight zero bytes follow the
    // file's, so that a name can be read a word at a time to its end.
    std::shared_ptr<BYTE[]> m_image;
    size_t m_imageSize = 0;
    static constexpr size_t kImagePadding = 8;
};

// A record container held whole in memory: records are written, replaced
// and deleted in memory, and Save writes the whole file anew. The open
// return is theReturnFile.
#pragma once

#include <cstdint>
#include <vector>

#include "core/DataFileReader.h"

class CDataFile : public CDataFileReader {
public:
    static constexpr UINT kReadWriteFlags = CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary;

    CDataFile() { m_bMemoryMode = TRUE; }
    ~CDataFile() override = default;

    // Starts the file at the path (kept as given): header and summary only,
    // written new-then-rename; the records in memory stay and are written by
    // the next Save. DATAFILE_OK, DATAFILE_CANNOT_OPEN, or DATAFILE_BAD_HEADER
    // when the header could not be written.
    int Create(const char* path);
    // Opens an existing file (never creating it; the flags are ignored) and
    // reads it whole, in one read, into memory. Results as
    // CDataFileReader::Open; when loading fails nothing is kept and the
    // result is DATAFILE_BAD_DIRECTORY.
    int Open(const char* path, UINT flags = kReadWriteFlags) override;
    // After a good Open: the file ends in the sum of the words before it,
    // or holds no records at all (a return just created is its header
    // only). A copy written without syncs and cut or left with unwritten
    // blocks by a crash still fits its directory; only the sum tells.
    BOOL IsIntact() const { return m_bIntact; }
    // Takes over the records, summary and path of another container (which
    // is left closed and empty), so that a file already read and checked is
    // not read again. The file itself stays closed.
    void TakeOver(CDataFile& other);
    // The records in memory were just written whole to the path: the
    // container lives there from now on, closed.
    void SavedAs(const char* path);
    // Frees the records when asked, closes the file and marks the state
    // clean. Closing with FALSE keeps the records for a later Create and Save.
    BOOL Close(BOOL freeRecords = TRUE) override;
    virtual BOOL LoadAllRecords();

    // Stores a copy of the bytes under the upper-cased name, replacing any
    // record of that name; the record moves to the end of the directory.
    // FALSE for an empty name or one longer than 255 characters.
    BOOL WriteRecord(const char* name, const void* data, uint32_t length);
    BOOL DeleteRecord(const char* name);
    // Deletes every record whose (upper-case) name the test picks (see
    // CDataFileEntryArray::RemoveIf), in one pass; answers how many went.
    template <typename Test>
    int DeleteRecordsIf(const Test& doomed)
    {
        const int removed = m_directory.RemoveIf(doomed);
        // Most of a return is its module records, which a load drops: what
        // is left of an image is copied out, so that the image itself can
        // go, unless something beside the directory keeps it (a module
        // reading its copies there), when copying would free nothing.
        if (removed > 0)
            m_directory.ReleaseImage();
        return removed;
    }

    // Writes the whole container to a new file beside the old one, syncs it
    // and renames it over the old one, so that a failure leaves the previous
    // file as it was. With a path (the return's own), also writes the
    // auto-backup copy when auto-backup is on. Ends with the file closed and
    // the records kept. FALSE when the file could not be written.
    BOOL Save(const char* backupPath = nullptr);
    // Copies the container's file as last saved to the destination, written
    // new-then-rename once the source is open; FALSE leaves the destination
    // as it was.
    BOOL WriteBackup(const char* destination);
    // The copy of a return saved at the path, in the backup folder (made
    // when missing), when auto-backup is on: the image just written, or
    // without one the file as last saved. The save itself stands either
    // way; a copy that cannot be written is told to the user.
    void WriteAutoBackup(const char* returnPath, const std::vector<BYTE>* image = nullptr);

    // The complete file for the records in memory; FALSE when a limit of the
    // format is exceeded (a summary beyond 65,534 characters, a file beyond
    // 4 GiB).
    BOOL BuildImage(std::vector<BYTE>& image) const;

private:
    // Reads the whole file into m_image, summing its words as each piece
    // arrives (see DataFileChecksum) into wordSum; FALSE on a read error.
    BOOL ReadImage(uint32_t& wordSum);
    // The header and summary block, with N = the number of records.
    BOOL BuildHeader(std::vector<BYTE>& out) const;

    BOOL m_bIntact = FALSE;
};

// The open return.
extern CDataFile theReturnFile;

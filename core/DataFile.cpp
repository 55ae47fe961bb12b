#include "core/DataFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/AppServices.h"
#include "core/CleanStateMarker.h"
#include "core/FileFolders.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

CDataFile theReturnFile;

namespace {

constexpr UINT kCopyBlock = 4096;

}  // namespace

BOOL CDataFile::BuildHeader(std::vector<BYTE>& out) const
{
    if (static_cast<size_t>(m_strSummary.GetLength()) > kDataFileMaxSummaryLength)
        return FALSE;
    const size_t summaryLength = static_cast<size_t>(m_strSummary.GetLength()) + 1;
    out.assign(kDataFileFixedHeader + 2 + summaryLength, 0);
    std::memcpy(out.data(), kDataFileSignature, kDataFileSignatureLength);
    WriteLE32(out.data() + 100, DATAFILE_VERSION_20);
    WriteLE32(out.data() + 104, static_cast<uint32_t>(m_directory.GetSize()));
    WriteLE16(out.data() + 108, static_cast<uint16_t>(summaryLength));
    std::memcpy(out.data() + 110, m_strSummary.c_str(), summaryLength - 1);
    return TRUE;
}

BOOL CDataFile::BuildImage(std::vector<BYTE>& image) const
{
    if (!BuildHeader(image))
        return FALSE;
    const int count = m_directory.GetSize();
    for (int i = 0; i < count; ++i) {
        const std::string_view name = m_directory[i].name.view();
        image.insert(image.end(), name.begin(), name.end());
        image.push_back(0);
    }
    image.push_back(0);

    // Every offset must fit the table's 32 bits, and so must the checksum's position.
    uint64_t offset = image.size() + uint64_t{8} * static_cast<uint64_t>(count);
    const size_t tableStart = image.size();
    image.resize(tableStart + 8 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const DataFileEntry& entry = m_directory[i];
        if (offset + entry.body.size() > UINT32_MAX)
            return FALSE;
        BYTE* slot = image.data() + tableStart + 8 * static_cast<size_t>(i);
        WriteLE32(slot, static_cast<uint32_t>(offset));
        WriteLE32(slot + 4, static_cast<uint32_t>(entry.body.size()));
        offset += entry.body.size();
    }
    image.reserve(static_cast<size_t>(offset) + 4);
    for (int i = 0; i < count; ++i) {
        const RecordBody& body = m_directory[i].body;
        image.insert(image.end(), body.begin(), body.end());
    }
    BYTE sum[4];
    WriteLE32(sum, DataFileChecksum(image.data(), image.size()));
    image.insert(image.end(), sum, sum + 4);
    return TRUE;
}

int CDataFile::Create(const char* path)
{
    CloseFile();
    if (!path || !*path)
        return DATAFILE_CANNOT_OPEN;
    m_strPath = path;
    std::vector<BYTE> header;
    if (!BuildHeader(header))
        return DATAFILE_BAD_HEADER;
    CAtomicFile out;
    if (!out.Open(m_strPath))
        return DATAFILE_CANNOT_OPEN;
    if (!out.Write(header.data(), header.size()) || !out.Commit())
        return DATAFILE_BAD_HEADER;
    if (!m_file.Open(m_strPath, kReadWriteFlags))
        return DATAFILE_CANNOT_OPEN;
    m_header = DataFileHeader();
    std::memcpy(m_header.signature, kDataFileSignature, kDataFileSignatureLength);
    m_header.version = DATAFILE_VERSION_20;
    m_header.recordCount = static_cast<uint32_t>(m_directory.GetSize());
    m_bOpen = TRUE;
    return DATAFILE_OK;
}

int CDataFile::Open(const char* path, UINT /*flags*/)
{
    CloseFile();
    m_directory.RemoveAll();
    m_header = DataFileHeader();
    m_strSummary.Empty();
    m_bIntact = FALSE;
    if (!path || !m_file.Open(path, kReadWriteFlags))
        return DATAFILE_CANNOT_OPEN;
    m_bOpen = TRUE;
    uint32_t wordSum = 0;
    if (!ReadImage(wordSum))
        return DATAFILE_BAD_HEADER;
    int result = ReadHeader();
    if (result == DATAFILE_OK && !LoadAllRecords()) {
        m_directory.RemoveAll();
        result = DATAFILE_BAD_DIRECTORY;
    }
    if (result == DATAFILE_OK) {
        // The sum covers the words before the last four bytes, which hold it:
        // every whole word was summed but the last.
        const size_t size = m_imageSize;
        const BYTE* image = m_image.get();
        m_bIntact = m_directory.GetSize() == 0 ||
                    (size >= 4 && wordSum - ReadLE32(image + (size / 4 - 1) * 4) == ReadLE32(image + size - 4));
    }
    // The bodies keep what they need of the image.
    m_image.reset();
    m_imageSize = 0;
    if (result == DATAFILE_OK)
        m_strPath = m_file.GetFilePath();
    return result;
}

BOOL CDataFile::ReadImage(uint32_t& wordSum)
{
    m_image.reset();
    m_imageSize = 0;
    wordSum = 0;
    // Pieces that stay in the processor's cache between their read and
    // their sum, so that the sum costs no second trip through memory.
    constexpr size_t kPiece = 128 * 1024;
    try {
        const uint64_t length = m_file.GetLength();
        if (length > UINT32_MAX)
            return FALSE;
        // Never empty, so that an empty file is an image too.
        std::shared_ptr<BYTE[]> image =
            std::make_shared_for_overwrite<BYTE[]>(static_cast<size_t>(length) + kImagePadding);
        size_t done = 0;
        size_t summed = 0;
        m_file.SeekToBegin();
        while (done < length) {
            const UINT want = static_cast<UINT>(std::min<uint64_t>(length - done, kPiece));
            const UINT got = m_file.Read(image.get() + done, want);
            if (got == 0)
                break;
            done += got;
            const size_t whole = done / 4 * 4;
            wordSum += DataFileChecksum(image.get() + summed, whole - summed);
            summed = whole;
        }
        // A file cut while it was read is judged by what was there.
        std::memset(image.get() + done, 0, kImagePadding);
        m_image = std::move(image);
        m_imageSize = done;
    } catch (const CFileException&) {
        m_image.reset();
        m_imageSize = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CDataFile::LoadAllRecords()
{
    std::vector<DataFileEntry> entries;
    std::vector<uint32_t> hashes;
    m_directory.RemoveAll();
    // The bodies come cut from the image, which ReadEntries checked every
    // one of them against.
    if (!m_image || !ReadEntries(entries, hashes))
        return FALSE;
    // A later record of a name already read can never be reached, and
    // keeping it would make the next save write the name twice.
    m_directory.Adopt(std::move(entries), std::move(hashes), m_image);
    return TRUE;
}

void CDataFile::TakeOver(CDataFile& other)
{
    if (&other == this)
        return;
    CloseFile();
    other.CloseFile();
    m_directory = std::move(other.m_directory);
    other.m_directory.RemoveAll();
    m_header = other.m_header;
    m_strSummary = other.m_strSummary;
    m_strPath = other.m_strPath;
    m_fileLength = other.m_fileLength;
    m_directoryOffset = other.m_directoryOffset;
    m_bIntact = other.m_bIntact;
    other.m_header = DataFileHeader();
    other.m_strSummary.Empty();
}

void CDataFile::SavedAs(const char* path)
{
    CloseFile();
    m_strPath = AbsolutePath(path);
    m_header = DataFileHeader();
    std::memcpy(m_header.signature, kDataFileSignature, kDataFileSignatureLength);
    m_header.version = DATAFILE_VERSION_20;
    m_header.recordCount = static_cast<uint32_t>(m_directory.GetSize());
}

BOOL CDataFile::Close(BOOL freeRecords)
{
    return CDataFileReader::Close(freeRecords);
}

BOOL CDataFile::WriteRecord(const char* name, const void* data, uint32_t length)
{
    if (!m_bMemoryMode || !name || !*name || std::strlen(name) > kDataFileMaxNameLength)
        return FALSE;
    if (length > 0 && !data)
        return FALSE;
    DataFileEntry entry;
    CString upper(name);
    upper.MakeUpper();
    entry.name = EntryName(upper.str());
    entry.body = RecordBody(data, length);
    entry.length = length;
    const int old = m_directory.Find(entry.name.c_str());
    if (old >= 0)
        m_directory.RemoveAt(old);
    m_directory.Add(std::move(entry));
    return TRUE;
}

BOOL CDataFile::DeleteRecord(const char* name)
{
    const int index = m_directory.Find(name);
    if (index < 0)
        return FALSE;
    m_directory.RemoveAt(index);
    return TRUE;
}

// What a save syncs, and why no more: two syncs, where every write synced
// would cost six.
//  - The return itself is written new, synced, renamed over the old file and
//    its folder synced: after a crash the disk holds the old return or the
//    new one, whole.
//  - The marker "0" before the file is touched and "1" after a good save are
//    written but not synced. The marker decides only whether the next open
//    trusts what the return says of the session, and the return on the disk
//    is whole at every moment of a save; a crash that loses a "0" loses no
//    warning worth having, and one that loses a "1" leaves a history unread.
//  - The automatic backup copy is written without syncs and put in place of
//    the old copy once it is whole (see CAtomicFile::SkipSyncs). A crash can
//    leave it missing, empty, cut short or with blocks never written; the
//    return it copies is already safe on the disk, and a damaged copy fails
//    its header, its directory or its sum when it is opened (IsIntact), so
//    it is never used.
BOOL CDataFile::Save(const char* backupPath)
{
    IAutoSave& autoSaving = TheService<IAutoSave>();
    const BOOL autoSave = autoSaving.SetAutoSave(FALSE);
    WriteCleanStateMarker(FALSE, FALSE);

    BOOL saved = FALSE;
    std::vector<BYTE> image;
    if (!m_strPath.IsEmpty()) {
        m_strPath = AbsolutePath(m_strPath);
        CAtomicFile out;
        saved = BuildImage(image) && out.Open(m_strPath) && out.Write(image.data(), image.size()) && out.Commit();
    }
    // Any descriptor still open is of the file just replaced.
    CloseFile();

    if (saved) {
        WriteCleanStateMarker(TRUE, FALSE);
        // The backup is the image just written: reading it back from the
        // disk would only cost time.
        if (backupPath && *backupPath)
            WriteAutoBackup(backupPath, &image);
        Close(FALSE);
    }
    // A failed save leaves the marker at 0: the file on disk is the one
    // from before, and the state it was written with is not known to be clean.
    autoSaving.SetAutoSave(autoSave);
    return saved;
}

void CDataFile::WriteAutoBackup(const char* returnPath, const std::vector<BYTE>* image)
{
    if (!TheService<IAutoSave>().IsAutoBackupOn())
        return;
    const CString destination = GetAutoBackupPath(returnPath);
    if (CreateAutoBackupFolder()) {
        if (image) {
            CAtomicFile out;
            out.SkipSyncs();
            if (out.Open(destination) && out.Write(image->data(), image->size()) && out.Commit())
                return;
        } else if (WriteBackup(destination)) {
            return;
        }
    }
    CString text;
    text.Format("The return was saved, but its backup copy could not be written to %s.", destination.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDataFile::WriteBackup(const char* destination)
{
    if (!destination || !*destination)
        return FALSE;
    // The source must be readable before the destination is touched, so
    // that a missing source never costs the last good copy.
    if (!m_file.IsOpen()) {
        if (m_strPath.IsEmpty() || !m_file.Open(m_strPath, kReadFlags))
            return FALSE;
        m_bOpen = TRUE;
    }
    CAtomicFile out;
    if (!out.Open(destination))
        return FALSE;
    try {
        m_file.SeekToBegin();
        BYTE block[kCopyBlock];
        for (;;) {
            const UINT got = m_file.Read(block, kCopyBlock);
            if (got == 0)
                break;
            if (!out.Write(block, got))
                return FALSE;
        }
    } catch (const CFileException&) {
        return FALSE;
    }
    return out.Commit();
}

// Files and folders: an unbuffered file object with MFC's open flags and
// exceptions, and the free functions over paths the program needs.
#pragma once

#include <ctime>
#include <exception>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFileException : public std::exception {
public:
    enum Cause {
        none = 0,
        generic = 1,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    // The cause that fits a system error number (errno).
    static int OsErrorToCause(int osError);
    // A filled exception for the errno value and file.
    static CFileException FromErrno(int osError, const CString& fileName);

    // A sentence for the user naming the file and what went wrong.
    CString GetErrorMessage() const;
    // MFC form: copies the message (cut to fit) and answers TRUE.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;
    const char* what() const noexcept override;

    int m_cause = none;
    LONG m_lOsError = 0;  // errno, 0 when none
    CString m_strFileName;

private:
    mutable CString m_what;
};

// Where a test may make file operations fail (tests run as root, so
// permissions cannot). openRead and openWrite are opens without and with
// write access.
enum class FileFault { openRead, openWrite, read, write, flush, rename };

// While a hook is set, CFile, CAtomicFile and RenameFile ask it before each
// operation; answering true makes that operation fail as the disk would
// (open: access denied, read/flush/rename: I/O error, write: disk full).
// CFile passes its absolute path (GetFilePath); CAtomicFile its target
// (GetTargetPath: the path given to Open), never its temporary file.
// The hook is global and not thread-safe: tests set it around the code
// under test. nullptr (an empty function) removes it.
using FileFaultHook = std::function<bool(FileFault op, const CString& path)>;
void SetFileFaultHook(FileFaultHook hook);
// Asks the hook; false when there is none.
bool FileFaultInjected(FileFault op, const CString& path);

// Sets a hook for the life of the scope, then restores the previous one.
class CFileFaultScope {
public:
    explicit CFileFaultScope(FileFaultHook hook);
    ~CFileFaultScope();
    CFileFaultScope(const CFileFaultScope&) = delete;
    CFileFaultScope& operator=(const CFileFaultScope&) = delete;

private:
    FileFaultHook m_previous;
};

// Unbuffered: each Read and Write is a system call.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing and text/binary modes are accepted and ignored.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* path, UINT flags);
    // Closes without throwing.
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened; the reason goes into *error.
    // Files created here get mode 0600 (less the umask).
    virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    // Fewer bytes than asked only at the end of the file; 0 there.
    virtual UINT Read(void* buffer, UINT count);
    // Writes everything or throws (diskFull when the disk is full).
    virtual void Write(const void* buffer, UINT count);
    // Answers the new position from the start; a position before the start
    // throws badSeek.
    int64_t Seek(int64_t offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    uint64_t SeekToEnd() { return static_cast<uint64_t>(Seek(0, end)); }
    uint64_t GetLength() const;
    void SetLength(uint64_t length);
    uint64_t GetPosition() const;
    // Writes the file's data through to the disk (fsync).
    virtual void Flush();
    // Throws when the system reports an error on closing.
    virtual void Close();
    // Closes and ignores any error.
    virtual void Abort();

    BOOL IsOpen() const { return m_fd >= 0; }
    // The absolute path the file was opened with.
    const CString& GetFilePath() const { return m_path; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    int GetDescriptor() const { return m_fd; }

private:
    [[noreturn]] void ThrowErrno(int osError) const;
    void CheckOpen() const;

    int m_fd = -1;
    CString m_path;
};

// File attributes, with the values Windows gives them. Only read-only (the
// owner's write permission) and folder mean anything here.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// INVALID_FILE_ATTRIBUTES when the path cannot be read; NORMAL when no other
// attribute applies.
DWORD GetFileAttributes(const CString& path);
// Read-only clears every write permission; its absence gives the owner
// write permission back. Other attributes are ignored.
BOOL SetFileAttributes(const CString& path, DWORD attributes);

struct FileStatus {
    uint64_t size = 0;
    std::time_t modified = 0;
    bool isFolder = false;
    bool readOnly = false;
};
// Follows symbolic links. FALSE when there is no such file.
BOOL GetFileStatus(const CString& path, FileStatus* status);
// -1 when there is no such file.
int64_t GetFileSize(const CString& path);

// TRUE when the path names a file or folder. A last component with '*' or
// '?' is a pattern: TRUE when anything in its folder matches it (exact
// letter case, as the user's files are named).
BOOL FileExists(const CString& path);
BOOL FolderExists(const CString& path);
// TRUE when the path is a folder afterwards (made now or already there).
// With parents, missing folders above it are made too, with the same mode.
BOOL CreateFolder(const CString& path, unsigned mode = 0700, bool parents = false);
BOOL RemoveFile(const CString& path, CFileException* error = nullptr);
// Replaces an existing target in one step (same file system only).
BOOL RenameFile(const CString& from, const CString& to, CFileException* error = nullptr);
// Makes a folder's entries (a new name, a rename) durable.
BOOL SyncFolder(const CString& folder);

// '*' matches any run of characters, '?' any one; a pattern ending in ".*"
// also matches a name with no extension, so "*.*" matches everything.
BOOL MatchWildcard(const char* pattern, const char* name, bool ignoreCase);

enum class ListWhat { files, folders, both };
// Names (not paths) of the folder's entries that match the pattern, sorted
// byte-wise; "." and ".." never, nor names the program's text cannot hold
// (see ToSystemPath). Empty when the folder cannot be read.
std::vector<CString> ListFolder(const CString& folder, const CString& pattern = "*",
                                bool ignoreCase = false, ListWhat what = ListWhat::files);

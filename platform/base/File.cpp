/*
 * Wraps POSIX file calls in Windows-style ones: CFile for open files, CFileException for errors,
 * and free functions for attributes, folders, renames and wildcard listings. Paths go through
 * ToSystemPath on their way to the system. CFile's Open returns FALSE and its read, write and
 * position calls throw, and both turn errno into a cause through FromErrno. The free functions
 * report failure by their return value, some filling in an optional CFileException. One shared
 * hook, asked before opens, reads, writes, flushes and renames, lets a caller make them fail.
 */
#include "platform/base/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Paths.h"

namespace {

FileFaultHook& Hook()
{
    // A static inside a function is built on first use, so the hook can be set even from another
    // file's static initialiser.
    static FileFaultHook hook;
    return hook;
}

bool HasWildcard(const CString& s)
{
    return s.FindOneOf("*?") >= 0;
}

int RetryOpen(const std::string& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

// ---------------------------------------------------------------- exception

int CFileException::OsErrorToCause(int osError)
{
    // Several errno values share one cause, and two of them matter to Open: EISDIR becomes
    // accessDenied, and ENOTDIR, which Open also reports for a missing folder, becomes badPath.
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case EINVAL:
    case ESPIPE: return badSeek;
    default: return generic;
    }
}

CFileException CFileException::FromErrno(int osError, const CString& fileName)
{
    return CFileException(OsErrorToCause(osError), osError, fileName);
}

CString CFileException::GetErrorMessage() const
{
    const CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : "\"" + m_strFileName + "\"";
    CString text;
    switch (m_cause) {
    case none: text = "No error occurred."; break;
    case fileNotFound: text.Format("%s was not found.", name.c_str()); break;
    case badPath: text.Format("All or part of the path %s is not valid.", name.c_str()); break;
    case tooManyOpenFiles: text.Format("%s could not be opened because too many files are open.", name.c_str()); break;
    case accessDenied: text.Format("Access to %s was denied.", name.c_str()); break;
    case invalidFile: text.Format("%s is not open.", name.c_str()); break;
    case removeCurrentDir: text.Format("%s is the current folder and cannot be removed.", name.c_str()); break;
    case directoryFull: text.Format("There is no room in the folder for %s.", name.c_str()); break;
    case badSeek: text.Format("An error occurred while setting the position in %s.", name.c_str()); break;
    case hardIO: text.Format("A hardware error occurred while accessing %s.", name.c_str()); break;
    case sharingViolation: text.Format("%s is in use.", name.c_str()); break;
    case lockViolation: text.Format("A locking error occurred while accessing %s.", name.c_str()); break;
    case diskFull: text.Format("The disk is full; %s could not be written.", name.c_str()); break;
    case endOfFile: text.Format("An attempt was made to read past the end of %s.", name.c_str()); break;
    default:
        text.Format("An unexpected error occurred while accessing %s.", name.c_str());
        if (m_lOsError != 0)
            text.AppendFormat(" (%s)", std::strerror(m_lOsError));
        break;
    }
    return text;
}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return FALSE;
    const CString text = GetErrorMessage();
    // One place is kept for the NUL, and longer text is cut: a maxLength of 10 takes at most 9
    // characters.
    const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), maxLength - 1);
    std::memcpy(buffer, text.c_str(), n);
    buffer[n] = '\0';
    return TRUE;
}

const char* CFileException::what() const noexcept
{
    try {
        // The text is kept in the exception so that the pointer returned stays good after this
        // call; building it can throw, hence the catch, since what() may not let anything out.
        m_what = GetErrorMessage();
        return m_what.c_str();
    } catch (...) {
        return "file error";
    }
}

// ---------------------------------------------------------------- fault hook

void SetFileFaultHook(FileFaultHook hook)
{
    Hook() = std::move(hook);
}

bool FileFaultInjected(FileFault op, const CString& path)
{
    const FileFaultHook& hook = Hook();
    return hook && hook(op, path);
}

// The old hook is kept and put back by the destructor, so nested scopes must end in reverse order
// of their start.
CFileFaultScope::CFileFaultScope(FileFaultHook hook) : m_previous(std::move(Hook()))
{
    Hook() = std::move(hook);
}

CFileFaultScope::~CFileFaultScope()
{
    Hook() = std::move(m_previous);
}

// ---------------------------------------------------------------- CFile

CFile::CFile(const char* path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile()
{
    // Abort rather than Close, because Close can throw and a destructor must not; a caller who
    // needs to know of a close error calls Close itself.
    Abort();
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error)
{
    // A file already open is closed before the new name is even checked, so a failed Open leaves
    // the object closed.
    Abort();
    const CString name(path);
    const auto fail = [&](int osError) {
        if (error)
            *error = CFileException::FromErrno(osError, name);
        return FALSE;
    };
    if (name.IsEmpty())
        return fail(ENOENT);

    int oflags = O_CLOEXEC;
    switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    // Creating counts as writing even in read mode, so it meets the read-only check below.
    const bool writing = (flags & 3) != modeRead || (flags & modeCreate);
    if (FileFaultInjected(writing ? FileFault::openWrite : FileFault::openRead, AbsolutePath(name)))
        return fail(EACCES);

    const std::string sys = ToSystemPath(name);
    struct stat st {};
    // A failed stat is no error yet: the file may be about to be created, and otherwise open gives
    // the reason.
    if (::stat(sys.c_str(), &st) == 0) {
        // Windows refuses folders, and writes to read-only files even for
        // an administrator; do the same before O_TRUNC can touch anything.
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (writing && !(st.st_mode & S_IWUSR))
            return fail(EACCES);
    }
    const int fd = RetryOpen(sys, oflags, 0600);
    if (fd < 0) {
        const int osError = errno;
        // Windows tells a missing folder from a missing file.
        const CString folder = PathFolderPart(name);
        // For "missing/a.txt" open answers ENOENT; as the folder does not exist, this becomes
        // ENOTDIR and the caller sees badPath instead of fileNotFound.
        if (osError == ENOENT && !folder.IsEmpty() && !FolderExists(folder))
            return fail(ENOTDIR);
        return fail(osError);
    }
    m_fd = fd;
    m_path = AbsolutePath(name);
    return TRUE;
}

void CFile::ThrowErrno(int osError) const
{
    throw CFileException::FromErrno(osError, m_path);
}

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
}

UINT CFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    if (count == 0)
        return 0;
    if (FileFaultInjected(FileFault::read, m_path))
        ThrowErrno(EIO);
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        // A read may return fewer bytes than asked for, so the loop goes on until count is met or
        // the file ends; a result below count therefore means the end was reached.
        const ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    if (count == 0)
        return;
    if (FileFaultInjected(FileFault::write, m_path))
        ThrowErrno(ENOSPC);
    const auto* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Writing to a file opened for reading only.
            ThrowErrno(errno == EBADF ? EACCES : errno);
        }
        // Counting a write of 0 bytes as a full disk also keeps the loop from running for ever.
        if (n == 0)
            ThrowErrno(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

int64_t CFile::Seek(int64_t offset, UINT from)
{
    CheckOpen();
    int whence;
    switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: ThrowErrno(EINVAL);
    }
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0)
        ThrowErrno(errno);
    return pos;
}

uint64_t CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return static_cast<uint64_t>(st.st_size);
}

void CFile::SetLength(uint64_t length)
{
    CheckOpen();
    // off_t is signed, so a larger length would turn negative in the cast.
    if (length > static_cast<uint64_t>(INT64_MAX))
        ThrowErrno(EINVAL);
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    // ftruncate gives EINVAL or EBADF for a descriptor not open for writing; this is reported as
    // accessDenied rather than badSeek or invalidFile.
    if (rc != 0)
        ThrowErrno(errno == EINVAL || errno == EBADF ? EACCES : errno);
}

uint64_t CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<uint64_t>(pos);
}

void CFile::Flush()
{
    CheckOpen();
    if (FileFaultInjected(FileFault::flush, m_path))
        ThrowErrno(EIO);
    // EINVAL means that this kind of file cannot be synced, which is not counted as a failure.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Forgotten before close, so that an exception from here leaves the object closed and the
    // destructor does not close the number again, which may by then belong to another file.
    m_fd = -1;
    // Linux closes the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CString CFile::GetFileName() const
{
    return PathFileName(m_path);
}

CString CFile::GetFileTitle() const
{
    return PathFileTitle(m_path);
}

// ---------------------------------------------------------------- free functions

DWORD GetFileAttributes(const CString& path)
{
    struct stat st {};
    if (path.IsEmpty() || ::stat(ToSystemPath(path).c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL stands only alone, for a file with no other attribute.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributes(const CString& path, DWORD attributes)
{
    const std::string sys = ToSystemPath(path);
    struct stat st {};
    if (path.IsEmpty() || ::stat(sys.c_str(), &st) != 0)
        return FALSE;
    mode_t mode = st.st_mode & 07777;
    // Read-only takes write permission from everyone, while clearing it gives it back to the owner
    // alone: 0664 becomes 0444 and then 0644.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (mode == (st.st_mode & 07777))
        return TRUE;
    return ::chmod(sys.c_str(), mode) == 0;
}

BOOL GetFileStatus(const CString& path, FileStatus* status)
{
    struct stat st {};
    if (path.IsEmpty() || ::stat(ToSystemPath(path).c_str(), &st) != 0)
        return FALSE;
    if (status) {
        status->size = static_cast<uint64_t>(st.st_size);
        status->modified = st.st_mtim.tv_sec;
        status->isFolder = S_ISDIR(st.st_mode);
        status->readOnly = !(st.st_mode & S_IWUSR);
    }
    return TRUE;
}

int64_t GetFileSize(const CString& path)
{
    FileStatus status;
    if (!GetFileStatus(path, &status) || status.isFolder)
        return -1;
    return static_cast<int64_t>(status.size);
}

BOOL FileExists(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    struct stat st {};
    if (::stat(ToSystemPath(path).c_str(), &st) == 0)
        return TRUE;
    const CString name = PathFileName(path);
    // Asked only after stat, so a file whose real name holds * or ? is found directly; only the
    // last part of the path may be a pattern.
    if (!HasWildcard(name))
        return FALSE;
    CString folder = PathFolderPart(path);
    if (folder.IsEmpty())
        folder = ".";
    return !ListFolder(folder, name, false, ListWhat::both).empty();
}

BOOL FolderExists(const CString& path)
{
    struct stat st {};
    return !path.IsEmpty() && ::stat(ToSystemPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL CreateFolder(const CString& path, unsigned mode, bool parents)
{
    if (path.IsEmpty())
        return FALSE;
    if (FolderExists(path))
        return TRUE;
    if (parents) {
        CString parent = PathFolderPart(path);
        // A parent of "/" becomes empty here, which ends the recursion.
        parent.TrimRight('/');
        if (!parent.IsEmpty() && !CreateFolder(parent, mode, true))
            return FALSE;
    }
    if (::mkdir(ToSystemPath(path).c_str(), static_cast<mode_t>(mode)) == 0)
        return TRUE;
    // Another process may have made the folder since the check above; a plain file of that name
    // still fails.
    return errno == EEXIST && FolderExists(path);
}

BOOL RemoveFile(const CString& path, CFileException* error)
{
    if (!path.IsEmpty() && ::unlink(ToSystemPath(path).c_str()) == 0)
        return TRUE;
    if (error)
        *error = CFileException::FromErrno(path.IsEmpty() ? ENOENT : errno, path);
    return FALSE;
}

BOOL RenameFile(const CString& from, const CString& to, CFileException* error)
{
    int osError = 0;
    if (from.IsEmpty() || to.IsEmpty())
        osError = ENOENT;
    else if (FileFaultInjected(FileFault::rename, to))
        osError = EIO;
    else if (::rename(ToSystemPath(from).c_str(), ToSystemPath(to).c_str()) != 0)
        osError = errno;
    if (osError == 0)
        return TRUE;
    // The error names the source, though the fault hook was asked about the target.
    if (error)
        *error = CFileException::FromErrno(osError, from);
    return FALSE;
}

// Makes a create, rename or removal in the folder last through a crash; syncing the file alone
// does not promise that for its name.
BOOL SyncFolder(const CString& folder)
{
    const int fd = RetryOpen(ToSystemPath(folder.IsEmpty() ? CString(".") : folder),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return FALSE;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

namespace {

// Walks pattern and name together; on a mismatch the last * takes one more character and matching
// resumes after it. With "*ab" and "aab", b fails against the second a, so the retry starts at
// "ab" and matches. Earlier stars need no second try, since the last one can absorb whatever they
// could have.
bool MatchFrom(const char* p, const char* n, bool ignoreCase)
{
    const auto same = [ignoreCase](char a, char b) {
        return ignoreCase ? AsciiLower(a) == AsciiLower(b) : a == b;
    };
    // Greedy with one backtrack point: the last '*' seen.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
        } else if (*p == '?' || (*p && same(*p, *n))) {
            ++p;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == '\0';
}

}  // namespace

BOOL MatchWildcard(const char* pattern, const char* name, bool ignoreCase)
{
    if (!pattern || !name)
        return FALSE;
    if (MatchFrom(pattern, name, ignoreCase))
        return TRUE;
    const size_t length = std::strlen(pattern);
    // As on Windows, a final ".*" also fits a name without a dot: "*.*" is cut to "*" and matches
    // "README".
    if (length >= 2 && std::strcmp(pattern + length - 2, ".*") == 0 && !std::strchr(name, '.')) {
        const std::string stem(pattern, length - 2);
        return MatchFrom(stem.c_str(), name, ignoreCase);
    }
    return FALSE;
}

// A folder that cannot be opened gives an empty list, just like one with no match. Names come back
// without their folder, sorted by byte value.
std::vector<CString> ListFolder(const CString& folder, const CString& pattern, bool ignoreCase, ListWhat what)
{
    std::vector<CString> names;
    DIR* dir = ::opendir(ToSystemPath(folder.IsEmpty() ? CString(".") : folder).c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
            continue;
        const CString name = FromSystemPath(raw);
        // A name the program's text cannot hold could not be opened again.
        if (ToSystemPath(name) != raw)
            continue;
        if (!MatchWildcard(pattern, name, ignoreCase))
            continue;
        if (what != ListWhat::both) {
            struct stat st {};
            // With flags 0 links are followed, so a link to a folder counts as a folder; a
            // dangling link fails here and is left out, though ListWhat::both would list it.
            if (::fstatat(::dirfd(dir), raw, &st, 0) != 0)
                continue;
            if (S_ISDIR(st.st_mode) != (what == ListWhat::folders))
                continue;
        }
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

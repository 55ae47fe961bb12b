#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

CString FolderOf(const CString& path)
{
    CString folder = PathFolderPart(path);
    if (folder.GetLength() > 1)
        folder.TrimRight('/');
    return folder.IsEmpty() ? CString(".") : folder;
}

// A temporary file left this long without a write, and unlocked, belongs
// to a writer that is gone.
constexpr time_t kStaleAfterSeconds = 60;
constexpr size_t kSuffixLength = 6;

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".<name>.XXXXXX": the name mkostemp gives a temporary file of the target.
bool IsTemporaryOf(std::string_view entry, std::string_view name)
{
    if (entry.size() != name.size() + 2 + kSuffixLength || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(name.size() + 2)) {
        if (!IsAsciiAlnum(c))
            return false;
    }
    return true;
}

// Removes the temporary siblings of the target that a killed writer left:
// our own regular files, unlocked and not written for a while. Once a run
// for each target: this program's own writers never leave one behind, so
// a second look would find only what another program left since.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    static std::mutex lock;
    static std::unordered_set<std::string> looked;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (!looked.insert(folder + '/' + name).second)
            return;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime >= kStaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

std::string RandomSuffix()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i)
        suffix += kLetters[pick(generator)];
    return suffix;
}

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

BOOL WriteFileAtomically(const CString& path, const void* data, size_t size, CString* error, unsigned mode)
{
    CAtomicFile file;
    if (!file.Open(path, mode, error))
        return FALSE;
    file.Write(data, size);
    return file.Commit(error);
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

void CAtomicFile::Fail(const CString& message)
{
    if (m_error.IsEmpty())
        m_error = message;
}

void CAtomicFile::FailErrno(int osError, const char* /*what*/)
{
    Fail(CFileException::FromErrno(osError, m_target).GetErrorMessage());
}

BOOL CAtomicFile::Open(const CString& path, unsigned mode, CString* error)
{
    Discard();
    m_error.Empty();
    m_written = 0;
    m_mode = mode;
    m_target = path;
    const auto fail = [&](int osError) {
        FailErrno(osError, "open");
        if (error)
            *error = m_error;
        return FALSE;
    };
    if (path.IsEmpty())
        return fail(ENOENT);

    std::string sys = ToSystemPath(path);
    struct stat st {};
    bool found = ::lstat(sys.c_str(), &st) == 0;
    if (found && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link.
        std::vector<char> buffer(PATH_MAX + 1);
        if (::realpath(sys.c_str(), buffer.data())) {
            sys = buffer.data();
            m_target = FromSystemPath(sys);
        }
        found = ::stat(sys.c_str(), &st) == 0;
    }
    if (found) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!(st.st_mode & S_IWUSR))
            return fail(EACCES);
    }
    if (FileFaultInjected(FileFault::openWrite, m_target))
        return fail(EACCES);

    // The temporary file sits beside the target so that the rename stays on
    // one file system; its leading dot keeps it out of folder listings.
    const std::string folder = ToSystemPath(FolderOf(m_target));
    const std::string name = ToSystemPath(PathFileName(m_target));
    RemoveStaleTemporaries(folder, name);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(m_mode));
    // The name it gets at the end is made through /proc, which is there or
    // not for the whole run.
    static const bool procHoldsFds = ::access("/proc/self/fd", F_OK) == 0;
    if (fd >= 0 && !procHoldsFds) {
        ::close(fd);
        fd = -1;
    }
    if (fd >= 0) {
        m_anonymous = true;
    } else {
        std::string tmpl = folder + "/." + name + ".XXXXXX";
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd < 0)
            return fail(errno);
        m_temp = FromSystemPath(tmpl);
        // Locked while it is in use, so that no other writer's clean-up takes it.
        (void)::flock(fd, LOCK_EX | LOCK_NB);
    }
    m_fd = fd;
    if (::fchmod(fd, static_cast<mode_t>(m_mode)) != 0) {
        const int osError = errno;
        Discard();
        return fail(osError);
    }
    return TRUE;
}

BOOL CAtomicFile::Write(const void* data, size_t size)
{
    if (m_fd < 0) {
        Fail(CFileException::FromErrno(EBADF, m_target).GetErrorMessage());
        return FALSE;
    }
    if (Failed())
        return FALSE;
    if (size == 0)
        return TRUE;
    if (FileFaultInjected(FileFault::write, m_target)) {
        FailErrno(ENOSPC, "write");
        return FALSE;
    }
    const auto* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailErrno(errno, "write");
            return FALSE;
        }
        if (n == 0) {
            FailErrno(ENOSPC, "write");
            return FALSE;
        }
        done += static_cast<size_t>(n);
    }
    m_written += done;
    return TRUE;
}

BOOL CAtomicFile::Commit(CString* error)
{
    const auto finish = [&](BOOL ok) {
        if (!ok)
            Discard();
        if (error)
            *error = m_error;
        return ok;
    };
    if (m_fd < 0) {
        Fail(CFileException::FromErrno(EBADF, m_target).GetErrorMessage());
        return finish(FALSE);
    }
    if (Failed())
        return finish(FALSE);

    if (m_sync && FileFaultInjected(FileFault::flush, m_target)) {
        FailErrno(EIO, "flush");
        return finish(FALSE);
    }
    if (m_sync && ::fsync(m_fd) != 0) {
        FailErrno(errno, "flush");
        return finish(FALSE);
    }
    if (m_anonymous && !m_sync)
        return finish(PlaceAnonymousUnsynced());
    if ((m_anonymous && !LinkAnonymous()) || !CloseWritten())
        return finish(FALSE);
    if (FileFaultInjected(FileFault::rename, m_target)) {
        FailErrno(EIO, "rename");
        return finish(FALSE);
    }
    if (::rename(ToSystemPath(m_temp).c_str(), ToSystemPath(m_target).c_str()) != 0) {
        FailErrno(errno, "rename");
        return finish(FALSE);
    }
    m_temp.Empty();
    // The new file is in place; a folder that cannot be synced does not
    // undo that, so it is not reported as a failed write.
    if (m_sync)
        SyncFolder(FolderOf(m_target));
    return finish(TRUE);
}

BOOL CAtomicFile::LinkAnonymous()
{
    // Locked before it has a name, as a named temporary file is.
    (void)::flock(m_fd, LOCK_EX | LOCK_NB);
    const std::string source = ProcFdPath(m_fd);
    const std::string base = ToSystemPath(JoinPath(FolderOf(m_target), "." + PathFileName(m_target) + "."));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = base + RandomSuffix();
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temp = FromSystemPath(path);
            return TRUE;
        }
        if (errno != EEXIST) {
            FailErrno(errno, "link");
            return FALSE;
        }
    }
    FailErrno(EEXIST, "link");
    return FALSE;
}

BOOL CAtomicFile::CloseWritten()
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        FailErrno(errno, "close");
        return FALSE;
    }
    return TRUE;
}

BOOL CAtomicFile::PlaceAnonymousUnsynced()
{
    if (FileFaultInjected(FileFault::rename, m_target)) {
        FailErrno(EIO, "rename");
        return FALSE;
    }
    // Renaming a file whose blocks are not yet on the disk over another makes
    // the file system start writing them at once, which is the sync this
    // file does without; the old file goes only once the new one is whole.
    const std::string source = ProcFdPath(m_fd);
    const std::string target = ToSystemPath(m_target);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return CloseWritten();
        if (errno != EEXIST || (::unlink(target.c_str()) != 0 && errno != ENOENT)) {
            FailErrno(errno, "rename");
            return FALSE;
        }
    }
    FailErrno(EEXIST, "rename");
    return FALSE;
}

void CAtomicFile::Discard()
{
    m_anonymous = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.IsEmpty()) {
        ::unlink(ToSystemPath(m_temp).c_str());
        m_temp.Empty();
    }
}

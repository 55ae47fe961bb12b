#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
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
    if (::lstat(sys.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link.
        std::vector<char> buffer(PATH_MAX + 1);
        if (::realpath(sys.c_str(), buffer.data())) {
            sys = buffer.data();
            m_target = FromSystemPath(sys);
        }
    }
    if (::stat(sys.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!(st.st_mode & S_IWUSR))
            return fail(EACCES);
    }
    if (FileFaultInjected(FileFault::openWrite, m_target))
        return fail(EACCES);

    // The temporary file sits beside the target so that the rename stays on
    // one file system; its leading dot keeps it out of folder listings.
    std::string tmpl = ToSystemPath(JoinPath(FolderOf(m_target), "." + PathFileName(m_target) + ".XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_temp = FromSystemPath(tmpl);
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

    if (FileFaultInjected(FileFault::flush, m_target)) {
        FailErrno(EIO, "flush");
        return finish(FALSE);
    }
    if (::fsync(m_fd) != 0) {
        FailErrno(errno, "flush");
        return finish(FALSE);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        FailErrno(errno, "close");
        return finish(FALSE);
    }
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
    SyncFolder(FolderOf(m_target));
    return finish(TRUE);
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.IsEmpty()) {
        ::unlink(ToSystemPath(m_temp).c_str());
        m_temp.Empty();
    }
}

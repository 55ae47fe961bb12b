// Writing a whole file so that a crash, a full disk or any failure leaves
// either the old file or the complete new one, never a mixture: the data
// goes to a new temporary file in the same folder, is synced, renamed over
// the target, and the folder is synced.
//
// Where the file system allows, the temporary file has no name until it is
// complete (O_TMPFILE, then linkat just before the rename), so that a
// program killed while writing leaves nothing behind. Elsewhere it is a
// hidden sibling, ".<name>.XXXXXX", locked while in use; the first write of
// a file in a run removes the siblings of its name that a killed writer left
// (ours, unlocked and untouched for a minute).
#pragma once

#include <cstddef>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Refuses (accessDenied) a target that is read-only, as an open for writing
// would. The new file gets the mode given (less nothing: it is set exactly).
BOOL WriteFileAtomically(const CString& path, const void* data, size_t size,
                         CString* error = nullptr, unsigned mode = 0600);

// The streaming form. Nothing the target's readers can see changes until
// Commit succeeds; destroying or discarding an uncommitted file removes the
// temporary file and leaves the target as it was.
class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Starts a new temporary file beside the target (a symbolic link is
    // followed, so the file it points to is replaced).
    BOOL Open(const CString& path, unsigned mode = 0600, CString* error = nullptr);
    // FALSE once anything has failed; later writes then do nothing and
    // Commit fails with the first error.
    BOOL Write(const void* data, size_t size);
    // Syncs, renames over the target and syncs the folder. On failure the
    // temporary file is removed and the target is untouched.
    BOOL Commit(CString* error = nullptr);
    void Discard();
    // Commit puts the file in place without syncing it or the folder: a
    // crash can then leave the old file, the new one, or a new one cut short
    // or empty. Where the file was nameless, the old file is removed once
    // the new one is whole and the new one linked in its place, so that a
    // program killed between the two leaves no file at all. Only for a file
    // whose reader finds such damage and whose loss costs no data.
    void SkipSyncs() { m_sync = false; }

    BOOL IsOpen() const { return m_fd >= 0; }
    bool Failed() const { return !m_error.IsEmpty(); }
    // The first failure, as a sentence for the user; empty when none.
    const CString& GetError() const { return m_error; }
    // The file that Commit replaces.
    const CString& GetTargetPath() const { return m_target; }
    uint64_t GetBytesWritten() const { return m_written; }

private:
    void Fail(const CString& message);
    void FailErrno(int osError, const char* what);

    // Gives the anonymous file a hidden name beside the target, for the rename.
    BOOL LinkAnonymous();
    // The unsynced commit of an anonymous file: linked at the target's name.
    BOOL PlaceAnonymousUnsynced();
    // Closes the written file's descriptor; a failure is the commit's.
    BOOL CloseWritten();

    int m_fd = -1;
    bool m_anonymous = false;  // O_TMPFILE: no name until Commit links it
    CString m_target;
    CString m_temp;
    CString m_error;
    unsigned m_mode = 0600;
    uint64_t m_written = 0;
    bool m_sync = true;
};

/*
 * Reads a file into memory in one piece and replaces a file by way of a temporary one. Both loop
 * because read and write may move fewer bytes than asked.
 */
#include "outside/transmit/EFileWriter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

bool ReadWholeFile(const char* path, size_t limit, std::string& bytes)
{
    bytes.clear();
    if (!path)
        return false;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool good = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= limit;
    if (good) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (good && done < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            // Zero here means the file became shorter after fstat, so it counts as a failure.
            if (n <= 0)
                good = false;
            else
                done += static_cast<size_t>(n);
        }
    }
    close(fd);
    if (!good)
        bytes.clear();
    return good;
}

bool WritePrivateFile(const char* path, std::string_view bytes)
{
    if (!path || !*path)
        return false;
    // Beside the target, because rename works only within one file system.
    std::string temp = std::string(path) + ".part-XXXXXX";
    const int fd = mkstemp(temp.data());  // 0600
    if (fd < 0)
        return false;
    bool good = true;
    size_t done = 0;
    while (good && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            good = false;
        else
            done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the target's name does not come to stand for data not yet on
    // the disk.
    good = good && fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    good = close(fd) == 0 && good;
    good = good && rename(temp.c_str(), path) == 0;
    if (!good)
        unlink(temp.c_str());
    return good;
}

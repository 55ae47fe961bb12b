/*
 * Keeps one scratch folder per process and cuts a fuzz input into typed values. The first call to
 * FuzzScratchSetup makes the folder and points the environment at it; FuzzWriteFile goes through
 * that call, so it needs no setup beforehand. FuzzBytes is independent of the folder and moves a
 * single position forward through bytes it does not own.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Empty until the folder exists, so it also marks whether setup has run.
std::string g_root;

void RemoveScratch()
{
    if (g_root.empty())
        return;
    // Without a shell, and never anything but our own folder.
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("rm", "rm", "-rf", "--", g_root.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace

const std::string& FuzzScratchSetup()
{
    if (!g_root.empty())
        return g_root;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Memory-backed when there is such a folder: the harnesses write files per input.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    // mkdtemp replaces the X's in place, so the path must be a writable string.
    std::string tmpl = std::string(base) + "/veltra-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data()))
        FuzzFail("cannot make a scratch folder", __FILE__, __LINE__);
    g_root = tmpl;
    setenv("VELTRA_DATA_DIR", (g_root + "/data").c_str(), 1);
    setenv("VELTRA_CONFIG_DIR", (g_root + "/config").c_str(), 1);
    std::atexit(RemoveScratch);
    return g_root;
}

std::string FuzzWriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchSetup() + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        FuzzFail("cannot write the input file", __FILE__, __LINE__);
    size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so the loop resumes after those already written.
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            FuzzFail("cannot write the input file", __FILE__, __LINE__);
        done += static_cast<size_t>(n);
    }
    close(fd);
    return path;
}

void FuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    // abort skips atexit handlers, so the scratch folder stays on disk after a failure.
    std::abort();
}

uint8_t FuzzBytes::Byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

uint16_t FuzzBytes::U16()
{
    // Read in its own statement to fix the order: bytes 34 12 (hex) give 0x1234.
    const uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | (Byte() << 8));
}

uint32_t FuzzBytes::U32()
{
    const uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
}

int64_t FuzzBytes::I64()
{
    const uint64_t lo = U32();
    return static_cast<int64_t>(lo | (static_cast<uint64_t>(U32()) << 32));
}

int32_t FuzzBytes::Range(int32_t lo, int32_t hi)
{
    // Needs lo <= hi. In 64 bits the full int32 range gives 2^32, where 32 bits would wrap to a
    // zero divisor. For -5 to 5 the span is 11, so a drawn 13 gives -3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int32_t>(lo + static_cast<int64_t>(U32() % span));
}

std::string FuzzBytes::Text(size_t max)
{
    size_t length = U16();
    // Wraps rather than clamps: with max 10, a length of 25 becomes 25 % 11 = 3.
    if (length > max)
        length %= max + 1;
    if (length > Left())
        length = Left();
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return text;
}

std::string_view FuzzBytes::Rest()
{
    // A view into the input, not a copy, so it is valid only as long as those bytes are.
    const std::string_view rest(reinterpret_cast<const char*>(m_data + m_pos), m_size - m_pos);
    m_pos = m_size;
    return rest;
}

/*
 * Runs a private cupsd for a test. Start builds a server root in a new temporary folder, writes
 * the configuration, forks the scheduler and returns once its port takes connections; from then on
 * CUPS_SERVER names that port. A job goes through the raw queue and its port monitor into one
 * output file, which WaitForJob polls until it holds a whole PDF. When a step of Start fails, Fail
 * collects the log and then calls Stop, which ends the process and deletes the folder.
 */
#include "tests/support/CupsTestServer.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
// Where Debian keeps the scheduler's helpers (cups-exec runs every filter).
constexpr const char* kServerBin = "/usr/lib/cups";

// A loopback port nobody listens on at this moment.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, which makes bind pick a free one; getsockname then tells
    // which. The socket is closed again so that cupsd can bind the number itself. 0 stands for
    // failure.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A completed connection shows that cupsd is listening, which is what Start waits for.
bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Setting the mode explicitly makes it independent of the umask; the monitor script needs its
// execute bits to be run.
bool Write(const fs::path& path, const std::string& text, fs::perms perms = fs::perms(0644))
{
    std::ofstream(path, std::ios::binary) << text;
    std::error_code ec;
    fs::permissions(path, perms, ec);
    return fs::exists(path) && !ec;
}

// A file that is not there yet reads as empty, so WaitForJob and Log can ask before cupsd has
// written anything.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The CUPS library keeps the server it first read from CUPS_SERVER; when it
// is already loaded (Qt's printer support loads it), it is told to read
// the variable again.
void RereadCupsServer()
{
    // RTLD_NOLOAD yields a handle only when the library is already in the process, so a test
    // without printing does not load it here. The handle counts as a reference and is closed
    // again.
    void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    using SetServer = void (*)(const char*);
    if (auto set = reinterpret_cast<SetServer>(::dlsym(library, "cupsSetServer")))
        set(nullptr);
    ::dlclose(library);
}

}  // namespace

CCupsTestServer::~CCupsTestServer()
{
    Stop();
}

bool CCupsTestServer::Fail(const std::string& why)
{
    m_why = why;
    // The log has to be read before Stop, which deletes the folder it lies in and clears m_root.
    const std::string log = Log();
    if (!log.empty())
        m_why += "\n" + log;
    Stop();
    return false;
}

bool CCupsTestServer::Start()
{
    if (::access(kCupsd, X_OK) != 0)
        return Fail(std::string(kCupsd) + " is not installed (cups-daemon, tools/deps.sh)");
    if (::access((std::string(kServerBin) + "/daemon/cups-exec").c_str(), X_OK) != 0)
        return Fail(std::string(kServerBin) + "/daemon/cups-exec is missing");
    // mkdtemp replaces the X's in place, so it needs a writable string. m_root is set only after
    // it succeeds, so Stop has no folder to delete before that.
    std::string pattern = (fs::temp_directory_path() / "veltra-cups-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return Fail("no temporary folder");
    m_root = pattern;
    const fs::path root(m_root);
    // Run as root, cupsd runs its filters as user lp, who must reach the
    // spool folder under this one.
    std::error_code ec;
    // mkdtemp creates the folder with mode 0700, which would shut other users out.
    fs::permissions(root, fs::perms(0755), ec);
    for (const char* folder : {"conf", "spool", "cache", "state", "tmp", "log", "bin", "bin/monitor"})
        fs::create_directories(root / folder, ec);
    // ServerBin names the test's own bin folder, so that its monitor can stand beside the system's
    // helpers and backends, which are linked in.
    fs::create_directory_symlink(fs::path(kServerBin) / "daemon", root / "bin/daemon", ec);
    fs::create_directory_symlink(fs::path(kServerBin) / "backend", root / "bin/backend", ec);
    m_device = (root / "queue.out").string();
    m_port = FreePort();
    if (m_port == 0)
        return Fail("no free loopback port");

    // The files are written in a chain that ends at the first failure. FileDevice Yes is needed
    // for the queue's file: device, which cupsd refuses otherwise.
    const std::string r = m_root;
    const bool written =
        Write(root / "conf/cups-files.conf",
              "ServerRoot " + r + "/conf\nServerBin " + r + "/bin\nRequestRoot " + r + "/spool\nCacheDir " + r +
                  "/cache\nStateDir " + r + "/state\nTempDir " + r + "/tmp\nAccessLog " + r +
                  "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r + "/log/page_log\nPrintcap " +
                  r + "/state/printcap\nFileDevice Yes\n") &&
        Write(root / "conf/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(m_port) +
                                            "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n") &&
        // A raw queue (no driver) into the file. This scheduler writes a raw
        // job into a file device only through a filter, so the queue has a
        // port monitor that passes the job through as it came.
        Write(root / "conf/printers.conf", "<Printer " + m_queue + ">\nInfo Test queue\nDeviceURI file:" + m_device +
                                               "\nState Idle\nAccepting Yes\nShared No\nPortMonitor copy\n"
                                               "JobSheets none none\n</Printer>\n") &&
        Write(root / "bin/monitor/copy", "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n",
              fs::perms(0755));
    if (!written)
        return Fail("could not write the server's configuration under " + m_root);

    // These strings are built before the fork, so that the child has little to do between fork and
    // exec.
    const std::string conf = r + "/conf/cupsd.conf";
    const std::string files = r + "/conf/cups-files.conf";
    const std::string out = r + "/log/cupsd.out";
    m_pid = ::fork();
    if (m_pid < 0)
        return Fail("fork failed");
    // With -f cupsd stays in the foreground, so m_pid remains the scheduler's own process. If the
    // exec fails, _exit leaves without running the exit handlers the child inherited from the
    // test.
    if (m_pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!Accepts(m_port)) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The child has been reaped, so its pid must not be signalled or waited for again by
            // Stop. The status reported is the raw wait status: a failed exec, exit code 127,
            // shows as 127 * 256 = 32512.
            m_pid = -1;
            return Fail("cupsd ended at its start (status " + std::to_string(status) + ")");
        }
        if (std::chrono::steady_clock::now() > deadline)
            return Fail("cupsd did not listen on port " + std::to_string(m_port));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (const char* old = std::getenv("CUPS_SERVER")) {
        m_hadServer = true;
        // Copied, because the setenv below may invalidate the pointer from getenv.
        m_oldServer = old;
    }
    ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(m_port)).c_str(), 1);
    RereadCupsServer();
    return true;
}

void CCupsTestServer::Stop()
{
    // Without a running process this part is skipped, so Stop can be called again, as the
    // destructor does after an explicit Stop or a failed Start.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
            // After ten seconds SIGKILL follows, which cannot be caught, and the blocking waitpid
            // then collects the process.
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_pid = -1;
        if (m_hadServer)
            ::setenv("CUPS_SERVER", m_oldServer.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        RereadCupsServer();
    }
    // Kept apart from the process, since Start can fail after making the folder but before the
    // fork. It comes last, when cupsd no longer writes there.
    if (!m_root.empty()) {
        std::error_code ec;
        fs::remove_all(m_root, ec);
        m_root.clear();
    }
}

std::string CCupsTestServer::WaitForJob(int seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const std::string bytes = Read(m_device);
        // The monitor writes the file from its start to its end marker.
        if (bytes.size() > 5 && bytes.compare(0, 5, "%PDF-") == 0 &&
            bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos)
            return bytes;
        // Tested after the read, so that even a limit of 0 seconds looks at the file once.
        if (std::chrono::steady_clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string CCupsTestServer::Log() const
{
    // Once Stop has cleared m_root there is nothing left to read.
    if (m_root.empty())
        return {};
    return Read(fs::path(m_root) / "log/cupsd.out") + Read(fs::path(m_root) / "log/error_log");
}

#include "platform/base/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/base/Paths.h"

extern char** environ;

namespace {

std::mutex& LauncherMutex()
{
    static std::mutex m;
    return m;
}

ProcessLauncher& Launcher()
{
    static ProcessLauncher launcher;
    return launcher;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program file for argv[0]: as given when it has a '/', else the first
// executable of that name in a PATH folder. Empty entries of PATH (the
// current folder) are skipped, so a file lying in the current folder is
// never started by accident.
std::string FindProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* env = std::getenv("PATH");
    const std::string path = (env && *env) ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find(':', i);
        if (j == std::string::npos)
            j = path.size();
        const std::string folder = path.substr(i, j - i);
        i = j + 1;
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return std::string();
}

BOOL Fail(CString* error, const CString& message)
{
    if (error)
        *error = message;
    return FALSE;
}

}  // namespace

CString FindProgramFile(const CString& name)
{
    if (name.IsEmpty())
        return CString();
    const std::string found = FindProgram(ToSystemPath(name));
    return found.empty() || !IsExecutableFile(found) ? CString() : FromSystemPath(found);
}

BOOL IsProgramFile(const CString& path)
{
    return !path.IsEmpty() && IsExecutableFile(ToSystemPath(path));
}

void SetProcessLauncherForTests(ProcessLauncher launcher)
{
    std::lock_guard<std::mutex> lock(LauncherMutex());
    Launcher() = std::move(launcher);
}

BOOL StartProcess(const std::vector<CString>& argv, CString* error)
{
    if (argv.empty() || argv[0].IsEmpty())
        return Fail(error, "No program was named.");
    {
        ProcessLauncher launcher;
        {
            std::lock_guard<std::mutex> lock(LauncherMutex());
            launcher = Launcher();
        }
        if (launcher)
            return launcher(argv);
    }

    // Arguments are the program's Windows-1252 text; other programs take UTF-8.
    std::vector<std::string> args;
    args.reserve(argv.size());
    for (const CString& arg : argv)
        args.push_back(ToSystemPath(arg));
    const std::string program = FindProgram(args[0]);
    if (program.empty())
        return Fail(error, "The program \"" + argv[0] + "\" was not found.");
    std::vector<char*> cargs;
    for (std::string& arg : args)
        cargs.push_back(arg.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // A session of its own, default signal handling, nothing blocked, no
    // terminal input and none of our descriptors.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return Fail(error, "The program \"" + argv[0] + "\" could not be started: " + std::strerror(rc));

    // Waiting on this one child (never on any child) reaps it without
    // taking the exit status of children that other code waits for.
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program has started all the same, and
        // only its exit status lingers until we end.
    }
    if (error)
        error->Empty();
    return TRUE;
}

BOOL OpenWithDesktop(const CString& documentOrUrl, CString* error)
{
    if (documentOrUrl.IsEmpty())
        return Fail(error, "Nothing was named to open.");
    if (documentOrUrl[0] == '-')
        return Fail(error, "\"" + documentOrUrl + "\" cannot be opened.");
    return StartProcess({CString("xdg-open"), documentOrUrl}, error);
}

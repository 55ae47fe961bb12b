/*
 * Runs another program for a test, with its output in a log file, and makes sure it can be ended.
 * Start launches it, HasEnded polls it and collects its exit status, and Wait, Stop and Kill build
 * on that poll. A process can be collected only once, so the result is kept in m_ended and
 * m_status, and signals are sent only while m_ended is false. Two helpers find a program on the
 * path and read a whole file.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

// Answers an empty string on success and otherwise the reason as text.
std::string ChildProcess::Start(const std::vector<std::string>& argv,
                                const std::map<std::string, std::string>& environment,
                                const std::filesystem::path& log, const std::vector<std::pair<int, int>>& handOver)
{
    if (argv.empty() || argv.front().empty())
        return "no program to start";
    // The child gets this process's variables with the given ones laid over them. An empty value
    // removes a variable instead of setting it to nothing.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos)
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) {
        if (value.empty())
            vars.erase(name);
        else
            vars[name] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : vars)
        entries.push_back(name + "=" + value);
    // The pointers lead into the strings of entries, so that list must be complete first: growing
    // it later could move the text.
    std::vector<char*> envp;
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order counts: output is opened on 1 before 2 is made a copy of it. Sharing one open
    // file, the two streams do not overwrite each other. The handed-over descriptors come last and
    // can replace any of these.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    for (const auto& [from, to] : handOver)
        posix_spawn_file_actions_adddup2(&actions, from, to);
    // argp[0] is taken as a path without a search of PATH. Failure comes back as the error number
    // itself, not through errno.
    const int failed = posix_spawn(&m_pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        m_pid = -1;
        return argv.front() + ": " + std::strerror(failed);
    }
    m_ended = false;
    return std::string();
}

bool ChildProcess::HasEnded()
{
    // A process that was never started counts as ended.
    if (m_pid <= 0 || m_ended)
        return true;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    // waitpid answers 0 while the child runs. Any error but an interruption means there is nothing
    // left to wait for, which counts as a bad end, as does death by a signal.
    if (done == m_pid || (done < 0 && errno != EINTR)) {
        m_ended = true;
        m_status = done == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : kEndedBadly;
    }
    return m_ended;
}

int ChildProcess::Wait(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded()) {
        // The deadline is checked after the child, so even a limit of 0 looks once. On a timeout
        // the caller gets kStillRunning, although the child has been killed and m_status says
        // kEndedBadly.
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill();
            return kStillRunning;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

void ChildProcess::Stop(std::chrono::milliseconds limit)
{
    // Checked first because the number of a collected process may already belong to another one.
    if (HasEnded())
        return;
    ::kill(m_pid, SIGTERM);
    // A child that ignores SIGTERM is killed by Wait once the limit has passed.
    Wait(limit);
}

void ChildProcess::Kill()
{
    if (HasEnded())
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Blocks until the killed child is collected, so no zombie stays behind. A signal to this
    // process only repeats the wait.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_ended = true;
    m_status = kEndedBadly;
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty part of PATH means the current folder.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return s.str();
}

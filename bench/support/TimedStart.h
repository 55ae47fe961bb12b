// Timing a program's start as a fresh process: from the spawn to the byte
// it writes, at its first idle after its main window shows, to the pipe
// named in VELTRA_IDLE_FD. The program and the bare Qt window of
// StartupYardstick/ both do so, so that neither time holds the shutdown
// after it. Shared by the start-up benchmarks.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/TaxApp.h"

extern char** environ;

namespace timed_start {

// The program to start: the build's own, or $VELTRA_BENCH_PROGRAM (an
// installed one, say).
inline std::string ProgramPath()
{
    const char* chosen = std::getenv("VELTRA_BENCH_PROGRAM");
    if (chosen && *chosen)
        return chosen;
#ifdef VELTRA_PROGRAM
    return VELTRA_PROGRAM;
#else
    return std::string();
#endif
}

// What the program is started with: told to quit at its first idle, with
// data, settings and desktop folders under root.
inline std::map<std::string, std::string> ProgramEnvironment(const std::filesystem::path& root)
{
    return {{"VELTRA_QUIT_AT_IDLE", "1"},
            {"VELTRA_DATA_DIR", (root / "data").string()},
            {"VELTRA_CONFIG_DIR", (root / "config").string()},
            {"XDG_DATA_HOME", (root / "share").string()}};
}

// Runs argv to its end with the environment given added, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise; the seconds from the
// spawn to the byte it writes at its first idle, or a negative number when
// no byte came or the process did not end cleanly.
inline double TimedRun(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra)
{
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos)
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    if (!vars.count("QT_QPA_PLATFORM"))
        vars["QT_QPA_PLATFORM"] = "offscreen";
    for (const auto& [name, value] : extra)
        vars[name] = value;
    int idle[2];
    if (::pipe2(idle, O_CLOEXEC) != 0)
        return -1;
    // The child's copy of the write end has a number of its own, far above
    // the pipe's, open across the exec; the parent's two ends close on it.
    const int childEnd = 100;
    vars[IDLE_SIGNAL_FD_VARIABLE] = std::to_string(childEnd);
    std::vector<std::string> entries;
    for (const auto& [name, value] : vars)
        entries.push_back(name + "=" + value);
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
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, idle[1], childEnd);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(idle[1]);
    if (failed) {
        ::close(idle[0]);
        return -1;
    }
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(idle[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    const auto idleAt = std::chrono::steady_clock::now();
    ::close(idle[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != 1)
        return -1;
    return std::chrono::duration<double>(idleAt - start).count();
}

// One timed start an iteration, in manual time; a start that did not end
// cleanly stops the benchmark with an error.
inline void Measure(benchmark::State& state, const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& extra)
{
    for (auto _ : state) {
        const double seconds = TimedRun(argv, extra);
        if (seconds < 0) {
            state.SkipWithError(("did not end cleanly: " + argv[0]).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace timed_start

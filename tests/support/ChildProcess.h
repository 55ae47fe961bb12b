// A process a test starts and keeps running beside it (a server, the
// program, a tool that may hang), its output to a log file, waited for
// with a deadline and killed with its owner, so that no wait of the test
// is unbounded and nothing outlives it. Short runs to their end go through
// ToolRun.h.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    static constexpr int kStillRunning = -2;
    static constexpr int kEndedBadly = -1;  // by a signal, or not waited for

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Starts argv with the test's environment changed as given (an empty
    // value takes the variable away), standard output and error into log,
    // and each (open descriptor, number in the child) pair handed over.
    // Empty on success, else the reason.
    std::string Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                      const std::filesystem::path& log, const std::vector<std::pair<int, int>>& handOver = {});

    pid_t Pid() const { return m_pid; }
    bool HasEnded();
    // The exit status once it ends within the limit; kStillRunning when it
    // did not (and it is killed then); kEndedBadly for a signal.
    int Wait(std::chrono::milliseconds limit);
    // Asks it to end (SIGTERM), so that it can tidy up, and kills it when
    // it has not within the limit.
    void Stop(std::chrono::milliseconds limit);
    void Kill();

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = kEndedBadly;
};

// The path of a program on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);
std::string ReadText(const std::filesystem::path& path);

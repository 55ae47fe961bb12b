/*
 * Checks how programs are started: first through a recording launcher that runs nothing, then with
 * real child processes. StartProcess does not wait for the child to finish, so effects such as a
 * new file or a reaped child are polled for with Eventually. Failures to start, by contrast, must
 * be known by the time the call returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/base/Process.h"
#include "ScratchFolder.h"

namespace {

using Argv = std::vector<CString>;

// Waits (up to a generous limit) for a condition a started program brings about.
template <typename F>
bool Eventually(F condition)
{
    // Up to 1000 waits of 10 ms, so about ten seconds, with a last check after the final sleep.
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// Counts this process's children that have ended but have not been waited for, by reading their
// state and parent id from /proc.
int ZombieChildren()
{
    int count = 0;
    DIR* proc = opendir("/proc");
    while (const dirent* e = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        // Entries that are not processes, or processes that have just gone, give no line and are
        // skipped.
        if (!std::getline(stat, line))
            continue;
        // The program name stands in parentheses and may itself contain spaces or ")", so the
        // fields are read from after the last one.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state == 'Z')
            ++count;
    }
    if (proc)
        closedir(proc);
    return count;
}

TEST(Process, TestLauncherRecordsArgumentVectors)
{
    std::vector<Argv> started;
    // The launcher holds a reference to started, so it is unset before that vector goes away.
    SetProcessLauncherForTests([&](const Argv& argv) {
        started.push_back(argv);
        return TRUE;
    });
    EXPECT_TRUE(StartProcess({"calc", "--mode", "a b"}));
    EXPECT_TRUE(OpenWithDesktop("https://example.com/?q=a&b"));
    EXPECT_TRUE(OpenWithDesktop("/home/u/My Guide.pdf"));
    CString error;
    // A leading dash would make xdg-open take the target for an option. Refused calls never reach
    // the launcher, hence three records below.
    EXPECT_FALSE(OpenWithDesktop("--help", &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(OpenWithDesktop(""));
    EXPECT_FALSE(StartProcess({}));
    SetProcessLauncherForTests(nullptr);
    EXPECT_EQ(started, (std::vector<Argv> {
                           {"calc", "--mode", "a b"},
                           {"xdg-open", "https://example.com/?q=a&b"},
                           {"xdg-open", "/home/u/My Guide.pdf"},
                       }));
}

TEST(Process, ArgumentsReachTheProgramUntouchedByAnyShell)
{
    const CString dir = MakeScratchFolder();
    const CString name = "semi;colon $(touch x) `id` * 'q' \"d\" \xE9";
    CString error;
    ASSERT_TRUE(StartProcess({"touch", JoinPath(dir, name)}, &error)) << error.c_str();
    EXPECT_TRUE(Eventually([&] { return FileExists(JoinPath(dir, name)); }));
    // A shell would have split the name or run parts of it, leaving other files than this one.
    EXPECT_EQ(ListFolder(dir, "*", false, ListWhat::both), std::vector<CString> {name});
    // Children are reaped without anyone waiting for them.
    EXPECT_TRUE(StartProcess({"/bin/true"}));
    EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

TEST(Process, ProgramsThatCannotStartAreReported)
{
    const CString dir = MakeScratchFolder();
    const CString plain = JoinPath(dir, "plain.txt");
    WriteTextFile(plain, "not a program");
    const CString script = JoinPath(dir, "noshebang");
    WriteTextFile(script, "touch marker\n");
    // With the execute bit set, only the missing "#!" line stops this script. The exec functions
    // that search PATH would fall back to a shell here.
    chmod(script.c_str(), 0755);
    const Argv cases[] = {
        {"/nonexistent/program"},
        {"no-such-program-anywhere"},
        {plain},
        {script},  // never handed to a shell
        {""},
    };
    for (const Argv& argv : cases) {
        CString error;
        EXPECT_FALSE(StartProcess(argv, &error)) << argv[0].c_str();
        EXPECT_FALSE(error.IsEmpty());
    }
}

}  // namespace

// Start-up: from the start of the process to the first idle after the main
// window shows, with the federal and California modules loaded and a
// return open, against a bare Qt Widgets program that shows a main window
// and quits at its first idle. Both start alike, as fresh processes on the
// same platform plugin (QT_QPA_PLATFORM, offscreen unless set). Each is
// handed the write end of a pipe in VELTRA_IDLE_FD and writes one byte to
// it at that idle; the clock stops on the byte, so neither time holds the
// shutdown after it (the program's closing of the return, its settings
// written, its modules unloaded). The bench then waits for the process to
// end and counts a run only if it ended cleanly.
// The runs of the two are mixed in a random order; after them a line
// gives the medians and their ratio.
//
// The program is the build's own, or $VELTRA_BENCH_PROGRAM (an installed
// one, say). It opens a return this benchmark saves with the modules of
// the build, in a scratch data and settings folder under
// $VELTRA_BENCH_DIR or the current folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 31;

fs::path g_root;
fs::path g_return;

std::string ProgramPath()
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

// Saves the return the program opens: a new federal return with the
// California module in it, calculated, as the program's own document
// writes it.
bool SaveReturn(const fs::path& path)
{
    const fs::path program = g_root / "maker";
    fs::create_directories(program);
    const fs::path bin(VELTRA_MODULE_DIR);
    for (const char* name : {"FEDCALC.so", "FEDPRINT.so", "CACALC.so", "CAPRINT.so", "FEDERAL.DAT", "CA.DAT"})
        fs::create_symlink(bin / name, program / name);
    SetProgramFolderForTests(CString(program.c_str()));
    CScriptedPrompter prompter;
    CPrompterScope scope(&prompter);
    theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
    theApp.LoadSettings();
    theApp.InstallServices(TRUE);
    bool saved = false;
    if (theModuleList.Init() && theModuleList.GetCount() == 2) {
        auto doc = std::make_unique<CTaxDoc>();
        doc->OnNewDocument();
        theModuleList.GetModule(2)->SetInReturn(TRUE);
        theModuleList.GetModule(1)->GetFormManager()->GetFormCopyAt(1, 1)->Calculate();
        saved = doc->OnSaveDocument(CString(path.c_str()));
    }
    theApp.InstallServices(FALSE);
    theModuleList.RemoveAll();
    theReturnFile.Close(TRUE);
    SetProgramFolderForTests(CString());
    return saved;
}

// Runs argv to its end with the environment given added and the write end
// of a pipe named in VELTRA_IDLE_FD; the seconds from the spawn to the byte
// it writes there at its first idle, or a negative number when no byte
// came or the process did not end cleanly.
double TimedRun(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra)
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

std::map<std::string, std::string> ProgramEnvironment()
{
    return {{"VELTRA_QUIT_AT_IDLE", "1"},
            {"VELTRA_DATA_DIR", (g_root / "data").string()},
            {"VELTRA_CONFIG_DIR", (g_root / "config").string()},
            {"XDG_DATA_HOME", (g_root / "share").string()}};
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv,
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

void ProgramStart(benchmark::State& state)
{
    Measure(state, {ProgramPath(), g_return.string()}, ProgramEnvironment());
}

void BareQtStart(benchmark::State& state)
{
    Measure(state, {VELTRA_BARE_WINDOW}, {});
}

// Keeps the medians for the closing line.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = ProgramPath();
    if (program.empty() || !fs::exists(program)) {
        std::fprintf(stderr, "No program to start: build veltra or set VELTRA_BENCH_PROGRAM\n");
        return 1;
    }
    const char* dir = std::getenv("VELTRA_BENCH_DIR");
    g_root = fs::absolute(dir && *dir ? fs::path(dir) : fs::path("startupbench.tmp"));
    fs::remove_all(g_root);
    for (const char* sub : {"data", "config", "share"})
        fs::create_directories(g_root / sub);
    ::setenv("VELTRA_DATA_DIR", (g_root / "maker-data").c_str(), 1);
    ::setenv("VELTRA_CONFIG_DIR", (g_root / "maker-config").c_str(), 1);
    g_return = g_root / "Sample 2001.vl1";
    if (!SaveReturn(g_return)) {
        std::fprintf(stderr, "The return to open was not saved\n");
        return 1;
    }
    // One start of each, untimed, so that both find their files in the
    // page cache and the program its settings written.
    if (TimedRun({program, g_return.string()}, ProgramEnvironment()) < 0 || TimedRun({VELTRA_BARE_WINDOW}, {}) < 0) {
        std::fprintf(stderr, "A first start did not end cleanly\n");
        return 1;
    }

    benchmark::RegisterBenchmark("ProgramStart", ProgramStart)
        ->UseManualTime()->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareQtStart", BareQtStart)
        ->UseManualTime()->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    // The machine's load drifts; the two programs' runs are mixed in a
    // random order so that both meet it alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.medians.find("ProgramStart");
    const auto bare = reporter.medians.find("BareQtStart");
    if (ours != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0)
        std::printf("Start-up medians: program %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal 1.5)\n", ours->second,
                    bare->second, ours->second / bare->second);
    benchmark::Shutdown();
    fs::remove_all(g_root);
    return 0;
}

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
#include "bench/support/TimedStart.h"

namespace fs = std::filesystem;
using timed_start::ProgramPath;
using timed_start::Measure;
using timed_start::TimedRun;

namespace {

constexpr int kRuns = 31;

fs::path g_root;
fs::path g_return;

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

std::map<std::string, std::string> ProgramEnvironment()
{
    return timed_start::ProgramEnvironment(g_root);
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

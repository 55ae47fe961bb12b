// The whole program in one run, on the sample return (a single filer with
// one W-2 of 50,000.00 wages, 9,000.00 federal and 2,500.00 California
// withholding, 600.00 of 1099-INT interest, a California resident), each
// against its yardstick:
//   - start-up: from the spawn to the first idle of an interactive main
//     window with both modules loaded and the sample return open, against
//     the bare Qt Widgets window of StartupYardstick/ started the same way
//     (support/TimedStart.h, as StartupBench times them); goal within 1.5x;
//   - opening and saving the sample return through the document, against
//     writing the same bytes with one write, fsync and rename; goal within
//     2x;
//   - the whole sample return printed into a PDF as Print Return prints
//     it; goal at least 50 pages a second.
// A closing table gives the three figures and their goals.
//
// The program started is the build's own, or $VELTRA_BENCH_PROGRAM. The
// scratch files go to $VELTRA_BENCH_DIR, or a folder in the current one,
// so that the syncs reach a real disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "bench/support/BuildModules.h"
#include "bench/support/TimedStart.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "output/PrintJob.h"
#include "output/PrintOptions.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/window/MessageQueue.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStartRuns = 21;

fs::path ScratchRoot()
{
    const char* dir = std::getenv("VELTRA_BENCH_DIR");
    return fs::absolute(dir && *dir ? fs::path(dir) : fs::path("wholeprogrambench.tmp"));
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int PdfPageCount(const fs::path& path)
{
    const std::string pdf = ReadBytes(path);
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

// The program's own modules in a scratch program folder, the sample return
// open in the document and saved, a main window for the print job, and the
// PDF printer chosen.
class Session {
public:
    Session()
    {
        m_root = ScratchRoot();
        fs::remove_all(m_root);
        for (const char* folder : {"start/data", "start/config", "start/share"})
            fs::create_directories(m_root / folder);
        LoadBuildModules(m_root);
        m_doc = std::make_unique<CTaxDoc>();
        m_doc->OnNewDocument();
        FillSampleReturn();
        if (!m_doc->OnSaveDocument(CString(SamplePath().c_str()))) {
            std::fprintf(stderr, "The sample return was not saved\n");
            std::exit(1);
        }
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
        theApp.m_pMainWnd = m_frame;
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        names->output = CString(PdfPath().c_str());
        m_mode = DefaultPrinterMode(*names);
        theApp.SelectPrinter(names, m_mode);
    }
    ~Session()
    {
        theApp.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        m_doc.reset();
        theApp.InstallServices(FALSE);
        theModuleList.RemoveAll();
        theReturnFile.Close(TRUE);
        SetProgramFolderForTests("");
        fs::remove_all(m_root);
    }

    CTaxDoc& Doc() { return *m_doc; }
    const fs::path& Root() const { return m_root; }
    fs::path SamplePath() const { return m_root / "Sample 2001.vl1"; }
    fs::path PdfPath() const { return m_root / "Sample 2001.pdf"; }
    // The started program's own data, settings and desktop folders.
    fs::path StartRoot() const { return m_root / "start"; }

private:
    static CTaxFormCopy* Copy(CFormManager* manager, const char* form)
    {
        const uint16_t id = manager->GetFormId(form);
        if (CTaxFormCopy* first = manager->GetFormCopy(id, 1))
            return first;
        return manager->AddFormCopy(id, TRUE);
    }
    static void Enter(CFormManager* manager, CTaxFormCopy* copy, const char* name, const char* value)
    {
        CTaxField* field = copy ? copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0)) : nullptr;
        if (!field) {
            std::fprintf(stderr, "The sample return has no field %s\n", name);
            std::exit(1);
        }
        field->SetText(value);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        field->Changed();
    }
    void FillSampleReturn()
    {
        CFormManager* federal = theModuleList.GetModule(1)->GetFormManager();
        CTaxFormCopy* f1040 = Copy(federal, "USF1040");
        Enter(federal, f1040, "FName", "Pat");
        Enter(federal, f1040, "LName", "Sample");
        Enter(federal, f1040, "SSN", "123-45-6789");
        Enter(federal, f1040, "Address", "100 Main Street");
        Enter(federal, f1040, "City", "Sacramento");
        Enter(federal, f1040, "State", "CA");
        Enter(federal, f1040, "Zip", "95814");
        f1040->SelectInGroup(federal->GetFieldId(f1040->GetFormId(), "Single", 0), 1);
        CTaxFormCopy* w2 = Copy(federal, "USFW2");
        Enter(federal, w2, "EmployerName", "Acme Tools");
        Enter(federal, w2, "Wages", "50000.00");
        Enter(federal, w2, "FedWithheld", "9000.00");
        Enter(federal, w2, "State", "CA");
        Enter(federal, w2, "StateWages", "50000.00");
        Enter(federal, w2, "StateTax", "2500.00");
        CTaxFormCopy* interest = Copy(federal, "USF1099INT");
        Enter(federal, interest, "Payer", "First Bank");
        Enter(federal, interest, "Interest", "600.00");
        theModuleList.GetModule(2)->SetInReturn(TRUE);
        f1040->Calculate();
    }

    fs::path m_root;
    std::unique_ptr<CTaxDoc> m_doc;
    CFrameWnd* m_frame = nullptr;
    HDEVMODE m_mode;
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};

Session& TheSession()
{
    static Session session;
    return session;
}

// --- Start-up ---------------------------------------------------------------

void ProgramStart(benchmark::State& state)
{
    Session& session = TheSession();
    timed_start::Measure(state, {timed_start::ProgramPath(), session.SamplePath().string()},
                         timed_start::ProgramEnvironment(session.StartRoot()));
}

void BareQtStart(benchmark::State& state)
{
    timed_start::Measure(state, {VELTRA_BARE_WINDOW}, {});
}

// --- Opening and saving -------------------------------------------------------

void OpenAndSaveReturn(benchmark::State& state)
{
    Session& session = TheSession();
    const CString path(session.SamplePath().c_str());
    for (auto _ : state) {
        if (!session.Doc().OnOpenDocument(path) || !session.Doc().OnSaveDocument(path)) {
            state.SkipWithError("the sample return did not open and save");
            return;
        }
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(fs::file_size(session.SamplePath())));
}

// The floor of a safe save: the file's bytes written anew in one write,
// synced, and renamed over the old.
void WriteSyncRename(benchmark::State& state)
{
    Session& session = TheSession();
    const std::string bytes = ReadBytes(session.SamplePath());
    const fs::path target = session.Root() / "floor.vl1";
    const fs::path fresh = session.Root() / "floor.vl1.new";
    for (auto _ : state) {
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!written || ::rename(fresh.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the floor's write failed");
            return;
        }
    }
}

// --- The return to PDF --------------------------------------------------------

void PrintReturnToPdf(benchmark::State& state)
{
    Session& session = TheSession();
    int pages = 0;
    for (auto _ : state) {
        PrintOptions = CPrintOptions{};
        PrintOptions.nFederalCopies = 1;
        PrintOptions.nStateCopies = 1;
        PrintOptions.bDetails = TRUE;
        PrintOptions.bPreview = FALSE;
        if (BuildAndRunPrintJob() != 0 || PrintOptions.nJobResult != 0) {
            state.SkipWithError("the job did not print");
            return;
        }
        state.PauseTiming();
        pages += PdfPageCount(session.PdfPath());
        state.ResumeTiming();
    }
    state.counters["pages"] = benchmark::Counter(pages / static_cast<double>(state.iterations()));
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// Keeps each benchmark's median time (or mean, where it ran once) and its
// page rate for the closing table.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.aggregate_name == "median" || (run.run_type == Run::RT_Iteration && !seconds.count(name)))
                seconds[name] = run.GetAdjustedRealTime() / 1000.0;
            const auto rate = run.counters.find("pages/s");
            if (rate != run.counters.end())
                pagesPerSecond = rate->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Ratio(const char* ours, const char* yardstick) const
    {
        const auto a = seconds.find(ours), b = seconds.find(yardstick);
        return a != seconds.end() && b != seconds.end() && b->second > 0 ? a->second / b->second : 0;
    }
    double Milliseconds(const char* name) const
    {
        const auto found = seconds.find(name);
        return found != seconds.end() ? found->second * 1000.0 : 0;
    }
    std::map<std::string, double> seconds;
    double pagesPerSecond = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // The bench's own windows and the programs it starts share a platform.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string program = timed_start::ProgramPath();
    if (program.empty() || !fs::exists(program)) {
        std::fprintf(stderr, "No program to start: build veltra or set VELTRA_BENCH_PROGRAM\n");
        return 1;
    }
    Session& session = TheSession();
    // One start of each, untimed, so that both find their files in the
    // page cache and the program its settings written.
    const auto environment = timed_start::ProgramEnvironment(session.StartRoot());
    if (timed_start::TimedRun({program, session.SamplePath().string()}, environment) < 0 ||
        timed_start::TimedRun({VELTRA_BARE_WINDOW}, {}) < 0) {
        std::fprintf(stderr, "A first start did not end cleanly\n");
        return 1;
    }

    // The runs are mixed in a random order, so that the two starts meet
    // the machine's drifting load alike.
    benchmark::RegisterBenchmark("ProgramStart", ProgramStart)
        ->UseManualTime()->Iterations(1)->Repetitions(kStartRuns)->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareQtStart", BareQtStart)
        ->UseManualTime()->Iterations(1)->Repetitions(kStartRuns)->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenAndSaveReturn", OpenAndSaveReturn)
        ->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteSyncRename", WriteSyncRename)
        ->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrintReturnToPdf", PrintReturnToPdf)->MinTime(3)->Unit(benchmark::kMillisecond);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nThe whole program on the sample return:\n");
    std::printf("  start to an interactive main window  %7.1f ms against a bare Qt window's %6.1f ms: %.2fx "
                "(goal within 1.5x)\n",
                reporter.Milliseconds("ProgramStart"), reporter.Milliseconds("BareQtStart"),
                reporter.Ratio("ProgramStart", "BareQtStart"));
    std::printf("  opening and saving the return        %7.2f ms against one write, fsync and rename's %6.2f ms: "
                "%.2fx (goal within 2x)\n",
                reporter.Milliseconds("OpenAndSaveReturn"), reporter.Milliseconds("WriteSyncRename"),
                reporter.Ratio("OpenAndSaveReturn", "WriteSyncRename"));
    std::printf("  the whole return to PDF              %7.1f pages a second (goal at least 50)\n",
                reporter.pagesPerSecond);
    benchmark::Shutdown();
    return 0;
}

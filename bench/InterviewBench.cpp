// Continue from one sample question to the next over the federal module of
// the build's program folder: the commit of the page, the engine's Next
// falling back over a page stack of 50 entries to the branch point at its
// bottom, and the display of the next page with its layout; against
// CHTMLWnd::SetHTML of that next page alone in the same page window. Both
// are timed in the same iterations and reported with their ratio (the
// interview's own work is continue_us - sethtml_us). Run from the folder
// that holds the federal module and FEDERAL.DAT.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/InterviewPage.h"
#include "core/PageStack.h"
#include "core/TaxModuleList.h"
#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/base/Paths.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/gdi/QtGuiApp.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"

namespace {

class BenchFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        const int top = cs->cy * 45 / 100;
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTaxView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
    }
};

const char* const kQuestion =
    "<H3>Your name and address</H3>\n"
    "<P>Enter your name as it appears on your Social Security card. If you are married and filing a joint "
    "return, your spouse's name comes on the next page. See <A HREF=\"topic:TAX GUIDE/Name\">Your name</A>.</P>\n"
    "<TABLE><TR><TD>First name</TD><TD><input field=USF1040.FName></TD></TR>\n"
    "<TR><TD>Last name</TD><TD><input field=USF1040.LName></TD></TR>\n"
    "<TR><TD>Social Security number</TD><TD><input field=USF1040.SSN></TD></TR></TABLE>\n";

const char* const kNext =
    "<H3>Where you live</H3>\n"
    "<P>Enter your home address: the number and street, with an apartment number if you have one. Use a "
    "post office box only when the post office does not deliver mail to your home. If you moved during "
    "2001, enter the address where you live now; the <A HREF=\"topic:TAX GUIDE/Address\">address</A> "
    "page tells more.</P>\n"
    "<TABLE><TR><TD>Street address</TD><TD><input field=USF1040.Address></TD></TR>\n"
    "<TR><TD>City, town or post office</TD><TD><input field=USF1040.City></TD></TR></TABLE>\n"
    "<P>Click Continue when you are done.</P>\n";

std::string Page(const char* name, const char* conditions, const char* next, const char* text, const char* windows)
{
    std::string page = std::string("<Name>\n") + name + "\n\n<Text>\n" + text + "\n</Text>\n";
    page += std::string("<Windows>\n") + windows +
            "\n<RHControls>\nID_CONTINUE,ID_ADVISOR\n<FORM>\nUSF1040,FIRSTCOPY\n";
    if (*next)
        page += std::string("<NEXT QUESTION>\n") + next + "</NEXT QUESTION>\n";
    return page + "<Conditions>\n" + conditions + "</Conditions>\n</Question>\n";
}

struct Scene {
    BenchFrame* frame = nullptr;
    CTaxView* view = nullptr;
    bool ready = false;

    Scene()
    {
        EnsureQtApplication();
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "veltra-interview-bench";
        std::filesystem::create_directories(data);
        setenv("VELTRA_DATA_DIR", data.string().c_str(), 1);
        SetProgramFolderForTests(std::filesystem::current_path().string().c_str());
        if (!theModuleList.Init() || !theModuleList.NewReturn()) {
            std::fprintf(stderr, "run from the folder that holds the federal module and FEDERAL.DAT\n");
            return;
        }
        // The same pages twice: with the page's form in the pane below, and alone.
        std::ofstream(data / "IV_USBench.ivs")
            << "<Script>\n"
            << Page("Root", "FALSE\n", "GOTO Address\n", kQuestion, "ID_HTMLWND,ID_FORMWND")
            << Page("Name", "FALSE\n", "", kQuestion, "ID_HTMLWND,ID_FORMWND")
            << Page("Address", "TRUE\n", "", kNext, "ID_HTMLWND,ID_FORMWND") << "</SCRIPT>\n";
        std::ofstream(data / "IV_USBenchAlone.ivs")
            << "<Script>\n"
            << Page("Root", "FALSE\n", "GOTO Address\n", kQuestion, "ID_HTMLWND")
            << Page("Name", "FALSE\n", "", kQuestion, "ID_HTMLWND") << Page("Address", "TRUE\n", "", kNext, "ID_HTMLWND")
            << "</SCRIPT>\n";
        // Installed scripts are old: the engine trusts what it read of a
        // file only once the file has been left alone a moment.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        CTestInput::Begin();
        frame = new BenchFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTaxView);
        if (!frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 740), nullptr,
                           nullptr, 0, &context))
            return;
        view = static_cast<CTaxView*>(frame->m_wndSplitter.GetPane(0, 0));
        CTestInput::PumpUntilIdle();
        ready = true;
    }

    // The stack as the walk leaves it below the question: the branch point
    // at the bottom, open, then 48 closed branch points, then the question.
    void Reset(const CString& script)
    {
        CPageStack& stack = ThePageStack();
        stack.clear();
        view->m_engine.GoTo(script + "_Root", FALSE, 0, FALSE);
        InterviewPage* root = view->m_engine.GetCurrentPage();
        root->m_bClosed = 0;
        root->m_bBranchPoint = 1;
        for (int i = 0; i < 48; ++i) {
            auto entry = std::make_unique<InterviewPage>();
            entry->m_strScript = script;
            entry->m_strName.Format("Closed%d", i);
            entry->m_bBranchPoint = 1;
            entry->m_bClosed = 1;
            view->m_engine.PushPage(std::move(entry));
        }
        view->m_engine.GoTo(script + "_Name", FALSE, 0, FALSE);
        view->DisplayQuestion(view->m_engine.GetCurrentPage());
        CTestInput::PumpUntilIdle();
    }
};

// Argument 1: the page's form shows in the pane below; 0: the page alone.
void BM_ContinueAgainstSetHTML(benchmark::State& state)
{
    const CString script = state.range(0) ? "IV_USBench" : "IV_USBenchAlone";
    static Scene scene;
    if (!scene.ready) {
        state.SkipWithError("no federal module");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration continuing{}, settingHTML{};
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset(script);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        scene.view->OnContinue();
        const auto t1 = Clock::now();
        scene.view->m_wndPage.SetHTML(kNext);
        const auto t2 = Clock::now();
        continuing += t1 - t0;
        settingHTML += t2 - t1;
    }
    if (scene.view->m_engine.GetCurrentPage()->m_strName.CompareNoCase("Address") != 0)
        state.SkipWithError("Continue did not reach the next page");
    const double n = static_cast<double>(state.iterations());
    const double c = std::chrono::duration<double, std::micro>(continuing).count() / n;
    const double h = std::chrono::duration<double, std::micro>(settingHTML).count() / n;
    state.counters["continue_us"] = c;
    state.counters["sethtml_us"] = h;
    state.counters["ratio"] = h > 0 ? c / h : 0;
    state.counters["own_share"] = c > 0 ? (c - h) / h : 0;
}
BENCHMARK(BM_ContinueAgainstSetHTML)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

// The program on a real X server: a virtual one (Xvfb) of the test's own,
// Qt's xcb platform, and key presses sent through the server (xdotool), as
// a person's keyboard sends them. The offscreen platform hides what only a
// real server does: window mapping, input focus, the keyboard's own
// mapping of Alt, and what the xcb plugin loads.
//
// Every wait has a deadline, after which the program and the server are
// killed and the test fails. Where no X server can be started the test is
// skipped with the reason, except under CI, which must run it.
#include <gtest/gtest.h>

#ifdef VELTRA_PROGRAM

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/xserver/FramebufferPicture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The folder is the process's own: the whole-program run and the shuffled
// run of this test program may go at the same time, and each clears its
// folder first.
fs::path Scratch(const std::string& name)
{
    const char* root = std::getenv("VELTRA_TEST_TMP");
    return fs::path(root ? root : "/tmp") / (name + "-" + std::to_string(::getpid()));
}

// A virtual X server on a display it picks itself, its screen kept in a
// file that the pictures are taken from.
class VirtualServer {
public:
    // The server removes its lock file and socket as it ends.
    ~VirtualServer() { m_process.Stop(5s); }

    // The reason when it could not be started.
    std::string Start(const fs::path& folder)
    {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty())
            return "Xvfb is not installed (tools/deps.sh installs it)";
        fs::create_directories(folder);
        m_screen = folder / "Xvfb_screen0";
        int numberPipe[2];
        if (::pipe2(numberPipe, O_CLOEXEC) != 0)
            return "no pipe for the display number";
        // The server writes its display number to this descriptor once it
        // takes connections.
        const int childEnd = 100;
        std::vector<std::string> argv = {xvfb,          "-displayfd", std::to_string(childEnd), "-screen", "0",
                                         "1280x1024x24", "-nolisten",  "tcp",                    "-fbdir",  folder.string()};
        const std::string started = m_process.Start(argv, {}, folder / "xvfb.log", {{numberPipe[1], childEnd}});
        ::close(numberPipe[1]);
        if (!started.empty()) {
            ::close(numberPipe[0]);
            return started;
        }
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{numberPipe[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read(numberPipe[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(numberPipe[0]);
        if (number.empty()) {
            m_process.Kill();
            return "Xvfb gave no display number:\n" + ReadText(folder / "xvfb.log");
        }
        m_display = ":" + number;
        return std::string();
    }

    const std::string& Display() const { return m_display; }
    const fs::path& ScreenFile() const { return m_screen; }

private:
    ChildProcess m_process;
    std::string m_display;
    fs::path m_screen;
};

// xdotool on the server, bounded in time; its output, or empty with
// ok false when it failed.
struct ToolAnswer {
    bool ok = false;
    std::string output;
};

ToolAnswer Xdotool(const std::string& display, const std::vector<std::string>& arguments, const fs::path& log)
{
    std::vector<std::string> argv = {FindOnPath("xdotool")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess tool;
    if (!tool.Start(argv, {{"DISPLAY", display}}, log).empty())
        return {};
    const int status = tool.Wait(10s);
    return {status == 0, ReadText(log)};
}

// The visible windows of the process, as xdotool lists them.
std::vector<std::string> VisibleWindows(const std::string& display, pid_t pid, const fs::path& log,
                                        const char* name = nullptr)
{
    // --all: xdotool matches any one of the conditions otherwise.
    std::vector<std::string> arguments = {"search", "--all", "--onlyvisible", "--pid", std::to_string(pid)};
    if (name)
        arguments.insert(arguments.end(), {"--name", name});
    const ToolAnswer answer = Xdotool(display, arguments, log);
    std::vector<std::string> windows;
    size_t at = 0;
    while (answer.ok && at < answer.output.size()) {
        const size_t end = answer.output.find('\n', at);
        const std::string line = answer.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            windows.push_back(line);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return windows;
}

// Polls until the condition holds or the deadline passes.
template <typename Condition>
bool WaitUntil(std::chrono::seconds limit, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

constexpr const char* kImportOfferTitle = "Import 2000 Veltra Return";
constexpr const char* kSplashTitle = "About Veltra 2001";

TEST(XServerRunTest, TheProgramStartsOnXcbAnswersAltFThenExitAndEndsWithStatusZero)
{
    const fs::path root = Scratch("xserver");
    fs::remove_all(root);
    VirtualServer server;
    const std::string notStarted = server.Start(root / "server");
    if (!notStarted.empty()) {
        if (std::getenv("CI"))
            FAIL() << "No X server could be started, and CI must run this test: " << notStarted;
        GTEST_SKIP() << "No X server could be started: " << notStarted;
    }
    ASSERT_FALSE(FindOnPath("xdotool").empty()) << "xdotool is not installed (tools/deps.sh installs it)";

    for (const char* sub : {"data", "config", "share", "runtime"})
        fs::create_directories(root / sub);
    fs::permissions(root / "runtime", fs::perms::owner_all);
    const std::map<std::string, std::string> environment = {
        {"QT_QPA_PLATFORM", "xcb"},
        {"DISPLAY", server.Display()},
        {"VELTRA_DATA_DIR", (root / "data").string()},
        {"VELTRA_CONFIG_DIR", (root / "config").string()},
        {"XDG_DATA_HOME", (root / "share").string()},
        {"XDG_RUNTIME_DIR", (root / "runtime").string()},
        {"WAYLAND_DISPLAY", ""},
        // Whole stacks, so that the leak checker knows blocks of Qt's D-Bus
        // thread (a quick exit can find it still starting) by their library.
        {"ASAN_OPTIONS", std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") +
                             ":fast_unwind_on_malloc=0"},
    };
    ChildProcess program;
    const fs::path programLog = root / "program.log";
    ASSERT_EQ(program.Start({VELTRA_PROGRAM}, environment, programLog), "");
    const fs::path toolLog = root / "xdotool.log";

    // The main window maps, with the return's title.
    std::vector<std::string> main;
    ASSERT_TRUE(WaitUntil(60s, [&] {
        main = VisibleWindows(server.Display(), program.Pid(), toolLog, "Veltra 2001");
        return !main.empty() || program.HasEnded();
    }));
    ASSERT_FALSE(main.empty()) << "no main window; the program said:\n" << ReadText(programLog);
    // The splash shares the program's name and goes after four seconds; the
    // keys below wait for it, as the focus may move when it goes.
    EXPECT_TRUE(WaitUntil(30s, [&] {
        return VisibleWindows(server.Display(), program.Pid(), toolLog, kSplashTitle).empty();
    })) << "the splash stayed";
    main = VisibleWindows(server.Display(), program.Pid(), toolLog, "Veltra 2001");
    ASSERT_FALSE(main.empty()) << "no main window once the splash went; the program said:\n" << ReadText(programLog);

    // A first start on a new return offers to import last year's return;
    // Escape declines, as a person who has none does.
    std::vector<std::string> offer;
    // Under a loaded machine the offer can take a while; a wait that ends
    // early would send the keys below to it.
    WaitUntil(30s, [&] {
        offer = VisibleWindows(server.Display(), program.Pid(), toolLog, kImportOfferTitle);
        return !offer.empty();
    });
    if (!offer.empty()) {
        std::this_thread::sleep_for(500ms);
        SaveFramebufferToGallery(server.ScreenFile(), "xserver-import-offer.png");
        ASSERT_TRUE(Xdotool(server.Display(), {"windowfocus", "--sync", offer.front()}, toolLog).ok)
            << ReadText(toolLog);
        ASSERT_TRUE(Xdotool(server.Display(), {"key", "Escape"}, toolLog).ok) << ReadText(toolLog);
        EXPECT_TRUE(WaitUntil(30s, [&] {
            return VisibleWindows(server.Display(), program.Pid(), toolLog, kImportOfferTitle).empty();
        })) << "Escape did not close the import offer";
    }

    const size_t shownAtStart = VisibleWindows(server.Display(), program.Pid(), toolLog).size();
    ASSERT_TRUE(Xdotool(server.Display(), {"windowfocus", "--sync", main.front()}, toolLog).ok) << ReadText(toolLog);
    // Painting follows the mapping; the picture waits for the first idle.
    std::this_thread::sleep_for(1s);
    SaveFramebufferToGallery(server.ScreenFile(), "xserver-main-window.png");

    // Alt+F opens the File menu, a window of its own.
    ASSERT_TRUE(Xdotool(server.Display(), {"key", "--clearmodifiers", "alt+f"}, toolLog).ok) << ReadText(toolLog);
    EXPECT_TRUE(WaitUntil(30s, [&] {
        return VisibleWindows(server.Display(), program.Pid(), toolLog).size() > shownAtStart;
    })) << "the File menu did not open";
    std::this_thread::sleep_for(500ms);
    SaveFramebufferToGallery(server.ScreenFile(), "xserver-file-menu.png");

    // Its Exit item, by its mnemonic, ends the program.
    ASSERT_TRUE(Xdotool(server.Display(), {"key", "x"}, toolLog).ok) << ReadText(toolLog);
    const int status = program.Wait(60s);
    EXPECT_EQ(status, 0) << (status == ChildProcess::kStillRunning ? "still running after Exit" : "ended badly")
                         << "; the program said:\n"
                         << ReadText(programLog);
}

}  // namespace

#endif

// The program as a process, under the offscreen platform: the build's own
// and one from a temporary `cmake --install`, each given a return on its
// command line and told to quit at its first idle.
#include <gtest/gtest.h>

#ifdef VELTRA_PROGRAM

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/InstallCommands.h"
#include "tests/support/ReturnFixture.h"

namespace fs = std::filesystem;
using namespace install_test;

namespace {

// One key of the settings file the program wrote.
std::string SettingOf(const fs::path& ini, const std::string& section, const std::string& key)
{
    std::istringstream lines(ReadFile(ini));
    std::string line, current;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']')
            current = line.substr(1, line.size() - 2);
        else if (current == section && line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return "<none>";
}

class InstallProcessTest : public ReturnFixture {};

TEST_F(InstallProcessTest, TheProgramOpensTheReturnGivenAndEndsCleanly)
{
    FillSampleReturn();
    const CString path = Path("Smith 2001.vl1");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));

    const std::string prefix = Scratch("process-prefix");
    fs::remove_all(prefix);
    const Result installed = InstallInto(prefix);
    ASSERT_EQ(installed.status, 0) << installed.output;

    struct Case {
        const char* name;
        std::string program;
        bool registersForTheUser;   // an installed program leaves that to the installation
    } cases[] = {
        {"built", VELTRA_PROGRAM, true},
        {"installed", prefix + "/bin/veltra", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = Scratch(std::string("process-") + c.name);
        fs::remove_all(home);
        for (const char* sub : {"data", "config", "share"})
            fs::create_directories(home / sub);
        const Result run = RunCommand("timeout 120 env QT_QPA_PLATFORM=offscreen VELTRA_QUIT_AT_IDLE=1 VELTRA_DATA_DIR=" +
                               Quoted((home / "data").string()) + " VELTRA_CONFIG_DIR=" +
                               Quoted((home / "config").string()) + " XDG_DATA_HOME=" +
                               Quoted((home / "share").string()) + " " + Quoted(c.program) + " " +
                               Quoted(path.str()));
        EXPECT_EQ(run.status, 0) << run.output;

        // The return given was the one open, and the program shut down.
        const fs::path ini = home / "config" / "Veltra 2001.ini";
        EXPECT_EQ(SettingOf(ini, "DATA", "LAST FILE OPENED"), path.str()) << ReadFile(ini);
        EXPECT_EQ(SettingOf(ini, "DATA", "CLOSED"), "1");
        EXPECT_EQ(fs::exists(home / "share/applications/veltra01return.desktop"), c.registersForTheUser);

        // The return is still good: it opens again with what was entered.
        ASSERT_TRUE(m_doc->OnOpenDocument(path));
        EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "LName"), "Smith");
        EXPECT_EQ(CopyNumbers(Federal(), "USFW2"), (std::vector<uint16_t>{2, 3}));
        EXPECT_TRUE(California()->IsInReturn());
    }
}

// The installed program only reads its program folder: under a prefix
// made read-only, started as a user starts it, with the desktop's per-user
// folders and no settings of its own (the tests' own folders unset), from
// within the program folder, on its first start and on the next, it ends
// cleanly and leaves the prefix as it was. A chmod does not
// stop root, so the tree is compared as well; every file the runs write is
// under the user's folders.
TEST_F(InstallProcessTest, TheInstalledProgramWritesOnlyToTheUsersFolders)
{
    const fs::path home = Scratch("readonly-home");
    fs::remove_all(home);
    const fs::path runtime = home / "runtime";
    const std::vector<fs::path> userFolders = {home / ".config", home / ".local/share", home / ".cache",
                                               home / ".local/state", runtime};
    for (const fs::path& folder : userFolders)
        fs::create_directories(folder);
    fs::permissions(runtime, fs::perms::owner_all);
    FillSampleReturn();
    const fs::path given = home / "Smith 2001.vl1";
    ASSERT_TRUE(m_doc->OnSaveDocument(CString(given.c_str())));

    const std::string prefix = Scratch("readonly-prefix");
    if (fs::exists(prefix))
        RunCommand("chmod -R u+w " + Quoted(prefix));
    fs::remove_all(prefix);
    const Result installed = InstallInto(prefix);
    ASSERT_EQ(installed.status, 0) << installed.output;
    // Writable again at the end, so that the scratch folder can go.
    struct Unlock {
        std::string folder;
        ~Unlock() { RunCommand("chmod -R u+w " + Quoted(folder)); }
    } unlock{prefix};
    const Result locked = RunCommand("chmod -R a-w " + Quoted(prefix));
    ASSERT_EQ(locked.status, 0) << locked.output;
    const auto before = TreeSnapshot(prefix);
    ASSERT_TRUE(before.count("lib/veltra/FEDERAL.DAT"));

    const std::string environment =
        "env -u VELTRA_DATA_DIR -u VELTRA_CONFIG_DIR -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS HOME=" + Quoted(home.string()) +
        " XDG_CONFIG_HOME=" + Quoted(userFolders[0].string()) + " XDG_DATA_HOME=" + Quoted(userFolders[1].string()) +
        " XDG_CACHE_HOME=" + Quoted(userFolders[2].string()) + " XDG_STATE_HOME=" + Quoted(userFolders[3].string()) +
        " XDG_RUNTIME_DIR=" + Quoted(runtime.string()) + " QT_QPA_PLATFORM=offscreen VELTRA_QUIT_AT_IDLE=1 ";
    const fs::path config = userFolders[0] / "Brindle Oaks Software" / "Veltra 2001.ini";
    // The first start is given a return (a new one would wait at the
    // offer to import last year's); the second reopens it by itself.
    struct Case {
        const char* name;
        std::string arguments;
    } cases[] = {
        {"first start, the return given", Quoted(given.string())},
        {"second start, the last return", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunCommand("cd " + Quoted(prefix + "/lib/veltra") + " && timeout 120 " + environment +
                                      Quoted(prefix + "/bin/veltra") + " " + c.arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(SettingOf(config, "DATA", "CLOSED"), "1") << ReadFile(config);
        EXPECT_EQ(SettingOf(config, "DATA", "LAST FILE OPENED"), given.string());
        EXPECT_EQ(TreeSnapshot(prefix), before);
    }
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(home)) {
        if (e.is_directory() || e.path() == given)
            continue;
        bool underAUserFolder = false;
        for (const fs::path& folder : userFolders)
            underAUserFolder |= e.path().string().rfind(folder.string() + "/", 0) == 0;
        EXPECT_TRUE(underAUserFolder) << e.path();
    }
}

}  // namespace

#endif

// The program as a process, under the offscreen platform: the build's own
// and one from a temporary `cmake --install`, each given a return on its
// command line and told to quit at its first idle.
#include <gtest/gtest.h>

#ifdef VELTRA_PROGRAM

#include <filesystem>
#include <string>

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

}  // namespace

#endif

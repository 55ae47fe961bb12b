// View > Calculator: the adding machine when "tallypad.ini" names its
// folder, else the calculator of the settings looked up on PATH, else the
// program the user picks, which is kept. Nothing starts through a shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/CalculatorCommands.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "tests/platform/ScratchFolder.h"

namespace {

class CalculatorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder();
        m_bin = JoinPath(m_folder, "bin");
        ASSERT_TRUE(CreateFolder(m_bin, 0700, true));
        const char* path = std::getenv("PATH");
        // The text is copied because setenv may invalidate the pointer getenv returned. An unset
        // PATH is remembered as an empty string.
        m_oldPath = path ? path : "";
        ::setenv("PATH", ToSystemPath(m_bin).c_str(), 1);
        // The attempt is noted before the outcome is returned, so a start that fails still appears
        // in m_started.
        SetProcessLauncherForTests([this](const std::vector<CString>& argv) {
            std::vector<std::string> words;
            for (const CString& word : argv)
                words.push_back(word.str());
            m_started.push_back(words);
            return m_startSucceeds;
        });
        // A null key removes the whole section, so no MAINDIR left behind can send the program to
        // the adding machine.
        WritePrivateProfileString("DATA", nullptr, nullptr, "tallypad.ini");
        theProfile().DeleteValue("DATA", "CALCULATOR");
    }
    void TearDown() override
    {
        // The launcher's lambda holds this fixture's address and must be gone before the fixture
        // is destroyed.
        SetProcessLauncherForTests(nullptr);
        ::setenv("PATH", m_oldPath.c_str(), 1);
        WritePrivateProfileString("DATA", nullptr, nullptr, "tallypad.ini");
        theProfile().DeleteValue("DATA", "CALCULATOR");
    }

    // Writes the same do-nothing script either way; the mode alone (0700 or 0600) decides whether
    // it counts as a program.
    CString MakeFile(const CString& folder, const char* name, bool executable)
    {
        const CString path = JoinPath(folder, name);
        WriteTextFile(path, "#!/bin/sh\nexit 0\n");
        ::chmod(ToSystemPath(path).c_str(), executable ? 0700 : 0600);
        return path;
    }
    // Questions asked, as their texts (a file dialog by its title).
    std::vector<std::string> Asked()
    {
        std::vector<std::string> asked;
        for (const PromptRecord& r : m_prompter.Asked())
            asked.push_back(r.kind == PromptKind::fileDialog ? "file: " + r.request.title.str() : r.text.str());
        m_prompter.Clear();
        return asked;
    }

    CString m_folder;
    CString m_bin;
    std::string m_oldPath;
    std::vector<std::vector<std::string>> m_started;
    BOOL m_startSucceeds = TRUE;
    CScriptedPrompter m_prompter;
    // Declared after m_prompter, whose address it takes, so it is destroyed first, while the
    // prompter still exists.
    CPrompterScope m_scope{&m_prompter};
};

TEST_F(CalculatorCommandsTest, TheAddingMachineStartsWhereItsSettingsFileSaysWhenItIsThere)
{
    const CString machine = JoinPath(m_folder, "tallypad");
    ASSERT_TRUE(CreateFolder(machine, 0700, true));
    MakeFile(m_bin, "calc.exe", true);
    WritePrivateProfileString("DATA", "MAINDIR", machine, "tallypad.ini");

    // Named but not installed: the calculator of the settings instead.
    StartDeskCalculator(nullptr);
    // The program file appears between two identical calls while MAINDIR stays the same, so its
    // presence alone moves the start from calc.exe to the full path of Tallypad.exe.
    const CString program = MakeFile(machine, "Tallypad.exe", true);
    StartDeskCalculator(nullptr);

    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"calc.exe"}, {program.str()}}));
    EXPECT_TRUE(Asked().empty());
}

TEST_F(CalculatorCommandsTest, AMissingCalculatorIsAskedForOnceThenKeptAndUsed)
{
    // The bin folder is left empty, so the PATH lookup fails and the dialog comes up. The space in
    // the name shows that the path reaches the launcher as one word.
    const CString chosen = MakeFile(m_folder, "my calculator", true);
    m_prompter.QueueFileDialog(TRUE, chosen);
    StartDeskCalculator(nullptr);

    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    // This refers into the prompter's own list, so its checks have to come before the Asked() call
    // that clears that list.
    const FileDialogRequest& request = m_prompter.Asked()[0].request;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, "Select a calculator application file");
    // The words stay; every file is listed, since programs here carry no
    // extension.
    EXPECT_EQ(request.filter, "Calculator Application Files (*.exe)|*||");
    EXPECT_TRUE(request.flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(request.flags & OFN_PATHMUSTEXIST);
    Asked();
    EXPECT_EQ(theProfile().GetProfileString("DATA", "CALCULATOR"), chosen);

    // No answer is queued for this second call: the kept path has to be enough.
    StartDeskCalculator(nullptr);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{chosen.str()}, {chosen.str()}}));
}

TEST_F(CalculatorCommandsTest, AFileThatIsNotAProgramIsRefusedAndAskedForAgain)
{
    const CString text = MakeFile(m_folder, "notes.txt", false);
    m_prompter.QueueFileDialog(TRUE, text);
    m_prompter.QueueMessageBox(IDOK);
    // The cancelled second dialog ends the asking; without it the refusal would lead to a question
    // that has no answer queued.
    m_prompter.QueueFileDialog(FALSE);
    StartDeskCalculator(nullptr);

    const std::vector<std::string> asked = Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "file: Select a calculator application file");
    EXPECT_NE(asked[1].find("\"" + text.str() + "\" is not a program"), std::string::npos) << asked[1];
    EXPECT_EQ(asked[2], "file: Select a calculator application file");
    EXPECT_TRUE(m_started.empty());
    // The default "unset" tells a value that was never written from one stored as empty.
    EXPECT_EQ(theProfile().GetProfileString("DATA", "CALCULATOR", "unset"), "unset");
}

TEST_F(CalculatorCommandsTest, TheDefaultCalculatorIsLookedUpOnThePathAndAFailedStartSaysSo)
{
    MakeFile(m_bin, "calc.exe", true);
    // calc.exe is found on PATH, so the failure comes from the launcher and leads to a message,
    // not to the file dialog.
    m_startSucceeds = FALSE;
    m_prompter.QueueMessageBox(IDOK);
    StartDeskCalculator(nullptr);

    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"calc.exe"}}));
    const std::vector<std::string> asked = Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "The calculator \"calc.exe\" could not be started.");
}

}  // namespace

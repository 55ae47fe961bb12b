// Opening addresses in the browser: which argument vector each browser
// choice starts, what becomes of hostile addresses, and that refusals and
// failed starts are told.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "kit/WebBrowser.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using Argv = std::vector<CString>;
using Runs = std::vector<Argv>;

class WebBrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        theProfile().DeleteSection(kBrowserSection);
        // A fresh folder stands in for the program folder, so the tests decide exactly which files
        // count as the program's own.
        m_program = MakeScratchFolder();
        SetProgramFolderForTests(m_program);
        m_page = JoinPath(m_program, "Help Page.htm");
        WriteTextFile(m_page, "<html></html>");
        SetProcessLauncherForTests([this](const Argv& argv) {
            // The vector is recorded before the result is given, so a start that fails is counted
            // too.
            m_started.push_back(argv);
            return m_startsSucceed;
        });
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        // The launcher captures this fixture and must not stay installed after it is gone.
        SetProcessLauncherForTests(nullptr);
        SetProgramFolderForTests("");
        theProfile().DeleteSection(kBrowserSection);
    }

    // Both values are written each time. Leaving out the second argument therefore clears a
    // command stored by an earlier call.
    static void Choose(int choice, const char* other = "")
    {
        theProfile().WriteProfileInt(kBrowserSection, kBrowserChoiceKey, choice);
        theProfile().WriteProfileString(kBrowserSection, kBrowserOtherKey, other);
    }
    // Opens the address and answers what was started; a refusal expects
    // one message and answers nothing started.
    std::vector<Argv> Open(const CString& address)
    {
        // Only starts made by this call are returned. The prompter is in force just while OpenURL
        // runs, so messages are caught by it without affecting the rest of the test.
        m_started.clear();
        CPrompterScope scope(&m_prompter);
        OpenURL(address);
        return m_started;
    }

    CString m_program;
    CString m_page;
    std::vector<Argv> m_started;
    BOOL m_startsSucceed = TRUE;
    CScriptedPrompter m_prompter;
};

}  // namespace

TEST_F(WebBrowserTest, EachChoiceStartsItsArgumentVector)
{
    const CString url = "http://www.example.com/help?a=1&b=2";
    struct Case {
        int choice;
        const char* other;
        Argv expected;
    };
    // The command is split into words with its quotes removed, and the address takes the
    // placeholder's place wherever it stands in a word, as often as it occurs. So "-u%URL" gives
    // one argument, "-u" followed by the address, and the row with two placeholders gives the
    // program and two arguments that both carry it.
    const Case cases[] = {
        // Not chosen yet: the desktop's handler, and nothing is stored.
        {BROWSER_NOTCHOSEN, "", {"xdg-open", url}},
        {BROWSER_DEFAULT, "", {"xdg-open", url}},
        // The named browsers are never found here: the default serves.
        {BROWSER_EXPLORER, "", {"xdg-open", url}},
        {BROWSER_NETSCAPE, "", {"xdg-open", url}},
        {BROWSER_AOL, "", {"xdg-open", url}},
        {BROWSER_OTHER, "/usr/bin/mybrowser --new-window %URL", {"/usr/bin/mybrowser", "--new-window", url}},
        {BROWSER_OTHER, "\"/opt/My Browser/run\" -u%URL", {"/opt/My Browser/run", "-u" + url}},
        {BROWSER_OTHER, "browser '--url=%URL' --again=%URL", {"browser", "--url=" + url, "--again=" + url}},
        // Without the placeholder the program starts without the address.
        {BROWSER_OTHER, "/usr/bin/mybrowser", {"/usr/bin/mybrowser"}},
        // An empty other command is no command.
        {BROWSER_OTHER, "", {"xdg-open", url}},
        {BROWSER_OTHER, "   ", {"xdg-open", url}},
    };
    for (const Case& c : cases) {
        Choose(c.choice, c.other);
        EXPECT_EQ(Open(url), std::vector<Argv>{c.expected}) << c.choice << " " << c.other;
        EXPECT_TRUE(m_prompter.Asked().empty());
        // Falling back to the default does not rewrite the setting. The Netscape row starts
        // xdg-open, yet the stored choice is still BROWSER_NETSCAPE afterwards.
        EXPECT_EQ(theBrowserSettings().choice, c.choice);
    }
    EXPECT_EQ(theProfile().GetProfileInt(kBrowserSection, kBrowserChoiceKey, -1), BROWSER_OTHER);
}

TEST_F(WebBrowserTest, NothingChosenStoresNothing)
{
    // Choose is not called, so the section is still as empty as SetUp left it.
    EXPECT_EQ(Open("https://example.com/"), (Runs{{"xdg-open", "https://example.com/"}}));
    EXPECT_FALSE(theProfile().HasValue(kBrowserSection, kBrowserChoiceKey));
    EXPECT_EQ(theBrowserSettings().choice, BROWSER_NOTCHOSEN);
}

TEST_F(WebBrowserTest, HostileAddressesStayOneArgument)
{
    Choose(BROWSER_OTHER, "mybrowser -x %URL");
    // Spaces, quotes, semicolons, pipes and command substitutions would each split or change the
    // address if it passed through a shell or were split into words after being put in.
    const char* const addresses[] = {
        "http://example.com/a b c",
        "http://example.com/\"; rm -rf ~; echo \"",
        "http://example.com/?q=1&rm=-rf;ls|cat>x",
        "http://example.com/'$(id)'`id`",
        "mailto:a@example.com?subject=x&body=y;z",
        // The placeholders inside an address are not replaced again.
        "http://example.com/%URL/%1",
    };
    for (const char* a : addresses) {
        EXPECT_EQ(Open(a), (Runs{{"mybrowser", "-x", a}})) << a;
        // Each address is tried with the default browser as well, and the other command is then
        // restored for the next round.
        Choose(BROWSER_DEFAULT);
        EXPECT_EQ(Open(a), (Runs{{"xdg-open", a}})) << a;
        Choose(BROWSER_OTHER, "mybrowser -x %URL");
    }
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(WebBrowserTest, AddressesThatAreNotWebPagesOrOurFilesAreRefused)
{
    // The file exists, so its refusal must come from where it lies and not from its being missing.
    // It is in a second scratch folder, apart from the program folder.
    const CString outside = JoinPath(MakeScratchFolder(), "elsewhere.htm");
    WriteTextFile(outside, "x");
    const CString link = JoinPath(m_program, "link.htm");
    std::filesystem::create_symlink(ToSystemPath(outside), ToSystemPath(link));
    // Several entries are close to acceptable ones: a dash or a space before a web address, a
    // scheme with no host, a line break within the address. A leading dash matters because the
    // started program could take the address for an option.
    const CString refused[] = {
        "-oProxyCommand=evil",
        "--help",
        "-http://example.com/",
        " http://example.com/",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/",
        "/etc/passwd",
        outside,
        link,                               // a link inside that leads out
        m_program + "/../elsewhere.htm",
        "../elsewhere.htm",
        "http://",
        "http://example.com/\nsecond line",
        "",
        m_program,                          // a folder, not a file
    };
    // Refusal must not depend on which browser is chosen, so the whole list runs under both the
    // default and a custom command.
    for (int choice : {BROWSER_DEFAULT, BROWSER_OTHER}) {
        Choose(choice, "mybrowser %URL");
        for (const CString& a : refused) {
            m_prompter.Clear();
            // The refusal shows one message box, which needs an answer queued in advance. Clearing
            // first makes the count below apply to this address alone.
            m_prompter.QueueMessageBox(IDOK);
            EXPECT_TRUE(Open(a).empty()) << a.c_str();
            ASSERT_EQ(m_prompter.Asked().size(), 1u) << a.c_str();
            // Position 0 means that the message begins with these words, not merely that it
            // contains them.
            EXPECT_EQ(m_prompter.Asked()[0].text.Find("Unable to open"), 0) << a.c_str();
        }
    }
}

TEST_F(WebBrowserTest, OurOwnFilesOpenByTheirRealPath)
{
    const CString report = JoinPath(DataFolder(), "report.htm");
    WriteTextFile(report, "<html></html>");
    CString real;
    // The expected path comes from the address check itself, so the test also holds where the data
    // folder is reached through a link.
    ASSERT_TRUE(CheckBrowserAddress(report, &real));
    Choose(BROWSER_DEFAULT);
    EXPECT_EQ(Open(report), (Runs{{"xdg-open", real}}));
    Choose(BROWSER_OTHER, "mybrowser %URL");
    EXPECT_EQ(Open(m_page), (Runs{{"mybrowser", m_page}}));
    // A name of the program folder, found without regard to letter case.
    EXPECT_EQ(Open("help page.HTM"), (Runs{{"mybrowser", m_page}}));
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(WebBrowserTest, CommandsThatCannotBeUsedAreTold)
{
    // None of these may start anything. The first cannot be split into words. In the other two the
    // address would become all or part of the program's name, so that the address would decide
    // what runs.
    const char* const commands[] = {
        "\"/opt/My Browser/run %URL",   // quote left open
        "%URL",                          // the address would be the program
        "%URL.sh --flag",
    };
    for (const char* command : commands) {
        Choose(BROWSER_OTHER, command);
        m_prompter.Clear();
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_TRUE(Open("http://example.com/").empty()) << command;
        ASSERT_EQ(m_prompter.Asked().size(), 1u) << command;
        EXPECT_NE(m_prompter.Asked()[0].text.Find("browser command"), -1) << command;
    }
}

TEST_F(WebBrowserTest, AFailedStartIsTold)
{
    m_startsSucceed = FALSE;
    for (int choice : {BROWSER_DEFAULT, BROWSER_OTHER}) {
        Choose(choice, "mybrowser %URL");
        m_prompter.Clear();
        m_prompter.QueueMessageBox(IDOK);
        // One recorded start means that a failure is reported at once, without trying another
        // browser in its place.
        EXPECT_EQ(Open("http://example.com/").size(), 1u);
        ASSERT_EQ(m_prompter.Asked().size(), 1u);
        EXPECT_EQ(m_prompter.Asked()[0].text.Find("Unable to open http://example.com/."), 0);
    }
    // A real start of a program that is not there says why.
    SetProcessLauncherForTests(nullptr);
    Choose(BROWSER_OTHER, "/nonexistent/veltra-browser %URL");
    m_prompter.Clear();
    m_prompter.QueueMessageBox(IDOK);
    Open("http://example.com/");
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_NE(m_prompter.Asked()[0].text.Find("/nonexistent/veltra-browser"), -1);
}

TEST(SplitCommandLine, WordsAndQuotes)
{
    struct Case {
        const char* line;
        bool ok;
        Argv words;
    };
    // Quotes group characters without ending a word, so x"a b"y becomes "xa by". One kind of quote
    // is an ordinary character inside the other, and an empty pair still makes an empty word. A
    // quote left open is an error.
    const Case cases[] = {
        {"", true, {}},
        {"  a \t b  ", true, {"a", "b"}},
        {"\"a b\" c", true, {"a b", "c"}},
        {"x\"a b\"y 'c \"d' \"\"", true, {"xa by", "c \"d", ""}},
        {"a \"b", false, {}},
        {"a 'b", false, {}},
    };
    for (const Case& c : cases) {
        // The list starts with a word in it to show that old contents are replaced, and that a
        // failed split leaves it empty.
        Argv words{"left over"};
        EXPECT_EQ(SplitCommandLine(c.line, &words), c.ok ? TRUE : FALSE) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

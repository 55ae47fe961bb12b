// The help-book builder, run as the build runs it, and the books the build
// makes, opened as the program opens them.
#include <gtest/gtest.h>

#include <cctype>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/HelpBookFile.h"
#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "interview/HelpTopics.h"
#include "platform/base/Paths.h"
#include "platform/window/Cursor.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"
#include "tests/support/ToolRun.h"
#include "tools/HelpManifest.h"

// The program's module list, which the report window's page reads the return
// through (the module headers do not meet the window headers here).
class CTaxModuleList;
extern CTaxModuleList theModuleList;

namespace {

// A record that cannot be read comes back as "<missing>", so a comparison fails with a readable
// value. The bytes are taken by their count and not up to a NUL, so a NUL stored at the end of a
// record is part of the result.
std::string RecordText(CHelpBookFile& book, const char* name)
{
    std::vector<BYTE> body;
    if (!book.ReadRecord(name, body))
        return "<missing>";
    return std::string(body.begin(), body.end());
}

// The quoted HREF values of a page, in its order.
std::vector<std::string> Links(const std::string& html)
{
    // The search runs on an upper-case copy, so that href and HREF are both found. The copy has
    // the same length, so a position in it is good in html too, and the links are cut from html
    // with their own case.
    std::string upper(html);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> links;
    for (size_t at = upper.find("HREF"); at != std::string::npos; at = upper.find("HREF", at + 4)) {
        size_t i = at + 4;
        // Spaces and equals signs may stand in any mix: HREF = "wages.htm#Tips" gives
        // wages.htm#Tips. When something other than a double quote follows, the word is passed
        // over and the search goes on four characters past its start.
        while (i < html.size() && (html[i] == ' ' || html[i] == '='))
            ++i;
        if (i >= html.size() || html[i] != '"')
            continue;
        const size_t end = html.find('"', i + 1);
        // With no quote left in the rest of the page, no later link could be whole either, so
        // stopping here loses none.
        if (end == std::string::npos)
            break;
        links.push_back(html.substr(i + 1, end - i - 1));
    }
    return links;
}

const char* const kPage = "<HTML><HEAD><TITLE>Wages</TITLE></HEAD><BODY>Wages</BODY></HTML>";

}  // namespace

// Each fault of a manifest stops the build with the manifest's line; a good
// manifest gives a book whose topics and pages the program's reader finds.
TEST(Helpbook, BuildsTheBookOfAManifestAndNamesTheLineOfEachFault)
{
    using namespace std::string_literals;
    // Each message is a piece of the error output, and where it starts with a colon it follows the
    // manifest's path directly, as in path:4: the page. The good manifest also carries a comment,
    // a blank line, a carriage return and spare spaces around the title. The NUL case needs its s
    // suffix: without it the string would end at the NUL and the fault would never reach the tool.
    struct {
        const char* name;
        std::string manifest;
        const char* message;  // null: builds
    } cases[] = {
        {"good",
         "# A comment, then a blank line\n\nTITLE  Tax Guide \r\nTOPIC default = wages.htm\n"
         "TOPIC Wage%20Income = wages.htm#Tips\nFILE wages.htm\nFILE extra.html\n",
         nullptr},
        {"a topic's page with no FILE line", "TITLE Tax Guide\nTOPIC default = wages.htm\nTOPIC Tips = tips.htm\n"
                                             "FILE wages.htm\n",
         ":3: the topic \"Tips\" names the page \"tips.htm\", which no FILE line holds"},
        {"a FILE line whose page is not there", "TITLE Tax Guide\nTOPIC default = wages.htm\nFILE wages.htm\n"
                                                "FILE gone.htm\n",
         ":4: the page"},
        {"a topic twice, in another case", "TITLE Tax Guide\nTOPIC default = wages.htm\nTOPIC Wages = wages.htm\n"
                                           "TOPIC WAGES = wages.htm\nFILE wages.htm\n",
         ":4: the topic \"WAGES\" is already on line 3"},
        {"an empty title", "TITLE   \nTOPIC default = wages.htm\nFILE wages.htm\n", ":1: the TITLE is empty"},
        {"no title", "TOPIC default = wages.htm\nFILE wages.htm\n", ": the manifest has no TITLE"},
        {"no start page", "TITLE Tax Guide\nTOPIC Wages = wages.htm\nFILE wages.htm\n", "no \"default\" topic"},
        {"two pages in one record", "TITLE Tax Guide\nTOPIC default = wages.htm\nFILE wages.htm\nFILE WAGES.html\n",
         ":4: the page \"WAGES.html\" would be stored in the record of \"wages.htm\" (line 3)"},
        {"a page outside the book's folder", "TITLE Tax Guide\nTOPIC default = wages.htm\nFILE ../wages.htm\n",
         ":3: \"../wages.htm\" is not a page file"},
        {"an unknown entry", "TITLE Tax Guide\nTOPICS default = wages.htm\n", ":2: \"TOPICS\" is not an entry"},
        {"a NUL in a title", "TITLE Tax\0Guide\nTOPIC default = wages.htm\nFILE wages.htm\n"s, ":1: the line holds a NUL"},
    };
    for (const auto& c : cases) {
        const CString folder = MakeScratchFolder();
        const std::string manifest = std::string(JoinPath(folder, "manifest.txt").c_str());
        const std::string output = std::string(JoinPath(folder, "BOOK.DAT").c_str());
        // The same two pages are written for each case, so gone.htm and tips.htm have no file
        // behind them.
        WriteTextFile(JoinPath(folder, "wages.htm"), kPage);
        WriteTextFile(JoinPath(folder, "extra.html"), "<HTML><BODY>Extra</BODY></HTML>");
        WriteTextFile(JoinPath(folder, "manifest.txt"), c.manifest);
        const ToolRun run = RunTool({VELTRA_HELPBOOK, manifest, output});
        if (c.message) {
            EXPECT_EQ(run.status, 1) << c.name;
            // rfind with position 0 matches only at the very start, so the output must begin with
            // the manifest's path.
            EXPECT_EQ(run.err.rfind(manifest, 0), 0u) << c.name << ": " << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
            // A refused manifest must leave no book behind, not even a partial one.
            EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        CHelpBookFile book;
        ASSERT_EQ(book.Open(output.c_str()), DATAFILE_OK);
        // The record holds ten bytes: the nine of the title, without the spaces and carriage
        // return around it in the manifest, and a closing NUL.
        EXPECT_EQ(RecordText(book, "TITLE"), "Tax Guide\0"s);
        // A page's record is named by its file name in upper case without the extension. That is
        // why wages.htm and WAGES.html clash in the case above.
        EXPECT_EQ(RecordText(book, "FILE_WAGES"), kPage);
        EXPECT_EQ(RecordText(book, "FILE_EXTRA"), "<HTML><BODY>Extra</BODY></HTML>");
        std::vector<BYTE> topics;
        ASSERT_TRUE(book.ReadRecord("TOPICS", topics));
        CString page;
        // The topic is asked for in another case than the manifest's Wage%20Income, and the page
        // keeps its #Tips part. The empty topic below must give the page of the default topic.
        ASSERT_TRUE(FindHelpTopic(ParseHelpTopics(topics), "wage%20income", &page));
        EXPECT_EQ(page, "wages.htm#Tips");
        ASSERT_TRUE(FindHelpTopic(ParseHelpTopics(topics), "", &page));
        EXPECT_EQ(page, "wages.htm");
    }
}

// Every book the build makes opens through the program's reader at each of
// its topics, and each help link of its pages finds its page.
class BuiltHelpBooks : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        SetTestFontMetrics(true);
        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 0, 0, 620, 520, nullptr, nullptr));
        ASSERT_TRUE(m_page.Create(CRect(0, 0, 600, 500), &m_host, 1000));
        SetProgramFolderForTests(VELTRA_PROGRAM_BIN_DIR);
    }
    // This runs even when an assertion in SetUp failed. The settings are shared by the whole
    // process, so they are put back for the tests that follow, and the page goes before the host
    // window that holds it.
    void TearDown() override
    {
        SetProgramFolderForTests("");
        m_page.DestroyWindow();
        m_host.DestroyWindow();
        SetTestFontMetrics(false);
        CTestInput::Reset();
    }

    CWnd m_host;
    CHTMLWnd m_page;
};

TEST_F(BuiltHelpBooks, EveryTopicAndEveryHelpLinkFindsItsPage)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> manifests;
    for (const fs::directory_entry& entry : fs::directory_iterator(VELTRA_HELP_SOURCE_DIR))
        if (fs::exists(entry.path() / "manifest.txt"))
            manifests.push_back(entry.path() / "manifest.txt");
    // Without this, a wrong source folder would leave the loops below empty and the test would
    // pass with nothing checked.
    ASSERT_FALSE(manifests.empty());
    for (const fs::path& path : manifests) {
        HelpManifest manifest;
        HelpManifestError error;
        ASSERT_TRUE(ParseHelpManifest(ReadTextFile(path.c_str()), &manifest, &error))
            << path << ":" << error.line << ": " << error.message;
        // A book is looked up by its manifest's title in upper case: Tax Guide becomes TAX GUIDE.
        CString book(manifest.title.c_str());
        book.MakeUpper();
        ASSERT_FALSE(HelpBookPath(book).IsEmpty()) << book.c_str() << " is not built";
        for (const HelpManifestTopic& topic : manifest.topics) {
            // Emptied first, so that a topic that is not found cannot pass on the title left by
            // the one before it.
            m_page.Clear();
            ShowHelpBook(book, topic.title.c_str(), &m_page);
            EXPECT_EQ(m_page.GetBookTitle(), manifest.title.c_str()) << book.c_str() << ": " << topic.title;
            EXPECT_FALSE(m_page.GetPageTitle().IsEmpty()) << book.c_str() << ": " << topic.title;
        }
        for (const HelpManifestPage& page : manifest.pages) {
            // The links are read from the source page beside the manifest, then followed in the
            // built book.
            const std::string html = ReadTextFile((path.parent_path() / page.file).c_str());
            for (const std::string& link : Links(html)) {
                const std::string scheme = link.substr(0, link.find(':') + 1);
                static const std::set<std::string> elsewhere = {"http:", "https:", "mailto:", "irspub:",
                                                                "taxform:", "update:"};
                if (link.empty() || link[0] == '#' || elsewhere.count(CString(scheme.c_str()).MakeLower().c_str()))
                    continue;
                // From the page itself, as a click on it follows the link;
                // emptied, so that only the link's own page gives a title.
                ASSERT_TRUE(m_page.LoadTopic(HelpBookPath(book), page.file.c_str())) << page.file;
                m_page.Clear();
                int kind = 0;
                OpenLink(link.c_str(), &kind, &m_page);
                EXPECT_EQ(kind, LINK_HELP);
                EXPECT_FALSE(m_page.GetPageTitle().IsEmpty())
                    << book.c_str() << "/" << page.file << " links to " << link;
            }
        }
    }
}

// The start page of the program's help and a form's page of the tax guide,
// as the help window's page shows them.
TEST_F(BuiltHelpBooks, PagesAsTheReaderSeesThem)
{
    // SetUp turned the test font metrics on; the pictures are taken with them off.
    SetTestFontMetrics(false);
    // The host is on the screen before its first picture is taken.
    CTestInput::PumpUntilIdle();
    const struct {
        const char* book;
        const char* topic;
        const char* picture;
    } shots[] = {
        {"PROGRAM HELP", "", "help-program-start.png"},
        {"TAX GUIDE", "fw2", "help-tax-guide-w2.png"},
        {"FEDERAL INSTRUCTIONS", "f1040", "help-federal-f1040.png"},
    };
    for (const auto& shot : shots) {
        m_page.Clear();
        ShowHelpBook(shot.book, shot.topic, &m_page);
        // An assertion rather than an expectation, so that no picture of an empty page is saved.
        ASSERT_FALSE(m_page.GetPageTitle().IsEmpty()) << shot.book;
        // The page is painted and the waiting messages are handled before the picture is taken
        // from the host, which holds the page as its child.
        m_page.UpdateWindow();
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(m_host.GetSafeHwnd());
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, shot.picture));
    }
}

// The report pages show the return's own figures when the page is bound to
// the federal return, as the report window binds it.
TEST_F(BuiltHelpBooks, AReportPageShowsTheFiguresOfTheReturn)
{
    CModuleScene scene;
    if (!scene.Load())
        return;
    scene.FillSampleReturn();
    // Set again after the scene is loaded and filled, so that the book is looked up among the
    // built ones whatever folder the scene left set.
    SetProgramFolderForTests(VELTRA_PROGRAM_BIN_DIR);
    SetTestFontMetrics(false);
    CTestInput::PumpUntilIdle();
    const FormAddress address = scene.Address(FEDERAL, scene.Copy(FEDERAL, "USWFilingInst"));
    // The report page takes the same rectangle of the same host, so the fixture's page is removed
    // first to keep it out of the picture.
    m_page.DestroyWindow();
    CHTMLWnd report(&theModuleList);
    ASSERT_TRUE(report.Create(CRect(0, 0, 600, 500), &m_host, 1001));
    CTestInput::PumpUntilIdle();
    // The form's address is given before the topic is loaded, so that the page has its return from
    // the start. The address is declared before the report and so outlives it.
    report.SetFormContext(&address);
    ASSERT_TRUE(report.LoadTopic(HelpBookPath("TAX GUIDE"), "USWFilingInst.htm"));
    report.UpdateWindow();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* image = GetWindowImage(m_host.GetSafeHwnd());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "help-tax-guide-filing-instructions.png"));
    // Destroyed while the host still exists, since TearDown knows only the fixture's own page and
    // host.
    report.DestroyWindow();
}

// Help books and links: the topic table, the help requests, and OpenLink
// with every scheme against a recording of where each link went.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AppServices.h"
#include "core/CleanStateMarker.h"
#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "interview/HelpTopics.h"
#include "interview/HelpWindowHost.h"
#include "interview/PublicationDrives.h"
#include "forms/ProgramUpdate.h"
#include "kit/WebBrowser.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/window/Cursor.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ModuleScene.h"
#include "tests/support/ToolRun.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// The range constructor copies by length, so the NULs inside a record reach the parser as data.
std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

TEST(HelpTopics, TheTableIsReadWithinItsRecordAndLookedUpByTitle)
{
    using namespace std::string_literals;
    // The s suffix builds each record from the full length of its literal, so the NULs inside
    // count but the closing one of the literal does not. That is how "A\0a.htm\0B\0b.htm"s comes
    // to end without a NUL. A plain const char* would stop after the first title.
    struct {
        const char* name;
        std::string record;
        const char* key;
        const char* page;  // null: not found
    } cases[] = {
        {"empty topic", "Index\0index.htm\0default\0intro.htm\0"s, "", "intro.htm"},
        {"title in another case", "Filing Status\0status.htm\0"s, "fILING sTATUS", "status.htm"},
        {"first of two equal titles", "Wages\0first.htm\0WAGES\0second.htm\0"s, "wages", "first.htm"},
        {"no table", ""s, "", nullptr},
        {"odd count drops the last title", "A\0a.htm\0Orphan\0"s, "Orphan", nullptr},
        {"odd count keeps the pairs", "A\0a.htm\0Orphan\0"s, "a", "a.htm"},
        {"no final NUL", "A\0a.htm\0B\0b.htm"s, "B", "b.htm"},
        {"a title cut off", "A\0a.htm\0Bro"s, "Bro", nullptr},
        {"an empty title ends the table", "A\0a.htm\0\0B\0b.htm\0"s, "B", nullptr},
    };
    // In the first case the empty key gives intro.htm although Index comes first in the table, so
    // an empty topic means the title "default" and not the first pair. In the last case the empty
    // title after a.htm stops the reading, and the pair of B behind it is not found.
    for (const auto& c : cases) {
        CString page;
        const BOOL found = FindHelpTopic(ParseHelpTopics(Bytes(c.record)), c.key, &page);
        EXPECT_EQ(found != FALSE, c.page != nullptr) << c.name;
        // On a miss only the return value is checked, and nothing is held about what page
        // contains.
        if (c.page) {
            EXPECT_EQ(page, c.page) << c.name;
        }
    }
}

// The help window, as far as links reach it.
class HelpWindow : public IHelpWindowHost {
public:
    // The book path is cut to its file name, so the expected texts do not depend on where the
    // program folder is.
    void ShowHelpWindow(const CString& bookPath, const CString& page) override
    {
        shown.push_back("help window " + std::string(PathFileName(bookPath).c_str()) + " " + page.c_str());
    }
    // An empty book plays a help window that is not open: the answer is FALSE and *bookPath stays
    // as the caller left it.
    BOOL GetHelpWindowBook(CString* bookPath) override
    {
        if (book.IsEmpty())
            return FALSE;
        *bookPath = book;
        return TRUE;
    }
    // An empty searchAnswer plays a search that the user left without picking a page. The search
    // is recorded in either case.
    BOOL SearchTopics(const CString& bookPath, CString* page) override
    {
        shown.push_back("search " + std::string(PathFileName(bookPath).c_str()));
        *page = searchAnswer;
        return !searchAnswer.IsEmpty();
    }

    // A full path, set by a test that needs a help window already open on a book.
    CString book;
    // Stays in force for later searches until a test changes it.
    CString searchAnswer;
    // Searches and pages shown share one list, so their order against each other can be checked.
    std::vector<std::string> shown;
};

// The forms view, as far as links reach it.
class FormsView : public IShellViews {
public:
    // The text is module/form/copy, then addToHistory, then parentMode: "form 2/<id>/1 1 0" is
    // copy 1 of a form in module 2, added to the history, with parent mode 0.
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override
    {
        opened.push_back("form " + std::to_string(address->module) + "/" + std::to_string(address->form) + "/" +
                         std::to_string(address->copy) + " " + std::to_string(addToHistory) + " " +
                         std::to_string(parentMode));
        return TRUE;
    }
    std::vector<std::string> opened;
};

// Runs the real OpenLink between recorders. The process launcher, the forms view and the help
// window are replaced and only write down what reaches them, while m_page is a real page window
// that loads real books. Follow clears the records and opens one link; Went gathers the records
// into one list of texts that a test compares as a whole.
class HelpLinks : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        m_formsScope = std::make_unique<CServiceScope<IShellViews>>(&m_forms);
        m_helpScope = std::make_unique<CServiceScope<IHelpWindowHost>>(&m_help);
        m_folder = MakeScratchFolder();
        CTestInput::Begin();
        // Switched on before the windows are made, because the layout of a page decides whether it
        // has to scroll. TearDown switches it off again for the tests that follow.
        SetTestFontMetrics(true);
        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 100, 100, 420, 320, nullptr, nullptr));
        // The page is 200 pixels high, far less than the 60 lines that stand before the anchor in
        // intro.htm. A jump to the anchor therefore has to move the scroll bar.
        ASSERT_TRUE(m_page.Create(CRect(0, 0, 400, 200), &m_host, 1000));
        // A browser of the user's own, so that web links and desktop
        // documents are told apart in what was started.
        theProfile().WriteProfileInt(kBrowserSection, kBrowserChoiceKey, BROWSER_OTHER);
        // The launcher below sees this command as argv[0] "browser", with the link in the place of
        // %URL as the next argument.
        theProfile().WriteProfileString(kBrowserSection, kBrowserOtherKey, "browser %URL");
        // Nothing is started: the call is recorded and reported as a success. The first word tells
        // the kind of program, the arguments follow, and for a program other than the two known
        // ones its file name comes last. A lone path ending in WiseUpdt becomes "run WiseUpdt".
        SetProcessLauncherForTests([this](const std::vector<CString>& argv) {
            std::string line = argv[0] == "xdg-open" ? "desktop" : argv[0] == "browser" ? "browser" : "run";
            for (size_t i = 1; i < argv.size(); ++i)
                line += " " + std::string(argv[i].c_str());
            if (argv[0] != "xdg-open" && argv[0] != "browser")
                line += " " + std::string(PathFileName(argv[0]).c_str());
            m_went.push_back(line);
            return TRUE;
        });

        // Sixty lines before the anchor put it below the visible part, and sixty after it leave
        // enough text to scroll it into view.
        const std::string intro = "<HTML><HEAD><TITLE>Intro</TITLE></HEAD><BODY>" + std::string(200, 'x') +
                                  Lines(60) + "<A NAME=\"Start\">Start here</A>" + Lines(60) + "</BODY></HTML>";
        // The length 13 is the 12 letters of the title and its closing NUL. A page is stored under
        // FILE_ and its name in upper case without the extension, so "My%20Page.htm" is looked for
        // as FILE_MY PAGE. The two Wages titles differ only in case and lead to different pages,
        // which shows which of them wins.
        MakeBook("PROGRAM HELP.DAT", {{"TITLE", std::string("Program Help", 13)},
                                      {"TOPICS", Topics({"default", "intro.htm", "License Agreement", "license.htm",
                                                         "Wages", "wages.htm", "wages", "other.htm"})},
                                      {"FILE_INTRO", intro},
                                      {"FILE_LICENSE", Page("License")},
                                      {"FILE_WAGES", Page("Wages")},
                                      {"FILE_OTHER", Page("Other")},
                                      {"FILE_MY PAGE", Page("My Page")}});
        // The e-file page has no title in the topic table, so a link must name the page itself to
        // reach it.
        MakeBook("Tax Guide.dat", {{"TOPICS", Topics({"default", "guide.htm"})},
                                   {"FILE_GUIDE", Page("Guide")},
                                   {"FILE_EFINSTRUCTIONS", Page("E-file instructions")}});
        MakeBook("FEDERAL INSTRUCTIONS.DAT", {{"TOPICS", Topics({"default", "fed.htm"})}, {"FILE_FED", Page("Federal")}});
        MakeBook("CA INSTRUCTIONS.DAT", {{"TOPICS", Topics({"default", "ca.htm", "Renters", "rent.htm"})},
                                         {"FILE_CA", Page("California")}});
        MakeBook("NO TOPICS.DAT", {{"FILE_INTRO", Page("No topics")}});
        // Books whose names would reach outside the program folder or are
        // not book names: there, but never opened.
        MakeBook("..\\SECRET.DAT", {{"TOPICS", Topics({"default", "s.htm"})}, {"FILE_S", Page("Secret")}});
        MakeBook("BAD.NAME.DAT", {{"TOPICS", Topics({"default", "s.htm"})}, {"FILE_S", Page("Bad")}});
        // These requests are globals that outlive a test. Without the reset, a topic set by one
        // test would choose the page opened by the next.
        theProgramHelpTopic.Empty();
        theTaxGuideTopic.Empty();
        theInstructionsBook.Empty();
        theInstructionsTopic.Empty();
    }
    void TearDown() override
    {
        // The launcher holds a pointer to this fixture, so it must be gone before the fixture is.
        SetProcessLauncherForTests(nullptr);
        SetMountTableForTests("");
        theProfile().DeleteSection(kBrowserSection);
        // The page is a child of the host, so it is destroyed while its parent still exists.
        m_page.DestroyWindow();
        m_host.DestroyWindow();
        SetTestFontMetrics(false);
        CTestInput::Reset();
    }

    // The title is what Went reports, so pages that a test must tell apart need different titles.
    static std::string Page(const std::string& title)
    {
        return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY>" + title + "</BODY></HTML>";
    }
    static std::string Lines(int n)
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "line<BR>";
        return text;
    }
    // Titles and page names alternate, each closed by a NUL: {"default", "ca.htm"} gives 8 + 7 =
    // 15 bytes. The NUL is added as a char, since adding the string "\0" would append nothing.
    static std::string Topics(std::initializer_list<const char*> texts)
    {
        std::string out;
        for (const char* t : texts)
            out += std::string(t) + '\0';
        return out;
    }
    // Packs the records with the book tool: each body goes into a file of its own, and the tool
    // gets the path of the book followed by one NAME=file argument for each record. The book lands
    // in the program folder, where the links look for it, and not in the scratch folder.
    void MakeBook(const std::string& file, const Records& records)
    {
        std::vector<std::string> args{VELTRA_MKDAT, std::string(JoinPath(ProgramFolder(), file.c_str()).c_str())};
        int n = 0;
        for (const auto& [name, body] : records) {
            // The numbers start at 1 again for each book and overwrite the earlier files. That
            // works because the tool has finished with one book before the next is made.
            const CString part = JoinPath(m_folder, CString("record") + CString(std::to_string(++n).c_str()));
            WriteTextFile(part, body);
            args.push_back(name + "=" + part.c_str());
        }
        // A failed ASSERT leaves only this helper, so SetUp goes on to the next book; gtest then
        // skips the body of the test.
        ASSERT_EQ(RunTool(args).status, 0) << file;
    }
    // Where the link went: what was started, opened, shown or asked, and
    // the page window's page (book, title, scrolled or not).
    std::vector<std::string> Follow(const CString& link, bool withPage, int* kind = nullptr)
    {
        // What earlier links left is dropped, so the result belongs to this link alone.
        m_went.clear();
        m_help.shown.clear();
        m_forms.opened.clear();
        // Blanking the page also takes its book away. A test that needs the page window to show a
        // book already must call OpenLink itself instead of Follow.
        m_page.SetHTML(CString());
        int found = 0;
        OpenLink(link, &found, withPage ? &m_page : nullptr);
        if (kind)
            *kind = found;
        return Went();
    }
    // The order is by kind and not by time: programs started, help window, forms, page window,
    // questions. "run WiseUpdt" ahead of "asked" therefore does not say that the program started
    // before the question.
    std::vector<std::string> Went()
    {
        std::vector<std::string> went = m_went;
        went.insert(went.end(), m_help.shown.begin(), m_help.shown.end());
        went.insert(went.end(), m_forms.opened.begin(), m_forms.opened.end());
        // A page without a title counts as no page, which is what Follow relies on when it blanks
        // the window.
        if (!m_page.GetPageTitle().IsEmpty())
            went.push_back("page " + std::string(PathFileName(m_page.GetBookPath()).c_str()) + " " +
                           m_page.GetPageTitle().c_str() + (m_page.GetScrollPos(SB_VERT) > 0 ? " scrolled" : ""));
        // The questions are taken out of the scene and appear once. The other records are copied
        // and come back at the next call unless the test clears them.
        for (const std::string& asked : m_scene.TakeAsked())
            went.push_back("asked " + asked);
        return went;
    }

    CModuleScene m_scene;
    CString m_folder;
    CWnd m_host;
    CHTMLWnd m_page;
    HelpWindow m_help;
    FormsView m_forms;
    // After the scene, which installs the application's own services.
    std::unique_ptr<CServiceScope<IShellViews>> m_formsScope;
    // Both scopes are declared after the recorders they point to. Members are destroyed in
    // reverse, so the scopes end while m_forms and m_help still exist.
    std::unique_ptr<CServiceScope<IHelpWindowHost>> m_helpScope;
    std::vector<std::string> m_went;
};

using Trail = std::vector<std::string>;

}  // namespace

TEST_F(HelpLinks, EverySchemeInAnyCaseGoesWhereItBelongs)
{
    // The update links need a program of this name in the program folder. The launcher keeps the
    // script from being run.
    WriteTextFile(JoinPath(ProgramFolder(), "WiseUpdt"), "#!/bin/sh\n");
    // The id is looked up by name, so the expected texts hold whatever number the module gives the
    // form.
    const std::string w2 = std::to_string(m_scene.FormId(FEDERAL, "USF1040"));
    // The same help link shows up in two ways. Without a page window the recorder gets the name of
    // the page in upper case, such as LICENSE.HTM; with one, the result is the title read from the
    // loaded page, such as "Guide". The book keeps the spelling of its file even when the link
    // writes it in another case.
    struct {
        const char* link;
        bool withPage;
        int kind;
        Trail went;
    } cases[] = {
        {"http://www.example.com/a", false, LINK_WEB, {"browser http://www.example.com/a"}},
        {"HTTPS://WWW.EXAMPLE.COM/", false, LINK_WEB, {"browser HTTPS://WWW.EXAMPLE.COM/"}},
        {"hTtPs://example.com/x?y=1", true, LINK_WEB, {"browser hTtPs://example.com/x?y=1"}},
        {"mailto:help@example.com", false, LINK_MAIL, {"desktop mailto:help@example.com"}},
        {"MAILTO:HELP@EXAMPLE.COM", false, LINK_MAIL, {"desktop MAILTO:HELP@EXAMPLE.COM"}},
        {"MailTo:Help@example.com", false, LINK_MAIL, {"desktop MailTo:Help@example.com"}},
        {"update:", false, LINK_WEB, {"run WiseUpdt", "asked " + std::string(kUpdateSaveQuestion)}},
        {"UPDATE:now", false, LINK_WEB, {"run WiseUpdt", "asked " + std::string(kUpdateSaveQuestion)}},
        {"taxform:USF1040,1", false, LINK_TAXFORM, {"form 1/" + w2 + "/1 1 0"}},
        {"TAXFORM:usf1040,1", false, LINK_TAXFORM, {"form 1/" + w2 + "/1 1 0"}},
        {"TaxForm:UsF1040, 1", false, LINK_TAXFORM, {"form 1/" + w2 + "/1 1 0"}},
        {"topic:PROGRAM HELP/License Agreement", false, LINK_HELP, {"help window PROGRAM HELP.DAT LICENSE.HTM"}},
        {"TOPIC:tax guide\\default", true, LINK_HELP, {"page Tax Guide.dat Guide"}},
        {"Topic:Tax Guide/", false, LINK_HELP, {"help window Tax Guide.dat GUIDE.HTM"}},
        {"PROGRAM HELP/intro.htm#Start", true, LINK_HELP, {"page PROGRAM HELP.DAT Intro scrolled"}},
        {"program help/intro.htm", true, LINK_HELP, {"page PROGRAM HELP.DAT Intro"}},
        {"Tax Guide/efinstructions.htm", false, LINK_HELP, {"help window Tax Guide.dat EFINSTRUCTIONS.HTM"}},
        {"TAX GUIDE\\EFINSTRUCTIONS.HTM", true, LINK_HELP, {"page Tax Guide.dat E-file instructions"}},
        {"PROGRAM HELP/My%20Page.htm", true, LINK_HELP, {"page PROGRAM HELP.DAT My Page"}},
    };
    m_scene.Prompter().SetUnexpectedHandler(nullptr);
    for (const auto& c : cases) {
        // "update:" is 7 characters long, so both update links match, with or without text behind
        // the colon. Each asks one question and needs one answer ready. Answering No does not keep
        // the updater from starting.
        if (CString(c.link).Left(7).CompareNoCase("update:") == 0)
            m_scene.Prompter().QueueMessageBox(IDNO);
        int kind = 0;
        EXPECT_EQ(Follow(c.link, c.withPage, &kind), c.went) << c.link;
        EXPECT_EQ(kind, c.kind) << c.link;
    }
}

TEST_F(HelpLinks, ABarePageIsOfTheCurrentBook)
{
    // In the page window: the book that window shows.
    ASSERT_TRUE(m_page.LoadTopic(JoinPath(ProgramFolder(), "Tax Guide.dat"), "guide.htm"));
    // OpenLink is called directly because Follow would blank the page and lose the book the link
    // depends on.
    m_went.clear();
    OpenLink("efinstructions.htm", nullptr, &m_page);
    EXPECT_EQ(Went(), (Trail{"page Tax Guide.dat E-file instructions"}));
    // Without one: the help window's book, else nothing.
    m_help.book = JoinPath(ProgramFolder(), "PROGRAM HELP.DAT");
    // The bare page is completed with the book that the recorder reports as open.
    EXPECT_EQ(Follow("wages.htm", false), (Trail{"help window PROGRAM HELP.DAT WAGES.HTM"}));
    m_help.book.Empty();
    EXPECT_EQ(Follow("wages.htm", false), Trail{});
    // A page window that shows no book takes no bare page.
    EXPECT_EQ(Follow("wages.htm", true), Trail{});
}

TEST_F(HelpLinks, LinksThatNameNothingDoNothing)
{
    // The id can be read before California joins the return, while its form links still lead
    // nowhere.
    const std::string ca = std::to_string(m_scene.FormId(CALIFORNIA, "CAF540"));
    // Copy 65537 is 65536 + 1: cut to 16 bits it would become copy 1, which exists, and the link
    // would open the wrong thing. Copy 7 is an ordinary number of a copy that is not there.
    const char* const nothing[] = {
        // Topics without a book, of books that are not there or have no
        // table, and titles the table lacks.
        "topic:PROGRAM HELP", "topic:", "topic:MISSING/default", "topic:NO TOPICS/default",
        "topic:PROGRAM HELP/Not a topic",
        // Book names that are not book names, and a missing page.
        "..\\SECRET/s.htm", "topic:..\\SECRET/default", "BAD.NAME/s.htm", "../PROGRAM HELP/intro.htm",
        "PROGRAM HELP/", "/intro.htm",
        // Form links: copy 0, not a number, an unknown module, a missing
        // copy, a module not in the return.
        "taxform:USF1040,0", "taxform:USF1040,one", "taxform:USF1040", "taxform:ZZF100,1", "taxform:USFNONE,1",
        "taxform:USF1040,7", "taxform:USF1040,65537", "taxform:CAF540,1",
    };
    // Each link is tried both ways, as a page loaded by mistake would show only in the page window
    // and a help request only without one.
    for (const char* link : nothing) {
        EXPECT_EQ(Follow(link, false), Trail{}) << link;
        EXPECT_EQ(Follow(link, true), Trail{}) << link;
    }
    // A copy of a module in the return opens; a link never adds a copy.
    m_scene.JoinCalifornia();
    // Copy 1 is needed below, so it is added if joining the state did not bring one.
    if (!m_scene.Copy(CALIFORNIA, "CAF540"))
        m_scene.AddCopy(CALIFORNIA, "CAF540");
    // Kept for the comparison at the end, which would notice a copy 9 made by the second link.
    const std::vector<uint16_t> before = m_scene.CopyNumbers(CALIFORNIA, "CAF540");
    EXPECT_EQ(Follow("taxform:caf540,1", false), (Trail{"form 2/" + ca + "/1 1 0"}));
    EXPECT_EQ(Follow("taxform:CAF540,9", false), Trail{});
    EXPECT_EQ(m_scene.CopyNumbers(CALIFORNIA, "CAF540"), before);
}

TEST_F(HelpLinks, HelpRequestsShowTheirTopics)
{
    // A book may be asked for by state code, by its full name or by the word Federal. Each becomes
    // the name of the book file in upper case, without the extension.
    struct {
        const char* book;
        const char* expected;
    } books[] = {{"ca", "CA INSTRUCTIONS"},
                 {"federal instructions", "FEDERAL INSTRUCTIONS"},
                 {"Federal", "FEDERAL INSTRUCTIONS"}};
    for (const auto& b : books) {
        SetInstructionsTopic(b.book, "Renters");
        EXPECT_EQ(theInstructionsBook, b.expected) << b.book;
        EXPECT_EQ(theInstructionsTopic, "Renters");
    }
    // An empty topic replaces "Renters" and leads to the start page of the book.
    SetInstructionsTopic("ca", "");
    ShowInstructions();
    EXPECT_EQ(Went(), (Trail{"help window CA INSTRUCTIONS.DAT CA.HTM"}));
    m_help.shown.clear();
    // With no book requested, the federal instructions are the ones shown.
    theInstructionsBook.Empty();
    ShowInstructions();
    EXPECT_EQ(Went(), (Trail{"help window FEDERAL INSTRUCTIONS.DAT FED.HTM"}));
    m_help.shown.clear();
    // Set in lower case to show that the title in the table is matched without regard to case.
    SetProgramHelpTopic("license agreement");
    ShowProgramHelp();
    SetTaxGuideTopic("");
    ShowTaxGuide();
    EXPECT_EQ(Went(), (Trail{"help window PROGRAM HELP.DAT LICENSE.HTM", "help window Tax Guide.dat GUIDE.HTM"}));
    m_help.shown.clear();
    // WAGES fits both titles of the table. The page titled Wages and not Other shows that the
    // first pair wins. As a page window is passed, the help window gets nothing.
    ShowHelpBook("PROGRAM HELP", "WAGES", &m_page);
    EXPECT_EQ(Went(), (Trail{"page PROGRAM HELP.DAT Wages"}));
    // Went would report the page again in the next check, since nothing else clears it.
    m_page.SetHTML(CString());

    // A search follows the page picked, of the book searched unless the
    // page names its own.
    m_help.shown.clear();
    m_help.searchAnswer = "license.htm";
    SearchProgramHelp();
    // The instructions book is still empty from above, so the federal one is searched. The page
    // picked names the Tax Guide and is opened there.
    m_help.searchAnswer = "TAX GUIDE/guide.htm";
    SearchInstructions();
    // Without a page picked, the search leaves its own entry and no help window follows.
    m_help.searchAnswer.Empty();
    SearchTaxGuide();
    EXPECT_EQ(Went(), (Trail{"search PROGRAM HELP.DAT", "help window PROGRAM HELP.DAT LICENSE.HTM",
                            "search FEDERAL INSTRUCTIONS.DAT", "help window Tax Guide.dat GUIDE.HTM",
                            "search Tax Guide.dat"}));
}

TEST_F(HelpLinks, ReadingABookLeavesTheMarkOfAnInterruptedSave)
{
    // FALSE is what an interrupted save leaves behind. It is written before any book is opened, so
    // that the last check shows whether opening them changed it.
    WriteCleanStateMarker(FALSE);
    ShowProgramHelp();
    ShowHelpBook("TAX GUIDE", "", nullptr);
    EXPECT_EQ(Went(), (Trail{"help window PROGRAM HELP.DAT INTRO.HTM", "help window Tax Guide.dat GUIDE.HTM"}));
    EXPECT_FALSE(ReadCleanStateMarker());
}

TEST_F(HelpLinks, PublicationsComeFromTheMountedDiscs)
{
    // Two discs and a hard disk in the mount table; only the second disc
    // holds the publication, in the folder of the Location.
    const CString disc1 = JoinPath(m_folder, "cd1");
    const CString disc2 = JoinPath(m_folder, "my disc");
    const CString disk = JoinPath(m_folder, "hd");
    for (const CString& f : {disc1, disc2, disk})
        ASSERT_TRUE(CreateFolder(JoinPath(f, "IRSPUBS"), 0700, true));
    WriteTextFile(JoinPath(disc1, "IRSPUBS/p1.pdf"), "%PDF");
    // The link asks for p17.pdf in lower case. The file must be found all the same, and the path
    // handed to the desktop has the spelling on the disc.
    WriteTextFile(JoinPath(disc2, "IRSPUBS/P17.PDF"), "%PDF");
    // This file exists only on the ext4 disk, so finding it would mean that a hard disk was
    // searched as a disc.
    WriteTextFile(JoinPath(disk, "IRSPUBS/p501.pdf"), "%PDF");
    // The script is really there, so the refusal below comes from its name and not from a missing
    // file.
    WriteTextFile(JoinPath(disc2, "IRSPUBS/run.sh"), "#!/bin/sh\n");
    const CString table = JoinPath(m_folder, "mounts");
    // Each line gives device, mount point and file system type, and iso9660 and udf are the types
    // taken as discs. A space in a mount point is written as the octal code \040, so the second
    // disc is found only if that is decoded.
    WriteTextFile(table, "proc /proc proc rw 0 0\n"
                         "/dev/sda1 " + std::string(disk.c_str()) + " ext4 rw 0 0\n"
                         "/dev/sr0 " + std::string(disc1.c_str()) + " iso9660 ro 0 0\n"
                         "/dev/sr1 " + std::string(JoinPath(m_folder, "my\\040disc").c_str()) + " udf ro 0 0\n");
    SetMountTableForTests(table);

    // No Location: nothing.
    theProfile().WriteProfileString("IRS Pubs", "Location", "");
    EXPECT_EQ(Follow("irspub:p17.pdf", false), Trail{});

    // The drive letter has no meaning here. What remains, IRSPUBS, is looked for on each disc in
    // the table.
    theProfile().WriteProfileString("IRS Pubs", "Location", "D:\\IRSPUBS");
    int kind = 0;
    EXPECT_EQ(Follow("IRSPUB:p17.pdf", false, &kind),
              (Trail{"desktop " + std::string(JoinPath(disc2, "IRSPUBS/P17.PDF").c_str())}));
    EXPECT_EQ(kind, LINK_PUBLICATION);
    EXPECT_EQ(Follow("irspub:p1.pdf", false), (Trail{"desktop " + std::string(JoinPath(disc1, "IRSPUBS/p1.pdf").c_str())}));

    // Not on any disc: asked until the user gives up.
    const std::string insert = "asked Please insert CD-ROM for Veltra 2001.";
    // Retry searches the discs again, finds nothing and asks a second time; Cancel then ends it.
    // Two answers therefore give two questions.
    m_scene.Prompter().QueueMessageBox(IDRETRY);
    m_scene.Prompter().QueueMessageBox(IDCANCEL);
    EXPECT_EQ(Follow("irspub:p501.pdf", false), (Trail{insert, insert}));

    // Names that are not a document's plain name are refused unasked.
    for (const char* link : {"irspub:run.sh", "irspub:../hd/IRSPUBS/p501.pdf", "irspub:IRSPUBS/p17.pdf",
                             "irspub:..\\p17.pdf", "irspub:", "irspub:p17", "irspub:..pdf"})
        EXPECT_EQ(Follow(link, false, &kind), Trail{}) << link;
    // The kind is set even for a name that is refused.
    EXPECT_EQ(kind, LINK_PUBLICATION);
}

TEST(PublicationDrives, TheFolderOfTheLocationStaysOnTheDisc)
{
    // The drive and a closing backslash are dropped and the rest is joined with slashes, so
    // "D:\\IRS\\PUBS\\" gives "IRS/PUBS". A Location with .. in it gives no folder at all, even
    // where, as in "E:\\a\\..", the steps would cancel out.
    struct {
        const char* location;
        const char* folder;
    } cases[] = {{"D:\\IRSPUBS", "IRSPUBS"},   {"D:\\IRS\\PUBS\\", "IRS/PUBS"}, {"D:", ""},
                 {"IRSPUBS", "IRSPUBS"},       {"D:\\..\\etc", ""},            {"E:\\a\\..", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PublicationFolder(c.location), c.folder) << c.location;
    // Two of the seven lines pass. Three fields are enough, as "x /y udf" shows. Dropped are the
    // line with one field, the ext4 disk, the mount point that is not absolute, and the names
    // whose codes decode to a NUL or a line break.
    EXPECT_EQ(ParseCdromMounts("/dev/sr0 /media/cd\\040rom iso9660 ro 0 0\nx /y udf\nbad\n/dev/sda / ext4 rw 0 0\n"
                               "/dev/sr1 relative iso9660 ro 0 0\n/dev/sr2 /media/a\\000b iso9660 ro 0 0\n"
                               "/dev/sr3 /media/a\\012b udf ro 0 0"),
              (std::vector<CString>{"/media/cd rom", "/y"}));
}

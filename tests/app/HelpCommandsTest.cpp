// The Help and Online menus: the program-help topic and the book chosen
// for what the user looks at, the help books each command prepares and
// shows, the topic search left alone, the publications without their disc,
// and the web pages handed to the browser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AddPasswordDlg.h"
#include "app/AddStates.h"
#include "app/AppCommandIds.h"
#include "app/CheckPasswordDlg.h"
#include "app/HelpContext.h"
#include "app/InterviewBar.h"
#include "app/ResetStateDataDlg.h"
#include "forms/DeleteDlg.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/OrigFormDlg.h"
#include "forms/OverrideDlg.h"
#include "forms/ParentDialog.h"
#include "interview/HelpBooks.h"
#include "interview/HelpWindowHost.h"
#include "interview/SearchHelpDlg.h"
#include "kit/BrowserDlg.h"
#include "kit/ImportDlg.h"
#include "kit/WebBrowser.h"
#include "output/CalculatorDlg.h"
#include "output/TaxPrintDialog.h"
#include "platform/base/Process.h"
#include "platform/base/Service.h"
#include "platform/controls/ComboBox.h"
#include "platform/framework/CmdUI.h"
#include "tests/app/HelpCommandsFixture.h"
#include "tests/interview/HelpBookMaker.h"

namespace {

// Checks the choice of help at two levels. The HelpContext tests call the plain mappings from a
// step, form, dialog or help id to a topic or book. The HelpCommands tests run the program, bring
// a view or dialog to the top, send a menu command and read what reached the recording help window
// or the process launcher. Commands also leave their choice in globals such as
// theProgramHelpTopic, which some tests read. Take() empties the recorder, so each check sees only
// what came since the last one.
struct StepCase {
    int step;
    const char* topic;
};

TEST(HelpContext, EachInterviewStepHasItsTopic)
{
    // Steps without a topic lie between steps that have one, as 2 does between 1 and 3, so an
    // empty answer must not borrow from a neighbour. It stays empty here; GetHelpTopic later turns
    // it into "default".
    const StepCase cases[] = {
        {0, "Home Page"},
        {1, "Step 1. Basic Information"},
        {2, ""},
        {3, "Step 2. Life Events"},
        {6, "Step 2. Life Events"},
        {23, "Step 3. Federal QnA"},
        {28, ""},
        {39, ""},
        {42, "Step 3. Federal QnA"},
        {44, "Step 4. State QnA"},
        {46, ""},
        {48, "Step 5. Review"},
        {52, "Step 6. Filing"},
        {53, "Step 7. Next Year"},
        {-1, ""},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(ProgramHelpTopicOfStep(c.step), c.topic) << "step " << c.step;
}

TEST(HelpContext, TheReportFormsHaveTopicsOfTheirOwnInAnyCase)
{
    // Case is ignored but the whole name has to match: USWTaxCalc2 merely begins like the
    // calculator's form and gets the general topic, as does an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"USWJtVsSep", "Joint vs Separate Return Report"},
        {"USWJTVSSEP", "Joint vs Separate Return Report"},
        {"USWPriorYr", "Prior Year Comparison Report"},
        {"uswtaxcalc", "Tax Calculator"},
        {"USF1040", "Forms Entry Method"},
        {"USWTaxCalc2", "Forms Entry Method"},
        {"", "Forms Entry Method"},
    };
    for (const auto& [form, topic] : cases)
        EXPECT_EQ(ProgramHelpTopicOfForm(form), topic) << form;
}

TEST(HelpContext, EachDialogClassHasItsTopic)
{
    struct DialogCase {
        std::unique_ptr<CObject> dialog;
        const char* topic;
    };
    // Both calculators are one class, so the class can't decide the topic; m_nKind has to be set
    // before the mapping is asked.
    auto savings = std::make_unique<CCalculatorDlg>();
    savings->m_nKind = CALC_SAVINGS;
    auto loan = std::make_unique<CCalculatorDlg>();
    loan->m_nKind = CALC_LOAN;
    // A plain array, since unique_ptr can't be copied out of the initializer list a vector would
    // need. The last two rows, the topic search and a bare CDialog, have no topic.
    DialogCase cases[] = {
        {std::make_unique<CAddPassword>(), "Passwords"},
        {std::make_unique<CCheckPasswordDlg>(), "Passwords"},
        {std::make_unique<CImportDlg>(), "Import Return"},
        {std::make_unique<CParentDialog>(), "Create Child Form"},
        {std::make_unique<CDeleteDlg>(), "Deleting a Form"},
        {std::make_unique<CTaxPrintDialog>(FALSE, 0, nullptr), "Custom Print"},
        {std::make_unique<COrigFormDlg>(), "Supporting forms"},
        {std::make_unique<CDetailedInfoDlg>(), "Add Supporting Details"},
        {std::make_unique<COverrideDlg>(), "Override calculated fields"},
        {std::make_unique<CBrowserDlg>(), "Preferences Menu"},
        {std::make_unique<CResetStateDataDlg>(), "Reset State Data"},
        {std::make_unique<CAddStates>(), "Selecting a State"},
        {std::move(savings), "Savings Calculator"},
        {std::move(loan), "Loan Calculator"},
        {std::make_unique<CSearchHelpDlg>(), ""},
        {std::make_unique<CDialog>(0u), ""},
    };
    for (const DialogCase& c : cases)
        EXPECT_EQ(ProgramHelpTopicOfDialog(*c.dialog), c.topic) << c.dialog->GetRuntimeClass()->m_lpszClassName;
}

TEST(HelpContext, AHelpIdNamesItsBookBeforeTheFirstSeparator)
{
    struct SplitCase {
        const char* helpId;
        const char* book;   // after the empty parts are completed
        const char* topic;
    };
    // A slash splits before a backslash does, even when the backslash comes earlier: ny\a/b gives
    // NY\A and B. The backslash counts only where there is no slash. Without either, the whole id
    // is the topic and the book becomes TAX GUIDE, as for "w2 wages". Program help named as the
    // book is replaced by TAX GUIDE at its default, and its own topic is dropped.
    const SplitCase cases[] = {
        {"CA INSTRUCTIONS/x", "CA INSTRUCTIONS", "X"},
        {"ca instructions\\Wages", "CA INSTRUCTIONS", "WAGES"},
        {"Tax Guide/a\\b", "TAX GUIDE", "A\\B"},
        {"ny\\a/b", "NY\\A", "B"},
        {"program help/x", "TAX GUIDE", "default"},
        {"PROGRAM HELP", "TAX GUIDE", "default"},
        {"w2 wages", "TAX GUIDE", "W2 WAGES"},
        {"CA INSTRUCTIONS/", "CA INSTRUCTIONS", "default"},
    };
    for (const SplitCase& c : cases) {
        CString book, topic;
        // The two calls belong together: splitting can leave a part empty, and completing fills
        // it. The filled-in "default" stays in lower case, while the parts taken from the id come
        // out in upper case.
        SplitHelpId(c.helpId, book, topic);
        CompleteHelpBook(book, topic);
        EXPECT_EQ(book, c.book) << c.helpId;
        EXPECT_EQ(topic, c.topic) << c.helpId;
    }
}

// Notes each page the help window is asked to show, as "BOOK FILE|PAGE"
// (the books name their pages in upper case).
class CRecordingHelpWindow : public IHelpWindowHost {
public:
    void ShowHelpWindow(const CString& bookPath, const CString& page) override
    {
        // Without a slash ReverseFind gives -1, so Mid starts at 0 and keeps the whole name.
        // Dropping the folder keeps the scratch path out of the expected texts.
        CString file = bookPath.Mid(bookPath.ReverseFind('/') + 1);
        shown.push_back(std::string(file.c_str()) + "|" + page.c_str());
    }
    // Returns the notes and leaves the list empty in one move, so a later check can't count an
    // earlier page again.
    std::vector<std::string> Take() { return std::exchange(shown, {}); }
    std::vector<std::string> shown;
};

class HelpCommands : public HelpCommandsFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the program and finds m_fed and m_state, which the
        // forms below are added to.
        HelpCommandsFixture::SetUp();
        // In place of the program's help window, which start-up installed.
        InstallService<IHelpWindowHost>(&m_help);
        m_w2 = AddFormWithCopy(m_fed, "USFW2", "W2 topic");
        m_ca540 = AddFormWithCopy(m_state, "CA540", "540 topic");
        // The explicit length keeps the closing zero in the record: "Program Help" has 12
        // characters and 13 are stored. TOPICS alternates topic and page, and the page home.htm is
        // held in the record FILE_HOME. ADDITIONALPUBS has no topic, so it can't be reached
        // through the table.
        MakeHelpBook(m_folder, "PROGRAM HELP.DAT",
                     {{"TITLE", std::string("Program Help", 13)},
                      {"TOPICS", HelpTopicTable({"default", "home.htm", "Forms Entry Method", "forms.htm",
                                                 "Forms Explorer", "explorer.htm"})},
                      {"FILE_HOME", HelpPage("Home")},
                      {"FILE_FORMS", HelpPage("Forms")},
                      {"FILE_EXPLORER", HelpPage("Explorer")},
                      {"FILE_ADDITIONALPUBS", HelpPage("Publications")}});
        // "W2 topic" matches the help topic given to USFW2 above, which is how that form reaches
        // w2.htm.
        MakeHelpBook(m_folder, "TAX GUIDE.DAT",
                     {{"TITLE", std::string("Tax Guide", 10)},
                      {"TOPICS", HelpTopicTable({"default", "guide.htm", "W2 topic", "w2.htm"})},
                      {"FILE_GUIDE", HelpPage("Guide")},
                      {"FILE_W2", HelpPage("W-2")}});
        // This is the book for the state's forms; "540 topic" ties CA540 to ca540.htm in the same
        // way.
        MakeHelpBook(m_folder, "CA INSTRUCTIONS.DAT",
                     {{"TITLE", std::string("California Instructions", 24)},
                      {"TOPICS", HelpTopicTable({"default", "ca.htm", "540 topic", "ca540.htm"})},
                      {"FILE_CA", HelpPage("California")},
                      {"FILE_CA540", HelpPage("Form 540")}});
    }

    // Asks for the program-help topic without opening help, so the choice can be checked apart
    // from the window.
    static CString Topic()
    {
        CString topic;
        theApp.GetHelpTopic(topic);
        return topic;
    }
    // Asks for the book and topic meant for the form or page on top, again without showing
    // anything.
    static std::pair<std::string, std::string> Book()
    {
        CString book, topic;
        theApp.GetHelpBook(book, topic);
        return {book.str(), topic.str()};
    }

    uint16_t m_w2 = 0;
    uint16_t m_ca540 = 0;
    CRecordingHelpWindow m_help;
};

TEST_F(HelpCommands, TheTopicFollowsTheMainView)
{
    // In the interview, the step chosen in the step bar's list decides;
    // without a choice there is no topic.
    CWnd* bar = static_cast<CMainFrame*>(theApp.m_pMainWnd)->GetTaxBar(ID_INTERVIEW_BAR);
    CWnd* steps = bar ? bar->GetDlgItem(IDC_STEP_COMBO) : nullptr;
    // The highest step chosen below is 44, so the list needs at least 45 entries. With a shorter
    // list or no bar, the interview has no usable choice and the topic must be "default".
    if (steps && steps->SendMessage(CB_GETCOUNT) > 44) {
        for (const auto& [step, topic] : std::vector<std::pair<int, const char*>>{
                 {0, "Home Page"}, {2, "default"}, {44, "Step 4. State QnA"}, {-1, "default"}}) {
            // Selecting -1 clears the choice. Step 2 has no topic of its own, and both cases come
            // back as "default".
            steps->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(step));
            EXPECT_EQ(Topic(), topic) << step;
        }
    } else {
        EXPECT_EQ(Topic(), "default");
    }
    theApp.OpenFormsExplorer(nullptr, FALSE, FALSE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Topic(), "Forms Explorer");
    const std::pair<const char*, const char*> forms[] = {
        {"USWJtVsSep", "Joint vs Separate Return Report"},
        {"USWPriorYr", "Prior Year Comparison Report"},
        {"USWTaxCalc", "Tax Calculator"},
    };
    for (const auto& [form, topic] : forms) {
        // Each form gets a copy as it is added, because ShowForm opens copy 1.
        ShowForm(1, AddFormWithCopy(m_fed, form));
        EXPECT_EQ(Topic(), topic) << form;
    }
    ShowForm(1, m_w2);
    // USFW2 has a help topic of its own, yet program help answers with the general one: a form's
    // own topic serves the book, not this menu item.
    EXPECT_EQ(Topic(), "Forms Entry Method");
    theApp.OpenReport(1, TRUE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Topic(), "Reports Menu");
}

TEST_F(HelpCommands, TheBookFollowsTheFormOrThePage)
{
    using Book_ = std::pair<std::string, std::string>;
    // For a form, the module it belongs to picks the book, and the form's topic is passed on in
    // its original case.
    ShowForm(1, m_w2);
    EXPECT_EQ(Book(), Book_("TAX GUIDE", "W2 topic"));
    ShowForm(2, m_ca540);
    EXPECT_EQ(Book(), Book_("CA INSTRUCTIONS", "540 topic"));
    // These answers come from the help ids in the fixture's script. "CA Instructions/Wages" splits
    // into book and topic, "program help/Home" falls back to the guide's default, and "w2 topic"
    // has no separator, so it becomes a topic of the guide. HomePage carries no id at all.
    const std::pair<const char*, Book_> pages[] = {
        {"Wages", {"CA INSTRUCTIONS", "WAGES"}},
        {"Helpful", {"TAX GUIDE", "default"}},
        {"Plain", {"TAX GUIDE", "W2 TOPIC"}},
        {"HomePage", {"TAX GUIDE", "default"}},
    };
    for (const auto& [page, book] : pages) {
        ShowPage(page);
        EXPECT_EQ(Book(), book) << page;
    }
}

TEST_F(HelpCommands, EachRequestPreparesEveryBookAndShowsItsOwn)
{
    // The state's form comes first on purpose: it moves the instructions to the California book,
    // so the federal form after it has something to put back.
    ShowForm(2, m_ca540);
    Command(ID_HELP_TAX_GUIDE);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"CA INSTRUCTIONS.DAT|CA540.HTM"});
    // Only the instructions page was shown, but the same command has also set the program-help
    // topic for the view on top.
    EXPECT_EQ(theProgramHelpTopic, "Forms Entry Method");
    EXPECT_EQ(theInstructionsBook, "CA INSTRUCTIONS");

    ShowForm(1, m_w2);
    Command(ID_HELP_TAX_GUIDE);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"TAX GUIDE.DAT|W2.HTM"});
    // The instructions are back at the federal book's default.
    EXPECT_EQ(theInstructionsBook, "FEDERAL INSTRUCTIONS");
    EXPECT_EQ(theInstructionsTopic, "default");

    theApp.OpenFormsExplorer(nullptr, FALSE, FALSE);
    CTestInput::PumpUntilIdle();
    // "Forms Explorer" is listed in the book's topic table as explorer.htm, which is why that page
    // is expected and not home.htm.
    Command(ID_HELP_PROGRAM_HELP);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"PROGRAM HELP.DAT|EXPLORER.HTM"});
    // F1 reaches the program help through the main window's help.
    Command(ID_HELP);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"PROGRAM HELP.DAT|EXPLORER.HTM"});
}

TEST_F(HelpCommands, ProgramHelpOverTheTopicSearchDoesNothing)
{
    CSearchHelpDlg search(theApp.m_pMainWnd);
    search.m_strBookPath = HelpBookPath("PROGRAM HELP");
    // A marker no mapping returns: if it survives, the command left the topic untouched and didn't
    // merely set the same value again.
    theProgramHelpTopic = "unchanged";
    // DoModal doesn't return until the dialog closes, so the steps are handed over beforehand and
    // run while it is up. The last step has to cancel the dialog, or the test would never get past
    // DoModal.
    CModalSteps steps({[&] {
        ASSERT_EQ(Popup(), &search);
        Command(ID_HELP_PROGRAM_HELP);
        Command(ID_HELP_TAX_GUIDE);
        Press(&search, IDCANCEL);
    }});
    search.DoModal();
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(m_help.Take().empty());
    EXPECT_EQ(theProgramHelpTopic, "unchanged");
    // The same command works once the search is closed, so it was the dialog that held it back.
    // With no step chosen in the interview the topic is "default", listed as home.htm.
    Command(ID_HELP_PROGRAM_HELP);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"PROGRAM HELP.DAT|HOME.HTM"});
}

TEST_F(HelpCommands, ADialogsHelpButtonOpensItsTopic)
{
    // The dialog lies over the interview, and its topic must win over that of the view behind it.
    CResetStateDataDlg dialog(theApp.m_pMainWnd);
    CModalSteps steps({[&] {
        ASSERT_EQ(Popup(), &dialog);
        EXPECT_EQ(Topic(), "Reset State Data");
        // Help is pressed while the dialog is still open, since the topic is taken from the dialog
        // on top; cancelling comes after.
        Press(&dialog, IDHELP);
        Press(&dialog, IDCANCEL);
    }});
    dialog.DoModal();
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(theProgramHelpTopic, "Reset State Data");
    // The book has no such topic: the help window shows nothing.
    EXPECT_TRUE(m_help.Take().empty());
}

TEST_F(HelpCommands, IrsPublicationsNeedTheirLocation)
{
    // The fixture's SetUp removed the location, so this first command has nothing to go by and
    // shows no page.
    Command(ID_HELP_IRS_PUBLICATIONS);
    EXPECT_TRUE(m_help.Take().empty());
    // Having the value stored is enough for the page to appear; the test creates no such folder.
    // The page is named directly, as no topic in the book leads to it.
    theProfile().WriteProfileString("IRS Pubs", "Location", "/media/cdrom/IRSPUBS");
    Command(ID_HELP_IRS_PUBLICATIONS);
    EXPECT_EQ(m_help.Take(), std::vector<std::string>{"PROGRAM HELP.DAT|ADDITIONALPUBS.HTM"});
    theProfile().DeleteValue("IRS Pubs", "Location");
}

TEST_F(HelpCommands, TheWebPagesOpenTheirSettingsOrTheirDefaults)
{
    // With no browser chosen, addresses go to xdg-open; with the Online section gone, the commands
    // fall back to their built-in addresses.
    theProfile().DeleteValue(kBrowserSection, kBrowserChoiceKey);
    theProfile().DeleteSection("Online");
    std::vector<std::vector<std::string>> started;
    // The lambda holds a reference to the local list above, so it has to be taken out again before
    // this test ends.
    SetProcessLauncherForTests([&](const std::vector<CString>& argv) {
        std::vector<std::string> words;
        for (const CString& word : argv)
            words.push_back(word.str());
        started.push_back(words);
        return TRUE;
    });
    const std::pair<UINT, const char*> pages[] = {
        {ID_ONLINE_HOME_PAGE, "https://www.example.com/"},
        {ID_ONLINE_TAX_CENTER, "https://www.example.com/"},
        {ID_ONLINE_TAX_TIPS, "https://www.example.com/taxtips/"},
        {ID_ONLINE_TAX_LAW_UPDATES, "https://www.example.com/lawupdates/"},
        {ID_ONLINE_TAX_LINKS, "https://www.example.com/links/"},
        {ID_ONLINE_FORMS_AND_PUBS, "https://www.example.com/formsandpubs/"},
        {ID_ONLINE_IRS_FAQ, "https://www.example.com/irsfaq/"},
        {ID_ONLINE_RELEASE_DATES, "https://www.example.com/releasedates/"},
        {ID_ONLINE_EFILE_FAQ, "https://www.example.com/efilefaq/"},
        {ID_ONLINE_SUPPORT, "https://www.example.com/support/"},
        {ID_ONLINE_TAX_CALENDAR, "https://www.example.com/calendar/"},
        {ID_ONLINE_SUGGESTION, "https://www.example.com/suggestion/"},
    };
    for (const auto& [id, address] : pages) {
        Command(id);
        // Exactly one start is required before back() is read: back() on an empty list is
        // undefined, and a second start would be a fault of the command.
        ASSERT_EQ(started.size(), 1u) << id;
        EXPECT_EQ(started.back(), (std::vector<std::string>{"xdg-open", address})) << id;
        started.clear();
    }
    // The setting names the page; the tool bar's web button shares the
    // home page's.
    theProfile().WriteProfileString("Online", "HomePage", "https://home.example.org/veltra");
    // The settings are written while the program runs and must count at the very next command,
    // without a restart.
    theProfile().WriteProfileString("Online", "TaxTips", "https://tips.example.org/");
    for (const auto& [id, address] : std::vector<std::pair<UINT, const char*>>{
             {ID_ONLINE_TAX_CENTER, "https://home.example.org/veltra"},
             {ID_ONLINE_TAX_TIPS, "https://tips.example.org/"}}) {
        Command(id);
        ASSERT_EQ(started.size(), 1u) << id;
        EXPECT_EQ(started.back(), (std::vector<std::string>{"xdg-open", address})) << id;
        started.clear();
    }
    // Done before the local list goes out of scope, since the launcher would otherwise keep a
    // reference to it.
    SetProcessLauncherForTests(nullptr);
    theProfile().DeleteSection("Online");
}

TEST_F(HelpCommands, TheMenusItemsAreEnabledAndTheRetiredCommandsDoNothing)
{
    const UINT ids[] = {ID_HELP_PROGRAM_HELP, ID_HELP_TAX_GUIDE, ID_HELP_SEARCH_PROGRAM_HELP,
                        ID_HELP_SEARCH_INSTRUCTIONS, ID_HELP_SEARCH_TAX_GUIDE, ID_HELP_IRS_PUBLICATIONS,
                        ID_ONLINE_HOME_PAGE, ID_ONLINE_TAX_TIPS, ID_ONLINE_SUGGESTION, ID_FILE_PRINT_RETURN,
                        ID_FILE_PREVIEW_RETURN, ID_REPORTS_NATIONAL_AVERAGES, ID_REPORTS_JOINT_VS_SEPARATE,
                        ID_REPORTS_PRIOR_YEAR, ID_REPORTS_FILING_INSTRUCTIONS, ID_REPORTS_TAX_CALCULATOR,
                        ID_REPORTS_PREVISTA, ID_PREFS_AUTOSAVE, ID_PREFS_AUTOBACKUP, ID_VIEW_BOOKMARKS,
                        ID_VIEW_SEARCH, ID_STATE_TOUR};
    for (UINT id : ids) {
        CTestCmdUI ui;
        ui.m_nID = id;
        // TRUE asks for the item to be disabled when nothing handles its command, so an enabled
        // item also shows that a handler was found from the main window.
        ui.DoUpdate(theApp.m_pMainWnd, TRUE);
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
    // The view is compared by pointer: opening another view, even of the same kind, would be
    // noticed.
    CWnd* top = Top();
    for (UINT id : {ID_VIEW_BOOKMARKS, ID_VIEW_SEARCH, ID_STATE_TOUR})
        Command(id);
    EXPECT_EQ(Top(), top);
    EXPECT_TRUE(m_help.Take().empty());
}

}  // namespace

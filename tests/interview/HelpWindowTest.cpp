// The help window and its topic search: one window made on the first
// request, its own Back / Forward over the pages it showed, the book list,
// the search dialog's typing, and printing the page shown into a PDF file.
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "interview/HelpDialog.h"
#include "interview/HelpDialogIds.h"
#include "interview/SearchHelpDlg.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ToolTip.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/dialogs/PrintDialogIds.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/gdi/ImageBuffer.h"
#include "kit/TaxMessages.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/interview/HelpBookMaker.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

using Trail = std::vector<std::string>;

std::string Page(const std::string& title, const std::string& body = std::string()) { return HelpPage(title, body); }

std::string Topics(std::initializer_list<const char*> texts) { return HelpTopicTable(texts); }

// The number of page objects of a PDF file: "/Type /Page" and not /Pages.
int PdfPageCount(const CString& path)
{
    // Only what stands uncompressed in the file can be found, so the count depends on page objects
    // being written as plain text.
    const std::string pdf = ReadTextFile(path);
    int pages = 0;
    for (size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
        // Skips the 5 characters of "/Type" and then any blanks or line breaks before the value. p
        // can reach the end of the text but not pass it, so the compare below stays within its
        // range.
        size_t p = at + 5;
        while (p < pdf.size() && (pdf[p] == ' ' || pdf[p] == '\n' || pdf[p] == '\r'))
            ++p;
        // The character after "/Page" decides: in "/Type /Pages" it is the letter s, so the page
        // tree node is not counted. The cast is needed because isalpha is undefined for negative
        // char values.
        if (pdf.compare(p, 5, "/Page") == 0 && (p + 5 >= pdf.size() || !std::isalpha(static_cast<unsigned char>(pdf[p + 5]))))
            ++pages;
    }
    return pages;
}

// The test counts pages with this printer and then picks it in the print dialog, so both numbers
// come from the same paper and metrics.
DEVNAMES PdfPrinter()
{
    DEVNAMES n;
    n.device = kPdfPrinterName;
    n.driver = kPdfPrinterDriver;
    return n;
}

// Works on the real help window, theHelpDialog, which is a global and not made anew for each test.
// Requests reach it through the host put in place by m_hostScope. Shown and Visited turn its state
// into texts to compare. Dialogs that block are driven by Steps, which must be called before the
// action that opens them.
class HelpWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        m_folder = MakeScratchFolder();
        CTestInput::Begin();
        std::string guide;
        // Twelve paragraphs make the page too long for one printed sheet, which the print test
        // requires.
        for (int i = 0; i < 12; ++i)
            guide += "<P>Your filing status decides which tax table and standard deduction apply to you. "
                     "Married couples may file jointly or separately; a qualifying widow(er) keeps the joint "
                     "rates for two years after the year of death.</P>";
        // The pages One to Four are missing from the topic table on purpose: they are opened by
        // page name to fill the list of visited pages.
        MakeBook("PROGRAM HELP.DAT", {{"TITLE", std::string("Program Help", 13)},
                                      {"TOPICS", Topics({"default", "intro.htm", "License Agreement", "license.htm"})},
                                      {"FILE_INTRO", Page("Welcome")},
                                      {"FILE_LICENSE", Page("License")},
                                      {"FILE_ONE", Page("One")},
                                      {"FILE_TWO", Page("Two")},
                                      {"FILE_THREE", Page("Three")},
                                      {"FILE_FOUR", Page("Four")}});
        // The titles are out of order, with "default" among them and Wages twice with different
        // pages. The search test needs all three: sorting, leaving out the start page, and
        // choosing between equal titles.
        MakeBook("Tax Guide.dat",
                 {{"TITLE", std::string("Tax Guide", 10)},
                  {"TOPICS", Topics({"Wages", "wages.htm", "default", "guide.htm", "Alimony", "alimony.htm",
                                     "Adoption credit", "adopt.htm", "Withholding", "withhold.htm", "Wages",
                                     "other.htm"})},
                  {"FILE_GUIDE", Page("Guide")},
                  {"FILE_WAGES", Page("Wages and salaries")},
                  {"FILE_ALIMONY", Page("Alimony")},
                  {"FILE_FILING", Page("Filing Status", guide)}});
        // Has no TITLE record, which the test of the window's caption uses.
        MakeBook("FEDERAL INSTRUCTIONS.DAT", {{"TOPICS", Topics({"default", "fed.htm"})}, {"FILE_FED", Page("Federal")}});
        MakeBook("CA INSTRUCTIONS.DAT", {{"TITLE", std::string("California Instructions", 24)},
                                         {"TOPICS", Topics({"default", "ca.htm", "Renters", "rent.htm"})},
                                         {"FILE_CA", Page("California")},
                                         {"FILE_RENT", Page("Renters")}});
        MakeBook("NO TOPICS.DAT", {{"FILE_INTRO", Page("No topics")}});
        // Globals again: a topic left by another test would change which page a request opens.
        theProgramHelpTopic.Empty();
        theTaxGuideTopic.Empty();
        theInstructionsBook.Empty();
        theInstructionsTopic.Empty();
    }
    void TearDown() override
    {
        // The hook holds a pointer to the fixture, so it is removed before anything else is taken
        // down.
        CTestInput::SetWaitHook(nullptr);
        // A window left open would keep its pages and its book for the next test, which counts on
        // starting without one.
        if (theHelpDialog.GetSafeHwnd())
            theHelpDialog.DestroyWindow();
        CTestInput::Reset();
    }

    void MakeBook(const std::string& file, const HelpRecords& records) { MakeHelpBook(m_folder, file, records); }
    static CString Book(const char* name) { return HelpBookPath(name); }

    // Runs the steps one at a time whenever a modal loop waits.
    void Steps(std::vector<std::function<void(HWND dialog)>> steps)
    {
        // Replaces steps left from an earlier call. Steps whose dialog does not open are simply
        // not run and no failure is reported, so a test must also check the result of what they
        // do.
        m_steps.assign(steps.begin(), steps.end());
        CTestInput::SetWaitHook([this] {
            // With nothing left to do the dialog would wait forever, so the test fails here
            // instead.
            if (m_steps.empty()) {
                ADD_FAILURE() << "a dialog waits, and no step is left to end it";
                return false;
            }
            // The step is taken off the queue before it runs, because it may open a further dialog
            // whose own loop then asks for the next step.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step(GetTopModalWindow());
            return true;
        });
    }
    // Pumping afterwards lets the click be handled before the caller looks at the result. If the
    // click opens a modal dialog, its whole loop runs inside this call.
    static void Click(CWnd& button)
    {
        CTestInput::Click(button.m_hWnd, CPoint(6, 6));
        CTestInput::PumpUntilIdle();
    }
    static void ChooseBook(int item)
    {
        CHelpBookCombo& list = theHelpDialog.BookList();
        list.SetCurSel(item);
        // Setting the selection from code sends no notification, so the message a user's choice
        // would cause is sent by hand.
        theHelpDialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HELP_BOOK, CBN_SELENDOK), HandleToLParam(list.m_hWnd));
    }
    // The page shown, its book, and the state of Back and Forward.
    static std::string Shown()
    {
        CHTMLWnd* page = theHelpDialog.GetPage();
        // Also the answer once the window has been closed.
        if (!page)
            return "no window";
        // The endings stand for enabled buttons: "License of PROGRAM HELP.DAT back" means that
        // Back can be clicked and Forward cannot.
        return std::string(page->GetPageTitle().c_str()) + " of " + PathFileName(page->GetBookPath()).c_str() +
               (theHelpDialog.BackButton().IsWindowEnabled() ? " back" : "") +
               (theHelpDialog.ForwardButton().IsWindowEnabled() ? " forward" : "");
    }
    // Entries are book and page in upper case, such as "PROGRAM HELP/ONE.HTM", with the oldest
    // first. Pages that Back has stepped away from are still in it.
    static Trail Visited()
    {
        Trail out;
        for (const CString& entry : theHelpDialog.GetVisited())
            out.push_back(entry.c_str());
        return out;
    }

    CModuleScene m_scene;
    CString m_folder;
    // For the life of the fixture, help requests go to the real window host.
    CServiceScope<IHelpWindowHost> m_hostScope{&theHelpWindowHost};
    std::deque<std::function<void(HWND)>> m_steps;
};

}  // namespace

TEST_F(HelpWindow, TheFirstRequestMakesTheWindowAndLaterOnesReuseIt)
{
    EXPECT_EQ(Shown(), "no window");
    ShowProgramHelp();
    ASSERT_TRUE(theHelpDialog.GetSafeHwnd());
    // Kept to show that later requests fill this same window and do not make another.
    const HWND first = theHelpDialog.m_hWnd;
    EXPECT_TRUE(theHelpDialog.IsWindowVisible());
    EXPECT_TRUE(theHelpDialog.IsKindOf(RUNTIME_CLASS(CHelpDialog)));
    EXPECT_EQ(theHelpDialog.GetWindowText(), "Program Help - Veltra 2001");
    EXPECT_EQ(Shown(), "Welcome of PROGRAM HELP.DAT");
    CRect r;
    theHelpDialog.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 520);
    EXPECT_EQ(r.Height(), 360);

    // A page without a book is looked for in the book the help window shows, here PROGRAM HELP.
    OpenLink("license.htm", nullptr, nullptr);
    EXPECT_EQ(theHelpDialog.m_hWnd, first);
    EXPECT_EQ(Shown(), "License of PROGRAM HELP.DAT back");
    OpenLink("CA INSTRUCTIONS/rent.htm", nullptr, nullptr);
    EXPECT_EQ(theHelpDialog.GetWindowText(), "California Instructions - Veltra 2001");
    // A book without a title: the program's name alone.
    ShowInstructions();
    EXPECT_EQ(theHelpDialog.GetWindowText(), "Veltra 2001");
    // Moving to another book does not start a new list: the pages of three books stand in one.
    EXPECT_EQ(Visited(), (Trail{"PROGRAM HELP/INTRO.HTM", "PROGRAM HELP/LICENSE.HTM", "CA INSTRUCTIONS/RENT.HTM",
                                "FEDERAL INSTRUCTIONS/FED.HTM"}));

    // The user cannot drag it smaller than 480 by 360.
    CTestInput::UserResize(theHelpDialog.m_hWnd, 300, 200);
    theHelpDialog.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), CHelpDialog::kMinWidth);
    EXPECT_EQ(r.Height(), CHelpDialog::kMinHeight);
    // Above the minimum the size asked for is kept.
    CTestInput::UserResize(theHelpDialog.m_hWnd, 700, 500);
    theHelpDialog.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 700);

    // Closing destroys the window and forgets its pages; the next request
    // starts a new list.
    CTestInput::CloseBox(theHelpDialog.m_hWnd);
    // The window is gone only after the messages of the click have been handled.
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(theHelpDialog.GetSafeHwnd());
    EXPECT_TRUE(theHelpDialog.GetVisited().empty());
    // The value -1 stands for no current page.
    EXPECT_EQ(theHelpDialog.GetCurrent(), -1);
    OpenLink("license.htm", nullptr, nullptr);
    EXPECT_FALSE(theHelpDialog.GetSafeHwnd()) << "a bare page needs a book the help window shows";
    ShowHelpBook("PROGRAM HELP", "License Agreement", nullptr);
    ASSERT_TRUE(theHelpDialog.GetSafeHwnd());
    // The list has one entry and Back is disabled, so nothing of the closed window came back.
    EXPECT_EQ(Visited(), Trail{"PROGRAM HELP/LICENSE.HTM"});
    EXPECT_EQ(Shown(), "License of PROGRAM HELP.DAT");
}

TEST_F(HelpWindow, BackAndForwardWalkThePagesItShowed)
{
    // Leaves three entries with the last one current, which is where the steps below begin.
    for (const char* page : {"ONE.HTM", "TWO.HTM", "THREE.HTM"})
        ShowHelpWindow(Book("PROGRAM HELP"), page);
    // The steps build on each other, so their order matters. The two clicks that change nothing
    // are made at the ends of the list, where the button is disabled.
    struct {
        const char* step;  // Back, Forward or a page
        const char* shown;
    } steps[] = {
        {"Back", "Two of PROGRAM HELP.DAT back forward"},
        {"Back", "One of PROGRAM HELP.DAT forward"},
        // Disabled at the first entry.
        {"Back", "One of PROGRAM HELP.DAT forward"},
        {"Forward", "Two of PROGRAM HELP.DAT back forward"},
        {"Forward", "Three of PROGRAM HELP.DAT back"},
        {"Forward", "Three of PROGRAM HELP.DAT back"},
        {"Back", "Two of PROGRAM HELP.DAT back forward"},
        // A new page after Back drops what was after the current one.
        {"four.htm", "Four of PROGRAM HELP.DAT back"},
        {"Back", "Two of PROGRAM HELP.DAT back forward"},
    };
    for (const auto& s : steps) {
        const std::string step = s.step;
        if (step == "Back")
            Click(theHelpDialog.BackButton());
        else if (step == "Forward")
            Click(theHelpDialog.ForwardButton());
        else
            OpenLink(s.step, nullptr, nullptr);
        EXPECT_EQ(Shown(), s.shown) << step;
    }
    // THREE was dropped when FOUR opened from TWO. The last Back keeps FOUR in the list and makes
    // TWO, at index 1, the current entry.
    EXPECT_EQ(Visited(), (Trail{"PROGRAM HELP/ONE.HTM", "PROGRAM HELP/TWO.HTM", "PROGRAM HELP/FOUR.HTM"}));
    EXPECT_EQ(theHelpDialog.GetCurrent(), 1);
}

TEST_F(HelpWindow, APageIsFiledUnderTheBookItCameFrom)
{
    // The federal instructions have no item: the list keeps Tax Guide, but
    // the page is filed under its own book, and Back finds it there.
    ShowTaxGuide();
    // No instructions book has been requested, so this opens the federal one.
    ShowInstructions();
    EXPECT_EQ(theHelpDialog.GetSelectedBook(), "TAX GUIDE");
    ShowHelpWindow(Book("TAX GUIDE"), "ALIMONY.HTM");
    EXPECT_EQ(Visited(), (Trail{"TAX GUIDE/GUIDE.HTM", "FEDERAL INSTRUCTIONS/FED.HTM", "TAX GUIDE/ALIMONY.HTM"}));
    // Goes from Alimony to the entry before it, which must load from the federal book although the
    // list has Tax Guide selected.
    Click(theHelpDialog.BackButton());
    EXPECT_EQ(Shown(), "Federal of FEDERAL INSTRUCTIONS.DAT back forward");
    // A bare page then is of the book shown.
    theHelpDialog.SendMessage(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>("fed.htm"));
    EXPECT_EQ(Visited().back(), "FEDERAL INSTRUCTIONS/FED.HTM");
}

TEST_F(HelpWindow, ChoosingABookReturnsToItsLastPageElseItsTopic)
{
    // Both requests are made before the window exists. They decide what a book that has not been
    // visited opens with.
    SetProgramHelpTopic("License Agreement");
    SetInstructionsTopic("ca", "Renters");
    ShowHelpWindow(Book("TAX GUIDE"), "wages.htm");
    CHelpBookCombo& list = theHelpDialog.BookList();
    ASSERT_EQ(list.GetCount(), 3);
    CString state;
    // Only the ending is checked, 13 characters with the space before it; the words in front of it
    // are left open.
    list.GetLBText(2, state);
    EXPECT_EQ(state.Right(13), " Instructions");
    EXPECT_EQ(list.GetCurSel(), 1);

    // Each choice adds an entry at the end, so Back is enabled and Forward is not. The topic of
    // the Tax Guide would be its Guide page, so getting Wages and salaries back shows that the
    // last visit wins over the topic.
    struct {
        int item;
        const char* shown;
        const char* selected;
    } choices[] = {
        // Not visited yet: the book's topic of the next request.
        {0, "License of PROGRAM HELP.DAT back", "PROGRAM HELP"},
        {2, "Renters of CA INSTRUCTIONS.DAT back", "CA INSTRUCTIONS"},
        // Visited: the last page of the book, not its topic.
        {1, "Wages and salaries of Tax Guide.dat back", "TAX GUIDE"},
        {0, "License of PROGRAM HELP.DAT back", "PROGRAM HELP"},
    };
    for (const auto& c : choices) {
        ChooseBook(c.item);
        EXPECT_EQ(Shown(), c.shown) << c.item;
        EXPECT_EQ(theHelpDialog.GetSelectedBook(), c.selected) << c.item;
    }
    // Another state's book, not the one of the next request: its start page.
    SetInstructionsTopic("federal", "");
    ShowHelpWindow(Book("TAX GUIDE"), "guide.htm");
    // Closing makes the window forget that Renters was visited; otherwise choosing the state book
    // would return to that page.
    theHelpDialog.SendMessage(WM_CLOSE);
    ShowHelpWindow(Book("TAX GUIDE"), "guide.htm");
    // The book has no visit left and the request now names the federal book, so the page called
    // "default" is what remains.
    ChooseBook(2);
    EXPECT_EQ(Shown(), "California of CA INSTRUCTIONS.DAT back");
    // Index: the selected book's start page.
    Click(theHelpDialog.IndexButton());
    EXPECT_EQ(Visited().back(), "CA INSTRUCTIONS/CA.HTM");
}

TEST_F(HelpWindow, ButtonsNameThemselvesInTips)
{
    ShowProgramHelp();
    // Holds references, since the buttons are the window's own members and must be asked where
    // they really are.
    struct {
        CDIBButton& button;
        const char* tip;
    } tips[] = {
        {theHelpDialog.BackButton(), "Back"},          {theHelpDialog.ForwardButton(), "Forward"},
        {theHelpDialog.IndexButton(), "Index"},        {theHelpDialog.SearchButton(), "Search Topics"},
        {theHelpDialog.PrintButton(), "Print Topic"},
    };
    for (const auto& t : tips) {
        CRect r;
        t.button.GetWindowRect(&r);
        // The hit test takes a point inside the window, while the rectangle is in screen
        // coordinates.
        theHelpDialog.ScreenToClient(&r);
        TOOLINFO info;
        EXPECT_EQ(theHelpDialog.OnToolHitTest(r.CenterPoint(), &info), t.button.GetDlgCtrlID());
        EXPECT_STREQ(info.lpszText, t.tip);
    }
    TOOLINFO info;
    // This point lies on none of the buttons, and -1 means that there is no tool.
    EXPECT_EQ(theHelpDialog.OnToolHitTest(CPoint(200, 200), &info), -1);
}

TEST_F(HelpWindow, SearchFindsTitlesAsTheyAreTyped)
{
    // Declared outside the step, so that the step can reach the dialog's controls while DoModal
    // runs.
    CSearchHelpDlg search;
    search.m_strBookPath = Book("TAX GUIDE");
    // Only queued here: the checks inside run when DoModal below starts to wait.
    Steps({[&](HWND dialog) {
        EXPECT_EQ(GetWindowTextString(dialog), "Search - Tax Guide");
        CListBox* list = &search.TopicList();
        CWnd* edit = &search.TopicText();
        // Sorted, "default" left out.
        std::vector<std::string> titles;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString t;
            list->GetText(i, t);
            titles.push_back(t.c_str());
        }
        EXPECT_EQ(titles, (std::vector<std::string>{"Adoption credit", "Alimony", "Wages", "Wages", "Withholding"}));
        // Nothing is selected yet, so there is no page to display.
        EXPECT_FALSE(search.DisplayButton().IsWindowEnabled());
        // The selection is the first title that begins with the text: "W" gives Wages and "wi"
        // moves on to Withholding. When a later letter fits nothing, the match of the letters
        // before it stays. When the first letter fits nothing, the selection is cleared and the
        // button disabled.
        struct {
            const char* typed;
            const char* selected;  // null: none
        } typing[] = {
            {"a", "Adoption credit"}, {"al", "Alimony"},
            // The third letter matches nothing: the first two still hold.
            {"alx", "Alimony"},       {"wi", "Withholding"},
            // The first letter matches nothing.
            {"q", nullptr},           {"W", "Wages"},
        };
        for (const auto& t : typing) {
            // Replaces the whole text, so each case starts from its own letters and not from those
            // of the case before.
            edit->SetWindowText(t.typed);
            const int selected = list->GetCurSel();
            CString title;
            if (selected >= 0)
                list->GetText(selected, title);
            EXPECT_EQ(selected >= 0, t.selected != nullptr) << t.typed;
            if (t.selected) {
                EXPECT_EQ(title, t.selected) << t.typed;
            }
            EXPECT_EQ(search.DisplayButton().IsWindowEnabled() != FALSE, t.selected != nullptr) << t.typed;
            // The typed text is left alone and not completed to the title found.
            EXPECT_EQ(edit->GetWindowText(), t.typed);
        }
        // Choosing the second "Wages" in the list takes the text; Display
        // Topic takes the first title that equals it exactly.
        list->SetCurSel(3);
        // As with the book list, a selection set from code has to be announced by hand.
        search.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LIST, LBN_SELCHANGE), HandleToLParam(list->m_hWnd));
        EXPECT_EQ(edit->GetWindowText(), "Wages");
        // Lets the dialog paint before its picture is taken. Without a picture the test goes on.
        CTestInput::PumpUntilIdle();
        if (const CImageBuffer* picture = GetWindowImage(dialog)) {
            EXPECT_TRUE(SaveToGallery(*picture, "interview-help-search.png"));
        }
        // The dialog's own loop takes the click.
        CTestInput::Click(search.DisplayButton().m_hWnd, CPoint(6, 6));
    }});
    EXPECT_EQ(search.DoModal(), IDOK);
    // The page of the first Wages in the table. The second one, selected in the list, would have
    // given other.htm.
    EXPECT_EQ(search.m_strPage, "wages.htm");

    // No table, or no book: the dialog ends at once without a page.
    for (const char* book : {"NO TOPICS", "MISSING"}) {
        // No steps are left by now, so a dialog that stayed open would fail in the wait hook.
        CSearchHelpDlg none;
        none.m_strBookPath = Book(book);
        EXPECT_EQ(none.DoModal(), IDCANCEL) << book;
        EXPECT_TRUE(none.m_strPage.IsEmpty());
    }
}

TEST_F(HelpWindow, SearchTopicsOpensThePageChosenInTheBookShown)
{
    ShowTaxGuide();
    // Queued before the click on Search, because the dialog opens and closes within that click.
    Steps({[&](HWND dialog) {
        ASSERT_TRUE(GetDlgItem(dialog, IDC_SEARCH_LIST));
        // Four letters are enough to select Alimony, and Return then takes the selected topic.
        CWnd::FromHandle(GetDlgItem(dialog, IDC_SEARCH_TEXT))->SetWindowText("alim");
        CTestInput::PressKey(VK_RETURN);
    }});
    Click(theHelpDialog.SearchButton());
    EXPECT_EQ(Shown(), "Alimony of Tax Guide.dat back");
}

TEST_F(HelpWindow, PrintTopicPrintsEveryPageOfThePage)
{
    ShowHelpWindow(Book("TAX GUIDE"), "filing.htm");
    CHTMLWnd* page = theHelpDialog.GetPage();
    ASSERT_TRUE(page);
    // Used only to count how many sheets the page needs on this printer.
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), *DefaultPrinterMode(PdfPrinter()));
    ASSERT_TRUE(pdf);
    const int pages = page->CountPages(pdf.get());
    // With a single sheet the comparison at the end could not show that the later ones were
    // printed.
    ASSERT_GT(pages, 1);

    const CString path = JoinPath(m_folder, "Filing Status.pdf");
    // Printing to the PDF printer asks for a file name, and the answer has to be waiting before
    // the dialog ends.
    m_scene.Prompter().QueueFileDialog(TRUE, path);
    Steps({[&](HWND dialog) {
        EXPECT_EQ(GetWindowTextString(dialog), "Print");
        HWND printers = GetDlgItem(dialog, IDC_PRINT_PRINTER);
        const int count = static_cast<int>(SendMessage(printers, CB_GETCOUNT, 0, 0));
        // Takes the last printer of the list. The selection alone tells the dialog nothing, so the
        // change is sent as a message before OK.
        SendMessage(printers, CB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRINT_PRINTER, CBN_SELCHANGE), HandleToLParam(printers));
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    Click(theHelpDialog.PrintButton());
    ASSERT_TRUE(FileExists(path));
    // The file must hold as many page objects as the page window counted for the same printer.
    EXPECT_EQ(PdfPageCount(path), pages);
}

TEST_F(HelpWindow, GalleryTaxGuidePage)
{
    // Opened first so that the picture shows the window with a page to go back to.
    ShowHelpWindow(Book("TAX GUIDE"), "alimony.htm");
    ShowHelpWindow(Book("TAX GUIDE"), "filing.htm");
    // The window has to finish painting before its image is read.
    CTestInput::PumpUntilIdle();
    const CImageBuffer* window = GetWindowImage(theHelpDialog.m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SaveToGallery(*window, "interview-help-window.png"));
}

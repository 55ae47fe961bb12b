// Start-up and shutdown of the program in a program folder of the test's
// own: how the first window shows, which return the program starts with,
// the start-ups that end with a message, the Help menu, and the idle and
// key hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppCommandIds.h"
#include "app/InstalledStates.h"
#include "core/CleanStateMarker.h"
#include "core/FileFolders.h"
#include "core/HistoryItem.h"
#include "interview/WindowView.h"
#include "platform/controls/Menu.h"
#include "platform/framework/ShellRegistration.h"
#include "platform/framework/CreateContext.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowFlags.h"
#include "app/FramePlacement.h"
#include "tests/app/StartupFixture.h"

namespace {

// Starts the program in a prepared folder, with its own settings and files, and checks what it
// asks, opens and leaves behind. Two tests without the fixture come first, on the first show
// command and on the frame's rows. The others follow one path: set up files and settings, queue an
// answer for each message expected, call Start, then look at the frame, the document or the module
// list. Several of them start the program more than once, so a pass has to shut it down and put
// back what would disturb the next.
TEST(StartupShow, MaximisedUpTo800By600AndRestoredAbove)
{
    // Both sides count: 1024x600 is wide enough, yet its height of 600 still gives a maximised
    // window, while 801x601 is just above on both sides and is restored.
    const struct {
        CSize screen;
        int show;
    } cases[] = {
        {CSize(800, 600), SW_MAXIMIZE},
        {CSize(801, 601), SW_RESTORE},
        {CSize(1024, 600), SW_MAXIMIZE},
        {CSize(1024, 768), SW_RESTORE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstShowCommand(c.screen), c.show) << c.screen.cx << "x" << c.screen.cy;
}

// The main window's client: the top row takes 0.45 of the creation height,
// cut toward zero, and the pane view the rest.
TEST(StartupFrame, TopRowTakesFortyFivePercentCutDown)
{
    CTestInput::Begin();
    auto* frame = new CMainFrame;  // deletes itself with its window
    CCreateContext context;
    // The view class asked for here is the one that must turn up in the lower pane, row 1, further
    // down.
    context.m_pNewViewClass = RUNTIME_CLASS(CWindowView);
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 999), nullptr, nullptr, 0,
                              &context));
    // The row heights are read only after a layout pass has shared out the client.
    frame->GetSplitter().RecalcLayout();
    int current = 0, minimum = 0;
    frame->GetSplitter().GetRowInfo(0, current, minimum);
    // The frame places itself on the screen: its height is what the rows share.
    CRect placed;
    frame->GetWindowRect(&placed);
    // For a height of 999, 0.45 of it is 449.55, which is cut to 449. The expected value is taken
    // from the placed height, since the 999 given to Create need not survive the frame's own
    // placement.
    EXPECT_EQ(current, TopPaneHeight(placed.Height()));
    EXPECT_NE(dynamic_cast<CWindowView*>(frame->GetSplitter().GetPane(1, 0)), nullptr);
    EXPECT_EQ(frame->GetTopView(), frame->GetSplitter().GetPane(0, 0));
    EXPECT_TRUE(frame->IsAppActive());
    // Nothing is compared after these three calls; they and the destruction of the window only
    // have to run through.
    frame->ShowInterviewBar(TRUE);
    frame->ShowFormsBar(TRUE);
    frame->ShowSummaryBar(TRUE);
    frame->DestroyWindow();
    CTestInput::Reset();
}

// Adds nothing to the fixture; it gives the tests below their suite name.
class StartupTest : public StartupFixture {};

// Which return the program starts with: the questions it asks on the way
// and the last file it records.
TEST_F(StartupTest, FirstReturn)
{
    const CString last = Path("last.vl1");
    const CString named = Path("named.vl1");
    SaveReturnAt(last);
    SaveReturnAt(named);
    const CString untitled = CTaxDoc::GetUntitledPath();
    // Nothing is saved under this name, so opening it has to fail.
    const CString missing = Path("gone.vl1");

    // A named file that fails does not fall back to the recorded one. With last.vl1 recorded and
    // gone.vl1 on the command line, the one message is about gone.vl1 and the untitled return
    // opens.
    const struct {
        const char* what;
        CString recorded;               // DATA "LAST FILE OPENED" before
        std::vector<CString> arguments;
        bool untitledBlocked;           // the new return cannot be made
        BOOL started;
        std::vector<std::string> asked;
        CString openPath;               // the return open after start-up
    } cases[] = {
        {"none recorded", "", {}, false, TRUE, {}, untitled},
        {"the last", last, {}, false, TRUE, {}, last},
        {"the last deleted", missing, {}, false, TRUE, {CannotOpen(missing)}, untitled},
        {"a command-line file over the last", last, {named}, false, TRUE, {}, named},
        {"a command-line file that fails", last, {missing}, false, TRUE, {CannotOpen(missing)}, untitled},
        {"a new return failing too",
         missing,
         {},
         true,
         FALSE,
         {CannotOpen(missing), "Unable to create an Untitled return.\nPlease verify you have room on your drive."},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty entry stands for no value at all, so the setting is deleted rather than written
        // as an empty string.
        if (c.recorded.IsEmpty())
            theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        else
            theProfile().WriteProfileString("DATA", "LAST FILE OPENED", c.recorded);
        // Clears whatever lies at the untitled path, be it a return or the folder that blocks it;
        // remove_all takes both.
        std::filesystem::remove_all(untitled.c_str());
        // A folder in the place of the file keeps the new return from being written there.
        if (c.untitledBlocked) {
            ASSERT_TRUE(CreateFolder(untitled));
        }
        // One answer for each message in the table, queued before Start because the boxes come up
        // while it runs.
        for (size_t i = 0; i < c.asked.size(); ++i)
            m_prompter.QueueMessageBox(IDOK);

        EXPECT_EQ(Start(c.arguments), c.started);
        EXPECT_EQ(Asked(), c.asked);
        CTaxDoc* doc = theApp.GetDocument();
        if (c.started) {
            ASSERT_NE(Frame(), nullptr);
            EXPECT_TRUE(Frame()->IsWindowVisible());
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->GetPathName(), c.openPath);
            // The return that was opened becomes the recorded one. After gone.vl1 has failed, the
            // setting therefore names the untitled return and no longer the missing file.
            EXPECT_EQ(LastFileOpened(), c.openPath);
            EXPECT_EQ(theModuleList.GetCount(), 2);
        } else {
            EXPECT_EQ(Frame(), nullptr);
        }
        // Runs after a failed start too: the module list has to be empty in both cases before the
        // next pass starts the program again.
        Shutdown();
        EXPECT_EQ(theModuleList.GetCount(), 0);
        std::filesystem::remove_all(untitled.c_str());
        FailOnUnexpected();
    }
}

// Start-ups that end with their message; shutdown runs all the same.
TEST_F(StartupTest, EndsWithItsMessageAndStillShutsDown)
{
    const struct {
        const char* what;
        // A plain function pointer, so the entries can capture nothing and get the program folder
        // as an argument.
        void (*spoil)(StartupFixture& f, const CString& program);
        std::string message;
    } cases[] = {
        {"no Auto-Backup folder",
         [](StartupFixture&, const CString&) {
             // The folder must go first, since a file cannot be written at a path that a folder
             // holds. The file then keeps the program from making the folder.
             std::filesystem::remove_all(GetAutoBackupFolder().c_str());
             std::ofstream(GetAutoBackupFolder().c_str()) << "a file in the folder's place";
         },
         "Unable to create Auto-Backup directory.\nPlease verify you have room on your drive."},
        {"no federal module",
         [](StartupFixture&, const CString& program) { RemoveFile(JoinPath(program, "FEDCALC.so")); },
         "Unable to open tax module files.\n\nPlease reinstall the program and all state modules."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(*this, m_program);
        // Starts from FALSE, so that the 1 read from "CLOSED" below is the work of this shutdown.
        WriteCleanStateMarker(FALSE);
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(Start());
        EXPECT_EQ(Asked(), std::vector<std::string>{c.message});
        EXPECT_EQ(Frame(), nullptr);
        Shutdown();
        EXPECT_EQ(theProfile().GetProfileInt("DATA", "CLOSED", 0), 1);
        EXPECT_EQ(theModuleList.GetCount(), 0);
        // Takes away the file put in the folder's place, which would otherwise spoil the next pass
        // with the wrong message.
        std::filesystem::remove_all(GetAutoBackupFolder().c_str());
        FailOnUnexpected();
    }
}

TEST_F(StartupTest, HelpMenuLosesTheItemsNoHandlerServes)
{
    const UINT alwaysGone[] = {ID_HELP_UPLOAD_EFILE, ID_HELP_FEDERAL_EFILE, ID_HELP_FEDERAL_STATE_EFILE,
                               ID_HELP_STATE_EFILE};
    // The empty location must drop the publications item and the other one keep it; the four items
    // above are gone either way.
    for (const char* location : {"", "/media/cdrom/IRS"}) {
        SCOPED_TRACE(location);
        theProfile().WriteProfileString("IRS Pubs", "Location", location);
        ASSERT_TRUE(Start());
        CMenu* help = Frame()->GetMenu()->GetSubMenu(HELP_MENU_POSITION);
        ASSERT_NE(help, nullptr);
        CString title;
        // Confirms that the position really leads to Help. In another menu the missing items would
        // be missing too, and the checks below would prove nothing.
        Frame()->GetMenu()->GetMenuString(HELP_MENU_POSITION, title, MF_BYPOSITION);
        EXPECT_EQ(title, "&Help");
        // GetMenuState gives -1, all bits set, for an id the menu does not hold, so this compares
        // the item's presence with a location being set.
        EXPECT_EQ(help->GetMenuState(ID_HELP_IRS_PUBLICATIONS, MF_BYCOMMAND) != UINT(-1), *location != 0);
        for (UINT id : alwaysGone)
            EXPECT_EQ(help->GetMenuState(id, MF_BYCOMMAND), UINT(-1)) << id;
        // An item that stays shows that the menu was trimmed and not emptied.
        EXPECT_NE(help->GetMenuState(ID_HELP_TAX_GUIDE, MF_BYCOMMAND), UINT(-1));
        Shutdown();
    }
}

// The menu's items follow their handlers: those of later work stay greyed.
TEST_F(StartupTest, MenuItemsAreEnabledByTheirHandlers)
{
    ASSERT_TRUE(Start());
    CMenu* file = Frame()->GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    Frame()->UpdateMenuItems(file);
    CMenu* password = nullptr;
    // GetSubMenu gives null for a plain item, so the loop stops at the first item of the File menu
    // that opens a menu of its own.
    for (int i = 0; i < file->GetMenuItemCount() && !password; ++i)
        password = file->GetSubMenu(i);
    ASSERT_NE(password, nullptr);
    // The submenu gets its own update before its items are read.
    Frame()->UpdateMenuItems(password);
    const struct {
        CMenu* menu;
        UINT id;
        bool greyed;
    } cases[] = {
        {file, ID_FILE_NEW, false},
        {file, ID_FILE_OPEN, false},
        {file, ID_FILE_BACKUP, false},
        {file, ID_FILE_PRINT_RETURN, false},
        {password, ID_PASSWORD_ADD, false},
        {password, ID_PASSWORD_CHANGE, true},
        {password, ID_PASSWORD_DELETE, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ((c.menu->GetMenuState(c.id, MF_BYCOMMAND) & MF_GRAYED) != 0, c.greyed) << c.id;
}

TEST_F(StartupTest, InstalledStatesAreListedBeforeTheModulesLoad)
{
    // A state needs all three of its files.
    WriteBytes(JoinPath(m_program, "NYCALC.so"), "");
    // NY now has two of its three files, so CA alone is found.
    WriteBytes(JoinPath(m_program, "NY.DAT"), "");
    EXPECT_EQ(FindInstalledStates(m_program), std::vector<CString>{"CA"});
    // Emptied first, so that the names read after Start were written by it.
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    ASSERT_TRUE(Start());
    EXPECT_EQ(theProfile().GetValueNames(STATE_MODULES_SECTION), std::vector<CString>{"CA"});
    EXPECT_EQ(theModuleList.GetCount(), 2);
    Shutdown();
}

// Only a program that was not installed makes its file type known to the
// desktop, for the user who runs it.
TEST_F(StartupTest, FileTypeIsRegisteredOnlyWhenNotInstalled)
{
    // Sends the desktop's files into the test's folder instead of the data folder of the user
    // running the tests.
    const CString home = Path("xdg-data");
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ShellFileType type;
    type.typeId = "Veltra01Return";
    type.extension = ".vl1";
    const CString entry = ShellDesktopEntryPath(type);
    const CString mime = ShellMimePackagePath(type);
    // The installed pass has to come first: the other removes the marker file for good and leaves
    // the registered files behind, which would make the first check fail.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        if (!installed)
            RemoveFile(JoinPath(m_program, "installed"));
        ASSERT_TRUE(Start());
        Shutdown();
        EXPECT_EQ(FileExists(entry) != FALSE, !installed);
        EXPECT_EQ(FileExists(mime) != FALSE, !installed);
    }
    // The path stands in quotes so that a folder name with spaces stays one argument; %f is where
    // the desktop puts the file to open.
    EXPECT_NE(ReadBytes(entry).find("Exec=\"" + ProgramFilePath().str() + "\" %f"), std::string::npos);
    EXPECT_NE(ReadBytes(mime).find("*.vl1"), std::string::npos);
    // A variable that was not set is removed again, which is not the same as leaving it empty.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(StartupTest, ShutdownMarksTheStateCleanAndEmptiesTheHistory)
{
    ASSERT_TRUE(Start());
    WriteCleanStateMarker(FALSE);
    // Gives the history one entry, so that finding it empty after Shutdown means something.
    theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 0, FormAddress{1, 0, 1, 1, 0}, 0));
    EXPECT_EQ(Shutdown(), 0);
    EXPECT_TRUE(ReadCleanStateMarker());
    EXPECT_TRUE(theApp.m_arrHistory.empty());
    EXPECT_EQ(theModuleList.GetCount(), 0);
    EXPECT_EQ(theApp.GetDocument(), nullptr);
}

}  // namespace

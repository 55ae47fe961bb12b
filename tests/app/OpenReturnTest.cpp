// Opening returns through the running program: the header check and the
// automatic backup copy, the template's open with its welcome mark and the
// messages it posts, a refused save, Home, the silent save, and the keys
// the application object turns into commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utility>

#include "app/AppCommandIds.h"
#include "app/TaxDocTemplate.h"
#include "core/DataFileFormat.h"
#include "core/HistoryItem.h"
#include "core/InterviewPage.h"
#include "interview/MainViews.h"
#include "core/FileFolders.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/DIBButton.h"
#include "kit/TaxMessages.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/View.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowFlags.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Gallery.h"

// A top view that counts the commands the frame routes to it first.
class CCommandCountView : public CView {
    DECLARE_DYNCREATE(CCommandCountView)

public:
    // Static, because the application creates the view from its runtime class. It also keeps its
    // count from one view to the next, so a test sets it to 0 first.
    static inline int taxGuide = 0;
    void OnDraw(CDC*) override {}

protected:
    void OnTaxGuide() { ++taxGuide; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CCommandCountView, CView)

BEGIN_MESSAGE_MAP(CCommandCountView, CView)
    ON_COMMAND(ID_HELP_TAX_GUIDE, OnTaxGuide)
END_MESSAGE_MAP()

namespace {

using Posts = std::vector<std::pair<UINT, WPARAM>>;

class OpenReturnTest : public StartupFixture {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        StartupFixture::SetUp();
    }
    void TearDown() override
    {
        // The template test leaves this flag TRUE after its last case, and it would hold back the
        // state offer in a later test.
        theApp.m_bRestoring = FALSE;
        StartupFixture::TearDown();
        CTestInput::Reset();
    }

    // The tax messages posted to the main window so far, taken from the queue.
    static Posts TaxPosts()
    {
        Posts posts;
        MSG msg;
        // The filter takes only the tax messages of this window and leaves the rest queued.
        // PM_REMOVE takes them off the queue, so a call whose result is dropped serves to forget
        // the earlier posts.
        while (PeekMessage(&msg, Frame()->m_hWnd, WM_TAX_FIRST, WM_TAX_LAST, PM_REMOVE))
            posts.emplace_back(msg.message, msg.wParam);
        return posts;
    }
    static std::string Header(uint32_t version)
    {
        std::string bytes(kDataFileFixedHeader, '\0');
        bytes.replace(0, kDataFileSignatureLength, kDataFileSignature);
        // The version is stored low byte first: 30 becomes 1E 00 00 00. Apart from it and the
        // signature the header stays zero.
        for (int i = 0; i < 4; ++i)
            bytes[kDataFileSignatureField + i] = static_cast<char>(version >> (8 * i));
        return bytes;
    }
    static std::string AskBackup(const CString& path)
    {
        return "Unable to open \"" + path.str() + "\".\n\nWould you like to attempt to open the auto-backup file?";
    }
    static std::string Recovered(const CString& path)
    {
        return "Veltra successfully opened the auto-backup file \"" + path.str() +
               "\".\n\nTake a moment to review your most recent changes.";
    }
    // The open return carries a record of its own, as a password or a
    // history would be.
    static void MarkOpenReturn()
    {
        const char mark[] = "kept";
        ASSERT_TRUE(theReturnFile.WriteRecord("APPTESTMARK", mark, sizeof mark));
    }
    static bool OpenReturnMarked() { return theReturnFile.HasRecord("APPTESTMARK"); }
};

TEST_F(OpenReturnTest, HeaderDecidesWhatTheOpenDoes)
{
    const CString good = Path("good.vl1");
    SaveReturnAt(good);
    const CString v10 = Path("v10.vl1");
    const CString v30 = Path("v30.vl1");
    const CString cut = Path("cut.vl1");
    const CString missing = Path("missing.vl1");
    // A container of version 10 without records: its header passes, and
    // the document opens it as an empty return.
    std::string empty10 = Header(10);
    WriteBytes(v10, empty10 + std::string(1, '\0') + std::string(4, '\0'));
    // The records come from the good file. The header differs from the accepted one of version 10
    // in the version alone, so that is what gets this file refused.
    WriteBytes(v30, Header(30) + ReadBytes(good).substr(kDataFileFixedHeader));
    WriteBytes(cut, Header(20).substr(0, 50));

    const struct {
        CString path;
        std::vector<std::string> asked;
        bool opens;
    } cases[] = {
        {good, {}, true},
        {v10, {}, true},
        {v30, {CannotOpen(v30)}, false},
        {cut, {CannotOpen(cut)}, false},
        {missing, {CannotOpen(missing)}, false},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.c_str());
        // Each pass starts from a new return with the mark in it. Finding the mark after a refusal
        // shows that the open return was not replaced. Neither step makes the return count as
        // modified, as no case expects the save question.
        theApp.OnFileNew();
        MarkOpenReturn();
        for (size_t i = 0; i < c.asked.size(); ++i)
            m_prompter.QueueMessageBox(IDOK);
        const std::string before = ReadBytes(c.path);
        CDocument* doc = theApp.OpenDocumentFile(c.path);
        EXPECT_EQ(doc != nullptr, c.opens);
        EXPECT_EQ(Asked(), c.asked);
        if (c.opens) {
            EXPECT_EQ(theApp.GetDocument()->GetPathName(), c.path);
        } else {
            // Refused before anything was read: the open return is as it was.
            EXPECT_TRUE(OpenReturnMarked());
        }
        EXPECT_EQ(ReadBytes(c.path), before);
        FailOnUnexpected();
    }
}

TEST_F(OpenReturnTest, DamagedSignatureOffersTheBackupCopy)
{
    const CString other = Path("other.vl1");
    SaveReturnAt(other);
    const CString damaged = Path("damaged.vl1");
    SaveReturnAt(damaged);  // its backup copy is in Auto-Backup now
    const std::string good = ReadBytes(damaged);
    std::string spoilt = good;
    // Six bytes are overwritten in place, so the length and everything after them stay as they
    // were.
    spoilt.replace(0, 6, "XXXXXX");
    const CString lost = Path("lost.vl1");
    // Written straight to disk and not saved by the program, so no backup copy exists for this
    // name.
    WriteBytes(lost, spoilt);
    // A backup copy that is sound as a container but last year's: the copy
    // goes over the file, and the document then refuses it.
    const CString oldYear = Path("old-year.vl1");
    WriteBytes(oldYear, spoilt);
    {
        CDataFile backup;
        ASSERT_TRUE(CreateAutoBackupFolder());
        ASSERT_EQ(backup.Create(GetAutoBackupPath(oldYear)), DATAFILE_OK);
        // The container can be read without trouble. It is the year 2000 in this record that the
        // document turns down, with the message of the last case below.
        const char appData[] = "2000 DELUXE PREVIEW";
        ASSERT_TRUE(backup.WriteRecord("APPDATA", appData, sizeof appData));
        ASSERT_TRUE(backup.Save());
        backup.Close(TRUE);
    }
    ASSERT_TRUE(Start({other}));

    // The order of the cases matters. The first two leave the return opened at the start in place,
    // which they check by its path, so they have to run before the third opens another.
    const struct {
        const char* what;
        CString path;
        int answer;
        std::vector<std::string> asked;
        bool opens;
    } cases[] = {
        {"No", damaged, IDNO, {AskBackup(damaged)}, false},
        {"Yes without a backup copy", lost, IDYES, {AskBackup(lost)}, false},
        {"Yes with a backup copy", damaged, IDYES, {AskBackup(damaged), Recovered(damaged)}, true},
        // No word of success for a return that did not open.
        {"Yes with last year's copy",
         oldYear,
         IDYES,
         {AskBackup(oldYear),
          "Unable to load return data.\n\nThe file was not created by Veltra 2001.  An empty return will be "
          "created."},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third case puts the good bytes back into this file, so it is damaged again before
        // each pass.
        WriteBytes(damaged, spoilt);
        MarkOpenReturn();
        // The first answer is for the backup question. The loop then answers OK to each further
        // message of the case, so the number of answers follows the table.
        m_prompter.QueueMessageBox(c.answer);
        for (size_t i = 1; i < c.asked.size(); ++i)
            m_prompter.QueueMessageBox(IDOK);
        CDocument* doc = theApp.OpenDocumentFile(c.path);
        EXPECT_EQ(doc != nullptr, c.opens);
        EXPECT_EQ(Asked(), c.asked);
        const CString kept = c.path + ".damaged";
        if (c.opens) {
            // The backup copy was made by the save above, so the restored file equals the saved
            // one byte for byte, and the damaged bytes stay beside it under the .damaged name.
            EXPECT_EQ(ReadBytes(c.path), good);
            EXPECT_EQ(ReadBytes(kept), spoilt);
            struct stat st = {};
            ASSERT_EQ(stat(kept.c_str(), &st), 0);
            // The mask drops the file type bits. What remains must be read and write for the owner
            // alone.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            EXPECT_EQ(theApp.GetDocument()->GetPathName(), c.path);
        } else if (c.path == oldYear) {
            // The damaged bytes are kept all the same.
            EXPECT_EQ(ReadBytes(kept), spoilt);
        } else {
            // Byte for byte as it was, and the open return keeps its records.
            EXPECT_EQ(ReadBytes(c.path), spoilt);
            // The damaged bytes are set aside only when a backup copy goes over the file, not
            // after an answer of No or when there is no copy.
            EXPECT_FALSE(FileExists(kept));
            EXPECT_TRUE(OpenReturnMarked());
            EXPECT_EQ(theApp.GetDocument()->GetPathName(), other);
        }
        FailOnUnexpected();
    }
}

TEST_F(OpenReturnTest, TemplatePostsItsOffersAfterTheOpen)
{
    const CString path = Path("return.vl1");
    SaveReturnAt(path);
    const CString withState = Path("with-state.vl1");
    ASSERT_TRUE(Start());
    // Module 2 goes into the return before the save, so this file carries the state while the
    // plain one does not.
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(withState));
    // The start has already posted its own offers. They are taken off here, so the first case
    // begins without old posts.
    TaxPosts();

    const Posts stateOffer = {{WM_TAX_STATEMODULEINSTALLED, 2}};
    const Posts importOffer = {{WM_TAX_IMPORTPRIORYEAR, 0}};
    const Posts wait = {{WM_TAX_SHOWWAIT, 0}};
    auto join = [](std::initializer_list<Posts> parts) {
        Posts all;
        for (const Posts& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The state offer is posted unless restoring, even for a return that has the state already.
    // The prior-year import is offered for a new return alone, restoring or not. The wait message
    // comes last each time. So New gives state 2, import and wait, and New while restoring gives
    // import and wait.
    const struct {
        const char* what;
        CString path;  // empty: New
        BOOL restoring;
        Posts posts;
    } cases[] = {
        {"a new return", "", FALSE, join({stateOffer, importOffer, wait})},
        {"an existing return", path, FALSE, join({stateOffer, wait})},
        {"with the state in the return", withState, FALSE, join({stateOffer, wait})},
        {"while restoring", path, TRUE, wait},
        {"a new return while restoring", "", TRUE, join({importOffer, wait})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_bRestoring = c.restoring;
        if (c.path.IsEmpty())
            theApp.OnFileNew();
        else
            ASSERT_NE(theApp.OpenDocumentFile(c.path), nullptr);
        EXPECT_EQ(TaxPosts(), c.posts);
        // Each open starts the return in a fresh interview over a fresh pane.
        EXPECT_NE(dynamic_cast<CTaxView*>(theApp.GetTopView()), nullptr);
        EXPECT_NE(dynamic_cast<CWindowView*>(Frame()->GetSplitter().GetPane(1, 0)), nullptr);
        EXPECT_EQ(Frame()->GetActiveView(), theApp.GetTopView());
    }
}

TEST_F(OpenReturnTest, FederalAloneIsOfferedNoState)
{
    // Removed before the start, when the modules are found, so that only the federal one is left.
    RemoveFile(JoinPath(m_program, "CACALC.so"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(theModuleList.GetCount(), 1);
    EXPECT_EQ(TaxPosts(), (Posts{{WM_TAX_IMPORTPRIORYEAR, 0}, {WM_TAX_SHOWWAIT, 0}}));
}

TEST_F(OpenReturnTest, RefusedSaveChangesNothing)
{
    ASSERT_TRUE(Start());
    TaxPosts();
    CWnd* top = theApp.GetTopView();
    CTaxDoc* doc = theApp.GetDocument();
    doc->SetModifiedFlag(TRUE);
    // Cancel stops the new return before anything is torn down: the view, the document, its
    // modified flag and the queue all stay as they were.
    m_prompter.QueueMessageBox(IDCANCEL);
    theApp.OnFileNew();
    EXPECT_EQ(Asked(), std::vector<std::string>{
                           "The currently opened return has been modified. \n\nDo you wish to save the changes?"});
    EXPECT_EQ(theApp.GetTopView(), top);
    EXPECT_EQ(theApp.GetDocument(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(TaxPosts().empty());
}

TEST_F(OpenReturnTest, WelcomeMarkIsWrittenOnce)
{
    ASSERT_TRUE(Start());
    std::vector<BYTE> body;
    ASSERT_TRUE(theReturnFile.ReadRecord("AppWelcome", body));
    EXPECT_EQ(body, (std::vector<BYTE>{1, 0, 0, 0}));

    // 7 differs from the 1 that a new return gets, so finding it after the open shows that an
    // existing mark is left alone.
    const BYTE seen[4] = {7, 0, 0, 0};
    theReturnFile.WriteRecord("AppWelcome", seen, sizeof seen);
    const CString path = Path("seen.vl1");
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(path));
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
    ASSERT_TRUE(theReturnFile.ReadRecord("AppWelcome", body));
    EXPECT_EQ(body, (std::vector<BYTE>{7, 0, 0, 0}));
}

TEST_F(OpenReturnTest, HomeBringsTheInterviewBack)
{
    ASSERT_TRUE(Start());
    theApp.OpenWindowView(RUNTIME_CLASS(CCommandCountView));
    ASSERT_NE(dynamic_cast<CCommandCountView*>(theApp.GetTopView()), nullptr);
    theApp.OnViewHomePage();
    CTaxView* interview = dynamic_cast<CTaxView*>(theApp.GetTopView());
    ASSERT_NE(interview, nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), interview);
    // Asked again, the interview is kept.
    theApp.OnViewHomePage();
    EXPECT_EQ(theApp.GetTopView(), interview);
}

// A history entry of an interview page, replayed, brings the interview back
// into the top pane through the application.
TEST_F(OpenReturnTest, ReplayedPageEntryOpensTheInterview)
{
    ASSERT_TRUE(Start());
    theApp.OpenWindowView(RUNTIME_CLASS(CCommandCountView));
    auto page = std::make_unique<InterviewPage>();
    // The request is filled in before the page is moved into the entry, because the pointer is
    // empty after the move.
    MakePageRequest(*page, "IV_USInterview", "Step3");
    CHistoryItem entry(1, std::move(page));
    EXPECT_TRUE(entry.Replay(TRUE));
    EXPECT_NE(dynamic_cast<CTaxView*>(theApp.GetTopView()), nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), theApp.GetTopView());
    EXPECT_EQ(&TheService<IMainViews>(), static_cast<IMainViews*>(&theApp));
}

TEST_F(OpenReturnTest, OpenDialogStartsInTheLastReturnsFolder)
{
    ASSERT_TRUE(Start());
    const CString path = Path("folder.vl1");
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(path));
    ASSERT_TRUE(theApp.OpenDocumentFile(path));
    // The dialog is cancelled, so no open follows and only the request it was given is examined.
    m_prompter.QueueFileDialog(FALSE);
    theApp.OnFileOpen();
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    const FileDialogRequest& request = m_prompter.Asked()[0].request;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, "Open");
    EXPECT_EQ(request.filter, "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||");
    EXPECT_EQ(request.initialFolder, m_folder + "/");
    EXPECT_TRUE(request.flags & OFN_FILEMUSTEXIST);
}

TEST_F(OpenReturnTest, AutoSaveOnlyWhenEverythingAsksForIt)
{
    ASSERT_TRUE(Start());
    const CString path = Path("auto.vl1");
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(path));
    // Opened again from the file so that the return has a name. Without one AutoSave would ask for
    // it, as the end of this test shows.
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
    // Each of the first three cases turns off just one condition and the last has them all on, so
    // each condition is shown to be needed by itself.
    const struct {
        const char* what;
        BOOL autoSave;
        int withoutAsking;
        BOOL modified;
        bool saves;
    } cases[] = {
        {"auto-save off", FALSE, 1, TRUE, false},
        {"asking", TRUE, 0, TRUE, false},
        {"not modified", TRUE, 1, FALSE, false},
        {"everything on", TRUE, 1, TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.m_bAutoSave = c.autoSave;
        theProfile().WriteProfileInt("DATA", "AUTOSAVEDLG", c.withoutAsking);
        theApp.GetDocument()->SetModifiedFlag(c.modified);
        // The file is removed on each pass, so finding it after AutoSave can only mean that it was
        // written anew.
        RemoveFile(path);
        theApp.AutoSave();
        EXPECT_EQ(FileExists(path) != FALSE, c.saves);
        EXPECT_TRUE(Asked().empty());
    }

    // An untitled return is told why a name is asked for.
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.OnFileNew();
    theApp.GetDocument()->SetModifiedFlag(TRUE);
    m_prompter.QueueMessageBox(IDOK);
    // FALSE cancels the file dialog, so no name is given. Auto-save and its setting are still on
    // from the last case of the table.
    m_prompter.QueueFileDialog(FALSE);
    theApp.AutoSave();
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "AutoSave is turned on.\n\nHowever, the currently open return has not been given a "
                           "filename. In the next dialog that appears, please specify a filename for the currently "
                           "open return.",
                           "<file dialog>"}));
    theProfile().DeleteValue("DATA", "AUTOSAVEDLG");
}

TEST_F(OpenReturnTest, KeysReachTheirCommandsFromDialogsAndDuringCapture)
{
    ASSERT_TRUE(Start());
    theApp.OpenWindowView(RUNTIME_CLASS(CCommandCountView));
    CWnd* view = theApp.GetTopView();
    ASSERT_NE(view, nullptr);
    CCommandCountView::taxGuide = 0;
    // Hands the key straight to the application, as the message loop would before dispatching it.
    // The result is TRUE when the key was used up as a command.
    auto key = [](HWND hwnd, UINT vk) {
        MSG msg = {};
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return theApp.PreTranslateMessage(&msg);
    };

    // F2 in a modal dialog over the main window.
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Dialog", WS_POPUP | WS_VISIBLE, 10, 10, 100, 60, Frame()->m_hWnd,
                                nullptr));
    // With the dialog on the modal stack the key arrives at a window other than the frame, yet the
    // command still has to reach the frame's view.
    PushModalWindow(dialog.m_hWnd);
    EXPECT_TRUE(key(dialog.m_hWnd, VK_F2));
    EXPECT_EQ(CCommandCountView::taxGuide, 1);
    PopModalWindow(dialog.m_hWnd);
    dialog.DestroyWindow();

    // An accelerator while a bitmap button holds the mouse; the button has
    // it back afterwards.
    CDIBButton button;
    ASSERT_TRUE(button.Create(0, 0, view, 4000, "IDB_CONTINUE", BTN_ALLIMAGES));
    ::SetCapture(button.m_hWnd);
    EXPECT_TRUE(key(button.m_hWnd, VK_F2));
    EXPECT_EQ(CCommandCountView::taxGuide, 2);
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    // Q is no accelerator, so it is left for normal dispatch and the capture stays with the
    // button.
    EXPECT_FALSE(key(button.m_hWnd, 'Q'));
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    ::ReleaseCapture();
}

TEST_F(OpenReturnTest, GalleryMainWindowAtStart)
{
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(0, 0, 1024, 740);
    // California is installed but not in the new return: it is offered.
    m_prompter.QueueMessageBox(IDNO);
    // The start only posted the state offer, so its question comes up while the messages are
    // pumped. That is why the answer has to be queued before this call.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Asked(), (std::vector<std::string>{
                           "The California state module has been installed, would you like to include it in this "
                           "return?"}));
    const CImageBuffer* window = GetWindowImage(Frame()->m_hWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SaveToGallery(*window, "app-main-window.png"));
}

TEST_F(OpenReturnTest, IdleRefreshesTheBarsWhileActive)
{
    ASSERT_TRUE(Start());
    // Nothing to see of the bars yet; the idle call still answers as the
    // framework's does and leaves the return as it is.
    EXPECT_TRUE(theApp.OnIdle(0));
    // Under the framework's rule TRUE asks for another idle call, and FALSE lets the loop wait for
    // messages.
    EXPECT_FALSE(theApp.OnIdle(1));
    EXPECT_NE(theApp.GetDocument(), nullptr);
}

}  // namespace

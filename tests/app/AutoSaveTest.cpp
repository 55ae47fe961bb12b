// The main window's auto-save timer on the virtual clock, with its
// reminder "Save your data" answered through modal steps: when it asks,
// what Yes and No do with the check box, when it waits and for how long,
// and the silent save that the check box turns on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/AutoSave.h"
#include "app/AutoSaveDlg.h"
#include "app/AutoSaveDlgIds.h"
#include "core/FileFolders.h"
#include "forms/OverrideDialogIds.h"
#include "platform/controls/Button.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageMap.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFlags.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/Gallery.h"
#include "tests/support/ReturnFixture.h"

namespace {

// The frame the timer runs on: its timer message reaches the machine and
// its Save command saves the open return, as the main window's does.
class CTimerFrame : public CWnd, public IAutoSaveFrame {
public:
    // The frame borrows the document, which the fixture's m_doc owns, so the frame has to go
    // first; TearDown resets it before the fixture's own teardown.
    explicit CTimerFrame(CDocument* document) : m_document(document) {}

    CWnd* GetTimerWindow() override { return this; }
    CDocument* GetReturnDocument() override { return m_document; }
    // Answers from a plain flag, so a test can put the program in the background without
    // activating another window.
    BOOL IsProgramActive() override { return m_active; }

    // Members are built in the order they are declared, so m_timer gets the frame before m_active
    // and m_document are set; its constructor must not ask the frame anything.
    CAutoSaveTimer m_timer{*this};
    BOOL m_active = TRUE;

protected:
    void OnTimer(UINT_PTR) { m_timer.OnTimer(); }
    // The save after a Yes arrives here and writes a real file, while a silent save goes to
    // IAutoSave. The tests tell the two apart by IsModified and m_saves.saves.
    void OnFileSave() { m_document->OnFileSave(); }
    DECLARE_MESSAGE_MAP()

private:
    CDocument* m_document;
};

BEGIN_MESSAGE_MAP(CTimerFrame, CWnd)
    ON_WM_TIMER()
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
END_MESSAGE_MAP()

// Counts the silent saves.
class CRecordingAutoSave : public IAutoSave {
public:
    // The count goes up but the document stays modified, so the next period brings another silent
    // save without a new change.
    void AutoSave() override { ++saves; }
    int saves = 0;
};

enum class Answer { Yes, No };

class AutoSaveTest : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // Leaving the base SetUp early does not stop this one, and without its document there is
        // nothing to build a frame on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A choice left in the profile would make LoadSetting below start in the silent mode, and
        // no reminder would come.
        theProfile().DeleteValue("DATA", "AUTOSAVEDLG");
        theApp.m_bAutoSave = TRUE;
        // Over the application's own, which the fixture installed.
        m_savesScope.emplace(&m_saves);
        CTestInput::Begin();
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        m_frame = std::make_unique<CTimerFrame>(m_doc.get());
        ASSERT_TRUE(m_frame->CreateEx(0, cls, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        CTestInput::PumpUntilIdle();
        m_frame->m_timer.LoadSetting();
        m_frame->m_timer.Start();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp gave up early, and then there is no frame.
        if (m_frame) {
            // The timer runs on the frame's window, so it is stopped while that window still
            // exists.
            m_frame->m_timer.Stop();
            m_frame->DestroyWindow();
            m_frame.reset();
        }
        CTestInput::Reset();
        m_savesScope.reset();
        // theApp and the profile outlive the test, so what a test changed in them is put back for
        // the next one.
        theApp.m_bImporting = theApp.m_bRestoring = FALSE;
        theApp.m_bAutoSave = TRUE;
        theProfile().DeleteValue("DATA", "AUTOSAVEDLG");
        ReturnFixture::TearDown();
    }

    void Modify() { m_doc->SetModifiedFlag(TRUE); }
    // Gives the return a path without writing a file, so a later FileExists shows whether a save
    // took place.
    void Name(const char* file) { m_doc->SetPathName(Path(file), FALSE); }

    // A step that answers the reminder: it must be the dialog on top, its
    // box starts as it should; the box is clicked when asked, then Yes or No.
    std::function<void()> AnswerReminder(Answer answer, bool clickBox, bool boxStartsChecked = true)
    {
        // Captures by value, because the step runs after this function has returned and its
        // parameters are gone. A failed ASSERT inside leaves just the step, not the test.
        return [=, this] {
            HWND top = GetTopModalWindow();
            CWnd* dlg = CWnd::FromHandle(top);
            ASSERT_NE(dlg, nullptr);
            CString caption;
            dlg->GetWindowText(caption);
            EXPECT_EQ(caption, "Save your data");
            ++m_reminders;
            CWnd* box = dlg->GetDlgItem(IDC_AUTOSAVE_DONTASK);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->SendMessage(BM_GETCHECK), boxStartsChecked ? BST_CHECKED : BST_UNCHECKED);
            // The click toggles the box. As it starts checked by default, clickBox = true answers
            // with the box cleared, and false answers with it checked.
            if (clickBox)
                CTestInput::Click(box->GetSafeHwnd(), CPoint(4, 4));
            CWnd* button = dlg->GetDlgItem(answer == Answer::Yes ? IDOK : IDCANCEL);
            ASSERT_NE(button, nullptr);
            CTestInput::Click(button->GetSafeHwnd(), CPoint(10, 8));
        };
    }

    // Moves the clock on; the reminder may come only through the steps.
    void Wait(DWORD ms, std::vector<std::function<void()>> steps = {})
    {
        // The steps must be in place before the clock moves, since the reminder opens and is
        // answered inside AdvanceTime.
        CModalSteps modal(std::move(steps));
        CTestInput::AdvanceTime(ms);
        EXPECT_TRUE(modal.Done()) << "a reminder that was expected did not come";
    }

    std::unique_ptr<CTimerFrame> m_frame;
    CRecordingAutoSave m_saves;
    // Optional, so that SetUp can install it after the fixture's own. Declared after m_saves,
    // which it points to, so it is also destroyed before it.
    std::optional<CServiceScope<IAutoSave>> m_savesScope;
    int m_reminders = 0;
};

TEST_F(AutoSaveTest, AnUnmodifiedReturnIsNeitherSavedNorAskedAbout)
{
    m_doc->SetModifiedFlag(FALSE);
    Wait(3 * AUTOSAVE_PERIOD_MS);
    EXPECT_EQ(m_reminders, 0);
    EXPECT_EQ(m_saves.saves, 0);
    // Having nothing to save must not end the timer.
    EXPECT_EQ(m_frame->m_timer.m_nTimerID, AUTOSAVE_TIMER_ID);
}

TEST_F(AutoSaveTest, WithAutoSaveOffNothingIsEverSavedOrAsked)
{
    // SetUp has already called Start, so the timer has to heed this flag when it fires and not
    // just when it starts.
    theApp.m_bAutoSave = FALSE;
    Modify();
    Wait(5 * AUTOSAVE_PERIOD_MS);
    EXPECT_EQ(m_reminders, 0);
    EXPECT_EQ(m_saves.saves, 0);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(AutoSaveTest, YesWithTheBoxClearedSavesOnceAndKeepsAsking)
{
    Name("mine.vl1");
    Modify();
    // This wait and the next add up to exactly one period, which pins the reminder to its last
    // millisecond.
    Wait(AUTOSAVE_PERIOD_MS - 1);
    EXPECT_EQ(m_reminders, 0);
    Wait(1, {AnswerReminder(Answer::Yes, /*clickBox=*/true)});
    EXPECT_EQ(m_reminders, 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(FileExists(Path("mine.vl1")));
    EXPECT_FALSE(m_frame->m_timer.m_bSaveWithoutAsking);
    // The default of -1 tells a stored 0, asking chosen, from no stored choice at all.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVEDLG", -1), 0);
    EXPECT_FALSE(m_frame->m_timer.m_bInAutoSave);

    // The next reminder comes a full period after the answer.
    Modify();
    Wait(AUTOSAVE_PERIOD_MS - 1);
    EXPECT_EQ(m_reminders, 1);
    Wait(1, {AnswerReminder(Answer::No, false)});
    EXPECT_EQ(m_reminders, 2);
    // The Yes saved through the frame's Save command, not through IAutoSave.
    EXPECT_EQ(m_saves.saves, 0);
}

TEST_F(AutoSaveTest, YesWithTheBoxCheckedSavesSilentlyFromThenOnInThisRunAndTheNext)
{
    Name("mine.vl1");
    Modify();
    Wait(AUTOSAVE_PERIOD_MS, {AnswerReminder(Answer::Yes, /*clickBox=*/false)});
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_frame->m_timer.m_bSaveWithoutAsking);
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVEDLG", -1), 1);

    Modify();
    Wait(AUTOSAVE_PERIOD_MS);
    EXPECT_EQ(m_saves.saves, 1);
    EXPECT_EQ(m_reminders, 1);

    // The next run of the program reads the choice back.
    CTimerFrame next(m_doc.get());
    // This frame has no window and its timer is not started; the choice can come from nowhere but
    // the profile.
    next.m_timer.LoadSetting();
    EXPECT_TRUE(next.m_timer.m_bSaveWithoutAsking);
}

TEST_F(AutoSaveTest, NoSavesNothingAndAsksAgainAfterAFullPeriod)
{
    Name("mine.vl1");
    Modify();
    Wait(AUTOSAVE_PERIOD_MS, {AnswerReminder(Answer::No, /*clickBox=*/false)});
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(FileExists(Path("mine.vl1")));
    EXPECT_FALSE(m_frame->m_timer.m_bSaveWithoutAsking);
    // The box was still checked, but No drops it: nothing is stored, not even a 0.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVEDLG", -1), -1);
    Wait(AUTOSAVE_PERIOD_MS - 1);
    EXPECT_EQ(m_reminders, 1);
    Wait(1, {AnswerReminder(Answer::No, false)});
    EXPECT_EQ(m_reminders, 2);
}

TEST_F(AutoSaveTest, AnUntitledReturnWhoseSaveAsIsCancelledKeepsNoChoice)
{
    Modify();
    ASSERT_TRUE(IsUntitledReturn(m_doc->GetPathName()));
    // Queued before the wait, because Yes on a return without a name opens the file dialog while
    // the clock is moving. FALSE cancels it.
    m_prompter.QueueFileDialog(FALSE);
    Wait(AUTOSAVE_PERIOD_MS, {AnswerReminder(Answer::Yes, /*clickBox=*/false)});
    ExpectAsked({"<file dialog>"});
    EXPECT_TRUE(m_doc->IsModified());
    // The box was checked and the answer was Yes, yet the choice counts only once the save has
    // gone through.
    EXPECT_FALSE(m_frame->m_timer.m_bSaveWithoutAsking);
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVEDLG", -1), -1);
    // And the reminder comes again after the usual period.
    Wait(AUTOSAVE_PERIOD_MS - 1);
    Wait(1, {AnswerReminder(Answer::No, false)});
    EXPECT_EQ(m_reminders, 2);
}

// A dialog of the program's own, open over the frame for as long as the
// steps say.
struct OpenDialog {
    CDialog dlg;
    explicit OpenDialog(CWnd* owner) : dlg(IDD_OVERRIDE_WARN, owner) {}
};

TEST_F(AutoSaveTest, UnderAnOpenDialogTheReminderIsTriedEveryTenSecondsUntilItCloses)
{
    Name("mine.vl1");
    Modify();
    OpenDialog other(m_frame.get());
    HWND otherWindow = nullptr;
    // Refers to otherWindow, which the first step fills in. A reminder would be the top modal
    // window in its place.
    auto stillOnTop = [&] { EXPECT_EQ(GetTopModalWindow(), otherWindow); };
    {
        // The steps run inside DoModal below, which returns once the last of them ends the dialog.
        CModalSteps modal({
            [&] {
                otherWindow = GetTopModalWindow();
                CTestInput::AdvanceTime(AUTOSAVE_PERIOD_MS);
                stillOnTop();
                EXPECT_EQ(m_frame->m_timer.m_nTimerID, AUTOSAVE_TIMER_ID);
            },
            [&] {
                CTestInput::AdvanceTime(3 * AUTOSAVE_RETRY_MS);
                stillOnTop();
            },
            [&] { other.dlg.EndDialog(IDCANCEL); },
        });
        other.dlg.DoModal();
        EXPECT_TRUE(modal.Done());
    }
    EXPECT_EQ(m_reminders, 0);
    // Once it is closed, the next try shows the reminder.
    Wait(AUTOSAVE_RETRY_MS - 1);
    EXPECT_EQ(m_reminders, 0);
    // With period P and retry R, the tries under the dialog fell at P, P+R, P+2R and P+3R. The
    // next is due at P+4R, which this last millisecond reaches.
    Wait(1, {AnswerReminder(Answer::No, false)});
    EXPECT_EQ(m_reminders, 1);
}

TEST_F(AutoSaveTest, InTheBackgroundOrMinimisedTheReminderWaitsInTenSecondSteps)
{
    struct Case {
        const char* name;
        std::function<void(CTimerFrame&)> away;
        std::function<void(CTimerFrame&)> back;
    };
    const Case cases[] = {
        {"inactive", [](CTimerFrame& f) { f.m_active = FALSE; }, [](CTimerFrame& f) { f.m_active = TRUE; }},
        {"minimised", [](CTimerFrame& f) { f.ShowWindow(SW_MINIMIZE); }, [](CTimerFrame& f) { f.ShowWindow(SW_RESTORE); }},
    };
    Name("mine.vl1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins a period of its own, whatever the one before left running.
        m_frame->m_timer.Start();
        m_reminders = 0;
        Modify();
        c.away(*m_frame);
        // The tries from P to P+5R all find the frame away; the one at P+6R, after its return,
        // shows the reminder.
        Wait(AUTOSAVE_PERIOD_MS + 5 * AUTOSAVE_RETRY_MS);
        EXPECT_EQ(m_reminders, 0);
        c.back(*m_frame);
        CTestInput::PumpUntilIdle();
        Wait(AUTOSAVE_RETRY_MS, {AnswerReminder(Answer::No, false)});
        EXPECT_EQ(m_reminders, 1);
    }
}

TEST_F(AutoSaveTest, TheSilentSaveWaitsForAnOpenDialogAnImportOrARestore)
{
    theProfile().WriteProfileInt("DATA", "AUTOSAVEDLG", 1);
    // SetUp loaded the setting before this value was written, so it is read again.
    m_frame->m_timer.LoadSetting();
    Name("mine.vl1");

    struct Case {
        const char* name;
        BOOL* flag;
    };
    const Case flags[] = {{"importing", &theApp.m_bImporting}, {"restoring", &theApp.m_bRestoring}};
    for (const Case& c : flags) {
        SCOPED_TRACE(c.name);
        m_saves.saves = 0;
        m_frame->m_timer.Start();
        Modify();
        *c.flag = TRUE;
        // Covers the tries at P, P+R and P+2R, all held back by the flag; the save comes at P+3R.
        Wait(AUTOSAVE_PERIOD_MS + 2 * AUTOSAVE_RETRY_MS);
        EXPECT_EQ(m_saves.saves, 0);
        *c.flag = FALSE;
        Wait(AUTOSAVE_RETRY_MS);
        EXPECT_EQ(m_saves.saves, 1);
        // Then back to the full period.
        Wait(AUTOSAVE_PERIOD_MS - 1);
        EXPECT_EQ(m_saves.saves, 1);
        Wait(1);
        // No second Modify is needed, as the recorder leaves the return modified.
        EXPECT_EQ(m_saves.saves, 2);
    }

    // A dialog open over the frame (the supporting details, a Save As).
    m_saves.saves = 0;
    m_frame->m_timer.Start();
    OpenDialog other(m_frame.get());
    {
        CModalSteps modal({
            [&] {
                CTestInput::AdvanceTime(AUTOSAVE_PERIOD_MS + 3 * AUTOSAVE_RETRY_MS);
                EXPECT_EQ(m_saves.saves, 0);
            },
            [&] { other.dlg.EndDialog(IDCANCEL); },
        });
        other.dlg.DoModal();
    }
    // One retry step is enough after the dialog closes; a wait of a whole period would show up
    // here as a missing save.
    Wait(AUTOSAVE_RETRY_MS);
    EXPECT_EQ(m_saves.saves, 1);
    EXPECT_EQ(m_reminders, 0);
}

}  // namespace

namespace {

TEST_F(AutoSaveTest, Gallery)
{
    CAutoSaveDlg dlg(m_frame.get());
    dlg.m_bDontAsk = TRUE;
    CModalSteps steps({[&] {
        // Lets the dialog finish painting before its image is taken.
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(dlg.m_hWnd);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, "app-autosavedlg.png"));
        dlg.EndDialog(IDCANCEL);
    }});
    // The result comes from the step's EndDialog, not from a click on a button.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

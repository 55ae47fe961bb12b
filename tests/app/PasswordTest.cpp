// Return passwords as the user meets them: the question when a protected
// return opens and its retries, the new-password dialog, File > Password's
// Add, Change and Delete with the save each makes, and a password an older
// return kept in the clear.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AddPasswordDlg.h"
#include "app/AppCommandIds.h"
#include "app/CheckPasswordDlg.h"
#include "app/PasswordDialogIds.h"
#include "app/PasswordRecord.h"
#include "core/AppServices.h"
#include "forms/FormDialogIds.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/Gallery.h"
#include "tests/support/ReturnFixture.h"

namespace {

// The tests compare these texts whole, so a changed word or full stop in the application's wording
// needs the same change here.
constexpr const char* kInvalid = "Invalid password, access to this file is denied.";
constexpr const char* kMissing = "Missing or Invalid Password";
constexpr const char* kStandardQuestion =
    "This return is password protected. Enter the correct password below and click the OK button.";
constexpr const char* kChangeQuestion = "Before assigning a new password, you must enter the old password below.";
constexpr const char* kDeleteQuestion =
    "To delete the current password, enter the password below and click the OK button.";
constexpr const char* kDeleted = "Warning: This file is no longer password protected.";
constexpr const char* kNotSet =
    "The password was not set: no random salt could be drawn to protect it. The return is unchanged.";

// The main window as far as File Save needs it: its commands reach the
// return document; the others are logged.
class SavingFrame : public CFrameWnd {
public:
    // Not owned. SetUp points it at the fixture's document, and while it is null every command
    // goes on to the log or the base class.
    CDocument* m_document = nullptr;
    std::vector<UINT> m_commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override
    {
        // The document comes first, so a command it handles, such as a save, takes real effect and
        // never appears in m_commands.
        if (m_document && m_document->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // A non-null pHandlerInfo only asks whether a handler exists, so it must not count as a
        // command that was run. Such queries, and the updates of menu items, go on to the base
        // class.
        if (nCode == CN_COMMAND && !pHandlerInfo) {
            m_commands.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Looked up anew on each call, because one test may bring up several dialogs in turn. The result
// is used unchecked by the helpers below, so call them only from a step that runs while a dialog
// is open.
CWnd* TopDialog() { return CWnd::FromHandle(GetTopModalWindow()); }

// A missing control yields a text of its own, so the comparison fails with a readable message and
// no null pointer is followed.
CString ItemText(UINT id)
{
    CWnd* item = TopDialog()->GetDlgItem(id);
    return item ? item->GetWindowText() : CString("<no control>");
}

void Click(UINT id)
{
    CWnd* button = TopDialog()->GetDlgItem(id);
    // ASSERT leaves only this helper. The step that called it carries on, so later failures in the
    // same step may merely follow from this one.
    ASSERT_NE(button, nullptr) << id;
    CTestInput::Click(button->m_hWnd, CPoint(4, 4));
}

// Types the text into the edit as the user would, replacing what it holds.
void TypeInto(UINT id, const char* text)
{
    CWnd* edit = TopDialog()->GetDlgItem(id);
    ASSERT_NE(edit, nullptr) << id;
    // Only the clearing sets the text directly. The new text goes in as keystrokes, so the edit's
    // length limit applies to it; SetWindowText would pass that limit by, and
    // NoEditTakesANinthCharacter depends on it.
    edit->SetWindowText("");
    // Keystrokes go to the window with the focus, so the dialog is activated and the edit focused
    // before any typing.
    CTestInput::Activate(TopDialog()->m_hWnd);
    edit->SetFocus();
    CTestInput::TypeText(text);
    // Lets the typed characters arrive before the caller reads the edit or clicks OK.
    CTestInput::PumpUntilIdle();
}

// One showing of "Password": the question it asks, then the text typed and OK.
std::function<void()> Answer(const char* password, const char* question = kStandardQuestion)
{
    // The step runs later, inside the modal loop, and the capture copies the pointers but not the
    // characters. Both texts must outlive the step, as string literals do.
    return [=] {
        EXPECT_EQ(TopDialog()->GetWindowText(), "Password");
        EXPECT_EQ(ItemText(IDC_PASSWORD_MESSAGE), question);
        TypeInto(IDC_PASSWORD_NEW, password);
        Click(IDOK);
    };
}

std::function<void()> CancelIt()
{
    return [] { Click(IDCANCEL); };
}

// One showing of the new-password dialog, with both texts and OK.
std::function<void()> NewPassword(const char* password, const char* caption = "Add Password")
{
    // Caption and both edits are used at run time of the step; as in Answer, only the pointers are
    // captured. The same text goes into both edits, so OK is expected to close the dialog at the
    // first try.
    return [=] {
        EXPECT_EQ(TopDialog()->GetWindowText(), caption);
        TypeInto(IDC_PASSWORD_NEW, password);
        TypeInto(IDC_PASSWORD_CONFIRM, password);
        Click(IDOK);
    };
}

// Reads two digits per byte, so "192e" gives 0x19 and 0x2e. An odd last digit is dropped, and an
// empty string gives no bytes.
std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The characters without a closing zero: "Tax01" gives five bytes. The length matters, since it
// helps tell a plain password from a hashed record.
std::vector<BYTE> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The same salt each time makes a built record the same on every run; the tests that add or change
// a password through the menu handlers do not use it.
PasswordSalt FixedSalt()
{
    PasswordSalt salt{};
    salt.fill(0x42);
    return salt;
}

class PasswordTest : public ReturnFixture {
protected:
    void SetUp() override
    {
        // The base class must come first, because m_doc is used below.
        ReturnFixture::SetUp();
        CTestInput::Begin();
        m_frame = new SavingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_frame->m_document = m_doc.get();
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so that the application never points to a destroyed main
        // window.
        m_app.m_pMainWnd = nullptr;
        // Null if SetUp stopped before creating the frame. DestroyWindow is all that is needed:
        // the window tree owns the frame, and deleting it here as well would free it twice.
        if (m_frame)
            m_frame->DestroyWindow();
        // theApp outlives the test, so what a password check left to be taken is taken here and
        // does not reach the next test.
        theApp.TakeRecordRewritten();
        CTestInput::Reset();
        ReturnFixture::TearDown();
    }

    // The open return saved under the name, with the password record given
    // (none for an empty body).
    CString SaveWithRecord(const char* name, const std::vector<BYTE>& body)
    {
        // The record goes into the open return before the save, which carries it to disk. An empty
        // body writes no record at all, which differs from a record of length 0: that one refuses
        // the opening.
        if (!body.empty())
            theReturnFile.WriteRecord(PASSWORD_RECORD, body.data(), static_cast<uint32_t>(body.size()));
        const CString path = Path(name);
        EXPECT_TRUE(m_doc->DoSave(path));
        // The tests start from an unmodified return, so a later IsModified tells only of what the
        // test itself did.
        EXPECT_FALSE(m_doc->IsModified());
        return path;
    }
    // The password record of the file as it is on disk.
    static std::optional<std::vector<BYTE>> RecordOnDisk(const CString& path)
    {
        // A separate CDataFile reads the file afresh, so the answer shows what the save really
        // wrote and not what theReturnFile holds.
        CDataFile file;
        // No value comes back both when the file cannot be opened and when it has no password
        // record.
        if (file.Open(path) != DATAFILE_OK)
            return std::nullopt;
        std::vector<BYTE> body;
        if (!file.ReadRecord(PASSWORD_RECORD, body))
            return std::nullopt;
        return body;
    }
    // The record of the open return, which may differ from the one on disk until the next save.
    static std::optional<std::vector<BYTE>> RecordInMemory()
    {
        std::vector<BYTE> body;
        if (!theReturnFile.ReadRecord(PASSWORD_RECORD, body))
            return std::nullopt;
        return body;
    }
    // Parses and compares with the application's own functions, so it holds for plain and hashed
    // bodies alike. A missing record opens with nothing.
    static bool Opens(const std::optional<std::vector<BYTE>>& body, const char* password)
    {
        return body && PasswordMatches(ParsePasswordRecord(*body), password);
    }
    static bool IsHashed(const std::optional<std::vector<BYTE>>& body)
    {
        return body && ParsePasswordRecord(*body).form == PasswordRecord::Form::hashed;
    }

    CWinApp m_app{"Veltra 2001"};
    SavingFrame* m_frame = nullptr;  // the window tree's
};

// Each body is put in a file of its own and checked with one typed password. A body that must not
// open needs a Cancel too, since the question comes back after the refusal.
TEST_F(PasswordTest, EachRecordBodyOpensWithItsTextAloneOrNever)
{
    const PasswordSalt salt = FixedSalt();
    // "Tax2001!" with the salt 0, 1, ... 15, its hash computed elsewhere for
    // the highest count and the one past it: only the bound refuses the second.
    const std::vector<BYTE> highest =
        FromHex("80969800000102030405060708090a0b0c0d0e0f"
                "192e4b4769e7c7b9a8f78bf177a9a55bfefdd6ba92559f473fba12947a588d5d");
    const std::vector<BYTE> pastHighest =
        FromHex("81969800000102030405060708090a0b0c0d0e0f"
                "abeaa2cfb25f2a63c0b06d406ceaf0c0d80ab0b88bbfaece72859f0ac427876b");
    // One round's hash under another count.
    auto counted = [&](uint32_t iterations) {
        std::vector<BYTE> body = BuildPasswordRecord("Tax2001!", salt, 1);
        // The count takes the first four bytes, lowest byte first: 1 becomes 01 00 00 00. Salt and
        // hash stay as built, so only the count 1 still agrees with the hash.
        for (int i = 0; i < 4; ++i)
            body[i] = static_cast<BYTE>(iterations >> (8 * i));
        return body;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> body;
        const char* typed;  // the text the user types first
        bool opens;
    };
    // Lengths decide the form: up to eight bytes are a plain password, and nine or twenty are
    // neither plain nor hashed. For "Tax2001!x" the first eight characters are typed, which shows
    // that a matching beginning is not enough.
    const Case cases[] = {
        {"one plain character", Bytes("x"), "x", true},
        {"eight plain characters", Bytes("Tax2001!"), "Tax2001!", true},
        {"nine bytes", Bytes("Tax2001!x"), "Tax2001!", false},
        {"twenty bytes", Bytes("Tax2001!Tax2001!Tax2"), "Tax2001!", false},
        {"fifty-three bytes", [&] {
             std::vector<BYTE> b = counted(1);
             // One byte more than the record that opens in the next case, so nothing but the
             // length can refuse it.
             b.push_back(0);
             return b;
         }(), "Tax2001!", false},
        {"hashed, one round", counted(1), "Tax2001!", true},
        {"hashed, count 0", counted(0), "Tax2001!", false},
        {"hashed, count past the highest", pastHighest, "Tax2001!", false},
        {"hashed, the highest count", highest, "Tax2001!", true},
        {"plain, another letter case", Bytes("Secret"), "SECRET", false},
        {"hashed, another letter case", BuildPasswordRecord("Secret", salt, 1), "secret", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataFile file;
        ASSERT_TRUE(file.WriteRecord(PASSWORD_RECORD, c.body.data(), static_cast<uint32_t>(c.body.size())));
        std::vector<std::function<void()>> steps{Answer(c.typed)};
        if (!c.opens) {
            // A refusal shows one message box, whose answer must be queued before CheckPassword
            // runs, and then asks again; the added step cancels that second question.
            m_prompter.QueueMessageBox(IDOK);
            steps.push_back(CancelIt());
        }
        // The steps must be in place before the call, because CheckPassword returns only after its
        // dialogs have closed.
        CModalSteps modal(steps);
        EXPECT_EQ(theApp.CheckPassword("", file), c.opens ? TRUE : FALSE);
        EXPECT_TRUE(modal.Done());
        ExpectAsked(c.opens ? std::vector<std::string>{} : std::vector<std::string>{kInvalid});
        // Taken after every case, so that one body's result does not carry over into the next.
        theApp.TakeRecordRewritten();
    }
}

TEST_F(PasswordTest, AnEmptyRecordIsRefusedWithoutAQuestion)
{
    CDataFile file;
    // A record of length 0 exists, as HasRecord confirms, but holds no password that could match.
    // The check must refuse it and not take it for an unprotected return.
    ASSERT_TRUE(file.WriteRecord(PASSWORD_RECORD, "", 0));
    ASSERT_TRUE(file.HasRecord(PASSWORD_RECORD));
    CModalSteps none({});
    EXPECT_FALSE(theApp.CheckPassword("", file));
    // Without the record there is nothing to ask.
    ASSERT_TRUE(file.DeleteRecord(PASSWORD_RECORD));
    EXPECT_TRUE(theApp.CheckPassword("", file));
    ExpectAsked({});
}

TEST_F(PasswordTest, WrongPasswordsAreRetriedUntilTheRightOne)
{
    CDataFile file;
    const std::vector<BYTE> body = BuildPasswordRecord("Tax2001!", FixedSalt(), 1);
    file.WriteRecord(PASSWORD_RECORD, body.data(), static_cast<uint32_t>(body.size()));
    m_prompter.QueueMessageBox(IDOK);
    m_prompter.QueueMessageBox(IDOK);
    // Three showings of the dialog within one call. The second text differs from the password only
    // in the case of its first letter, so two refusals, and two queued boxes, come before the
    // success.
    CModalSteps modal({Answer("wrong"), Answer("tax2001!"), Answer("Tax2001!")});
    EXPECT_TRUE(theApp.CheckPassword("", file));
    EXPECT_TRUE(modal.Done());
    ExpectAsked({kInvalid, kInvalid});
    for (const PromptRecord& asked : m_prompter.Asked())
        EXPECT_EQ(asked.type, MB_OK | MB_ICONSTOP);
}

TEST_F(PasswordTest, CancelAfterAWrongPasswordFailsTheOpen)
{
    const CString path = SaveWithRecord("locked.vl1", BuildPasswordRecord("Tax2001!", FixedSalt(), 1));
    // Empties the open return, which still holds the record just saved. Without this the last
    // check, that a failed opening leaves no password record behind, could not pass.
    ASSERT_TRUE(m_doc->OnNewDocument());
    // Two boxes: one refuses the password, the other reports that the file was not opened after
    // the Cancel.
    m_prompter.QueueMessageBox(IDOK);
    m_prompter.QueueMessageBox(IDOK);
    // The question names the file without its folder, while the message about the failed opening
    // gives the full path.
    const char* question =
        "The return locked.vl1 is password protected. Enter the correct password below and click the OK button.";
    CModalSteps modal({Answer("wrong", question), CancelIt()});
    EXPECT_FALSE(m_doc->OnOpenDocument(path));
    EXPECT_TRUE(modal.Done());
    ExpectAsked({kInvalid, "Unable to open " + path.str() + " file. Please verify the file still exists on your computer."});
    EXPECT_NE(m_doc->GetPathName(), path);
    EXPECT_FALSE(theReturnFile.HasRecord(PASSWORD_RECORD));
}

TEST_F(PasswordTest, TheNewPasswordMustBeGivenTwiceAlike)
{
    CAddPassword dlg;
    // All three steps belong to one DoModal: a refused OK leaves the dialog open. The third step
    // retypes only the confirmation, so it also shows that the first edit keeps its text after the
    // refusal.
    CModalSteps modal({[] {
                           EXPECT_EQ(TopDialog()->GetWindowText(), "Add Password");
                           Click(IDOK);  // both empty
                       },
                       [] {
                           EXPECT_EQ(TopDialog()->GetWindowText(), "Add Password");  // still open
                           TypeInto(IDC_PASSWORD_NEW, "Tax2001!");
                           TypeInto(IDC_PASSWORD_CONFIRM, "tax2001!");
                           Click(IDOK);
                       },
                       [] {
                           TypeInto(IDC_PASSWORD_CONFIRM, "Tax2001!");
                           Click(IDOK);
                       }});
    // One box for the two empty edits and one for the texts that differ in case. The third OK
    // needs none.
    m_prompter.QueueMessageBox(IDOK);
    m_prompter.QueueMessageBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(modal.Done());
    ExpectAsked({kMissing, kMissing});
    EXPECT_EQ(dlg.m_strConfirm, "Tax2001!");
    EXPECT_EQ(dlg.m_strPassword, "Tax2001!");
}

TEST_F(PasswordTest, HelpAsksTheApplicationForProgramHelp)
{
    CCheckPasswordDlg check(m_frame);
    CAddPassword add(m_frame);
    for (CDialog* dlg : {static_cast<CDialog*>(&check), static_cast<CDialog*>(&add)}) {
        // Cleared for each dialog, so the comparison below proves exactly one command from each.
        m_frame->m_commands.clear();
        CModalSteps modal({[] {
            Click(IDHELP);
            // Gives the help command time to reach the frame before the dialog closes. The Cancel
            // that follows also shows that Help leaves the dialog open.
            CTestInput::PumpUntilIdle();
            Click(IDCANCEL);
        }});
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_HELP_PROGRAM_HELP});
    }
}

TEST_F(PasswordTest, PicturesOfBothDialogsWithTheirTextsMasked)
{
    auto picture = [](const char* name) {
        return [=] {
            TypeInto(IDC_PASSWORD_NEW, "Tax2001!");
            // Only the new-password dialog has the second edit; the test lets one step serve both
            // dialogs.
            if (TopDialog()->GetDlgItem(IDC_PASSWORD_CONFIRM))
                TypeInto(IDC_PASSWORD_CONFIRM, "Tax2001!");
            // The typed text must be painted before the window's image is taken.
            CTestInput::PumpUntilIdle();
            const CImageBuffer* image = GetWindowImage(TopDialog()->m_hWnd);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(SaveToGallery(*image, name));
            Click(IDCANCEL);
        };
    };
    CDataFile file;
    // Eight plain bytes are a valid old-style password, enough to make CheckPassword show its
    // dialog.
    file.WriteRecord(PASSWORD_RECORD, "Tax2001!", 8);
    {
        // The block ends these steps before those for the second dialog are set up.
        CModalSteps modal({picture("password-check.png")});
        EXPECT_FALSE(theApp.CheckPassword("", file));
    }
    CAddPassword add;
    CModalSteps modal({picture("password-add.png")});
    EXPECT_EQ(add.DoModal(), IDCANCEL);
}

TEST_F(PasswordTest, NoEditTakesANinthCharacter)
{
    CAddPassword add;
    // Selects the caption "Change Password"; the other tests that leave this member alone see "Add
    // Password".
    add.m_bNew = FALSE;
    CModalSteps modal({[] {
        EXPECT_EQ(TopDialog()->GetWindowText(), "Change Password");
        for (UINT id : {IDC_PASSWORD_NEW, IDC_PASSWORD_CONFIRM}) {
            // The ninth keystroke is dropped, so "123456789" leaves "12345678" in the edit.
            TypeInto(id, "123456789");
            EXPECT_EQ(ItemText(id), "12345678") << id;
        }
        Click(IDOK);
    }});
    EXPECT_EQ(add.DoModal(), IDOK);
    EXPECT_EQ(add.m_strConfirm, "12345678");

    CDataFile file;
    file.WriteRecord(PASSWORD_RECORD, "12345678", 8);
    CModalSteps check({[] {
        // Nine characters typed still open a file whose password has eight, because the edit hands
        // over only the first eight.
        TypeInto(IDC_PASSWORD_NEW, "123456789");
        EXPECT_EQ(ItemText(IDC_PASSWORD_NEW), "12345678");
        Click(IDOK);
    }});
    EXPECT_TRUE(theApp.CheckPassword("", file));
}

TEST_F(PasswordTest, TheMenuOffersAddWithoutAPasswordAndChangeOrDeleteWithOne)
{
    using Handler = void (CTaxApp::*)(CCmdUI*);
    const struct {
        const char* what;
        UINT id;
        Handler handler;
        bool withoutRecord;
        bool withRecord;
    } cases[] = {
        {"Add", ID_PASSWORD_ADD, &CTaxApp::OnUpdatePasswordAdd, true, false},
        {"Change", ID_PASSWORD_CHANGE, &CTaxApp::OnUpdatePasswordChange, false, true},
        {"Delete", ID_PASSWORD_DELETE, &CTaxApp::OnUpdatePasswordDelete, false, true},
    };
    // The pass without a record must come first, since nothing in the loop removes the record once
    // it is written.
    for (bool withRecord : {false, true}) {
        if (withRecord)
            theReturnFile.WriteRecord(PASSWORD_RECORD, "secret", 6);
        for (const auto& c : cases) {
            CTestCmdUI ui;
            (theApp.*c.handler)(&ui);
            // Shows that the handler really set the state; otherwise a command that merely starts
            // out enabled would pass.
            EXPECT_TRUE(ui.m_bEnableChanged) << c.what;
            const bool enabled = withRecord ? c.withRecord : c.withoutRecord;
            EXPECT_EQ(ui.m_bEnabled, enabled) << c.what << withRecord;
            // The menu item asks the same through the application's message map.
            EXPECT_EQ(IsCommandEnabled(&theApp, c.id), enabled) << c.what << withRecord;
        }
    }
}

TEST_F(PasswordTest, AddStoresTheHashedPasswordAndSaves)
{
    // Saving first gives the return a path, so the save that follows the new password needs no
    // file dialog.
    const CString path = SaveWithRecord("added.vl1", {});
    CModalSteps modal({NewPassword("Tax2001!")});
    theApp.OnPasswordAdd();
    EXPECT_TRUE(modal.Done());
    ExpectAsked({});
    const std::optional<std::vector<BYTE>> saved = RecordOnDisk(path);
    EXPECT_TRUE(IsHashed(saved));
    // The application's own count, unlike the single round the tests use for the records they
    // build.
    EXPECT_EQ(ParsePasswordRecord(*saved).iterations, PASSWORD_ITERATIONS);
    EXPECT_TRUE(Opens(saved, "Tax2001!"));
    EXPECT_FALSE(m_doc->IsModified());

    // The saved return now asks for it when opened.
    ASSERT_TRUE(m_doc->OnNewDocument());
    CModalSteps open({Answer("Tax2001!", "The return added.vl1 is password protected. Enter the correct password "
                                         "below and click the OK button.")});
    EXPECT_TRUE(m_doc->OnOpenDocument(path));
    // A hashed record needs no rewriting, so opening it leaves the return unmodified; a plain one
    // does not, as a later test shows.
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(PasswordTest, ChangeAsksForTheOldPasswordFirstAndSavesTheNewOne)
{
    const CString path = SaveWithRecord("changed.vl1", BuildPasswordRecord("Old1", FixedSalt(), 1));
    // A wrong old password and Cancel change nothing.
    m_prompter.QueueMessageBox(IDOK);
    {
        // Differs from "Old1" only in letter case, so it is refused, and Cancel then ends the
        // command before any new password is asked for.
        CModalSteps refused({Answer("old1", kChangeQuestion), CancelIt()});
        theApp.OnPasswordChange();
        EXPECT_TRUE(refused.Done());
    }
    ExpectAsked({kInvalid});
    EXPECT_TRUE(Opens(RecordInMemory(), "Old1"));

    // One command brings up two dialogs in turn: the check of the old password, then the
    // new-password dialog under its other caption.
    CModalSteps modal({Answer("Old1", kChangeQuestion), NewPassword("New2", "Change Password")});
    theApp.OnPasswordChange();
    EXPECT_TRUE(modal.Done());
    ExpectAsked({});
    const std::optional<std::vector<BYTE>> saved = RecordOnDisk(path);
    EXPECT_TRUE(IsHashed(saved));
    EXPECT_TRUE(Opens(saved, "New2"));
    EXPECT_FALSE(Opens(saved, "Old1"));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(PasswordTest, DeleteAsksForThePasswordWarnsAndSaves)
{
    const CString path = SaveWithRecord("deleted.vl1", BuildPasswordRecord("Tax2001!", FixedSalt(), 1));
    m_prompter.QueueMessageBox(IDOK);
    CModalSteps modal({Answer("Tax2001!", kDeleteQuestion)});
    theApp.OnPasswordDelete();
    EXPECT_TRUE(modal.Done());
    // The box's type is read before ExpectAsked, which empties the list: the last check in this
    // test expects it empty again.
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].type, MB_OK | MB_ICONEXCLAMATION);
    ExpectAsked({kDeleted});
    EXPECT_FALSE(RecordOnDisk(path));
    EXPECT_FALSE(theReturnFile.HasRecord(PASSWORD_RECORD));
    EXPECT_FALSE(m_doc->IsModified());

    // The next opening asks nothing.
    ASSERT_TRUE(m_doc->OnNewDocument());
    CModalSteps none({});
    EXPECT_TRUE(m_doc->OnOpenDocument(path));
    ExpectAsked({});
}

TEST_F(PasswordTest, AnUntitledReturnWhoseSaveIsCancelledKeepsThePasswordInMemory)
{
    // The return has no path yet, so the save asks for a file name, and FALSE cancels that dialog.
    m_prompter.QueueFileDialog(FALSE);
    CModalSteps modal({NewPassword("Tax2001!")});
    theApp.OnPasswordAdd();
    EXPECT_TRUE(modal.Done());
    ExpectAsked({"<file dialog>"});
    EXPECT_TRUE(Opens(RecordInMemory(), "Tax2001!"));
    // The password stays in the open return though no file was written, so the return must count
    // as changed.
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PasswordTest, APasswordKeptInTheClearIsStoredHashedByTheNextSave)
{
    const CString path = SaveWithRecord("plain.vl1", Bytes("Tax01"));
    // Saving alone leaves a plain record as it is. The hashing comes from opening the file with
    // the right password.
    EXPECT_EQ(RecordOnDisk(path), Bytes("Tax01"));
    ASSERT_TRUE(m_doc->OnNewDocument());

    const char* question =
        "The return plain.vl1 is password protected. Enter the correct password below and click the OK button.";
    {
        CModalSteps open({Answer("Tax01", question)});
        ASSERT_TRUE(m_doc->OnOpenDocument(path));
    }
    // Opened, the return holds the password hashed, and is to be saved so.
    EXPECT_TRUE(IsHashed(RecordInMemory()));
    EXPECT_TRUE(Opens(RecordInMemory(), "Tax01"));
    EXPECT_TRUE(m_doc->IsModified());
    // The return kept its path on opening, so this save goes to the same file without a dialog.
    ASSERT_TRUE(m_doc->DoFileSave());
    const std::optional<std::vector<BYTE>> saved = RecordOnDisk(path);
    EXPECT_TRUE(IsHashed(saved));
    EXPECT_EQ(ParsePasswordRecord(*saved).iterations, PASSWORD_ITERATIONS);

    ASSERT_TRUE(m_doc->OnNewDocument());
    CModalSteps again({Answer("Tax01", question)});
    EXPECT_TRUE(m_doc->OnOpenDocument(path));
    // The record is hashed by now, so the change happens once and later openings leave the return
    // alone.
    EXPECT_FALSE(m_doc->IsModified());
    ExpectAsked({});
}

TEST_F(PasswordTest, WithoutARandomSaltNothingIsWrittenAndTheUserIsTold)
{
    const CString path = SaveWithRecord("nosalt.vl1", {});
    const std::string before = ReadTextFile(path);
    // Replaces the source of the salt with one that fails, for as long as this object lives.
    CPasswordSaltScope failing([](PasswordSalt&) { return false; });
    m_prompter.QueueMessageBox(IDOK);
    CModalSteps modal({NewPassword("Tax2001!")});
    theApp.OnPasswordAdd();
    EXPECT_TRUE(modal.Done());
    ExpectAsked({kNotSet});
    EXPECT_FALSE(theReturnFile.HasRecord(PASSWORD_RECORD));
    EXPECT_FALSE(m_doc->IsModified());
    // Equal contents show that no save took place, not even one that left the password out.
    EXPECT_EQ(ReadTextFile(path), before);
}

}  // namespace

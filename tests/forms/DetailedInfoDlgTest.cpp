// The supporting-details dialog over the program's own federal module: the
// stored rows and comment shown with their total, OK writing the records
// (or, after Clear, deleting them), the override notice before anything is
// written, Escape, Print and Help; and over a fake module, the details copy
// being whichever copy the form manager makes, and no dialog without the
// details form. Rows are entered into the
// details copy through the form manager, as the form window stores them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/TaxDate.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/DetailListBody.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailPrinting.h"
#include "forms/DetailRecords.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FormDialogIds.h"
#include "kit/TaxMessages.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/forms/DialogSteps.h"
#include "tests/support/FakeModules.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

// Rows compare and print by their three values (found by argument lookup,
// so beside the type's own namespace).
static bool operator==(const DetailRow& a, const DetailRow& b)
{
    // Dates are day counts and amounts are cents, so exact comparison is right; a blank date or
    // amount counts as 0.
    return a.date == b.date && a.description == b.description && a.amount == b.amount;
}

// gtest finds this by argument lookup when a comparison fails, so a wrong row prints as {0,
// "Prize", 25000} and not as raw bytes.
static void PrintTo(const DetailRow& row, std::ostream* out)
{
    *out << "{" << row.date << ", \"" << row.description << "\", " << row.amount << "}";
}

namespace {

using Rows = std::vector<DetailRow>;

// The commit of the form window answered as the test says: field entry
// itself is the form window's, and the tests store rows directly.
class CTestDetailsDlg : public CDetailedInfoDlg {
public:
    // What the dialog is told when it asks for the pending entry to be committed; a step can
    // change it while the dialog is open.
    BOOL commitAnswer = TRUE;
    // Shows whether an action asked for a commit at all: OK does, Escape must not.
    int commits = 0;

protected:
    BOOL CommitPendingEntry() override
    {
        // Counted before the answer is given, so a refused commit counts too.
        ++commits;
        return commitAnswer;
    }
};

// The main window: the commands the dialog leaves unhandled reach it.
class COwnerWnd : public CWnd {
public:
    // Command ids in the order they arrived.
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override
    {
        // A null pHandlerInfo marks a command being carried out; otherwise the caller only asks
        // who would handle it. Returning TRUE ends the routing here, and everything else goes on
        // to CWnd.
        if (nCode == CN_COMMAND && !pHandlerInfo) {
            commands.push_back(nID);
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Takes the place of the printing service and keeps its own copies of the rows and comment, so the
// test can compare them after the dialog has closed.
class CRecordingPrinting : public IDetailPrinting {
public:
    void PrintDetailedInformation(CTaxField* field, const uint8_t* rows, int32_t length,
                                  const CString& comment) override
    {
        // The length must be passed on: a body begins with a zero byte, and a string built up to
        // the terminator would come out empty.
        printed.push_back({field, std::string(reinterpret_cast<const char*>(rows), size_t(length)), comment.str()});
    }
    // The field pointer is kept only to be compared with the expected field.
    struct Job {
        CTaxField* field;
        std::string body;
        std::string comment;
    };
    std::vector<Job> printed;
};

// Builds a list record as the return file holds it: one reserved zero byte, then the rows one
// after another. With no rows it is still one byte long.
std::string Body(const Rows& rows)
{
    std::string body(1, '\0');
    for (const DetailRow& row : rows)
        AppendDetailRow(body, row);
    return body;
}

// The reverse of Body. The number of rows follows from the size of the record alone.
Rows RowsOf(const std::vector<BYTE>& body)
{
    Rows rows;
    for (uint32_t r = 0; r < DetailRowCount(uint32_t(body.size())); ++r)
        rows.push_back(ReadDetailRow(body.data(), uint32_t(body.size()), r));
    return rows;
}

std::string Text(int id)
{
    return TextOf(Control(id));
}

// Keys go to the window with the focus, so the click has to be handled before the text is typed. A
// failed ASSERT here leaves only this helper; the step that called it goes on.
void TypeIntoComment(const char* text)
{
    CWnd* comment = Control(IDC_DETAILS_COMMENT);
    ASSERT_NE(comment, nullptr);
    CTestInput::Click(comment->m_hWnd, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), comment->m_hWnd);
    CTestInput::TypeText(text);
    CTestInput::PumpUntilIdle();
}

// Each test starts with one W-2 copy and the address and record names of its Wages field. A test
// hands Run a list of steps, which play the user while DoModal waits, and then checks the return
// file through StoredRows, StoredNote, HasList and HasNote.
class DetailedInfoDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        ASSERT_TRUE(m_scene.Load());
        ASSERT_TRUE(m_owner.CreateEx(0, RegisterWindowClass(CS_DBLCLKS), "Veltra", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                     800, 600, nullptr, nullptr));
        // The Help test relies on this: a command the dialog does not handle ends up in
        // m_owner.commands.
        SetMainWindow(m_owner.m_hWnd);
        m_owner.SetActiveWindow();
        CTestInput::PumpUntilIdle();
        theApp.InstallServices();
        m_w2 = m_scene.AddCopy(FEDERAL, "USFW2");
        m_scene.Enter(FEDERAL, m_w2, "EmployerName", "Acme Tools");
        m_wages = m_scene.Address(FEDERAL, m_w2, "Wages");
        // These must be the names the dialog forms for the same field, since the helpers below
        // read and write the records under them without going through the dialog.
        m_names = FormatDetailRecordNames("FEDERAL", "USFW2", m_w2->GetCopyNumber(), "Wages", 0);
        // Adding the copy and entering the employer are changes too; clearing here lets IsModified
        // tell of the dialog's doing alone.
        m_scene.ClearModified();
    }
    void TearDown() override
    {
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
    }

    // Looks the field up afresh on each call, and gives null when the copy does not exist.
    CTaxField* FieldAt(const FormAddress& address) const
    {
        CTaxFormCopy* copy = m_scene.Manager(address.module)->GetFormCopy(address.form, address.copy);
        return copy ? copy->GetField(address.field) : nullptr;
    }
    // Runs the dialog on the field as its callers do, steps and all, and
    // lets the details copy go afterwards.
    INT_PTR Run(CTestDetailsDlg& dialog, FormAddress address, std::vector<std::function<void()>> steps)
    {
        // The address is Run's own parameter, so this pointer is good only until Run returns.
        dialog.m_pAddress = &address;
        dialog.m_pField = FieldAt(address);
        INT_PTR result = 0;
        {
            // The steps must be in place before DoModal starts to wait. The inner block ends them
            // right after it, which takes the wait hook away and fails the test if a step did not
            // run.
            CDialogSteps run(std::move(steps));
            result = dialog.DoModal();
        }
        // DoModal leaves the details copy in place, so it is let go here, after the result is
        // known and while the address still exists.
        dialog.ReleaseDetailsCopy();
        return result;
    }
    // Asks the dialog for the address each time, because Clear puts another copy in place of the
    // first.
    CTaxFormCopy* DetailsCopy(CDetailedInfoDlg& dialog) const
    {
        const FormAddress& a = dialog.GetDetailsAddress();
        return m_scene.Manager(FEDERAL)->GetFormCopy(a.form, a.copy);
    }
    // Stores the texts in row r of the details copy as the form window
    // does, and tells the dialog.
    void EnterRow(CDetailedInfoDlg& dialog, int r, const char* date, const char* description, const char* amount)
    {
        // A null text leaves its column untouched, which lets a test enter a row with only a
        // description.
        CTaxFormCopy* copy = DetailsCopy(dialog);
        ASSERT_NE(copy, nullptr);
        CFormManager* manager = m_scene.Manager(FEDERAL);
        const std::pair<const char*, const char*> values[] = {
            {"Date", date}, {"Description", description}, {"Amount", amount}};
        for (const auto& [name, text] : values) {
            if (!text)
                continue;
            // The three columns are repeated fields, so the name together with the row number r
            // picks the one to fill.
            CTaxField* field = copy->GetField(manager->GetFieldId(copy->GetFormId(), name, r));
            ASSERT_NE(field, nullptr) << name << " " << r;
            field->SetText(text);
            field->SetFlags(FF_ENTERED, 1);
            copy->SetFlags(CF_STORED, 1);
            // Comes after the text and both flags are set, so whatever reacts to the change sees
            // the finished entry.
            field->Changed();
        }
        // Sent and not posted: the dialog has dealt with the row when this returns, and a test can
        // read the new total on its next line.
        dialog.SendMessage(WM_TAX_RETURNCHANGED);
    }
    // Goes straight to the return file, so a test can have stored details before the dialog opens.
    void WriteDetails(const Rows& rows, const char* note)
    {
        const std::string body = Body(rows);
        WriteDetailRecords(theReturnFile, m_names, body, note);
    }
    // The answer of ReadRecord is not looked at; a test that needs to know whether the record
    // exists asks HasList.
    Rows StoredRows() const
    {
        std::vector<BYTE> body;
        theReturnFile.ReadRecord(m_names.list, body);
        return RowsOf(body);
    }
    // Takes every byte of the record, so a terminator stored along with the text would make the
    // comparison fail.
    std::string StoredNote() const
    {
        std::vector<BYTE> body;
        theReturnFile.ReadRecord(m_names.note, body);
        return std::string(body.begin(), body.end());
    }
    bool HasList() const { return theReturnFile.HasRecord(m_names.list) != FALSE; }
    bool HasNote() const { return theReturnFile.HasRecord(m_names.note) != FALSE; }

    CModuleScene m_scene;
    COwnerWnd m_owner;
    CTaxFormCopy* m_w2 = nullptr;
    FormAddress m_wages;
    // The helpers for stored records all go by these names; a test on another field sets them anew
    // first, as the override test does for L22.
    DetailRecordNames m_names;
};

// Day first here, while the text typed into a row has the month first: "01/15/2001" must be stored
// as this value.
const int32_t kJan15 = CTaxDate::DmyToDayCount(15, 1, 2001);
const int32_t kMar1 = CTaxDate::DmyToDayCount(1, 3, 2001);

}  // namespace

TEST_F(DetailedInfoDlgTest, OpensOnTheStoredRowsAndCommentWithTheirTotal)
{
    // The amounts are cents and the total is the text on the dialog. In the last case 123400000 +
    // 56789 = 123456789, shown as "1,234,567.89"; the first two check that cents below a whole
    // unit keep their zeros and their sign.
    struct Case {
        Rows rows;
        const char* total;
    } cases[] = {
        {{{kJan15, "Tip jar", 5}}, "0.05"},
        {{{0, "Refund", -5}}, "-0.05"},
        {{{kJan15, "First half", 123400000}, {kMar1, "Second half", 56789}}, "1,234,567.89"},
    };
    for (const Case& c : cases) {
        // Each pass overwrites the records of the one before, as the names stay the same.
        WriteDetails(c.rows, "From the pay stubs\r\nand the bank");
        CTestDetailsDlg dialog;
        std::string total, comment;
        Rows shown;
        const INT_PTR result = Run(dialog, m_wages, {[&] {
                                       EXPECT_EQ(TextOf(TopDialog()), "Detailed Information");
                                       total = Text(IDC_DETAILS_TOTAL);
                                       comment = Text(IDC_DETAILS_COMMENT);
                                       BOOL amounts = FALSE;
                                       // Reads the rows back out of the details copy and not from
                                       // the record, which shows that they were really loaded into
                                       // the form.
                                       const std::string body = BuildDetailBody(
                                           DetailsCopy(dialog),
                                           FindDetailsFormLayout(m_scene.Manager(FEDERAL),
                                                                 dialog.GetDetailsAddress().form),
                                           amounts);
                                       shown = RowsOf(std::vector<BYTE>(body.begin(), body.end()));
                                       // Press only posts the command, so the step ends first and
                                       // the dialog closes afterwards.
                                       Press(IDCANCEL);
                                   }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(comment, "From the pay stubs\r\nand the bank");
        EXPECT_EQ(shown, c.rows);
        // Cancel must leave the stored rows as they were and the return unmodified.
        EXPECT_EQ(StoredRows(), c.rows);
        EXPECT_FALSE(m_scene.IsModified());
    }
}

TEST_F(DetailedInfoDlgTest, OkWritesTheRowsWithoutGapsAndTheComment)
{
    CTestDetailsDlg dialog;
    const INT_PTR result = Run(dialog, m_wages, {[&] {
                                   EnterRow(dialog, 0, "01/15/2001", "Overtime", "120.50");
                                   // Row 1 stays blank and row 2 has only a description. The list
                                   // closes the gap, and the missing date and amount are stored as
                                   // 0.
                                   EnterRow(dialog, 2, nullptr, "Holiday pay", nullptr);
                                   EnterRow(dialog, 3, "03/01/2001", nullptr, "1000");
                                   // 120.50 + 1000 = 1,120.50; the row without an amount adds
                                   // nothing.
                                   EXPECT_EQ(Text(IDC_DETAILS_TOTAL), "1,120.50");
                                   TypeIntoComment("See the time sheets");
                                   Press(IDOK);
                               }});
    EXPECT_EQ(result, IDOK);
    // One OK was enough: no notice came in between for this field.
    EXPECT_EQ(dialog.commits, 1);
    EXPECT_EQ(StoredRows(), (Rows{{kJan15, "Overtime", 12050}, {0, "Holiday pay", 0}, {kMar1, "", 100000}}));
    EXPECT_EQ(StoredNote(), "See the time sheets");
    // The total and HasAmounts can still be read once the dialog has closed.
    EXPECT_STREQ(dialog.GetTotalText(), "1,120.50");
    EXPECT_TRUE(dialog.HasAmounts());
    EXPECT_TRUE(m_scene.IsModified());
}

TEST_F(DetailedInfoDlgTest, ACommentAloneWritesAListOfTheReservedByte)
{
    CTestDetailsDlg dialog;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  TypeIntoComment("Nothing itemised");
                  Press(IDOK);
              }}),
              IDOK);
    // The comment does not go in alone: the list is written with it, holding only the byte that
    // Body begins with.
    EXPECT_EQ(theReturnFile.GetRecordLength(m_names.list), 1u);
    EXPECT_EQ(StoredNote(), "Nothing itemised");
    EXPECT_FALSE(dialog.HasAmounts());
}

TEST_F(DetailedInfoDlgTest, ClearThenOkDeletesBothRecords)
{
    WriteDetails({{kJan15, "Overtime", 12050}}, "A note");
    CTestDetailsDlg dialog;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  EXPECT_EQ(Text(IDC_DETAILS_TOTAL), "120.50");
                  // The command is posted, so what Clear did can be seen only from the next step,
                  // which runs when the loop is idle again.
                  Press(IDC_DETAILS_CLEAR);
              },
                                    [&] {
                                        EXPECT_EQ(Text(IDC_DETAILS_TOTAL), "0.00");
                                        EXPECT_EQ(Text(IDC_DETAILS_COMMENT), "");
                                        // Nothing is written before OK.
                                        EXPECT_TRUE(HasList());
                                        Press(IDOK);
                                    }}),
              IDOK);
    EXPECT_FALSE(HasList());
    EXPECT_FALSE(HasNote());
    EXPECT_FALSE(dialog.HasAmounts());
    // Run has let the details copy go, and Clear has left no other behind.
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "FDetails"), std::vector<uint16_t>{});
}

// On a calculated field the first OK with amounts only tells that the
// field will be overridden: nothing is written until the OK after it, so
// that leaving then keeps the records and the field together.
TEST_F(DetailedInfoDlgTest, TheOverrideNoticeComesOnTheFirstOkBeforeAnythingIsWritten)
{
    CTaxFormCopy* f1040 = m_scene.Copy(FEDERAL, "USF1040");
    const FormAddress line22 = m_scene.Address(FEDERAL, f1040, "L22");
    // The notice depends on the field being calculated and not transferred. If the module's form
    // changed in this, the test would stop here and not fail later for no clear reason.
    ASSERT_TRUE(FieldAt(line22)->TestFlags(FF_CALCULATED));
    ASSERT_FALSE(FieldAt(line22)->TestFlags(FF_TRANSFERRED));
    // Points HasList and StoredRows at the records of line L22 for the rest of the test.
    m_names = FormatDetailRecordNames("FEDERAL", "USF1040", f1040->GetCopyNumber(), "L22", 0);
    for (int leaveWith : {IDOK, IDCANCEL}) {
        // The first pass leaves records and a modified return behind; both are cleared so that the
        // Cancel pass starts from nothing.
        DeleteDetailRecords(theReturnFile, m_names);
        m_scene.ClearModified();
        CTestDetailsDlg dialog;
        std::vector<std::string> notices;
        const INT_PTR result = Run(dialog, line22, {[&] {
                                       EnterRow(dialog, 0, nullptr, "Prize", "250");
                                       Press(IDOK);
                                   },
                                   [&] {
                                       // The notice is a dialog of its own on top of the first, so
                                       // this OK answers the notice and not the details dialog.
                                       notices.push_back(TextOf(TopDialog()));
                                       EXPECT_FALSE(HasList());
                                       Press(IDOK);
                                   },
                                   [&] {
                                       EXPECT_EQ(TextOf(TopDialog()), "Detailed Information");
                                       EXPECT_FALSE(HasList());
                                       // Leaving with OK writes the rows; leaving with Cancel must
                                       // write nothing, even though the notice was already
                                       // accepted.
                                       Press(leaveWith);
                                   }});
        EXPECT_EQ(result, leaveWith);
        EXPECT_EQ(notices, std::vector<std::string>{"Warning"});
        EXPECT_EQ(HasList(), leaveWith == IDOK) << leaveWith;
        EXPECT_EQ(m_scene.IsModified(), leaveWith == IDOK) << leaveWith;
        if (leaveWith == IDOK) {
            EXPECT_EQ(StoredRows(), (Rows{{0, "Prize", 25000}}));
            EXPECT_TRUE(dialog.HasAmounts());
            // The OK that raised the notice and the OK that closed the dialog each asked for a
            // commit; the notice's own OK did not.
            EXPECT_EQ(dialog.commits, 2);
        }
    }
}

TEST_F(DetailedInfoDlgTest, ARefusedEntryKeepsTheDialogOpenWithNothingWritten)
{
    CTestDetailsDlg dialog;
    // Acts like a form window whose pending entry is not valid.
    dialog.commitAnswer = FALSE;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  EnterRow(dialog, 0, nullptr, "Overtime", "10");
                  Press(IDOK);
              },
                                    [&] {
                                        EXPECT_EQ(TextOf(TopDialog()), "Detailed Information");
                                        EXPECT_FALSE(HasList());
                                        // The same dialog goes on from here: once the entry is
                                        // accepted, a second OK stores the row entered before the
                                        // refusal.
                                        dialog.commitAnswer = TRUE;
                                        Press(IDOK);
                                    }}),
              IDOK);
    EXPECT_EQ(StoredRows(), (Rows{{0, "Overtime", 1000}}));
}

TEST_F(DetailedInfoDlgTest, EscapeInTheFormWindowLeavesWithNothingWritten)
{
    CTestDetailsDlg dialog;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  EnterRow(dialog, 0, nullptr, "Overtime", "10");
                  CTestInput::PumpUntilIdle();
                  const HWND form = dialog.GetFormWnd().m_hWnd;
                  const HWND focus = ::GetFocus();
                  // Makes sure Escape is pressed inside the form window and not in one of the
                  // dialog's own controls, since that is the path under test.
                  EXPECT_TRUE(focus == form || ::IsChild(form, focus));
                  CTestInput::PressKey(VK_ESCAPE);
              }}),
              IDCANCEL);
    EXPECT_FALSE(HasList());
    EXPECT_FALSE(HasNote());
    // Escape throws the entry away, so it must not ask for a commit first.
    EXPECT_EQ(dialog.commits, 0);
}

TEST_F(DetailedInfoDlgTest, PrintHandsTheRowsAndCommentToPrintingAndHelpGoesToTheOwner)
{
    CRecordingPrinting printing;
    // The scope is declared after the recorder and so ends before it; the service never points at
    // a recorder that is gone.
    CServiceScope<IDetailPrinting> installed(&printing);
    CTestDetailsDlg dialog;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  EnterRow(dialog, 0, nullptr, "Overtime", "10");
                  TypeIntoComment("Printed");
                  // Both commands are posted in one step and handled in this order, and neither
                  // closes the dialog.
                  Press(IDC_DETAILS_PRINT);
                  Press(ID_HELP);
              },
                                    [&] { Press(IDCANCEL); }}),
              IDCANCEL);
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0].field, FieldAt(m_wages));
    // Printing gets the same bytes a stored list would have, reserved byte included, with "10" as
    // 1000 cents.
    EXPECT_EQ(printing.printed[0].body, Body({{0, "Overtime", 1000}}));
    EXPECT_EQ(printing.printed[0].comment, "Printed");
    // Print has worked out the amounts, so this holds even though the dialog was cancelled and
    // nothing was stored.
    EXPECT_TRUE(dialog.HasAmounts());
    EXPECT_FALSE(HasList());
    // The button's ID_HELP arrives at the main window as the program's help command, and the Print
    // command does not arrive there at all.
    EXPECT_EQ(m_owner.commands, std::vector<UINT>{ID_HELP_PROGRAM_HELP});
}

TEST_F(DetailedInfoDlgTest, PictureWithAFewRows)
{
    // 45000 + 12050 + 3775 = 60825 cents, shown as 608.25 below.
    WriteDetails({{kJan15, "Overtime, first quarter", 45000},
                  {kMar1, "Holiday pay", 12050},
                  {0, "Tips reported late", 3775}},
                 "Amounts from the pay stubs; the tips are in the\r\nnotebook in the blue folder.");
    CTestDetailsDlg dialog;
    EXPECT_EQ(Run(dialog, m_wages, {[&] {
                  CTestInput::PumpUntilIdle();
                  const CImageBuffer* image = GetWindowImage(TopDialog()->m_hWnd);
                  // A failure here leaves the step before Cancel is pressed; CDialogSteps then
                  // finds no step left and cancels the dialog itself, so the test does not hang.
                  ASSERT_NE(image, nullptr);
                  EXPECT_TRUE(SaveToGallery(*image, "details-dialog.png"));
                  EXPECT_EQ(Text(IDC_DETAILS_TOTAL), "608.25");
                  Press(IDCANCEL);
              }}),
              IDCANCEL);
}

// ---- over a fake federal module -----------------------------------------------------

class DetailedInfoDlgFakeTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        // The module has to be installed before Init, which builds the list that the next lines
        // read.
        Install("FED");
        ASSERT_TRUE(theModuleList.Init());
        m_manager = FakeManagerOf(theModuleList.GetModule(1));
        ASSERT_NE(m_manager, nullptr);
        // Wages is the only field of this form, and the tests below address it as field 1 of copy
        // 1.
        m_w2Form = m_manager->AddForm({.name = "USFW2", .fields = {{.name = "Wages", .type = FT_MONEY}}});
        m_detailsForm = m_manager->AddForm(FakeDetailsForm(10));
        m_w2 = m_manager->AddCopy(m_w2Form);
    }
    void TearDown() override
    {
        // The return file is shared by the whole program, so it is closed before the fake modules
        // go.
        theReturnFile.Close(TRUE);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    FakeFormManager* m_manager = nullptr;
    uint16_t m_w2Form = 0;
    uint16_t m_detailsForm = 0;
    FakeFormCopy* m_w2 = nullptr;
};

// Details copies an earlier run left go, and the rows load into the copy
// the manager makes, numbered as it likes, before and after Clear.
TEST_F(DetailedInfoDlgFakeTest, TheDetailsCopyIsTheOneTheManagerMade)
{
    // Two copies left over from before. The counts of 1 further down show that they are gone once
    // the dialog is open.
    m_manager->AddCopy(m_detailsForm);
    m_manager->AddCopy(m_detailsForm);
    // Makes the new copy number 5, so a dialog that took its copy to be number 1 would fail.
    m_manager->SetNextCopyNumber(m_detailsForm, 5);
    const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USFW2", 1, "Wages", 0);
    WriteDetailRecords(theReturnFile, names, Body({{0, "Overtime", 1000}}), "");
    const uint16_t firstDescription = m_manager->GetFieldId(m_detailsForm, "Description", 0);

    FormAddress address{1, 0, m_w2Form, 1, 1};
    CTestDetailsDlg dialog;
    dialog.m_pAddress = &address;
    dialog.m_pField = m_w2->Field(1);
    std::vector<uint16_t> copies, afterClear;
    std::string loaded;
    CDialogSteps steps({[&] {
                            // The copy's number first, then how many copies there are: {5, 1} on
                            // opening.
                            copies = {dialog.GetDetailsAddress().copy, m_manager->GetCopyCount(m_detailsForm)};
                            auto* copy = static_cast<FakeFormCopy*>(
                                m_manager->GetFormCopy(m_detailsForm, dialog.GetDetailsAddress().copy));
                            ASSERT_NE(copy, nullptr);
                            loaded = copy->Field(firstDescription)->text;
                            EXPECT_EQ(dialog.GetFormWnd().GetFormCopy(), copy);
                            Press(IDC_DETAILS_CLEAR);
                        },
                        [&] {
                            // {6, 1} after Clear: the manager made a new copy with the next
                            // number, and the old one was let go.
                            afterClear = {dialog.GetDetailsAddress().copy, m_manager->GetCopyCount(m_detailsForm)};
                            EXPECT_EQ(dialog.GetFormWnd().GetFormCopy(),
                                      m_manager->GetFormCopy(m_detailsForm, dialog.GetDetailsAddress().copy));
                            Press(IDOK);
                        }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Needed before the last check: until this call the details copy still counts.
    dialog.ReleaseDetailsCopy();
    EXPECT_EQ(copies, (std::vector<uint16_t>{5, 1}));
    EXPECT_EQ(loaded, "Overtime");
    EXPECT_EQ(afterClear, (std::vector<uint16_t>{6, 1}));
    EXPECT_FALSE(theReturnFile.HasRecord(names.list));
    EXPECT_FALSE(theReturnFile.HasRecord(names.note));
    EXPECT_EQ(m_manager->GetCopyCount(m_detailsForm), 0);
}

TEST_F(DetailedInfoDlgFakeTest, WithoutADetailsFormTheDialogDoesNotOpen)
{
    // The form is looked for by name, so renaming it is enough to leave the module without a
    // details form.
    m_manager->Form(m_detailsForm).name = "Other";
    FormAddress address{1, 0, m_w2Form, 1, 1};
    CTestDetailsDlg dialog;
    dialog.m_pAddress = &address;
    dialog.m_pField = m_w2->Field(1);
    // With no steps, a dialog that opened after all would fail the test and be cancelled at its
    // first wait.
    CDialogSteps none({});
    EXPECT_EQ(dialog.DoModal(), -1);
    // The dialog gave up before any details copy was made.
    EXPECT_EQ(dialog.GetDetailsAddress().copy, 0);
    EXPECT_EQ(m_manager->GetCopyCount(m_detailsForm), 0);
}

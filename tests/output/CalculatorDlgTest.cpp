// The loan and savings calculators driven as a user would: entries stored
// in their own form or refused with a tip, the scenarios of the return
// loaded, saved and replaced, Clear, and the schedule in the report window.
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/TaxDate.h"
#include "kit/DIBitmap.h"
#include "kit/TaxMessages.h"
#include "output/CalcDlgIds.h"
#include "output/CalculatorDlg.h"
#include "output/ReportDlg.h"
#include "output/ReportDlgTile.h"
#include "platform/base/Prompter.h"
#include "platform/window/WindowTree.h"
#include "tests/kit/ModalSteps.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/support/Gallery.h"

namespace {

// Sent, so the button's handler has finished when this returns and its effects can be read in the
// next statement.
void Press(CWnd* window, int id) { window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
// Posted, for a button that opens another modal window. Sending would hold the step inside that
// window's loop; posting lets the step end, and the following step finds the new window active.
void PressLater(CWnd* window, int id) { window->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
CWnd* ActiveDialog() { return CWnd::FromHandle(::GetActiveWindow()); }

// Records the calls in order instead of keeping a last state, so a test can tell one call from
// several and from none.
class ModifiedFlag : public IReturnModified {
public:
    void SetModified(BOOL modified) override { calls.push_back(modified); }
    std::vector<BOOL> calls;
};

// Hands out a pointer to its own bitmap, so it must outlive whatever is still drawing with it.
class MainFrameTile : public IMainFrameTile {
public:
    MainFrameTile() { tile.LoadFromResource("IDB_GTILE3"); }
    CDIBitmap* GetTileBitmap() override { return &tile; }
    CDIBitmap tile;
};

// Amounts are in cents and percent becomes a fraction, as in 12 to 0.12. The balance is not set
// here, so a test that needs one has to enter it in the dialog.
CalcScenario Plan(const char* description, int64_t amount, double percent, uint16_t months, uint16_t frequency,
                  int32_t date = 0)
{
    CalcScenario scenario;
    scenario.description = description;
    scenario.amount = amount;
    scenario.rate = percent / 100.0;
    scenario.months = months;
    scenario.frequency = frequency;
    scenario.firstDate = date;
    return scenario;
}

// Installs a recorder for the modified flag and a scripted prompter around a test. The return file
// is shared by the tests, so the two calculator records are removed both before and after one; a
// leftover would otherwise become the scenarios the next dialog opens with.
class CalculatorDlgTest : public TaxPrintTest {
protected:
    void SetUp() override
    {
        TaxPrintTest::SetUp();
        // A prompt that no test queued an answer for is reported as a failure, so a test that
        // expects a message must queue its answer before running the dialog.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        theReturnFile.DeleteRecord("CALCDATA_LOAN");
        theReturnFile.DeleteRecord("CALCDATA_SAVINGS");
    }
    void TearDown() override
    {
        // Removed before the base class tears down, while the fixture is still in place.
        theReturnFile.DeleteRecord("CALCDATA_LOAN");
        theReturnFile.DeleteRecord("CALCDATA_SAVINGS");
        TaxPrintTest::TearDown();
    }
    static void Store(int kind, const std::vector<CalcScenario>& scenarios, size_t extra = 0)
    {
        std::vector<BYTE> bytes = EncodeCalcScenarios(scenarios);
        // The extra bytes are appended after the encoding, which makes a record whose length is
        // not a whole number of scenarios.
        bytes.resize(bytes.size() + extra, 0x55);
        theReturnFile.WriteRecord(CalcRecordName(kind), bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    static std::vector<CalcScenario> Stored(int kind)
    {
        std::vector<BYTE> bytes;
        // A missing record reads as an empty list, the same as a record without scenarios. Tests
        // that care about the difference ask HasRecord instead.
        if (!theReturnFile.ReadRecord(CalcRecordName(kind), bytes))
            return {};
        return DecodeCalcScenarios(bytes.data(), bytes.size());
    }
    // Types a text into an edit as the user would leave it, then moves on.
    static LRESULT Enter(CCalculatorDlg& dialog, int id, const char* text)
    {
        CMaskEdit* edit = dialog.GetEdit(id);
        edit->SetWindowText(text);
        // Setting the text from code doesn't count as a user's change, so the modified mark is set
        // by hand before the commit.
        edit->SetModify(TRUE);
        // The edit's handle travels in wParam. The answer is nonzero when the dialog accepts the
        // entry and 0 when it refuses it.
        return dialog.SendMessage(WM_TAX_COMMITENTRY, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()), 0);
    }
    static std::string Text(CWnd& wnd) { return std::string(wnd.GetWindowText()); }
    static std::string Tip(CCalculatorDlg& dialog, int id)
    {
        CString text;
        // The tip is looked up with the edit as the tool, so this reads the text registered for
        // that edit whether or not the tip is on screen.
        dialog.GetTip().GetText(text, dialog.GetEdit(id));
        return std::string(text);
    }
    // Runs the dialog through the steps, closing it after the last.
    void Run(CCalculatorDlg& dialog, std::vector<std::function<void()>> script)
    {
        // The closing step is added last, and the script is taken by value so that the caller's
        // list is not changed.
        script.push_back([&] { Press(&dialog, IDCANCEL); });
        // The steps must be set up before DoModal, which doesn't return until the dialog closes.
        // Tests therefore copy what they need into locals during the steps and check it
        // afterwards, when the controls are gone.
        CModalSteps steps(script);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Without this, a dialog that closed early would skip the remaining steps, and the checks
        // would run on values never filled in.
        EXPECT_TRUE(steps.Done());
    }

    ModifiedFlag m_modified;
    CServiceScope<IReturnModified> m_modifiedScope{&m_modified};
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

// Both ends of the rate's range are accepted: 0 and 0.000 become a bare 0, 100 becomes 100.0000,
// and 100.0001 is already refused. Amounts are cut to cents, not rounded, so 12345.678 becomes
// 12,345.67. A refused entry keeps the text as typed, for the user to correct.
TEST_F(CalculatorDlgTest, EntriesAreStoredInTheirFormOrRefused)
{
    struct Case {
        int id;
        const char* typed;
        bool accepted;
        const char* shown;  // after the commit
    } cases[] = {
        {IDC_CALC_RATE, "0", true, "0"},
        {IDC_CALC_RATE, "0.000", true, "0"},
        {IDC_CALC_RATE, "100", true, "100.0000"},
        {IDC_CALC_RATE, "7.25", true, "7.2500"},
        {IDC_CALC_RATE, "100.0001", false, "100.0001"},
        {IDC_CALC_RATE, "150", false, "150"},
        {IDC_CALC_AMOUNT, "12345.678", true, "12,345.67"},
        {IDC_CALC_DATE, "1/31/2002", true, "01/31/2002"},
        {IDC_CALC_DATE, "13/45/2002", false, "13/45/2002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh dialog for each case keeps the tip and focus of one refusal from passing as the
        // result of the next.
        CCalculatorDlg dialog;
        LRESULT result = -1;
        std::string shown, tip;
        bool focused = false;
        Run(dialog, {[&] {
                         result = Enter(dialog, c.id, c.typed);
                         shown = Text(*dialog.GetEdit(c.id));
                     },
                     [&] {
                         // Read in a step after the commit, so the check also holds if the dialog
                         // completes the refusal only once the message has returned.
                         focused = CWnd::GetFocus() == dialog.GetEdit(c.id);
                         tip = Tip(dialog, c.id);
                     }});
        EXPECT_EQ(result != 0, c.accepted);
        EXPECT_EQ(shown, c.shown);
        if (!c.accepted) {
            EXPECT_TRUE(focused);
            EXPECT_EQ(tip, c.id == IDC_CALC_RATE ? "Enter a value between 100.0 and 0.0" : "Enter a date as mm/dd/yyyy");
        }
    }
}

TEST_F(CalculatorDlgTest, BadKeysInTheDateSayWhy)
{
    CCalculatorDlg dialog;
    std::vector<std::string> tips;
    int delay = 0;
    Run(dialog, {[&] {
        // The time a tip stays up, in milliseconds; the test expects 3000, or three seconds.
        delay = dialog.GetTip().GetDelayTime(TTDT_AUTOPOP);
        const LPARAM date = reinterpret_cast<LPARAM>(dialog.GetEdit(IDC_CALC_DATE)->GetSafeHwnd());
        for (WPARAM code : {1, 2, 3}) {
            // Here wParam is the reason code and lParam the edit, whereas the commit message
            // carries the edit in wParam. Codes 1 and 2 name the month and the day, and 3 gives
            // the general format tip.
            dialog.SendMessage(WM_TAX_BADENTRY, code, date);
            tips.push_back(Tip(dialog, IDC_CALC_DATE));
        }
    }});
    EXPECT_EQ(tips, (std::vector<std::string>{"A month must be between 1 and 12", "A day must be between 1 and 31",
                                              "Enter a date as mm/dd/yyyy"}));
    EXPECT_EQ(delay, 3000);
}

// The list is ordered by description, not by storage: van is stored first, yet the dialog opens on
// Car and van is at index 1. The $888.49 is the same payment the schedule shows for this loan.
TEST_F(CalculatorDlgTest, OpensOnTheFirstScenarioAndRecalculates)
{
    // A record with a remainder: only the whole scenarios load. The
    // stored length 7 is not a choice: none is chosen.
    Store(CALC_LOAN, {Plan("van", 1000000, 12, 7, CALC_FREQ_MONTHLY), Plan("Car", 1000000, 12, 12, CALC_FREQ_MONTHLY,
                                                                           CTaxDate::DmyToDayCount(31, 1, 2002))},
          50);
    CCalculatorDlg dialog;
    std::string title, description, amount, rate, date, result, afterRate;
    int count = 0, length = 0, vanLength = 0, frequency = 0;
    Run(dialog, {[&] {
        title = Text(dialog);
        count = dialog.GetScenarioList().GetCount();
        description = Text(dialog.GetScenarioList());
        amount = Text(*dialog.GetEdit(IDC_CALC_AMOUNT));
        rate = Text(*dialog.GetEdit(IDC_CALC_RATE));
        date = Text(*dialog.GetEdit(IDC_CALC_DATE));
        length = dialog.GetLengthList().GetCurSel();
        frequency = dialog.GetFrequencyList().GetCurSel();
        result = Text(dialog.GetResult());
        // Only the text is set, with no commit, so this shows that the result follows typing. At a
        // rate of 0 it reads 0.00.
        dialog.GetEdit(IDC_CALC_RATE)->SetWindowText("0");
        afterRate = Text(dialog.GetResult());
        dialog.GetScenarioList().SetCurSel(1);
        // Choosing an entry from code sends no notification, so the one a user's choice would
        // cause is sent by hand. Without it the other controls would keep Car's values.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CALC_SCENARIOS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.GetScenarioList().GetSafeHwnd()));
        vanLength = dialog.GetLengthList().GetCurSel();
    }});
    EXPECT_EQ(title, "Loan Calculator");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(description, "Car");
    EXPECT_EQ(amount, "10,000.00");
    EXPECT_EQ(rate, "12.0000");
    EXPECT_EQ(date, "01/31/2002");
    EXPECT_EQ(length, 3);
    EXPECT_EQ(frequency, 0);
    EXPECT_EQ(result, "888.49");
    EXPECT_EQ(afterRate, "0.00");
    EXPECT_EQ(vanLength, -1);
}

// Typing Car over the stored car replaces that scenario in its place, name included, and leaves
// house alone. It happens without a question to the user, and the return is marked modified
// exactly once.
TEST_F(CalculatorDlgTest, SaveReplacesByNameIgnoringCase)
{
    Store(CALC_SAVINGS, {Plan("car", 100, 1, 12, CALC_FREQ_MONTHLY), Plan("house", 200, 2, 24, CALC_FREQ_ANNUALLY)});
    CCalculatorDlg dialog;
    dialog.m_nKind = CALC_SAVINGS;
    std::string title, result;
    Run(dialog, {[&] {
        title = Text(dialog);
        dialog.GetScenarioList().SetWindowText("Car");
        Enter(dialog, IDC_CALC_BALANCE, "0");
        Enter(dialog, IDC_CALC_AMOUNT, "100");
        Enter(dialog, IDC_CALC_RATE, "6");
        // Index 0 is 12 months in the savings list, as the stored value shows, while in the loan
        // list 12 months is at index 3. An index means nothing without its kind.
        dialog.GetLengthList().SetCurSel(0);
        dialog.GetFrequencyList().SetCurSel(0);
        Press(&dialog, IDC_CALC_SAVE);
        result = Text(dialog.GetResult());
    }});
    EXPECT_EQ(title, "Savings Calculator");
    const std::vector<CalcScenario> stored = Stored(CALC_SAVINGS);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_STREQ(stored[0].description, "Car");
    // The 100 typed is dollars and is stored as 10000 cents. The rate is compared exactly, so it
    // must come out as the very double that 0.06 denotes.
    EXPECT_EQ(stored[0].amount, 10000);
    EXPECT_EQ(stored[0].rate, 0.06);
    EXPECT_EQ(stored[0].months, 12);
    EXPECT_STREQ(stored[1].description, "house");
    EXPECT_EQ(m_modified.calls, std::vector<BOOL>{TRUE});
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(CalculatorDlgTest, SaveNeedsADescriptionAndStoresNothingWithout)
{
    CCalculatorDlg dialog;
    bool focused = false;
    // Queued ahead of the dialog, because the message box opens inside the press and needs its
    // answer at once.
    m_prompter.QueueMessageBox(IDOK);
    Run(dialog, {[&] {
        Enter(dialog, IDC_CALC_AMOUNT, "500");
        Press(&dialog, IDC_CALC_SAVE);
        // A combo box with an edit part passes the focus to that child window, so focus on either
        // one counts as being in the description.
        focused = CWnd::GetFocus() == &dialog.GetScenarioList() ||
                  (CWnd::GetFocus() && CWnd::GetFocus()->GetParent() == &dialog.GetScenarioList());
    }});
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_STREQ(m_prompter.Asked()[0].text, "A description is required to save the information.");
    EXPECT_TRUE(m_prompter.Asked()[0].type & MB_ICONEXCLAMATION);
    EXPECT_TRUE(focused);
    // Asks for the record itself, since an empty list would look the same through Stored.
    EXPECT_FALSE(theReturnFile.HasRecord("CALCDATA_LOAN"));
    EXPECT_TRUE(m_modified.calls.empty());
}

TEST_F(CalculatorDlgTest, AnEntryStillRefusedIsNeverSaved)
{
    // 150 typed into the rate and not yet left: Save commits it first, is
    // refused with the tip, and stores nothing (the text would read 1.5).
    CCalculatorDlg dialog;
    std::string tip;
    bool focused = false;
    Run(dialog, {[&] {
                     dialog.GetScenarioList().SetWindowText("Boat");
                     dialog.GetEdit(IDC_CALC_RATE)->SetWindowText("150");
                     // Marked as changed but not committed, which is the state of an edit the user
                     // is still in.
                     dialog.GetEdit(IDC_CALC_RATE)->SetModify(TRUE);
                     Press(&dialog, IDC_CALC_SAVE);
                     // Sent and not posted, because the refusal has to stop the schedule as well:
                     // no report window opens that would hold this step.
                     Press(&dialog, IDC_CALC_SCHEDULE);
                 },
                 [&] {
                     tip = Tip(dialog, IDC_CALC_RATE);
                     focused = CWnd::GetFocus() == dialog.GetEdit(IDC_CALC_RATE);
                 }});
    EXPECT_FALSE(theReturnFile.HasRecord("CALCDATA_LOAN"));
    EXPECT_EQ(tip, "Enter a value between 100.0 and 0.0");
    EXPECT_TRUE(focused);
}

// Clear touches only the controls. The choices go to -1, meaning none, and the result returns to
// 0.00, while the stored record still holds its scenario.
TEST_F(CalculatorDlgTest, ClearEmptiesTheControlsAndKeepsTheScenarios)
{
    Store(CALC_LOAN, {Plan("Car", 1000000, 12, 12, CALC_FREQ_MONTHLY)});
    CCalculatorDlg dialog;
    std::vector<std::string> texts;
    int selected = 0, length = 0, frequency = 0;
    Run(dialog, {[&] {
        Press(&dialog, IDC_CALC_CLEAR);
        for (CWnd* wnd : std::vector<CWnd*>{&dialog.GetScenarioList(), dialog.GetEdit(IDC_CALC_AMOUNT),
                                            dialog.GetEdit(IDC_CALC_RATE), dialog.GetEdit(IDC_CALC_DATE),
                                            &dialog.GetResult()})
            texts.push_back(Text(*wnd));
        selected = dialog.GetScenarioList().GetCurSel();
        length = dialog.GetLengthList().GetCurSel();
        frequency = dialog.GetFrequencyList().GetCurSel();
    }});
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", "", "", "0.00"}));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(frequency, -1);
    EXPECT_EQ(Stored(CALC_LOAN).size(), 1u);
}

TEST_F(CalculatorDlgTest, DisplayScheduleShowsTheEntriesAsTyped)
{
    Store(CALC_LOAN, {Plan("Car", 1000000, 12, 12, CALC_FREQ_MONTHLY, CTaxDate::DmyToDayCount(31, 1, 2002))});
    CCalculatorDlg dialog;
    std::string caption, page;
    std::string amountAfter;
    Run(dialog, {[&] {
                     // A change not yet committed goes into the schedule committed.
                     dialog.GetEdit(IDC_CALC_AMOUNT)->SetWindowText("5000");
                     // With the mark set, the pending 5000 is treated as a user's entry when the
                     // schedule is asked for; afterwards the edit reads 5,000.00, which shows it
                     // was committed and not just read.
                     dialog.GetEdit(IDC_CALC_AMOUNT)->SetModify(TRUE);
                     // The report window is modal, so the press is posted and the next step works
                     // on that window.
                     PressLater(&dialog, IDC_CALC_SCHEDULE);
                 },
                 [&] {
                     auto* report = dynamic_cast<CReportDlg*>(ActiveDialog());
                     ASSERT_TRUE(report);
                     caption = Text(*report);
                     page = report->GetPageWindow().GetPageTitle().c_str();
                     // The report must be closed before the script goes on, or the calculator
                     // beneath it would not get control back for its own last step.
                     Press(report, IDCANCEL);
                 },
                 [&] { amountAfter = Text(*dialog.GetEdit(IDC_CALC_AMOUNT)); }});
    EXPECT_EQ(caption, "Payment Schedule for Car");
    EXPECT_EQ(page, "Payment Schedule for Car");
    EXPECT_EQ(amountAfter, "5,000.00");
}

TEST_F(CalculatorDlgTest, GalleryPictures)
{
    SetTestFontMetrics(false);
    // Declared before the scope that installs it, so it is destroyed after the scope has ended.
    MainFrameTile tile;
    CServiceScope<IMainFrameTile> installed(&tile);
    Store(CALC_LOAN, {Plan("Car", 1000000, 12, 36, CALC_FREQ_MONTHLY, CTaxDate::DmyToDayCount(31, 1, 2002))});
    Store(CALC_SAVINGS, {Plan("College", 10000, 6, 12, CALC_FREQ_MONTHLY, CTaxDate::DmyToDayCount(1, 3, 2002))});
    for (int kind : {CALC_LOAN, CALC_SAVINGS}) {
        CCalculatorDlg dialog;
        dialog.m_nKind = kind;
        const char* name = kind == CALC_LOAN ? "output-calculator-loan.png" : "output-calculator-savings.png";
        const char* schedule = kind == CALC_LOAN ? "output-calculator-loan-schedule.png"
                                                 : "output-calculator-savings-schedule.png";
        Run(dialog, {[&] {
                         // Paints the window and its children at once; the picture is taken on the
                         // next line and would otherwise miss whatever was still waiting to be
                         // drawn.
                         dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                         EXPECT_TRUE(SaveToGallery(*GetWindowImage(dialog.m_hWnd), name));
                         PressLater(&dialog, IDC_CALC_SCHEDULE);
                     },
                     [&] {
                         CWnd* report = ActiveDialog();
                         report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                         EXPECT_TRUE(SaveToGallery(*GetWindowImage(report->m_hWnd), schedule));
                         Press(report, IDCANCEL);
                     }});
    }
}

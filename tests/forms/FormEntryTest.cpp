// Entering values in the form window: the checks and stores by field type,
// the store sequence, moving between fields by keys and messages, clicks on
// boxes and buttons, and changes made elsewhere reaching the editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/TaxDate.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "forms/FormEntryCheck.h"
#include "forms/FormWnd.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/base/Prompter.h"
#include "platform/controls/ToolTip.h"
#include "platform/window/Keys.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/support/FakeModules.h"

using testing::ElementsAre;

namespace {

// Each row stores its text in a fresh field that already holds "old" and an amount of 555. A
// refused text can then be recognized by the old value still being there.
TEST(FormEntryCheck, EachTypeChecksAndStoresItsText)
{
    // In cents, so 999,999,999.99 dollars. The row with 1000000000.00 is 100,000,000,000 cents,
    // one more than this, and is refused.
    const int64_t big = 99999999999;
    const struct {
        int32_t type;
        const char* text;
        // With 1 here an amount is rounded to whole dollars: 12.50 becomes 1300 cents. With 0 the
        // cents stay, and 12.49 becomes 1249.
        uint16_t layoutFlags;
        bool accepted;
        const char* text_stored;  // the field's text afterwards (text types)
        int64_t money;            // the field's amount afterwards (money)
        // Tells that the text was accepted as no value, not that it was refused. It is compared
        // for accepted rows alone.
        bool emptied;
        WPARAM reason;
    } cases[] = {
        {FT_SSN, "died", 0, true, "DIED", 0, false, 0},
        {FT_SSN, "123-45-6789", 0, true, "123-45-6789", 0, false, 0},
        {FT_SSN, "123-45-678", 0, false, "old", 0, false, kBadEntryType},
        {FT_SSN, "", 0, true, "", 0, true, 0},
        {FT_EIN, "12-345678", 0, false, "old", 0, false, kBadEntryType},
        {FT_EIN, "12-3456789", 0, true, "12-3456789", 0, false, 0},
        {FT_PHONE, "(555)123-456", 0, false, "old", 0, false, kBadEntryType},
        {FT_PHONE, "(555)123-4567", 0, true, "(555)123-4567", 0, false, 0},
        {FT_TEXT, "  Pat ", 0, true, "  Pat ", 0, false, 0},
        // Whole dollars: halves away from zero, the rest cut.
        {FT_MONEY, "12.50", 1, true, "old", 1300, false, 0},
        {FT_MONEY, "-12.50", 1, true, "old", -1300, false, 0},
        {FT_MONEY, "12.49", 1, true, "old", 1200, false, 0},
        {FT_MONEY, "12.49", 0, true, "old", 1249, false, 0},
        {FT_MONEY, "1,234.5", 0, true, "old", 123450, false, 0},
        {FT_MONEY, "   ", 0, true, "old", 0, true, 0},
        {FT_MONEY, "1000000000.00", 0, false, "old", 555, false, kBadEntryType},
        {FT_DATE, "13/45/2001", 0, false, "old", 0, false, kBadEntryDateShape},
        // A value past 32 bits is refused, not read as its low bits (1).
        {FT_INTEGER, "4294967297", 0, false, "old", 0, false, kBadEntryType},
        {FT_INTEGER, " 42 ", 0, true, "42", 0, false, 0},
        {FT_INTEGER, "", 0, true, "0", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " of type " + std::to_string(c.type));
        FakeFieldSet set(c.type);
        set.field.text = "old";
        set.field.money = 555;
        set.field.moneyMin = -big;
        set.field.moneyMax = big;
        // The integer range includes 1. Were 4294967297, which is 2 to the 32nd plus 1, cut to its
        // low 32 bits, the range check would let it through.
        set.field.integerMin = -1000;
        set.field.integerMax = 1000;
        const FormEntryResult result = StoreFormEntry(&set.field, c.text, c.layoutFlags);
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(result.reason, c.reason);
        if (c.accepted) {
            EXPECT_EQ(result.emptied, c.emptied);
        }
        // Money is compared as an amount and the other types as text, so the "old" in the money
        // rows of the table is not looked at.
        if (c.type == FT_MONEY)
            EXPECT_EQ(set.field.money, c.accepted ? c.money : 555);
        else
            EXPECT_EQ(set.field.text, c.text_stored);
        // The check stores the value alone: the marks are the sequence's.
        EXPECT_EQ(set.field.setFlagsCalls, 0);
        EXPECT_EQ(set.field.changedCalls, 0);
    }
    // A date is kept as a count of days and not as text, so it is checked outside the table.
    // CTaxDate takes the day before the month.
    FakeFieldSet date(FT_DATE);
    EXPECT_TRUE(StoreFormEntry(&date.field, "12/31/2001", 0).accepted);
    EXPECT_EQ(date.field.date, CTaxDate(31, 12, 2001).GetDayCount());
}

// The range is applied to the amount as typed and again after rounding. With a maximum of 1200,
// 11.50 passes as 1150 and as 1200, while 12.40 fails at 1240 although it would round to 1200.
// With a maximum of 1250, 12.50 passes as typed and fails as 1300.
TEST(FormEntryCheck, MoneyIsHeldToItsRangeBeforeAndAfterRounding)
{
    const struct {
        const char* text;
        int64_t max;
        bool accepted;
    } cases[] = {
        {"11.50", 1200, true},   // rounds up to the maximum
        {"12.40", 1200, false},  // rounding would bring it in, but it was typed past the maximum
        {"12.50", 1250, false},  // typed in range, rounded past it
        {"12.49", 1250, true},
    };
    for (const auto& c : cases) {
        FakeFieldSet set(FT_MONEY);
        set.field.moneyMax = c.max;
        EXPECT_EQ(StoreFormEntry(&set.field, c.text, 1).accepted, c.accepted) << c.text;
        // Holds for the refused rows too: a refusal must not leave the rounded amount in the
        // field.
        EXPECT_LE(set.field.money, c.max) << c.text;
    }
}

// Reason 0 asks for the general message of the field's type, which for numbers includes the
// field's own limits. Reasons 1 to 3 pick a special message for a date; an unknown reason or a
// type without a message gives none.
TEST(FormEntryCheck, TheTipNamesTheRangeOrTheShape)
{
    const struct {
        int32_t type;
        WPARAM reason;
        const char* message;  // null: the tip keeps its text
    } cases[] = {
        {FT_MONEY, 0, "Please enter a dollar amount between $-999,999,999.99 and $999,999,999.99"},
        {FT_INTEGER, 0, "Please enter a number between -5 and 70000"},
        {FT_DOUBLE, 0, "Please enter a number between 0.500000 and 2.000000"},
        {FT_DATE, 0, "Please enter a Date as mm/dd/yyyy"},
        {FT_DATE, 1, "A month must be between 1 and 12."},
        {FT_DATE, 2, "A day must be between 1 and 31."},
        {FT_DATE, 3, "Enter a date as mm/dd/yy"},
        {FT_DATE, 4, nullptr},
        {FT_SSN, 0, "Please enter a SSN as ###-##-####"},
        {FT_EIN, 0, "Please enter an EIN as ##-#######"},
        {FT_PHONE, 0, "Please enter a Phone as (###)###-####"},
        {FT_TEXT, 0, nullptr},
    };
    for (const auto& c : cases) {
        FakeFieldSet set(c.type);
        // The limits are in cents and come out as dollars, with the minus sign after the dollar
        // sign. Doubles are shown with six decimals.
        set.field.moneyMin = -99999999999;
        set.field.moneyMax = 99999999999;
        set.field.integerMin = -5;
        set.field.integerMax = 70000;
        set.field.doubleMin = 0.5;
        set.field.doubleMax = 2.0;
        // A starting text that no message contains, so that a tip left alone can be told from one
        // that was rewritten. The return value has to agree with which of the two happened.
        CString text = "kept";
        EXPECT_EQ(FormEntryMessage(&set.field, c.reason, &text) != 0, c.message != nullptr) << c.type;
        EXPECT_EQ(std::string(text), c.message ? c.message : "kept") << c.type;
    }
}

// Records the return's modified mark among the calls of the fields.
class CRecordingModified : public IReturnModified {
public:
    // The mark goes into the field's own list of calls. That puts it in one sequence with SetText,
    // SetFlags and Changed, so a test can check the order between them.
    void SetModified(BOOL on) override
    {
        if (field)
            field->calls.push_back(on ? "Modified" : "Unmodified");
    }
    // Chosen by the test before the recorder is used; while it is null, marks are not recorded.
    FakeField* field = nullptr;
};

// Answers the override question as told and records supporting forms asked for.
class CScriptedAnswers : public IFieldEditServices {
public:
    // Counts the question and gives the scripted answer. Unless a test sets another, that is
    // IDCANCEL, which leaves a calculated field as it was.
    INT_PTR AskOverride(CWnd*, CTaxField*, BOOL) override
    {
        ++asked;
        return answer;
    }
    BOOL OpenSupportingForm(CWnd*, const FormAddress& address) override
    {
        // Keeps just the field's id and reports success without opening anything.
        opened.push_back(address.field);
        return TRUE;
    }
    INT_PTR answer = IDCANCEL;
    int asked = 0;
    std::vector<uint16_t> opened;
};

// Counts the requests to go back, so a test can tell a refused one from one that was carried out.
class CRecordingBack : public INavigationHistory {
public:
    void GoBack() override { ++backs; }
    int backs = 0;
};

// Numbers: Name 1, Count 2, Skipped 3, (none 4), Amount 5, Married 6, Yes 7,
// No 8, State 9, Go 10, Total 11, Exit 12.
const char* const kEntryForm = "form ENTRY width=9800 height=22400 font=Arial,8 back=#FFFFFF text=#000000\n"
                               "edit at=200,1000,2000,260 field=Name max=20\n"
                               "edit at=200,1400,2000,260 field=Count boxed\n"
                               "edit at=200,1800,2000,260 field=Skipped\n"
                               "edit at=200,2200,2000,260 field=Amount whole number=5\n"
                               "check at=200,2600,2000,240 field=Married caption=\"Married\"\n"
                               "radio at=200,3000,1000,240 field=Yes group=Answer caption=\"Yes\"\n"
                               "radio at=1300,3000,1000,240 field=No group=Answer caption=\"No\"\n"
                               "list at=200,3400,2000,240 field=State\n"
                               "button at=200,3800,2000,240 field=Go\n"
                               "edit at=200,4200,2000,260 field=Total\n"
                               "edit at=200,20000,1282,300 field=Exit\n";

// Builds a fake federal module with one form, compiled from the layout above, and shows one copy
// of it in a real form window. Tests name fields in two ways: the window counts by layout number,
// while the module uses field ids, which Id looks up by name. The two need not agree, as the
// layout leaves number 4 out.
class FormEntryTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        FakeInstall install;
        // The layout has to be among the module's records before Init runs, because the module is
        // loaded there.
        install.records["ENTRY"] = MustCompile(kEntryForm, "ENTRY");
        Install("FED", install);
        ASSERT_TRUE(theModuleList.Init());
        m_manager = FakeManagerOf(theModuleList.GetModule(1));
        ASSERT_NE(m_manager, nullptr);
        FakeFormDef def;
        def.name = "ENTRY";
        // The names match those in the layout. Skipped, State and Exit carry FF_SKIP and Total is
        // marked as calculated, which the tests of moving between fields rely on.
        def.fields = {{"Name", 0, FT_TEXT},       {"Count", 0, FT_INTEGER},     {"Skipped", 0, FT_TEXT, FF_SKIP},
                      {"Amount", 0, FT_MONEY},    {"Married", 0, FT_CHECK},     {"Yes", 0, FT_RADIO, 0, 1},
                      {"No", 0, FT_RADIO, 0, 1},  {"State", 0, FT_LIST, FF_SKIP}, {"Go", 0, FT_NONE},
                      {"Total", 0, FT_MONEY, FF_CALCULATED}, {"Exit", 0, FT_NONE, FF_SKIP}};
        m_formId = m_manager->AddForm(def);
        m_copy = m_manager->AddCopy(m_formId);
        // The upper limit of 100 is what makes the tests' typed 500 a refused entry and their 50
        // and 12 good ones.
        m_copy->Field(Id("Count"))->integerMax = 100;
        m_copy->Field(Id("Amount"))->moneyMax = 99999999999;
        // Two names that share their first three letters, so typed text needs a fourth to tell
        // them apart.
        m_copy->Field(Id("State"))->listValues = {"Alabama", "Alaska"};
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        m_wnd = std::make_unique<CFormWnd>();
        m_wnd->m_bToolStrip = TRUE;
        ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 800, 600),
                                  &m_host, 100));
        // Shown last, after the copy has its limits and list values and the window exists.
        Show(m_copy);
    }
    void TearDown() override
    {
        // The form window goes before its parent and before the module its fields come from. The
        // handle is checked because SetUp may have stopped before the host window was created.
        m_wnd.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }
    // Points the window at a copy and loads it. The address has to be set before LoadForm, and the
    // waiting messages are handled afterwards so that a test starts with a settled window. Field 0
    // names no particular field.
    void Show(FakeFormCopy* copy, uint16_t field = 0)
    {
        FormAddress address{1, 0, m_formId, copy->GetCopyNumber(), field};
        m_wnd->SetAddress(&address);
        m_wnd->LoadForm();
        CTestInput::PumpUntilIdle();
    }
    uint16_t Id(const char* name) { return m_manager->GetFieldId(m_formId, name, 0); }
    FakeField* Field(const char* name) { return m_copy->Field(Id(name)); }
    // Types into the editor as the user does: the text and its modified mark.
    void Type(const char* text)
    {
        // Text put in by the program does not count as typed in an edit control, so the mark is
        // set afterwards. Without it the entry would look untouched.
        m_wnd->Edit().SetWindowText(text);
        m_wnd->Edit().SetModify(TRUE);
    }
    // The client point inside a record at its twips (left, top from the page's top).
    static CPoint At(int left, int top) { return CPoint((left + 125 + 30) * 96 / 1440, (top + 500 + 30) * 96 / 1440); }
    // Takes a point in client pixels and waits until the messages the click causes are handled.
    void Click(CPoint point)
    {
        CTestInput::Click(m_wnd->m_hWnd, point);
        CTestInput::PumpUntilIdle();
    }
    // The layout number of the current field, not its id in the module.
    uint16_t Current() const { return m_wnd->GetCurrentFieldNumber(); }

    FakeFormManager* m_manager = nullptr;
    FakeFormCopy* m_copy = nullptr;
    uint16_t m_formId = 0;
    CWnd m_host;
    std::unique_ptr<CFormWnd> m_wnd;
    CScriptedPrompter m_prompter;
    // Declared after the prompter it registers, so it is withdrawn first when the fixture is
    // destroyed.
    CPrompterScope m_prompts{&m_prompter};
};

// A typed value is stored, then the return is marked, then the field's flags are set, and Changed
// comes last. An emptied text goes through the same steps and then has its flags cleared again,
// followed by a second Changed.
TEST_F(FormEntryTest, AStoredEntryFollowsTheStoreSequence)
{
    const std::string set = "SetFlags(0x120000,1)", clear = "SetFlags(0x120000,0)";
    const struct {
        const char* what;
        uint32_t copyFlags, fieldFlags;
        const char* text;
        std::vector<std::string> calls;
    } cases[] = {
        {"an entry", 0, 0, "Pat", {"SetText(Pat)", "Modified", set, "Changed"}},
        {"an emptied entry", 0, 0, "", {"SetText()", "Modified", set, "Changed", clear, "Changed"}},
        {"a copy that does not mark", CF_NOMODIFY, 0, "Pat", {"SetText(Pat)", set, "Changed"}},
        {"a field that does not mark", 0, FF_NOMODIFY, "Pat", {"SetText(Pat)", set, "Changed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeField* name = Field("Name");
        // Overwriting the flags also takes away CF_STORED from the row before, so the check at the
        // end of the loop shows that this row's store set it.
        m_copy->flags = c.copyFlags;
        name->flags = c.fieldFlags;
        ASSERT_TRUE(m_wnd->ActivateField(1, FALSE));
        // Cleared after the field is activated, so that calls made by the activation do not count
        // as part of the store.
        name->calls.clear();
        CRecordingModified modified;
        modified.field = name;
        CServiceScope<IReturnModified> scope(&modified);
        Type(c.text);
        // Moving on is what stores the entry. The message is sent and not posted, so the store is
        // complete when the call returns.
        m_wnd->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
        EXPECT_EQ(Current(), 2);
        EXPECT_EQ(name->calls, c.calls);
        EXPECT_TRUE(m_copy->TestFlags(CF_STORED));
    }
    // An emptied integer stores 0 and is no longer entered.
    FakeField* count = Field("Count");
    // A value and its flag from earlier on, so that the 0 and the missing flags below can only
    // come from the emptied entry.
    count->text = "7";
    count->flags = FF_ENTERED;
    ASSERT_TRUE(m_wnd->ActivateField(2, FALSE));
    Type("");
    m_wnd->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
    EXPECT_EQ(count->GetInteger(), 0);
    EXPECT_FALSE(count->TestFlags(FF_HASVALUE | FF_USERENTERED));
}

TEST_F(FormEntryTest, ARefusedEntryStaysWithItsTipAndStoresNothing)
{
    FakeField* count = Field("Count");
    count->text = "7";
    ASSERT_TRUE(m_wnd->ActivateField(2, FALSE));
    // Throws away the beeps so far, so that the one counted below belongs to the refusal.
    CTestInput::TakeBeeps();
    // Above the field's maximum of 100. The move is refused as a whole: the field stays current,
    // keeps its 7 and has no flags set.
    Type("500");
    m_wnd->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(count->text, "7");
    EXPECT_EQ(count->setFlagsCalls, 0);
    EXPECT_EQ(CTestInput::TakeBeeps().size(), 1u);
    EXPECT_TRUE(m_wnd->Tip().IsWindowVisible());
    EXPECT_EQ(std::string(m_wnd->Tip().GetWindowText()), "Please enter a number between 0 and 100");
    // Before a command the same refusal answers 0; an emptied text stores
    // nothing there and keeps the old value.
    EXPECT_EQ(m_wnd->SendMessage(WM_TAX_COMMITENTRY), 0);
    // Unlike the 500 before it, an emptied text is no refusal here: the answer is 1 and the
    // command may go ahead, while the field keeps its 7.
    Type("");
    EXPECT_EQ(m_wnd->SendMessage(WM_TAX_COMMITENTRY), 1);
    EXPECT_EQ(count->text, "7");
    Type("12");
    // Sent with 1 and a good value, the message stores 12 without leaving the field.
    EXPECT_EQ(m_wnd->SendMessage(WM_TAX_COMMITENTRY, 1), 1);
    EXPECT_EQ(count->text, "12");
    // The stored text is no longer pending, so a later move does not store it a second time.
    EXPECT_FALSE(m_wnd->Edit().GetModify());
    EXPECT_FALSE(m_copy->TestFlags(CF_OPEN));
}

TEST_F(FormEntryTest, KeysAndMovesStepToTheNextFieldThatCanBeActivated)
{
    EXPECT_EQ(Current(), 1);  // the first field as the form opens
    // A row either presses a key or sends a move, depending on whether key is 0. Each starts by
    // activating its own field, so the rows do not build on one another.
    const struct {
        uint16_t from;
        UINT key;       // a key to the window itself, or 0 for a move message
        UINT modifiers;
        WPARAM move;
        uint16_t to;
    } cases[] = {
        {1, 0, 0, kMoveFocusNext, 2},
        {2, 0, 0, kMoveFocusNext, 5},      // 3 is skipped and 4 is not there
        {5, 0, 0, kMoveFocusPrevious, 2},
        {1, 0, 0, kMoveFocusPrevious, 1},
        {5, 0, 0, kMoveFocusSame, 5},
        {6, VK_TAB, 0, 0, 7},
        {6, VK_TAB, CTestInput::kShift, 0, 5},
        {7, VK_DOWN, 0, 0, 8},
        {7, VK_LEFT, 0, 0, 6},
        {8, VK_RETURN, 0, 0, 9},           // a skipped list is still reached
        {10, 0, 0, kMoveFocusNext, 11},
        {11, 0, 0, kMoveFocusNext, 12},    // the back button's place
        {12, 0, 0, kMoveFocusNext, 12},    // past the last: stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key) + " move " + std::to_string(c.move));
        ASSERT_TRUE(m_wnd->ActivateField(c.from, FALSE));
        if (c.key) {
            // The key has to go to the form window itself; an editor or combo box that kept the
            // focus would take it first.
            m_wnd->SetFocus();
            CTestInput::PressKey(c.key, c.modifiers);
            CTestInput::PumpUntilIdle();
        } else {
            m_wnd->SendMessage(WM_TAX_MOVEFOCUS, c.move);
        }
        EXPECT_EQ(Current(), c.to);
    }
    // Relies on the last row above having ended on field 12, the place where the window shows its
    // back button instead of an editor.
    EXPECT_EQ(CWnd::GetFocus(), &m_wnd->BackButton());
    // Any other key on a box beeps.
    ASSERT_TRUE(m_wnd->ActivateField(6, FALSE));
    // Drops earlier beeps, so that the single one below comes from the letter key.
    CTestInput::TakeBeeps();
    m_wnd->SetFocus();
    CTestInput::PressKey('A');
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CTestInput::TakeBeeps().size(), 1u);
    EXPECT_EQ(Current(), 6);
    // The page keys scroll by the client's height and move no field.
    CRect client;
    // The distance of a page is read from the window and not written out, since the scroll bars
    // take part of its 600 pixels.
    m_wnd->GetClientRect(&client);
    // Starts from the top, so that one page down is exactly the client's height and one page up
    // returns to 0.
    m_wnd->SendMessage(WM_VSCROLL, SB_TOP);
    CTestInput::PressKey(VK_NEXT);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_wnd->GetScrollPos(SB_VERT), client.Height());
    CTestInput::PressKey(VK_PRIOR);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_wnd->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(Current(), 6);
}

TEST_F(FormEntryTest, AFieldsMostCharactersComeFromItsEditRecord)
{
    // The limit of 20 comes from max=20 in the layout. Without a max the answer is 0, which also
    // covers a field that is no edit and a null field.
    const struct {
        CTaxField* field;
        LRESULT most;
    } cases[] = {{Field("Name"), 20}, {Field("Count"), 0}, {Field("Married"), 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m_wnd->SendMessage(WM_TAX_GETFIELDMAXLEN, 0, reinterpret_cast<LPARAM>(c.field)), c.most);
}

TEST_F(FormEntryTest, GoingToAFieldIsForThisFormOnly)
{
    // The rows run in order and build on each other. The second expects 5 because the first went
    // there, and the third shows that field 0 leads back to the first field. The message takes a
    // field id, while the result is a layout number.
    const struct {
        WPARAM field;
        LPARAM form;
        uint16_t to;
    } cases[] = {
        {Id("Amount"), m_formId, 5},
        {Id("Amount"), m_formId + 1, 5},  // another form's: nothing moves
        {0, m_formId, 1},
        {Id("Yes"), m_formId, 7},
    };
    for (const auto& c : cases) {
        m_wnd->SendMessage(WM_TAX_FIELDFOCUS, c.field, c.form);
        EXPECT_EQ(Current(), c.to) << c.field << " of form " << c.form;
    }
}

// Covers how a click changes a box, by the field's flags and by the answer to the override
// question. A plain box toggles, a group member is chosen and stays so, a protected one shows a
// message, and a calculated one asks first.
TEST_F(FormEntryTest, ClicksOnBoxesChooseToggleOrAsk)
{
    FakeField* married = Field("Married");
    FakeField* yes = Field("Yes");
    FakeField* no = Field("No");
    const struct {
        const char* what;
        FakeField* field;
        // In client pixels, worked out by At from twips at 96 pixels to 1440 twips. At(200, 2600)
        // is 355 by 3130 twips with the offsets added, which gives pixel (23, 208).
        CPoint point;
        uint32_t flags;
        INT_PTR answer;
        int checkBefore;
        int check;
        // Whether the return is marked, which differs from whether the box changed: a field with
        // FF_NOMODIFY changes without a mark, and a group member already chosen is marked again
        // though its value stays.
        bool modified;
        int asked;
        bool supportingForm;
        bool message;
    } cases[] = {
        {"a checked box unchecks", married, At(200, 2600), 0, IDCANCEL, 1, 0, true, 0, false, false},
        {"an unchecked box checks", married, At(200, 2600), 0, IDCANCEL, 0, 1, true, 0, false, false},
        {"a protected box", married, At(200, 2600), FF_PROTECTED, IDCANCEL, 1, 1, false, 0, false, true},
        {"no mark for the return", married, At(200, 2600), FF_NOMODIFY, IDCANCEL, 0, 1, false, 0, false, false},
        {"calculated, left as it was", married, At(200, 2600), FF_CALCULATED, IDCANCEL, 0, 0, false, 1, false, false},
        {"calculated, overridden", married, At(200, 2600), FF_CALCULATED, OVERRIDE_ANSWER_OVERRIDE, 0, 1, true, 1, false,
         false},
        {"calculated, its supporting form", married, At(200, 2600), FF_CALCULATED, OVERRIDE_ANSWER_SUPPORTING_FORM, 0, 0,
         false, 1, true, false},
        {"a group member is chosen", no, At(1300, 3000), 0, IDCANCEL, 0, 1, true, 0, false, false},
        {"and stays chosen", no, At(1300, 3000), 0, IDCANCEL, 1, 1, true, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replacing the flags also removes the FF_OVERRIDDEN that an earlier row may have left, so
        // each row starts with just its own.
        c.field->flags = c.flags;
        c.field->check = c.checkBefore;
        // Gives the radio group one chosen member before the click: when No starts at 0, Yes
        // starts at 1. After the click Yes has to be 0 in both group rows.
        yes->check = c.field == no ? 1 - c.checkBefore : 0;
        // Starts with the text editor open on Name, so that the click also has to leave a field.
        // The last check of the loop finds the editor hidden, even when the box refused the
        // change.
        ASSERT_TRUE(m_wnd->ActivateField(1, FALSE));
        CScriptedAnswers answers;
        answers.answer = c.answer;
        CServiceScope<IFieldEditServices> scope(&answers);
        CRecordingModified modified;
        modified.field = c.field;
        CServiceScope<IReturnModified> marks(&modified);
        // Emptied after the activation, so the count of "Modified" below belongs to the click
        // alone.
        c.field->calls.clear();
        // An answer is lined up for the protected box alone, as no other row should bring up a
        // message.
        m_prompter.Clear();
        if (c.message)
            m_prompter.QueueMessageBox(IDOK);
        Click(c.point);
        EXPECT_EQ(c.field->check, c.check);
        EXPECT_EQ(std::count(c.field->calls.begin(), c.field->calls.end(), "Modified") == 1, c.modified);
        EXPECT_EQ(answers.asked, c.asked);
        EXPECT_EQ(answers.opened.size(), c.supportingForm ? 1u : 0u);
        // The flag appears when the user chose to override and not for the other answers, which
        // leave the calculated value in charge.
        EXPECT_EQ(c.field->TestFlags(FF_OVERRIDDEN) != 0, c.answer == OVERRIDE_ANSWER_OVERRIDE);
        ASSERT_EQ(m_prompter.Asked().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(std::string(m_prompter.Asked()[0].text), "You may not modify a protected field.");
        }
        if (c.field == no) {
            EXPECT_EQ(yes->check, 0);
        }
        EXPECT_FALSE(m_wnd->Edit().IsWindowVisible());
    }
    // Space on the current box clicks it.
    married->flags = 0;
    // Starts from an unchecked box that is already current, so the 1 afterwards comes from the
    // space key.
    married->check = 0;
    ASSERT_TRUE(m_wnd->ActivateField(6, FALSE));
    m_wnd->SetFocus();
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(married->check, 1);
}

TEST_F(FormEntryTest, AClickOnAButtonStoresWhatWasTypedFirst)
{
    ASSERT_TRUE(m_wnd->ActivateField(1, FALSE));
    Type("Pat");
    // The click lands on the Go button, number 10, while "Pat" is still unstored in the editor.
    // Leaving the field stores it before the button becomes current.
    Click(At(200, 3800));
    EXPECT_EQ(Field("Name")->text, "Pat");
    EXPECT_EQ(Current(), 10);
    EXPECT_FALSE(m_wnd->Edit().IsWindowVisible());
    // A refused entry keeps the field and its editor.
    ASSERT_TRUE(m_wnd->ActivateField(2, FALSE));
    // Above the limit of 100, so the same click does not get away from Count, and the editor stays
    // open for a correction.
    Type("500");
    Click(At(200, 3800));
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(m_wnd->Edit().IsWindowVisible());
}

TEST_F(FormEntryTest, AnEmptiedListChoosesNothing)
{
    FakeField* state = Field("State");
    // The field begins with Alaska chosen and marked as entered, so both the choice and the mark
    // have to be taken away.
    state->listSelection = 1;
    state->flags = FF_ENTERED;
    ASSERT_TRUE(m_wnd->ActivateField(9, FALSE));
    CAutoComboBox& combo = m_wnd->Combo();
    // A choice, then its text taken away again.
    combo.SetCurSel(0);
    // Called by hand, because choosing an entry from the program does not send the notification
    // that a choice by the user does.
    combo.OnSelChange();
    combo.SetWindowText("");
    // Makes sure that the combo box counts as changed. An unchanged one would have nothing to
    // store, and the checks below would test nothing.
    ASSERT_TRUE(combo.IsChanged());
    m_wnd->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
    // No text means no choice, stored as -1 rather than as the entry picked before.
    EXPECT_EQ(state->listSelection, -1);
    EXPECT_FALSE(state->TestFlags(FF_HASVALUE | FF_USERENTERED));
    // A text that names an entry chooses it.
    ASSERT_TRUE(m_wnd->ActivateField(9, FALSE));
    // Four letters are enough: "Alas" fits Alaska at index 1 and not Alabama. The update handler
    // is then called by hand, as it would run after typing.
    combo.SetWindowText("Alas");
    combo.OnEditUpdate();
    m_wnd->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
    EXPECT_EQ(state->listSelection, 1);
    EXPECT_TRUE(state->TestFlags(FF_HASVALUE));
}

TEST_F(FormEntryTest, OnlyAChangeOfTheCurrentFieldReachesTheEditor)
{
    // A second copy of the same form has fields with the same form and field ids. The window
    // therefore has to tell by the field itself whether a change is for the one it shows.
    FakeFormCopy* other = m_manager->AddCopy(m_formId);
    other->Field(Id("State"))->listValues = {"Alabama", "Alaska"};
    const struct {
        const char* what;
        uint16_t number;
        FakeField* field;
        const char* text;
        uint16_t index;
        bool reaches;
    } cases[] = {
        {"a text put in elsewhere", 1, Field("Name"), "died", 0, true},
        {"another copy's name", 1, other->Field(Id("Name")), "Other", 0, false},
        {"another field", 1, Field("Count"), "5", 0, false},
        {"another copy's list", 9, other->Field(Id("State")), nullptr, 1, false},
        {"the list", 9, Field("State"), nullptr, 1, true},
        {"the list emptied", 9, Field("State"), nullptr, kNoListSelection, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the mark left by the row before, so that its text is not taken for a waiting
        // entry. The rows after the first expect the editor to come up empty and not with "died".
        m_wnd->Edit().SetModify(FALSE);
        ASSERT_TRUE(m_wnd->ActivateField(c.number, FALSE));
        // Gives the list rows a known starting choice. A change that does not reach the editor
        // leaves it at 0.
        m_wnd->Combo().SetCurSel(0);
        FieldChangeRecord change;
        change.form = m_formId;
        change.field = c.field;
        change.text = c.text;
        change.listIndex = c.index;
        // The record lives on the stack, which is enough because the message is handled before
        // SendMessage returns.
        m_wnd->SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&change));
        if (c.number == 1) {
            EXPECT_EQ(std::string(m_wnd->Edit().GetWindowText()), c.reaches ? c.text : "");
            // A text that reaches the editor counts as typed there, so leaving the field will
            // store it.
            EXPECT_EQ(m_wnd->Edit().GetModify() != 0, c.reaches);
        } else {
            // kNoListSelection in the record turns into -1 in the combo box, its value for no
            // choice.
            EXPECT_EQ(m_wnd->Combo().GetCurSel(), c.reaches ? (c.index == kNoListSelection ? -1 : c.index) : 0);
        }
    }
}

TEST_F(FormEntryTest, TheBackButtonGoesBackOnlyAfterAGoodEntry)
{
    CRecordingBack history;
    CServiceScope<INavigationHistory> scope(&history);
    ASSERT_TRUE(m_wnd->ActivateField(2, FALSE));
    // Above the limit of 100: the button's command first tries to store the entry, and its refusal
    // keeps the user on the field. With 50 below, the value is stored and the history goes back
    // once.
    Type("500");
    m_wnd->SendMessage(WM_COMMAND, IDC_FORM_BACK);
    EXPECT_EQ(history.backs, 0);
    EXPECT_EQ(Current(), 2);
    Type("50");
    m_wnd->SendMessage(WM_COMMAND, IDC_FORM_BACK);
    EXPECT_EQ(history.backs, 1);
    EXPECT_EQ(Field("Count")->text, "50");

    // Its tool tip, and none elsewhere.
    ASSERT_TRUE(m_wnd->ActivateField(12, TRUE));
    // Read after field 12 was activated, since the button stands in that field's place. The field
    // begins 20000 twips down the page, about 1333 pixels, far below the window's 600.
    CRect back;
    m_wnd->BackButton().GetWindowRect(&back);
    // The hit test takes client points, while a window's rectangle is given in screen coordinates.
    m_wnd->ScreenToClient(&back);
    TOOLINFO info{};
    // A hit answers the button's id and fills in the tip's text. A point away from the button
    // answers -1, which means no tool.
    EXPECT_EQ(m_wnd->OnToolHitTest(back.CenterPoint(), &info), static_cast<INT_PTR>(IDC_FORM_BACK));
    EXPECT_EQ(std::string(info.lpszText), "Click to go back");
    TOOLINFO none{};
    EXPECT_EQ(m_wnd->OnToolHitTest(CPoint(790, 5), &none), -1);
}

}  // namespace

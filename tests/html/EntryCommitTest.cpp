// What a page's tax edit stores when its entry is committed: the check of
// the text by the field's type, mask and limit, its message when refused,
// and the store sequence with its modified mark.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/TaxDate.h"
#include "core/module/FieldFlags.h"
#include "html/EntryCommit.h"
#include "tests/support/FakeFormManager.h"

using testing::ElementsAre;

namespace {

// Records the modified mark into the field's own call list, so that its
// place in the store sequence shows.
class RecordingModified : public IReturnModified {
public:
    // Swaps itself in as the service and keeps the one it replaced, which the destructor puts
    // back. Recorders must therefore end in reverse order of creation, and the field must outlive
    // its recorder.
    explicit RecordingModified(FakeField& field) : m_field(field) { m_previous = InstallService<IReturnModified>(this); }
    ~RecordingModified() override { InstallService<IReturnModified>(m_previous); }
    void SetModified(BOOL modified) override { m_field.calls.push_back(modified ? "Modified" : "Unmodified"); }

private:
    FakeField& m_field;
    IReturnModified* m_previous = nullptr;
};

// Outcome of one commit. The message is empty when the entry was accepted, so a test can check
// either member.
struct Stored {
    bool accepted;
    std::string message;
};

// Runs CommitEntry on the set's own copy and field, so the caller reads the stored value and the
// recorded calls from the set afterwards. A limit of 0 leaves the length unchecked.
Stored Commit(FakeFieldSet& set, const char* text, int32_t limit = 0)
{
    CString message;
    const BOOL ok = CommitEntry(&set.copy, &set.field, {text, "", limit}, &message);
    return {ok != FALSE, std::string(message.c_str())};
}

// Amounts are held in cents. Without FF_WHOLEDOLLARS a third decimal is dropped, not rounded:
// 1,234.567 gives 123456. With the flag the amount goes to the nearest dollar, halves away from
// zero: -12.50 gives -1300. Commas and surrounding blanks are accepted.
TEST(EntryCommit, MoneyIsParsedRoundedThenChecked)
{
    struct Case {
        uint32_t flags;
        const char* text;
        int64_t max;
        bool accepted;
        int64_t cents;
    };
    const Case cases[] = {
        {0, "1,234.567", 99999999999, true, 123456},
        {FF_WHOLEDOLLARS, "1,234.567", 99999999999, true, 123500},
        {FF_WHOLEDOLLARS, "-12.50", 99999999999, true, -1300},
        {FF_WHOLEDOLLARS, " 1,000.49 ", 100049, true, 100000},
        // Rounded up past the maximum: refused although the typed amount is in range.
        {FF_WHOLEDOLLARS, "1000.50", 100049, false, 7},
        {0, "1000000000", 99999999999, false, 7},
    };
    for (const Case& c : cases) {
        FakeFieldSet set(FT_MONEY, c.flags);
        // A start value that no accepted row produces, so a refused row shows that the old amount
        // survived.
        set.field.money = 7;
        set.field.moneyMin = -99999999999;
        set.field.moneyMax = c.max;
        const Stored s = Commit(set, c.text);
        EXPECT_EQ(s.accepted, c.accepted) << c.text;
        EXPECT_EQ(set.field.money, c.cents) << c.text;
    }
    FakeFieldSet set(FT_MONEY);
    set.field.moneyMin = -99999999999;
    set.field.moneyMax = 99999999999;
    // The message turns the bounds from cents into dollars, with the minus sign after the dollar
    // sign and no thousands separators.
    EXPECT_EQ(Commit(set, "1000000000").message,
              "Please enter a dollar amount between $-999999999.99 and $999999999.99");
    // A bound under a dollar keeps its leading zeros: 5 cents reads $0.05. The entry -1 is -100
    // cents, below that minimum.
    set.field.moneyMin = 5;
    set.field.moneyMax = 1000000;
    EXPECT_EQ(Commit(set, "-1").message, "Please enter a dollar amount between $0.05 and $10000.00");
}

TEST(EntryCommit, EntriesAreCheckedByTheirFieldType)
{
    struct Case {
        int32_t type;
        const char* text;
        const char* message;  // empty: stored
        const char* stored;   // the text the field holds after
    };
    // Integers skip leading blanks and stop at the first character that is not a digit, so " -7x"
    // stores -7. Several refused entries have exactly their mask's length, such as the 11 digits
    // for a SSN and the 13 for a phone, so counting characters is not enough. DIED passes in place
    // of a SSN, in capitals only.
    const Case cases[] = {
        {FT_INTEGER, "7", "", "7"},
        {FT_INTEGER, " -7x", "", "-7"},
        {FT_INTEGER, "11", "Please enter a number between -10 and 10", "old"},
        // 2^32 + 1 would read as 1 in 32 bits.
        {FT_INTEGER, "4294967297", "Please enter a number between -10 and 10", "old"},
        {FT_INTEGER, "9999999999999", "Please enter a number between -10 and 10", "old"},
        {FT_DOUBLE, "2.5", "", "2.500000"},
        {FT_DOUBLE, "12", "Please enter a number between -10.000000 and 10.000000", "old"},
        {FT_TEXT, "  Pat  ", "", "  Pat  "},
        {FT_SSN, "123-45-6789", "", "123-45-6789"},
        {FT_SSN, "DIED", "", "DIED"},
        {FT_SSN, "died", "Please enter a SSN as ###-##-####", "old"},
        {FT_SSN, "12345678901", "Please enter a SSN as ###-##-####", "old"},
        {FT_SSN, "123-45-678", "Please enter a SSN as ###-##-####", "old"},
        {FT_EIN, "12-3456789", "", "12-3456789"},
        {FT_EIN, "123456789-", "Please enter an EIN as ##-#######", "old"},
        {FT_PHONE, "(555)123-4567", "", "(555)123-4567"},
        {FT_PHONE, "5551234567890", "Please enter a Phone as (###)###-####", "old"},
        {FT_DATE, "13/45/2001", "Invalid date.", "old"},
    };
    for (const Case& c : cases) {
        FakeFieldSet set(c.type);
        // Stays in place when the entry is refused, which the rows expecting "old" rely on.
        set.field.text = "old";
        set.field.integerMin = -10;
        set.field.integerMax = 10;
        set.field.doubleMin = -10;
        set.field.doubleMax = 10;
        const Stored s = Commit(set, c.text);
        EXPECT_EQ(s.message, c.message) << c.text;
        EXPECT_EQ(s.accepted, *c.message == 0) << c.text;
        EXPECT_EQ(set.field.text, c.stored) << c.text;
        // A refusal must come before the store sequence starts: no text set, no flags touched, no
        // change announced.
        if (!s.accepted) {
            EXPECT_TRUE(set.field.calls.empty()) << c.text;
        }
    }
    // The text is month first while CTaxDate takes the day first; the field keeps the date as a
    // day count.
    FakeFieldSet date(FT_DATE);
    EXPECT_TRUE(Commit(date, "12/31/2001").accepted);
    EXPECT_EQ(date.field.date, CTaxDate(31, 12, 2001).GetDayCount());
}

TEST(EntryCommit, TheLimitHoldsForPastedAndProgramText)
{
    FakeFieldSet set(FT_TEXT);
    // Six characters exceed the limit of 5, while exactly five fit. The call list has to be
    // checked before the second commit, which fills it.
    EXPECT_EQ(Commit(set, "abcdef", 5).message, "Please enter no more than 5 characters");
    EXPECT_TRUE(set.field.calls.empty());
    EXPECT_TRUE(Commit(set, "abcde", 5).accepted);
    EXPECT_EQ(set.field.text, "abcde");
}

TEST(EntryCommit, TheStoreSequenceMarksTheReturnUnlessTold)
{
    // Either the copy's flags or the field's flags can suppress the modified mark; the other steps
    // stay the same.
    struct Case {
        uint32_t copyFlags;
        uint32_t fieldFlags;
        const char* text;
        std::vector<std::string> calls;
    };
    // Both strings name the same flags; the last digit tells setting from clearing.
    const std::string set = "SetFlags(0x120000,1)";
    const std::string clear = "SetFlags(0x120000,0)";
    const Case cases[] = {
        {0, 0, "Pat", {"SetText(Pat)", "Modified", set, "Changed"}},
        {kCopyNoModify, 0, "Pat", {"SetText(Pat)", set, "Changed"}},
        {0, FF_NOMODIFY, "Pat", {"SetText(Pat)", set, "Changed"}},
        // An empty entry is stored empty, then marked as not entered.
        {0, 0, "", {"SetText()", "Modified", set, "Changed", clear, "Changed"}},
        // Blanks in a text field stay, and so do the marks.
        {0, 0, "  ", {"SetText(  )", "Modified", set, "Changed"}},
    };
    for (const Case& c : cases) {
        FakeFieldSet s(FT_TEXT, c.fieldFlags);
        s.copy.flags = c.copyFlags;
        // Declared after the set so that it is destroyed first, while the field it refers to still
        // exists.
        RecordingModified modified(s.field);
        EXPECT_TRUE(Commit(s, c.text).accepted) << c.text;
        EXPECT_EQ(s.field.calls, c.calls) << c.text;
        // Holds for the empty entry too, although its call list ends with the flags being cleared.
        EXPECT_TRUE(s.copy.TestFlags(kCopyEnteredFlags)) << c.text;
    }
    // Blanks in a money field store no amount and unmark the field.
    FakeFieldSet money(FT_MONEY);
    // Not zero, so that the 0 expected below proves the blanks were stored as an amount. Money
    // makes no SetText call, so the list starts at the modified mark.
    money.field.money = 500;
    RecordingModified modified(money.field);
    EXPECT_TRUE(Commit(money, "   ").accepted);
    EXPECT_EQ(money.field.money, 0);
    EXPECT_THAT(money.field.calls, ElementsAre("Modified", set, "Changed", clear, "Changed"));
}

// A # takes one digit and any other mask character must match itself, with equal lengths. The
// refused texts are one digit short, have a slash for the dash, and have a letter in a digit's
// place.
TEST(EntryCommit, MasksAreFilledPlaceByPlace)
{
    EXPECT_TRUE(FitsMask("12-3456789", "##-#######"));
    EXPECT_FALSE(FitsMask("12-345678", "##-#######"));
    EXPECT_FALSE(FitsMask("12/3456789", "##-#######"));
    EXPECT_FALSE(FitsMask("1a-3456789", "##-#######"));
    EXPECT_TRUE(FitsMask("", ""));
}

}  // namespace

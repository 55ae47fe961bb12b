// The mask step of the masked edits: typing, pasting and the changes the
// edits tell apart, per field type.
#include <gtest/gtest.h>

#include <vector>

#include "core/module/FieldTypes.h"
#include "kit/MaskStep.h"

namespace {

// Checks the mask step without a window: a text, a caret and typed or pasted characters go in, and
// the text, caret, refusal and limit beep that come back are compared. TypeKeys feeds the outcome
// of one key in as the start of the next and gathers the results in a Typed, which the table of
// typing cases is held against. The later tests call the step directly for carets in the middle,
// selections, pastes and limits. The last one checks FindTextChange, which works out from two
// texts and a caret what was put in.
struct Typed {
    CString text;
    int caret = 0;
    std::vector<TaxBadEntry> refusals;
    bool limitBeep = false;
};

// Types the keys one by one at the caret, as the edit control puts each
// in before the mask sees it (and drops it when the limit has no room).
Typed TypeKeys(int32_t type, const char* keys, int limit = 0)
{
    // The mask follows from the field type. A limit of 0 means no limit, here and in the rules.
    MaskRules rules{MaskForFieldType(type), type, limit};
    Typed t;
    for (const char* k = keys; *k; ++k) {
        // A key dropped here never reaches the mask step, so it leaves neither a refusal nor a
        // beep.
        if (limit > 0 && t.text.GetLength() >= limit)
            continue;
        CString after = t.text;
        // The step expects the character already in the text and the caret behind it. For the 4 of
        // an SSN it gets "1234" with caret 4 and gives back "123-4" with caret 5.
        after.Insert(t.caret, *k);
        const MaskOutcome out = MaskTypedCharacter(rules, after, t.caret + 1);
        if (out.refused)
            t.refusals.push_back(out.reason);
        // Kept once set, so a beep in the middle of the keys is not lost to the quiet ones after
        // it.
        t.limitBeep = t.limitBeep || out.limitBeep;
        // Taken over after a refusal too, since the outcome's text is then already without the
        // refused character. The caret must come from the outcome as well: an added dash or zero
        // moves it by more than one.
        t.text = out.text;
        t.caret = out.caret;
    }
    return t;
}

struct TypingCase {
    const char* what;
    int32_t type;
    const char* keys;
    const char* text;        // the text shown afterwards
    // One reason for each refused key, in typing order; typing goes on after a refusal.
    std::vector<TaxBadEntry> refusals;
};

class MaskTypingTest : public testing::TestWithParam<TypingCase> {};

// The whole list of reasons is compared, so a refusal too many fails a case just as a missing one
// does.
TEST_P(MaskTypingTest, GivesTheTextAndRefusals)
{
    const TypingCase& c = GetParam();
    const Typed t = TypeKeys(c.type, c.keys);
    EXPECT_STREQ(t.text, c.text);
    EXPECT_EQ(t.caret, t.text.GetLength()) << "the caret stays behind the typing";
    EXPECT_EQ(t.refusals, c.refusals);
}

const TaxBadEntry kType = kBadEntryType;
const TaxBadEntry kMonth = kBadEntryMonth;
const TaxBadEntry kDay = kBadEntryDay;

// Month and day are judged when the next key comes, not when their second digit does: "135" keeps
// "13" and refuses the 5 with the month's reason, and "12/322" keeps "12/32" and refuses the last
// 2 with the day's. A lone 0 before a slash is refused as a wrong type instead.
INSTANTIATE_TEST_SUITE_P(
    PerFieldType, MaskTypingTest,
    testing::Values(
        // Money: signs, points, blanks and the end of the mask.
        TypingCase{"money digits and cents", FT_MONEY, "1234.56", "1234.56", {}},
        TypingCase{"money minus first", FT_MONEY, "-12", "-12", {}},
        TypingCase{"money minus second refused", FT_MONEY, "1-2", "12", {kType}},
        TypingCase{"money second point refused", FT_MONEY, "1.2.3", "1.23", {kType}},
        TypingCase{"money blank taken", FT_MONEY, "1 2", "1 2", {}},
        TypingCase{"money letter and comma refused", FT_MONEY, "1a,2", "12", {kType, kType}},
        TypingCase{"money past the mask refused", FT_MONEY, "123456789012", "12345678901", {kType}},
        // Integer and real numbers.
        TypingCase{"integer fills its mask", FT_INTEGER, "-123456789012", "-123456789012", {}},
        TypingCase{"integer past the mask refused", FT_INTEGER, "12345678901234", "1234567890123", {kType}},
        TypingCase{"real with a point", FT_DOUBLE, "3.14159", "3.14159", {}},
        TypingCase{"real past the mask refused", FT_DOUBLE, "3.141592", "3.14159", {kType}},
        TypingCase{"real plus refused", FT_DOUBLE, "+1", "1", {kType}},
        // Dates: slashes written by the edit, month and day checks.
        TypingCase{"date digits only", FT_DATE, "12312001", "12/31/2001", {}},
        TypingCase{"date typed with slashes", FT_DATE, "12/31/2001", "12/31/2001", {}},
        TypingCase{"date two-digit year", FT_DATE, "123101", "12/31/01", {}},
        TypingCase{"date one-digit month padded", FT_DATE, "1/", "01/", {}},
        TypingCase{"date one-digit day padded", FT_DATE, "12/3/", "12/03/", {}},
        TypingCase{"date short month and day", FT_DATE, "1.5.2001", "01/05/2001", {}},
        TypingCase{"date dash after month", FT_DATE, "12-", "12/", {}},
        TypingCase{"date point after day", FT_DATE, "1231.", "12/31/", {}},
        TypingCase{"date month 13 refused", FT_DATE, "135", "13", {kMonth}},
        TypingCase{"date month 13 slash refused", FT_DATE, "13/", "13", {kMonth}},
        TypingCase{"date month 0 refused", FT_DATE, "0/", "0", {kType}},
        TypingCase{"date day 32 refused", FT_DATE, "12/322", "12/32", {kDay}},
        TypingCase{"date day 0 refused at slash", FT_DATE, "12/00/", "12/00", {kDay}},
        TypingCase{"date one-digit day 0 refused", FT_DATE, "12/0/", "12/0", {kType}},
        TypingCase{"date letter refused", FT_DATE, "1x", "1", {kType}},
        TypingCase{"date word", FT_DATE, "Various", "Various", {}},
        TypingCase{"date past the mask refused", FT_DATE, "123120011", "12/31/2001", {kType}},
        // Numbers with fixed characters.
        TypingCase{"ssn digits", FT_SSN, "123456789", "123-45-6789", {}},
        TypingCase{"ssn with dashes", FT_SSN, "123-45-6789", "123-45-6789", {}},
        TypingCase{"ssn died", FT_SSN, "DIED", "DIED", {}},
        TypingCase{"ssn died lower case", FT_SSN, "died", "died", {}},
        TypingCase{"ssn letter refused", FT_SSN, "12x3", "123", {kType}},
        TypingCase{"ssn letter on a dash refused", FT_SSN, "123x", "123", {kType}},
        TypingCase{"ssn past the mask refused", FT_SSN, "1234567890", "123-45-6789", {kType}},
        TypingCase{"ein digits", FT_EIN, "123456789", "12-3456789", {}},
        TypingCase{"phone first digit", FT_PHONE, "5", "(5", {}},
        TypingCase{"phone digits", FT_PHONE, "5551234567", "(555)123-4567", {}},
        TypingCase{"phone brackets typed", FT_PHONE, "(555)123-4567", "(555)123-4567", {}},
        // Text fields are not masked.
        TypingCase{"text anything", FT_TEXT, "a1/-x", "a1/-x", {}}),
    [](const testing::TestParamInfo<TypingCase>& info) {
        // Test names must be unique and may not hold blanks or dashes, so "date two-digit year"
        // becomes "date_two_digit_year". Two cases that differ only in replaced characters would
        // clash.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')))
                ch = '_';
        return name;
    });

// With "123" in place the 4 still fits the limit of four, but the mask wants a dash there. The
// dash takes the last place, the digit is lost, and this counts as a limit beep and not as a
// refusal.
TEST(MaskStepTest, FixedCharacterAtTheLimitTakesTheDigitsPlace)
{
    const Typed t = TypeKeys(FT_SSN, "1234", 4);
    EXPECT_STREQ(t.text, "123-");
    EXPECT_TRUE(t.refusals.empty());
    EXPECT_TRUE(t.limitBeep);

    // Five places are just enough for the dash and the digit.
    const Typed roomy = TypeKeys(FT_SSN, "1234", 5);
    EXPECT_STREQ(roomy.text, "123-4");
    EXPECT_FALSE(roomy.limitBeep);
}

// "1/31/2001" has nine characters and the typed slash makes ten, the limit, so the leading zero
// has no place of its own. The old slash gives way and the text stays at ten characters.
TEST(MaskStepTest, LeadingZeroAtTheLimitWritesOverTheNextCharacter)
{
    const MaskRules date{MaskForFieldType(FT_DATE), FT_DATE, 10};
    struct Case {
        const char* before;
        int at;  // where the separator is typed
        const char* text;
    };
    for (const Case& c : {Case{"1/31/2001", 1, "01/31/2001"}, Case{"12/1/2001", 4, "12/01/2001"}}) {
        const MaskOutcome out = MaskInsertedText(date, c.before, c.at, c.at, "/");
        EXPECT_STREQ(out.text, c.text) << c.before;
        // The zero and the slash each move the caret by one: from 1 to 3, and from 4 to 6.
        EXPECT_EQ(out.caret, c.at + 2) << c.before;
        EXPECT_FALSE(out.refused) << c.before;
        EXPECT_TRUE(out.limitBeep) << c.before;
    }
    // With room left the zero is put in front as ever.
    const MaskRules roomy{MaskForFieldType(FT_DATE), FT_DATE, 12};
    // Eleven characters fit into twelve, so nothing is written over and both slashes stay.
    EXPECT_STREQ(MaskInsertedText(roomy, "1/31/2001", 1, 1, "/").text, "01//31/2001");
    // Nothing behind the slash to write over: the separator is refused.
    const MaskRules tiny{MaskForFieldType(FT_DATE), FT_DATE, 2};
    const MaskOutcome refused = MaskInsertedText(tiny, "1", 1, 1, "/");
    EXPECT_STREQ(refused.text, "1");
    EXPECT_TRUE(refused.refused);
}

// The mask is given directly here: a "c" place takes a letter and refuses a digit. In "ab" the b
// stands on the dash's place, so the dash goes in before it and the caret ends at 3. In "a1" the 1
// does not suit the letter place behind the dash and is refused.
TEST(MaskStepTest, LetterPlacesAndFixedCharactersBeforeLetters)
{
    const MaskRules rules{"c-c", FT_TEXT, 0};
    EXPECT_STREQ(MaskTypedCharacter(rules, "a", 1).text, "a");
    EXPECT_TRUE(MaskTypedCharacter(rules, "1", 1).refused);
    // A letter typed on the dash: the dash is written and the letter follows.
    const MaskOutcome letter = MaskTypedCharacter(rules, "ab", 2);
    EXPECT_STREQ(letter.text, "a-b");
    EXPECT_EQ(letter.caret, 3);
    EXPECT_TRUE(MaskTypedCharacter(rules, "a1", 2).refused);
}

// With the caret at 0 there is no typed character to check, so the text comes back as it was. An
// empty mask checks nothing: fourteen digits pass, where the integer mask ends at thirteen.
TEST(MaskStepTest, NothingBeforeTheCaretOrNoMaskLeavesTheText)
{
    const MaskRules date{MaskForFieldType(FT_DATE), FT_DATE, 0};
    const MaskOutcome atStart = MaskTypedCharacter(date, "x2/31", 0);
    EXPECT_STREQ(atStart.text, "x2/31");
    EXPECT_FALSE(atStart.refused);
    const MaskRules none{CString(), FT_TEXT, 0};
    EXPECT_STREQ(MaskTypedCharacter(none, "12345678901234", 14).text, "12345678901234");
}

// The x at index 2 goes, "34" closes up behind "12" and the caret steps back from 3 to 2.
TEST(MaskStepTest, RefusalInTheMiddleCutsOnlyTheTypedCharacter)
{
    const MaskRules money{MaskForFieldType(FT_MONEY), FT_MONEY, 0};
    const MaskOutcome out = MaskTypedCharacter(money, "12x34", 3);
    EXPECT_TRUE(out.refused);
    EXPECT_STREQ(out.text, "1234");
    EXPECT_EQ(out.caret, 2);
}

TEST(MaskStepTest, PasteIsCheckedCharacterByCharacter)
{
    // The two numbers are the start and end of the selection; when equal, the text is only
    // inserted. Nine digits and two dashes put the caret at 11.
    const MaskRules ssn{MaskForFieldType(FT_SSN), FT_SSN, 0};
    const MaskOutcome digits = MaskInsertedText(ssn, "", 0, 0, "123456789");
    EXPECT_STREQ(digits.text, "123-45-6789");
    EXPECT_EQ(digits.caret, 11);
    EXPECT_FALSE(digits.refused);

    // Every character is checked, not only the last one.
    const MaskRules money{MaskForFieldType(FT_MONEY), FT_MONEY, 0};
    // The "$", the comma and the "a" drop out and the digits stay, so a refused paste can still
    // have changed the text.
    const MaskOutcome mixed = MaskInsertedText(money, "", 0, 0, "$1,2a3");
    EXPECT_STREQ(mixed.text, "123");
    EXPECT_TRUE(mixed.refused);
    EXPECT_EQ(mixed.reason, kBadEntryType);
    // A good character at the end does not clear an earlier refusal.
    const MaskOutcome badFirst = MaskInsertedText(money, "", 0, 0, "x5");
    EXPECT_STREQ(badFirst.text, "5");
    EXPECT_TRUE(badFirst.refused);

    // A bad month in the middle of a pasted date.
    const MaskRules date{MaskForFieldType(FT_DATE), FT_DATE, 0};
    const MaskOutcome month = MaskInsertedText(date, "", 0, 0, "13/01/2001");
    EXPECT_TRUE(month.refused);
    EXPECT_EQ(month.reason, kBadEntryMonth);
}

// The selection from 3 up to, but not including, 5 is the "31", and the caret ends behind the new
// "15". At 10 all places of the date mask are taken, so one more digit is refused.
TEST(MaskStepTest, PasteOverASelectionAndPastTheMask)
{
    const MaskRules date{MaskForFieldType(FT_DATE), FT_DATE, 0};
    const MaskOutcome day = MaskInsertedText(date, "12/31/2001", 3, 5, "15");
    EXPECT_STREQ(day.text, "12/15/2001");
    EXPECT_EQ(day.caret, 5);
    EXPECT_FALSE(day.refused);

    const MaskOutcome past = MaskInsertedText(date, "12/31/2001", 10, 10, "9");
    EXPECT_STREQ(past.text, "12/31/2001");
    EXPECT_TRUE(past.refused);

    // The limit drops what has no room, as the edit does.
    const MaskRules limited{MaskForFieldType(FT_MONEY), FT_MONEY, 3};
    EXPECT_STREQ(MaskInsertedText(limited, "", 0, 0, "12345").text, "123");
}

// Two texts alone can leave it open where a change was made, so the caret decides: "12" to "112"
// is an insertion at 0 with the caret at 1, and at 1 with the caret at 2.
TEST(MaskStepTest, FindTextChangeTellsWhatWasPutIn)
{
    struct Case {
        const char* before;
        const char* after;
        int caret;
        int start;
        int removed;
        const char* inserted;
    };
    // From "12/31" to "12/1" the caret at 4 says that the 1 before it was typed, so "31" was
    // replaced, not just the 3 deleted. In the last case "bz" behind the caret does not match the
    // end of "abc", so the whole text counts as replaced.
    const Case cases[] = {
        {"12", "112", 1, 0, 0, "1"},          // typed in front of the same digit
        {"12", "112", 2, 1, 0, "1"},          // typed behind it
        {"", "abc", 3, 0, 0, "abc"},          // pasted into an empty text
        {"12/31", "12/1", 4, 3, 2, "1"},      // a selection typed over
        {"123", "13", 1, 1, 1, ""},           // the 2 deleted
        {"123", "", 0, 0, 3, ""},             // everything cut
        {"12", "12", 2, 2, 0, ""},            // no change
        {"abc", "xbz", 1, 0, 3, "xbz"},       // the caret is not behind the change
    };
    for (const Case& c : cases) {
        const TextChange change = FindTextChange(c.before, c.after, c.caret);
        EXPECT_EQ(change.start, c.start) << c.before << " -> " << c.after;
        EXPECT_EQ(change.removed, c.removed) << c.before << " -> " << c.after;
        EXPECT_STREQ(change.inserted, c.inserted) << c.before << " -> " << c.after;
    }
}

}  // namespace

/*
 * Checks a date class that keeps its value as one 32-bit day count, where 0 stands for an empty
 * date and some negative counts for words such as "Various". The tests first settle the conversion
 * between counts and day, month and year, then build on it for parsing, formatting, arithmetic and
 * comparison. Expected values are mostly written as DmyToDayCount calls, so the anchor and
 * round-trip tests carry the others. The fixture sets a virtual clock before each date test and
 * releases it afterwards. The last test covers the CDateText string type and needs no clock.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/TaxDate.h"
#include "platform/base/Clock.h"

namespace {

// Every test here that needs "today" gets 15 April 2002 from a virtual clock.
class TaxDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SYSTEMTIME t;
        t.wYear = 2002;
        t.wMonth = 4;
        t.wDay = 15;
        t.wHour = 12;
        CClock::SetLocalTime(t);
        // Worked out from the literal date rather than read from the clock, so comparing it with
        // GetToday really tests the clock's path.
        today = CTaxDate::DmyToDayCount(15, 4, 2002);
    }
    // The clock is shared by the whole process; left virtual, it would hand this fixed date to
    // later tests.
    void TearDown() override { CClock::SetVirtual(false); }

    int32_t today = 0;
};

TEST_F(TaxDateTest, AnchorsOfTheScale)
{
    EXPECT_EQ(CTaxDate::DmyToDayCount(1, 1, 1), 0);
    EXPECT_EQ(CTaxDate::DmyToDayCount(2, 1, 1), 1);
    // The 2000 years before this date have 2000 * 365 = 730000 days plus 485 leap days.
    EXPECT_EQ(CTaxDate::DmyToDayCount(1, 1, 2001), 730485);
    EXPECT_EQ(CTaxDate::DmyToDayCount(31, 12, 9999), 3652058);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(CTaxDate(730485).GetDayOfWeek(), 2);  // a Monday
    EXPECT_EQ(CTaxDate(31, 12, 2001).GetDayCount(), 730485 + 364);
}

TEST_F(TaxDateTest, DayCountsRoundTripOverAllYears)
{
    // Every day of years 1 to 9999, in order, without a gap.
    int32_t expected = 0;
    for (int year = 1; year <= 9999; ++year) {
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = CTaxDate::DaysInMonth(month, year);
            for (int day = 1; day <= length; ++day) {
                ++dayOfYear;
                const int32_t count = CTaxDate::DmyToDayCount(day, month, year);
                // A fatal assertion, because one slip in the sequence would otherwise be reported
                // again for each of the millions of days after it.
                ASSERT_EQ(count, expected) << month << "/" << day << "/" << year;
                int d = 0, m = 0, y = 0;
                CTaxDate::DayCountToDmy(count, d, m, y);
                ASSERT_TRUE(d == day && m == month && y == year) << count;
                // Day 0 is a proper date for the static conversions, but a CTaxDate holding 0 is
                // empty and has no parts, so the object checks start at 1.
                if (count >= 1) {
                    const CTaxDate date(count);
                    ASSERT_EQ(date.GetDayCount(), count);
                    ASSERT_EQ(date.GetDayOfYear(), dayOfYear);
                    // For 730485, 1 January 2001, this gives 730486 % 7 + 1 = 2, a Monday.
                    ASSERT_EQ(date.GetDayOfWeek(), (count + 1) % 7 + 1);
                }
                ++expected;
            }
        }
        ASSERT_EQ(dayOfYear, CTaxDate::IsLeapYear(year) ? 366 : 365);
    }
    // One more than the largest count, 3652058, since counting starts at 0.
    EXPECT_EQ(expected, 3652059);
}

// Century years are leap years when divisible by 400: 1600 and 2000 are, 1900 and 2100 are not.
TEST_F(TaxDateTest, LeapYears)
{
    const struct {
        int year;
        BOOL leap;
    } cases[] = {{2000, TRUE}, {1900, FALSE}, {2001, FALSE}, {2004, TRUE}, {1600, TRUE}, {2100, FALSE}, {4, TRUE}, {1, FALSE}};
    for (const auto& c : cases) {
        EXPECT_EQ(CTaxDate::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(CTaxDate::IsValidDmy(29, 2, c.year), c.leap) << c.year;
        // 1 January would not do here: in year 1 it has the count 0, reads as empty and would give
        // 0 days.
        EXPECT_EQ(CTaxDate(1, 6, c.year).GetDaysInYear(), c.leap ? 366 : 365) << c.year;
    }
}

TEST_F(TaxDateTest, ValidDmyTable)
{
    const struct {
        int day, month, year;
        BOOL valid;
    } cases[] = {
        {1, 1, 1, TRUE},     {31, 12, 9999, TRUE}, {1, 1, 10000, FALSE}, {1, 1, 0, FALSE},
        {0, 1, 2001, FALSE}, {32, 1, 2001, FALSE}, {31, 4, 2001, FALSE}, {30, 4, 2001, TRUE},
        {1, 0, 2001, FALSE}, {1, 13, 2001, FALSE}, {-1, 1, 2001, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTaxDate::IsValidDmy(c.day, c.month, c.year), c.valid) << c.month << "/" << c.day << "/" << c.year;
    // An impossible date yields the same 0 as an empty one, so a caller who must tell it from 1
    // January of year 1 needs IsValidDmy.
    EXPECT_EQ(CTaxDate::DmyToDayCount(31, 4, 2001), 0);
}

// The order is month, day, year, and a missing year becomes 2001. Years below 100 are completed, 0
// to 3 falling in the 2000s and 4 to 99 in the 1900s, while 100 is taken as written. The value
// counts, not the digits: fifteen digits ending in 1 still mean 2001. Words are matched in any
// case, but only certain short forms work: "cur" is read, "tod" is not.
TEST_F(TaxDateTest, ParseTable)
{
    const int32_t none = 0x7fffffff;  // marks a text that must not parse
    const struct {
        const char* text;
        int32_t count;
    } cases[] = {
        {"2/29/2000", CTaxDate::DmyToDayCount(29, 2, 2000)},
        {"2/29/1900", none},
        {"2/29/2001", none},
        {"12/31", CTaxDate::DmyToDayCount(31, 12, 2001)},
        {"1/5/03", CTaxDate::DmyToDayCount(5, 1, 2003)},
        {"1/5/04", CTaxDate::DmyToDayCount(5, 1, 1904)},
        {"1/5/0", CTaxDate::DmyToDayCount(5, 1, 2000)},
        {"1/5/99", CTaxDate::DmyToDayCount(5, 1, 1999)},
        {"1/5/100", CTaxDate::DmyToDayCount(5, 1, 100)},
        {"1/5/2001", CTaxDate::DmyToDayCount(5, 1, 2001)},
        {"12-31-01", CTaxDate::DmyToDayCount(31, 12, 2001)},
        {"12.31.2001", CTaxDate::DmyToDayCount(31, 12, 2001)},
        {"12 31", CTaxDate::DmyToDayCount(31, 12, 2001)},
        {"  12/31/2001 and more 7", CTaxDate::DmyToDayCount(31, 12, 2001)},
        {"31/12/2001", none},  // month first
        {"12", none},
        {"", none},
        {"1/1/10000", none},
        {"1/1/000000000000001", CTaxDate::DmyToDayCount(1, 1, 2001)},  // 15 digits
        {"1/1/0000000000000001", none},  // 16 digits: refused
        {"1/99999999999999999999999/2001", none},
        {"cur", today},
        {"CURRENT", today},
        {"Today", today},
        {"today", today},
        {"tod", none},
        {"various", CTaxDate::TAXDATE_VARIOUS},
        {"VAR", CTaxDate::TAXDATE_VARIOUS},
        {"inheritance", CTaxDate::TAXDATE_INHERITED},
        {"Inherit", CTaxDate::TAXDATE_INHERITED},
        {"bankruptcy", CTaxDate::TAXDATE_BANKRUPT},
        {"ban", none},
    };
    for (const auto& c : cases) {
        // Starts from a real date, so that a failed parse is seen to empty the object rather than
        // leave the old value.
        CTaxDate date(730485);
        const BOOL parsed = date.SetText(c.text);
        if (c.count == none) {
            EXPECT_FALSE(parsed) << '"' << c.text << '"';
            EXPECT_EQ(date.GetDayCount(), 0) << '"' << c.text << '"';
        } else {
            EXPECT_TRUE(parsed) << '"' << c.text << '"';
            EXPECT_EQ(date.GetDayCount(), c.count) << '"' << c.text << '"';
        }
    }
}

// Of the negative counts, -1 is replaced by today's count and -4 by 0, while others are kept, even
// -77, which has no name. Counts above 3652058, the last day of 9999, become 0.
TEST_F(TaxDateTest, SetDayCountTable)
{
    const struct {
        int32_t in;
        int32_t kept;
    } cases[] = {
        {-1, 0 /* today, below */}, {-4, 0}, {0, 0}, {-2, -2}, {-3, -3}, {-5, -5}, {-77, -77},
        {1, 1}, {3652058, 3652058}, {3652059, 0}, {0x7fffffff, 0},
    };
    for (const auto& c : cases) {
        CTaxDate date(730485);
        date.SetDayCount(c.in);
        EXPECT_EQ(date.GetDayCount(), c.in == -1 ? today : c.kept) << c.in;
    }
    EXPECT_EQ(CTaxDate::GetToday().GetDayCount(), today);
}

TEST_F(TaxDateTest, PartsOfADate)
{
    const CTaxDate date(29, 2, 2000);
    EXPECT_EQ(date.GetDay(), 29);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetYear(), 2000);
    // 31 days of January plus 29.
    EXPECT_EQ(date.GetDayOfYear(), 60);
    EXPECT_EQ(date.GetDaysInMonth(), 29);
    EXPECT_EQ(date.GetDaysInYear(), 366);
    EXPECT_EQ(date.GetDayOfWeek(), 3);  // a Tuesday

    for (const int32_t special : {0, -2, -3, -5, -77}) {
        const CTaxDate d(special);
        EXPECT_EQ(d.GetDay() + d.GetMonth() + d.GetYear() + d.GetDayOfWeek() + d.GetDayOfYear() +
                      d.GetDaysInMonth() + d.GetDaysInYear(),
                  0)
            << special;
        // Valid here means not empty: the special counts pass although they have no day, month or
        // year.
        EXPECT_EQ(d.IsValid(), special != 0);
    }
    EXPECT_EQ(CTaxDate(31, 4, 2001).GetDayCount(), 0);
}

// The short form pads month and day to two digits and the year to four; the long form pads the
// year alone. Inherited dates differ between the forms, and a special count without a name prints
// as nothing.
TEST_F(TaxDateTest, FormatTable)
{
    const struct {
        int32_t count;
        const char* shortForm;
        const char* longForm;
    } cases[] = {
        {CTaxDate::DmyToDayCount(31, 12, 2001), "12/31/2001", "December 31, 2001"},
        {CTaxDate::DmyToDayCount(5, 1, 2003), "01/05/2003", "January 5, 2003"},
        {CTaxDate::DmyToDayCount(9, 7, 99), "07/09/0099", "July 9, 0099"},
        {1, "01/02/0001", "January 2, 0001"},
        {-2, "Various", "Various"},
        {-3, "Inherit", "Inherited"},
        {-5, "Bankrupt", "Bankrupt"},
        {0, "", ""},
        {-77, "", ""},
    };
    for (const auto& c : cases) {
        const CTaxDate date(c.count);
        EXPECT_STREQ(date.FormatShort().c_str(), c.shortForm) << c.count;
        EXPECT_EQ(date.FormatShortString(), c.shortForm) << c.count;
        EXPECT_STREQ(date.FormatLong().c_str(), c.longForm) << c.count;
        EXPECT_EQ(date.FormatLongString(), c.longForm) << c.count;
        char buffer[32];
        EXPECT_STREQ(date.FormatShort(buffer, sizeof buffer), c.shortForm);
        EXPECT_STREQ(date.FormatLong(buffer, sizeof buffer), c.longForm);
    }
    // Room for five characters and the terminator, so "12/31/2001" is cut after "12/31".
    char small[6];
    EXPECT_STREQ(CTaxDate(31, 12, 2001).FormatShort(small, sizeof small), "12/31");

    // A date moved past year 9999 by arithmetic is not a date to show.
    EXPECT_STREQ((CTaxDate(31, 12, 9999) + 1).FormatShort().c_str(), "");
}

TEST_F(TaxDateTest, ShortFormsParseBack)
{
    // The real dates start at year 100 because an earlier year does not survive the trip: count 1
    // prints as "01/02/0001", and its year 1 is read as 2001.
    for (const int32_t count : {-2, -3, -5, CTaxDate::DmyToDayCount(1, 1, 100), 730485, 3652058}) {
        const CTaxDate date(count);
        EXPECT_EQ(CTaxDate(date.FormatShort().c_str()).GetDayCount(), count) << count;
    }
    // Years below 100 are read as two-digit years, whatever their zeros.
    EXPECT_EQ(CTaxDate(CTaxDate(1).FormatShort().c_str()), CTaxDate(2, 1, 2001));
}

TEST_F(TaxDateTest, Arithmetic)
{
    const CTaxDate various(CTaxDate::TAXDATE_VARIOUS);
    // The operator and AddDays treat a special date differently: the sum is empty, while AddDays
    // leaves the date as it was.
    EXPECT_EQ((various + 10).GetDayCount(), 0);
    CTaxDate v2 = various;
    v2.AddDays(10);
    EXPECT_EQ(v2, various);
    CTaxDate empty;
    empty.AddDays(10);
    EXPECT_EQ(empty.GetDayCount(), 0);

    CTaxDate date(28, 2, 2001);
    EXPECT_EQ((date + 1), CTaxDate(1, 3, 2001));
    // 28 February is day 59 of 2001, so going back 59 days reaches the last day of 2000.
    EXPECT_EQ((date - 59), CTaxDate(31, 12, 2000));
    date.AddDays(366);
    EXPECT_EQ(date, CTaxDate(1, 3, 2002));
    date.SubtractDays(1);
    EXPECT_EQ(date, CTaxDate(28, 2, 2002));
    // Far beyond the count's range the date becomes empty rather than wrapping.
    EXPECT_EQ((CTaxDate(1) + 0x7fffffff).GetDayCount(), 0);

    // The largest count the arithmetic reaches still has a day of the week.
    const CTaxDate last = CTaxDate(1) + (0x7fffffff - 1);
    // Arithmetic does not stop at the year 9999 as SetDayCount does: 1 + 2147483646 is kept.
    ASSERT_EQ(last.GetDayCount(), 0x7fffffff);
    // At this count, adding 1 before taking the remainder would overflow 32 bits, so the weekday
    // is checked against the one seven days earlier.
    EXPECT_EQ(last.GetDayOfWeek(), (last - 7).GetDayOfWeek());
    EXPECT_EQ((last - 1).GetDayOfWeek() % 7 + 1, last.GetDayOfWeek());
}

// Bankrupt is -5, so it sorts before an empty date at 0, and both sort before real dates.
TEST_F(TaxDateTest, ComparisonsUseRawCounts)
{
    const CTaxDate bankrupt(CTaxDate::TAXDATE_BANKRUPT);
    const CTaxDate empty;
    const CTaxDate real(1);
    EXPECT_LT(bankrupt, empty);
    EXPECT_LT(empty, real);
    EXPECT_GT(real, bankrupt);
    EXPECT_LE(empty, empty);
    EXPECT_GE(real, real);
    EXPECT_NE(bankrupt, empty);
}

TEST(DateText, Operations)
{
    CDateText a("12/31");
    CDateText b(a);
    EXPECT_STREQ(b, "12/31");
    b += '/';
    b += "2001";
    EXPECT_STREQ(b, "12/31/2001");
    EXPECT_STREQ(a, "12/31");

    // The cast picks the const char* overload; null is treated as empty text, here and when
    // appended.
    CDateText c(static_cast<const char*>(nullptr));
    EXPECT_TRUE(c.IsEmpty());
    c += static_cast<const char*>(nullptr);
    EXPECT_STREQ(c, "");
    c = 'x';
    EXPECT_STREQ(c, "x");
    c = c;  // NOLINT: self-assignment keeps the text
    EXPECT_STREQ(c, "x");
    // The source pointer comes from the object itself, so the assignment must not clear its text
    // before reading it.
    c = c.c_str();
    EXPECT_STREQ(c, "x");
    // The source is the object being extended, so its length has to be settled before the copy:
    // "x" becomes "xx".
    c += c;
    EXPECT_STREQ(c, "xx");
    c.Empty();
    EXPECT_STREQ(c, "");

    EXPECT_STREQ(a + b, "12/3112/31/2001");
    EXPECT_STREQ(a + "!", "12/31!");
    EXPECT_STREQ("<" + a, "<12/31");
    EXPECT_STREQ(a + '>', "12/31>");
    EXPECT_STREQ('<' + a, "<12/31");
}

}  // namespace

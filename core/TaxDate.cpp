/*
 * Converts between calendar dates, text and a single day count, and does date arithmetic on that
 * count. Day 0 is January 1 of year 1, and 0 also serves as the empty date, which failed
 * conversions give. Some counts are codes for dates such as "Various"; the getters and the
 * arithmetic therefore ask isReal() first. Text goes through Parse to a count, and counts go back
 * through DayCountToDmy to the formatters, both relying on the same leap-year rules.
 */
#include "core/TaxDate.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/base/Clock.h"

namespace {

const int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char* const kMonthNames[12] = {"January", "February", "March", "April", "May", "June",
                                     "July", "August", "September", "October", "November", "December"};

// Days in the months before the given one (1..12) of that year.
int daysBeforeMonth(int month, int year)
{
    int days = 0;
    for (int m = 1; m < month; ++m)
        days += CTaxDate::DaysInMonth(m, year);
    return days;
}

// Leap days in the years 1 to the given one, by the Gregorian rule: for 2000 it is 500 - 20 + 5 =
// 485.
int32_t leapDaysBefore(int32_t years) { return years / 4 - years / 100 + years / 400; }

// A day count from outside the int32 range becomes the empty date rather
// than wrapping.
int32_t narrowCount(int64_t count)
{
    if (count < std::numeric_limits<int32_t>::min() || count > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(count);
}

// A text shorter than the prefix fails at its NUL, which differs from the prefix character there,
// so nothing past its end is read.
bool startsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++prefix, ++text) {
        if (AsciiLower(*text) != AsciiLower(*prefix))
            return false;
    }
    return true;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The next run of digits after any non-digits. A run longer than 15 digits
// is refused, so a group can never overflow. Absent gives -1.
bool readGroup(const char*& p, int64_t& value)
{
    // Anything but a digit separates groups, month names included: "April 15, 2001" yields 15 as
    // the first group and is then refused as a month.
    while (*p && !isDigit(*p))
        ++p;
    value = -1;
    if (!*p)
        return true;
    int digits = 0;
    int64_t v = 0;
    for (; isDigit(*p); ++p) {
        if (++digits > 15)
            return false;
        v = v * 10 + (*p - '0');
    }
    value = v;
    return true;
}

// Reads month, day, year in that order and ignores what follows the third group. A missing year
// means 2001, 0 to 3 become 2000 to 2003, and 4 to 99 become 1904 to 1999; longer years are taken
// as written. A missing month or day arrives as -1 and fails the range check.
bool readNumericDate(const char* text, int& day, int& month, int& year)
{
    const char* p = text;
    int64_t groups[3];
    for (int64_t& g : groups) {
        if (!readGroup(p, g))
            return false;
    }
    const int64_t m = groups[0];
    const int64_t d = groups[1];
    int64_t y = groups[2];
    if (y < 0)
        y = 2001;
    else if (y <= 3)
        y += 2000;
    else if (y <= 99)
        y += 1900;
    // Checked while still 64 bits wide, since a group of up to 15 digits would not fit the int
    // casts below.
    if (m < 1 || m > 12 || d < 1 || d > 31 || y > 9999)
        return false;
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    year = static_cast<int>(y);
    return CTaxDate::IsValidDmy(day, month, year);
}

// Cuts the text to fit and ends it with a NUL: "04/15/2001" needs 11 bytes, and a buffer of 6
// receives "04/15".
void copyToBuffer(const CString& text, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    const size_t n = std::min(static_cast<size_t>(text.GetLength()), size - 1);
    std::memcpy(buffer, text.c_str(), n);
    buffer[n] = '\0';
}

}  // namespace

BOOL CTaxDate::IsLeapYear(int year)
{
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? TRUE : FALSE;
}

int CTaxDate::DaysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kMonthLengths[month - 1];
}

BOOL CTaxDate::IsValidDmy(int day, int month, int year)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return FALSE;
    return (day >= 1 && day <= DaysInMonth(month, year)) ? TRUE : FALSE;
}

// Counts the days of the full years before this one, then those within it. April 15, 2001 gives
// 2000 * 365 + 485 + 90 + 14 = 730589.
int32_t CTaxDate::DmyToDayCount(int day, int month, int year)
{
    if (!IsValidDmy(day, month, year))
        return 0;
    const int32_t y = year - 1;
    return y * 365 + leapDaysBefore(y) + daysBeforeMonth(month, year) + day - 1;
}

// Reverses DmyToDayCount; a negative count gives 0 for all three parts. Dividing by 365 ignores
// leap days, so the first guess at the year can be too late.
void CTaxDate::DayCountToDmy(int32_t count, int& day, int& month, int& year)
{
    day = month = year = 0;
    if (count < 0)
        return;
    int32_t years = count / 365;
    int32_t rest = count % 365;
    int32_t leap = leapDaysBefore(years);
    // Gives back a year at a time until the remainder covers the leap days. For 730589 the guess
    // is 2001 years and 224 days; 485 leap days exceed 224, so it becomes 2000 years and 589 days,
    // leaving 104: April 15, 2001.
    while (leap > rest) {
        rest += 365;
        --years;
        leap = leapDaysBefore(years);
    }
    rest -= leap;
    year = years + 1;
    month = 1;
    while (month < 12 && rest >= DaysInMonth(month, year)) {
        rest -= DaysInMonth(month, year);
        ++month;
    }
    day = rest + 1;
}

void CTaxDate::GetLocalDmy(int& day, int& month, int& year)
{
    const SYSTEMTIME now = CClock::LocalTime();
    day = now.wDay;
    month = now.wMonth;
    year = now.wYear;
}

CTaxDate CTaxDate::GetToday()
{
    CTaxDate today;
    today.SetToday();
    return today;
}

// Tries the words before the digits. "Today" must match in full, the others by their first
// letters, so both "Inherit" and "Inherited" from the formatters read back. On FALSE the caller's
// count is left as it was.
BOOL CTaxDate::Parse(const char* text, int32_t& count)
{
    if (!text)
        return FALSE;
    if (startsWithNoCase(text, "Cur") || CompareNoCase(text, "Today") == 0) {
        count = GetToday().m_count;
        return TRUE;
    }
    if (startsWithNoCase(text, "Var")) {
        count = TAXDATE_VARIOUS;
        return TRUE;
    }
    if (startsWithNoCase(text, "Inh")) {
        count = TAXDATE_INHERITED;
        return TRUE;
    }
    if (startsWithNoCase(text, "Bank")) {
        count = TAXDATE_BANKRUPT;
        return TRUE;
    }
    int day = 0, month = 0, year = 0;
    if (!readNumericDate(text, day, month, year))
        return FALSE;
    count = DmyToDayCount(day, month, year);
    return TRUE;
}

// Zeroes the parts for a date that is not real, which is why GetYear, GetMonth and GetDay can
// ignore the result and return 0.
bool CTaxDate::realDmy(int& day, int& month, int& year) const
{
    if (!isReal()) {
        day = month = year = 0;
        return false;
    }
    DayCountToDmy(m_count, day, month, year);
    return true;
}

int CTaxDate::GetYear() const
{
    int d, m, y;
    realDmy(d, m, y);
    return y;
}

int CTaxDate::GetMonth() const
{
    int d, m, y;
    realDmy(d, m, y);
    return m;
}

int CTaxDate::GetDay() const
{
    int d, m, y;
    realDmy(d, m, y);
    return d;
}

// 1 is Sunday and 7 Saturday; 0 means no real date. April 15, 2001: (730589 + 1) % 7 + 1 = 1, a
// Sunday.
int CTaxDate::GetDayOfWeek() const
{
    // Day arithmetic reaches the largest count, where one more would overflow.
    return isReal() ? static_cast<int>((int64_t{m_count} + 1) % 7) + 1 : 0;
}

int CTaxDate::GetDayOfYear() const
{
    int d, m, y;
    if (!realDmy(d, m, y))
        return 0;
    return daysBeforeMonth(m, y) + d;
}

int CTaxDate::GetDaysInMonth() const
{
    int d, m, y;
    if (!realDmy(d, m, y))
        return 0;
    return DaysInMonth(m, y);
}

int CTaxDate::GetDaysInYear() const
{
    if (!isReal())
        return 0;
    return IsLeapYear(GetYear()) ? 366 : 365;
}

// The code for today is resolved to a date here rather than stored. Other counts of 0 or less are
// kept as they are, which lets codes through, while a positive count must decode to a valid date:
// above 3652058, December 31, 9999, it becomes 0.
void CTaxDate::SetDayCount(int32_t count)
{
    if (count == TAXDATE_TODAY) {
        SetToday();
    } else if (count == TAXDATE_NONE) {
        m_count = 0;
    } else if (count <= 0) {
        m_count = count;
    } else {
        int d, m, y;
        DayCountToDmy(count, d, m, y);
        m_count = IsValidDmy(d, m, y) ? count : 0;
    }
}

int32_t CTaxDate::SetDmy(int day, int month, int year)
{
    m_count = DmyToDayCount(day, month, year);
    return m_count;
}

void CTaxDate::SetToday()
{
    int d, m, y;
    GetLocalDmy(d, m, y);
    SetDmy(d, m, y);
}

// A text that cannot be read clears the date instead of keeping the previous one.
BOOL CTaxDate::SetText(const char* text)
{
    int32_t count = 0;
    if (!Parse(text, count)) {
        m_count = 0;
        return FALSE;
    }
    m_count = count;
    return TRUE;
}

// A date that is not real gives a default-constructed result, whereas AddDays leaves such a date
// unchanged. The sum is formed in 64 bits so that narrowCount can see an overflow.
CTaxDate CTaxDate::operator+(int32_t days) const
{
    CTaxDate r;
    if (isReal())
        r.m_count = narrowCount(int64_t{m_count} + days);
    return r;
}

CTaxDate CTaxDate::operator-(int32_t days) const
{
    CTaxDate r;
    if (isReal())
        r.m_count = narrowCount(int64_t{m_count} - days);
    return r;
}

void CTaxDate::AddDays(int32_t days)
{
    if (isReal())
        m_count = narrowCount(int64_t{m_count} + days);
}

void CTaxDate::SubtractDays(int32_t days)
{
    if (isReal())
        m_count = narrowCount(int64_t{m_count} - days);
}

CString CTaxDate::shortText() const
{
    switch (m_count) {
    case TAXDATE_VARIOUS:
        return "Various";
    case TAXDATE_INHERITED:
        return "Inherit";
    case TAXDATE_BANKRUPT:
        return "Bankrupt";
    default:
        break;
    }
    int d, m, y;
    // Arithmetic can carry a count beyond year 9999, which decodes but is not a valid date; it is
    // shown as empty text.
    if (!realDmy(d, m, y) || !IsValidDmy(d, m, y))
        return CString();
    CString s;
    s.Format("%02i/%02i/%04i", m, d, y);
    return s;
}

// Differs from shortText in "Inherited" and in spelling out the month, as in "April 15, 2001".
CString CTaxDate::longText() const
{
    switch (m_count) {
    case TAXDATE_VARIOUS:
        return "Various";
    case TAXDATE_INHERITED:
        return "Inherited";
    case TAXDATE_BANKRUPT:
        return "Bankrupt";
    default:
        break;
    }
    int d, m, y;
    if (!realDmy(d, m, y) || !IsValidDmy(d, m, y))
        return CString();
    CString s;
    s.Format("%s %i, %04i", kMonthNames[m - 1], d, y);
    return s;
}

CDateText CTaxDate::FormatShort() const { return CDateText(shortText().c_str()); }

CString CTaxDate::FormatShortString() const { return shortText(); }

// Returns the caller's buffer even when it is null or of size 0, in which case nothing is written.
char* CTaxDate::FormatShort(char* buffer, size_t size) const
{
    copyToBuffer(shortText(), buffer, size);
    return buffer;
}

CDateText CTaxDate::FormatLong() const { return CDateText(longText().c_str()); }

CString CTaxDate::FormatLongString() const { return longText(); }

char* CTaxDate::FormatLong(char* buffer, size_t size) const
{
    copyToBuffer(longText(), buffer, size);
    return buffer;
}

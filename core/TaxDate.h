// A date as one signed 32-bit count of days since 1 January of year 1
// (proleptic Gregorian; 1 = 2 January of year 1, 730485 = 1 January 2001),
// the scale the form managers use, or one of the special values tax forms
// put in place of a date.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/DateText.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxDate {
public:
    // Special day counts. TAXDATE_TODAY is a request: setting it gives today.
    static constexpr int32_t TAXDATE_EMPTY = 0;
    static constexpr int32_t TAXDATE_TODAY = -1;
    static constexpr int32_t TAXDATE_VARIOUS = -2;
    static constexpr int32_t TAXDATE_INHERITED = -3;
    static constexpr int32_t TAXDATE_NONE = -4;  // never kept: setting it empties the date
    static constexpr int32_t TAXDATE_BANKRUPT = -5;

    CTaxDate() = default;
    explicit CTaxDate(int32_t dayCount) { SetDayCount(dayCount); }
    CTaxDate(int day, int month, int year) { SetDmy(day, month, year); }
    explicit CTaxDate(const char* text) { SetText(text); }
    CTaxDate(const CTaxDate&) = default;
    CTaxDate& operator=(const CTaxDate&) = default;
    CTaxDate& operator=(const char* text)
    {
        SetText(text);
        return *this;
    }

    static CTaxDate GetToday();
    static BOOL IsValidDmy(int day, int month, int year);
    static BOOL IsLeapYear(int year);
    static void GetLocalDmy(int& day, int& month, int& year);
    // Exact inverses over years 1 to 9999. DmyToDayCount answers 0 for a
    // triple that is not a valid date; DayCountToDmy gives 0s for a negative count.
    static void DayCountToDmy(int32_t count, int& day, int& month, int& year);
    static int32_t DmyToDayCount(int day, int month, int year);
    static int DaysInMonth(int month, int year);
    // Reads a special word or a month/day/year text; FALSE when it is neither.
    static BOOL Parse(const char* text, int32_t& count);

    int32_t GetDayCount() const { return m_count; }
    // A real date or a special value.
    BOOL IsValid() const { return m_count != 0; }

    // Every getter answers 0 unless the date is real.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;
    int GetDaysInMonth() const;
    int GetDaysInYear() const;

    void SetDayCount(int32_t count);
    int32_t SetDmy(int day, int month, int year);
    void SetToday();
    BOOL SetText(const char* text);

    friend bool operator==(CTaxDate a, CTaxDate b) { return a.m_count == b.m_count; }
    friend bool operator!=(CTaxDate a, CTaxDate b) { return a.m_count != b.m_count; }
    friend bool operator<(CTaxDate a, CTaxDate b) { return a.m_count < b.m_count; }
    friend bool operator>(CTaxDate a, CTaxDate b) { return a.m_count > b.m_count; }
    friend bool operator<=(CTaxDate a, CTaxDate b) { return a.m_count <= b.m_count; }
    friend bool operator>=(CTaxDate a, CTaxDate b) { return a.m_count >= b.m_count; }

    // Day arithmetic applies to real dates only; the sum is not range-checked.
    CTaxDate operator+(int32_t days) const;
    CTaxDate operator-(int32_t days) const;
    void AddDays(int32_t days);
    void SubtractDays(int32_t days);

    // "12/31/2001", or "Various", "Inherit", "Bankrupt"; empty for no date.
    CDateText FormatShort() const;
    CString FormatShortString() const;
    // Writes at most size - 1 characters and a NUL; answers the buffer.
    char* FormatShort(char* buffer, size_t size) const;
    // "December 31, 2001", or "Various", "Inherited", "Bankrupt".
    CDateText FormatLong() const;
    CString FormatLongString() const;
    char* FormatLong(char* buffer, size_t size) const;

private:
    bool isReal() const { return m_count >= 1; }
    bool realDmy(int& day, int& month, int& year) const;
    CString shortText() const;
    CString longText() const;

    int32_t m_count = 0;
};

// One saved calculator scenario (a loan or a savings plan), the formulas of
// the two calculators, and the 96-byte record the return file keeps the
// scenarios in: little-endian, back to back, no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

enum CalcKind : int {
    CALC_LOAN = 1,
    CALC_SAVINGS = 2,
};

enum CalcFrequency : uint16_t {
    CALC_FREQ_NONE = 0,
    CALC_FREQ_MONTHLY = 1,
    CALC_FREQ_ANNUALLY = 2,
};

constexpr size_t CALC_SCENARIO_BYTES = 96;
// The description's width in the record, its NUL included.
constexpr size_t CALC_DESCRIPTION_BYTES = 64;
constexpr int CALC_DESCRIPTION_MAX = 63;

struct CalcScenario {
    int64_t balance = 0;  // cents; savings only
    int64_t amount = 0;   // cents: the loan, or the deposit per period
    double rate = 0;      // annual, as a fraction
    uint16_t months = 0;  // 0: none chosen
    uint16_t frequency = CALC_FREQ_NONE;
    int32_t firstDate = 0;  // CTaxDate day count, 0: none
    CString description;
};

// "CALCDATA_LOAN" or "CALCDATA_SAVINGS".
const char* CalcRecordName(int kind);

// The record of one scenario; a description longer than the width is cut.
void EncodeCalcScenario(const CalcScenario& scenario, BYTE out[CALC_SCENARIO_BYTES]);
// Reads exactly CALC_SCENARIO_BYTES. The description ends at its first NUL
// or at the edit's limit; a rate that is not a finite number reads as 0.
CalcScenario DecodeCalcScenario(const BYTE* in);
// The whole scenarios of a record; a shorter remainder is ignored.
std::vector<CalcScenario> DecodeCalcScenarios(const BYTE* data, size_t length);
std::vector<BYTE> EncodeCalcScenarios(const std::vector<CalcScenario>& scenarios);

// The rate of one period and the number of periods.
struct CalcPeriods {
    double rate = 0;
    int count = 0;
};
CalcPeriods CalcPeriodsOf(const CalcScenario& scenario);

// The payment per period in cents; 0 without an amount, rate, length or
// frequency.
int64_t CalcLoanPayment(const CalcScenario& scenario);
// The future value in cents, each deposit made at the start of its period;
// 0 without a balance or deposit, rate, length or frequency.
int64_t CalcSavingsValue(const CalcScenario& scenario);

// Half-way cases round away from zero.
double RoundHalfAway(double x);
// Cents as a count, nudged past binary fractions just under a whole cent;
// 0 beyond 99,999,999,999 either way and for a value that is not a number.
int64_t MoneyToInt64(double x);
// An amount in cents within what the money fields hold (+-99,999,999,999),
// else 0: a damaged record's amounts would overflow a schedule's sums.
int64_t MoneyOrZero(int64_t cents);

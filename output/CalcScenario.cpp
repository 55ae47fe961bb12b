/*
 * Turns calculator scenarios into fixed-width bytes and back, and works out what a loan costs per
 * period or what savings grow to. Both formulas first reject scenarios that lack a needed value,
 * then take the period rate and count from CalcPeriodsOf and raise the growth factor to that
 * count. The result passes through RoundHalfAway and MoneyToInt64, so a value that is infinite,
 * not a number or out of range ends as 0. Nothing here keeps state between calls.
 */
#include "output/CalcScenario.h"

#include <cmath>
#include <cstring>

namespace {

// Byte offsets in the record. Each field starts where the one before it ends, and the
// description's 64 bytes from offset 32 fill the record to 96, so moving or widening a field
// changes how stored records read.
constexpr size_t kBalanceAt = 0;
constexpr size_t kAmountAt = 8;
constexpr size_t kRateAt = 16;
constexpr size_t kMonthsAt = 24;
constexpr size_t kFrequencyAt = 26;
constexpr size_t kDateAt = 28;
constexpr size_t kDescriptionAt = 32;

constexpr double kMoneyLimit = 99999999999.0;

// Works by shifting, lowest byte first, so the stored order does not depend on the processor:
// 0x0102 in two bytes becomes 02 01.
void PutLittle(BYTE* out, uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out[i] = static_cast<BYTE>(value >> (8 * i));
}

uint64_t GetLittle(const BYTE* in, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    return value;
}

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

// A count of 0 or less gives 1.0.
double Power(double base, int count)
{
    // Multiplied out as the calculators always have, so that the cents
    // agree with the schedules printed before.
    double result = base;
    for (int i = 1; i < count; ++i)
        result *= base;
    return count > 0 ? result : 1.0;
}

}  // namespace

const char* CalcRecordName(int kind) { return kind == CALC_SAVINGS ? "CALCDATA_SAVINGS" : "CALCDATA_LOAN"; }

void EncodeCalcScenario(const CalcScenario& scenario, BYTE out[CALC_SCENARIO_BYTES])
{
    // Clearing first also supplies the NUL behind the description and zeroes the bytes after a
    // short one.
    std::memset(out, 0, CALC_SCENARIO_BYTES);
    PutLittle(out + kBalanceAt, static_cast<uint64_t>(scenario.balance), 8);
    PutLittle(out + kAmountAt, static_cast<uint64_t>(scenario.amount), 8);
    uint64_t rateBits = 0;
    // The rate travels as the bit pattern of the double, so it comes back exactly.
    std::memcpy(&rateBits, &scenario.rate, sizeof rateBits);
    PutLittle(out + kRateAt, rateBits, 8);
    PutLittle(out + kMonthsAt, scenario.months, 2);
    PutLittle(out + kFrequencyAt, scenario.frequency, 2);
    PutLittle(out + kDateAt, static_cast<uint32_t>(scenario.firstDate), 4);
    const char* text = scenario.description;
    const size_t length = std::min<size_t>(std::strlen(text), CALC_DESCRIPTION_MAX);
    std::memcpy(out + kDescriptionAt, text, length);
}

CalcScenario DecodeCalcScenario(const BYTE* in)
{
    CalcScenario scenario;
    scenario.balance = static_cast<int64_t>(GetLittle(in + kBalanceAt, 8));
    scenario.amount = static_cast<int64_t>(GetLittle(in + kAmountAt, 8));
    const uint64_t rateBits = GetLittle(in + kRateAt, 8);
    double rate = 0;
    std::memcpy(&rate, &rateBits, sizeof rate);
    scenario.rate = FiniteOrZero(rate);
    scenario.months = static_cast<uint16_t>(GetLittle(in + kMonthsAt, 2));
    scenario.frequency = static_cast<uint16_t>(GetLittle(in + kFrequencyAt, 2));
    scenario.firstDate = static_cast<int32_t>(static_cast<uint32_t>(GetLittle(in + kDateAt, 4)));
    const char* text = reinterpret_cast<const char*>(in + kDescriptionAt);
    // The search stays within 63 bytes, so a field with no NUL still ends inside the record.
    const void* end = std::memchr(text, 0, CALC_DESCRIPTION_MAX);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : CALC_DESCRIPTION_MAX;
    scenario.description = CString(text, static_cast<int>(length));
    return scenario;
}

std::vector<CalcScenario> DecodeCalcScenarios(const BYTE* data, size_t length)
{
    std::vector<CalcScenario> scenarios;
    if (!data)
        return scenarios;
    // Only whole records are taken: 200 bytes give two scenarios, and the last 8 bytes are left.
    for (size_t at = 0; at + CALC_SCENARIO_BYTES <= length; at += CALC_SCENARIO_BYTES)
        scenarios.push_back(DecodeCalcScenario(data + at));
    return scenarios;
}

std::vector<BYTE> EncodeCalcScenarios(const std::vector<CalcScenario>& scenarios)
{
    std::vector<BYTE> bytes(scenarios.size() * CALC_SCENARIO_BYTES);
    for (size_t i = 0; i < scenarios.size(); ++i)
        EncodeCalcScenario(scenarios[i], bytes.data() + i * CALC_SCENARIO_BYTES);
    return bytes;
}

// Any frequency but monthly counts as annual here, so callers test for none themselves. 24 months
// at 0.06 give 24 periods of 0.005 monthly, or 2 of 0.06 annually. Less than a year paid annually
// is one period at a share of the rate: 6 months at 0.08 give 0.04 once.
CalcPeriods CalcPeriodsOf(const CalcScenario& scenario)
{
    const double rate = FiniteOrZero(scenario.rate);
    const int months = scenario.months;
    if (scenario.frequency == CALC_FREQ_MONTHLY)
        return {rate / 12.0, months};
    if (months >= 12)
        return {rate, months / 12};
    return {(months / 12.0) * rate, 1};
}

int64_t CalcLoanPayment(const CalcScenario& scenario)
{
    const double rate = FiniteOrZero(scenario.rate);
    if (scenario.amount <= 0 || rate == 0 || scenario.months == 0 || scenario.frequency == CALC_FREQ_NONE)
        return 0;
    const CalcPeriods periods = CalcPeriodsOf(scenario);
    // The annuity formula: 100,000 cents at 0.12 over 12 months has a period rate of 0.01 and f of
    // about 1.126825, which gives 8,885 cents. A rate of 0 would divide by zero and is turned away
    // above.
    const double f = Power(1.0 + periods.rate, periods.count);
    const double payment = static_cast<double>(scenario.amount) * periods.rate * f / (f - 1.0);
    return MoneyToInt64(RoundHalfAway(payment));
}

int64_t CalcSavingsValue(const CalcScenario& scenario)
{
    const double rate = FiniteOrZero(scenario.rate);
    if ((scenario.balance <= 0 && scenario.amount <= 0) || rate == 0 || scenario.months == 0 ||
        scenario.frequency == CALC_FREQ_NONE)
        return 0;
    const CalcPeriods periods = CalcPeriodsOf(scenario);
    const double growth = 1.0 + periods.rate;
    // One power more than the periods, less the first growth factor, sums deposits that each earn
    // from the start of their period. Two monthly deposits of 10,000 cents at 0.12 give 10,201 +
    // 10,100 = 20,301.
    const double g = Power(growth, periods.count + 1);
    const double deposits = static_cast<double>(scenario.amount) * (g - growth) / periods.rate;
    const double balance = static_cast<double>(scenario.balance) * Power(growth, periods.count);
    return MoneyToInt64(RoundHalfAway(deposits + balance));
}

int64_t MoneyOrZero(int64_t cents)
{
    constexpr int64_t limit = 99999999999;
    return cents >= -limit && cents <= limit ? cents : 0;
}

double RoundHalfAway(double x) { return x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }

int64_t MoneyToInt64(double x)
{
    // Written as a negated test because a value that is not a number fails both comparisons and so
    // lands here too.
    if (!(x <= kMoneyLimit && x >= -kMoneyLimit))
        return 0;
    // The cast cuts off the fraction, so 28.999999999999996 would become 28 without the nudge and
    // becomes 29 with it.
    return static_cast<int64_t>(x >= 0 ? x + 0.0000001 : x - 0.0000001);
}

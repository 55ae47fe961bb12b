// The calculators' formulas and their record: the payment and future value
// of known plans, the rounding at the half cent, and the 96-byte record as
// the return file holds it, damaged ones included.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "output/CalcScenario.h"
#include "output/CalcSchedule.h"

namespace {

// Builds a plan from a yearly rate in percent, which the record keeps as a fraction: 12 becomes
// 0.12. Money is in cents. The date and description keep their defaults.
CalcScenario Plan(int64_t balance, int64_t amount, double percent, uint16_t months, uint16_t frequency)
{
    CalcScenario scenario;
    scenario.balance = balance;
    scenario.amount = amount;
    scenario.rate = percent / 100.0;
    scenario.months = months;
    scenario.frequency = frequency;
    return scenario;
}

}  // namespace

TEST(CalcFormulas, LoanPaymentsAndSavingsValues)
{
    // A loan of 1000000 cents at 12 percent, paid monthly for a year, has 12 periods at 0.01. The
    // payment is 1000000 * 0.01 / (1 - 1.01^-12) = 88848.79, rounded to 88849. Six months with
    // annual payments make one period at 0.06, so the whole loan and its interest fall due at
    // once: 1060000.
    struct Case {
        const char* what;
        int kind;
        CalcScenario plan;
        // Savings deposits earn interest from the start of their period. With 100000 in hand and
        // 10000 a year at 5 percent, two years give 100000 * 1.1025 = 110250 for the balance and
        // 10000 * (1.1025 + 1.05) = 21525 for the deposits, together 131775. Plans that lack a
        // needed value, or whose result is not finite, give 0.
        int64_t expected;
    } cases[] = {
        {"loan a year monthly", CALC_LOAN, Plan(0, 1000000, 12, 12, CALC_FREQ_MONTHLY), 88849},
        {"loan three years annually", CALC_LOAN, Plan(0, 1000000, 12, 36, CALC_FREQ_ANNUALLY), 416349},
        {"loan six months annually: one half-year period", CALC_LOAN, Plan(0, 1000000, 12, 6, CALC_FREQ_ANNUALLY),
         1060000},
        {"savings a year monthly", CALC_SAVINGS, Plan(0, 10000, 6, 12, CALC_FREQ_MONTHLY), 123972},
        {"savings with a balance, annually", CALC_SAVINGS, Plan(100000, 10000, 5, 24, CALC_FREQ_ANNUALLY), 131775},
        {"loan without a rate", CALC_LOAN, Plan(0, 1000000, 0, 12, CALC_FREQ_MONTHLY), 0},
        {"loan without a length", CALC_LOAN, Plan(0, 1000000, 12, 0, CALC_FREQ_MONTHLY), 0},
        {"loan without a frequency", CALC_LOAN, Plan(0, 1000000, 12, 12, CALC_FREQ_NONE), 0},
        {"loan of nothing", CALC_LOAN, Plan(0, 0, 12, 12, CALC_FREQ_MONTHLY), 0},
        {"savings without a rate", CALC_SAVINGS, Plan(100000, 10000, 0, 12, CALC_FREQ_MONTHLY), 0},
        {"savings without a length", CALC_SAVINGS, Plan(100000, 10000, 6, 0, CALC_FREQ_MONTHLY), 0},
        {"savings without a frequency", CALC_SAVINGS, Plan(100000, 10000, 6, 12, CALC_FREQ_NONE), 0},
        {"savings of nothing", CALC_SAVINGS, Plan(0, 0, 6, 12, CALC_FREQ_MONTHLY), 0},
        {"loan at a rate that is not a number", CALC_LOAN,
         Plan(0, 1000000, std::numeric_limits<double>::quiet_NaN(), 12, CALC_FREQ_MONTHLY), 0},
        {"savings at an infinite rate", CALC_SAVINGS,
         Plan(0, 10000, std::numeric_limits<double>::infinity(), 12, CALC_FREQ_MONTHLY), 0},
        {"loan whose payment overflows", CALC_LOAN, Plan(0, 1000000, 1e300, 12, CALC_FREQ_MONTHLY), 0},
    };
    for (const Case& c : cases) {
        const int64_t value = c.kind == CALC_LOAN ? CalcLoanPayment(c.plan) : CalcSavingsValue(c.plan);
        EXPECT_EQ(value, c.expected) << c.what;
    }
}

TEST(CalcFormulas, PeriodsOfEachFrequency)
{
    // Annual periods count whole years, so 30 months make 2 periods and the last six months are
    // dropped. Less than a year still makes one period, with the rate cut in proportion: 6 months
    // at 0.12 give 0.06.
    struct Case {
        uint16_t months;
        uint16_t frequency;
        double rate;
        int count;
    } cases[] = {
        {12, CALC_FREQ_MONTHLY, 0.01, 12},
        {36, CALC_FREQ_ANNUALLY, 0.12, 3},
        {30, CALC_FREQ_ANNUALLY, 0.12, 2},
        {6, CALC_FREQ_ANNUALLY, 0.06, 1},
    };
    for (const Case& c : cases) {
        const CalcPeriods periods = CalcPeriodsOf(Plan(0, 100, 12, c.months, c.frequency));
        EXPECT_DOUBLE_EQ(periods.rate, c.rate) << c.months;
        EXPECT_EQ(periods.count, c.count) << c.months;
    }
}

TEST(CalcFormulas, RoundingAndConversion)
{
    // Ties go away from zero on both sides. Rounding ties to even would give 2 for 2.5, which
    // these pairs would catch.
    const double cases[][2] = {{0.5, 1}, {-0.5, -1}, {2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.49, 0}, {2.4999, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c[0]), c[1]) << c[0];

    EXPECT_EQ(MoneyToInt64(99999999999.0), 99999999999);
    EXPECT_EQ(MoneyToInt64(-99999999999.0), -99999999999);
    // One past the largest amount of eleven digits gives 0; it is not held at the limit. The same
    // applies below zero.
    EXPECT_EQ(MoneyToInt64(100000000000.0), 0);
    EXPECT_EQ(MoneyToInt64(-100000000000.0), 0);
    // The value is rounded, not cut off, which would give 1.
    EXPECT_EQ(MoneyToInt64(1.99999999999), 2);
    EXPECT_EQ(MoneyToInt64(-1.99999999999), -2);
    EXPECT_EQ(MoneyToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(MoneyToInt64(-std::numeric_limits<double>::infinity()), 0);
}

TEST(CalcRecord, GoldenRecordBothWays)
{
    CalcScenario scenario;
    // Every byte differs, so any mistake in byte order shows. The record stores the low byte
    // first, as 08 07 and so on up to 01.
    scenario.balance = 0x0102030405060708;
    scenario.amount = -2;
    scenario.rate = 0.125;  // 0x3FC0000000000000
    scenario.months = 0x0124;
    scenario.frequency = CALC_FREQ_ANNUALLY;
    scenario.firstDate = 730880;  // 0x000B2700
    scenario.description = "Car";

    // The fixed fields fill 32 bytes: three of 8 bytes, two of 2 and one of 4. The description has
    // the other 64, of which "Car" uses three and the rest must be zero.
    std::vector<BYTE> expected(CALC_SCENARIO_BYTES, 0);
    const BYTE head[] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x24, 0x01, 0x02, 0x00, 0x00, 0x27, 0x0B, 0x00,
                         'C',  'a',  'r'};
    std::memcpy(expected.data(), head, sizeof head);

    EXPECT_EQ(EncodeCalcScenarios({scenario}), expected);
    // Decoding starts from the bytes written by hand, not from the encoder's output, so an error
    // made alike in both directions cannot hide.
    const std::vector<CalcScenario> back = DecodeCalcScenarios(expected.data(), expected.size());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].balance, scenario.balance);
    EXPECT_EQ(back[0].amount, -2);
    // An exact comparison is fine because 0.125 has an exact binary form.
    EXPECT_EQ(back[0].rate, 0.125);
    EXPECT_EQ(back[0].months, 0x0124);
    EXPECT_EQ(back[0].frequency, CALC_FREQ_ANNUALLY);
    EXPECT_EQ(back[0].firstDate, 730880);
    EXPECT_STREQ(back[0].description, "Car");

    EXPECT_STREQ(CalcRecordName(CALC_LOAN), "CALCDATA_LOAN");
    EXPECT_STREQ(CalcRecordName(CALC_SAVINGS), "CALCDATA_SAVINGS");
}

TEST(CalcRecord, OnlyWholeScenariosAreRead)
{
    std::vector<BYTE> bytes(2 * CALC_SCENARIO_BYTES, 0);
    // Integer division gives the expected counts: 95 bytes hold no scenario, 97 hold one with a
    // byte left over, and 192 hold two.
    for (size_t length : {size_t{0}, size_t{95}, size_t{97}, size_t{192}})
        EXPECT_EQ(DecodeCalcScenarios(bytes.data(), length).size(), length / CALC_SCENARIO_BYTES) << length;
    // A null pointer gives an empty list even though the length claims two records.
    EXPECT_TRUE(DecodeCalcScenarios(nullptr, 192).empty());
}

TEST(CalcRecord, DamagedFieldsReadSafely)
{
    // A description without its NUL stops at the edit's limit; a longer
    // one written back is cut to it.
    std::vector<BYTE> bytes(CALC_SCENARIO_BYTES, 'x');
    // Every byte of the record is 'x', so the numbers are damaged along with the description.
    const CalcScenario read = DecodeCalcScenario(bytes.data());
    EXPECT_EQ(read.description.GetLength(), CALC_DESCRIPTION_MAX);
    BYTE back[CALC_SCENARIO_BYTES];
    EncodeCalcScenario(read, back);
    // The last byte belongs to the description, and zero there means the written text is
    // terminated again.
    EXPECT_EQ(back[CALC_SCENARIO_BYTES - 1], 0);
    // Its amounts lie past what the money fields hold: a schedule takes
    // them as none (the sanitizer sees any overflow of its sums), and the
    // range's ends are kept.
    EXPECT_EQ(MoneyOrZero(read.balance), 0);
    EXPECT_EQ(MoneyOrZero(read.amount), 0);
    EXPECT_EQ(MoneyOrZero(99999999999LL), 99999999999LL);
    EXPECT_EQ(MoneyOrZero(-99999999999LL), -99999999999LL);
    // The rate, length and frequency are replaced by usable ones, which leaves the amounts as the
    // damaged input that the schedule has to cope with.
    CalcScenario huge = read;
    huge.rate = 0.12;
    huge.months = 12;
    huge.frequency = CALC_FREQ_MONTHLY;
    for (int kind : {CALC_LOAN, CALC_SAVINGS})
        EXPECT_FALSE(BuildCalcScheduleHtml(huge, kind).html.IsEmpty()) << kind;

    for (double rate : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        CalcScenario scenario = Plan(0, 1000000, 0, 12, CALC_FREQ_MONTHLY);
        // Set directly, so that the value reaches the encoder without passing through the division
        // in Plan.
        scenario.rate = rate;
        BYTE record[CALC_SCENARIO_BYTES];
        EncodeCalcScenario(scenario, record);
        // The rate must come back as 0 after writing and reading. The check covers the two
        // together and does not tell which of them clears it.
        EXPECT_EQ(DecodeCalcScenario(record).rate, 0.0) << rate;
    }
}

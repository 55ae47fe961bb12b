// The 2001 federal tax law the module computes, as plain functions over
// amounts in cents. Line amounts of the return are whole dollars (multiples
// of 100 cents), rounded the way the instructions allow: cents are added,
// then the total is rounded, halves up.
#pragma once

#include <cstdint>
#include <vector>

namespace federal {

enum class Status { Single = 1, Joint = 2, Separate = 3, HeadOfHousehold = 4, Widow = 5 };

// Cents rounded to whole dollars, halves away from zero.
int64_t Dollars(int64_t cents);
// cents x rate / 100000 (rate in thousandths of a percent: 92350 is
// 92.35%), rounded to whole dollars.
int64_t PercentOf(int64_t cents, int64_t rate);

// Tax of the 2001 Tax Rate Schedules (15, 27.5, 30.5, 35.5 and 39.1 percent,
// as printed in the 2001 instructions), in exact cents.
int64_t ScheduleTax(Status status, int64_t taxableCents);
// Form 1040 line 40: the Tax Table (the schedule at the middle of the $25
// or $50 row) below $100,000, the schedule above it; whole dollars.
int64_t Tax(Status status, int64_t taxableCents);
// Line 40 of a filer someone can claim as a dependent who received no
// advance payment (the Tax Computation Worksheet for Certain Dependents):
// the tax of Tax() less 5% of taxable income up to the 10% bracket, so that
// the first bracket is taxed at 10% on line 40 itself.
int64_t DependentTax(Status status, int64_t taxableCents);
// Line 47, the rate reduction credit: 5% of taxable income up to $6,000
// ($10,000 head of household, $12,000 joint or widow(er)), at most the tax
// left after lines 43-46, less the advance payment received. A dependent
// has the 10% bracket on line 40 instead, and no credit.
int64_t RateReductionCredit(Status status, int64_t taxableCents, int64_t taxAfterCredits, int64_t advanceCents,
                            bool dependent);
// Line 36 when not itemizing: the basic standard deduction (a dependent's
// limited to the larger of $750 or earned income + $250) plus $900 or
// $1,100 for each box of line 35a.
int64_t StandardDeduction(Status status, int boxes, bool dependent, int64_t earnedCents);
// Line 38: $2,900 for each exemption, reduced by 2% for each $2,500
// ($1,250 separate) or part of it that AGI exceeds the threshold.
int64_t Exemptions(Status status, int count, int64_t agiCents);
// Schedule A line 28 after the limit on itemized deductions for AGI over
// $132,950 ($66,475 separate): total less the smaller of 3% of the excess
// or 80% of the deductions other than medical, investment interest,
// casualty losses and the gambling and casualty or theft losses of line 27
// (exemptFromLimitCents holds those).
int64_t LimitItemized(Status status, int64_t totalCents, int64_t exemptFromLimitCents, int64_t agiCents);
// Schedule SE for one person: net earnings (92.35% of the profit), the tax
// (12.4% up to the 2001 wage base of $80,400 less the person's social
// security wages, and 2.9%), nothing below $400 of net earnings.
struct SelfEmployment {
    int64_t earnings = 0;   // line 4
    int64_t ssTax = 0;
    int64_t medicareTax = 0;
    int64_t tax = 0;        // line 5, whole dollars
    int64_t deduction = 0;  // line 6, half of it
};
SelfEmployment SelfEmploymentTax(int64_t profitCents, int64_t ssWagesCents);
// Line 48: $600 for each qualifying child less $50 for each $1,000 or part
// of modified AGI over $110,000 joint, $55,000 separate, $75,000 otherwise;
// at most the tax left after lines 43-47.
int64_t ChildTaxCredit(Status status, int children, int64_t agiCents, int64_t taxLeftCents);
// Line 62 for one person: the social security tax withheld by two or more
// employers beyond 6.2% of the wage base, one amount per employer. What one
// employer withheld beyond that maximum is that employer's to refund, so
// each counts at most the maximum.
int64_t ExcessSocialSecurity(const std::vector<int64_t>& withheldByEmployerCents);

// The 2002 schedules (10, 15, 27, 30, 35, 38.6 percent), standard deduction
// and exemption of the 2002 tax calculator.
int64_t Tax2002(Status status, int64_t taxableCents);
int64_t StandardDeduction2002(Status status);
constexpr int64_t EXEMPTION_2002 = 300000;

// Depreciation of one asset for the year: MACRS (GDS tables with the
// half-year convention, or straight line with half-year or mid-month), and
// ACRS assets straight line over their period.
enum class Convention { HalfYear, MidMonth };
enum class Method { DecliningBalance, StraightLine };
// Percentage (in millionths) of the basis for the given recovery year (1 =
// the year placed in service); month 1-12 for mid-month.
int64_t MacrsRate(double life, Method method, Convention convention, int year, int month);

}  // namespace federal

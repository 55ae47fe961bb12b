// Worked 2001 returns just beyond the plain cases, one table per rule of the
// 2001 Form 1040 instructions, each row worked by hand beside it: the tax of
// a dependent, gambling losses and the limit on itemized deductions, excess
// social security tax, and the credits the module leaves to the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "tests/outside/FederalReturnFixture.h"

namespace {

// Line 40 of a single filer someone can claim as a dependent: the Tax
// Computation Worksheet for Certain Dependents takes 5% of taxable income up
// to $6,000 off the Tax Table's tax, unless the filer received an advance
// payment. Wages only; a dependent has no exemption (line 6a unchecked) and
// a standard deduction of the larger of $750 or wages + $250, at most $4,550.
TEST_F(FederalReturn, ADependentHasTheTenPercentBracketOnLine40)
{
    struct Row {
        const char* what;
        bool dependent;
        int64_t advance;
        int64_t wages;
        int64_t l39, l40, l47, l58;
    };
    const Row rows[] = {
        // 8,010 - 4,550 = 3,460. Table row 3,450-3,500: 15% of 3,475 =
        // 521.25 -> 521; 5% of 3,460 = 173; 521 - 173 = 348.
        {"dependent", true, 0, Usd(8010), Usd(3460), Usd(348), 0, Usd(348)},
        // 5,010 - 4,550 = 460. Row 450-475: 15% of 462.50 = 69.375 -> 69;
        // 5% of 460 = 23; 69 - 23 = 46.
        {"dependent, small income", true, 0, Usd(5010), Usd(460), Usd(46), 0, Usd(46)},
        // 15,000 - 4,550 = 10,450. Row 10,450-10,500: 15% of 10,475 =
        // 1,571.25 -> 1,571; 5% of 6,000 = 300; 1,571 - 300 = 1,271.
        {"dependent above 6,000", true, 0, Usd(15000), Usd(10450), Usd(1271), 0, Usd(1271)},
        // An advance payment received: the Tax Table's 521, and no credit.
        {"dependent paid in advance", true, Usd(300), Usd(8010), Usd(3460), Usd(521), 0, Usd(521)},
        // Not a dependent: 15,000 - 4,550 - 2,900 = 7,550. Row 7,550-7,600:
        // 15% of 7,575 = 1,136.25 -> 1,136; the credit of line 47, 5% of
        // 6,000 = 300; 1,136 - 300 = 836.
        {"not a dependent", false, 0, Usd(15000), Usd(7550), Usd(1136), Usd(300), Usd(836)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartOver();
        Status("Single");
        EnterCheck(m, f1040, "CanBeClaimed", r.dependent);
        EnterMoney(m, f1040, "RRCAdvance", r.advance);
        AddW2(r.wages, 0);
        EXPECT_EQ(Line("L39"), r.l39);
        EXPECT_EQ(Line("L40"), r.l40);
        EXPECT_EQ(Line("L47"), r.l47);
        EXPECT_EQ(Line("L58"), r.l58);
        EXPECT_EQ(MoneyOf(CopyOf(m, "USF1040EZ"), "Tax"), r.l40);
    }
}

// Schedule A line 28: gambling losses, and casualty or theft losses of
// income-producing property, are part of line 27 but not of the deductions
// the limit may take 80% of. Single, wages 250,000 and 20,000 of gambling
// winnings on line 21: AGI 270,000, 137,050 over 132,950; 3% of it is
// 4,111.50 -> 4,112. No exemption at that AGI (more than 122,500 over).
// State income taxes 3,000 and line 27 20,000: total 23,000.
TEST_F(FederalReturn, GamblingLossesAreOutsideTheLimitOnItemizedDeductions)
{
    struct Row {
        const char* what;
        int64_t unlimited;  // the part of line 27 entered as gambling and casualty losses
        int64_t l28, l39, l40;
    };
    const Row rows[] = {
        // Limited 3,000: 80% is 2,400 < 4,112; 23,000 - 2,400 = 20,600.
        // 270,000 - 20,600 = 249,400. Schedule X: 4,057.50 + 10,587.50 +
        // 30.5% of 71,200 (21,716) + 35.5% of 112,650 (39,990.75) = 76,351.75.
        {"all gambling", Usd(20000), Usd(20600), Usd(249400), Usd(76352)},
        // Limited 23,000: 80% is 18,400; 3% (4,112) is smaller; 18,888.
        // 251,112: ... + 35.5% of 114,362 (40,598.51) = 76,959.51.
        {"none gambling", 0, Usd(18888), Usd(251112), Usd(76960)},
        // Limited 3,000 + 2,000 = 5,000: 80% is 4,000 < 4,112; 19,000.
        // 251,000: ... + 35.5% of 114,250 (40,558.75) = 76,919.75.
        {"part gambling", Usd(18000), Usd(19000), Usd(251000), Usd(76920)},
        // More than line 27 counts as line 27: as all gambling.
        {"more than line 27", Usd(25000), Usd(20600), Usd(249400), Usd(76352)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartOver();
        Status("Single");
        AddW2(Usd(250000), 0);
        EnterMoney(m, f1040, "L21", Usd(20000));
        CTaxFormCopy* a = Add("USFSchA");
        EnterMoney(m, a, "L5", Usd(3000));
        EnterMoney(m, a, "L27", Usd(20000));
        EnterMoney(m, a, "L27GamblingCasualty", r.unlimited);
        EXPECT_EQ(Line("L34"), Usd(270000));
        EXPECT_EQ(Line("L38"), 0);
        EXPECT_EQ(MoneyOf(a, "L28"), r.l28);
        EXPECT_EQ(Line("L36"), r.l28);
        EXPECT_EQ(Line("L39"), r.l39);
        EXPECT_EQ(Line("L40"), r.l40);
    }
}

// Line 62: social security tax withheld beyond $4,984.80 (6.2% of $80,400)
// by two or more employers, told apart by their EINs, per person; what one
// employer withheld beyond $4,984.80 is that employer's to refund. No income
// tax withheld, so line 66 is line 62.
TEST_F(FederalReturn, ExcessSocialSecurityTaxNeedsTwoEmployers)
{
    struct W2 {
        bool spouse;
        const char* ein;
        int64_t wages, ssTax;
    };
    struct Row {
        const char* what;
        const char* status;
        std::vector<W2> w2s;
        int64_t l62;
    };
    const Row rows[] = {
        // 3,720 + 2,790 = 6,510 - 4,984.80 = 1,525.20 -> 1,525.
        {"two employers", "Single",
         {{false, "11-1111111", Usd(60000), Usd(3720)}, {false, "22-2222222", Usd(45000), Usd(2790)}}, Usd(1525)},
        // Two W-2s of one EIN are one employer: 3,100 + 2,480 is its own to refund.
        {"one employer, two W-2s", "Single",
         {{false, "33-3333333", Usd(50000), Usd(3100)}, {false, "33-3333333", Usd(40000), Usd(2480)}}, 0},
        // The same EIN written without its dash.
        {"one EIN written two ways", "Single",
         {{false, "33-3333333", Usd(50000), Usd(3100)}, {false, "333333333", Usd(40000), Usd(2480)}}, 0},
        // One employer withheld 6.2% of 90,000 = 5,580: it counts 4,984.80;
        // + 1,240 = 6,224.80 - 4,984.80 = 1,240.
        {"one employer over the maximum", "Single",
         {{false, "11-1111111", Usd(90000), Usd(5580)}, {false, "22-2222222", Usd(20000), Usd(1240)}}, Usd(1240)},
        // A single employer's over-withholding alone: nothing on line 62.
        {"single employer over the maximum", "Single", {{false, "11-1111111", Usd(90000), Usd(5580)}}, 0},
        // Each spouse on his own: the taxpayer's two employers give 1,525; the
        // spouse's one employer, over the maximum, nothing; nor do the
        // spouse's W-2 and the taxpayer's of the same EIN make two.
        {"joint", "MarriedJoint",
         {{false, "11-1111111", Usd(60000), Usd(3720)},
          {false, "22-2222222", Usd(45000), Usd(2790)},
          {true, "11-1111111", Usd(90000), Usd(5580)}},
         Usd(1525)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartOver();
        Status(r.status);
        for (const W2& w : r.w2s) {
            CTaxFormCopy* w2 = Add("USFW2");
            EnterCheck(m, w2, "Spouse", w.spouse);
            EnterText(m, w2, "EIN", w.ein);
            EnterMoney(m, w2, "Wages", w.wages);
            EnterMoney(m, w2, "SSWages", std::min(w.wages, Usd(80400)));
            EnterMoney(m, w2, "SSTax", w.ssTax);
        }
        EXPECT_EQ(Line("L62"), r.l62);
        EXPECT_EQ(Line("L66"), r.l62);
    }
}

// The rate reduction credit of a filer born after 1 January 1983 and the
// additional child tax credit are not computed; the form says so beside the
// line, and the user's own figure holds.
TEST_F(FederalReturn, CreditsTheModuleDoesNotComputeAreNamedOnTheForm)
{
    // Single, 20,000 - 4,550 - 2,900 = 12,550. Row 12,550-12,600: 15% of
    // 12,575 = 1,886.25 -> 1,886. Otherwise 5% of 6,000 = 300 on line 47.
    Status("Single");
    AddW2(Usd(20000), 0);
    EXPECT_EQ(Line("L40"), Usd(1886));
    EXPECT_EQ(Line("L47"), Usd(300));
    EXPECT_EQ(TextOf(FieldOf(m, f1040, "L47Note")), "");
    EnterCheck(m, f1040, "BornAfter1Jan1983", true);
    EXPECT_EQ(Line("L47"), 0);
    EXPECT_NE(TextOf(FieldOf(m, f1040, "L47Note")).find("not computed"), std::string::npos);
    EXPECT_EQ(Line("L58"), Usd(1886));
    // The figure the user works out by the instructions is kept.
    CTaxField* l47 = FieldOf(m, f1040, "L47");
    l47->SetMoney(Usd(300));
    l47->SetFlags(FF_OVERRIDDEN | FF_ENTERED, 1);
    l47->Changed();
    EXPECT_EQ(Line("L58"), Usd(1586));

    // The child tax credit, joint, no advance payment: line 48 is $600 a
    // child up to the tax left after line 47; the rest may be line 63's.
    struct Row {
        const char* what;
        int children;
        int64_t wages;
        int64_t l39, l40, l47, l48;
        bool note;
    };
    const Row rows[] = {
        // 30,000 - 7,600 - 5 x 2,900 = 7,900. Row 7,900-7,950: 15% of 7,925 =
        // 1,188.75 -> 1,189; 5% of 7,900 = 395; 794 left of 3 x 600 = 1,800.
        {"three children, little tax", 3, Usd(30000), Usd(7900), Usd(1189), Usd(395), Usd(794), true},
        // 90,000 - 7,600 - 14,500 = 67,900. Row 67,900-67,950: 6,780 + 27.5%
        // of 22,725 (6,249.375) = 13,029.375 -> 13,029; 600; 1,800 in full.
        {"three children, enough tax", 3, Usd(90000), Usd(67900), Usd(13029), Usd(600), Usd(1800), false},
        // 25,000 - 7,600 - 4 x 2,900 = 5,800. Row 5,800-5,850: 15% of 5,825
        // = 873.75 -> 874; 5% of 5,800 = 290; 584 left of 1,200.
        {"two children, little tax", 2, Usd(25000), Usd(5800), Usd(874), Usd(290), Usd(584), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartOver();
        Status("MarriedJoint");
        const std::string children = std::to_string(r.children);
        EnterText(m, f1040, "L6cLived", children.c_str());
        EnterText(m, f1040, "CTCKids", children.c_str());
        AddW2(r.wages, 0);
        EXPECT_EQ(Line("L39"), r.l39);
        EXPECT_EQ(Line("L40"), r.l40);
        EXPECT_EQ(Line("L47"), r.l47);
        EXPECT_EQ(Line("L48"), r.l48);
        EXPECT_EQ(Line("L52"), r.l40 - r.l47 - r.l48);
        EXPECT_EQ(Line("L63"), 0);
        EXPECT_EQ(TextOf(FieldOf(m, f1040, "L63Note")).find("not computed") != std::string::npos, r.note);
    }
}

}  // namespace

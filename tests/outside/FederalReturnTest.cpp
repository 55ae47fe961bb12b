// The federal module, loaded from FEDCALC.so and FEDPRINT.so and reached
// through the interfaces: worked 2001 returns computed by hand from the
// 2001 instructions, the named values and forms other parts of the program
// use, printing, saving and last year's import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/PrintItem.h"
#include "outside/formkit/Codec.h"
#include "tests/outside/FederalReturnFixture.h"

namespace {

// The copy's saved data with the named fields holding the numbers given,
// whatever the fields allow: what a damaged or foreign file may hold.
std::vector<uint8_t> SavedWith(CFormManager* m, CTaxFormCopy* copy,
                               std::initializer_list<std::pair<const char*, int64_t>> numbers)
{
    formkit::CopyRecord record;
    EXPECT_TRUE(formkit::DecodeCopy(Block(SaveCopy(copy)), record));
    for (const auto& [name, number] : numbers) {
        const uint16_t id = m->GetFieldId(copy->GetFormId(), name, 0);
        formkit::CopyRecord::Value value;
        value.id = id;
        value.type = FieldOf(m, copy, name)->GetType();
        value.flags = FF_ENTERED;
        value.number = number;
        std::erase_if(record.values, [&](const formkit::CopyRecord::Value& v) { return v.id == id; });
        record.values.push_back(value);
    }
    return formkit::EncodeCopy(record);
}

TEST_F(FederalReturn, LoadsThroughItsExportsAndDescribesItself)
{
    char text[MODULE_TEXT_SIZE];
    m->GetModuleId(text, sizeof text);
    EXPECT_STREQ(text, "FEDERAL");
    m->GetModuleName(text, sizeof text);
    EXPECT_STREQ(text, "Federal");
    m->GetModuleVersion(text, sizeof text);
    EXPECT_STREQ(text, "01/15/2002 1.00");  // a date, a blank, a version
    EXPECT_TRUE(m->IsFederal());
    EXPECT_FALSE(m->IsStateModule());
    // A library of another interface version would not be loaded.
    void* lib = dlopen((std::string(VELTRA_MODULE_DIR) + "/FEDCALC.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(ModuleLibrary::VersionOf(lib), TAX_MODULE_INTERFACE_VERSION);
    dlclose(lib);
}

// Single, wages and withholding.
TEST_F(FederalReturn, SingleWithWagesAndWithholding)
{
    Status("Single");
    AddW2(Usd(35000), Usd(4500));
    // Line 7 35,000 = line 22 = AGI (line 33).
    EXPECT_EQ(Line("L7"), Usd(35000));
    EXPECT_EQ(Line("L33"), Usd(35000));
    // Standard deduction, single: 4,550; one exemption: 2,900.
    EXPECT_EQ(Line("L36"), Usd(4550));
    EXPECT_EQ(FieldOf(m, f1040, "L6d")->GetInteger(), 1);
    EXPECT_EQ(Line("L38"), Usd(2900));
    // 35,000 - 4,550 - 2,900 = 27,550.
    EXPECT_EQ(Line("L39"), Usd(27550));
    // Tax Table row 27,550-27,600, middle 27,575:
    // 15% of 27,050 = 4,057.50, + 27.5% of 525 = 144.375 -> 4,201.875 -> 4,202.
    EXPECT_EQ(Line("L40"), Usd(4202));
    // Rate reduction credit: 5% of 6,000 = 300, no advance payment received.
    EXPECT_EQ(Line("L47"), Usd(300));
    // Total tax 4,202 - 300 = 3,902; withheld 4,500; refund 598.
    EXPECT_EQ(Line("L58"), Usd(3902));
    EXPECT_EQ(Line("L59"), Usd(4500));
    EXPECT_EQ(Line("L68a"), Usd(598));
    EXPECT_EQ(Line("L70"), 0);
    EXPECT_EQ(m->GetNamedAmount("RefundOwe"), Usd(598));

    // The short forms show the same return.
    CTaxFormCopy* ez = CopyOf(m, "USF1040EZ");
    EXPECT_EQ(MoneyOf(ez, "DeductionAndExemptions"), Usd(7450));
    EXPECT_EQ(MoneyOf(ez, "Refund"), Usd(598));
    EXPECT_TRUE(FieldOf(m, ez, "Qualifies")->GetCheck());
    EXPECT_EQ(MoneyOf(CopyOf(m, "FEDERALSummary"), "TotalTax"), Usd(3902));
}

// Married filing jointly, two W-2s, interest and dividends, two children.
TEST_F(FederalReturn, JointWithInterestAndDividends)
{
    Status("MarriedJoint");
    EnterText(m, f1040, "L6cLived", "2");
    EnterText(m, f1040, "CTCKids", "2");
    EnterMoney(m, f1040, "RRCAdvance", Usd(600));
    AddW2(Usd(52000), Usd(5200));
    AddW2(Usd(31500), Usd(2900), true);
    CTaxFormCopy* bankA = Add("USF1099INT");
    EnterText(m, bankA, "Payer", "Bank A");
    EnterMoney(m, bankA, "Interest", 82040);
    CTaxFormCopy* bankB = Add("USF1099INT");
    EnterText(m, bankB, "Payer", "Bank B");
    EnterMoney(m, bankB, "Interest", 31025);
    EnterMoney(m, bankB, "USInterest", 15000);
    CTaxFormCopy* fund = Add("USF1099DIV");
    EnterText(m, fund, "Payer", "Fund");
    EnterMoney(m, fund, "Ordinary", 124060);

    // Schedule B: Bank A 820.40 -> 820; Bank B 310.25 + 150.00 -> 460;
    // line 4 1,280. Dividends 1,240.60 -> 1,241.
    CTaxFormCopy* sb = CopyOf(m, "USFSchB");
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(TextOf(FieldOf(m, sb, "PayerI", 1)), "Bank B");
    EXPECT_EQ(MoneyOf(sb, "AmountI", 1), Usd(460));
    EXPECT_EQ(Line("L8a"), Usd(1280));
    EXPECT_EQ(Line("L9"), Usd(1241));
    // Wages 52,000 + 31,500 = 83,500; total income and AGI 86,021.
    EXPECT_EQ(Line("L7"), Usd(83500));
    EXPECT_EQ(Line("L33"), Usd(86021));
    // Four exemptions: 11,600. Standard deduction, joint: 7,600.
    // 86,021 - 7,600 - 11,600 = 66,821.
    EXPECT_EQ(Line("L38"), Usd(11600));
    EXPECT_EQ(Line("L39"), Usd(66821));
    // Tax Table row 66,800-66,850, middle 66,825: 15% of 45,200 = 6,780,
    // + 27.5% of 21,625 = 5,946.875 -> 12,726.875 -> 12,727.
    EXPECT_EQ(Line("L40"), Usd(12727));
    // 5% of 12,000 = 600, all received in advance: no credit.
    EXPECT_EQ(Line("L47"), 0);
    // Child tax credit: 2 x 600, AGI under 110,000.
    EXPECT_EQ(Line("L48"), Usd(1200));
    // 12,727 - 1,200 = 11,527; withheld 5,200 + 2,900 = 8,100; owed 3,427.
    EXPECT_EQ(Line("L58"), Usd(11527));
    EXPECT_EQ(Line("L66"), Usd(8100));
    EXPECT_EQ(Line("L70"), Usd(3427));
    EXPECT_EQ(m->GetNamedAmount("RefundOwe"), -Usd(3427));
    EXPECT_EQ(m->GetNamedAmount("USInterest"), Usd(150));
    EXPECT_TRUE(m->GetNamedFlag("NeedSchB"));  // over $400 each
}

// Head of household with a Schedule C profit, depreciation and self-employment tax.
TEST_F(FederalReturn, HeadOfHouseholdWithABusiness)
{
    Status("HeadOfHousehold");
    EnterText(m, f1040, "L6cLived", "1");
    EnterMoney(m, f1040, "L60", Usd(14000));
    CTaxFormCopy* c = Add("USFSchC");
    EnterText(m, c, "BusinessName", "Design Studio");
    EnterMoney(m, c, "L1", Usd(68000));
    EnterMoney(m, c, "L8", Usd(1200));
    EnterMoney(m, c, "L18", Usd(850));
    EnterMoney(m, c, "L22", Usd(2300));
    EnterMoney(m, c, "L24b", Usd(800));
    EnterMoney(m, c, "L25", Usd(1650));
    // A computer placed in service in March 2001: 5-year MACRS, half-year, 20%.
    CTaxFormCopy* f4562 = Add("USF4562", c);
    CTaxFormCopy* asset = Add("USWDEPR", f4562);
    EnterText(m, asset, "ASSETNAME", "Computer");
    EnterText(m, asset, "DPIS", "3/15/2001");
    EnterText(m, asset, "LIFE", "5");
    EnterMoney(m, asset, "BASIS", Usd(3000));
    EXPECT_EQ(TextOf(FieldOf(m, asset, "BUSNAME")), "Design Studio");
    EXPECT_EQ(TextOf(FieldOf(m, asset, "METHOD")), "200DB");
    EXPECT_EQ(MoneyOf(asset, "DEPR"), Usd(600));
    EXPECT_EQ(MoneyOf(asset, "NYDEPR"), Usd(960));  // 32% next year
    EXPECT_EQ(MoneyOf(c, "L13"), Usd(600));
    // Meals: half of 800 is not deductible. Expenses 1,200 + 600 + 850 +
    // 2,300 + 400 + 1,650 = 7,000; profit 68,000 - 7,000 = 61,000.
    EXPECT_EQ(MoneyOf(c, "L24d"), Usd(400));
    EXPECT_EQ(MoneyOf(c, "L28"), Usd(7000));
    EXPECT_EQ(MoneyOf(c, "L31"), Usd(61000));
    EXPECT_EQ(Line("L12"), Usd(61000));
    // Schedule SE: 61,000 x 92.35% = 56,333.50 -> 56,334; x 15.3% =
    // 8,619.10 -> 8,619; deduction half of it, 4,309.50 -> 4,310.
    CTaxFormCopy* se = CopyOf(m, "USFSchSE");
    ASSERT_NE(se, nullptr);
    EXPECT_TRUE(se->TestFlags(CF_NOTUSER));
    EXPECT_EQ(MoneyOf(se, "NetEarnings"), Usd(56334));
    EXPECT_EQ(Line("L53"), Usd(8619));
    EXPECT_EQ(Line("L27"), Usd(4310));
    // AGI 61,000 - 4,310 = 56,690; standard deduction, head of household,
    // 6,650; two exemptions 5,800; taxable income 44,240.
    EXPECT_EQ(Line("L33"), Usd(56690));
    EXPECT_EQ(Line("L36"), Usd(6650));
    EXPECT_EQ(Line("L39"), Usd(44240));
    // Tax Table row 44,200-44,250, middle 44,225: 15% of 36,250 = 5,437.50,
    // + 27.5% of 7,975 = 2,193.125 -> 7,630.625 -> 7,631.
    EXPECT_EQ(Line("L40"), Usd(7631));
    // Rate reduction credit: 5% of 10,000 = 500.
    EXPECT_EQ(Line("L47"), Usd(500));
    // 7,631 - 500 + 8,619 = 15,750; estimated payments 14,000; owed 1,750.
    EXPECT_EQ(Line("L58"), Usd(15750));
    EXPECT_EQ(Line("L70"), Usd(1750));
    EXPECT_EQ(m->GetNamedAmount("RefundOwe"), -Usd(1750));

    // The asset hangs under its business: deleting the business takes both along.
    EXPECT_EQ(m->GetDependentCopyCount(c), 1);
    EXPECT_EQ(m->GetDependentCopyAt(c, 1), f4562);
    m->DeleteFormCopy(c);
    EXPECT_EQ(m->GetCopyCount(m->GetFormId("USF4562")), 0);
    EXPECT_EQ(m->GetCopyCount(m->GetFormId("USWDEPR")), 0);
    EXPECT_EQ(Line("L12"), 0);
    EXPECT_EQ(m->GetCopyCount(m->GetFormId("USFSchSE")), 0);
}

// Single, itemized deductions larger than the standard deduction.
TEST_F(FederalReturn, ItemizedDeductionsAboveTheStandardDeduction)
{
    Status("Single");
    EnterMoney(m, f1040, "RRCAdvance", Usd(300));
    AddW2(Usd(95000), Usd(17500));
    CTaxFormCopy* a = Add("USFSchA");
    EnterMoney(m, a, "L1", Usd(2000));
    EnterMoney(m, a, "L5", Usd(5200));
    EnterMoney(m, a, "L6", Usd(3100));
    EnterMoney(m, a, "L10", Usd(9800));
    EnterMoney(m, a, "L15", Usd(1500));
    EnterMoney(m, a, "L20", Usd(2400));
    // Medical: 7.5% of 95,000 = 7,125 exceeds 2,000: none. Taxes 8,300;
    // interest 9,800; gifts 1,500; job expenses 2,400 - 2% of 95,000 (1,900)
    // = 500. Total 20,100; AGI below 132,950, so no limit.
    EXPECT_EQ(MoneyOf(a, "L4"), 0);
    EXPECT_EQ(MoneyOf(a, "L26"), Usd(500));
    EXPECT_EQ(MoneyOf(a, "L28"), Usd(20100));
    EXPECT_EQ(Line("L36"), Usd(20100));
    EXPECT_TRUE(m->GetNamedFlag("Itemizing"));
    // 95,000 - 20,100 - 2,900 = 72,000. Tax Table row 72,000-72,050, middle
    // 72,025: 4,057.50 + 27.5% of 38,500 (10,587.50) + 30.5% of 6,475
    // (1,974.875) = 16,619.875 -> 16,620.
    EXPECT_EQ(Line("L39"), Usd(72000));
    EXPECT_EQ(Line("L40"), Usd(16620));
    EXPECT_EQ(Line("L47"), 0);  // the 300 came in advance
    // Withheld 17,500 - 16,620 = 880 refund.
    EXPECT_EQ(Line("L68a"), Usd(880));
    EXPECT_EQ(m->GetNamedAmount("ItemizedTotal"), Usd(20100));
    EXPECT_EQ(m->GetNamedAmount("StateIncomeTaxes"), Usd(5200));
}

// Single, high income: the tax rate schedule and the phase-out of the exemption.
TEST_F(FederalReturn, HighIncomeUsesTheScheduleAndPhasesOutTheExemption)
{
    Status("Single");
    EnterMoney(m, f1040, "RRCAdvance", Usd(300));
    AddW2(Usd(180000), Usd(40000));
    // AGI over 132,950 by 47,050: 19 steps of 2,500 (the last in part), 38%
    // of 2,900 = 1,102 lost: 1,798.
    EXPECT_EQ(Line("L38"), Usd(1798));
    // 180,000 - 4,550 - 1,798 = 173,652. Schedule X: 4,057.50 + 10,587.50 +
    // 30.5% of 71,200 (21,716) + 35.5% of 36,902 (13,100.21) = 49,461.21.
    EXPECT_EQ(Line("L39"), Usd(173652));
    EXPECT_EQ(Line("L40"), Usd(49461));
    EXPECT_EQ(Line("L70"), Usd(9461));
}

TEST_F(FederalReturn, AnOverrideHoldsUntilItIsCleared)
{
    Status("Single");
    AddW2(Usd(35000), Usd(4500));
    CTaxField* l40 = FieldOf(m, f1040, "L40");
    ASSERT_TRUE(l40->TestFlags(FF_CALCULATED));
    ASSERT_FALSE(l40->TestFlags(FF_TRANSFERRED));
    l40->SetMoney(Usd(4000));
    l40->SetFlags(FF_OVERRIDDEN | FF_ENTERED, 1);
    l40->Changed();
    EXPECT_EQ(Line("L58"), Usd(3700));
    l40->SetFlags(FF_OVERRIDDEN | FF_ENTERED, 0);
    l40->Changed();
    EXPECT_EQ(Line("L58"), Usd(3902));
    // A transferred line is never overridden; its source is changed instead.
    EXPECT_TRUE(FieldOf(m, f1040, "L7")->TestFlags(FF_TRANSFERRED));
}

// The user asks for a Schedule SE on a return without self-employment
// income: the calculation the new copy starts would take it for a stale
// one, yet it is handed out and stays while its form is open.
TEST_F(FederalReturn, ANewScheduleSEOutlivesTheCalculationItStarts)
{
    Status("Single");
    const uint16_t se = m->GetFormId("USFSchSE");
    CTaxFormCopy* copy = m->AddFormCopy(se, 1);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(m->GetCopyCount(se), 1);
    EXPECT_EQ(m->GetFormCopyAt(se, 1), copy);
    EXPECT_EQ(copy->GetFormId(), se);
    copy->SetFlags(CF_OPEN, 1);
    AddW2(Usd(1000), 0);
    EXPECT_EQ(m->GetCopyCount(se), 1);
    // Closed again, it is as stale as any other.
    copy->SetFlags(CF_OPEN, 0);
    AddW2(Usd(1000), 0);
    EXPECT_EQ(m->GetCopyCount(se), 0);
}

// A copy that asks for its own calculation, as the form printer does, is
// held through it even when that calculation finds it stale.
TEST_F(FederalReturn, AStaleCopyOutlivesItsOwnCalculation)
{
    Status("Single");
    const uint16_t se = m->GetFormId("USFSchSE");
    CTaxFormCopy* copy = m->AddFormCopy(se, 1);
    ASSERT_NE(copy, nullptr);
    copy->Calculate();
    EXPECT_EQ(m->GetFormCopyAt(se, 1), copy);
    AddW2(Usd(1000), 0);
    EXPECT_EQ(m->GetCopyCount(se), 0);
}

// Values read back from a file are held to their fields' limits, however
// large the file has them, and the calculation over them stays in range.
TEST_F(FederalReturn, RestoredValuesAreHeldToTheFieldsLimits)
{
    Status("Single");
    CTaxFormCopy* w2 = AddW2(Usd(100), Usd(10));
    const std::vector<uint8_t> huge =
        SavedWith(m, w2, {{"Wages", INT64_MAX}, {"SSWages", INT64_MAX}, {"FedWithheld", INT64_MIN}});
    const std::vector<uint8_t> counts = SavedWith(m, f1040, {{"L6cLived", INT64_MAX}, {"L6cOther", INT64_MIN}});
    ASSERT_TRUE(m->NewReturn());
    f1040 = CopyOf(m, "USF1040");
    ASSERT_TRUE(f1040->LoadData(Block(counts)));
    for (int i = 0; i < 3; ++i) {
        CTaxFormCopy* copy = m->AddFormCopy(m->GetFormId("USFW2"), 0);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->LoadData(Block(huge)));
    }
    m->FinishLoad();
    for (uint16_t i = 1; i <= 3; ++i) {
        CTaxFormCopy* copy = m->GetFormCopyAt(m->GetFormId("USFW2"), i);
        CTaxField* wages = FieldOf(m, copy, "Wages");
        EXPECT_EQ(wages->GetMoney(), wages->GetMoneyMax());
        CTaxField* withheld = FieldOf(m, copy, "FedWithheld");
        EXPECT_EQ(withheld->GetMoney(), withheld->GetMoneyMin());
    }
    EXPECT_EQ(FieldOf(m, f1040, "L6cLived")->GetInteger(), 99);
    EXPECT_EQ(FieldOf(m, f1040, "L6cOther")->GetInteger(), 0);
    EXPECT_EQ(FieldOf(m, f1040, "L6d")->GetInteger(), 100);
    // Three times the largest wages, 2,999,999,999.97, are 3,000,000,000 on
    // line 7, and the tax of it is owed.
    EXPECT_EQ(Line("L7"), 3 * FieldOf(m, CopyOf(m, "USFW2"), "Wages")->GetMoneyMax() + 3);
    EXPECT_GT(Line("L40"), 0);
    EXPECT_EQ(m->GetNamedAmount("RefundOwe"), -Line("L70"));
    EXPECT_GT(Line("L70"), 0);
}

// A module's own caller may store any amount through the field interface:
// the lines computed from the largest ones hold at the end of the range
// instead of wrapping.
TEST_F(FederalReturn, LinesHoldAtTheLargestAmountRatherThanWrap)
{
    Status("Single");
    for (int i = 0; i < 2; ++i) {
        CTaxFormCopy* w2 = AddW2(0, 0);
        for (const char* box : {"Wages", "SSWages", "SSTax", "FedWithheld"}) {
            CTaxField* f = FieldOf(m, w2, box);
            f->SetMoney(INT64_MAX);
            f->Changed();
        }
    }
    CTaxFormCopy* c = Add("USFSchC");
    CTaxField* receipts = FieldOf(m, c, "L1");
    receipts->SetMoney(INT64_MAX);
    receipts->Changed();
    EXPECT_EQ(Line("L7"), INT64_MAX / 100 * 100);
    EXPECT_EQ(Line("L22"), INT64_MAX);  // wages and the business together
    EXPECT_GT(Line("L40"), 0);
    EXPECT_GT(Line("L53"), 0);
    EXPECT_EQ(Line("L59"), INT64_MAX / 100 * 100);
    EXPECT_GE(m->GetNamedAmount("RefundOwe"), 0);
}

// Last year's amounts come in held to this year's limits as well.
TEST_F(FederalReturn, ImportedValuesAreHeldToTheFieldsLimits)
{
    CTaxFormCopy* c = Add("USFSchC");
    CTaxFormCopy* f4562 = Add("USF4562", c);
    CTaxFormCopy* asset = Add("USWDEPR", f4562);
    EnterText(m, asset, "LIFE", "5");
    EnterText(m, asset, "DPIS", "6/1/2000");
    EnterMoney(m, asset, "BASIS", Usd(20000));
    const std::vector<uint8_t> moduleMap = ModuleMapOf(m);
    struct Saved {
        std::string form;
        std::vector<uint8_t> map;
        std::vector<uint8_t> data;
    };
    std::vector<Saved> saved;
    for (CTaxFormCopy* copy : {c, f4562, asset}) {
        char name[64];
        m->GetFormName(name, sizeof name, copy->GetFormId());
        saved.push_back({name, FormMapOf(m, copy->GetFormId()), SaveCopy(copy)});
    }
    saved.back().data = SavedWith(m, asset, {{"BASIS", INT64_MAX}, {"PRIOR", INT64_MAX}, {"DEPR", INT64_MAX}});

    ModuleLibrary now;
    TestHost nowHost;
    ASSERT_TRUE(now.Load("FED", &nowHost));
    CFormManager* n = now.forms;
    ASSERT_TRUE(n->NewReturn());
    for (const Saved& s : saved)
        ASSERT_TRUE(n->ImportPriorYearData(s.form.c_str(), 730120, Block(moduleMap), Block(s.map), Block(s.data)));
    n->FinishLoad();
    CTaxFormCopy* van = n->GetFormCopyAt(n->GetFormId("USWDEPR"), 1);
    ASSERT_NE(van, nullptr);
    CTaxField* basis = FieldOf(n, van, "BASIS");
    EXPECT_EQ(basis->GetMoney(), basis->GetMoneyMax());
    CTaxField* prior = FieldOf(n, van, "PRIOR");
    EXPECT_EQ(prior->GetMoney(), prior->GetMoneyMax());
    // Nothing is left to depreciate.
    EXPECT_EQ(FieldOf(n, van, "DEPR")->GetMoney(), 0);
}

// Every form that other parts of the program open by name, with the fields they read.
TEST_F(FederalReturn, FormsAndFieldsNamedByTheProgramExist)
{
    struct Named {
        const char* form;
        std::vector<const char*> fields;
    };
    const Named named[] = {
        {"USF1040", {"Modified"}},
        {"USF1040A", {}},
        {"USF1040EZ", {}},
        {"USF1040X", {}},
        {"USFInterview", {"AlertsFromIV", "STATEQNAY", "LivesInCA", "HaveWages"}},
        {"USFInterviewA", {"Step1Comp"}},
        {"USFAudit", {"RedAlerts"}},
        {"FDetails", {"Date", "Description", "Amount", "HIDDENTOTAL"}},
        {"FEDERALSummary", {}},
        {"USWEFWksht", {"TPSSPIN", "SPSSPIN", "EROPIN", "StandAloneCA", "StandAloneWV", "piggybackGA"}},
        {"USDW4", {}},
        {"USWPriorYr", {}},
        {"USWJtVsSep", {}},
        {"USWTaxCalc", {}},
        {"USWPREPBINV", {}},
        {"USWRALAPP", {}},
        {"USWEFQual", {}},
        {"USWAverages", {}},
        {"USWFilingInst", {}},
        {"USWDEPR", {"BUSNAME", "ASSETNAME", "DPIS", "LIFE", "CONV", "METHOD", "BASIS", "PRIOR", "DEPR", "NYDEPR"}},
        {"USWACRS", {"BUSNAME", "ASSETNAME", "DPIS", "LIFE", "CONV", "METHOD", "BASIS", "PRIOR", "DEPR", "NYDEPR"}},
    };
    for (const Named& n : named) {
        const uint16_t form = m->GetFormId(n.form);
        ASSERT_NE(form, 0) << n.form;
        for (const char* field : n.fields)
            EXPECT_NE(m->GetFieldId(form, field, 0), 0) << n.form << "." << field;
    }
    const uint16_t fd = m->GetFormId("FDetails");
    EXPECT_EQ((m->GetFieldCount(fd) - 1) / 3, 250);
    EXPECT_EQ(m->GetFieldId(fd, "Amount", 249), m->GetFieldId(fd, "Amount", 0) + 249);
    EXPECT_EQ(m->GetFieldId(fd, "Date", 3), m->GetFieldId(fd, "Date", 0) + 3);
    // "Modified" never marks the return modified itself.
    EXPECT_TRUE(FieldOf(m, f1040, "Modified")->TestFlags(FF_NOMODIFY));
    // The forms a new return must always have.
    for (const char* form : {"USF1040", "USFInterview", "USFInterviewA", "USFAudit", "USWEFWksht", "FEDERALSummary"})
        EXPECT_TRUE(m->HasFormAttribute(m->GetFormId(form), FA_ALWAYSCOPY)) << form;
    EXPECT_GT(m->GetFormCategoryIndex(m->GetFormId("USFW2"), FC_DOCUMENTS), 0);
    EXPECT_GT(m->GetFormCategoryIndex(m->GetFormId("USF1040"), FC_FORMS), 0);
    EXPECT_TRUE(m->HasFormAttribute(m->GetFormId("FDetails"), FA_INTERNAL));
}

// The named values that pages, commands and alerts read and write.
TEST_F(FederalReturn, NamedValuesOfTheInterviewAndFiling)
{
    // Every flag a command writes with SetFlagByName, and every text it writes
    // with SetFieldTextByName, is a module-wide field.
    for (const char* name :
         {"Modified", "EFAlerted", "EFByPass", "Otherma", "EFileFTPOK", "SubmittedEFile", "SentFed", "SentState",
          "fedef", "FedEF", "FedStateEF", "StateEFOnly", "PiggyBackN", "StandAloneCA", "Overridden", "STATEQNAY",
          "HaveEFStatesAttached", "EFN", "StateEf", "SentFedDate", "SentStateDate", "eftpsspin", "efspsspin",
          "eftpbdate", "efspbdate", "efdate", "efefopin", "ClientEmail", "CC_Type", "CC_Number", "AllAlerts",
          "PiggyBackGA", "StandAloneNY", "TPSSN"})
        EXPECT_NE(m->GetNamedField(name), nullptr) << name;

    // SetFlagByName on a radio member selects it through its copy.
    CTaxField* fedef = m->GetNamedField("fedef");
    CTaxFormCopy* ef = fedef->GetFormCopy();
    ASSERT_GT(ef->IsInGroup(fedef->GetFieldId()), 0);
    ef->SelectInGroup(m->GetNamedField("StateEFOnly")->GetFieldId(), 1);
    ef->SelectInGroup(fedef->GetFieldId(), 1);
    EXPECT_EQ(m->GetNamedFlag("FedEF"), 1);
    EXPECT_EQ(m->GetNamedFlag("StateEFOnly"), 0);

    // Texts.
    EnterText(m, f1040, "FName", "John");
    EnterText(m, f1040, "MInit", "Q");
    EnterText(m, f1040, "LName", "Smith");
    EnterText(m, f1040, "SSN", "123-45-6789");
    EnterText(m, f1040, "SpFName", "Mary");
    EnterText(m, f1040, "SpLName", "Smith");
    EnterText(m, f1040, "State", "ca");
    char text[NAMED_TEXT_SIZE];
    m->GetNamedText(text, sizeof text, "TPSSN");
    EXPECT_STREQ(text, "123-45-6789");
    m->GetNamedText(text, sizeof text, "TaxpayerLName");
    EXPECT_STREQ(text, "Smith");
    m->GetNamedText(text, sizeof text, "TaxpayerMName");
    EXPECT_STREQ(text, "Q");
    m->GetNamedText(text, sizeof text, "CombNames");
    EXPECT_STREQ(text, "John Q Smith");  // not joint: the taxpayer alone
    Status("MarriedJoint");
    m->GetNamedText(text, sizeof text, "CombNames");
    EXPECT_STREQ(text, "John Q and Mary Smith");
    m->GetNamedText(text, sizeof text, "ServiceCenter");
    EXPECT_STREQ(text, "OGDEN");

    // Residence: the address, or the interview's answers.
    EXPECT_EQ(m->GetNamedFlag("LivesInCA"), 1);
    EXPECT_EQ(m->GetNamedFlag("LivesInAL"), 0);
    EXPECT_EQ(m->GetNamedFlag("LivesInEFState"), 1);
    EXPECT_EQ(m->GetNamedFlag("LivesInPBEFState"), 0);  // California files on its own
    EnterCheck(m, CopyOf(m, "USFInterview"), "LivesInAL", true);
    EXPECT_EQ(m->GetNamedFlag("LivesInAL"), 1);
    EXPECT_EQ(m->GetNamedFlag("LivesInPBEFState"), 1);

    // Interview topics: the answer, or entries the return already holds.
    EXPECT_EQ(m->GetNamedFlag("HaveWages"), 0);
    AddW2(Usd(100), 0);
    EXPECT_EQ(m->GetNamedFlag("HaveWages"), 1);
    EXPECT_EQ(m->GetNamedFlag("HaveRoth98"), 0);
    EnterCheck(m, CopyOf(m, "USFInterview"), "HaveRoth98", true);
    EXPECT_EQ(m->GetNamedFlag("HaveRoth98"), 1);
    EXPECT_EQ(m->GetNamedFlag("NoSuchFlag"), 0);
}

TEST_F(FederalReturn, TheAuditSetsTheAlertFlags)
{
    CTaxFormCopy* audit = CopyOf(m, "USFAudit");
    audit->Calculate();
    EXPECT_EQ(m->GetNamedFlag("RedAlerts"), 1);  // no name, no SSN, no filing status
    EXPECT_EQ(m->GetNamedFlag("EFAlerts"), 0);   // not filing electronically
    EnterText(m, f1040, "FName", "Ann");
    EnterText(m, f1040, "LName", "Lee");
    EnterText(m, f1040, "SSN", "111-22-3333");
    Status("Single");
    AddW2(Usd(20000), Usd(2000));
    audit->Calculate();
    EXPECT_EQ(m->GetNamedFlag("RedAlerts"), 0);
    EXPECT_EQ(m->GetNamedFlag("GreenAlerts"), 1);
    // An overridden line matters once the return is filed electronically.
    CTaxField* l40 = FieldOf(m, f1040, "L40");
    l40->SetFlags(FF_OVERRIDDEN, 1);
    CTaxField* fedef = m->GetNamedField("FedEF");
    fedef->GetFormCopy()->SelectInGroup(fedef->GetFieldId(), 1);
    audit->Calculate();
    EXPECT_EQ(m->GetNamedFlag("EFQualifiesAlerts"), 1);
}

TEST_F(FederalReturn, EstimatesRaiseYellowAndEFileAlertsAndTheUsersFlagsStay)
{
    CTaxFormCopy* audit = CopyOf(m, "USFAudit");
    EnterText(m, f1040, "FName", "Ann");
    EnterText(m, f1040, "LName", "Lee");
    EnterText(m, f1040, "SSN", "111-22-3333");
    Status("Single");
    AddW2(Usd(20000), Usd(2000));
    EnterCheck(m, audit, "AllAlerts", true);
    audit->Calculate();
    EXPECT_EQ(m->GetNamedFlag("YellowAlerts"), 0);
    FieldOf(m, f1040, "L40")->SetFlags(FF_ESTIMATED, 1);
    CTaxField* fedef = m->GetNamedField("FedEF");
    fedef->GetFormCopy()->SelectInGroup(fedef->GetFieldId(), 1);
    audit->Calculate();
    EXPECT_EQ(m->GetNamedFlag("YellowAlerts"), 1);
    EXPECT_EQ(m->GetNamedFlag("EFAlerts"), 1);  // an estimate cannot be filed
    EXPECT_EQ(m->GetNamedFlag("EFQualifiesAlerts"), 0);
    EXPECT_EQ(m->GetNamedFlag("AllAlerts"), 1);  // the user's choice, not the review's
    EXPECT_EQ(m->GetNamedFlag("EFByPass"), 0);
}

TEST_F(FederalReturn, PrintListsHoldOneItemPerCopyToPrint)
{
    CPrintManager* p = fed.printer;
    Status("Single");
    AddW2(Usd(30000), Usd(3000));
    CTaxFormCopy* c = Add("USFSchC");
    EnterMoney(m, c, "L1", Usd(10000));
    p->AddAllForms();
    // Form 1040, Schedule C and Schedule SE; the W-2 is not part of the printed return.
    std::vector<std::string> printed;
    for (int i = 0; i < p->GetItemCount(); ++i) {
        CPrintItem* item = p->GetItem(i);
        ASSERT_EQ(item->GetKind(), PIK_FORMCOPY);
        char name[64];
        m->GetFormName(name, sizeof name, item->GetPageFormCopy()->GetFormId());
        printed.push_back(name);
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"USF1040", "USFSchC", "USFSchSE"}));
    EXPECT_EQ(p->GetItem(3), nullptr);
    EXPECT_EQ(p->GetItem(-1), nullptr);
    p->GetItem(0)->SetPageCount(2);
    p->GetItem(1)->SetPageCount(1);
    EXPECT_EQ(p->GetPageCount(), 3);

    // Adds append and keep what is there.
    CPrintItem* first = p->GetItem(0);
    p->AddHtmlPage("Tax Guide/prepcover.htm");
    EXPECT_EQ(p->GetItem(0), first);
    CPrintItem* page = p->GetItem(3);
    ASSERT_EQ(page->GetKind(), PIK_HTMLPAGE);
    char link[PRINT_LINK_SIZE];
    page->GetPageLink(link, sizeof link);
    EXPECT_STREQ(link, "Tax Guide/prepcover.htm");
    page->SetPageWindow(0x1234);
    EXPECT_EQ(page->GetPageWindow(), 0x1234u);
    p->ClearPrintList();
    EXPECT_EQ(p->GetItemCount(), 0);

    // A summary prints only as a package; the e-file group holds Form 8453.
    EXPECT_TRUE(p->IsFormPrintable(m->GetFormId("USF1040")));
    EXPECT_FALSE(p->IsFormPrintable(m->GetFormId("FEDERALSummary")));
    p->AddFormGroup("PrintEFileForms");
    ASSERT_EQ(p->GetItemCount(), 1);
    EXPECT_EQ(p->GetItem(0)->GetPageFormCopy(), CopyOf(m, "USF8453"));
    p->ClearPrintList();
    // A package: the business with the Form 4562 and the asset under it.
    CTaxFormCopy* f4562 = Add("USF4562", c);
    Add("USWDEPR", f4562);
    p->AddSingleForm(c);
    EXPECT_EQ(p->GetItemCount(), 3);
    p->ClearPrintList();

    // Supporting details come from the return through the host services.
    host.detailField = FieldOf(m, c, "L27");
    host.detailList.assign(1 + 140 * 2, '\0');
    host.detailNote = "Receipts in the green folder";
    p->AddSupportingDetails();
    ASSERT_EQ(p->GetItemCount(), 1);
    CPrintItem* details = p->GetItem(0);
    EXPECT_EQ(details->GetKind(), PIK_DETAILS);
    EXPECT_EQ(details->GetField(), host.detailField);
    const uint8_t* rows = nullptr;
    EXPECT_EQ(details->GetDetailRows(&rows), 281u);
    EXPECT_STREQ(details->GetDetailComment(), "Receipts in the green folder");
    EXPECT_EQ(details->GetPageCount(), 1);
}

TEST_F(FederalReturn, SavedReturnLoadsWithItsBusinessesAndAssets)
{
    Status("HeadOfHousehold");
    CTaxFormCopy* c1 = Add("USFSchC");
    CTaxFormCopy* c2 = Add("USFSchC");
    EnterText(m, c2, "BusinessName", "Second");
    EnterMoney(m, c2, "L1", Usd(5000));
    m->DeleteFormCopy(c1);
    CTaxFormCopy* f4562 = Add("USF4562", c2);
    CTaxFormCopy* asset = Add("USWDEPR", f4562);
    EnterText(m, asset, "LIFE", "7");
    EnterText(m, asset, "DPIS", "7/1/2000");
    EnterMoney(m, asset, "BASIS", Usd(1000));
    EnterMoney(m, asset, "PRIOR", Usd(143));
    const std::vector<SavedRecord> records = SaveAll(m);

    ModuleLibrary again;
    TestHost otherHost;
    ASSERT_TRUE(again.Load("FED", &otherHost));
    ASSERT_TRUE(LoadAll(again.forms, records));
    CFormManager* n = again.forms;
    CTaxFormCopy* business = n->GetFormCopy(n->GetFormId("USFSchC"), 2);
    ASSERT_NE(business, nullptr);
    CTaxFormCopy* form = n->GetChildCopyAt(business, n->GetFormId("USF4562"), 1);
    ASSERT_NE(form, nullptr);
    CTaxFormCopy* loaded = n->GetChildCopyAt(form, n->GetFormId("USWDEPR"), 1);
    ASSERT_NE(loaded, nullptr);
    // 7-year MACRS, second year: 24.49% of 1,000 = 244.90 -> 245.
    EXPECT_EQ(FieldOf(n, loaded, "DEPR")->GetMoney(), Usd(245));
    EXPECT_EQ(FieldOf(n, n->GetFormCopyAt(n->GetFormId("USF1040"), 1), "L12")->GetMoney(), Usd(5000 - 245));
}

TEST_F(FederalReturn, LastYearsReturnCarriesNamesAssetsAndTotalsOver)
{
    // Last year's return, as its module wrote it.
    EnterText(m, f1040, "FName", "Ann");
    EnterText(m, f1040, "LName", "Lee");
    Status("Single");
    AddW2(Usd(40000), Usd(5000));
    CTaxFormCopy* c = Add("USFSchC");
    EnterText(m, c, "BusinessName", "Shop");
    CTaxFormCopy* f4562 = Add("USF4562", c);
    CTaxFormCopy* asset = Add("USWDEPR", f4562);
    EnterText(m, asset, "ASSETNAME", "Van");
    EnterText(m, asset, "LIFE", "5");
    EnterText(m, asset, "DPIS", "6/1/2000");
    EnterMoney(m, asset, "BASIS", Usd(20000));
    const int64_t lastDepr = FieldOf(m, asset, "DEPR")->GetMoney();
    const int64_t lastAGI = Line("L33");
    const std::vector<uint8_t> moduleMap = ModuleMapOf(m);

    ModuleLibrary now;
    TestHost nowHost;
    ASSERT_TRUE(now.Load("FED", &nowHost));
    CFormManager* n = now.forms;
    ASSERT_TRUE(n->NewReturn());
    for (uint16_t f = 1; f <= m->GetFormCount(); ++f) {
        char name[64];
        m->GetFormName(name, sizeof name, f);
        const std::vector<uint8_t> formMap = FormMapOf(m, f);
        for (uint16_t i = 1; i <= m->GetCopyCount(f); ++i) {
            const std::vector<uint8_t> data = SaveCopy(m->GetFormCopyAt(f, i));
            ASSERT_TRUE(n->ImportPriorYearData(name, 730120, Block(moduleMap), Block(formMap), Block(data))) << name;
        }
    }
    n->FinishLoad();
    CTaxFormCopy* f = n->GetFormCopyAt(n->GetFormId("USF1040"), 1);
    EXPECT_EQ(TextOf(FieldOf(n, f, "LName")), "Lee");
    EXPECT_TRUE(FieldOf(n, f, "LName")->TestFlags(FF_IMPORTED));
    // Amounts of last year do not carry; the W-2 comes with its employer only.
    EXPECT_EQ(FieldOf(n, f, "L7")->GetMoney(), 0);
    EXPECT_EQ(n->GetCopyCount(n->GetFormId("USFW2")), 1);
    // The asset keeps its business and adds last year's depreciation to the prior.
    CTaxFormCopy* van = n->GetFormCopyAt(n->GetFormId("USWDEPR"), 1);
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(FieldOf(n, van, "PRIOR")->GetMoney(), lastDepr);
    EXPECT_EQ(TextOf(FieldOf(n, van, "BUSNAME")), "Shop");
    // 5-year MACRS placed in service in 2000: 2001 is the second year, 32%.
    EXPECT_EQ(FieldOf(n, van, "DEPR")->GetMoney(), Usd(6400));
    // Last year's summary is this year's prior-year column.
    EXPECT_EQ(FieldOf(n, n->GetFormCopyAt(n->GetFormId("USWPriorYr"), 1), "PYAGI")->GetMoney(), lastAGI);
}

}  // namespace

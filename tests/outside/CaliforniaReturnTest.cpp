// The California module, loaded from CACALC.so and CAPRINT.so beside the
// federal module and joined to it as a state in the return: Form 540 from
// the federal return, computed by hand from the 2001 California rate
// schedules and 540 Tax Table.
#include <gtest/gtest.h>

#include <string>

#include "core/module/FormFlags.h"
#include "core/module/PrintItem.h"
#include "tests/outside/ModuleLibrary.h"
#include "tests/outside/ModuleTestHelpers.h"

namespace {

constexpr int64_t Usd(int64_t dollars) { return dollars * 100; }

class CaliforniaReturn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fed.Load("FED", &host));
        host.federal = fed.forms;
        ASSERT_TRUE(ca.Load("CA", &host, fed.forms));
        f = fed.forms;
        s = ca.forms;
        // As the program starts a return and lets the state join it.
        ASSERT_TRUE(f->NewReturn());
        ASSERT_TRUE(s->NewReturn());
        f->AttachStateManager(s);
        f1040 = CopyOf(f, "USF1040");
        c540 = CopyOf(s, "CAF540");
        ASSERT_TRUE(f1040 && c540);
    }
    CTaxFormCopy* AddW2(int64_t wages, int64_t caWages, int64_t fedTax, int64_t caTax, bool spouse = false)
    {
        CTaxFormCopy* w2 = f->AddFormCopy(f->GetFormId("USFW2"), 1);
        if (spouse)
            EnterCheck(f, w2, "Spouse", true);
        EnterText(f, w2, "EmployerName", "Employer");
        EnterMoney(f, w2, "Wages", wages);
        EnterMoney(f, w2, "FedWithheld", fedTax);
        EnterText(f, w2, "State", "CA");
        EnterMoney(f, w2, "StateWages", caWages);
        EnterMoney(f, w2, "StateTax", caTax);
        return w2;
    }
    int64_t Line(const char* name) { return FieldOf(s, c540, name)->GetMoney(); }

    TestHost host;
    ModuleLibrary fed;
    ModuleLibrary ca;
    CFormManager* f = nullptr;
    CFormManager* s = nullptr;
    CTaxFormCopy* f1040 = nullptr;
    CTaxFormCopy* c540 = nullptr;
};

TEST_F(CaliforniaReturn, DescribesItselfAsAState)
{
    char text[MODULE_TEXT_SIZE];
    s->GetModuleId(text, sizeof text);
    EXPECT_STREQ(text, "CA");
    s->GetModuleName(text, sizeof text);
    EXPECT_STREQ(text, "California");
    EXPECT_TRUE(s->IsStateModule());
    EXPECT_FALSE(s->IsFederal());
    EXPECT_NE(s->GetFormId("CASummary"), 0);
}

// The single return of the federal tests, as a California resident.
TEST_F(CaliforniaReturn, SingleResidentWithWages)
{
    EnterCheck(f, f1040, "Single", true);
    AddW2(Usd(35000), Usd(35000), Usd(4500), Usd(1050));
    // Federal AGI 35,000, no California adjustments.
    EXPECT_EQ(Line("FedAGI"), Usd(35000));
    EXPECT_EQ(Line("CAAGI"), Usd(35000));
    EXPECT_EQ(Line("StateWages"), Usd(35000));
    // Standard deduction, single: 2,960. Taxable income 32,040.
    EXPECT_EQ(Line("Deduction"), Usd(2960));
    EXPECT_EQ(Line("TaxableIncome"), Usd(32040));
    // Tax Table row 31,951-32,050, taxed at 32,000: 1% of 5,748 = 57.48; 2%
    // of 7,877 = 157.54; 4% of 7,878 = 315.12; 6% of 8,347 = 500.82; 8% of
    // 2,150 = 172: 1,202.96 -> 1,203 (the schedule on 32,040 gives 1,206).
    EXPECT_EQ(Line("Tax"), Usd(1203));
    // One personal exemption credit, 79: 1,124; withheld 1,050; owed 74.
    EXPECT_EQ(Line("ExemptionCredits"), Usd(79));
    EXPECT_EQ(Line("TotalTax"), Usd(1124));
    EXPECT_EQ(Line("Withholding"), Usd(1050));
    EXPECT_EQ(Line("AmountOwed"), Usd(74));
    EXPECT_EQ(s->GetNamedAmount("RefundOwe"), -Usd(74));
    // The federal return is not touched by the state's.
    EXPECT_EQ(f->GetNamedAmount("RefundOwe"), Usd(598));
}

// The joint return of the federal tests: Treasury interest is not taxed by California.
TEST_F(CaliforniaReturn, JointResidentsWithTreasuryInterest)
{
    EnterCheck(f, f1040, "MarriedJoint", true);
    EnterText(f, f1040, "L6cLived", "2");
    EnterText(f, f1040, "CTCKids", "2");
    AddW2(Usd(52000), Usd(52000), Usd(5200), Usd(2500));
    AddW2(Usd(31500), Usd(31500), Usd(2900), Usd(900), true);
    CTaxFormCopy* bankA = f->AddFormCopy(f->GetFormId("USF1099INT"), 1);
    EnterMoney(f, bankA, "Interest", 82040);
    CTaxFormCopy* bankB = f->AddFormCopy(f->GetFormId("USF1099INT"), 1);
    EnterMoney(f, bankB, "Interest", 31025);
    EnterMoney(f, bankB, "USInterest", 15000);
    CTaxFormCopy* fund = f->AddFormCopy(f->GetFormId("USF1099DIV"), 1);
    EnterMoney(f, fund, "Ordinary", 124060);

    // Federal AGI 86,021 less the 150 of Treasury interest: 85,871.
    EXPECT_EQ(Line("FedAGI"), Usd(86021));
    EXPECT_EQ(Line("Subtractions"), Usd(150));
    EXPECT_EQ(Line("CAAGI"), Usd(85871));
    // Standard deduction, joint: 5,920. Taxable income 79,951.
    EXPECT_EQ(Line("Deduction"), Usd(5920));
    EXPECT_EQ(Line("TaxableIncome"), Usd(79951));
    // Tax Table row 79,951-80,050, taxed at 80,000 by Schedule Y: 1% of
    // 11,496 = 114.96; 2% of 15,754 = 315.08; 4% of 15,756 = 630.24; 6% of
    // 16,694 = 1,001.64; 8% of 15,750 = 1,260; 9.3% of 4,550 = 423.15:
    // 3,745.07 -> 3,745.
    EXPECT_EQ(Line("Tax"), Usd(3745));
    // Two personal credits of 79 and two dependent credits of 247: 652.
    EXPECT_EQ(Line("ExemptionCredits"), Usd(652));
    EXPECT_EQ(Line("TotalTax"), Usd(3093));
    // Withheld 2,500 + 900 = 3,400; refund 307.
    EXPECT_EQ(Line("Withholding"), Usd(3400));
    EXPECT_EQ(Line("Refund"), Usd(307));
    EXPECT_EQ(s->GetNamedAmount("RefundOwe"), Usd(307));
}

// The tax of Form 540: the 540 Tax Table up to $100,000 of taxable income,
// each $100 row taxed at its middle, and the rate schedule on the amount
// itself above it. Wages only: taxable income is wages less the standard
// deduction (2,960 single, 5,920 joint); the exemption credits are 79 and
// 158. Single, by Schedule X: 57.48 to 5,748, 215.02 to 13,625, 530.14 to
// 21,503, 1,030.96 to 29,850, 1,660.96 to 37,725, then 9.3%.
TEST_F(CaliforniaReturn, TaxComesFromTheTaxTableUpTo100000)
{
    struct Row {
        const char* what;
        const char* status;
        int64_t wages;
        int64_t taxable, tax, totalTax;
    };
    const Row rows[] = {
        // Row 8,351-8,450 at 8,400: 57.48 + 2% of 2,652 (53.04) = 110.52 ->
        // 111 (the schedule on 8,449: 111.50 -> 112); 111 - 79 = 32.
        {"low row", "Single", Usd(11409), Usd(8449), Usd(111), Usd(32)},
        // Row 31,951-32,050 at 32,000: 1,030.96 + 8% of 2,150 (172) =
        // 1,202.96 -> 1,203; 1,203 - 79 = 1,124.
        {"within a row", "Single", Usd(35000), Usd(32040), Usd(1203), Usd(1124)},
        // Row 32,051-32,150 at 32,100: 1,030.96 + 8% of 2,250 (180) =
        // 1,210.96 -> 1,211; 1,132.
        {"first of a row", "Single", Usd(35011), Usd(32051), Usd(1211), Usd(1132)},
        // Row 99,951-100,000 at 100,000: 1,660.96 + 9.3% of 62,275
        // (5,791.575) = 7,452.535 -> 7,453 (the schedule on 99,990: 7,452); 7,374.
        {"last row", "Single", Usd(102950), Usd(99990), Usd(7453), Usd(7374)},
        // Over 100,000, the schedule on 100,040: 1,660.96 + 9.3% of 62,315
        // (5,795.295) = 7,456.255 -> 7,456; 7,377.
        {"above the table", "Single", Usd(103000), Usd(100040), Usd(7456), Usd(7377)},
        // Joint, row 79,951-80,050 at 80,000, Schedule Y: 3,321.92 to 75,450
        // + 9.3% of 4,550 (423.15) = 3,745.07 -> 3,745 (the schedule on
        // 79,951: 3,741); 3,745 - 158 = 3,587.
        {"joint", "MarriedJoint", Usd(85871), Usd(79951), Usd(3745), Usd(3587)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new return, which the state joins again.
        f->DetachStateManager(s);
        ASSERT_TRUE(f->NewReturn());
        ASSERT_TRUE(s->NewReturn());
        f->AttachStateManager(s);
        f1040 = CopyOf(f, "USF1040");
        c540 = CopyOf(s, "CAF540");
        ASSERT_TRUE(f1040 && c540);
        EnterCheck(f, f1040, r.status, true);
        AddW2(r.wages, r.wages, 0, 0);
        EXPECT_EQ(Line("TaxableIncome"), r.taxable);
        EXPECT_EQ(Line("Tax"), r.tax);
        EXPECT_EQ(Line("TotalTax"), r.totalTax);
    }
}

TEST_F(CaliforniaReturn, EachFederalW2HasACaliforniaCopyUnderIt)
{
    const uint16_t caw2 = s->GetFormId("CAW2");
    const uint16_t w2Form = f->GetFormId("USFW2");
    EXPECT_TRUE(s->HasFederalParent(caw2));
    EXPECT_FALSE(s->IsChildForm(caw2));
    ASSERT_EQ(s->GetFederalParentCount(caw2), 1);
    EXPECT_EQ(s->GetFederalParentAt(caw2, 1), w2Form);
    EXPECT_EQ(s->GetMaxCopiesPerParent(w2Form, caw2), 1);
    EXPECT_EQ(s->GetFederalSourceAt(s->GetFormId("CAF540"), 1), f->GetFormId("USF1040"));

    CTaxFormCopy* w2 = AddW2(Usd(1000), Usd(1000), 0, Usd(10));
    ASSERT_EQ(s->GetChildCopyCount(w2, caw2), 1);
    CTaxFormCopy* mirror = s->GetChildCopyAt(w2, caw2, 1);
    EXPECT_EQ(mirror->GetParentCopy(), w2);
    EXPECT_TRUE(mirror->TestFlags(CF_NOTUSER));
    EXPECT_TRUE(mirror->TestFlags(CF_REQUIRED));
    // The California copy depends on the federal one and goes with it.
    ASSERT_EQ(f->GetDependentCopyCount(w2), 1);
    EXPECT_EQ(f->GetDependentCopyAt(w2, 1), mirror);
    EXPECT_EQ(mirror->GetFormManager(), s);
    f->DeleteFormCopy(w2);
    EXPECT_EQ(s->GetCopyCount(caw2), 0);
    EXPECT_EQ(Line("Withholding"), 0);
}

// A California W-2 the user adds has no federal W-2 above it yet: the
// calculation it starts leaves it, so that the form view can open it.
TEST_F(CaliforniaReturn, ANewCaliforniaW2OutlivesTheCalculationItStarts)
{
    const uint16_t caw2 = s->GetFormId("CAW2");
    CTaxFormCopy* copy = s->AddFormCopy(caw2, 1);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(s->GetCopyCount(caw2), 1);
    EXPECT_EQ(copy->GetFormManager(), s);
    EXPECT_EQ(copy->GetParentCopy(), nullptr);
}

TEST_F(CaliforniaReturn, EstimatedPaymentsAreChildCopies)
{
    EnterCheck(f, f1040, "Single", true);
    AddW2(Usd(35000), Usd(35000), Usd(4500), Usd(1050));
    CTaxFormCopy* estimates = CopyOf(s, "CAWEstimates");
    const uint16_t payment = s->GetFormId("CAWEstPayment");
    EXPECT_EQ(s->GetMaxChildCopies(s->GetFormId("CAWEstimates"), payment), 8);
    for (int i = 0; i < 2; ++i) {
        CTaxFormCopy* p = s->AddFormCopy(payment, 1);
        p->SetParentCopy(estimates);
        EnterMoney(s, p, "Amount", Usd(50));
    }
    // 1,124 - 1,050 - 100 paid in advance: a refund of 26.
    EXPECT_EQ(Line("EstimatedPayments"), Usd(100));
    EXPECT_EQ(Line("Refund"), Usd(26));
}

TEST_F(CaliforniaReturn, PrintsItsReturnAndLeavesWhenDetached)
{
    EnterCheck(f, f1040, "Single", true);
    AddW2(Usd(35000), Usd(35000), Usd(4500), Usd(1050));
    ca.printer->AddAllForms();
    ASSERT_EQ(ca.printer->GetItemCount(), 2);
    EXPECT_EQ(ca.printer->GetItem(0)->GetPageFormCopy(), c540);
    EXPECT_FALSE(ca.printer->IsFormPrintable(s->GetFormId("CASummary")));
    ca.printer->ClearPrintList();

    // Leaving the return: detached, then cleared; the federal return goes on alone.
    f->DetachStateManager(s);
    s->ClearReturn();
    EXPECT_EQ(s->GetCopyCount(s->GetFormId("CAF540")), 0);
    AddW2(Usd(1000), Usd(1000), 0, 0);
    EXPECT_EQ(s->GetCopyCount(s->GetFormId("CAW2")), 0);
    EXPECT_EQ(f->GetDependentCopyCount(CopyOf(f, "USFW2", 2)), 0);
}

// The California review's checks, on one joint return whose two W-2s each
// case enters anew; SDI is at most 324.29 from one employer in 2001.
TEST_F(CaliforniaReturn, ReviewChecksTheCaliforniaEntries)
{
    struct Case {
        const char* what;
        int64_t sdiA, sdiB;  // cents, the taxpayer's W-2 and the second one
        bool secondIsSpouses;
        int64_t caTaxA;      // California tax withheld on the first W-2
        int64_t otherPayments;
        const char* expected;  // the checks that are on, in the order of checks below
    };
    const Case cases[] = {
        {"plain SDI", 20000, 10000, false, Usd(900), 0, "GreenAlerts HasRefund"},
        {"one person's two employers", 20000, 20000, false, Usd(900), 0, "YellowAlerts GreenAlerts ExcessSDI HasRefund"},
        {"excess already claimed", 20000, 20000, false, Usd(900), Usd(75), "GreenAlerts HasRefund"},
        {"each spouse's own employer", 20000, 20000, true, Usd(900), 0, "GreenAlerts HasRefund"},
        {"SDI above one employer's maximum", 32430, 0, false, Usd(900), 0, "RedAlerts GreenAlerts SDIOverMaximum HasRefund"},
        {"withholding above the wages", 0, 0, false, Usd(40000), 0, "RedAlerts GreenAlerts WithholdingOverWages HasRefund"},
        {"no California tax withheld", 0, 0, false, 0, 0, "YellowAlerts GreenAlerts NoWithholding HasAmountOwed"},
    };
    const char* const checks[] = {"RedAlerts",     "YellowAlerts",   "GreenAlerts", "WithholdingOverWages",
                                  "SDIOverMaximum", "ExcessSDI",     "StandardLarger", "NoWithholding",
                                  "HasRefund",     "HasAmountOwed"};
    const uint16_t caw2 = s->GetFormId("CAW2");
    EnterCheck(f, f1040, "MarriedJoint", true);
    CTaxFormCopy* a = AddW2(Usd(30000), Usd(30000), Usd(3000), 0);
    CTaxFormCopy* b = AddW2(Usd(300), Usd(300), 0, 0);
    CTaxFormCopy* audit = CopyOf(s, "CAAudit");
    ASSERT_NE(audit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMoney(f, a, "StateTax", c.caTaxA);
        EnterCheck(f, b, "Spouse", c.secondIsSpouses);
        EnterMoney(s, s->GetChildCopyAt(a, caw2, 1), "SDI", c.sdiA);
        EnterMoney(s, s->GetChildCopyAt(b, caw2, 1), "SDI", c.sdiB);
        EnterMoney(s, c540, "OtherPayments", c.otherPayments);
        std::string on;
        for (const char* check : checks)
            if (FieldOf(s, audit, check)->GetCheck())
                on += std::string(on.empty() ? "" : " ") + check;
        EXPECT_EQ(on, c.expected);
    }
}

// Itemizing anyway is a yellow alert while the standard deduction is larger.
TEST_F(CaliforniaReturn, ReviewNotesItemizingBelowTheStandardDeduction)
{
    EnterCheck(f, f1040, "Single", true);
    AddW2(Usd(35000), Usd(35000), Usd(4500), Usd(1050));
    CTaxFormCopy* audit = CopyOf(s, "CAAudit");
    ASSERT_NE(audit, nullptr);
    EXPECT_FALSE(FieldOf(s, audit, "StandardLarger")->GetCheck());
    EnterCheck(s, c540, "ItemizeAnyway", true);
    EXPECT_TRUE(FieldOf(s, audit, "StandardLarger")->GetCheck());
    EXPECT_TRUE(FieldOf(s, audit, "YellowAlerts")->GetCheck());
}

}  // namespace

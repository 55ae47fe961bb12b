/*
 * Estimates two returns other than the one filed. The first worksheet splits a joint return
 * between the spouses and taxes each part through SeparateTax; the second works out a 2002 return
 * from its own fields, which get their defaults from the 1040. The 1040 is only read, so its lines
 * must be final first. Amounts are in cents.
 */
#include "outside/federal/TaxPlanning.h"

#include <algorithm>

#include "outside/federal/Entries.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatMul;
using formkit::SatSub;
using formkit::SatSum;

namespace federal {

namespace {

// Tax of one spouse filing separately, for the comparison worksheet.
int64_t SeparateTax(int64_t income, int64_t deduction, int64_t exemptions)
{
    // Each exemption takes off $2,900: income of $40,000, a $3,800 deduction and one exemption
    // leave $33,300.
    const int64_t taxable = std::max<int64_t>(0, SatSub(SatSub(income, deduction), SatMul(290000, exemptions)));
    const int64_t tax = Tax(Status::Separate, taxable);
    // A credit of 5% of the first $6,000 of taxable income, at most $300, comes off without taking
    // the tax below zero.
    return tax - std::min(tax, PercentOf(std::min(taxable, static_cast<int64_t>(600000)), 5000));
}

}  // namespace

void CalculateTaxPlanning(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    if (FormCopy* j = m.First("USWJtVsSep")) {
        int64_t joint = 0, tp = 0, sp = 0;
        // With another status the zeros are written below, so an old comparison does not linger.
        if (status == Status::Joint) {
            joint = f->Money("L58");
            // Wages and businesses by owner; everything else, deductions
            // included, split in half; the dependents go with the taxpayer.
            int64_t own[2] = {0, 0};
            for (FormCopy* w2 : m.Copies("USFW2"))
                own[w2->On("Spouse") ? 1 : 0] = SatAdd(own[w2->On("Spouse") ? 1 : 0], w2->Money("Wages"));
            for (FormCopy* c : m.Copies("USFSchC"))
                own[c->On("Spouse") ? 1 : 0] = SatAdd(own[c->On("Spouse") ? 1 : 0], c->Money("L31"));
            const int64_t shared = SatSub(SatSub(f->Money("L33"), Dollars(own[0])), Dollars(own[1]));
            const int64_t half = Dollars(shared / 2);
            // Itemizing is inferred from the amount: a deduction equal to the standard one counts
            // as standard.
            const bool itemizes = f->Money("L36") != StandardDeduction(status, f->Int("L35a"), false, 0);
            const int64_t deduction = itemizes ? Dollars(f->Money("L36") / 2) : 380000;
            const int64_t kids = int64_t{f->Int("L6cLived")} + f->Int("L6cNotLived") + f->Int("L6cOther");
            tp = SeparateTax(SatAdd(Dollars(own[0]), half), deduction, 1 + kids);
            // The spouse gets what half leaves of shared, so the two parts add up exactly: of
            // $101, a half rounded to $51 leaves $50.
            sp = SeparateTax(SatSub(SatAdd(Dollars(own[1]), shared), half), deduction, 1);
        }
        j->Calc("JointTax", joint);
        j->Calc("TPSepTax", tp);
        j->Calc("SPSepTax", sp);
        j->Calc("SepTotal", SatAdd(tp, sp));
        j->Calc("Savings", SatSub(SatAdd(tp, sp), joint));
    }
    if (FormCopy* t = m.First("USWTaxCalc")) {
        t->Find("Status")->Default(static_cast<int>(status) - 1);
        t->Find("Wages")->Default(f->Money("L7"));
        t->Find("OtherIncome")->Default(SatSub(f->Money("L22"), f->Money("L7")));
        t->Find("Adjustments")->Default(f->Money("L32"));
        t->Find("Itemized")->Default(m.First("USFSchA") ? m.First("USFSchA")->Money("L28") : 0);
        t->Find("ExemptionCount")->Default(f->Int("L6d"));
        t->Find("Withholding")->Default(f->Money("L59"));
        // The defaults above must be set first, since from here on the worksheet's own fields are
        // read. A list position is one less than its Status value, hence the shift both ways; a
        // negative selection falls back to the 1040's status.
        const int chosen = t->Find("Status")->GetListSelection();
        const Status next = chosen >= 0 ? static_cast<Status>(chosen + 1) : status;
        const int64_t agi = SatSub(SatAdd(D(t, "Wages"), D(t, "OtherIncome")), D(t, "Adjustments"));
        const int64_t deduction = std::max(D(t, "Itemized"), StandardDeduction2002(next));
        const int64_t exemptions = SatMul(EXEMPTION_2002, t->Int("ExemptionCount"));
        const int64_t taxable = std::max<int64_t>(0, SatSub(SatSub(agi, deduction), exemptions));
        const int64_t tax = Tax2002(next, taxable);
        t->Calc("AGI", agi);
        t->Calc("Deduction", deduction);
        t->Calc("Exemptions", exemptions);
        t->Calc("TaxableIncome", taxable);
        t->Calc("Tax", tax);
        // Positive is a refund, negative an amount owed.
        t->Calc("RefundOwe", SatSub(D(t, "Withholding"), tax));
    }
}

}  // namespace federal

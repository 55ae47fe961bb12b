/*
 * Copies the finished Form 1040 onto the 1040A and the 1040EZ, where those forms are present, and
 * sets Qualifies on each. The 1040 is only read, so its lines must be final before the call. The
 * two forms are handled independently, and their amounts are filled in whether or not the return
 * qualifies. Amounts are in cents.
 */
#include "outside/federal/ShortForms.h"

#include "outside/federal/Entries.h"
#include "outside/federal/Filers.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;
using formkit::SatSum;

namespace federal {

void CalculateShortForms(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    // What is left of L22 once wages, interest and dividends are out: $50,000 less $45,000, $300
    // and $200 leaves $4,500.
    const int64_t otherIncome = SatSub(f->Money("L22"), SatSum({f->Money("L7"), f->Money("L8a"), f->Money("L9")}));
    // Each line must be zero, so a loss rules the form out just as a gain does.
    const bool noOther = !f->Money("L12") && !D(f, "L10") && !D(f, "L11") && !D(f, "L13") && !D(f, "L14") &&
                         !D(f, "L17") && !D(f, "L18") && !D(f, "L21");
    if (FormCopy* a = m.First("USF1040A")) {
        a->Calc("Wages", f->Money("L7"));
        a->Calc("Interest", f->Money("L8a"));
        a->Calc("Dividends", f->Money("L9"));
        a->Calc("OtherIncome", otherIncome);
        a->Calc("TotalIncome", f->Money("L22"));
        a->Calc("Adjustments", f->Money("L32"));
        a->Calc("AGI", f->Money("L33"));
        a->Calc("Deduction", f->Money("L36"));
        a->Calc("Exemptions", f->Money("L38"));
        a->Calc("TaxableIncome", f->Money("L39"));
        a->Calc("Tax", f->Money("L40"));
        a->Calc("RateReduction", f->Money("L47"));
        a->Calc("ChildTaxCredit", f->Money("L48"));
        // L47 and L48 have fields of their own, so they come out of L51 here and are not shown
        // twice.
        a->Calc("OtherCredits", SatSub(f->Money("L51"), SatAdd(f->Money("L47"), f->Money("L48"))));
        a->Calc("TotalTax", f->Money("L58"));
        a->Calc("Withheld", f->Money("L59"));
        a->Calc("OtherPayments", SatSub(f->Money("L66"), f->Money("L59")));
        a->Calc("TotalPayments", f->Money("L66"));
        a->Calc("Refund", f->Money("L68a"));
        a->Calc("AmountOwed", f->Money("L70"));
        // Only wages, interest, dividends and the like; no itemizing; few adjustments.
        const bool adjustmentsOk = !D(f, "L25") && !D(f, "L26") && !f->Money("L27") && !D(f, "L28") &&
                                   !D(f, "L29") && !f->Money("L30") && !D(f, "L31a");
        // Taxable income must be under $50,000; exactly $50,000 fails. The mere presence of a
        // USFSchA copy also fails the test, whatever its amounts.
        a->Calc("Qualifies", noOther && adjustmentsOk && f->Money("L39") < 5000000 && !m.First("USFSchA") &&
                                 !D(f, "L41") && !f->Money("L53"));
    }
    if (FormCopy* ez = m.First("USF1040EZ")) {
        ez->Calc("Wages", f->Money("L7"));
        ez->Calc("Interest", f->Money("L8a"));
        ez->Calc("Unemployment", D(f, "L19"));
        ez->Calc("AGI", f->Money("L33"));
        ez->Calc("DeductionAndExemptions", SatAdd(f->Money("L36"), f->Money("L38")));
        ez->Calc("TaxableIncome", f->Money("L39"));
        ez->Calc("Withheld", f->Money("L59"));
        ez->Calc("RateReduction", f->Money("L47"));
        ez->Calc("EIC", D(f, "L61a"));
        ez->Calc("TotalPayments", SatAdd(f->Money("L59"), D(f, "L61a")));
        ez->Calc("Tax", f->Money("L40"));
        ez->Calc("Refund", f->Money("L68a"));
        ez->Calc("AmountOwed", f->Money("L70"));
        const bool statusOk = status == Status::Single || status == Status::Joint;
        // L22 must match the three lines exactly. Wages of $30,000, interest of $200 and dividends
        // of $50 fail, as $30,250 is not $30,200. Interest of exactly $400 still passes.
        const bool incomeOk = f->Money("L22") == SatSum({f->Money("L7"), f->Money("L8a"), D(f, "L19")}) &&
                              f->Money("L8a") <= 40000;
        ez->Calc("Qualifies", statusOk && incomeOk && !f->Int("L6cLived") && !f->Int("L6cNotLived") &&
                                  !f->Int("L6cOther") && !f->Int("L35a") && !f->Money("L32") &&
                                  f->Money("L39") < 5000000 && !m.First("USFSchA"));
    }
}

}  // namespace federal

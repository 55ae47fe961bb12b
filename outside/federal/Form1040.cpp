/*
 * Fills the Form 1040 from top to bottom in one pass. The W-2, Schedule B, business,
 * self-employment and Schedule A calculations run where their totals are first needed, and the
 * results are written to the lines with Calc. Later lines mostly read earlier ones back from the
 * form, so the statements must stay in line order: a line moved above its source would read what
 * that source held before this pass.
 */
#include "outside/federal/Form1040.h"

#include <algorithm>
#include <cstdint>

#include "outside/federal/Dependents.h"
#include "outside/federal/Entries.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"
#include "outside/federal/FormW2.h"
#include "outside/federal/ScheduleA.h"
#include "outside/federal/ScheduleB.h"
#include "outside/federal/ScheduleC.h"
#include "outside/federal/ScheduleSE.h"
#include "outside/formkit/Saturating.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;
using formkit::SatSum;

namespace federal {

void CalculateReturn(Manager& m)
{
    FormCopy* f = m.Ensure("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    const bool joint = status == Status::Joint;
    const bool separate = status == Status::Separate;

    // Exemptions.
    const bool dependent = f->On("CanBeClaimed");
    f->Calc("L6a", !dependent);
    f->Calc("L6b", joint || (separate && f->On("SpouseNoIncome")));
    CountDependents(m, *f);
    // Widened to 64 bits before adding, so that three large counts cannot overflow an int.
    const int64_t dependents = int64_t{f->Int("L6cLived")} + f->Int("L6cNotLived") + f->Int("L6cOther");
    f->Calc("L6d", f->Int("L6a") + f->Int("L6b") + dependents);

    // Income.
    const WageTotals wages = CalculateW2(m, f);
    f->Calc("L7", Dollars(wages.wages));
    const InvestmentTotals invest = CalculateScheduleB(m);
    f->Calc("L8a", invest.interest);
    f->Calc("L9", invest.dividends);
    const BusinessTotals business = CalculateBusinesses(m, f);
    f->Calc("L12", business.profit);
    // Lines this function calculates are read with Money; the ones it does not calculate go
    // through Sum.
    const int64_t l22 = SatSum({f->Money("L7"), f->Money("L8a"), f->Money("L9"), Sum(f, {"L10", "L11"}), f->Money("L12"),
                                Sum(f, {"L13", "L14", "L15b", "L16b", "L17", "L18", "L19", "L20b", "L21"})});
    f->Calc("L22", l22);

    // Adjusted gross income.
    const SelfEmploymentTotals se = CalculateScheduleSE(m, f, business, wages);
    f->Calc("L27", se.deduction);
    f->Calc("L30", Dollars(invest.penalty));
    const int64_t l32 = SatSum({Sum(f, {"L23", "L24", "L25", "L26"}), f->Money("L27"), Sum(f, {"L28", "L29"}),
                                f->Money("L30"), D(f, "L31a")});
    f->Calc("L32", l32);
    const int64_t agi = SatSub(f->Money("L22"), f->Money("L32"));
    f->Calc("L33", agi);
    f->Calc("L34", f->Money("L33"));

    // Deduction and taxable income.
    const bool spouseBoxes = joint || (separate && f->On("SpouseNoIncome"));
    const int boxes = f->On("L35aTP65") + f->On("L35aTPBlind") +
                      (spouseBoxes ? f->On("L35aSP65") + f->On("L35aSPBlind") : 0);
    f->Calc("L35a", boxes);
    const ScheduleATotals itemized = CalculateScheduleA(m, status, f->Money("L34"));
    const int64_t earned = SatSub(SatAdd(f->Money("L7"), f->Money("L12")), f->Money("L27"));
    const int64_t standard = f->On("L35b") ? 0 : StandardDeduction(status, f->Int("L35a"), dependent, earned);
    const bool itemize = itemized.present &&
                         (itemized.limited > standard || f->On("ItemizeAnyway") || f->On("L35b"));
    f->Calc("L36", itemize ? itemized.limited : standard);
    f->Calc("L37", SatSub(f->Money("L34"), f->Money("L36")));
    f->Calc("L38", Exemptions(status, f->Int("L6d"), f->Money("L34")));
    f->Calc("L39", std::max<int64_t>(0, SatSub(f->Money("L37"), f->Money("L38"))));

    // Tax and credits. A dependent who received no advance payment has the
    // 10% bracket on line 40; everyone else through the credit of line 47.
    const bool advanceReceived = f->Money("RRCAdvance") > 0;
    f->Calc("L40", dependent && !advanceReceived ? DependentTax(status, f->Money("L39"))
                                                 : Tax(status, f->Money("L39")));
    f->Calc("L42", SatAdd(f->Money("L40"), D(f, "L41")));
    const int64_t credits43to46 = Sum(f, {"L43", "L44", "L45", "L46"});
    const int64_t afterCredits = SatSub(f->Money("L42"), credits43to46);
    // Whether a filer born after 1 January 1983 may take the credit is a rule
    // the module does not apply: the line is left to the user, and says so.
    const bool young = !dependent && f->On("BornAfter1Jan1983");
    f->Calc("L47", young ? 0
                         : RateReductionCredit(status, f->Money("L39"), afterCredits, f->Money("RRCAdvance"),
                                               dependent));
    f->CalcText("L47Note", young ? "Line 47 is not computed for a filer born after January 1, 1983. Figure the "
                                   "rate reduction credit by the instructions for line 47 and enter it."
                                 : "");
    const int64_t taxLeft = SatSub(afterCredits, f->Money("L47"));
    f->Calc("L48", ChildTaxCredit(status, f->Int("CTCKids"), f->Money("L34"), taxLeft));
    // The part of the child tax credit beyond the tax may come back as the
    // additional child tax credit of line 63 (Form 8812), which is entered.
    const bool beyondTax = ChildTaxCredit(status, f->Int("CTCKids"), f->Money("L34"), INT64_MAX) > f->Money("L48");
    f->CalcText("L63Note", beyondTax ? "Line 63 is not computed: part of the child tax credit is more than the "
                                       "tax. Figure the additional child tax credit on Form 8812, with its rule "
                                       "for three or more children, and enter it on line 63."
                                     : "");
    const int64_t l51 = SatSum({credits43to46, f->Money("L47"), f->Money("L48"), Sum(f, {"L49", "L50"})});
    f->Calc("L51", l51);
    f->Calc("L52", std::max<int64_t>(0, SatSub(f->Money("L42"), f->Money("L51"))));

    // Other taxes.
    f->Calc("L53", se.tax);
    f->Calc("L56", Dollars(wages.advanceEIC));
    f->Calc("L58", SatSum({f->Money("L52"), f->Money("L53"), Sum(f, {"L54", "L55"}), f->Money("L56"), D(f, "L57")}));

    // Payments.
    f->Calc("L59", Dollars(SatAdd(wages.withheld, invest.withheld)));
    // The wage base applies to each person, so the two lists are figured apart. Merged, a couple
    // with one job each would look like one person with two employers and show an excess.
    f->Calc("L62", Dollars(SatAdd(ExcessSocialSecurity(wages.ssTaxByEmployer[0]),
                                  ExcessSocialSecurity(wages.ssTaxByEmployer[1]))));
    f->Calc("L66",
            SatSum({f->Money("L59"), Sum(f, {"L60", "L61a"}), f->Money("L62"), Sum(f, {"L63", "L64", "L65"})}));

    // Refund or amount owed; the estimated tax penalty reduces a refund or adds to what is owed.
    const int64_t over = SatSub(SatSub(f->Money("L66"), f->Money("L58")), D(f, "L71"));
    f->Calc("L67", std::max<int64_t>(0, over));
    f->Calc("L68a", std::max<int64_t>(0, SatSub(f->Money("L67"), D(f, "L69"))));
    f->Calc("L70", std::max<int64_t>(0, SatSub(0, over)));
}

}  // namespace federal

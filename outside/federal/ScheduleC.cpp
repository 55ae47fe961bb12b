/*
 * Carries each Schedule C from its income lines to the net result on L31 and adds the results up,
 * in total and by spouse. CalculateDepreciation runs first because the loop reads L22 of the
 * USF4562 copies under each business. Figures pass through the form: L13 and L24d are stored
 * before the expense sum reads them by name.
 */
#include "outside/federal/ScheduleC.h"

#include <string>

#include "outside/federal/Depreciation.h"
#include "outside/federal/Entries.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;

namespace federal {

BusinessTotals CalculateBusinesses(Manager& m, const FormCopy* f1040)
{
    CalculateDepreciation(m);
    BusinessTotals t;
    const uint16_t f4562Form = m.FormIdOf("USF4562");
    for (FormCopy* c : m.Copies("USFSchC")) {
        const bool spouse = OfSpouse(c, f1040);
        c->CalcText("ProprietorName", FullName(f1040, spouse));
        c->CalcText("ProprietorSSN", f1040 ? f1040->Text(spouse ? "SpSSN" : "SSN") : std::string());
        const int64_t l3 = SatSub(D(c, "L1"), D(c, "L2"));
        c->Calc("L3", l3);
        const int64_t l5 = SatSub(l3, D(c, "L4"));
        c->Calc("L5", l5);
        const int64_t l7 = SatAdd(l5, D(c, "L6"));
        c->Calc("L7", l7);
        int64_t depreciation = 0;
        // Only the USF4562 copies that are children of this business are added, so each business
        // gets its own depreciation.
        for (FormCopy* f4562 : m.ChildrenOf(c, f4562Form))
            depreciation = SatAdd(depreciation, f4562->Money("L22"));
        c->Calc("L13", depreciation);
        // Meals and entertainment: half is not deductible.
        const int64_t meals = D(c, "L24b");
        // Meals of $1,000 give $500 here and $500 in L24d; the expense sum takes L24d, not L24b.
        const int64_t nondeductible = PercentOf(meals, 50000);
        c->Calc("L24c", nondeductible);
        c->Calc("L24d", SatSub(meals, nondeductible));
        const int64_t expenses = Sum(c, {"L8", "L9", "L10", "L11", "L12", "L13", "L14", "L15", "L16a", "L16b",
                                         "L17", "L18", "L19", "L20a", "L20b", "L21", "L22", "L23", "L24a", "L24d",
                                         "L25", "L26", "L27"});
        c->Calc("L28", expenses);
        const int64_t l29 = SatSub(l7, expenses);
        c->Calc("L29", l29);
        const int64_t l31 = SatSub(l29, D(c, "L30"));
        c->Calc("L31", l31);
        t.profit = SatAdd(t.profit, l31);
        // Losses keep their sign, so a $10,000 profit and a $3,000 loss of the same person come to
        // $7,000.
        t.byPerson[spouse ? 1 : 0] = SatAdd(t.byPerson[spouse ? 1 : 0], l31);
    }
    return t;
}

}  // namespace federal

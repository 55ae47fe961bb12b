#include "outside/federal/FormW2.h"

#include "outside/federal/Filers.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

WageTotals CalculateW2(Manager& m, const FormCopy* f1040)
{
    WageTotals t;
    for (FormCopy* w2 : m.Copies("USFW2")) {
        const int who = OfSpouse(w2, f1040) ? 1 : 0;
        t.wages += w2->Money("Wages");
        t.withheld += w2->Money("FedWithheld");
        t.advanceEIC += w2->Money("AdvanceEIC");
        t.ssWages[who] += w2->Money("SSWages") + w2->Money("SSTips");
        t.ssTax[who] += w2->Money("SSTax");
        ++t.employers[who];
    }
    return t;
}

}  // namespace federal

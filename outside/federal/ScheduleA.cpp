/*
 * Computes Schedule A from top to bottom, storing each subtotal on the form and keeping it at hand
 * for the total and the limit. The AGI is passed in, so it must be final before the call. Without
 * a USFSchA copy the result comes back with present false and zero amounts.
 */
#include "outside/federal/ScheduleA.h"

#include <algorithm>

#include "outside/federal/Entries.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatSub;
using formkit::SatSum;

namespace federal {

ScheduleATotals CalculateScheduleA(Manager& m, Status status, int64_t agi)
{
    ScheduleATotals t;
    FormCopy* a = m.First("USFSchA");
    if (!a)
        return t;
    t.present = true;
    a->Calc("L2", agi);
    const int64_t floor = PercentOf(std::max<int64_t>(0, agi), 7500);
    a->Calc("L3", floor);
    // Only the part of L1 above 7.5% of AGI counts: AGI of $40,000 makes the floor $3,000, so L1
    // of $5,000 gives $2,000. A negative AGI makes the floor zero.
    const int64_t l4 = std::max<int64_t>(0, SatSub(D(a, "L1"), floor));
    a->Calc("L4", l4);
    const int64_t l9 = Sum(a, {"L5", "L6", "L7", "L8"});
    a->Calc("L9", l9);
    const int64_t l14 = Sum(a, {"L10", "L11", "L12", "L13"});
    a->Calc("L14", l14);
    const int64_t l18 = Sum(a, {"L15", "L16", "L17"});
    a->Calc("L18", l18);
    const int64_t l23 = Sum(a, {"L20", "L21", "L22"});
    a->Calc("L23", l23);
    a->Calc("L24", agi);
    const int64_t l25 = PercentOf(std::max<int64_t>(0, agi), 2000);
    a->Calc("L25", l25);
    const int64_t l26 = std::max<int64_t>(0, SatSub(l23, l25));
    a->Calc("L26", l26);
    t.total = SatSum({l4, l9, l14, l18, D(a, "L19"), l26, D(a, "L27")});
    // Gambling losses and casualty or theft losses of income-producing
    // property are part of line 27, never more than it.
    const int64_t l27 = std::max<int64_t>(0, D(a, "L27"));
    // l27 is held at zero or more because std::clamp is undefined when its low bound exceeds the
    // high one.
    const int64_t l27Unlimited = std::clamp<int64_t>(D(a, "L27GamblingCasualty"), 0, l27);
    t.limited = LimitItemized(status, t.total, SatSum({l4, D(a, "L13"), D(a, "L19"), l27Unlimited}), agi);
    a->Calc("L28", t.limited);
    t.stateTaxes = D(a, "L5");
    return t;
}

}  // namespace federal

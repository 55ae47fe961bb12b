/*
 * Chooses which of three earned income credit messages the interview shows. It reads amounts from
 * the Form 1040 and Schedule B, so those must be calculated first; without a 1040 or an interview
 * copy it returns with nothing written.
 */
#include "outside/federal/Interview.h"

#include <algorithm>

#include "outside/federal/Entries.h"
#include "outside/federal/Filers.h"
#include "outside/federal/ScheduleB.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

namespace {

// The earned income credit, 2001: a return may qualify below these AGI
// limits (no child, one, two or more) and $2,450 of investment income.
bool MayQualifyForEIC(const FormCopy* f, const InvestmentTotals& invest)
{
    const int64_t earned = formkit::SatSub(formkit::SatAdd(f->Money("L7"), f->Money("L12")), f->Money("L27"));
    if (earned <= 0 || StatusOf(f) == Status::Separate || f->On("CanBeClaimed"))
        return false;
    // The clamped count is the index into limits, which are in cents: four children use the last
    // one, $32,121.
    const int children = std::clamp(f->Int("L6cLived"), 0, 2);
    static const int64_t limits[] = {1071000, 2828100, 3212100};
    return f->Money("L33") < limits[children] &&
           formkit::SatSum({invest.interest, invest.dividends, D(f, "L8b")}) <= 245000;
}

}  // namespace

void CalculateInterview(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    FormCopy* iv = m.First("USFInterview");
    if (!f || !iv)
        return;
    InvestmentTotals invest;
    // Without a Schedule B both amounts stay zero.
    if (const FormCopy* sb = m.First("USFSchB")) {
        invest.interest = sb->Money("L4");
        invest.dividends = sb->Money("L6");
    }
    const bool claimed = D(f, "L61a") > 0;
    const bool may = MayQualifyForEIC(f, invest);
    iv->Calc("EICMsg2", claimed);
    iv->Calc("EICMsg1", !claimed && may);
    iv->Calc("EICMsg3", !claimed && !may);
}

}  // namespace federal

/*
 * Computes self-employment tax for the taxpayer (0) and the spouse (1) from their business profits
 * and social security wages, and keeps the USFSchSE copies in step. A person with tax gets an
 * existing or new copy filled in, while a copy without tax behind it is marked for removal. The
 * totals are read back from the copies.
 */
#include "outside/federal/ScheduleSE.h"

#include <string>
#include <vector>

#include "core/module/FormFlags.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"
#include "outside/formkit/Saturating.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

SelfEmploymentTotals CalculateScheduleSE(Manager& m, FormCopy* f1040, const BusinessTotals& business,
                                         const WageTotals& wages)
{
    SelfEmploymentTotals t;
    std::vector<FormCopy*> stale;
    for (int who = 0; who < 2; ++who) {
        const SelfEmployment se = SelfEmploymentTax(business.byPerson[who], wages.ssWages[who]);
        FormCopy* copy = nullptr;
        for (FormCopy* c : m.Copies("USFSchSE")) {
            if (c->On("Spouse") == (who == 1))
                copy = c;
        }
        if (se.tax <= 0) {
            // A copy that is open or held stays in place, even without tax.
            if (copy && !copy->Has(CF_OPEN) && !m.IsHeld(*copy))
                stale.push_back(copy);
            continue;
        }
        if (!copy) {
            copy = m.Create(m.FormIdOf("USFSchSE"), true);
            if (!copy)
                continue;
            copy->SetFlags(CF_NOTUSER, 1);
        }
        // The search above matches on this field at the next run, so it has to agree with who.
        copy->Calc("Spouse", who);
        copy->CalcText("Name", FullName(f1040, who == 1));
        copy->CalcText("SSN", f1040 ? f1040->Text(who ? "SpSSN" : "SSN") : std::string());
        copy->Calc("NetProfit", business.byPerson[who]);
        copy->Calc("NetEarnings", se.earnings);
        copy->Calc("SSWages", Dollars(wages.ssWages[who]));
        copy->Calc("SSTax", se.ssTax);
        copy->Calc("MedicareTax", se.medicareTax);
        copy->Calc("SETax", se.tax);
        copy->Calc("Deduction", se.deduction);
        t.tax = formkit::SatAdd(t.tax, copy->Money("SETax"));
        t.deduction = formkit::SatAdd(t.deduction, copy->Money("Deduction"));
    }
    // Removal waits until both persons are done, so no copy is removed while the loop still
    // searches them.
    for (FormCopy* c : stale)
        m.Remove(*c);
    return t;
}

}  // namespace federal

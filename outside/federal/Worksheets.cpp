/*
 * Fills a set of worksheets from the finished Form 1040, each only when its form is present. The
 * blocks do not use one another's results, but the 1040 and Schedule A must be calculated
 * beforehand. Nothing here writes back to either of them.
 */
#include "outside/federal/Worksheets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/module/FieldFlags.h"
#include "outside/federal/Entries.h"
#include "outside/federal/Filers.h"
#include "outside/federal/FlaggedEntries.h"
#include "outside/federal/Residence.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

void CalculateWorksheets(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    if (FormCopy* p = m.First("USWPriorYr")) {
        const std::pair<const char*, int64_t> current[] = {
            {"AGI", f->Money("L33")},      {"TaxableIncome", f->Money("L39")}, {"TotalTax", f->Money("L58")},
            {"Payments", f->Money("L66")}, {"Refund", f->Money("L68a")},       {"AmountOwed", f->Money("L70")}};
        for (const auto& [name, value] : current) {
            // The field names are built from prefixes: AGI writes CYAGI and DiffAGI and reads
            // PYAGI. A rise from $50,000 to $52,000 gives a difference of $2,000; a fall gives a
            // negative one.
            p->Calc(std::string("CY") + name, value);
            p->Calc(std::string("Diff") + name, formkit::SatSub(value, D(p, std::string("PY") + name)));
        }
    }
    if (FormCopy* inv = m.First("USWPREPBINV")) {
        inv->CalcText("ClientName", CombinedNames(f));
        inv->Calc("Total", formkit::SatAdd(inv->Money("PrepFee"), inv->Money("OtherFee")));
    }
    if (FormCopy* ral = m.First("USWRALAPP")) {
        ral->CalcText("Name", CombinedNames(f));
        ral->CalcText("SSN", f->Text("SSN"));
        ral->Calc("RefundAmount", f->Money("L68a"));
        // A fee larger than the refund gives a net loan of zero.
        ral->Calc("NetLoan", std::max<int64_t>(0, formkit::SatSub(f->Money("L68a"), ral->Money("LoanFee"))));
    }
    if (FormCopy* q = m.First("USWEFQual")) {
        const bool overrides = AnyFlag(m, FF_OVERRIDDEN);
        const FormCopy* ef = m.First("USWEFWksht");
        // Blanks count as missing, and the spouse's number is needed only on a joint return.
        const bool missingSSN = Trim(f->Text("SSN")).empty() || (Joint(f) && Trim(f->Text("SpSSN")).empty());
        // Either PIN is enough, and without a USWEFWksht copy none is reported missing.
        const bool missingPIN = ef && !ef->Int("TPSSPIN") && !ef->Int("EROPIN");
        q->Calc("HasOverrides", overrides);
        q->Calc("MissingSSN", missingSSN);
        q->Calc("MissingPIN", missingPIN);
        // A missing PIN is reported above but does not change this answer.
        q->Calc("Qualifies", !overrides && !missingSSN);
    }
    if (FormCopy* avg = m.First("USWAverages")) {
        const FormCopy* a = m.First("USFSchA");
        avg->Calc("AGI", f->Money("L33"));
        // Without a Schedule A zeros are written, so figures from a removed one do not stay.
        avg->Calc("Medical", a ? a->Money("L4") : 0);
        avg->Calc("Taxes", a ? a->Money("L9") : 0);
        avg->Calc("Interest", a ? a->Money("L14") : 0);
        avg->Calc("Gifts", a ? a->Money("L18") : 0);
        avg->Calc("TotalItemized", a ? a->Money("L28") : 0);
    }
    if (FormCopy* fi = m.First("USWFilingInst")) {
        fi->CalcText("ServiceCenter", ServiceCenterOf(ResidentState(f)));
        fi->CalcText("DueDate", "04/15/2002");
        fi->Calc("Refund", f->Money("L68a"));
        fi->Calc("AmountOwed", f->Money("L70"));
        // The payee is left blank unless something is owed.
        fi->CalcText("PayTo", f->Money("L70") > 0 ? "United States Treasury" : "");
    }
}

}  // namespace federal

/*
 * Turns the state of the federal return into the alerts of the review form. RunAudit reads lines
 * already calculated, such as L22 and Schedule A's L28, so it belongs after them. It writes each
 * condition to a field of its own, then combines them into the colour groups and the two e-file
 * alerts. Without a USF1040 it writes nothing.
 */
#include "outside/federal/Audit.h"

#include "core/module/FieldFlags.h"
#include "outside/federal/Entries.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"
#include "outside/federal/FlaggedEntries.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

void RunAudit(Manager& m, FormCopy& audit)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const bool missingName = Trim(f->Text("FName")).empty() || Trim(f->Text("LName")).empty();
    const bool missingSSN = Trim(f->Text("SSN")).empty();
    const bool missingStatus = ChosenStatus(f) == 0;
    const bool missingSpouse = Joint(f) && Trim(f->Text("SpSSN")).empty();
    bool overWages = false;
    // Compared copy by copy, so a W-2 with $500 withheld on $400 of wages is found even beside a
    // large correct one.
    for (FormCopy* w2 : m.Copies("USFW2"))
        overWages = overWages || w2->Money("FedWithheld") > w2->Money("Wages");
    const bool noIncome = f->Money("L22") == 0;
    const FormCopy* a = m.First("USFSchA");
    // Matters only when the filer forces itemizing; the earned income passed on is L7 plus L12
    // less L27.
    const bool standardLarger = a && f->On("ItemizeAnyway") &&
                                a->Money("L28") < StandardDeduction(StatusOf(f), f->Int("L35a"), f->On("CanBeClaimed"),
                                                                    formkit::SatSub(formkit::SatAdd(f->Money("L7"), f->Money("L12")),
                                                                                    f->Money("L27")));
    const bool overrides = AnyFlag(m, FF_OVERRIDDEN);
    const bool estimates = AnyFlag(m, FF_ESTIMATED);
    audit.Calc("MissingName", missingName);
    audit.Calc("MissingSSN", missingSSN);
    audit.Calc("MissingFilingStatus", missingStatus);
    audit.Calc("MissingSpouseSSN", missingSpouse);
    audit.Calc("WithholdingOverWages", overWages);
    audit.Calc("NoIncome", noIncome);
    audit.Calc("StandardLarger", standardLarger);
    audit.Calc("HasOverrides", overrides);
    audit.Calc("HasEstimates", estimates);
    const bool red = missingName || missingSSN || missingStatus || missingSpouse || overWages;
    // Overrides do not turn the return yellow; they count only for EFQualifiesAlerts below.
    const bool yellow = noIncome || standardLarger || estimates;
    const FormCopy* ef = m.First("USWEFWksht");
    const bool efiling = ef && (ef->On("FedEF") || ef->On("FedStateEF") || ef->On("StateEFOnly"));
    audit.Calc("RedAlerts", red);
    audit.Calc("YellowAlerts", yellow);
    audit.Calc("GreenAlerts", 1);
    // An estimate is a yellow matter on paper but raises the e-file alert just as a red one does.
    audit.Calc("EFAlerts", efiling && (red || estimates));
    audit.Calc("EFQualifiesAlerts", efiling && overrides);
}

}  // namespace federal

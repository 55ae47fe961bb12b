#include "outside/federal/FederalLogic.h"

#include "outside/federal/Audit.h"
#include "outside/federal/Form1040.h"
#include "outside/federal/Interview.h"
#include "outside/federal/ShortForms.h"
#include "outside/federal/Summaries.h"
#include "outside/federal/TaxPlanning.h"
#include "outside/federal/Worksheets.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

// The Form 1040 first: every other form is filled in from it.
void FederalLogic::Calculate(Manager& m)
{
    CalculateReturn(m);
    CalculateShortForms(m);
    CalculateSummaries(m);
    CalculateWorksheets(m);
    CalculateTaxPlanning(m);
    CalculateInterview(m);
}

void FederalLogic::CalculateCopy(Manager& m, FormCopy& copy)
{
    // The alert flags are the first copy's: the review asks that one.
    if (formkit::EqualNoCase(copy.Def().name, "USFAudit") && copy.Number() == 1)
        RunAudit(m, copy);
}

}  // namespace federal

// Last year's return: what the federal module carries over in a way of its
// own (the summary into the prior-year worksheet), and the assets it
// adjusts once the engine has carried them.
#include <string>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "outside/federal/FederalLogic.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Saturating.h"
#include "outside/formkit/Text.h"

using formkit::Field;
using formkit::FormCopy;
using formkit::Manager;

namespace federal {

bool FederalLogic::ImportCopy(Manager& m, const formkit::SavedCopy& copy)
{
    // Last year's summary becomes this year's prior-year column.
    if (!formkit::EqualNoCase(copy.formName, "FEDERALSummary"))
        return false;
    FormCopy* p = m.Ensure("USWPriorYr");
    if (!p)
        return true;
    for (const char* name : {"AGI", "TaxableIncome", "TotalTax", "Payments", "Refund", "AmountOwed"}) {
        const formkit::SavedValue* v = copy.Find(name);
        Field* field = p->Find(std::string("PY") + name);
        if (v && field && v->type == FT_MONEY) {
            field->Restore(field->Def().flags | FF_IMPORTED | FF_HASVALUE, v->number, 0.0, std::string());
            p->SetFlags(CF_IMPORTED | CF_HASENTRIES, 1);
        }
    }
    return true;
}

void FederalLogic::Imported(Manager&, FormCopy& copy, const formkit::SavedCopy& old)
{
    // An asset's prior depreciation now includes last year's.
    const std::string& form = copy.Def().name;
    if (form != "USWDEPR" && form != "USWACRS")
        return;
    const formkit::SavedValue* prior = old.Find("PRIOR");
    const formkit::SavedValue* depr = old.Find("DEPR");
    // As last year's file holds them: any count at all.
    const int64_t total = formkit::SatAdd(prior ? prior->number : 0, depr ? depr->number : 0);
    if (Field* field = copy.Find("PRIOR"))
        field->Restore(field->Def().flags | FF_IMPORTED | FF_HASVALUE, total, 0.0, std::string());
}

}  // namespace federal

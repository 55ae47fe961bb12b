#include "outside/california/CaliforniaAudit.h"

#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "outside/formkit/Saturating.h"

using formkit::FormCopy;
using formkit::Manager;

namespace california {

namespace {

// Whether the federal W-2 above a California one is the spouse's.
bool SpousesW2(CFormManager* federal, FormCopy& w2)
{
    CTaxFormCopy* parent = w2.GetParentCopy();
    if (!federal || !parent)
        return false;
    CTaxField* field = parent->GetField(federal->GetFieldId(parent->GetFormId(), "Spouse", 0));
    return field && field->GetCheck() != 0;
}

}  // namespace

void RunAudit(Manager& m, FormCopy& audit, int64_t standardDeduction)
{
    const FormCopy* f = m.First("CAF540");
    if (!f)
        return;
    bool overWages = false, overSdi = false;
    // Each person's SDI and how many employers withheld it.
    int64_t sdi[2] = {0, 0};
    int employers[2] = {0, 0};
    for (FormCopy* w2 : m.Copies("CAW2")) {
        overWages = overWages || w2->Money("CAWithheld") > w2->Money("CAWages");
        overSdi = overSdi || w2->Money("SDI") > kMaxSdiCents;
        const int who = SpousesW2(m.Federal(), *w2) ? 1 : 0;
        if (w2->Money("SDI") > 0)
            ++employers[who];
        sdi[who] = formkit::SatAdd(sdi[who], w2->Money("SDI"));
    }
    // Several employers together may withhold more than one would; the
    // excess is a payment the return claims, once it is entered.
    bool excessSdi = false;
    for (int who = 0; who < 2; ++who)
        excessSdi = excessSdi || (employers[who] > 1 && sdi[who] > kMaxSdiCents);
    excessSdi = excessSdi && !overSdi && f->Money("OtherPayments") == 0;
    const FormCopy* sca = m.First("CASchCA");
    const bool standardLarger = sca && f->On("ItemizeAnyway") && sca->Money("CAItemized") < standardDeduction;
    const bool noWithholding = f->Money("StateWages") > 0 && f->Money("Withholding") == 0;
    audit.Calc("WithholdingOverWages", overWages);
    audit.Calc("SDIOverMaximum", overSdi);
    audit.Calc("ExcessSDI", excessSdi);
    audit.Calc("StandardLarger", standardLarger);
    audit.Calc("NoWithholding", noWithholding);
    audit.Calc("HasRefund", f->Money("Refund") > 0);
    audit.Calc("HasAmountOwed", f->Money("AmountOwed") > 0);
    audit.Calc("RedAlerts", overWages || overSdi);
    audit.Calc("YellowAlerts", excessSdi || standardLarger || noWithholding);
    audit.Calc("GreenAlerts", 1);
}

}  // namespace california

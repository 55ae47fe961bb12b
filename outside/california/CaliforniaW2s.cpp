#include "outside/california/CaliforniaW2s.h"

#include <string>
#include <vector>

#include "core/module/FormFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;
using formkit::Manager;

namespace california {

namespace {

// A field of a federal copy, reached through the federal form manager.
CTaxField* FederalField(CFormManager* federal, CTaxFormCopy* copy, const char* name)
{
    return copy ? copy->GetField(federal->GetFieldId(copy->GetFormId(), name, 0)) : nullptr;
}

std::string FederalText(CFormManager* federal, CTaxFormCopy* copy, const char* name)
{
    char text[256] = {};
    if (CTaxField* f = FederalField(federal, copy, name))
        f->GetText(text, sizeof text);
    return text;
}

int64_t FederalMoney(CFormManager* federal, CTaxFormCopy* copy, const char* name)
{
    CTaxField* f = FederalField(federal, copy, name);
    return f ? f->GetMoney() : 0;
}

}  // namespace

// One California W-2 under each federal W-2; the California share of the
// wages and the California tax withheld come from boxes 15 to 17.
void MirrorW2s(Manager& m, CFormManager* federal)
{
    const uint16_t caw2 = m.FormIdOf("CAW2");
    std::vector<FormCopy*> orphans;
    for (FormCopy* c : m.Copies(caw2)) {
        if (!c->GetParentCopy() && !c->Has(CF_OPEN) && !m.IsHeld(*c))
            orphans.push_back(c);
    }
    for (FormCopy* c : orphans)
        m.Remove(*c);
    if (!federal)
        return;
    const uint16_t w2Form = federal->GetFormId("USFW2");
    const uint16_t count = federal->GetCopyCount(w2Form);
    for (uint16_t i = 1; i <= count; ++i) {
        CTaxFormCopy* w2 = federal->GetFormCopyAt(w2Form, i);
        if (!w2)
            continue;
        std::vector<FormCopy*> mine = m.ChildrenOf(w2, caw2);
        FormCopy* c = mine.empty() ? nullptr : mine.front();
        if (!c) {
            c = m.Create(caw2, true);
            if (!c)
                continue;
            c->SetParentCopy(w2);
            c->SetFlags(CF_NOTUSER, 1);
        }
        // It goes only with its W-2: a view that showed it empty must not
        // delete it, as it does the copies a user adds and leaves empty.
        c->SetFlags(CF_REQUIRED, 1);
        const std::string state = formkit::Upper(FederalText(federal, w2, "State"));
        const bool california = state == "CA";
        c->CalcText("Employer", FederalText(federal, w2, "EmployerName"));
        c->CalcText("StateCode", state);
        c->Calc("FedWages", FederalMoney(federal, w2, "Wages"));
        c->Calc("CAWages", california ? FederalMoney(federal, w2, "StateWages") : 0);
        c->Calc("CAWithheld", california ? FederalMoney(federal, w2, "StateTax") : 0);
    }
}

}  // namespace california

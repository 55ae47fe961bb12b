/*
 * Adds the W-2 copies up into one set of totals. Wages, withholding and advance credit are pooled
 * for the whole return, while social security wages and tax are split by person. The tax is first
 * gathered by employer in a map for each person, then copied out as a plain list without the
 * employer keys.
 */
#include "outside/federal/FormW2.h"

#include <map>
#include <string>

#include "outside/federal/Filers.h"
#include "outside/formkit/Saturating.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;

namespace federal {

namespace {

// The EIN's digits, so that "12-3456789" and "123456789" are one employer.
// W-2s without an EIN are taken for one employer: nothing shows them apart.
std::string EmployerKey(const FormCopy* w2)
{
    std::string digits;
    for (const char c : w2->Text("EIN")) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

}  // namespace

WageTotals CalculateW2(Manager& m, const FormCopy* f1040)
{
    WageTotals t;
    std::map<std::string, int64_t> ssTax[2];
    for (FormCopy* w2 : m.Copies("USFW2")) {
        const int who = OfSpouse(w2, f1040) ? 1 : 0;
        t.wages = SatAdd(t.wages, w2->Money("Wages"));
        t.withheld = SatAdd(t.withheld, w2->Money("FedWithheld"));
        t.advanceEIC = SatAdd(t.advanceEIC, w2->Money("AdvanceEIC"));
        t.ssWages[who] = SatAdd(t.ssWages[who], SatAdd(w2->Money("SSWages"), w2->Money("SSTips")));
        // An employer's first W-2 creates its entry at zero; $3,000 and $2,500 under one EIN end
        // as a single $5,500.
        int64_t& tax = ssTax[who][EmployerKey(w2)];
        tax = SatAdd(tax, w2->Money("SSTax"));
    }
    for (int who = 0; who < 2; ++who) {
        for (const auto& [employer, tax] : ssTax[who])
            t.ssTaxByEmployer[who].push_back(tax);
    }
    return t;
}

}  // namespace federal

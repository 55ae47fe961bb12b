/*
 * Fills forms that repeat or add up figures: the summary, Form 8453 and the W-4 draw on the
 * finished Form 1040, while the 1040X and the details are totalled from their own fields. Without
 * a USF1040 nothing is written, the 1040X and the details included. Each form is optional and
 * handled on its own, so no block relies on an earlier one.
 */
#include "outside/federal/Summaries.h"

#include <cmath>
#include <string>

#include "outside/federal/Entries.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"

using formkit::Field;
using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;

namespace federal {

namespace {

// The top rate of the 2001 schedule that taxable income reaches.
double MarginalRate(Status status, int64_t taxable)
{
    // Without taxable income the rate is zero, even though the next $100 might be taxed.
    if (taxable <= 0)
        return 0.0;
    // The tax of one hundred dollars more, in cents, is the rate in hundredths of a percent.
    const int64_t step = SatSub(ScheduleTax(status, SatAdd(taxable, 10000)), ScheduleTax(status, taxable));
    // A step of 1500 cents gives 15.0, a rate in percent.
    return static_cast<double>(step) / 100.0;
}

}  // namespace

void CalculateSummaries(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    if (FormCopy* s = m.First("FEDERALSummary")) {
        s->CalcText("FilingStatus", StatusName(ChosenStatus(f)));
        s->Calc("Wages", f->Money("L7"));
        s->Calc("Interest", f->Money("L8a"));
        s->Calc("Dividends", f->Money("L9"));
        s->Calc("Business", f->Money("L12"));
        s->Calc("OtherIncome", SatSub(f->Money("L22"),
                                      formkit::SatSum({f->Money("L7"), f->Money("L8a"), f->Money("L9"), f->Money("L12")})));
        s->Calc("TotalIncome", f->Money("L22"));
        s->Calc("Adjustments", f->Money("L32"));
        s->Calc("AGI", f->Money("L33"));
        s->Calc("Deduction", f->Money("L36"));
        s->Calc("Exemptions", f->Money("L38"));
        s->Calc("TaxableIncome", f->Money("L39"));
        s->Calc("Tax", f->Money("L42"));
        s->Calc("Credits", f->Money("L51"));
        s->Calc("OtherTaxes", SatSub(f->Money("L58"), f->Money("L52")));
        s->Calc("TotalTax", f->Money("L58"));
        s->Calc("Payments", f->Money("L66"));
        s->Calc("Refund", f->Money("L68a"));
        s->Calc("AmountOwed", f->Money("L70"));
        const int64_t agi = f->Money("L33");
        // Total tax over AGI, in percent with two decimals: $6,000 on $45,000 gives 13.33. Zero or
        // negative AGI gives 0.0, which also avoids a division by zero.
        if (Field* rate = s->Find("EffectiveRate"))
            rate->CalcReal(agi > 0 ? std::round(10000.0 * static_cast<double>(f->Money("L58")) / agi) / 100.0 : 0.0);
        if (Field* rate = s->Find("MarginalRate"))
            rate->CalcReal(MarginalRate(status, f->Money("L39")));
    }
    if (FormCopy* e = m.First("USF8453")) {
        e->Calc("L1", f->Money("L33"));
        e->Calc("L2", f->Money("L58"));
        e->Calc("L3", f->Money("L59"));
        e->Calc("L4", f->Money("L68a"));
        e->Calc("L5", f->Money("L70"));
    }
    if (FormCopy* w4 = m.First("USDW4")) {
        w4->Find("FName")->DefaultText(f->Text("FName"));
        w4->Find("LName")->DefaultText(f->Text("LName"));
        w4->Find("SSN")->DefaultText(f->Text("SSN"));
        w4->Find("Address")->DefaultText(f->Text("Address"));
        // City, state and zip share one field; Trim takes off the spaces left at the ends when a
        // part is empty.
        w4->Find("City")->DefaultText(Trim(f->Text("City") + " " + f->Text("State") + " " + f->Text("Zip")));
        // The allowances come from the W-4's own lines, not from the 1040.
        int64_t allowances = 0;
        for (const char* line : {"LineA", "LineB", "LineC", "LineD", "LineE", "LineF", "LineG"})
            allowances += w4->Int(line);
        w4->Calc("L5", allowances);
    }
    for (FormCopy* x : m.Copies("USF1040X")) {
        for (const char* line : {"AGI", "Deductions", "Exemptions", "TaxableIncome", "Tax", "Credits", "Payments"}) {
            const std::string n(line);
            // Column B is added with its sign: A of $40,000 and B of -$1,500 give C of $38,500.
            x->Calc(n + "C", SatAdd(D(x, n + "A"), D(x, n + "B")));
        }
    }
    for (FormCopy* d : m.Copies("FDetails")) {
        int64_t total = 0;
        // The loop runs through all 250 rows, so an empty row does not end the sum.
        for (uint16_t i = 0; i < 250; ++i)
            total = SatAdd(total, d->Money("Amount", i));
        d->Calc("HIDDENTOTAL", total);
    }
}

}  // namespace federal

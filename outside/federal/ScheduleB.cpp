/*
 * Gathers the 1099-INT and 1099-DIV copies into the rows and totals of Schedule B. Withholding,
 * penalty and US interest are summed straight from the 1099s, apart from the schedule. FillRows
 * writes the rows, and the line totals are then read back from those rows, so each fill must come
 * before its sum.
 */
#include "outside/federal/ScheduleB.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/module/FormFlags.h"
#include "outside/federal/Entries.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;

namespace federal {

namespace {

void FillRows(FormCopy& sb, const char* payerName, const char* amountName, const std::vector<FormCopy*>& docs,
              std::initializer_list<const char*> boxes)
{
    constexpr size_t rows = 14;
    for (size_t i = 0; i < rows; ++i) {
        std::string payer;
        int64_t amount = 0;
        // The last row takes a single payer only when there are exactly 14. With 15, rows 1 to 13
        // hold one payer each and row 14 adds the 14th and 15th together.
        if (i < docs.size() && (i + 1 < rows || docs.size() == rows)) {
            payer = docs[i]->Text("Payer");
            for (const char* box : boxes)
                amount = SatAdd(amount, docs[i]->Money(box));
        } else if (i + 1 == rows && docs.size() > rows) {
            // The last row holds every payer that did not fit.
            payer = "Other payers";
            for (size_t j = rows - 1; j < docs.size(); ++j) {
                for (const char* box : boxes)
                    amount = SatAdd(amount, docs[j]->Money(box));
            }
        }
        // Rows past the last payer are written too, blank and zero, so a removed 1099 leaves
        // nothing behind.
        sb.CalcText(payerName, payer, static_cast<uint16_t>(i));
        sb.Calc(amountName, Dollars(amount), static_cast<uint16_t>(i));
    }
}

}  // namespace

InvestmentTotals CalculateScheduleB(Manager& m)
{
    InvestmentTotals t;
    const std::vector<FormCopy*> ints = m.Copies("USF1099INT");
    const std::vector<FormCopy*> divs = m.Copies("USF1099DIV");
    for (FormCopy* c : ints) {
        t.withheld = SatAdd(t.withheld, c->Money("FedWithheld"));
        t.penalty = SatAdd(t.penalty, c->Money("Penalty"));
        t.usInterest = SatAdd(t.usInterest, c->Money("USInterest"));
    }
    for (FormCopy* c : divs)
        t.withheld = SatAdd(t.withheld, c->Money("FedWithheld"));
    FormCopy* sb = m.First("USFSchB");
    if (!sb && (!ints.empty() || !divs.empty()))
        sb = m.Ensure("USFSchB", CF_NOTUSER);
    // A schedule that already exists is computed even without 1099s, since OtherInterest and
    // OtherDividends can stand alone.
    if (!sb)
        return t;
    FillRows(*sb, "PayerI", "AmountI", ints, {"Interest", "USInterest"});
    int64_t l2 = D(sb, "OtherInterest");
    for (uint16_t i = 0; i < 14; ++i)
        l2 = SatAdd(l2, sb->Money("AmountI", i));
    sb->Calc("L2", l2);
    // L3 can bring the interest down to zero but no further.
    t.interest = std::max<int64_t>(0, SatSub(l2, D(sb, "L3")));
    sb->Calc("L4", t.interest);
    FillRows(*sb, "PayerD", "AmountD", divs, {"Ordinary"});
    int64_t l6 = D(sb, "OtherDividends");
    for (uint16_t i = 0; i < 14; ++i)
        l6 = SatAdd(l6, sb->Money("AmountD", i));
    sb->Calc("L6", l6);
    t.dividends = l6;
    return t;
}

}  // namespace federal

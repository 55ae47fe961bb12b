/*
 * Computes the California return from the federal one, which it reads through named amounts and
 * flags. Calculate mirrors the W-2s, fills Schedule CA and the estimates worksheet, carries their
 * totals to CAF540, and then passes its lines to the summary and the audit. The order matters,
 * because each stage reads amounts an earlier one put on a form. NamedAmount recalculates nothing:
 * it answers from CAF540 as the last calculation left it.
 */
#include "outside/california/CaliforniaLogic.h"

#include <algorithm>
#include <string>

#include "core/module/FormManager.h"
#include "outside/california/CaliforniaAudit.h"
#include "outside/california/CaliforniaTax.h"
#include "outside/california/CaliforniaW2s.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Saturating.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatMul;
using formkit::SatSub;
using formkit::SatSum;

namespace california {

namespace {

// The remainder keeps the sign of the amount, so both directions need a test: 12350 cents has rest
// 50 and gives 12400, -12350 has rest -50 and gives -12400, and 12349 gives 12300.
int64_t Dollars(int64_t cents)
{
    // Halves away from zero, without a sum that could leave the range.
    const int64_t rest = cents % 100;
    return SatMul(cents / 100 + (rest >= 50 ? 1 : 0) - (rest <= -50 ? 1 : 0), 100);
}

// For amounts that are not yet rounded: each is brought to whole dollars before it enters a sum,
// and a null copy counts as zero.
int64_t D(const FormCopy* c, std::string_view name) { return c ? Dollars(c->Money(name)) : 0; }

// Without a federal return each amount and flag reads as zero, so Calculate needs no null checks
// of its own.
int64_t Named(CFormManager* federal, const char* name) { return federal ? federal->GetNamedAmount(name) : 0; }
int32_t Flag(CFormManager* federal, const char* name) { return federal ? federal->GetNamedFlag(name) : 0; }

}  // namespace

void CaliforniaLogic::Calculate(Manager& m)
{
    CFormManager* federal = m.Federal();
    MirrorW2s(m, federal);

    // Schedule CA: what California does not tax of the federal income.
    FormCopy* sca = m.Ensure("CASchCA");
    // These stay zero when there is no Schedule CA; CAF540 then has no adjustments and takes the
    // standard deduction.
    int64_t subtractions = 0, additions = 0, caItemized = 0;
    if (sca) {
        sca->Calc("USInterest", Dollars(Named(federal, "USInterest")));
        sca->Calc("StateRefund", Dollars(Named(federal, "StateRefund")));
        sca->Calc("Unemployment", Dollars(Named(federal, "Unemployment")));
        sca->Calc("SocialSecurity", Dollars(Named(federal, "TaxableSocialSecurity")));
        subtractions = SatSum({sca->Money("USInterest"), sca->Money("StateRefund"), sca->Money("Unemployment"),
                               sca->Money("SocialSecurity"), D(sca, "OtherSubtractions")});
        sca->Calc("TotalSubtractions", subtractions);
        additions = D(sca, "OtherAdditions");
        sca->Calc("TotalAdditions", additions);
        sca->Calc("FedItemized", Dollars(Named(federal, "ItemizedTotal")));
        sca->Calc("StateIncomeTaxes", Dollars(Named(federal, "StateIncomeTaxes")));
        // State income tax comes off the federal itemized total, and the result stops at zero:
        // $10,000 less $12,000 plus an adjustment of $500 would be -$1,500 and becomes 0.
        caItemized = std::max<int64_t>(
            0, SatAdd(SatSub(sca->Money("FedItemized"), sca->Money("StateIncomeTaxes")), D(sca, "OtherItemizedAdjust")));
        sca->Calc("CAItemized", caItemized);
    }

    // Estimated payments.
    FormCopy* est = m.Ensure("CAWEstimates");
    int64_t estimated = 0;
    if (est) {
        // Summed in cents and rounded once at the end: three payments of $100.40 make $301.20 and
        // give $301, where rounding each would give $300.
        int64_t total = est->Money("AppliedFromPrior");
        for (FormCopy* p : m.ChildrenOf(est, m.FormIdOf("CAWEstPayment")))
            total = SatAdd(total, p->Money("Amount"));
        est->Calc("Total", total);
        estimated = Dollars(total);
    }

    FormCopy* f = m.Ensure("CAF540");
    if (!f)
        return;
    int status = Flag(federal, "FilingStatus");
    // A status outside 1 to 5, such as the 0 of an absent federal return, counts as single, so
    // exactly one of the five boxes is on.
    if (status < 1 || status > 5)
        status = 1;
    static const char* const statusFields[] = {"Single", "MarriedJoint", "MarriedSeparate", "HeadOfHousehold", "Widow"};
    for (int i = 0; i < 5; ++i)
        f->Calc(statusFields[i], status == i + 1);
    const bool dependent = Flag(federal, "CanBeClaimed") != 0;
    f->Calc("Dependent", dependent);
    // A widow(er) shares the joint count of two personal credits but has no spouse whose age or
    // blindness counts, hence the two separate tests.
    const bool joint = status == 2 || status == 5;
    const bool spouse = status == 2;
    f->Calc("PersonalCount", joint ? 2 : 1);
    f->Calc("BlindCount", Flag(federal, "TPBlind") + (spouse ? Flag(federal, "SPBlind") : 0));
    f->Calc("SeniorCount", Flag(federal, "TP65") + (spouse ? Flag(federal, "SP65") : 0));
    f->Calc("DependentCount", Flag(federal, "Dependents"));
    f->Calc("ExemptionCredits", ExemptionCredits(f->Int("PersonalCount"), f->Int("BlindCount"),
                                                 f->Int("SeniorCount"), f->Int("DependentCount")));

    // Reads the copies MirrorW2s filled above, so that call has to come first.
    int64_t stateWages = 0, withheld = 0;
    for (FormCopy* c : m.Copies("CAW2")) {
        stateWages = SatAdd(stateWages, c->Money("CAWages"));
        withheld = SatAdd(withheld, c->Money("CAWithheld"));
    }
    f->Calc("StateWages", Dollars(stateWages));
    f->Calc("FedAGI", Dollars(Named(federal, "AGI")));
    f->Calc("Subtractions", subtractions);
    f->Calc("SubtractedAGI", SatSub(f->Money("FedAGI"), f->Money("Subtractions")));
    f->Calc("Additions", additions);
    f->Calc("CAAGI", SatAdd(f->Money("SubtractedAGI"), f->Money("Additions")));
    const int64_t standard = StandardDeduction(status, dependent, Named(federal, "EarnedIncome"));
    // A tie goes to the standard deduction. ItemizeAnyway takes the itemized amount even when it
    // is smaller, which the audit then reports as StandardLarger.
    const bool itemize = sca && (caItemized > standard || f->On("ItemizeAnyway"));
    f->Calc("Deduction", itemize ? caItemized : standard);
    f->Calc("TaxableIncome", std::max<int64_t>(0, SatSub(f->Money("CAAGI"), f->Money("Deduction"))));
    f->Calc("Tax", Tax(status, f->Money("TaxableIncome")));
    // Exemption credits can only use up the tax: $100 of tax less $158 of credits is 0, and the
    // other $58 is not refunded.
    f->Calc("NetTax", std::max<int64_t>(0, SatSub(f->Money("Tax"), f->Money("ExemptionCredits"))));
    f->Calc("TaxAfterCredits", std::max<int64_t>(0, SatSub(f->Money("NetTax"), D(f, "OtherCredits"))));
    f->Calc("TotalTax", SatAdd(f->Money("TaxAfterCredits"), D(f, "OtherTaxes")));
    f->Calc("Withholding", Dollars(withheld));
    f->Calc("EstimatedPayments", estimated);
    f->Calc("TotalPayments", SatSum({f->Money("Withholding"), f->Money("EstimatedPayments"), D(f, "OtherPayments")}));
    // Positive for a refund, negative for a balance due: payments of $1,200 against tax of $1,500
    // give -$300, so Refund is 0 and AmountOwed $300.
    const int64_t over = SatSub(f->Money("TotalPayments"), f->Money("TotalTax"));
    f->Calc("Overpaid", std::max<int64_t>(0, over));
    f->Calc("Refund", std::max<int64_t>(0, over));
    f->Calc("AmountOwed", std::max<int64_t>(0, SatSub(0, over)));

    if (FormCopy* s = m.First("CASummary")) {
        s->Calc("CAAGI", f->Money("CAAGI"));
        s->Calc("Deduction", f->Money("Deduction"));
        s->Calc("TaxableIncome", f->Money("TaxableIncome"));
        s->Calc("Tax", f->Money("Tax"));
        s->Calc("ExemptionCredits", f->Money("ExemptionCredits"));
        s->Calc("TotalTax", f->Money("TotalTax"));
        s->Calc("Payments", f->Money("TotalPayments"));
        s->Calc("Refund", f->Money("Refund"));
        s->Calc("AmountOwed", f->Money("AmountOwed"));
    }

    // The review's checks, last: they read the return as computed.
    if (FormCopy* audit = m.Ensure("CAAudit"))
        RunAudit(m, *audit, standard);
}

// Answers RefundOwe alone, as one signed amount: a refund is positive, and $300 owed comes back as
// -30000. Without a CAF540 the answer is 0 and still true; for other names value is left
// untouched.
bool CaliforniaLogic::NamedAmount(Manager& m, std::string_view name, int64_t& value)
{
    if (!formkit::EqualNoCase(name, "RefundOwe"))
        return false;
    const FormCopy* f = m.First("CAF540");
    value = f ? (f->Money("Refund") > 0 ? f->Money("Refund") : SatSub(0, f->Money("AmountOwed"))) : 0;
    return true;
}

}  // namespace california

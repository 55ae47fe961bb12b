/*
 * Declares the California forms as data: their fields, the forms they draw on and how copies
 * relate to federal ones. Build adds one form after another to a ModuleDef through a FormBuilder,
 * where the calls after a field qualify that field, and then finishes the module. CaliforniaModule
 * keeps the result for the whole run, and the form manager is created from it. Field and form
 * names are plain strings that other code, such as RunAudit, looks up, so a rename has to be made
 * on both sides.
 */
#include "outside/california/CaliforniaForms.h"

#include "core/module/FormFlags.h"
#include "outside/formkit/FormBuilder.h"

using formkit::FormBuilder;
using formkit::ModuleDef;

namespace california {

namespace {

ModuleDef Build()
{
    ModuleDef m;
    m.id = MODULE_ID;
    m.name = MODULE_NAME;
    m.version = MODULE_VERSION;
    m.federal = false;
    {
        // Each builder lives in a block of its own, so it is gone before the next form starts and
        // before FinishModule runs.
        FormBuilder f(m, "CAF540", "Form 540", "Form 540 - California Resident Income Tax Return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("ca540");
        f.FederalSource("USF1040").FederalSource("USFW2").Source("CASchCA").Source("CAW2").Source("CAWEstimates");
        f.Radio("Single", 1).Xfer().Radio("MarriedJoint", 1).Xfer().Radio("MarriedSeparate", 1).Xfer();
        f.Radio("HeadOfHousehold", 1).Xfer().Radio("Widow", 1).Xfer().Check("Dependent").Xfer();
        f.Integer("PersonalCount").Calc().Integer("BlindCount").Calc().Integer("SeniorCount").Calc();
        f.Integer("DependentCount").Calc().Money("ExemptionCredits").Calc().Whole();
        f.Money("StateWages").Xfer().Whole().Link("CAW2", FLR_LIMIT_MAXCOPIES_NONEW);
        // An adjusted gross income can fall below zero, so FedAGI, SubtractedAGI and CAAGI are the
        // amounts on this form marked Signed.
        f.Money("FedAGI").Xfer().Whole().Signed();
        f.Money("Subtractions").Xfer().Whole().Link("CASchCA", FLR_LIMIT_MAXCOPIES_NONEW);
        f.Money("SubtractedAGI").Calc().Whole().Signed();
        f.Money("Additions").Xfer().Whole().Link("CASchCA", FLR_LIMIT_MAXCOPIES_NONEW);
        f.Money("CAAGI").Calc().Whole().Signed();
        f.Check("ItemizeAnyway").Money("Deduction").Calc().Whole().Money("TaxableIncome").Calc().Whole();
        f.Money("Tax").Calc().Whole().Money("NetTax").Calc().Whole();
        f.Money("OtherCredits").Whole().Money("TaxAfterCredits").Calc().Whole();
        f.Money("OtherTaxes").Whole().Money("TotalTax").Calc().Whole();
        f.Money("Withholding").Xfer().Whole().Link("CAW2", FLR_LIMIT_MAXCOPIES_NONEW);
        f.Money("EstimatedPayments").Xfer().Whole().Link("CAWEstimates", FLR_LIMIT_MAXCOPIES_NONEW);
        // OtherPayments is marked neither Xfer nor Calc. RunAudit takes a zero here to mean that
        // excess SDI has not been claimed yet.
        f.Money("OtherPayments").Whole().Money("TotalPayments").Calc().Whole();
        f.Money("Overpaid").Calc().Whole().Money("Refund").Calc().Whole().Money("AmountOwed").Calc().Whole();
    }
    {
        FormBuilder f(m, "CASchCA", "Schedule CA", "Schedule CA (540) - California Adjustments");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("caschca");
        f.FederalSource("USF1099INT").FederalSource("USF1040").FederalSource("USFSchA");
        f.Money("USInterest").Xfer().Whole().Money("StateRefund").Xfer().Whole();
        f.Money("Unemployment").Xfer().Whole().Money("SocialSecurity").Xfer().Whole();
        f.Money("OtherSubtractions").Whole().Money("TotalSubtractions").Calc().Whole();
        f.Money("OtherAdditions").Whole().Money("TotalAdditions").Calc().Whole();
        f.Money("FedItemized").Xfer().Whole().Money("StateIncomeTaxes").Xfer().Whole();
        // The adjustment is Signed because it may raise or lower the itemized total. RunAudit
        // compares CAItemized with the standard deduction when ItemizeAnyway is on.
        f.Money("OtherItemizedAdjust").Whole().Signed().Money("CAItemized").Calc().Whole();
    }
    {
        // One for each federal Form W-2: what of it is California's.
        FormBuilder f(m, "CAW2", "California W-2", "California wages and withholding of a Form W-2");
        // The federal parent is also how RunAudit tells the spouse's W-2 from the taxpayer's,
        // which it needs to add up SDI for each person.
        f.Max(50).Category(FC_DOCUMENTS).Help("caw2").FederalParent("USFW2", 1).FederalSource("USFW2");
        f.CopyName("Employer");
        f.Text("Employer").Calc().Text("StateCode").Xfer().Money("FedWages").Xfer();
        // These amounts are not marked Whole, unlike those of Form 540; RunAudit checks SDI
        // against a limit in cents, 32429 or $324.29.
        f.Money("CAWages").Calc().Money("CAWithheld").Calc().Money("SDI");
    }
    {
        FormBuilder f(m, "CAWEstimates", "Estimated Payments", "California estimated tax payments");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("caest");
        f.Money("AppliedFromPrior").Money("Total").Calc().Link("CAWEstPayment", FLR_LIMIT_MAXCOPIES, 0, true);
    }
    {
        FormBuilder f(m, "CAWEstPayment", "Estimated Payment", "Form 540-ES - Estimated Tax for Individuals");
        // The limit of 8 is given twice, for the form and under its parent, so both numbers have
        // to change together.
        f.Max(8).Category(FC_WORKSHEETS).Help("caest").Parent("CAWEstimates", 8).CopyName("Date");
        f.Date("Date").Money("Amount");
    }
    {
        FormBuilder f(m, "CASummary", "California Tax Summary", "Summary of the California return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("casummary");
        // The names are the summary's own fields: eight match fields of CAF540, but Payments has
        // no namesake there, where the total is TotalPayments. The shared chain marks them all
        // Signed, though only CAAGI is Signed on CAF540.
        for (const char* name : {"CAAGI", "Deduction", "TaxableIncome", "Tax", "ExemptionCredits", "TotalTax",
                                 "Payments", "Refund", "AmountOwed"})
            f.Money(name).Calc().Protect().Whole().Signed();
    }
    {
        // The review's checks, which the California alert pages test.
        FormBuilder f(m, "CAAudit", "California Review", "Review of the California return for alerts");
        f.Attributes(FA_ALWAYSCOPY | FA_INTERNAL).Help("caaudit");
        // RunAudit sets these from the checks below: red from WithholdingOverWages or
        // SDIOverMaximum, yellow from ExcessSDI, StandardLarger or NoWithholding. HasRefund and
        // HasAmountOwed feed neither, and green is set whenever a CAF540 exists.
        for (const char* flag : {"RedAlerts", "YellowAlerts", "GreenAlerts"})
            f.Check(flag).Calc();
        for (const char* check : {"WithholdingOverWages", "SDIOverMaximum", "ExcessSDI", "StandardLarger",
                                  "NoWithholding", "HasRefund", "HasAmountOwed"})
            f.Check(check).Calc();
    }
    // This has to follow the last form, since forms name others that are added later, as CAF540
    // does with CASchCA and CAW2.
    formkit::FinishModule(m);
    return m;
}

}  // namespace

const ModuleDef& CaliforniaModule()
{
    // The definitions are built on the first call and live until the program ends, so the returned
    // reference stays valid and every caller shares one ModuleDef.
    static const ModuleDef module = Build();
    return module;
}

}  // namespace california

/*
 * Builds the federal module's definition: its forms, their fields and the links between them. Each
 * function below adds forms to one ModuleDef through a FormBuilder, naming a field and then
 * chaining the settings that belong to it. Build() runs these functions in a fixed order, adds the
 * aliases and passes the result to FinishModule; FederalModule() keeps that single definition and
 * hands out a reference. Nothing is calculated here. Calculations, links and aliases find forms
 * and fields by the texts given here, so a renamed field has to be changed wherever its name is
 * used.
 */
#include "outside/federal/FederalForms.h"

#include <string>

#include "core/module/FormFlags.h"
#include "outside/federal/Dependents.h"
#include "outside/federal/FederalStates.h"
#include "outside/formkit/FormBuilder.h"

using formkit::FormBuilder;
using formkit::ModuleDef;

namespace federal {

namespace {

// Lowest amount for the detail rows of FDetails. It does not fit in 32 bits, so it has to stay an
// int64_t.
constexpr int64_t NEGATIVE = -99999999999;

// Fields follow the printed form from the label down to the signature. A setting such as Calc,
// Whole or Signed applies to the field named just before it, so a new field has to go in after the
// settings of the previous one, or it takes them over.
void Form1040(ModuleDef& m)
{
    FormBuilder f(m, "USF1040", "Form 1040", "Form 1040 - U.S. Individual Income Tax Return");
    // LName is added only further down, so the copy's name is given as a field name and not as a
    // field.
    f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("f1040").CopyName("LName");
    // Label and address.
    f.Text("FName").Carry().Text("MInit").Carry().Text("LName").Carry().Ssn("SSN").Carry();
    // Build() also gives SpSSN the alias SpouseSSN, so the field and the alias have to be renamed
    // together.
    f.Text("SpFName").Carry().Text("SpMInit").Carry().Text("SpLName").Carry().Ssn("SpSSN").Carry();
    f.Text("Address").Carry().Text("Apt").Carry().Text("City").Carry().Text("State").Carry().Text("Zip").Carry();
    f.Check("PECTP").Check("PECSP");
    // Filing status, lines 1 to 5.
    f.Radio("Single", 1).Radio("MarriedJoint", 1).Radio("MarriedSeparate", 1).Radio("HeadOfHousehold", 1)
        .Radio("Widow", 1);
    f.Text("MFSSpouseName").Text("HOHChildName").Integer("WidowYear").IntLimits(0, 2001);
    // Exemptions, line 6.
    f.Check("CanBeClaimed").Check("SpouseNoIncome");
    f.Check("L6a").Calc().Check("L6b").Calc();
    f.Integer("L6cLived").IntLimits(0, 99).Integer("L6cNotLived").IntLimits(0, 99).Integer("L6cOther").IntLimits(0, 99);
    f.Integer("CTCKids").IntLimits(0, 99);
    // Total of the boxes and counts above. Three counts of 99 and two boxes would come to 299, so
    // the limit of 99 is not repeated here.
    f.Integer("L6d").Calc();
    // Income.
    f.Money("L7").Xfer().Whole().Link("USFW2", FLR_LIMIT_MAXCOPIES);
    // A line can be linked to more than one form: interest may come through Schedule B or straight
    // from a Form 1099-INT.
    f.Money("L8a").Xfer().Whole().Link("USFSchB", FLR_LIMIT_MAXCOPIES).Link("USF1099INT");
    f.Money("L8b").Whole();
    f.Money("L9").Xfer().Whole().Link("USFSchB", FLR_LIMIT_MAXCOPIES).Link("USF1099DIV");
    f.Money("L10").Whole().Money("L11").Whole();
    f.Money("L12").Xfer().Whole().Signed().Link("USFSchC");
    f.Money("L13").Whole().Signed().Money("L14").Whole().Signed();
    f.Money("L15a").Whole().Money("L15b").Whole().Money("L16a").Whole().Money("L16b").Whole();
    f.Money("L17").Whole().Signed().Money("L18").Whole().Signed().Money("L19").Whole();
    f.Money("L20a").Whole().Money("L20b").Whole().Money("L21").Whole().Signed();
    // Signed because the lines above may hold losses: wages of 10,000 and a business loss of
    // 15,000 give -5,000.
    f.Money("L22").Calc().Whole().Signed();
    // Adjusted gross income.
    f.Money("L23").Whole().Money("L24").Whole().Money("L25").Whole().Money("L26").Whole();
    // Half of the self-employment tax. This line and L53 are linked to the same Schedule SE, which
    // has separate fields for the deduction and the tax.
    f.Money("L27").Xfer().Whole().Link("USFSchSE", FLR_LIMIT_MAXCOPIES_NONEW);
    f.Money("L28").Whole().Money("L29").Whole();
    f.Money("L30").Calc().Whole().Link("USF1099INT");
    f.Money("L31a").Whole().Ssn("L31b");
    // L32 adds up adjustments that cannot be negative. L33 is L22 less L32 and can fall below
    // zero, as can L34, which repeats it.
    f.Money("L32").Calc().Whole().Money("L33").Calc().Whole().Signed();
    // Tax and credits.
    f.Money("L34").Calc().Whole().Signed();
    f.Check("L35aTP65").Check("L35aTPBlind").Check("L35aSP65").Check("L35aSPBlind");
    // L35a is the number of boxes checked among the four above, from 0 to 4. L35b and
    // ItemizeAnyway are entered.
    f.Integer("L35a").Calc().Check("L35b").Check("ItemizeAnyway");
    f.Money("L36").Calc().Whole().Link("USFSchA", FLR_LIMIT_MAXCOPIES);
    // L37 may be negative but L39 may not: the form enters zero when the exemptions exceed what is
    // left. With 1,000 in L37 and 2,900 in L38, taxable income is 0 and not -1,900.
    f.Money("L37").Calc().Whole().Signed().Money("L38").Calc().Whole().Money("L39").Calc().Whole();
    f.Money("L40").Calc().Whole().Money("L41").Whole().Money("L42").Calc().Whole();
    f.Money("L43").Whole().Money("L44").Whole().Money("L45").Whole().Money("L46").Whole();
    // RRCAdvance, BornAfter1Jan1983 and L47Note are not lines of the printed form. The first two
    // are entered; the note is calculated and protected.
    f.Money("L47").Calc().Whole().Money("RRCAdvance").Check("BornAfter1Jan1983").Text("L47Note").Calc().Protect();
    f.Money("L48").Calc().Whole().Money("L49").Whole().Money("L50").Whole();
    // L52 is the tax of L42 less the credits of L51. The form stops it at zero, so it needs no
    // Signed.
    f.Money("L51").Calc().Whole().Money("L52").Calc().Whole();
    // Other taxes.
    f.Money("L53").Xfer().Whole().Link("USFSchSE", FLR_LIMIT_MAXCOPIES_NONEW);
    f.Money("L54").Whole().Money("L55").Whole();
    f.Money("L56").Xfer().Whole().Link("USFW2");
    f.Money("L57").Whole().Money("L58").Calc().Whole();
    // Payments.
    f.Money("L59").Xfer().Whole().Link("USFW2").Link("USF1099INT").Link("USF1099DIV");
    f.Money("L60").Whole().Money("L61a").Whole().Money("L61b").Whole();
    f.Money("L62").Calc().Whole().Money("L63").Whole().Text("L63Note").Calc().Protect();
    f.Money("L64").Whole().Money("L65").Whole();
    f.Money("L66").Calc().Whole();
    // Refund or amount owed.
    f.Money("L67").Calc().Whole().Money("L68a").Calc().Whole();
    // The account type is radio group 2 because group 1 on this form is the filing status. Under
    // one number the two choices would exclude each other.
    f.Text("RoutingNo").Radio("Checking", 2).Radio("Savings", 2).Text("AccountNo");
    // L67 and L70 are the two sides of one comparison, so neither is Signed. Tax of 5,000 against
    // payments of 5,600 puts 600 in L67; with the amounts swapped, the 600 goes in L70.
    f.Money("L69").Whole().Money("L70").Calc().Whole().Money("L71").Whole();
    // Signature.
    f.Text("Occupation").Carry().Text("SpOccupation").Carry().Phone("Phone").Carry();
    // Set whenever the return is marked modified; never marks it itself.
    f.Check("Modified").NoModify().Named();
}

// Forms 1040A and 1040EZ show the same return on the shorter forms.
void ShortForms(ModuleDef& m)
{
    {
        // The braces end one builder before the next form is begun; the functions below that add
        // several forms do the same.
        FormBuilder f(m, "USF1040A", "Form 1040A", "Form 1040A - U.S. Individual Income Tax Return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("f1040a");
        // Nothing is entered on this form: each amount is calculated and protected. One chain
        // serves the whole list, so Signed, which AGI needs, also reaches amounts such as
        // Withheld.
        for (const char* name : {"Wages", "Interest", "Dividends", "OtherIncome", "TotalIncome", "Adjustments",
                                 "AGI", "Deduction", "Exemptions", "TaxableIncome", "Tax", "RateReduction",
                                 "ChildTaxCredit", "OtherCredits", "TotalTax", "Withheld", "OtherPayments",
                                 "TotalPayments", "Refund", "AmountOwed"})
            f.Money(name).Calc().Protect().Whole().Signed();
        f.Check("Qualifies").Calc().Protect();
    }
    {
        FormBuilder f(m, "USF1040EZ", "Form 1040EZ", "Form 1040EZ - Income Tax Return for Single and Joint Filers With No Dependents");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("f1040ez");
        // The standard deduction and the exemptions are one amount on this form, where Form 1040A
        // above has two fields.
        for (const char* name : {"Wages", "Interest", "Unemployment", "AGI", "DeductionAndExemptions",
                                 "TaxableIncome", "Withheld", "RateReduction", "EIC", "TotalPayments", "Tax",
                                 "Refund", "AmountOwed"})
            f.Money(name).Calc().Protect().Whole().Signed();
        f.Check("Qualifies").Calc().Protect();
    }
}

// Groups of entered lines, each closed by a calculated one. Medical and job expenses count only
// above a share of adjusted gross income, so those two groups also bring that income in.
void ScheduleA(ModuleDef& m)
{
    FormBuilder f(m, "USFSchA", "Schedule A", "Schedule A - Itemized Deductions");
    f.Category(FC_FORMS).Help("fscha");
    // L2 is adjusted gross income and is Signed because that can be negative. L3 is 7.5% of it and
    // L4 is what L1 has above L3: with income of 40,000, L3 is 3,000, and expenses of 3,500 leave
    // 500.
    f.Money("L1").Whole().Money("L2").Xfer().Whole().Signed().Money("L3").Calc().Whole().Money("L4").Calc().Whole();
    f.Money("L5").Whole().Money("L6").Whole().Money("L7").Whole().Money("L8").Whole().Money("L9").Calc().Whole();
    f.Money("L10").Whole().Money("L11").Whole().Money("L12").Whole().Money("L13").Whole().Money("L14").Calc().Whole();
    f.Money("L15").Whole().Money("L16").Whole().Money("L17").Whole().Money("L18").Calc().Whole();
    f.Money("L19").Whole();
    f.Money("L20").Whole().Money("L21").Whole().Money("L22").Whole().Money("L23").Calc().Whole();
    // The same pattern at 2%: income of 40,000 makes L25 800, and only expenses above that reach
    // L26.
    f.Money("L24").Xfer().Whole().Signed().Money("L25").Calc().Whole().Money("L26").Calc().Whole();
    // The part of line 27 that the limit of line 28 leaves alone.
    f.Money("L27").Whole().Money("L27GamblingCasualty").Whole();
    // L27GamblingCasualty is already contained in L27 and must not be added again. With 1,000 in
    // L27 and 400 of it in the second field, the total takes in 1,000, of which 600 is open to the
    // limit.
    f.Money("L28").Calc().Whole();
}

void ScheduleB(ModuleDef& m)
{
    FormBuilder f(m, "USFSchB", "Schedule B", "Schedule B - Interest and Ordinary Dividends");
    f.Category(FC_FORMS).Help("fschb").Source("USF1099INT").Source("USF1099DIV");
    // Payer and amount are two columns joined only by their index, so both need the same number of
    // rows. The dividend columns below work the same way.
    f.Repeat("PayerI", FT_TEXT, 14).AllCalc().Repeat("AmountI", FT_MONEY, 14).AllCalc().AllWhole();
    f.Text("OtherInterestPayer").Money("OtherInterest");
    f.Money("L2").Calc().Whole().Money("L3").Whole().Money("L4").Calc().Whole();
    f.Repeat("PayerD", FT_TEXT, 14).AllCalc().Repeat("AmountD", FT_MONEY, 14).AllCalc().AllWhole();
    f.Text("OtherDividendsPayer").Money("OtherDividends");
    f.Money("L6").Calc().Whole();
    f.Radio("L7aYes", 1).Radio("L7aNo", 1).Text("L7bCountry").Radio("L8Yes", 2).Radio("L8No", 2);
}

void ScheduleC(ModuleDef& m)
{
    {
        FormBuilder f(m, "USFSchC", "Schedule C", "Schedule C - Profit or Loss From Business");
        // Form 4562 below has the same maximum of 8, so each business can have one of its own.
        // Change the two together.
        f.Max(8).Category(FC_FORMS).Help("fschc").CopyName("BusinessName");
        f.Check("Spouse").Carry().Text("ProprietorName").Calc().Ssn("ProprietorSSN").Calc();
        f.Text("PrincipalBusiness").Carry().Text("BusinessCode").Carry().Text("BusinessName").Carry();
        f.Ein("EIN").Carry().Text("BusAddress").Carry().Text("BusCity").Carry();
        f.Radio("Cash", 1).Carry().Radio("Accrual", 1).Carry().Radio("OtherMethod", 1).Carry();
        // A new copy starts with MaterialParticipation checked.
        f.Check("MaterialParticipation").Initial(1).Check("StartedThisYear");
        // Sales less returns can be negative: 1,000 less 1,200 gives -200 in L3. L5 and L7 build
        // on that result, so they are Signed too.
        f.Money("L1").Whole().Money("L2").Whole().Money("L3").Calc().Whole().Signed();
        f.Money("L4").Whole().Money("L5").Calc().Whole().Signed().Money("L6").Whole();
        f.Money("L7").Calc().Whole().Signed();
        for (const char* line : {"L8", "L9", "L10", "L11", "L12"})
            f.Money(line).Whole();
        // Kept out of the expense lists on either side because it is calculated from the linked
        // Form 4562 and not entered.
        f.Money("L13").Calc().Whole().Link("USF4562", 1, 0, true);
        for (const char* line : {"L14", "L15", "L16a", "L16b", "L17", "L18", "L19", "L20a", "L20b", "L21", "L22",
                                 "L23", "L24a", "L24b"})
            f.Money(line).Whole();
        // L24c is the part of the meals in L24b that cannot be deducted, and L24d is the rest. At
        // 50%, meals of 600 give 300 in each.
        f.Money("L24c").Calc().Whole().Money("L24d").Calc().Whole();
        f.Money("L25").Whole().Money("L26").Whole().Money("L27").Whole();
        // L29 is L7 less L28 and may be a loss: 5,000 less 5,800 gives -800. L31 takes off L30 as
        // well, so it is also Signed.
        f.Money("L28").Calc().Whole().Money("L29").Calc().Whole().Signed().Money("L30").Whole();
        f.Money("L31").Calc().Whole().Signed();
        f.Radio("L32a", 2).Initial(1).Radio("L32b", 2);
    }
    {
        FormBuilder f(m, "USFSchSE", "Schedule SE", "Schedule SE - Self-Employment Tax");
        // Self-employment tax is figured for each person and not for the return, hence two copies
        // at most: one for the taxpayer and one for the spouse.
        f.Max(2).Category(FC_FORMS).Help("fschse").Source("USFSchC").CopyName("Name");
        f.Check("Spouse").Calc().Protect().Text("Name").Calc().Ssn("SSN").Calc();
        // The net profit may be a loss, but the earnings the tax is figured on may not be
        // negative, so only NetProfit is Signed.
        f.Money("NetProfit").Xfer().Whole().Signed().Money("NetEarnings").Calc().Whole();
        // Wages already taxed for social security use up part of the yearly ceiling of that tax.
        // Medicare tax has no ceiling, so the two are kept apart.
        f.Money("SSWages").Xfer().Whole().Money("SSTax").Calc().Whole().Money("MedicareTax").Calc().Whole();
        f.Money("SETax").Calc().Whole().Money("Deduction").Calc().Whole();
    }
    {
        FormBuilder f(m, "USF4562", "Form 4562", "Form 4562 - Depreciation and Amortization");
        f.Max(8).Category(FC_FORMS).Help("f4562").Parent("USFSchC", 1).CopyName("Business");
        f.Text("Business").Calc();
        f.Money("MACRSTotal").Xfer().Whole().Link("USWDEPR", FLR_LIMIT_MAXCOPIES, 0, true);
        f.Money("ACRSTotal").Xfer().Whole().Link("USWACRS", FLR_LIMIT_MAXCOPIES, 0, true);
        f.Money("L22").Calc().Whole();
    }
    // One asset each; the business is the parent of the Form 4562 above it.
    for (const char* name : {"USWDEPR", "USWACRS"}) {
        // The loop gives plain char pointers. Without the std::string, == would compare addresses
        // and not the texts.
        const bool macrs = std::string(name) == "USWDEPR";
        FormBuilder f(m, name, macrs ? "Depreciation Worksheet" : "ACRS Depreciation Worksheet",
                      macrs ? "Depreciation Worksheet - MACRS asset"
                            : "ACRS Depreciation Worksheet - asset placed in service before 1987");
        f.Max(200).Category(FC_WORKSHEETS).Help(macrs ? "wdepr" : "wacrs").Parent("USF4562", 100);
        f.CopyName("ASSETNAME");
        f.Text("BUSNAME").Calc().Text("ASSETNAME").Carry().Date("DPIS").Carry();
        // Both kinds of asset have LIFE, CONV and METHOD under the same names; only the choices
        // differ.
        if (macrs) {
            // The keys are texts because a life is not always a whole number: 27.5 has to fit.
            f.List("LIFE", {{"3", "3 years"}, {"5", "5 years"}, {"7", "7 years"}, {"10", "10 years"},
                            {"15", "15 years"}, {"20", "20 years"}, {"27.5", "27.5 years (residential rental)"},
                            {"39", "39 years (nonresidential real)"}})
                .Carry();
            // Half-year counts six months whatever the date. Mid-month counts from the middle of
            // the month, so an asset placed in service in March gets 9.5 months in its first year.
            f.List("CONV", {{"HY", "Half-year"}, {"MM", "Mid-month"}}).Carry();
            f.List("METHOD", {{"200DB", "200% declining balance"}, {"150DB", "150% declining balance"},
                              {"SL", "Straight line"}})
                .Carry();
        } else {
            f.List("LIFE", {{"3", "3 years"}, {"5", "5 years"}, {"10", "10 years"}, {"15", "15 years"},
                            {"18", "18 years"}, {"19", "19 years"}})
                .Carry();
            f.List("CONV", {{"", "None"}, {"MM", "Mid-month"}}).Carry();
            f.List("METHOD", {{"SL", "Straight line"}}).Carry();
        }
        // Basis and prior depreciation keep their cents; only the two results below are whole
        // dollars.
        f.Money("BASIS").Carry().Money("PRIOR").Carry();
        f.Money("DEPR").Calc().Whole().Money("NYDEPR").Calc().Whole();
    }
}

// Adds the statements that arrive from employers and payers. Their fields are entered as printed,
// so none of them is Calc or Xfer, and without Whole the amounts keep their cents.
void Documents(ModuleDef& m)
{
    {
        FormBuilder f(m, "USFW2", "Form W-2", "Form W-2 - Wage and Tax Statement");
        f.Max(50).Category(FC_DOCUMENTS).Help("fw2").CopyName("EmployerName");
        // The Spouse box tells whose wages these are. It matters because the social security
        // ceiling applies to each person and not to the couple.
        f.Check("Spouse").Carry().Ssn("EmployeeSSN").Carry().Text("EmployeeName").Carry();
        f.Ein("EIN").Carry().Text("EmployerName").Carry().Text("EmployerAddress").Carry().Text("EmployerCity").Carry();
        f.Text("ControlNo");
        f.Money("Wages").Money("FedWithheld").Money("SSWages").Money("SSTax").Money("MedWages").Money("MedTax");
        f.Money("SSTips").Money("AllocTips").Money("AdvanceEIC").Money("DepCare").Money("NonQual");
        // Code and amount of box 12 belong together by index: the code at index 2 describes the
        // amount at index 2.
        f.Repeat("Box12Code", FT_TEXT, 4).Repeat("Box12Amount", FT_MONEY, 4);
        f.Check("Statutory").Check("RetirementPlan").Check("SickPay").Text("Box14");
        f.Text("State").Carry().Text("StateID").Carry().Money("StateWages").Money("StateTax");
        f.Money("LocalWages").Money("LocalTax").Text("Locality").Carry();
    }
    {
        FormBuilder f(m, "USF1099INT", "Form 1099-INT", "Form 1099-INT - Interest Income");
        f.Max(50).Category(FC_DOCUMENTS).Help("f1099int").CopyName("Payer");
        f.Check("Spouse").Carry().Text("Payer").Carry().Ein("PayerEIN").Carry();
        f.Money("Interest").Money("Penalty").Money("USInterest").Money("FedWithheld");
        f.Money("InvExpenses").Money("ForeignTax").Text("Country");
    }
    {
        FormBuilder f(m, "USF1099DIV", "Form 1099-DIV", "Form 1099-DIV - Dividends and Distributions");
        f.Max(50).Category(FC_DOCUMENTS).Help("f1099div").CopyName("Payer");
        f.Check("Spouse").Carry().Text("Payer").Carry().Ein("PayerEIN").Carry();
        f.Money("Ordinary").Money("Nontaxable").Money("FedWithheld");
    }
}

void OtherForms(ModuleDef& m)
{
    {
        FormBuilder f(m, "USF8453", "Form 8453", "Form 8453 - U.S. Individual Income Tax Declaration for an IRS e-file Return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("f8453");
        f.Money("L1").Xfer().Whole().Signed().Money("L2").Xfer().Whole().Money("L3").Xfer().Whole();
        f.Money("L4").Xfer().Whole().Money("L5").Xfer().Whole();
        f.Check("DirectDebitConsent").Text("EROName").Ein("EROEIN");
    }
    {
        FormBuilder f(m, "USF1040X", "Form 1040X", "Form 1040X - Amended U.S. Individual Income Tax Return");
        f.Category(FC_FORMS).Help("f1040x");
        f.Integer("TaxYear").IntLimits(1990, 2001).Initial(2001);
        // Each entry makes three fields, one for each column of the form: A as filed, B the
        // change, C the corrected amount. AGIA of 30,000 and AGIB of -2,000 give 28,000 in AGIC.
        // Changes go both ways, so the columns are Signed.
        for (const char* line : {"AGI", "Deductions", "Exemptions", "TaxableIncome", "Tax", "Credits", "Payments"}) {
            f.Money(std::string(line) + "A").Whole().Signed();
            f.Money(std::string(line) + "B").Whole().Signed();
            f.Money(std::string(line) + "C").Calc().Whole().Signed();
        }
        f.Text("Explanation");
    }
    {
        FormBuilder f(m, "USDW4", "Form W-4", "Form W-4 - Employee's Withholding Allowance Certificate for 2002");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("fw4");
        f.Text("FName").Text("LName").Ssn("SSN").Text("Address").Text("City");
        f.Radio("Single", 1).Radio("Married", 1).Radio("MarriedHigher", 1);
        for (const char* line : {"A", "B", "C", "D", "E", "F", "G"})
            f.Integer(std::string("Line") + line).IntLimits(0, 99);
        // Seven worksheet lines of up to 99 can add up to 693, so this total needs a higher limit
        // than theirs.
        f.Integer("L5").Calc().IntLimits(0, 999).Money("L6").Check("L7Exempt");
    }
}

void InterviewForms(ModuleDef& m)
{
    {
        FormBuilder f(m, "USFInterview", "Interview", "Answers of the interview");
        f.Attributes(FA_ALWAYSCOPY | FA_INTERNAL).Help("interview");
        // Named applies to STATEQNAY alone, the last field before it.
        f.Check("AlertsFromIV").Check("STATEQNAY").Named();
        // One box for each residence state, such as LivesInNY. A state added to the table also
        // gets a StandAlone box on the e-file worksheet. The code is a string_view, which has to
        // become a string before it can be joined to the text.
        for (std::string_view code : RESIDENCE_STATES)
            f.Check("LivesIn" + std::string(code));
        for (const char* have : {"HaveWages", "HaveInvInc", "HaveBusInc", "HaveRentInc", "HaveRoth98",
                                 "HavePensions", "HaveStRefund", "HaveSSB", "HaveOthInc", "HaveIRA",
                                 "HaveEducation", "HaveOthAdj", "HaveTaxes", "HaveChildCare", "HaveKidTax",
                                 "HaveChildTax", "HaveUnderPay"})
            f.Check(have);
        f.Check("EICMsg1").Calc().Named().Check("EICMsg2").Calc().Named().Check("EICMsg3").Calc().Named();
    }
    {
        FormBuilder f(m, "USFInterviewA", "Interview, basic information", "Basic information of the interview");
        f.Attributes(FA_ALWAYSCOPY | FA_INTERNAL).Help("interview");
        f.Check("Step1Comp").Text("ClientEmail").Named().Text("CC_Type").Named().Text("CC_Number").Named();
    }
    {
        // FederalLogic::CalculateCopy recognizes this form by its name and runs the audit for copy
        // 1 only. Under another name the flags below would not be filled in.
        FormBuilder f(m, "USFAudit", "Review", "Review of the return for alerts");
        f.Attributes(FA_ALWAYSCOPY | FA_INTERNAL).Help("audit");
        f.Check("AllAlerts").Named();
        for (const char* flag : {"RedAlerts", "YellowAlerts", "GreenAlerts", "EFAlerts", "EFQualifiesAlerts"})
            f.Check(flag).Calc().Named();
        for (const char* check : {"MissingName", "MissingSSN", "MissingFilingStatus", "MissingSpouseSSN",
                                  "WithholdingOverWages", "NoIncome", "StandardLarger", "HasOverrides",
                                  "HasEstimates"})
            f.Check(check).Calc();
    }
    {
        FormBuilder f(m, "FDetails", "Detailed Information", "Supporting details of a field");
        f.Attributes(FA_INTERNAL).Help("details");
        // Three columns of equal length; one index gives the amount, date and description of one
        // row.
        f.Repeat("Amount", FT_MONEY, 250).Repeat("Date", FT_DATE, 250).Repeat("Description", FT_TEXT, 250);
        // Signed because the rows may be negative: 100 and -30 make 70.
        f.Money("HIDDENTOTAL").Calc().Protect().Signed();
        // Rows may hold refunds and other negative amounts.
        for (auto& field : m.forms.back().fields) {
            // Works on the form added last, so it has to run before another form is begun.
            if (field.name == "Amount")
                field.moneyMin = NEGATIVE;
        }
    }
}

// Adds the worksheets that sum up, compare or estimate. Most of their fields are calculated from
// the return; the e-file choices, last year's amounts, the calculator's inputs and the fees are
// entered.
void Worksheets(ModuleDef& m)
{
    {
        FormBuilder f(m, "FEDERALSummary", "Federal Tax Summary", "Summary of the federal return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("summary");
        f.Text("FilingStatus").Calc().Protect();
        for (const char* name : {"Wages", "Interest", "Dividends", "Business", "OtherIncome", "TotalIncome",
                                 "Adjustments", "AGI", "Deduction", "Exemptions", "TaxableIncome", "Tax",
                                 "Credits", "OtherTaxes", "TotalTax", "Payments", "Refund", "AmountOwed"})
            f.Money(name).Calc().Protect().Whole().Signed();
        // Rates have fractions, so they are Real and not whole-dollar amounts.
        f.Real("EffectiveRate").Calc().Protect().Real("MarginalRate").Calc().Protect();
    }
    {
        FormBuilder f(m, "USWEFWksht", "E-file Worksheet", "Electronic filing choices of the return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wefwksht");
        // Up to five digits, held as a number: a PIN of 00123 is the value 123.
        for (const char* pin : {"TPSSPIN", "SPSSPIN", "EROPIN"})
            f.Integer(pin).IntLimits(0, 99999);
        // One radio group, so only one way of filing can be chosen.
        f.Radio("FedEF", 1).Named().Radio("FedStateEF", 1).Named().Radio("StateEFOnly", 1).Named();
        for (const char* flag : {"EFN", "EFAlerted", "EFByPass", "Otherma", "EFileFTPOK", "SubmittedEFile",
                                 "SentFed", "SentState", "PiggyBackN", "StateEf", "HaveEFStatesAttached",
                                 "Overridden"})
            f.Check(flag).Named();
        for (const char* text : {"SentFedDate", "SentStateDate", "eftpsspin", "efspsspin", "eftpbdate",
                                 "efspbdate", "efdate", "efefopin"})
            f.Text(text).Named();
        // The boxes follow EFILE_STATES and not PIGGYBACK_STATES. CA, IL, MN and NY therefore have
        // a box although the second table does not list them.
        for (std::string_view code : EFILE_STATES)
            f.Check("PiggyBack" + std::string(code)).Named();
        // This follows the longer residence table, so a state such as HI has a box here and no
        // PiggyBack box.
        for (std::string_view code : RESIDENCE_STATES)
            f.Check("StandAlone" + std::string(code)).Named();
    }
    {
        FormBuilder f(m, "USWPriorYr", "Prior Year Comparison", "Comparison of this year's return with last year's");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wprioryr");
        for (const char* name : {"AGI", "TaxableIncome", "TotalTax", "Payments", "Refund", "AmountOwed"}) {
            // PY, CY and Diff before the same name make up one row of the comparison. Only the PY
            // amount is entered; the other two are calculated and protected.
            f.Money(std::string("PY") + name).Whole().Signed();
            f.Money(std::string("CY") + name).Calc().Protect().Whole().Signed();
            f.Money(std::string("Diff") + name).Calc().Protect().Whole().Signed();
        }
    }
    {
        FormBuilder f(m, "USWJtVsSep", "Joint vs Separate", "Comparison of filing jointly with filing separately");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wjtvssep");
        for (const char* name : {"JointTax", "TPSepTax", "SPSepTax", "SepTotal", "Savings"})
            f.Money(name).Calc().Protect().Whole().Signed();
    }
    {
        FormBuilder f(m, "USWTaxCalc", "2002 Tax Calculator", "Estimate of the 2002 tax");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wtaxcalc");
        f.List("Status", {{"Single", "Single"}, {"MFJ", "Married filing jointly"},
                          {"MFS", "Married filing separately"}, {"HOH", "Head of household"},
                          {"QW", "Qualifying widow(er)"}});
        // The inputs start from this year's return and may be changed.
        f.Money("Wages").Whole().Money("OtherIncome").Whole().Signed();
        f.Money("Adjustments").Whole().Money("Itemized").Whole();
        f.Integer("ExemptionCount").IntLimits(0, 99).Money("Withholding").Whole();
        // RefundOwe is a single Signed amount for both outcomes, unlike Form 1040 with its
        // separate lines for a refund and an amount owed.
        for (const char* name : {"AGI", "Deduction", "Exemptions", "TaxableIncome", "Tax", "RefundOwe"})
            f.Money(name).Calc().Protect().Whole().Signed();
    }
    {
        FormBuilder f(m, "USWPREPBINV", "Preparer Invoice", "Invoice for the preparation of the return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wprepinv");
        // No Whole on the fees, so an invoice can carry cents: 150.00 and 12.50 make 162.50.
        f.Text("ClientName").Calc().Money("PrepFee").Money("OtherFee").Money("Total").Calc().Text("Notes");
    }
    {
        FormBuilder f(m, "USWRALAPP", "Refund Loan Application", "Application for a refund anticipation loan");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wralapp");
        f.Text("Name").Calc().Ssn("SSN").Calc().Money("RefundAmount").Calc().Whole();
        // The refund is in whole dollars but the fee may have cents, so NetLoan is not Whole:
        // 1,200 less 89.95 is 1,110.05.
        f.Money("LoanFee").Money("NetLoan").Calc().Text("BankName").Check("Consent");
    }
    {
        FormBuilder f(m, "USWEFQual", "E-file Qualification", "Whether the return can be filed electronically");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wefqual");
        // HasOverrides and MissingSSN also exist on USFAudit. They are separate fields, told apart
        // by their form.
        f.Check("Qualifies").Calc().Protect().Check("HasOverrides").Calc().Protect();
        f.Check("MissingPIN").Calc().Protect().Check("MissingSSN").Calc().Protect();
    }
    {
        FormBuilder f(m, "USWAverages", "National Averages", "This return beside the national averages");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("waverages");
        for (const char* name : {"AGI", "Medical", "Taxes", "Interest", "Gifts", "TotalItemized"})
            f.Money(name).Calc().Protect().Whole().Signed();
    }
    {
        FormBuilder f(m, "USWFilingInst", "Filing Instructions", "How and where to file the return");
        f.Attributes(FA_ALWAYSCOPY).Category(FC_WORKSHEETS).Help("wfilinginst");
        f.Text("ServiceCenter").Calc().Protect().Text("DueDate").Calc().Protect();
        f.Money("Refund").Calc().Protect().Whole().Money("AmountOwed").Calc().Protect().Whole();
        f.Text("PayTo").Calc().Protect();
    }
}

// The order of the calls is the order of the forms in the module. A form put in the middle would
// shift the ones after it, so a new one belongs at the end, behind DependentForm.
ModuleDef Build()
{
    ModuleDef m;
    m.id = MODULE_ID;
    m.name = MODULE_NAME;
    m.version = MODULE_VERSION;
    m.federal = true;
    Form1040(m);
    ShortForms(m);
    ScheduleA(m);
    ScheduleB(m);
    ScheduleC(m);
    Documents(m);
    OtherForms(m);
    InterviewForms(m);
    Worksheets(m);
    // Added after the others, so that the forms saved before keep their ids.
    DependentForm(m);
    m.aliases = {
        {"TaxpayerFName", {"USF1040", "FName", 0}}, {"TaxpayerMName", {"USF1040", "MInit", 0}},
        {"TaxpayerLName", {"USF1040", "LName", 0}}, {"TaxpayerSSN", {"USF1040", "SSN", 0}},
        {"TPSSN", {"USF1040", "SSN", 0}},           {"SpouseSSN", {"USF1040", "SpSSN", 0}},
    };
    // Comes last because it has to see the complete list of forms and aliases.
    formkit::FinishModule(m);
    return m;
}

}  // namespace

const ModuleDef& FederalModule()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // language guarantees a single construction even when threads call this at the same time.
    static const ModuleDef module = Build();
    return module;
}

}  // namespace federal

#include "outside/federal/FederalLogic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "outside/federal/FederalStates.h"
#include "outside/federal/FederalTax.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

using formkit::Field;
using formkit::FormCopy;
using formkit::Manager;

namespace federal {

namespace {

// Entered amounts of a whole-dollar form count as rounded dollars.
int64_t D(const FormCopy* c, std::string_view name, uint16_t index = 0)
{
    return c ? Dollars(c->Money(name, index)) : 0;
}

int64_t Sum(const FormCopy* c, std::initializer_list<const char*> names)
{
    int64_t total = 0;
    for (const char* n : names)
        total += D(c, n);
    return total;
}

constexpr std::array<const char*, 5> STATUS_FIELDS = {"Single", "MarriedJoint", "MarriedSeparate",
                                                      "HeadOfHousehold", "Widow"};

// 1 to 5, or 0 while no filing status is checked.
int ChosenStatus(const FormCopy* f1040)
{
    if (!f1040)
        return 0;
    for (size_t i = 0; i < STATUS_FIELDS.size(); ++i) {
        if (f1040->On(STATUS_FIELDS[i]))
            return static_cast<int>(i + 1);
    }
    return 0;
}

Status StatusOf(const FormCopy* f1040)
{
    const int chosen = ChosenStatus(f1040);
    return chosen ? static_cast<Status>(chosen) : Status::Single;
}

bool Joint(const FormCopy* f1040) { return StatusOf(f1040) == Status::Joint; }

// Whose a document or business is: the spouse's only on a joint return.
bool OfSpouse(const FormCopy* copy, const FormCopy* f1040) { return copy->On("Spouse") && Joint(f1040); }

std::string Trim(std::string text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string FullName(const FormCopy* f, bool spouse)
{
    if (!f)
        return std::string();
    std::string name = Trim(f->Text(spouse ? "SpFName" : "FName"));
    const std::string initial = Trim(f->Text(spouse ? "SpMInit" : "MInit"));
    if (!initial.empty())
        name += (name.empty() ? "" : " ") + initial;
    const std::string last = Trim(f->Text(spouse ? "SpLName" : "LName"));
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name;
}

// "John and Mary Smith", or both full names when the last names differ.
std::string CombinedNames(const FormCopy* f)
{
    if (!f)
        return std::string();
    const std::string tp = FullName(f, false);
    if (!Joint(f))
        return tp;
    const std::string sp = FullName(f, true);
    if (sp.empty())
        return tp;
    const std::string tpLast = Trim(f->Text("LName"));
    const std::string spLast = Trim(f->Text("SpLName"));
    if (!tpLast.empty() && formkit::EqualNoCase(tpLast, spLast)) {
        std::string first = Trim(f->Text("FName"));
        const std::string initial = Trim(f->Text("MInit"));
        if (!initial.empty())
            first += " " + initial;
        return first + " and " + sp;
    }
    return tp + " and " + sp;
}

std::string ResidentState(const FormCopy* f1040) { return f1040 ? formkit::Upper(Trim(f1040->Text("State"))) : ""; }

// The IRS center that processes the return, by the state of the address.
std::string ServiceCenterOf(const std::string& state)
{
    static const char* const andover[] = {"CT", "DE", "DC", "ME", "MD", "MA", "NH", "NJ", "NY", "PA", "RI", "VT", "VA"};
    static const char* const cincinnati[] = {"IN", "KY", "MI", "OH", "WV"};
    static const char* const memphis[] = {"AL", "FL", "GA", "LA", "MS", "NC", "SC", "TN"};
    static const char* const austin[] = {"AR", "IL", "IA", "KS", "MN", "MO", "NE", "NM", "OK", "TX", "WI"};
    auto in = [&](const auto& table) {
        return std::any_of(std::begin(table), std::end(table), [&](const char* c) { return state == c; });
    };
    if (in(andover))
        return "ANDOVER";
    if (in(cincinnati))
        return "CINCINNATI";
    if (in(memphis))
        return "MEMPHIS";
    if (in(austin))
        return "AUSTIN";
    return "OGDEN";
}

// What the W-2s give, by person (0 taxpayer, 1 spouse).
struct WageTotals {
    int64_t wages = 0;
    int64_t withheld = 0;
    int64_t advanceEIC = 0;
    int64_t ssWages[2] = {0, 0};
    int64_t ssTax[2] = {0, 0};
    int employers[2] = {0, 0};
};

WageTotals CalculateW2(Manager& m, const FormCopy* f1040)
{
    WageTotals t;
    for (FormCopy* w2 : m.Copies("USFW2")) {
        const int who = OfSpouse(w2, f1040) ? 1 : 0;
        t.wages += w2->Money("Wages");
        t.withheld += w2->Money("FedWithheld");
        t.advanceEIC += w2->Money("AdvanceEIC");
        t.ssWages[who] += w2->Money("SSWages") + w2->Money("SSTips");
        t.ssTax[who] += w2->Money("SSTax");
        ++t.employers[who];
    }
    return t;
}

struct InvestmentTotals {
    int64_t interest = 0;   // Schedule B line 4
    int64_t dividends = 0;  // Schedule B line 6
    int64_t withheld = 0;
    int64_t penalty = 0;
    int64_t usInterest = 0;
};

void FillRows(FormCopy& sb, const char* payerName, const char* amountName, const std::vector<FormCopy*>& docs,
              std::initializer_list<const char*> boxes)
{
    constexpr size_t rows = 14;
    for (size_t i = 0; i < rows; ++i) {
        std::string payer;
        int64_t amount = 0;
        if (i < docs.size() && (i + 1 < rows || docs.size() == rows)) {
            payer = docs[i]->Text("Payer");
            for (const char* box : boxes)
                amount += docs[i]->Money(box);
        } else if (i + 1 == rows && docs.size() > rows) {
            // The last row holds every payer that did not fit.
            payer = "Other payers";
            for (size_t j = rows - 1; j < docs.size(); ++j) {
                for (const char* box : boxes)
                    amount += docs[j]->Money(box);
            }
        }
        sb.CalcText(payerName, payer, static_cast<uint16_t>(i));
        sb.Calc(amountName, Dollars(amount), static_cast<uint16_t>(i));
    }
}

InvestmentTotals CalculateScheduleB(Manager& m)
{
    InvestmentTotals t;
    const std::vector<FormCopy*> ints = m.Copies("USF1099INT");
    const std::vector<FormCopy*> divs = m.Copies("USF1099DIV");
    for (FormCopy* c : ints) {
        t.withheld += c->Money("FedWithheld");
        t.penalty += c->Money("Penalty");
        t.usInterest += c->Money("USInterest");
    }
    for (FormCopy* c : divs)
        t.withheld += c->Money("FedWithheld");
    FormCopy* sb = m.First("USFSchB");
    if (!sb && (!ints.empty() || !divs.empty()))
        sb = m.Ensure("USFSchB", CF_NOTUSER);
    if (!sb)
        return t;
    FillRows(*sb, "PayerI", "AmountI", ints, {"Interest", "USInterest"});
    int64_t l2 = D(sb, "OtherInterest");
    for (uint16_t i = 0; i < 14; ++i)
        l2 += sb->Money("AmountI", i);
    sb->Calc("L2", l2);
    t.interest = std::max<int64_t>(0, l2 - D(sb, "L3"));
    sb->Calc("L4", t.interest);
    FillRows(*sb, "PayerD", "AmountD", divs, {"Ordinary"});
    int64_t l6 = D(sb, "OtherDividends");
    for (uint16_t i = 0; i < 14; ++i)
        l6 += sb->Money("AmountD", i);
    sb->Calc("L6", l6);
    t.dividends = l6;
    return t;
}

double LifeOf(const FormCopy& asset)
{
    return std::strtod(asset.Text("LIFE").c_str(), nullptr);
}

void CalculateAsset(Manager& m, FormCopy& asset, bool macrs)
{
    const double life = LifeOf(asset);
    const bool real = life >= 27.0;
    Field* conv = asset.Find("CONV");
    Field* method = asset.Find("METHOD");
    if (macrs) {
        if (conv)
            conv->Default(real ? 1 : 0);
        if (method)
            method->Default(real ? 2 : life >= 15.0 ? 1 : 0);
    } else {
        if (conv)
            conv->Default(life >= 15.0 ? 1 : 0);
        if (method)
            method->Default(0);
    }
    // The business is the parent of the asset's Form 4562.
    FormCopy* form4562 = m.Own(asset.GetParentCopy());
    FormCopy* business = form4562 ? m.Own(form4562->GetParentCopy()) : nullptr;
    asset.CalcText("BUSNAME", business ? business->Text("BusinessName") : std::string());

    int day = 0, month = 0, year = 0;
    formkit::DayCountToDmy(asset.Int("DPIS"), day, month, year);
    const int64_t basis = asset.Money("BASIS");
    const int64_t left = std::max<int64_t>(0, basis - asset.Money("PRIOR"));
    int64_t depr = 0;
    int64_t next = 0;
    if (year >= 1900 && year <= 2001 && life > 0.0 && basis > 0) {
        const int recovery = 2001 - year + 1;
        const bool midMonth = asset.Text("CONV") == "MM";
        const bool straight = !macrs || asset.Text("METHOD") == "SL";
        const Convention c = midMonth ? Convention::MidMonth : Convention::HalfYear;
        const Method how = straight ? Method::StraightLine : Method::DecliningBalance;
        if (macrs) {
            depr = std::min(left, PercentOf(basis, MacrsRate(life, how, c, recovery, month) / 10));
            next = std::min(left - depr, PercentOf(basis, MacrsRate(life, how, c, recovery + 1, month) / 10));
        } else {
            // ACRS assets: straight line over the recovery period.
            const int64_t yearly = Dollars(static_cast<int64_t>(std::llround(static_cast<double>(basis) / life)));
            const bool within = recovery <= static_cast<int>(std::ceil(life)) + 1;
            depr = within ? std::min(left, yearly) : 0;
            next = within ? std::min(left - depr, yearly) : 0;
        }
    }
    asset.Calc("DEPR", std::max<int64_t>(0, depr));
    asset.Calc("NYDEPR", std::max<int64_t>(0, next));
}

// Profits of the businesses and the depreciation under them.
struct BusinessTotals {
    int64_t profit = 0;        // line 12
    int64_t byPerson[2] = {0, 0};
};

BusinessTotals CalculateBusinesses(Manager& m, const FormCopy* f1040)
{
    for (FormCopy* asset : m.Copies("USWDEPR"))
        CalculateAsset(m, *asset, true);
    for (FormCopy* asset : m.Copies("USWACRS"))
        CalculateAsset(m, *asset, false);
    const uint16_t deprForm = m.FormIdOf("USWDEPR");
    const uint16_t acrsForm = m.FormIdOf("USWACRS");
    for (FormCopy* f4562 : m.Copies("USF4562")) {
        int64_t macrs = 0, acrs = 0;
        for (FormCopy* a : m.ChildrenOf(f4562, deprForm))
            macrs += a->Money("DEPR");
        for (FormCopy* a : m.ChildrenOf(f4562, acrsForm))
            acrs += a->Money("DEPR");
        f4562->Calc("MACRSTotal", macrs);
        f4562->Calc("ACRSTotal", acrs);
        f4562->Calc("L22", macrs + acrs);
        FormCopy* business = m.Own(f4562->GetParentCopy());
        f4562->CalcText("Business", business ? business->Text("BusinessName") : std::string());
    }
    BusinessTotals t;
    const uint16_t f4562Form = m.FormIdOf("USF4562");
    for (FormCopy* c : m.Copies("USFSchC")) {
        const bool spouse = OfSpouse(c, f1040);
        c->CalcText("ProprietorName", FullName(f1040, spouse));
        c->CalcText("ProprietorSSN", f1040 ? f1040->Text(spouse ? "SpSSN" : "SSN") : std::string());
        const int64_t l3 = D(c, "L1") - D(c, "L2");
        c->Calc("L3", l3);
        const int64_t l5 = l3 - D(c, "L4");
        c->Calc("L5", l5);
        const int64_t l7 = l5 + D(c, "L6");
        c->Calc("L7", l7);
        int64_t depreciation = 0;
        for (FormCopy* f4562 : m.ChildrenOf(c, f4562Form))
            depreciation += f4562->Money("L22");
        c->Calc("L13", depreciation);
        // Meals and entertainment: half is not deductible.
        const int64_t meals = D(c, "L24b");
        const int64_t nondeductible = PercentOf(meals, 50000);
        c->Calc("L24c", nondeductible);
        c->Calc("L24d", meals - nondeductible);
        const int64_t expenses = Sum(c, {"L8", "L9", "L10", "L11", "L12", "L13", "L14", "L15", "L16a", "L16b",
                                         "L17", "L18", "L19", "L20a", "L20b", "L21", "L22", "L23", "L24a", "L24d",
                                         "L25", "L26", "L27"});
        c->Calc("L28", expenses);
        const int64_t l29 = l7 - expenses;
        c->Calc("L29", l29);
        const int64_t l31 = l29 - D(c, "L30");
        c->Calc("L31", l31);
        t.profit += l31;
        t.byPerson[spouse ? 1 : 0] += l31;
    }
    return t;
}

struct SelfEmploymentTotals {
    int64_t tax = 0;        // line 53
    int64_t deduction = 0;  // line 27
};

SelfEmploymentTotals CalculateScheduleSE(Manager& m, FormCopy* f1040, const BusinessTotals& business,
                                         const WageTotals& wages)
{
    SelfEmploymentTotals t;
    std::vector<FormCopy*> stale;
    for (int who = 0; who < 2; ++who) {
        const SelfEmployment se = SelfEmploymentTax(business.byPerson[who], wages.ssWages[who]);
        FormCopy* copy = nullptr;
        for (FormCopy* c : m.Copies("USFSchSE")) {
            if (c->On("Spouse") == (who == 1))
                copy = c;
        }
        if (se.tax <= 0) {
            if (copy && !copy->Has(CF_OPEN))
                stale.push_back(copy);
            continue;
        }
        if (!copy) {
            copy = m.Create(m.FormIdOf("USFSchSE"), true);
            if (!copy)
                continue;
            copy->SetFlags(CF_NOTUSER, 1);
        }
        copy->Calc("Spouse", who);
        copy->CalcText("Name", FullName(f1040, who == 1));
        copy->CalcText("SSN", f1040 ? f1040->Text(who ? "SpSSN" : "SSN") : std::string());
        copy->Calc("NetProfit", business.byPerson[who]);
        copy->Calc("NetEarnings", se.earnings);
        copy->Calc("SSWages", Dollars(wages.ssWages[who]));
        copy->Calc("SSTax", se.ssTax);
        copy->Calc("MedicareTax", se.medicareTax);
        copy->Calc("SETax", se.tax);
        copy->Calc("Deduction", se.deduction);
        t.tax += copy->Money("SETax");
        t.deduction += copy->Money("Deduction");
    }
    for (FormCopy* c : stale)
        m.Remove(*c);
    return t;
}

struct ScheduleATotals {
    bool present = false;
    int64_t total = 0;    // before the limit
    int64_t limited = 0;  // line 28
    int64_t stateTaxes = 0;
};

ScheduleATotals CalculateScheduleA(Manager& m, Status status, int64_t agi)
{
    ScheduleATotals t;
    FormCopy* a = m.First("USFSchA");
    if (!a)
        return t;
    t.present = true;
    a->Calc("L2", agi);
    const int64_t floor = PercentOf(std::max<int64_t>(0, agi), 7500);
    a->Calc("L3", floor);
    const int64_t l4 = std::max<int64_t>(0, D(a, "L1") - floor);
    a->Calc("L4", l4);
    const int64_t l9 = Sum(a, {"L5", "L6", "L7", "L8"});
    a->Calc("L9", l9);
    const int64_t l14 = Sum(a, {"L10", "L11", "L12", "L13"});
    a->Calc("L14", l14);
    const int64_t l18 = Sum(a, {"L15", "L16", "L17"});
    a->Calc("L18", l18);
    const int64_t l23 = Sum(a, {"L20", "L21", "L22"});
    a->Calc("L23", l23);
    a->Calc("L24", agi);
    const int64_t l25 = PercentOf(std::max<int64_t>(0, agi), 2000);
    a->Calc("L25", l25);
    const int64_t l26 = std::max<int64_t>(0, l23 - l25);
    a->Calc("L26", l26);
    t.total = l4 + l9 + l14 + l18 + D(a, "L19") + l26 + D(a, "L27");
    t.limited = LimitItemized(status, t.total, l4 + D(a, "L13") + D(a, "L19"), agi);
    a->Calc("L28", t.limited);
    t.stateTaxes = D(a, "L5");
    return t;
}

bool AnyFlag(Manager& m, uint32_t flag)
{
    for (uint16_t id = 1; id <= m.FormCount(); ++id) {
        if (m.Form(id).attributes & FA_INTERNAL)
            continue;
        for (FormCopy* c : m.Copies(id)) {
            for (uint16_t f = 1; f <= c->FieldCount(); ++f) {
                if (c->At(f)->Has(flag))
                    return true;
            }
        }
    }
    return false;
}

// The Form 1040 and the forms that follow from it.
void CalculateReturn(Manager& m)
{
    FormCopy* f = m.Ensure("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    const bool joint = status == Status::Joint;
    const bool separate = status == Status::Separate;

    // Exemptions.
    const bool dependent = f->On("CanBeClaimed");
    f->Calc("L6a", !dependent);
    f->Calc("L6b", joint || (separate && f->On("SpouseNoIncome")));
    const int dependents = f->Int("L6cLived") + f->Int("L6cNotLived") + f->Int("L6cOther");
    f->Calc("L6d", f->Int("L6a") + f->Int("L6b") + dependents);

    // Income.
    const WageTotals wages = CalculateW2(m, f);
    f->Calc("L7", Dollars(wages.wages));
    const InvestmentTotals invest = CalculateScheduleB(m);
    f->Calc("L8a", invest.interest);
    f->Calc("L9", invest.dividends);
    const BusinessTotals business = CalculateBusinesses(m, f);
    f->Calc("L12", business.profit);
    const int64_t l22 = f->Money("L7") + f->Money("L8a") + f->Money("L9") +
                        Sum(f, {"L10", "L11"}) + f->Money("L12") +
                        Sum(f, {"L13", "L14", "L15b", "L16b", "L17", "L18", "L19", "L20b", "L21"});
    f->Calc("L22", l22);

    // Adjusted gross income.
    const SelfEmploymentTotals se = CalculateScheduleSE(m, f, business, wages);
    f->Calc("L27", se.deduction);
    f->Calc("L30", Dollars(invest.penalty));
    const int64_t l32 = Sum(f, {"L23", "L24", "L25", "L26"}) + f->Money("L27") + Sum(f, {"L28", "L29"}) +
                        f->Money("L30") + D(f, "L31a");
    f->Calc("L32", l32);
    const int64_t agi = f->Money("L22") - f->Money("L32");
    f->Calc("L33", agi);
    f->Calc("L34", f->Money("L33"));

    // Deduction and taxable income.
    const bool spouseBoxes = joint || (separate && f->On("SpouseNoIncome"));
    const int boxes = f->On("L35aTP65") + f->On("L35aTPBlind") +
                      (spouseBoxes ? f->On("L35aSP65") + f->On("L35aSPBlind") : 0);
    f->Calc("L35a", boxes);
    const ScheduleATotals itemized = CalculateScheduleA(m, status, f->Money("L34"));
    const int64_t earned = f->Money("L7") + f->Money("L12") - f->Money("L27");
    const int64_t standard = f->On("L35b") ? 0 : StandardDeduction(status, f->Int("L35a"), dependent, earned);
    const bool itemize = itemized.present &&
                         (itemized.limited > standard || f->On("ItemizeAnyway") || f->On("L35b"));
    f->Calc("L36", itemize ? itemized.limited : standard);
    f->Calc("L37", f->Money("L34") - f->Money("L36"));
    f->Calc("L38", Exemptions(status, f->Int("L6d"), f->Money("L34")));
    f->Calc("L39", std::max<int64_t>(0, f->Money("L37") - f->Money("L38")));

    // Tax and credits.
    f->Calc("L40", Tax(status, f->Money("L39")));
    f->Calc("L42", f->Money("L40") + D(f, "L41"));
    const int64_t credits43to46 = Sum(f, {"L43", "L44", "L45", "L46"});
    const int64_t afterCredits = f->Money("L42") - credits43to46;
    f->Calc("L47", RateReductionCredit(status, f->Money("L39"), afterCredits, f->Money("RRCAdvance"), dependent));
    f->Calc("L48", ChildTaxCredit(status, f->Int("CTCKids"), f->Money("L34"), afterCredits - f->Money("L47")));
    const int64_t l51 = credits43to46 + f->Money("L47") + f->Money("L48") + Sum(f, {"L49", "L50"});
    f->Calc("L51", l51);
    f->Calc("L52", std::max<int64_t>(0, f->Money("L42") - f->Money("L51")));

    // Other taxes.
    f->Calc("L53", se.tax);
    f->Calc("L56", Dollars(wages.advanceEIC));
    f->Calc("L58", f->Money("L52") + f->Money("L53") + Sum(f, {"L54", "L55"}) + f->Money("L56") + D(f, "L57"));

    // Payments.
    f->Calc("L59", Dollars(wages.withheld + invest.withheld));
    f->Calc("L62", Dollars(ExcessSocialSecurity(wages.ssTax[0], wages.employers[0]) +
                           ExcessSocialSecurity(wages.ssTax[1], wages.employers[1])));
    f->Calc("L66", f->Money("L59") + Sum(f, {"L60", "L61a"}) + f->Money("L62") + Sum(f, {"L63", "L64", "L65"}));

    // Refund or amount owed; the estimated tax penalty reduces a refund or adds to what is owed.
    const int64_t over = f->Money("L66") - f->Money("L58") - D(f, "L71");
    f->Calc("L67", std::max<int64_t>(0, over));
    f->Calc("L68a", std::max<int64_t>(0, f->Money("L67") - D(f, "L69")));
    f->Calc("L70", std::max<int64_t>(0, -over));
}

void CalculateShortForms(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    const int64_t otherIncome =
        f->Money("L22") - f->Money("L7") - f->Money("L8a") - f->Money("L9");
    const bool noOther = !f->Money("L12") && !D(f, "L10") && !D(f, "L11") && !D(f, "L13") && !D(f, "L14") &&
                         !D(f, "L17") && !D(f, "L18") && !D(f, "L21");
    if (FormCopy* a = m.First("USF1040A")) {
        a->Calc("Wages", f->Money("L7"));
        a->Calc("Interest", f->Money("L8a"));
        a->Calc("Dividends", f->Money("L9"));
        a->Calc("OtherIncome", otherIncome);
        a->Calc("TotalIncome", f->Money("L22"));
        a->Calc("Adjustments", f->Money("L32"));
        a->Calc("AGI", f->Money("L33"));
        a->Calc("Deduction", f->Money("L36"));
        a->Calc("Exemptions", f->Money("L38"));
        a->Calc("TaxableIncome", f->Money("L39"));
        a->Calc("Tax", f->Money("L40"));
        a->Calc("RateReduction", f->Money("L47"));
        a->Calc("ChildTaxCredit", f->Money("L48"));
        a->Calc("OtherCredits", f->Money("L51") - f->Money("L47") - f->Money("L48"));
        a->Calc("TotalTax", f->Money("L58"));
        a->Calc("Withheld", f->Money("L59"));
        a->Calc("OtherPayments", f->Money("L66") - f->Money("L59"));
        a->Calc("TotalPayments", f->Money("L66"));
        a->Calc("Refund", f->Money("L68a"));
        a->Calc("AmountOwed", f->Money("L70"));
        // Only wages, interest, dividends and the like; no itemizing; few adjustments.
        const bool adjustmentsOk = !D(f, "L25") && !D(f, "L26") && !f->Money("L27") && !D(f, "L28") &&
                                   !D(f, "L29") && !f->Money("L30") && !D(f, "L31a");
        a->Calc("Qualifies", noOther && adjustmentsOk && f->Money("L39") < 5000000 && !m.First("USFSchA") &&
                                 !D(f, "L41") && !f->Money("L53"));
    }
    if (FormCopy* ez = m.First("USF1040EZ")) {
        ez->Calc("Wages", f->Money("L7"));
        ez->Calc("Interest", f->Money("L8a"));
        ez->Calc("Unemployment", D(f, "L19"));
        ez->Calc("AGI", f->Money("L33"));
        ez->Calc("DeductionAndExemptions", f->Money("L36") + f->Money("L38"));
        ez->Calc("TaxableIncome", f->Money("L39"));
        ez->Calc("Withheld", f->Money("L59"));
        ez->Calc("RateReduction", f->Money("L47"));
        ez->Calc("EIC", D(f, "L61a"));
        ez->Calc("TotalPayments", f->Money("L59") + D(f, "L61a"));
        ez->Calc("Tax", f->Money("L40"));
        ez->Calc("Refund", f->Money("L68a"));
        ez->Calc("AmountOwed", f->Money("L70"));
        const bool statusOk = status == Status::Single || status == Status::Joint;
        const bool incomeOk = f->Money("L22") == f->Money("L7") + f->Money("L8a") + D(f, "L19") &&
                              f->Money("L8a") <= 40000;
        ez->Calc("Qualifies", statusOk && incomeOk && !f->Int("L6cLived") && !f->Int("L6cNotLived") &&
                                  !f->Int("L6cOther") && !f->Int("L35a") && !f->Money("L32") &&
                                  f->Money("L39") < 5000000 && !m.First("USFSchA"));
    }
}

const char* StatusName(int status)
{
    static const char* const names[] = {"", "Single", "Married filing jointly", "Married filing separately",
                                        "Head of household", "Qualifying widow(er)"};
    return names[std::clamp(status, 0, 5)];
}

// The top rate of the 2001 schedule that taxable income reaches.
double MarginalRate(Status status, int64_t taxable)
{
    if (taxable <= 0)
        return 0.0;
    // The tax of one hundred dollars more, in cents, is the rate in hundredths of a percent.
    const int64_t step = ScheduleTax(status, taxable + 10000) - ScheduleTax(status, taxable);
    return static_cast<double>(step) / 100.0;
}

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
        s->Calc("OtherIncome", f->Money("L22") - f->Money("L7") - f->Money("L8a") - f->Money("L9") - f->Money("L12"));
        s->Calc("TotalIncome", f->Money("L22"));
        s->Calc("Adjustments", f->Money("L32"));
        s->Calc("AGI", f->Money("L33"));
        s->Calc("Deduction", f->Money("L36"));
        s->Calc("Exemptions", f->Money("L38"));
        s->Calc("TaxableIncome", f->Money("L39"));
        s->Calc("Tax", f->Money("L42"));
        s->Calc("Credits", f->Money("L51"));
        s->Calc("OtherTaxes", f->Money("L58") - f->Money("L52"));
        s->Calc("TotalTax", f->Money("L58"));
        s->Calc("Payments", f->Money("L66"));
        s->Calc("Refund", f->Money("L68a"));
        s->Calc("AmountOwed", f->Money("L70"));
        const int64_t agi = f->Money("L33");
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
        w4->Find("City")->DefaultText(Trim(f->Text("City") + " " + f->Text("State") + " " + f->Text("Zip")));
        int allowances = 0;
        for (const char* line : {"LineA", "LineB", "LineC", "LineD", "LineE", "LineF", "LineG"})
            allowances += w4->Int(line);
        w4->Calc("L5", allowances);
    }
    for (FormCopy* x : m.Copies("USF1040X")) {
        for (const char* line : {"AGI", "Deductions", "Exemptions", "TaxableIncome", "Tax", "Credits", "Payments"}) {
            const std::string n(line);
            x->Calc(n + "C", D(x, n + "A") + D(x, n + "B"));
        }
    }
    for (FormCopy* d : m.Copies("FDetails")) {
        int64_t total = 0;
        for (uint16_t i = 0; i < 250; ++i)
            total += d->Money("Amount", i);
        d->Calc("HIDDENTOTAL", total);
    }
}

// Tax of one spouse filing separately, for the comparison worksheet.
int64_t SeparateTax(int64_t income, int64_t deduction, int exemptions)
{
    const int64_t taxable = std::max<int64_t>(0, income - deduction - 290000 * exemptions);
    const int64_t tax = Tax(Status::Separate, taxable);
    return tax - std::min(tax, PercentOf(std::min(taxable, static_cast<int64_t>(600000)), 5000));
}

void CalculateWorksheets(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const Status status = StatusOf(f);
    if (FormCopy* p = m.First("USWPriorYr")) {
        const std::pair<const char*, int64_t> current[] = {
            {"AGI", f->Money("L33")},      {"TaxableIncome", f->Money("L39")}, {"TotalTax", f->Money("L58")},
            {"Payments", f->Money("L66")}, {"Refund", f->Money("L68a")},       {"AmountOwed", f->Money("L70")}};
        for (const auto& [name, value] : current) {
            p->Calc(std::string("CY") + name, value);
            p->Calc(std::string("Diff") + name, value - D(p, std::string("PY") + name));
        }
    }
    if (FormCopy* j = m.First("USWJtVsSep")) {
        int64_t joint = 0, tp = 0, sp = 0;
        if (status == Status::Joint) {
            joint = f->Money("L58");
            // Wages and businesses by owner; everything else, deductions
            // included, split in half; the dependents go with the taxpayer.
            int64_t own[2] = {0, 0};
            for (FormCopy* w2 : m.Copies("USFW2"))
                own[w2->On("Spouse") ? 1 : 0] += w2->Money("Wages");
            for (FormCopy* c : m.Copies("USFSchC"))
                own[c->On("Spouse") ? 1 : 0] += c->Money("L31");
            const int64_t shared = f->Money("L33") - Dollars(own[0]) - Dollars(own[1]);
            const int64_t half = Dollars(shared / 2);
            const bool itemizes = f->Money("L36") != StandardDeduction(status, f->Int("L35a"), false, 0);
            const int64_t deduction = itemizes ? Dollars(f->Money("L36") / 2) : 380000;
            const int kids = f->Int("L6cLived") + f->Int("L6cNotLived") + f->Int("L6cOther");
            tp = SeparateTax(Dollars(own[0]) + half, deduction, 1 + kids);
            sp = SeparateTax(Dollars(own[1]) + shared - half, deduction, 1);
        }
        j->Calc("JointTax", joint);
        j->Calc("TPSepTax", tp);
        j->Calc("SPSepTax", sp);
        j->Calc("SepTotal", tp + sp);
        j->Calc("Savings", tp + sp - joint);
    }
    if (FormCopy* t = m.First("USWTaxCalc")) {
        t->Find("Status")->Default(static_cast<int>(status) - 1);
        t->Find("Wages")->Default(f->Money("L7"));
        t->Find("OtherIncome")->Default(f->Money("L22") - f->Money("L7"));
        t->Find("Adjustments")->Default(f->Money("L32"));
        t->Find("Itemized")->Default(m.First("USFSchA") ? m.First("USFSchA")->Money("L28") : 0);
        t->Find("ExemptionCount")->Default(f->Int("L6d"));
        t->Find("Withholding")->Default(f->Money("L59"));
        const int chosen = t->Find("Status")->GetListSelection();
        const Status next = chosen >= 0 ? static_cast<Status>(chosen + 1) : status;
        const int64_t agi = D(t, "Wages") + D(t, "OtherIncome") - D(t, "Adjustments");
        const int64_t deduction = std::max(D(t, "Itemized"), StandardDeduction2002(next));
        const int64_t exemptions = EXEMPTION_2002 * t->Int("ExemptionCount");
        const int64_t taxable = std::max<int64_t>(0, agi - deduction - exemptions);
        const int64_t tax = Tax2002(next, taxable);
        t->Calc("AGI", agi);
        t->Calc("Deduction", deduction);
        t->Calc("Exemptions", exemptions);
        t->Calc("TaxableIncome", taxable);
        t->Calc("Tax", tax);
        t->Calc("RefundOwe", D(t, "Withholding") - tax);
    }
    if (FormCopy* inv = m.First("USWPREPBINV")) {
        inv->CalcText("ClientName", CombinedNames(f));
        inv->Calc("Total", inv->Money("PrepFee") + inv->Money("OtherFee"));
    }
    if (FormCopy* ral = m.First("USWRALAPP")) {
        ral->CalcText("Name", CombinedNames(f));
        ral->CalcText("SSN", f->Text("SSN"));
        ral->Calc("RefundAmount", f->Money("L68a"));
        ral->Calc("NetLoan", std::max<int64_t>(0, f->Money("L68a") - ral->Money("LoanFee")));
    }
    if (FormCopy* q = m.First("USWEFQual")) {
        const bool overrides = AnyFlag(m, FF_OVERRIDDEN);
        const FormCopy* ef = m.First("USWEFWksht");
        const bool missingSSN = Trim(f->Text("SSN")).empty() || (Joint(f) && Trim(f->Text("SpSSN")).empty());
        const bool missingPIN = ef && !ef->Int("TPSSPIN") && !ef->Int("EROPIN");
        q->Calc("HasOverrides", overrides);
        q->Calc("MissingSSN", missingSSN);
        q->Calc("MissingPIN", missingPIN);
        q->Calc("Qualifies", !overrides && !missingSSN);
    }
    if (FormCopy* avg = m.First("USWAverages")) {
        const FormCopy* a = m.First("USFSchA");
        avg->Calc("AGI", f->Money("L33"));
        avg->Calc("Medical", a ? a->Money("L4") : 0);
        avg->Calc("Taxes", a ? a->Money("L9") : 0);
        avg->Calc("Interest", a ? a->Money("L14") : 0);
        avg->Calc("Gifts", a ? a->Money("L18") : 0);
        avg->Calc("TotalItemized", a ? a->Money("L28") : 0);
    }
    if (FormCopy* fi = m.First("USWFilingInst")) {
        fi->CalcText("ServiceCenter", ServiceCenterOf(ResidentState(f)));
        fi->CalcText("DueDate", "04/15/2002");
        fi->Calc("Refund", f->Money("L68a"));
        fi->Calc("AmountOwed", f->Money("L70"));
        fi->CalcText("PayTo", f->Money("L70") > 0 ? "United States Treasury" : "");
    }
}

// The earned income credit, 2001: a return may qualify below these AGI
// limits (no child, one, two or more) and $2,450 of investment income.
bool MayQualifyForEIC(const FormCopy* f, const InvestmentTotals& invest)
{
    const int64_t earned = f->Money("L7") + f->Money("L12") - f->Money("L27");
    if (earned <= 0 || StatusOf(f) == Status::Separate || f->On("CanBeClaimed"))
        return false;
    const int children = std::min(2, f->Int("L6cLived"));
    static const int64_t limits[] = {1071000, 2828100, 3212100};
    return f->Money("L33") < limits[children] && invest.interest + invest.dividends + D(f, "L8b") <= 245000;
}

void CalculateInterview(Manager& m)
{
    const FormCopy* f = m.First("USF1040");
    FormCopy* iv = m.First("USFInterview");
    if (!f || !iv)
        return;
    InvestmentTotals invest;
    if (const FormCopy* sb = m.First("USFSchB")) {
        invest.interest = sb->Money("L4");
        invest.dividends = sb->Money("L6");
    }
    const bool claimed = D(f, "L61a") > 0;
    const bool may = MayQualifyForEIC(f, invest);
    iv->Calc("EICMsg2", claimed);
    iv->Calc("EICMsg1", !claimed && may);
    iv->Calc("EICMsg3", !claimed && !may);
}

void RunAudit(Manager& m, FormCopy& audit)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return;
    const bool missingName = Trim(f->Text("FName")).empty() || Trim(f->Text("LName")).empty();
    const bool missingSSN = Trim(f->Text("SSN")).empty();
    const bool missingStatus = ChosenStatus(f) == 0;
    const bool missingSpouse = Joint(f) && Trim(f->Text("SpSSN")).empty();
    bool overWages = false;
    for (FormCopy* w2 : m.Copies("USFW2"))
        overWages = overWages || w2->Money("FedWithheld") > w2->Money("Wages");
    const bool noIncome = f->Money("L22") == 0;
    const FormCopy* a = m.First("USFSchA");
    const bool standardLarger = a && f->On("ItemizeAnyway") &&
                                a->Money("L28") < StandardDeduction(StatusOf(f), f->Int("L35a"), f->On("CanBeClaimed"),
                                                                    f->Money("L7") + f->Money("L12") - f->Money("L27"));
    const bool overrides = AnyFlag(m, FF_OVERRIDDEN);
    const bool estimates = AnyFlag(m, FF_ESTIMATED);
    audit.Calc("MissingName", missingName);
    audit.Calc("MissingSSN", missingSSN);
    audit.Calc("MissingFilingStatus", missingStatus);
    audit.Calc("MissingSpouseSSN", missingSpouse);
    audit.Calc("WithholdingOverWages", overWages);
    audit.Calc("NoIncome", noIncome);
    audit.Calc("StandardLarger", standardLarger);
    audit.Calc("HasOverrides", overrides);
    audit.Calc("HasEstimates", estimates);
    const bool red = missingName || missingSSN || missingStatus || missingSpouse || overWages;
    const bool yellow = noIncome || standardLarger || estimates;
    const FormCopy* ef = m.First("USWEFWksht");
    const bool efiling = ef && (ef->On("FedEF") || ef->On("FedStateEF") || ef->On("StateEFOnly"));
    audit.Calc("RedAlerts", red);
    audit.Calc("YellowAlerts", yellow);
    audit.Calc("GreenAlerts", 1);
    audit.Calc("EFAlerts", efiling && (red || estimates));
    audit.Calc("EFQualifiesAlerts", efiling && overrides);
}

// Where the return shows the kind of entry an interview topic asks about.
bool HasData(Manager& m, std::string_view name)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return false;
    if (name == "HaveWages")
        return !m.Copies("USFW2").empty();
    if (name == "HaveInvInc")
        return !m.Copies("USF1099INT").empty() || !m.Copies("USF1099DIV").empty() || f->Money("L8a") ||
               f->Money("L9");
    if (name == "HaveBusInc")
        return !m.Copies("USFSchC").empty();
    if (name == "HaveRentInc")
        return D(f, "L17") != 0;
    if (name == "HavePensions")
        return D(f, "L15a") || D(f, "L16a");
    if (name == "HaveStRefund")
        return D(f, "L10") != 0;
    if (name == "HaveSSB")
        return D(f, "L20a") != 0;
    if (name == "HaveOthInc")
        return D(f, "L21") != 0;
    if (name == "HaveIRA")
        return D(f, "L23") != 0;
    if (name == "HaveEducation")
        return D(f, "L46") || D(f, "L24");
    if (name == "HaveOthAdj")
        return Sum(f, {"L25", "L26", "L28", "L29", "L31a"}) != 0;
    if (name == "HaveTaxes") {
        const FormCopy* a = m.First("USFSchA");
        return a && a->Money("L9") > 0;
    }
    if (name == "HaveChildCare")
        return D(f, "L44") != 0;
    if (name == "HaveChildTax")
        return f->Int("CTCKids") > 0;
    if (name == "HaveUnderPay")
        return D(f, "L71") != 0;
    return false;
}

std::vector<std::string> ResidenceStates(Manager& m)
{
    std::vector<std::string> states;
    const FormCopy* iv = m.First("USFInterview");
    for (std::string_view code : RESIDENCE_STATES) {
        if (iv && iv->On("LivesIn" + std::string(code)))
            states.emplace_back(code);
    }
    const std::string address = ResidentState(m.First("USF1040"));
    if (!address.empty() && std::find(states.begin(), states.end(), address) == states.end())
        states.push_back(address);
    return states;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && formkit::EqualNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

void FederalLogic::Calculate(Manager& m)
{
    CalculateReturn(m);
    CalculateShortForms(m);
    CalculateSummaries(m);
    CalculateWorksheets(m);
    CalculateInterview(m);
}

void FederalLogic::CalculateCopy(Manager& m, FormCopy& copy)
{
    if (formkit::EqualNoCase(copy.Def().name, "USFAudit"))
        RunAudit(m, copy);
}

bool FederalLogic::NamedFlag(Manager& m, std::string_view name, int32_t& value)
{
    const FormCopy* f = m.First("USF1040");
    if (StartsWith(name, "LivesIn")) {
        const std::vector<std::string> states = ResidenceStates(m);
        const std::string rest = formkit::Upper(name.substr(7));
        if (rest == "EFSTATE" || rest == "PBEFSTATE") {
            value = std::any_of(states.begin(), states.end(), [&](const std::string& s) {
                return rest == "EFSTATE" ? InTable(EFILE_STATES, s) : InTable(PIGGYBACK_STATES, s);
            });
            return true;
        }
        if (!InTable(RESIDENCE_STATES, rest))
            return false;
        value = std::find(states.begin(), states.end(), rest) != states.end();
        return true;
    }
    if (StartsWith(name, "Have") && name.size() > 4) {
        const FormCopy* iv = m.First("USFInterview");
        const formkit::Field* field = iv ? iv->Find(name) : nullptr;
        if (!field)
            return false;
        // The interview's answer, or the return already holding such entries.
        const std::string canonical = field->Def().name;
        value = field->On() || HasData(m, canonical);
        return true;
    }
    const std::string key = formkit::Lower(name);
    if (key == "filingstatus") {
        value = ChosenStatus(f);
        return true;
    }
    if (key == "dependents") {
        value = f ? f->Int("L6cLived") + f->Int("L6cNotLived") + f->Int("L6cOther") : 0;
        return true;
    }
    struct Box {
        const char* name;
        const char* field;
    };
    static const Box boxes[] = {{"tp65", "L35aTP65"},   {"tpblind", "L35aTPBlind"}, {"sp65", "L35aSP65"},
                                {"spblind", "L35aSPBlind"}, {"canbeclaimed", "CanBeClaimed"}};
    for (const Box& b : boxes) {
        if (key == b.name) {
            value = f && f->On(b.field);
            return true;
        }
    }
    if (key == "itemizing") {
        const FormCopy* a = m.First("USFSchA");
        value = f && a && f->Money("L36") == a->Money("L28") && a->Money("L28") > 0;
        return true;
    }
    if (key == "needscha") {
        int32_t itemizing = 0;
        NamedFlag(m, "Itemizing", itemizing);
        value = itemizing;
        return true;
    }
    if (key == "needschb") {
        const FormCopy* sb = m.First("USFSchB");
        value = sb && (sb->Money("L4") > 40000 || sb->Money("L6") > 40000 || sb->On("L7aYes") || sb->On("L8Yes"));
        return true;
    }
    if (key == "needschse") {
        value = f && f->Money("L53") > 0;
        return true;
    }
    return false;
}

bool FederalLogic::NamedAmount(Manager& m, std::string_view name, int64_t& value)
{
    const FormCopy* f = m.First("USF1040");
    const std::string key = formkit::Lower(name);
    auto line = [&](const char* field) {
        value = f ? f->Money(field) : 0;
        return true;
    };
    if (key == "refundowe") {
        value = f ? (f->Money("L67") > 0 ? f->Money("L68a") : -f->Money("L70")) : 0;
        return true;
    }
    if (key == "agi" || key == "fedagi")
        return line("L33");
    if (key == "wages")
        return line("L7");
    if (key == "taxableincome")
        return line("L39");
    if (key == "totaltax")
        return line("L58");
    if (key == "totalpayments")
        return line("L66");
    if (key == "staterefund")
        return line("L10");
    if (key == "unemployment")
        return line("L19");
    if (key == "taxablesocialsecurity")
        return line("L20b");
    if (key == "earnedincome") {
        value = f ? f->Money("L7") + f->Money("L12") - f->Money("L27") : 0;
        return true;
    }
    if (key == "usinterest") {
        value = 0;
        for (FormCopy* c : m.Copies("USF1099INT"))
            value += c->Money("USInterest");
        value = Dollars(value);
        return true;
    }
    if (key == "itemizedtotal" || key == "stateincometaxes") {
        const FormCopy* a = m.First("USFSchA");
        value = 0;
        if (a && key == "stateincometaxes")
            value = D(a, "L5");
        else if (a)
            value = a->Money("L4") + a->Money("L9") + a->Money("L14") + a->Money("L18") + D(a, "L19") +
                    a->Money("L26") + D(a, "L27");
        return true;
    }
    return false;
}

bool FederalLogic::NamedText(Manager& m, std::string_view name, std::string& value)
{
    const FormCopy* f = m.First("USF1040");
    const std::string key = formkit::Lower(name);
    if (key == "combnames") {
        value = CombinedNames(f);
        return true;
    }
    if (key == "servicecenter") {
        value = ServiceCenterOf(ResidentState(f));
        return true;
    }
    if (key == "residentstate") {
        value = ResidentState(f);
        return true;
    }
    if (key == "filingstatusname") {
        value = StatusName(ChosenStatus(f));
        return true;
    }
    return false;
}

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
    const int64_t total = (prior ? prior->number : 0) + (depr ? depr->number : 0);
    if (Field* field = copy.Find("PRIOR"))
        field->Restore(field->Def().flags | FF_IMPORTED | FF_HASVALUE, total, 0.0, std::string());
}

}  // namespace federal

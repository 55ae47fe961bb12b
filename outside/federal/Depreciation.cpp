/*
 * Works out each asset's depreciation for 2001 and for the year after, then totals the 2001
 * amounts on the Form 4562 above it. CalculateDepreciation handles the assets of both kinds first,
 * because the totals read the DEPR that CalculateAsset stores. Parent links tie an asset to its
 * Form 4562 and that form to its business.
 */
#include "outside/federal/Depreciation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "outside/federal/FederalTax.h"
#include "outside/formkit/Saturating.h"
#include "outside/formkit/Text.h"

using formkit::Field;
using formkit::FormCopy;
using formkit::Manager;
using formkit::SatAdd;
using formkit::SatSub;

namespace federal {

namespace {

double LifeOf(const FormCopy& asset)
{
    // Takes the leading number of the text, so "27.5" gives 27.5; text without one gives 0, and
    // the asset then gets no depreciation.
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
    // Either link may be absent; the business name is then blank.
    FormCopy* business = form4562 ? m.Own(form4562->GetParentCopy()) : nullptr;
    asset.CalcText("BUSNAME", business ? business->Text("BusinessName") : std::string());

    int day = 0, month = 0, year = 0;
    formkit::DayCountToDmy(asset.Int("DPIS"), day, month, year);
    const int64_t basis = asset.Money("BASIS");
    // What is still to be written off caps both years: a basis of $10,000 with $9,500 taken before
    // leaves $500 for 2001 and the next year together.
    const int64_t left = std::max<int64_t>(0, SatSub(basis, asset.Money("PRIOR")));
    int64_t depr = 0;
    int64_t next = 0;
    // An asset dated after 2001, or one without a life or a basis, keeps zero in both years.
    if (year >= 1900 && year <= 2001 && life > 0.0 && basis > 0) {
        // The year of purchase counts as 1, so an asset of 1999 is in its third year.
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
            // Allows one year beyond the life: with a life of 5, an asset of 1996 is in year 6 and
            // still within, one of 1995 is in year 7 and gets nothing.
            const bool within = recovery <= static_cast<int>(std::ceil(life)) + 1;
            depr = within ? std::min(left, yearly) : 0;
            next = within ? std::min(left - depr, yearly) : 0;
        }
    }
    asset.Calc("DEPR", std::max<int64_t>(0, depr));
    asset.Calc("NYDEPR", std::max<int64_t>(0, next));
}

}  // namespace

void CalculateDepreciation(Manager& m)
{
    for (FormCopy* asset : m.Copies("USWDEPR"))
        CalculateAsset(m, *asset, true);
    for (FormCopy* asset : m.Copies("USWACRS"))
        CalculateAsset(m, *asset, false);
    const uint16_t deprForm = m.FormIdOf("USWDEPR");
    const uint16_t acrsForm = m.FormIdOf("USWACRS");
    for (FormCopy* f4562 : m.Copies("USF4562")) {
        // Summed afresh from the assets under this form, so a form without assets gets zero
        // totals.
        int64_t macrs = 0, acrs = 0;
        for (FormCopy* a : m.ChildrenOf(f4562, deprForm))
            macrs = SatAdd(macrs, a->Money("DEPR"));
        for (FormCopy* a : m.ChildrenOf(f4562, acrsForm))
            acrs = SatAdd(acrs, a->Money("DEPR"));
        f4562->Calc("MACRSTotal", macrs);
        f4562->Calc("ACRSTotal", acrs);
        f4562->Calc("L22", SatAdd(macrs, acrs));
        FormCopy* business = m.Own(f4562->GetParentCopy());
        f4562->CalcText("Business", business ? business->Text("BusinessName") : std::string());
    }
}

}  // namespace federal

/*
 * Builds the depreciation page as one HTML string. BuildDepreciationHtml collects the worksheet
 * copies from the federal module, sorts them, then walks them once, writing a heading whenever the
 * business changes and a subtotal row when it ends. That single pass depends on the sort having
 * put each business's assets side by side. The small helpers read fields by name and answer empty
 * text or 0 for a field that isn't there, so an incomplete worksheet still gets its row.
 */
#include "output/DepreciationHtml.h"

#include <algorithm>

#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "output/ReportHtmlText.h"

namespace {

constexpr int32_t kFieldTextSize = 128;

// Goes up two levels, from the asset to its parent copy to the business. Null at either level
// counts as outside a business.
CTaxFormCopy* BusinessOf(CTaxFormCopy* asset)
{
    CTaxFormCopy* parent = asset ? asset->GetParentCopy() : nullptr;
    return parent ? parent->GetParentCopy() : nullptr;
}

CTaxField* FieldOf(CTaxFormCopy* copy, const char* name)
{
    CFormManager* manager = copy->GetFormManager();
    if (!manager)
        return nullptr;
    // A field id of 0 means the form has no field of that name.
    const uint16_t id = manager->GetFieldId(copy->GetFormId(), name, 0);
    return id ? copy->GetField(id) : nullptr;
}

CString TextOf(CTaxFormCopy* copy, const char* name)
{
    char buffer[kFieldTextSize] = {};
    if (CTaxField* field = FieldOf(copy, name))
        field->GetText(buffer, kFieldTextSize);
    // The last byte is forced to zero so that the text ends inside the buffer whatever GetText
    // wrote.
    buffer[kFieldTextSize - 1] = '\0';
    return buffer;
}

int64_t MoneyOf(CTaxFormCopy* copy, const char* name)
{
    CTaxField* field = FieldOf(copy, name);
    return field ? field->GetMoney() : 0;
}

int32_t DateOf(CTaxFormCopy* copy)
{
    CTaxField* field = FieldOf(copy, "DPIS");
    return field ? field->GetDate() : 0;
}

// The common first part of both orders: outside a business last, then the
// businesses by form id and copy number. 0 within one business.
int CompareBusinesses(CTaxFormCopy* a, CTaxFormCopy* b)
{
    CTaxFormCopy* businessA = BusinessOf(a);
    CTaxFormCopy* businessB = BusinessOf(b);
    if (!businessA)
        return 1;
    if (!businessB)
        return -1;
    if (businessA->GetFormId() != businessB->GetFormId())
        return businessA->GetFormId() < businessB->GetFormId() ? -1 : 1;
    if (businessA->GetCopyNumber() != businessB->GetCopyNumber())
        return businessA->GetCopyNumber() < businessB->GetCopyNumber() ? -1 : 1;
    return 0;
}

// Folds only the ASCII letters, so "Desk" equals "DESK". Other bytes compare as unsigned values
// and go after ASCII, and a name that is the beginning of another goes first, since its ending
// zero is the lower value.
int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const int ca = (*a >= 'A' && *a <= 'Z') ? *a - 'A' + 'a' : static_cast<unsigned char>(*a);
        const int cb = (*b >= 'A' && *b <= 'Z') ? *b - 'A' + 'a' : static_cast<unsigned char>(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

CString Dollars(int64_t cents)
{
    CString text;
    FormatMoney(0, cents, text);
    return "$" + text;
}

struct Sums {
    int64_t basis = 0;
    int64_t prior = 0;
    int64_t depreciation = 0;
};

// Leaves the row open for the caller to close. The label spans the five columns from name to
// method, so five plus three amounts fill the 8 columns of this year's table, and five plus two
// the 7 of next year's.
void AppendSumsRow(CString& html, const char* label, const Sums& sums, bool currentYear)
{
    html += CString("<TR><TD COLSPAN=5 ALIGN=RIGHT><I>") + label + " &nbsp;</I><TD ALIGN=RIGHT>" + Dollars(sums.basis);
    if (currentYear)
        html += "<TD ALIGN=RIGHT>" + Dollars(sums.prior);
    html += "<TD ALIGN=RIGHT>" + Dollars(sums.depreciation);
}

// Answers only the opening tag; the caller adds the link's text and closes it. The target is the
// form's name and the copy number, with the name left empty when the copy has no form manager.
CString LinkTo(CTaxFormCopy* copy)
{
    CString name;
    if (CFormManager* manager = copy->GetFormManager()) {
        char buffer[kFieldTextSize] = {};
        manager->GetFormName(buffer, kFieldTextSize, copy->GetFormId());
        buffer[kFieldTextSize - 1] = '\0';
        name = buffer;
    }
    CString link;
    link.Format("<A HREF=\"taxform:%s,%i\">", static_cast<const char*>(EscapeHtmlText(name)),
                static_cast<int>(copy->GetCopyNumber()));
    return link;
}

}  // namespace

int SortAssetsByName(CTaxFormCopy* a, CTaxFormCopy* b)
{
    if (const int business = CompareBusinesses(a, b))
        return business;
    return CompareNoCase(TextOf(a, "ASSETNAME"), TextOf(b, "ASSETNAME"));
}

int SortAssetsByDate(CTaxFormCopy* a, CTaxFormCopy* b)
{
    if (const int business = CompareBusinesses(a, b))
        return business;
    // Answers 1 for a later date and 0 for an earlier or equal one, which is enough for
    // SortAssets, as it tests only for a positive result. An asset without the date field counts
    // as 0 and goes before the dated ones.
    return DateOf(a) > DateOf(b) ? 1 : 0;
}

void SortAssets(std::vector<CTaxFormCopy*>& assets, BOOL byName)
{
    auto compare = byName ? SortAssetsByName : SortAssetsByDate;
    // b goes before a exactly when the comparison of a with b is positive.
    // Two copies both outside a business compare positive either way, so
    // they are taken as equal: they stay in worksheet order after the rest.
    std::stable_sort(assets.begin(), assets.end(), [compare](CTaxFormCopy* x, CTaxFormCopy* y) {
        // For dates 3 and 5 in one business, x = 3 and y = 5 compare as 1, so x goes first;
        // swapped, the result is 0 and x doesn't. Equal dates give 0 both ways and keep their
        // order.
        return BusinessOf(x) && compare(y, x) > 0;
    });
}

CString BuildDepreciationHtml(CTaxModuleList* modules, int type, BOOL byName)
{
    // Every type except next year's gets this year's layout.
    const bool currentYear = type != REPORT_VIEW_NEXT_YEAR_DEPRECIATION;
    std::vector<CTaxFormCopy*> assets;
    CTaxModule* federal = modules ? modules->GetFederalModule() : nullptr;
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (manager) {
        // The order of the forms matters for ties: equal assets of one business show those of the
        // first form before those of the second.
        for (const char* form : {"USWDEPR", "USWACRS"}) {
            const uint16_t formId = manager->GetFormId(form);
            if (!formId)
                continue;
            const uint16_t count = manager->GetCopyCount(formId);
            // Copy positions count from 1.
            for (uint16_t i = 1; i <= count; ++i)
                if (CTaxFormCopy* copy = manager->GetFormCopyAt(formId, i))
                    assets.push_back(copy);
        }
    }
    SortAssets(assets, byName);

    const char* title = currentYear ? "Depreciation Summary" : "Next Year's Depreciation Summary";
    CString html = CString("<HTML>\r\n<HEAD><TITLE>") + title + "</TITLE></HEAD>\r\n<BODY>\r\n<CENTER>\r\n" +
                   "<P><H2><FONT COLOR=\"#000080\">" + title + "</FONT></H2><P>\r\n<FONT SIZE=2>\r\n";
    html += currentYear ? "<TABLE BORDER=1 CELLPADDING=2 COLS=8>\r\n" : "<TABLE BORDER=1 CELLPADDING=2 COLS=7>\r\n";
    html += "<TR><TH>Asset Name<TH>Date Acquired<TH>Life<TH>Convention<TH>Method<TH>Cost or Basis";
    if (currentYear)
        html += "<TH>Prior Depreciation";
    html += "<TH>Current Depreciation</TR>\r\n";

    Sums group;
    Sums total;
    CTaxFormCopy* lastBusiness = nullptr;
    for (CTaxFormCopy* asset : assets) {
        CTaxFormCopy* business = BusinessOf(asset);
        // Assets outside a business get no row and add nothing to the totals.
        if (!business)
            continue;
        if (business != lastBusiness) {
            // The first business has no group before it to close. The last group is closed after
            // the loop.
            if (lastBusiness) {
                AppendSumsRow(html, "Subtotals", group, currentYear);
                html += "</TR>\r\n";
            }
            group = Sums{};
            lastBusiness = business;
            html += currentYear ? "<TR><TD COLSPAN=8 ALIGN=CENTER>" : "<TR><TD COLSPAN=7 ALIGN=CENTER>";
            // The heading links to the business's own copy, but its name is read from the first
            // asset of the group.
            html += LinkTo(business) + EscapeHtmlText(TextOf(asset, "BUSNAME")) + "</A></TR>\r\n";
        }
        html += "<TR><TD>" + LinkTo(asset) + EscapeHtmlCell(TextOf(asset, "ASSETNAME")) + "</A>";
        html += "<TD ALIGN=CENTER>" + EscapeHtmlCell(TextOf(asset, "DPIS"));
        html += "<TD ALIGN=RIGHT>" + EscapeHtmlCell(TextOf(asset, "LIFE"));
        html += "<TD ALIGN=CENTER>" + EscapeHtmlCell(TextOf(asset, "CONV"));
        html += "<TD ALIGN=CENTER>" + EscapeHtmlCell(TextOf(asset, "METHOD"));
        html += "<TD ALIGN=RIGHT>" + EscapeHtmlText(TextOf(asset, "BASIS"));
        if (currentYear)
            html += "<TD ALIGN=RIGHT>" + EscapeHtmlText(TextOf(asset, "PRIOR"));
        const char* depreciation = currentYear ? "DEPR" : "NYDEPR";
        html += "<TD ALIGN=RIGHT>" + EscapeHtmlText(TextOf(asset, depreciation)) + "</TR>\r\n";

        // The sums use the money values, not the text shown in the row. Prior depreciation stays 0
        // for next year's page, which has no column for it.
        const int64_t basis = MoneyOf(asset, "BASIS");
        const int64_t prior = currentYear ? MoneyOf(asset, "PRIOR") : 0;
        const int64_t amount = MoneyOf(asset, depreciation);
        group.basis += basis;
        group.prior += prior;
        group.depreciation += amount;
        total.basis += basis;
        total.prior += prior;
        total.depreciation += amount;
    }
    // Closes the last business. With no assets listed, the page still ends with a subtotal and a
    // total row, both of zero amounts.
    AppendSumsRow(html, "Subtotals", group, currentYear);
    html += "</TR>\r\n";
    AppendSumsRow(html, "Totals", total, currentYear);
    html += "</TR></TABLE>\r\n</FONT>\r\n</CENTER>\r\n</BODY>\r\n</HTML>\r\n";
    return html;
}

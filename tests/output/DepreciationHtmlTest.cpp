// The depreciation summaries on stand-in modules: grouping by business, the
// two orders and their stability, every entry shown as text, this year's
// eight columns and next year's seven, and copies outside a business.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaxModuleList.h"
#include "core/module/FieldTypes.h"
#include "output/DepreciationHtml.h"
#include "tests/support/FakeFormManager.h"
#include "tests/support/FakeModules.h"

namespace {

// One asset to put on the page. The tests name just the members they care about and leave the rest
// to these defaults, so changing a default changes what several expectations see, such as the
// business heading Shop.
struct Asset {
    std::string name;
    // A day number; zero stands for no date and makes AddAsset write an empty date text.
    int32_t date = 0;
    // In cents: 500000 is a basis of $5,000.00.
    int64_t basis = 0;
    std::string business = "Shop";
    std::string life = "5";
};

class DepreciationHtmlTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("FED");
        m_federal = InitFederal();
        ASSERT_TRUE(theModuleList.NewReturn());
        // The form ids are kept because Business and AddAsset need them to add copies later.
        m_business = m_federal->AddForm({.name = "USWSCHC"});
        m_group = m_federal->AddForm({.name = "USW4562"});
        std::vector<FakeFieldDef> fields;
        for (const char* name : {"BUSNAME", "ASSETNAME", "LIFE", "CONV", "METHOD"})
            fields.push_back({.name = name, .type = FT_TEXT});
        fields.push_back({.name = "DPIS", .type = FT_DATE});
        for (const char* name : {"BASIS", "PRIOR", "DEPR", "NYDEPR"})
            fields.push_back({.name = name, .type = FT_MONEY});
        // Both asset forms get the same field list, so AddAsset can fill either one by the same
        // field names.
        m_depr = m_federal->AddForm({.name = "USWDEPR", .fields = fields});
        m_acrs = m_federal->AddForm({.name = "USWACRS", .fields = fields});
    }

    // Adds a business copy with a group copy below it and returns the group copy. That is the
    // parent to hand to AddAsset; the page finds the business one level further up.
    FakeFormCopy* Business()
    {
        FakeFormCopy* business = m_federal->AddCopy(m_business);
        return m_federal->AddCopy(m_group, business);
    }
    // Writes the text and the values separately, so a test can make them disagree. The field is
    // looked up by name in the copy's own form. Arguments left out are written as zero, so a
    // second call on the same field clears an earlier amount or date.
    void Set(FakeFormCopy* copy, const char* name, const std::string& text, int64_t money = 0, int32_t date = 0)
    {
        FakeField* field = copy->Field(m_federal->GetFieldId(copy->GetFormId(), name, 0));
        field->text = text;
        field->money = money;
        field->date = date;
    }
    FakeFormCopy* AddAsset(CTaxFormCopy* parent, const Asset& asset, bool acrs = false)
    {
        FakeFormCopy* copy = m_federal->AddCopy(acrs ? m_acrs : m_depr, parent);
        Set(copy, "BUSNAME", asset.business);
        Set(copy, "ASSETNAME", asset.name);
        // The text is the bare day number, not a calendar date; the date value beside it is what
        // the date order can sort on.
        Set(copy, "DPIS", asset.date ? std::to_string(asset.date) : "", 0, asset.date);
        Set(copy, "LIFE", asset.life);
        // The division drops any cents, so text and amount agree just for whole dollars: 700 gives
        // "7.00".
        Set(copy, "BASIS", std::to_string(asset.basis / 100) + ".00", asset.basis);
        // The three fixed amounts differ, so a column that reads the wrong field shows up. Sums
        // grow by asset: three assets give 3.00 prior and 6.00 current depreciation.
        Set(copy, "PRIOR", "1.00", 100);
        Set(copy, "DEPR", "2.00", 200);
        Set(copy, "NYDEPR", "3.00", 300);
        return copy;
    }
    // The asset names in page order.
    static std::vector<std::string> Names(const CString& html)
    {
        std::vector<std::string> names;
        const std::string text(html);
        // Asset rows open with a plain cell holding a link. The business heading row has a COLSPAN
        // in its cell and so is not matched.
        for (size_t at = text.find("<TR><TD><A"); at != std::string::npos; at = text.find("<TR><TD><A", at + 1)) {
            // The name lies between the end of the opening A tag and the next closing one. It is
            // returned as it stands in the page, still escaped.
            const size_t open = text.find('>', text.find("<A", at)) + 1;
            names.push_back(text.substr(open, text.find("</A>", open) - open));
        }
        return names;
    }
    CString Page(int type, bool byName) { return BuildDepreciationHtml(&theModuleList, type, byName ? TRUE : FALSE); }

    FakeFormManager* m_federal = nullptr;
    uint16_t m_business = 0;
    uint16_t m_group = 0;
    uint16_t m_depr = 0;
    uint16_t m_acrs = 0;
};

// Counts the places where the part begins. The search moves on by one character, so overlapping
// matches would count too.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST_F(DepreciationHtmlTest, NoAssetsGiveZeroSums)
{
    const std::string html(Page(REPORT_VIEW_DEPRECIATION, true));
    EXPECT_NE(html.find("<TITLE>Depreciation Summary</TITLE>"), std::string::npos);
    // The label spans five columns and three sums follow, which fills the eight columns of this
    // year's page.
    EXPECT_NE(html.find("<TR><TD COLSPAN=5 ALIGN=RIGHT><I>Subtotals &nbsp;</I><TD ALIGN=RIGHT>$0.00"
                        "<TD ALIGN=RIGHT>$0.00<TD ALIGN=RIGHT>$0.00</TR>\r\n"
                        "<TR><TD COLSPAN=5 ALIGN=RIGHT><I>Totals &nbsp;</I><TD ALIGN=RIGHT>$0.00"
                        "<TD ALIGN=RIGHT>$0.00<TD ALIGN=RIGHT>$0.00</TR></TABLE>\r\n"),
              std::string::npos)
        << html;
    // With no business there is still a subtotals row beside the totals row, and just one other
    // row.
    EXPECT_EQ(Count(html, "<TR>"), 3);
}

TEST_F(DepreciationHtmlTest, BusinessesInOrderAndNamesIgnoringCase)
{
    CTaxFormCopy* first = Business();
    CTaxFormCopy* second = Business();
    // The second business gets its asset first, so the page order cannot come from the order in
    // which assets were added.
    AddAsset(second, {.name = "boat", .basis = 500000, .business = "Marina"});
    AddAsset(first, {.name = "truck", .basis = 2000000});
    AddAsset(first, {.name = "Auto", .basis = 1000000}, true);

    const CString byName = Page(REPORT_VIEW_DEPRECIATION, true);
    // By name alone boat would stand between Auto and truck. It comes last because names are
    // sorted within a business, not across the page.
    EXPECT_EQ(Names(byName), (std::vector<std::string>{"Auto", "truck", "boat"}));
    const std::string html(byName);
    EXPECT_LT(html.find(">Shop</A>"), html.find(">Marina</A>"));
    EXPECT_NE(html.find("<TR><TD COLSPAN=8 ALIGN=CENTER><A HREF=\"taxform:USWSCHC,1\">Shop</A></TR>"),
              std::string::npos);
    EXPECT_NE(html.find("<A HREF=\"taxform:USWACRS,1\">Auto</A>"), std::string::npos);
    // Shop: 20,000 + 10,000 basis, 2 x 1.00 prior and 2 x 2.00 current. The asset on the other
    // form counts in the same subtotal.
    EXPECT_NE(html.find("Subtotals &nbsp;</I><TD ALIGN=RIGHT>$30,000.00<TD ALIGN=RIGHT>$2.00<TD ALIGN=RIGHT>$4.00"),
              std::string::npos);
    // Marina adds 5,000, 1.00 and 2.00. The capital T keeps this search from matching a Subtotals
    // row.
    EXPECT_NE(html.find("Totals &nbsp;</I><TD ALIGN=RIGHT>$35,000.00<TD ALIGN=RIGHT>$3.00<TD ALIGN=RIGHT>$6.00"),
              std::string::npos);
    EXPECT_EQ(Count(html, "Subtotals"), 2);
}

TEST_F(DepreciationHtmlTest, SortsAreStable)
{
    CTaxFormCopy* shop = Business();
    const int32_t spring = 731000;
    const int32_t winter = 730900;
    AddAsset(shop, {.name = "a", .date = spring});
    AddAsset(shop, {.name = "b", .date = spring});
    AddAsset(shop, {.name = "c", .date = winter});
    AddAsset(shop, {.name = "undated"});
    AddAsset(shop, {.name = "A", .date = winter});

    // No date is zero and sorts first. Then come c and A, both 730900, and a and b, both 731000,
    // each pair in the order it was added.
    EXPECT_EQ(Names(Page(REPORT_VIEW_DEPRECIATION, false)),
              (std::vector<std::string>{"undated", "c", "A", "a", "b"}));
    // Equal names ignoring case keep their worksheet order too.
    EXPECT_EQ(Names(Page(REPORT_VIEW_DEPRECIATION, true)), (std::vector<std::string>{"a", "A", "b", "c", "undated"}));
}

TEST_F(DepreciationHtmlTest, EveryFieldIsText)
{
    CTaxFormCopy* shop = Business();
    FakeFormCopy* asset = AddAsset(shop, {.name = "<i>&", .business = "A&B <Co>", .life = "<5>"});
    Set(asset, "DPIS", "1<2", 0, 731000);
    Set(asset, "CONV", "\"HY\"");
    Set(asset, "METHOD", "<MACRS>");
    Set(asset, "BASIS", "<1>", 100);
    Set(asset, "PRIOR", "<2>", 0);
    Set(asset, "DEPR", "<3>", 0);

    const std::string html(Page(REPORT_VIEW_DEPRECIATION, true));
    // The search is case-sensitive, so the page's own <I> tags do not count as the raw <i> of the
    // asset name.
    for (const char* raw : {"<i>", "<Co>", "<5>", "1<2", "\"HY\"", "<MACRS>", "<1>", "<2>", "<3>"})
        EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    for (const char* shown : {">A&amp;B &lt;Co&gt;</A>", ">&lt;i&gt;&amp;</A>", "&lt;5&gt;", "1&lt;2", "&quot;HY&quot;",
                              "&lt;MACRS&gt;", "&lt;1&gt;", "&lt;3&gt;"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
}

TEST_F(DepreciationHtmlTest, ColumnsOfEachYearAndEmptyCells)
{
    CTaxFormCopy* shop = Business();
    AddAsset(shop, {.name = "", .life = ""});

    const std::string current(Page(REPORT_VIEW_DEPRECIATION, true));
    EXPECT_NE(current.find("COLS=8"), std::string::npos);
    EXPECT_NE(current.find("<TH>Cost or Basis<TH>Prior Depreciation<TH>Current Depreciation</TR>"), std::string::npos);
    // An empty name still yields a link, with a blank as its text, so the worksheet can be
    // reached. The empty date and life become blank cells.
    EXPECT_NE(current.find("<A HREF=\"taxform:USWDEPR,1\">&nbsp;</A><TD ALIGN=CENTER>&nbsp;<TD ALIGN=RIGHT>&nbsp;"),
              std::string::npos);
    // Asset rows show the field's text without a dollar sign; the sums are formatted from the
    // amounts.
    EXPECT_NE(current.find("<TD ALIGN=RIGHT>1.00<TD ALIGN=RIGHT>2.00</TR>"), std::string::npos);

    const std::string next(Page(REPORT_VIEW_NEXT_YEAR_DEPRECIATION, true));
    EXPECT_NE(next.find("<TITLE>Next Year's Depreciation Summary</TITLE>"), std::string::npos);
    EXPECT_NE(next.find("COLS=7"), std::string::npos);
    EXPECT_NE(next.find("<TR><TD COLSPAN=7 ALIGN=CENTER>"), std::string::npos);
    EXPECT_EQ(next.find("Prior Depreciation"), std::string::npos);
    // Basis is followed directly by next year's amount, the 3.00 from NYDEPR, with no prior column
    // between them.
    EXPECT_NE(next.find("<TD ALIGN=RIGHT>0.00<TD ALIGN=RIGHT>3.00</TR>"), std::string::npos);
    EXPECT_NE(next.find("Totals &nbsp;</I><TD ALIGN=RIGHT>$0.00<TD ALIGN=RIGHT>$3.00</TR>"), std::string::npos);
}

TEST_F(DepreciationHtmlTest, CopiesOutsideABusinessAreLeftOut)
{
    CTaxFormCopy* shop = Business();
    // A group copy with no business above it, in contrast to the one Business returns.
    FakeFormCopy* lone = m_federal->AddCopy(m_group);
    AddAsset(lone, {.name = "no business", .basis = 100});
    AddAsset(nullptr, {.name = "no parent", .basis = 100});
    AddAsset(shop, {.name = "kept", .basis = 700});

    const CString html = Page(REPORT_VIEW_DEPRECIATION, false);
    EXPECT_EQ(Names(html), std::vector<std::string>{"kept"});
    // Rows and sums must agree on what is left out: counting one stray asset would give $8.00,
    // both $9.00.
    EXPECT_NE(std::string(html).find("Totals &nbsp;</I><TD ALIGN=RIGHT>$7.00"), std::string::npos);
}

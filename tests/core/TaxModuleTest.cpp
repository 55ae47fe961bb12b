/*
 * Checks what a loaded CTaxModule answers about its forms, with a FakeFormManager supplying the
 * data. Each test changes forms, copies or links directly in the fake and then asks through the
 * module, so the module's own logic is what gets measured. The largest part concerns linked
 * copies: for a field of an asking copy, the module lists the existing copies that can support it
 * and, if the limit allows, one more entry for a new copy. The other tests cover categories,
 * overridden fields, texts, and the records that go with a deleted copy.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/FakeModules.h"
#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/TaxModuleList.h"

namespace {

// One entry of a supporting-form list: form id, copy number, link word 3,
// parent-only.
using Entry = std::tuple<WORD, WORD, WORD, BOOL>;

// Form 1 asks (field 1 links), forms 2 and 3 support it.
class TaxModuleTest : public FakeModuleTest {
protected:
    // The base fixture must be set up before InitFederal can load the module. A failed assertion
    // here makes GoogleTest skip the test body, so the tests can use the pointers without checking
    // them.
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        m_fake = InitFederal();
        ASSERT_NE(m_fake, nullptr);
        m_module = theModuleList.GetModule(1);
        // Forms are numbered in the order they are added, and the tests rely on it: F1040 is 1, W2
        // is 2 and K1 is 3.
        m_fake->AddForm({.name = "F1040", .fields = {{.name = "Wages"}, {.name = "Other"}}});
        m_fake->AddForm({.name = "W2", .maxCopies = 3, .fields = {{.name = "Box1"}}});
        m_fake->AddForm({.name = "K1", .maxCopies = 10, .fields = {{.name = "Line1"}}});
        m_asking = m_fake->AddCopy(1);
        // A second copy of the same form, so that a supporting copy can belong to a parent other
        // than the asking one.
        m_other = m_fake->AddCopy(1);
    }

    // Reads the whole list the way a caller would: take the count, then fetch entries 1 to count.
    // An entry within the count that cannot be found fails the test.
    std::vector<Entry> Entries()
    {
        std::vector<Entry> entries;
        const WORD count = m_module->CountLinkedCopies(m_asking, 1);
        for (WORD n = 1; n <= count; ++n) {
            Entry e;
            EXPECT_TRUE(m_module->FindLinkedCopy(m_asking, 1, n, &std::get<0>(e), &std::get<1>(e),
                                                 &std::get<2>(e), &std::get<3>(e)));
            entries.push_back(e);
        }
        return entries;
    }

    // Two sides of the same federal module: data is set up through m_fake and read back through
    // m_module. The fixture deletes neither.
    FakeFormManager* m_fake = nullptr;
    CTaxModule* m_module = nullptr;
    FakeFormCopy* m_asking = nullptr;
    FakeFormCopy* m_other = nullptr;
};

// Whose child a supporting copy is.
enum Parent { None, Asking, Other };

struct LinkCase {
    const char* name;
    std::vector<FormLinkRecord> links;  // on field 1 of form 1
    // One element for each copy to add, in order, so the first becomes copy 1. The value only
    // chooses the parent.
    std::vector<Parent> w2Copies;
    std::vector<Parent> k1Copies;
    // Copy number 0 stands for a new copy: {2, 0, 7, FALSE} offers a new W2, with link word 7.
    std::vector<Entry> expected;
};

// The first and last words of the record stay 0. Link(2, 0x2712, 7) links to form 2 with the
// form's own maximum, word 7, and copies of any parent.
FormLinkRecord Link(WORD form, WORD limit, WORD word3 = 0, WORD parentOnly = 0)
{
    return FormLinkRecord{0, form, limit, word3, parentOnly, 0};
}

class LinkedCopiesTest : public TaxModuleTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedCopiesTest, ListsExistingCopiesAndANewOneBelowTheLimit)
{
    const LinkCase& c = GetParam();
    // Links are indexed by field number, and field numbers start at 1.
    m_fake->Form(1).links[1] = c.links;
    auto add = [&](WORD form, const std::vector<Parent>& parents) {
        for (Parent p : parents)
            m_fake->AddCopy(form, p == Asking ? m_asking : p == Other ? m_other : nullptr);
    };
    add(2, c.w2Copies);
    add(3, c.k1Copies);
    EXPECT_EQ(Entries(), c.expected);
    EXPECT_EQ(m_module->CountLinkedCopies(m_asking, 1), c.expected.size());
}

// In MaxCopiesBelow, W2 allows 3 copies and has 2, so both are listed and a new one follows; with
// a third copy the offer disappears. In ParentOnly, the K1 copies belong to the other copy, the
// asking copy and nobody. Only copy 2 qualifies, and it is listed under its real number. It alone
// counts, and 1 is below the limit of 2, so a new copy is offered although three exist.
INSTANTIATE_TEST_SUITE_P(
    Limits, LinkedCopiesTest,
    testing::Values(
        // 0x2712: the form's own maximum (3 for W2), a new copy while below it.
        LinkCase{"MaxCopiesBelow", {Link(2, 0x2712, 7)}, {None, None}, {},
                 {{2, 1, 7, FALSE}, {2, 2, 7, FALSE}, {2, 0, 7, FALSE}}},
        LinkCase{"MaxCopiesReached", {Link(2, 0x2712)}, {None, None, None}, {},
                 {{2, 1, 0, FALSE}, {2, 2, 0, FALSE}, {2, 3, 0, FALSE}}},
        LinkCase{"MaxCopiesNoneYet", {Link(2, 0x2712)}, {}, {}, {{2, 0, 0, FALSE}}},
        // 0x2713: the same maximum, but a new copy is never offered.
        LinkCase{"NoNewBelow", {Link(2, 0x2713)}, {None, None}, {}, {{2, 1, 0, FALSE}, {2, 2, 0, FALSE}}},
        LinkCase{"NoNewNoneYet", {Link(2, 0x2713)}, {}, {}, {}},
        // Any other word is the limit itself.
        LinkCase{"PlainLimitBelow", {Link(3, 2)}, {}, {None}, {{3, 1, 0, FALSE}, {3, 0, 0, FALSE}}},
        LinkCase{"PlainLimitReached", {Link(3, 1)}, {}, {None}, {{3, 1, 0, FALSE}}},
        LinkCase{"PlainLimitZero", {Link(3, 0)}, {}, {}, {}},
        // Plain limit above the form's maximum is still the link's limit.
        LinkCase{"PlainLimitAboveMax", {Link(2, 5)}, {None, None, None}, {},
                 {{2, 1, 0, FALSE}, {2, 2, 0, FALSE}, {2, 3, 0, FALSE}, {2, 0, 0, FALSE}}},
        // Parent-only: copies under the asking copy count, and only they
        // count toward the limit.
        LinkCase{"ParentOnly", {Link(3, 2, 0, 1)}, {}, {Other, Asking, None},
                 {{3, 2, 0, TRUE}, {3, 0, 0, TRUE}}},
        LinkCase{"ParentOnlyReached", {Link(3, 1, 0, 1)}, {}, {Asking, Other}, {{3, 1, 0, TRUE}}},
        LinkCase{"ParentOnlyNoNew", {Link(3, 0x2713, 0, 1)}, {}, {Other, Asking}, {{3, 2, 0, TRUE}}},
        LinkCase{"WithoutParentOnly", {Link(3, 0x2712)}, {}, {Other, Asking, None},
                 {{3, 1, 0, FALSE}, {3, 2, 0, FALSE}, {3, 3, 0, FALSE}, {3, 0, 0, FALSE}}},
        // Entries run across links in link order.
        LinkCase{"TwoLinks", {Link(2, 0x2713, 4), Link(3, 0x2712, 5, 1)}, {None}, {Asking},
                 {{2, 1, 4, FALSE}, {3, 1, 5, TRUE}, {3, 0, 5, TRUE}}},
        LinkCase{"NoLinks", {}, {None}, {None}, {}}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(TaxModuleTest, FindLinkedCopyOutsideTheListAnswersZeros)
{
    // The list has two entries: the W2 copy under the asking copy, and a new one because 1 is
    // below W2's maximum of 3.
    m_fake->Form(1).links[1] = {Link(2, 0x2712, 9, 1)};
    m_fake->AddCopy(2, m_asking);
    ASSERT_EQ(m_module->CountLinkedCopies(m_asking, 1), 2);
    // Tries the place before the list, the first one past its end, and one far beyond.
    for (WORD n : {WORD(0), WORD(3), WORD(100)}) {
        // The outputs start as nonzero, so the zeros checked below must have been written by the
        // failed call.
        WORD form = 1, copy = 1, word3 = 1;
        BOOL parentOnly = TRUE;
        EXPECT_FALSE(m_module->FindLinkedCopy(m_asking, 1, n, &form, &copy, &word3, &parentOnly)) << n;
        EXPECT_EQ(std::make_tuple(form, copy, word3, parentOnly), std::make_tuple(0, 0, 0, FALSE)) << n;
    }
    EXPECT_EQ(m_module->CountLinkedCopies(nullptr, 1), 0);
    EXPECT_EQ(m_module->CountLinkedCopies(m_asking, 2), 0);  // a field without links
}

// A form has a place in each category it belongs to, and places need not follow form numbers.
// FC_FORMS holds form 1 at place 1, form 3 at place 2 and form 2 at place 3; form 2 is also the
// only one in FC_DOCUMENTS.
TEST_F(TaxModuleTest, CategoriesCountPlacesAndFindTheFormAtOne)
{
    m_fake->Form(1).categories = {{FC_FORMS, 1}};
    m_fake->Form(2).categories = {{FC_DOCUMENTS, 1}, {FC_FORMS, 3}};
    m_fake->Form(3).categories = {{FC_FORMS, 2}};
    EXPECT_EQ(m_module->GetCategoryFormCount(FC_FORMS), 3);
    EXPECT_EQ(m_module->GetCategoryFormCount(FC_DOCUMENTS), 1);
    EXPECT_EQ(m_module->GetCategoryFormCount(FC_WORKSHEETS), 0);
    EXPECT_EQ(m_module->GetCategoryForm(FC_FORMS, 2), 3);
    EXPECT_EQ(m_module->GetCategoryForm(FC_FORMS, 3), 2);
    EXPECT_EQ(m_module->GetCategoryForm(FC_DOCUMENTS, 1), 2);
    // Place 4 is past the last one. The answer 0 is free to mean "none" because form numbers start
    // at 1.
    EXPECT_EQ(m_module->GetCategoryForm(FC_FORMS, 4), 0);
    // Place 0 is not a place: forms outside the category are not found by it.
    EXPECT_EQ(m_module->GetCategoryForm(FC_DOCUMENTS, 0), 0);
}

TEST_F(TaxModuleTest, FlaggedFieldIsAnOverriddenFieldOfAnyCopy)
{
    EXPECT_FALSE(m_module->HasFlaggedField());
    FakeFormCopy* k1 = m_fake->AddCopy(3);
    // Other flags must not count, even when combined.
    k1->Field(1)->flags = FF_ESTIMATED | FF_CALCULATED;
    EXPECT_FALSE(m_module->HasFlaggedField());
    // The flag is on the second K1 copy while the first stays without it, so the search has to go
    // on past the first copy.
    m_fake->AddCopy(3)->Field(1)->flags = FF_OVERRIDDEN;
    EXPECT_TRUE(m_module->HasFlaggedField());
}

TEST_F(TaxModuleTest, TextsAndNamedValuesComeFromTheFormManager)
{
    m_fake->namedFlags["HaveWages"] = 1;
    m_fake->namedAmounts["RefundOwe"] = -12345;
    m_fake->namedTexts["CombNames"] = std::string(300, 'x');  // longer than the buffer
    m_asking->copyName = "Acme";
    // One string takes all the answers in turn, so each call must replace the old text and not
    // append to it.
    CString text;
    m_module->GetFormName(text, 2);
    EXPECT_EQ(text, "W2");
    // The form comes first, then the field: field 2 of form 1 is "Other".
    m_module->GetFieldName(text, 1, 2);
    EXPECT_EQ(text, "Other");
    m_module->GetFormTitle(text, 3);
    EXPECT_EQ(text, "Title of K1");
    m_module->GetFormDescription(text, 3);
    EXPECT_EQ(text, "About K1");
    m_module->GetDisplayName(text);
    EXPECT_EQ(text, "FEDERAL");
    m_module->GetCopyName(text, m_asking);
    EXPECT_EQ(text, "Acme");
    m_module->GetText(text, "CombNames");
    // The 300 characters set above are cut to 255, not refused.
    EXPECT_EQ(text.GetLength(), 255);
    EXPECT_EQ(m_module->GetFlag("HaveWages"), 1);
    // A name the form manager does not know gives 0, the same as a flag that is not set.
    EXPECT_EQ(m_module->GetFlag("Unknown"), 0);
    EXPECT_EQ(m_module->GetAmount("RefundOwe"), -12345);
}

TEST_F(TaxModuleTest, DeletingACopyTakesItsSupportingDetailsAlone)
{
    const WORD form = m_fake->AddForm({.name = "Sch1099b", .fields = {{.name = "Proceeds"}}});
    // With number 100, the records of copies 1000 and 010 become near misses that a loose
    // comparison of names would also delete.
    m_fake->SetNextCopyNumber(form, 100);
    FakeFormCopy* copy100 = m_fake->AddCopy(form);
    // The record names below have 100 written into them, so the test makes no sense with another
    // number.
    ASSERT_EQ(copy100->GetCopyNumber(), 100);
    const BYTE body[] = {1, 2, 3};
    for (const char* name : {"DL_FEDERAL_Sch1099b_100_Proceeds_000", "DN_FEDERAL_SCH1099B_100_PROCEEDS_000",
                             "DL_FEDERAL_SCH1099B_1000_PROCEEDS_000", "DL_FEDERAL_SCH1099B_010_PROCEEDS_000",
                             "DL_CA_SCH1099B_100_PROCEEDS_000", "FORMDATA_FEDERAL_SCH1099B_100"})
        ASSERT_TRUE(theReturnFile.WriteRecord(name, body, sizeof body));

    // Of the six records only the DL_ and DN_ details of federal copy 100 may go. The others each
    // differ in one part of the name: the copy number, the module (CA), or the kind of record
    // (FORMDATA).
    m_module->DeleteFormCopy(copy100);
    EXPECT_EQ(m_fake->GetFormCopy(form, 100), nullptr);
    EXPECT_FALSE(theReturnFile.HasRecord("DL_FEDERAL_SCH1099B_100_PROCEEDS_000"));
    EXPECT_FALSE(theReturnFile.HasRecord("DN_FEDERAL_SCH1099B_100_PROCEEDS_000"));
    for (const char* kept : {"DL_FEDERAL_SCH1099B_1000_PROCEEDS_000", "DL_FEDERAL_SCH1099B_010_PROCEEDS_000",
                             "DL_CA_SCH1099B_100_PROCEEDS_000", "FORMDATA_FEDERAL_SCH1099B_100"})
        EXPECT_TRUE(theReturnFile.HasRecord(kept)) << kept;
}

}  // namespace

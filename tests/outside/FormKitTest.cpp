// The table-driven form manager, reached only through CFormManager,
// CTaxFormCopy and CTaxField as the program reaches a module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "outside/formkit/Saturating.h"
#include "outside/formkit/Text.h"
#include "tests/outside/ModuleTestHelpers.h"
#include "tests/outside/TestModule.h"

namespace {

// Each test starts from a fresh manager holding a new return and walks from it to a form's copies
// and from a copy to its fields, checking what the calls give back. Forms and fields are named by
// small ids looked up by name, where 0 means there is none, and copies are reached either by a
// lasting number or by a position counted from 1. Values put in through the Enter helpers are
// followed by the calculation, while values set straight on a field are not until Changed is
// called. Tests of saving feed the bytes of one manager to another, and FinishLoad closes the load
// before parents and totals are checked.
class FormKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.reset(CreateTestManager());
        // A fatal failure here keeps the test body from running, so the tests can count on the
        // return and its required TParent copy.
        ASSERT_TRUE(m->NewReturn());
        parentForm = m->GetFormId("TParent");
        childForm = m->GetFormId("TChild");
        grandForm = m->GetFormId("TGrand");
        docForm = m->GetFormId("TDoc");
    }
    // The index is a position among the copies there are, not a copy number; the two part once a
    // copy in the middle is deleted.
    CTaxFormCopy* Parent(uint16_t index = 1) { return m->GetFormCopyAt(parentForm, index); }
    // The copy is made first and only then hung under its parent, so the parent's own limit on
    // children is not applied here. A third child under one parent stays until UpdateFormCopy
    // looks at it.
    CTaxFormCopy* ChildOf(CTaxFormCopy* parent)
    {
        CTaxFormCopy* child = m->AddFormCopy(childForm, 1);
        // AddFormCopy gives null once the form is at its limit, and the null goes back to the
        // caller.
        if (child)
            child->SetParentCopy(parent);
        return child;
    }

    ManagerPtr m;
    // Zero is also what GetFormId gives for an unknown name, so an id that was never looked up
    // means no form.
    uint16_t parentForm = 0, childForm = 0, grandForm = 0, docForm = 0;
};

TEST_F(FormKit, FormsAndFieldsAreFoundByNameIgnoringCase)
{
    EXPECT_EQ(m->GetFormCount(), 4);
    EXPECT_EQ(m->GetFormId("TPARENT"), parentForm);
    EXPECT_EQ(m->GetFormId("tparent"), parentForm);
    EXPECT_EQ(m->GetFormId("NoSuchForm"), 0);
    EXPECT_EQ(m->GetFormId(nullptr), 0);

    // Same-named fields are told apart by their index.
    const uint16_t s0 = m->GetFieldId(parentForm, "status", 0);
    const uint16_t s2 = m->GetFieldId(parentForm, "STATUS", 2);
    EXPECT_NE(s0, 0);
    // Fields of one name have ids in a row, so the third Status is two past the first.
    EXPECT_EQ(s2, s0 + 2);
    // Status has indexes 0 to 2; an index on either side of that range finds nothing rather than
    // the nearest field.
    EXPECT_EQ(m->GetFieldId(parentForm, "Status", 3), 0);
    EXPECT_EQ(m->GetFieldId(parentForm, "Status", -1), 0);
    EXPECT_EQ(m->GetFieldId(0, "Status", 0), 0);
    EXPECT_EQ(Parent()->GetField(s2)->GetFieldIndex(), 2);

    char text[64];
    m->GetFieldName(text, sizeof text, parentForm, s2);
    EXPECT_STREQ(text, "Status");
    m->GetFormName(text, sizeof text, parentForm);
    EXPECT_STREQ(text, "TParent");
    // Texts are cut to the lent buffer and terminated.
    char small[5];
    // Five bytes hold four characters and the terminator.
    m->GetFormTitle(small, sizeof small, parentForm);
    EXPECT_STREQ(small, "Pare");
    // There are only four forms, so 99 names none. The buffer still holds "TParent" from above,
    // and the empty result shows that it is written even then.
    m->GetFormDescription(text, sizeof text, 99);
    EXPECT_STREQ(text, "");
    m->GetFormHelpTopic(text, sizeof text, parentForm);
    EXPECT_STREQ(text, "parent_help");
}

TEST_F(FormKit, CopiesKeepTheirNumbersWhileIndexesFollowTheCopiesThereAre)
{
    // The required copy exists from the new return on, and cannot be lost to the user.
    ASSERT_EQ(m->GetCopyCount(parentForm), 1);
    EXPECT_TRUE(Parent()->TestFlags(CF_REQUIRED));
    EXPECT_TRUE(m->HasFormAttribute(parentForm, FA_ALWAYSCOPY));
    EXPECT_FALSE(m->HasFormAttribute(docForm, FA_ALWAYSCOPY));

    CTaxFormCopy* d1 = m->AddFormCopy(docForm, 1);
    CTaxFormCopy* d2 = m->AddFormCopy(docForm, 1);
    CTaxFormCopy* d3 = m->AddFormCopy(docForm, 1);
    ASSERT_TRUE(d1 && d2 && d3);
    EXPECT_EQ(d1->GetCopyNumber(), 1);
    EXPECT_EQ(d3->GetCopyNumber(), 3);
    EXPECT_FALSE(d2->TestFlags(CF_REQUIRED));

    // Deleting number 2 leaves numbers 1 and 3. Number 3 keeps its number but moves from position
    // 3 to position 2, so lookups by number and by position now give different answers.
    m->DeleteFormCopy(d2);
    ASSERT_EQ(m->GetCopyCount(docForm), 2);
    EXPECT_EQ(m->GetFormCopy(docForm, 2), nullptr);
    EXPECT_EQ(m->GetFormCopy(docForm, 3), d3);
    EXPECT_EQ(d3->GetCopyIndex(), 2);
    EXPECT_EQ(m->GetFormCopyAt(docForm, 2), d3);
    EXPECT_EQ(m->GetFormCopyAt(docForm, 3), nullptr);
    EXPECT_EQ(m->GetFormCopyAt(docForm, 0), nullptr);
    // A new copy takes the next number after the highest.
    EXPECT_EQ(m->AddFormCopy(docForm, 1)->GetCopyNumber(), 4);

    // The form's limit holds for new copies.
    EXPECT_EQ(m->GetMaxCopies(docForm), 5);
    // Numbers 1, 3 and 4 are left, so two more copies fit and the next is refused. The limit
    // counts the copies there are, not the highest number, which has reached 6 by then.
    EXPECT_NE(m->AddFormCopy(docForm, 1), nullptr);
    EXPECT_NE(m->AddFormCopy(docForm, 1), nullptr);
    EXPECT_EQ(m->AddFormCopy(docForm, 1), nullptr);
    EXPECT_EQ(m->AddFormCopy(0, 1), nullptr);

    // A copy of another manager, or one already gone, is left alone.
    ManagerPtr other(CreateTestManager());
    other->NewReturn();
    // Both managers come from the same module and use the same ids, so only the copy itself tells
    // whose it is.
    m->DeleteFormCopy(other->GetFormCopyAt(other->GetFormId("TParent"), 1));
    EXPECT_EQ(other->GetCopyCount(other->GetFormId("TParent")), 1);
    EXPECT_EQ(m->GetCopyCount(parentForm), 1);
}

TEST_F(FormKit, FlagsOfFieldsAndCopies)
{
    CTaxFormCopy* p = Parent();
    CTaxField* total = FieldOf(m.get(), p, "Total");
    CTaxField* amount = FieldOf(m.get(), p, "Amount");
    EXPECT_TRUE(total->TestFlags(FF_CALCULATED));
    EXPECT_FALSE(amount->TestFlags(FF_CALCULATED));
    EXPECT_TRUE(total->TestFlags(FF_SUPPORTFORM));

    // FF_ENTERED is a mask of several bits: setting it turns on both FF_HASVALUE and
    // FF_USERENTERED.
    amount->SetFlags(FF_ENTERED, 1);
    EXPECT_TRUE(amount->TestFlags(FF_HASVALUE));
    EXPECT_TRUE(amount->TestFlags(FF_USERENTERED));
    amount->SetFlags(FF_ENTERED, 0);
    // TestFlags on a mask is true if one of its bits is set, so false here means that clearing the
    // mask took all of them away.
    EXPECT_FALSE(amount->TestFlags(FF_ENTERED));

    p->SetFlags(CF_STORED, 1);
    EXPECT_TRUE(p->TestFlags(CF_HASENTRIES));
    // With CF_CHANGED set and CF_OPEN clear, the combined test still holds. A mask asks for at
    // least one of its bits, not for all of them.
    EXPECT_TRUE(p->TestFlags(CF_OPEN | CF_CHANGED));
    EXPECT_FALSE(p->TestFlags(CF_OPEN));
    // CF_STORED brought both the change mark and the entries mark. Clearing the first must leave
    // the second, as the copy still has entries.
    p->SetFlags(CF_CHANGED, 0);
    EXPECT_FALSE(p->TestFlags(CF_CHANGED));
    EXPECT_TRUE(p->TestFlags(CF_HASENTRIES));
}

TEST_F(FormKit, ACalculatedFieldFollowsItsSourcesUnlessOverridden)
{
    CTaxFormCopy* p = Parent();
    EnterMoney(m.get(), p, "Amount", 10000);
    CTaxFormCopy* c = ChildOf(p);
    EnterMoney(m.get(), c, "Value", 2550);
    CTaxField* total = FieldOf(m.get(), p, "Total");
    // Total is the copy's own Amount plus the Value of its children, in hundredths: 10000 + 2550 =
    // 12550.
    EXPECT_EQ(total->GetMoney(), 12550);

    // An overridden value stays until the override is cleared.
    total->SetMoney(99900);
    // The flag has to be on before Changed is called, or the calculation that follows would put
    // the sum back in place of 99900.
    total->SetFlags(FF_OVERRIDDEN, 1);
    total->Changed();
    EnterMoney(m.get(), c, "Value", 100);
    EXPECT_EQ(total->GetMoney(), 99900);
    // Clearing the flags alone does not bring the sum back; the call of Changed after it does. The
    // sum then takes in the Value entered meanwhile: 10000 + 100 = 10100.
    total->SetFlags(FF_OVERRIDDEN | FF_ENTERED, 0);
    total->Changed();
    EXPECT_EQ(total->GetMoney(), 10100);
}

TEST_F(FormKit, RadioGroupsKeepOneMemberSelected)
{
    CTaxFormCopy* p = Parent();
    const uint16_t a = m->GetFieldId(parentForm, "Status", 0);
    const uint16_t b = m->GetFieldId(parentForm, "Status", 1);
    const uint16_t amount = m->GetFieldId(parentForm, "Amount", 0);
    EXPECT_EQ(p->GetField(a)->GetType(), FT_RADIO);
    // The result is a group number, and fields sharing it exclude each other. Zero stands for a
    // field outside every group and also for an id the form does not have, such as 999.
    EXPECT_GT(p->IsInGroup(a), 0);
    EXPECT_EQ(p->IsInGroup(a), p->IsInGroup(b));
    EXPECT_EQ(p->IsInGroup(amount), 0);
    EXPECT_EQ(p->IsInGroup(999), 0);

    p->SelectInGroup(a, 1);
    EXPECT_TRUE(p->GetField(a)->GetCheck());
    // Selecting b clears a without a call for a.
    p->SelectInGroup(b, 1);
    EXPECT_FALSE(p->GetField(a)->GetCheck());
    EXPECT_TRUE(p->GetField(b)->GetCheck());
    // Deselecting the chosen member picks no other in its place, so a group may have nothing
    // selected.
    p->SelectInGroup(b, 0);
    EXPECT_FALSE(p->GetField(b)->GetCheck());
    // Not a group member: nothing happens.
    p->SelectInGroup(amount, 1);
    EXPECT_EQ(p->GetField(amount)->GetMoney(), 0);
}

TEST_F(FormKit, ListsOfferItemsAndShowValues)
{
    CTaxField* color = FieldOf(m.get(), Parent(), "Color");
    ASSERT_EQ(color->GetType(), FT_LIST);
    EXPECT_EQ(color->GetListCount(), 3);
    // Items count from 0, so a list without a choice has to report a negative selection.
    EXPECT_LT(color->GetListSelection(), 0);
    char text[32];
    color->GetListItemText(1, text, sizeof text);
    EXPECT_STREQ(text, "Green");
    // An item has two texts: the one offered to the user, "Green", and the one the field holds as
    // its value, "G".
    color->GetListValueText(1, text, sizeof text);
    EXPECT_STREQ(text, "G");
    // Three items have indexes 0 to 2, so 3 is just past the end and gives an empty text.
    color->GetListItemText(3, text, sizeof text);
    EXPECT_STREQ(text, "");

    color->SetListSelection(2);
    EXPECT_EQ(color->GetListSelection(), 2);
    // The field's own text is the value text of the chosen item, not the text offered.
    EXPECT_EQ(TextOf(color), "B");
    // A selection past the end takes the earlier choice away instead of leaving item 2 in place.
    color->SetListSelection(7);
    EXPECT_LT(color->GetListSelection(), 0);
    // Text set on a list is matched against the offered texts without regard to case, so "green"
    // finds item 1.
    color->SetText("green");
    EXPECT_EQ(color->GetListSelection(), 1);
}

TEST_F(FormKit, LimitsAndValuesByType)
{
    CTaxFormCopy* p = Parent();
    CTaxField* count = FieldOf(m.get(), p, "Count");
    EXPECT_EQ(count->GetIntegerMin(), 0);
    EXPECT_EQ(count->GetIntegerMax(), 10);
    CTaxField* amount = FieldOf(m.get(), p, "Amount");
    EXPECT_LT(amount->GetMoneyMin(), 0);
    // Money is counted in hundredths, so the largest entry is 999,999,999.99.
    EXPECT_EQ(amount->GetMoneyMax(), 99999999999);
    CTaxField* value = FieldOf(m.get(), ChildOf(p), "Value");
    EXPECT_EQ(value->GetMoneyMin(), 0);

    // Each row puts a text into a field and gives the text expected back. Extra decimals are cut,
    // not rounded, so -1,234.567 gives -1,234.56. A number is read up to the first character that
    // does not fit, and a date without a year falls in 2001.
    struct Case {
        const char* field;
        const char* in;
        const char* out;
    } cases[] = {
        {"Amount", "-1,234.567", "-1,234.56"},
        {"Amount", "12", "12.00"},
        {"Count", " 7x", "7"},
        {"When", "2/29/2000", "02/29/2000"},
        {"When", "2/29/2001", ""},
        {"When", "12/31", "12/31/2001"},
        {"When", "1/5/03", "01/05/2003"},
        {"When", "various", "Various"},
        {"Flag", "X", "X"},
        {"Flag", "", ""},
        {"Name", "Acme & Sons", "Acme & Sons"},
    };
    // The rows share one copy and run in order, so a field still holds the value of an earlier
    // row. That gives the empty results their meaning: 2/29/2001, a day that does not exist, must
    // clear the 02/29/2000 set just before.
    for (const Case& c : cases) {
        CTaxField* f = FieldOf(m.get(), p, c.field);
        f->SetText(c.in);
        EXPECT_EQ(TextOf(f), c.out) << c.field << " " << c.in;
    }
    CTaxField* when = FieldOf(m.get(), p, "When");
    when->SetText("1/1/2001");
    EXPECT_EQ(when->GetDate(), 730485);
    // 2001 has 365 days, so 364 days after January 1 is its last day.
    when->SetDate(730485 + 364);
    EXPECT_EQ(TextOf(when), "12/31/2001");
    // A day before the count begins is stored as 0, the value of a field without a date.
    when->SetDate(-7);
    EXPECT_EQ(when->GetDate(), 0);

    // A long text is kept to what a field holds.
    CTaxField* name = FieldOf(m.get(), p, "Name");
    // 400 characters go in and the first 255 are kept.
    name->SetText(std::string(400, 'a').c_str());
    EXPECT_EQ(TextOf(name).size(), 255u);
}

TEST(FormKitMoney, ArithmeticHoldsAtTheEndsOfTheRange)
{
    using formkit::SatAdd;
    using formkit::SatMul;
    using formkit::SatSub;
    using formkit::SatSum;
    // The two ends are not mirror images: negating kMin would give one more than kMax. This is why
    // 0 - kMin and kMin * -1 are both held at kMax.
    constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
    struct Case {
        int64_t got, expected;
    };
    // SatSum holds the running sum at the ends after every term, so the order of terms counts. For
    // {kMax, kMax, kMin} the second term leaves kMax and the third gives -1, although the exact
    // sum is kMax - 1. For {kMin, -1, 5} the sum stays at kMin and then rises by 5.
    const Case cases[] = {
        {SatAdd(2, 3), 5},           {SatAdd(kMax, 1), kMax},      {SatAdd(kMin, -1), kMin},
        {SatAdd(kMax, kMin), -1},    {SatSub(2, 3), -1},           {SatSub(kMin, 1), kMin},
        {SatSub(0, kMin), kMax},     {SatSub(kMax, -1), kMax},     {SatMul(-4, 5), -20},
        {SatMul(kMax, 2), kMax},     {SatMul(kMin, -1), kMax},     {SatMul(kMax, -2), kMin},
        {SatSum({kMax, kMax, kMin}), -1}, {SatSum({1, 2, 3}), 6}, {SatSum({kMin, -1, 5}), kMin + 5},
    };
    // The cases carry no names, so the index is what identifies a failing one.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST_F(FormKit, LinksDescribeTheSupportingForms)
{
    const uint16_t total = m->GetFieldId(parentForm, "Total", 0);
    ASSERT_EQ(m->GetFormLinkCount(parentForm, total), 2);
    EXPECT_EQ(m->GetFormLinkCount(parentForm, m->GetFieldId(parentForm, "Amount", 0)), 0);
    FormLinkRecord r;
    // The record is filled with a nonzero pattern first, so a member that GetFormLink failed to
    // write would show up in the checks below.
    std::memset(&r, 0xAB, sizeof r);
    m->GetFormLink(&r, parentForm, total, 1);
    EXPECT_EQ(r.formId, childForm);
    EXPECT_EQ(r.copyLimit, 2);
    EXPECT_EQ(r.handBack, 7);
    EXPECT_EQ(r.parentOnly, 1);
    // Links count from 1. The same record is used again, so formId, copyLimit and parentOnly must
    // all be written anew and not keep what the first link left there.
    m->GetFormLink(&r, parentForm, total, 2);
    EXPECT_EQ(r.formId, docForm);
    EXPECT_EQ(r.copyLimit, FLR_LIMIT_MAXCOPIES_NONEW);
    EXPECT_EQ(r.parentOnly, 0);
    // One past the last link gives form id 0, which a caller can use to end a walk over the links.
    m->GetFormLink(&r, parentForm, total, 3);
    EXPECT_EQ(r.formId, 0);
}

TEST_F(FormKit, ParentsChildrenAndDependents)
{
    EXPECT_TRUE(m->IsChildForm(childForm));
    EXPECT_FALSE(m->IsChildForm(parentForm));
    EXPECT_TRUE(m->IsParentForm(parentForm, childForm));
    EXPECT_FALSE(m->IsParentForm(childForm, parentForm));
    EXPECT_EQ(m->GetParentFormCount(childForm), 1);
    EXPECT_EQ(m->GetParentFormAt(childForm, 1), parentForm);
    EXPECT_EQ(m->GetParentFormAt(childForm, 2), 0);
    // This is the same limit of 2 that the Total field's link to the child form reports. A form
    // that is no parent of the child form gets 0.
    EXPECT_EQ(m->GetMaxChildCopies(parentForm, childForm), 2);
    EXPECT_EQ(m->GetMaxChildCopies(docForm, childForm), 0);
    EXPECT_FALSE(m->HasFederalParent(childForm));

    CTaxFormCopy* p1 = Parent();
    CTaxFormCopy* p2 = m->AddFormCopy(parentForm, 1);
    CTaxFormCopy* a = ChildOf(p1);
    CTaxFormCopy* b = ChildOf(p1);
    CTaxFormCopy* c = ChildOf(p2);
    EXPECT_EQ(a->GetParentCopy(), p1);
    EXPECT_EQ(m->GetChildCopyCount(p1, childForm), 2);
    // Positions of children count from 1 within their own parent, so the child of p2 does not
    // shift them.
    EXPECT_EQ(m->GetChildCopyAt(p1, childForm, 2), b);
    EXPECT_EQ(m->GetChildCopyAt(p1, childForm, 3), nullptr);
    EXPECT_EQ(m->GetChildCopyCount(nullptr, childForm), 0);

    // A child copy beyond its parent's limit is handed back and goes.
    CTaxFormCopy* surplus = ChildOf(p1);
    EXPECT_EQ(m->GetChildCopyCount(p1, childForm), 3);
    // The limit is applied here and not when the child was linked: three children become two, and
    // surplus must not be used afterwards. The same call on a, which is within the limit, removes
    // nothing.
    m->UpdateFormCopy(surplus);
    EXPECT_EQ(m->GetChildCopyCount(p1, childForm), 2);
    m->UpdateFormCopy(a);
    EXPECT_EQ(m->GetChildCopyCount(p1, childForm), 2);

    // Deleting a copy takes its dependents along, down the generations.
    CTaxFormCopy* g = m->AddFormCopy(grandForm, 1);
    g->SetParentCopy(a);
    // Only the direct children a and b are counted. The copy g is a dependent of a and does not
    // show up under p1.
    EXPECT_EQ(m->GetDependentCopyCount(p1), 2);
    EXPECT_EQ(m->GetDependentCopyAt(p1, 1), a);
    EXPECT_EQ(m->GetDependentCopyCount(a), 1);
    EXPECT_EQ(m->GetDependentCopyAt(a, 2), nullptr);
    // This removes p1, a and b, and g along with a, so those pointers are dead from here on. What
    // is left is p2 and its child c, which moves up to position 1.
    m->DeleteFormCopy(p1);
    EXPECT_EQ(m->GetCopyCount(parentForm), 1);
    EXPECT_EQ(m->GetCopyCount(childForm), 1);
    EXPECT_EQ(m->GetCopyCount(grandForm), 0);
    EXPECT_EQ(m->GetFormCopyAt(childForm, 1), c);
    EXPECT_EQ(c->GetParentCopy(), p2);

    // A scratch copy is discarded at once, with what hangs under it.
    CTaxFormCopy* scratch = ChildOf(p2);
    // The grandchild is not kept in a variable, since it disappears together with scratch.
    m->AddFormCopy(grandForm, 1)->SetParentCopy(scratch);
    m->DiscardFormCopy(scratch);
    EXPECT_EQ(m->GetChildCopyCount(p2, childForm), 1);
    EXPECT_EQ(m->GetCopyCount(grandForm), 0);
}

TEST_F(FormKit, CategoriesPlaceTheForms)
{
    // The result is a position counted from 1 within the category, and 0 means that the form is
    // not in it.
    EXPECT_EQ(m->GetFormCategoryIndex(parentForm, FC_FORMS), 1);
    EXPECT_EQ(m->GetFormCategoryIndex(parentForm, FC_DOCUMENTS), 0);
    EXPECT_EQ(m->GetFormCategoryIndex(docForm, FC_DOCUMENTS), 1);
    // Categories can be joined into one mask; the child form is in none of these three.
    EXPECT_EQ(m->GetFormCategoryIndex(childForm, FC_FORMS | FC_DOCUMENTS | FC_WORKSHEETS), 0);
}

TEST_F(FormKit, NamedValuesReachModuleWideFields)
{
    ASSERT_NE(m->GetNamedField("Flag"), nullptr);
    // A module-wide name leads to the very field object of the copy, so setting it changes the
    // form itself.
    EXPECT_EQ(m->GetNamedField("flag"), FieldOf(m.get(), Parent(), "Flag"));
    EXPECT_EQ(m->GetNamedField("Amount"), nullptr);  // not module-wide
    EXPECT_EQ(m->GetNamedField("NoSuchName"), nullptr);
    EXPECT_EQ(m->GetNamedFlag("Flag"), 0);
    m->GetNamedField("Flag")->SetCheck(1);
    EXPECT_EQ(m->GetNamedFlag("FLAG"), 1);

    EnterText(m.get(), Parent(), "Name", "Pat Doe");
    char text[256];
    // The module's name for a value need not be the field's own name: "ParentName" reads the field
    // called Name.
    m->GetNamedText(text, sizeof text, "ParentName");
    EXPECT_STREQ(text, "Pat Doe");
    m->GetNamedText(text, sizeof text, "Unknown");
    EXPECT_STREQ(text, "");
    char copyName[COPY_NAME_SIZE];
    Parent()->GetCopyName(copyName, sizeof copyName);
    // The copy's name is built from the Name entered in it, so it follows that entry.
    EXPECT_STREQ(copyName, "Parent Pat Doe");

    // A computed flag of the module's logic.
    EXPECT_EQ(m->GetNamedFlag("HaveDocs"), 0);
    m->AddFormCopy(docForm, 1);
    EXPECT_EQ(m->GetNamedFlag("HaveDocs"), 1);
    // An unknown name reads as 0, just like a value that is 0; only GetNamedField tells the two
    // apart, by its null.
    EXPECT_EQ(m->GetNamedAmount("Nothing"), 0);
}

TEST_F(FormKit, SaveAndLoadKeepNumbersParentsFlagsAndValues)
{
    CTaxFormCopy* p1 = Parent();
    EnterText(m.get(), p1, "Name", "First");
    EnterCheck(m.get(), p1, "Status", true, 1);
    FieldOf(m.get(), p1, "Color")->SetListSelection(2);
    // The selection was set straight on the field, so the mark of an entry is added by hand.
    FieldOf(m.get(), p1, "Color")->SetFlags(FF_ENTERED, 1);
    CTaxField* total = FieldOf(m.get(), p1, "Total");
    total->SetMoney(4200);
    // Without the override mark, the load or a later calculation could replace 4200 by the sum,
    // which is 0 for this copy.
    total->SetFlags(FF_OVERRIDDEN | FF_ESTIMATED, 1);
    CTaxFormCopy* p2 = m->AddFormCopy(parentForm, 1);
    CTaxFormCopy* p3 = m->AddFormCopy(parentForm, 1);
    EnterText(m.get(), p3, "Name", "Third");
    m->DeleteFormCopy(p2);  // leaves numbers 1 and 3
    CTaxFormCopy* child = ChildOf(p3);
    EnterMoney(m.get(), child, "Value", 700);
    p1->SetFlags(CF_OPEN, 1);

    std::vector<SavedRecord> records = SaveAll(m.get());
    // The three records are the two parents left and the child.
    ASSERT_EQ(records.size(), 3u);
    // The save order need not be the load order; numbers still come back.
    std::reverse(records.begin(), records.end());

    ManagerPtr loaded(CreateTestManager());
    ASSERT_TRUE(LoadAll(loaded.get(), records));
    const uint16_t lp = loaded->GetFormId("TParent");
    ASSERT_EQ(loaded->GetCopyCount(lp), 2);
    CTaxFormCopy* q1 = loaded->GetFormCopy(lp, 1);
    CTaxFormCopy* q3 = loaded->GetFormCopy(lp, 3);
    ASSERT_TRUE(q1 && q3);
    // The gap left by number 2 survives the load: number 3 is at position 2.
    EXPECT_EQ(q3->GetCopyIndex(), 2);
    EXPECT_EQ(TextOf(FieldOf(loaded.get(), q1, "Name")), "First");
    EXPECT_TRUE(FieldOf(loaded.get(), q1, "Status", 1)->GetCheck());
    EXPECT_FALSE(FieldOf(loaded.get(), q1, "Status", 0)->GetCheck());
    EXPECT_EQ(FieldOf(loaded.get(), q1, "Color")->GetListSelection(), 2);
    CTaxField* lt = FieldOf(loaded.get(), q1, "Total");
    EXPECT_EQ(lt->GetMoney(), 4200);
    EXPECT_TRUE(lt->TestFlags(FF_OVERRIDDEN));
    EXPECT_TRUE(lt->TestFlags(FF_ESTIMATED));
    EXPECT_TRUE(FieldOf(loaded.get(), q1, "Name")->TestFlags(FF_USERENTERED));
    EXPECT_TRUE(q1->TestFlags(CF_REQUIRED));
    EXPECT_TRUE(q1->TestFlags(CF_HASENTRIES));
    EXPECT_FALSE(q1->TestFlags(CF_OPEN));  // a window's flag is not saved
    CTaxFormCopy* lc = loaded->GetFormCopyAt(loaded->GetFormId("TChild"), 1);
    ASSERT_NE(lc, nullptr);
    // The link is restored to number 3, the copy that was the parent when saved, and not to
    // whichever parent comes first.
    EXPECT_EQ(lc->GetParentCopy(), q3);
    // Calculated values are computed again after the load.
    EXPECT_EQ(FieldOf(loaded.get(), q3, "Total")->GetMoney(), 700);

    // A copy whose parent is still to be found may go before the load ends.
    ManagerPtr partly(CreateTestManager());
    // Clearing leaves not even the required copy, so the two parents counted at the end are those
    // from the records.
    partly->ClearReturn();
    const uint16_t childId = partly->GetFormId("TChild");
    for (const SavedRecord& r : records) {
        // The child made as a new copy, which lives on its own.
        const uint16_t form = partly->GetFormId(r.formName.c_str());
        CTaxFormCopy* copy = partly->AddFormCopy(form, form == childId);
        ASSERT_TRUE(copy && copy->LoadData(Block(r.data)));
    }
    ASSERT_EQ(partly->GetCopyCount(childId), 1);
    // The child has been loaded, but its parent is looked up only when the load ends. Discarding
    // it now must also take it off that work, or FinishLoad would reach a copy that is gone.
    partly->DiscardFormCopy(partly->GetFormCopyAt(childId, 1));
    partly->FinishLoad();
    EXPECT_EQ(partly->GetCopyCount(childId), 0);
    // The id came from another manager of the same module version, so it holds here too.
    EXPECT_EQ(partly->GetCopyCount(lp), 2);
}

// Copies saved by this version hold their calculated values, so a load of
// just those is not calculated again; a load that brings what the
// calculation has not seen (here an orphan) is.
TEST_F(FormKit, ALoadIsCalculatedOnlyWhenItBringsWhatTheCalculationHasNotSeen)
{
    CTaxFormCopy* p1 = Parent();
    CTaxFormCopy* p2 = m->AddFormCopy(parentForm, 1);
    CTaxFormCopy* c1 = ChildOf(p1);
    // This child stays empty. It serves as the orphan once the record of p2 is left out.
    ChildOf(p2);
    EnterMoney(m.get(), c1, "Value", 700);
    // Stored without telling the module: only a calculation brings it into the total.
    FieldOf(m.get(), c1, "Value")->SetMoney(900);
    // A record does not say which copy it came from, so p2's is recognized by its bytes.
    const std::vector<uint8_t> p2Data = SaveCopy(p2);
    const struct {
        // Both cases load a Value of 900 beside a saved Total of 700. If Total is still 700, the
        // load was not calculated; if it is 900, it was.
        const char* what;
        bool dropSecondParent;
        int64_t total;
    } cases[] = {
        {"the copies as saved", false, 700},
        {"a child whose parent is not in the file", true, 900},
    };
    for (const auto& c : cases) {
        std::vector<SavedRecord> records = SaveAll(m.get());
        if (c.dropSecondParent)
            std::erase_if(records, [&](const SavedRecord& r) { return r.data == p2Data; });
        ManagerPtr loaded(CreateTestManager());
        ASSERT_TRUE(LoadAll(loaded.get(), records)) << c.what;
        CTaxFormCopy* q1 = loaded->GetFormCopy(loaded->GetFormId("TParent"), 1);
        ASSERT_NE(q1, nullptr) << c.what;
        EXPECT_EQ(FieldOf(loaded.get(), q1, "Total")->GetMoney(), c.total) << c.what;
        // The stored Value is 900 in both cases, so the difference in Total comes from the
        // calculation alone.
        EXPECT_EQ(FieldOf(loaded.get(), loaded->GetFormCopyAt(loaded->GetFormId("TChild"), 1), "Value")->GetMoney(),
                  900)
            << c.what;
    }
}

// The values of a copy's saved data, taken apart as the file holds them:
// after a 17-byte header, each value's id, type and flags, then its bytes.
struct SavedValue {
    uint16_t id = 0;
    uint8_t type = 0;
    uint32_t flags = 0;
    // For a text these include its two length bytes; other types take 8 bytes.
    std::vector<uint8_t> bytes;
};

// The walk runs to the end of the data and does not use the count in the header. It expects whole
// data as SaveCopy makes it, since a value's bytes are taken without a check against the end.
std::vector<SavedValue> ValuesOf(const std::vector<uint8_t>& data)
{
    std::vector<SavedValue> values;
    // Reads an n-byte number stored low byte first by starting at its highest byte: the bytes 34
    // 12 (hex) give 0x1234.
    const auto le = [&](size_t at, int n) {
        uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | data[at + static_cast<size_t>(i)];
        return v;
    };
    // A value begins with 7 bytes: two for its id, one for its type and four for its flags.
    for (size_t at = 17; at + 7 <= data.size();) {
        SavedValue v;
        v.id = static_cast<uint16_t>(le(at, 2));
        v.type = data[at + 2];
        v.flags = static_cast<uint32_t>(le(at + 3, 4));
        at += 7;
        // A text carries its length in two bytes, so "Packed" takes 2 + 6 = 8; the rest have a
        // fixed 8.
        const size_t n = v.type == FT_TEXT ? 2 + le(at, 2) : 8;
        v.bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        values.push_back(std::move(v));
    }
    return values;
}

// The reverse of ValuesOf. The first 15 bytes of the header are kept and the two-byte count after
// them is written anew, so it agrees with the values even if their number has changed. Unchanged
// values give back the same bytes.
std::vector<uint8_t> WithValues(const std::vector<uint8_t>& data, const std::vector<SavedValue>& values)
{
    std::vector<uint8_t> out(data.begin(), data.begin() + 15);
    out.push_back(static_cast<uint8_t>(values.size()));
    out.push_back(static_cast<uint8_t>(values.size() >> 8));
    for (const SavedValue& v : values) {
        out.push_back(static_cast<uint8_t>(v.id));
        out.push_back(static_cast<uint8_t>(v.id >> 8));
        out.push_back(v.type);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v.flags >> (8 * i)));
        out.insert(out.end(), v.bytes.begin(), v.bytes.end());
    }
    return out;
}

// A loaded copy keeps its saved values as they came until a field is
// reached; whatever the saved data holds, the program sees the same values
// and flags, and a save writes the same bytes, as when every field was
// reached at once. A load whose values were not taken as saved is
// calculated.
TEST_F(FormKit, ALoadedCopyReadsAndSavesAsIfEveryFieldWereReadAtOnce)
{
    CTaxFormCopy* p = Parent();
    EnterText(m.get(), p, "Name", "Packed");
    EnterMoney(m.get(), p, "Amount", -2500);
    EnterText(m.get(), p, "Count", "7");
    EnterCheck(m.get(), p, "Status", true, 2);
    FieldOf(m.get(), p, "Color")->SetListSelection(1);
    FieldOf(m.get(), p, "Color")->SetFlags(FF_ENTERED, 1);
    EnterText(m.get(), p, "When", "04/15/2001");
    EnterCheck(m.get(), p, "Flag", true);
    // Stored without telling the module: a load that is calculated puts Amount back.
    FieldOf(m.get(), p, "Total")->SetMoney(999);
    // Saved with a Total of 999, which does not fit the Amount of -2500. Each load below tells by
    // this whether it was calculated.
    const std::vector<uint8_t> saved = SaveCopy(p);
    const uint16_t countId = m->GetFieldId(parentForm, "Count", 0);
    const uint16_t amountId = m->GetFieldId(parentForm, "Amount", 0);
    // Every case starts again from the saved bytes, so edits do not add up from one case to the
    // next.
    const auto change = [&](auto edit) {
        std::vector<SavedValue> values = ValuesOf(saved);
        edit(values);
        return WithValues(saved, values);
    };
    // The id must be among the saved values, because the result of the search is used unchecked.
    // The fields edited below were all given a value above.
    const auto valueOf = [](std::vector<SavedValue>& values, uint16_t id) -> SavedValue& {
        return *std::find_if(values.begin(), values.end(), [&](const SavedValue& v) { return v.id == id; });
    };
    const uint16_t whenId = m->GetFieldId(parentForm, "When", 0);
    // Writes all 8 bytes, low byte first. Going through an unsigned number makes the shifts of a
    // negative one well defined and keeps its two's complement form.
    const auto setNumber = [&](std::vector<SavedValue>& values, uint16_t id, int64_t n) {
        SavedValue& v = valueOf(values, id);
        for (size_t i = 0; i < 8; ++i)
            v.bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(n) >> (8 * i));
    };
    const int32_t lastDay = formkit::DayCount(31, 12, 9999);
    // calculated tells whether the load is expected to replace the planted Total of 999.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        bool calculated;
    } cases[] = {
        {"as saved", saved, false},
        {"a flag the field does not keep", change([&](auto& v) { v[0].flags |= FF_TRANSFERRED; }), false},
        {"a flag above the saved ones the field does not keep", change([&](auto& v) { v[0].flags |= 1u << 24; }),
         false},
        {"an amount saved as a whole number", change([&](auto& v) { valueOf(v, amountId).type = FT_INTEGER; }),
         true},
        {"a number beyond the field's limits",
         change([&](auto& v) { valueOf(v, countId).bytes[0] = 11; }), true},
        // The limits bound what is entered, not what the calculation gave.
        {"the calculation's number beyond an entry's limits",
         change([&](auto& v) {
             SavedValue& count = valueOf(v, countId);
             // With the entry marks gone, 11 counts as a result of the calculation, and Count's
             // limit of 10 does not apply. The same number with its marks on, in the case before,
             // makes the load calculate.
             count.flags &= ~uint32_t{FF_ENTERED};
             count.bytes[0] = 11;
         }),
         false},
        {"a new field's value without marks",
         change([&](auto& v) {
             SavedValue& amount = valueOf(v, amountId);
             // Without marks and with zero bytes, the value says no more than a field that was
             // never touched, and it is still taken as saved.
             amount.flags &= ~uint32_t{FF_ENTERED};
             std::fill(amount.bytes.begin(), amount.bytes.end(), 0);
         }),
         false},
        {"values out of order", change([&](auto& v) { std::swap(v[0], v[1]); }), false},
        // Numbers at and past the edges of the common case, which a load
        // checks in short, leaving the rest to the field's whole rule.
        {"an amount beyond 32 bits", change([&](auto& v) { setNumber(v, amountId, -5000000000); }), false},
        {"the first day", change([&](auto& v) { setNumber(v, whenId, 1); }), false},
        {"the last day of year 9999", change([&](auto& v) { setNumber(v, whenId, lastDay); }), false},
        {"a day past year 9999", change([&](auto& v) { setNumber(v, whenId, lastDay + 1); }), true},
        {"a date of Various", change([&](auto& v) { setNumber(v, whenId, formkit::DAY_VARIOUS); }), false},
        {"a date beyond 32 bits", change([&](auto& v) { setNumber(v, whenId, int64_t{1} << 40); }), true},
    };
    // Makes sure that there are values to swap and edit before the cases are run.
    ASSERT_GE(ValuesOf(saved).size(), 5u);
    for (const auto& c : cases) {
        ManagerPtr untouched(CreateTestManager());
        // No field is reached before or during this load, so the copy still holds its values as
        // they came.
        ASSERT_TRUE(LoadAll(untouched.get(), {SavedRecord{"TParent", c.data}})) << c.what;
        CTaxFormCopy* a = untouched->GetFormCopyAt(parentForm, 1);
        // A copy whose fields were reached before the load takes every value at once.
        ManagerPtr read(CreateTestManager());
        // The reference copy goes through the steps by hand, because a field of it has to be
        // reached between adding the copy and loading it.
        read->ClearReturn();
        CTaxFormCopy* b = read->AddFormCopy(parentForm, 0);
        ASSERT_NE(b, nullptr);
        (void)FieldOf(read.get(), b, "Name")->GetCheck();
        ASSERT_TRUE(b->LoadData(Block(c.data))) << c.what;
        read->FinishLoad();
        // The saves are compared before the loop reads the fields. In the other order the first
        // copy would already be unpacked, and its save would no longer test the untouched values.
        EXPECT_EQ(SaveCopy(a), SaveCopy(b)) << c.what;
        for (uint16_t id = 1; id <= untouched->GetFieldCount(parentForm); ++id) {
            CTaxField* fa = a->GetField(id);
            CTaxField* fb = b->GetField(id);
            EXPECT_EQ(TextOf(fa), TextOf(fb)) << c.what << " field " << id;
            // The bit moves up through all 32 places and becomes 0 when shifted out at the top,
            // which ends the loop.
            for (uint32_t flag = 1; flag; flag <<= 1)
                EXPECT_EQ(fa->TestFlags(flag), fb->TestFlags(flag)) << c.what << " field " << id << " flag " << flag;
        }
        EXPECT_EQ(TextOf(FieldOf(untouched.get(), a, "Name")), "Packed") << c.what;
        EXPECT_EQ(FieldOf(untouched.get(), a, "Total")->GetMoney() != 999, c.calculated) << c.what;
        // Bytes that last are read where they lie, never written, and give
        // the same copy.
        const std::vector<uint8_t> lastingBytes = c.data;
        ManagerPtr lasting(CreateTestManager());
        lasting->ClearReturn();
        CTaxFormCopy* l = lasting->AddFormCopy(parentForm, 0);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->LoadLastingData(Block(lastingBytes))) << c.what;
        lasting->FinishLoad();
        // By now the fields of a have been read, so this also shows that reading them did not
        // change what a save writes.
        EXPECT_EQ(SaveCopy(l), SaveCopy(a)) << c.what;
        // The comparison with the case's own data would reveal a write into the lent bytes.
        EXPECT_EQ(lastingBytes, c.data) << c.what;
        for (uint16_t id = 1; id <= untouched->GetFieldCount(parentForm); ++id) {
            EXPECT_EQ(TextOf(l->GetField(id)), TextOf(a->GetField(id))) << c.what << " field " << id;
            for (uint32_t flag = 1; flag; flag <<= 1)
                EXPECT_EQ(l->GetField(id)->TestFlags(flag), a->GetField(id)->TestFlags(flag))
                    << c.what << " field " << id << " flag " << flag;
        }
    }
}

TEST_F(FormKit, DamagedCopyDataIsRefusedAndLeavesTheCopyEmpty)
{
    EnterText(m.get(), Parent(), "Name", "Kept");
    std::vector<uint8_t> good = SaveCopy(Parent());
    ManagerPtr other(CreateTestManager());
    const uint16_t form = other->GetFormId("TParent");
    // Every cut of the record, a wrong tag and a trailing byte are refused.
    std::vector<std::vector<uint8_t>> bad;
    // Takes every beginning of the record, from no bytes at all to one short of the whole.
    for (size_t n = 0; n < good.size(); ++n)
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    bad.push_back(good);
    bad.back()[0] = 'X';
    bad.push_back(good);
    bad.back().push_back(0);
    for (const auto& b : bad) {
        // Each damaged record gets a new, empty copy, so a text found in Name could only come from
        // the refused load.
        other->ClearReturn();
        CTaxFormCopy* copy = other->AddFormCopy(form, 0);
        EXPECT_FALSE(copy->LoadData(Block(b))) << b.size();
        EXPECT_EQ(TextOf(FieldOf(other.get(), copy, "Name")), "");
    }
    other->ClearReturn();
    // The undamaged record loads in the same way, so the refusals above are due to the damage
    // alone.
    EXPECT_TRUE(other->AddFormCopy(form, 0)->LoadData(Block(good)));
    // An empty block is refused even by a copy that has just been loaded.
    EXPECT_EQ(other->GetFormCopy(form, 1)->LoadData(TaxBlock{}), 0);
}

TEST_F(FormKit, LoadedCopiesTakeTheirPlacesByNumberInAnyOrder)
{
    // Saved copies 2, 4, 5 and 7 of a form, loaded in the order given.
    std::map<uint16_t, std::vector<uint8_t>> saved;
    {
        ManagerPtr source(CreateTestManager());
        // Seven copies are more than the form's limit of 5. With 0 as the second argument the
        // limit does not hold, so a load can take in as many copies as were saved.
        for (uint16_t n = 1; n <= 7; ++n)
            source->AddFormCopy(docForm, 0);
        // Deleting by number leaves gaps at the start and in the middle.
        for (uint16_t n : {1, 3, 6})
            source->DeleteFormCopy(source->GetFormCopy(docForm, n));
        for (uint16_t n : {2, 4, 5, 7}) {
            CTaxFormCopy* copy = source->GetFormCopy(docForm, n);
            EnterText(source.get(), copy, "Payer", ("copy " + std::to_string(n)).c_str());
            saved[n] = SaveCopy(copy);
        }
    }
    // Rising, falling and mixed, so a copy has to go in at the end, at the front and between
    // others.
    const std::vector<uint16_t> orders[] = {{2, 4, 5, 7}, {7, 5, 4, 2}, {5, 2, 7, 4}};
    for (const auto& order : orders) {
        ManagerPtr loaded(CreateTestManager());
        for (uint16_t n : order)
            ASSERT_TRUE(loaded->AddFormCopy(docForm, 0)->LoadData(Block(saved[n])));
        const uint16_t expected[] = {2, 4, 5, 7};
        ASSERT_EQ(loaded->GetCopyCount(docForm), 4);
        // Position i must hold the i-th smallest number whatever the load order was; position 3,
        // for example, holds number 5.
        for (uint16_t i = 1; i <= 4; ++i) {
            const uint16_t n = expected[i - 1];
            CTaxFormCopy* copy = loaded->GetFormCopyAt(docForm, i);
            EXPECT_EQ(copy->GetCopyNumber(), n) << order[0];
            EXPECT_EQ(loaded->GetFormCopy(docForm, n), copy) << n;
            EXPECT_EQ(copy->GetCopyIndex(), i);
            EXPECT_EQ(TextOf(FieldOf(loaded.get(), copy, "Payer")), "copy " + std::to_string(n));
        }
        // Numbers in the gaps and past the end find nothing, not a neighbouring copy.
        for (uint16_t n : {1, 3, 6, 8})
            EXPECT_EQ(loaded->GetFormCopy(docForm, n), nullptr) << n;
        // A new copy follows the highest number.
        EXPECT_EQ(loaded->AddFormCopy(docForm, 0)->GetCopyNumber(), 8);
    }
}

// The copies of a load share the manager's room: however many there are,
// each keeps its own values, one removed leaves the others as they were,
// and a return cleared and loaded again starts afresh.
TEST_F(FormKit, ManyLoadedCopiesKeepTheirValuesThroughRemovalsAndReloads)
{
    CTaxFormCopy* source = m->AddFormCopy(docForm, 1);
    EnterText(m.get(), source, "Payer", "a payer");
    // Taken before the first ClearReturn, which ends the life of source. Every load below uses
    // these same bytes.
    const std::vector<uint8_t> saved = SaveCopy(source);
    constexpr uint16_t kCopies = 700;
    for (int load = 0; load < 2; ++load) {
        m->ClearReturn();
        // All 700 loads bring the same saved number, yet each copy ends up with its own, which the
        // deletions by number below depend on.
        for (uint16_t n = 1; n <= kCopies; ++n)
            ASSERT_TRUE(m->AddFormCopy(docForm, 0)->LoadData(Block(saved))) << n;
        for (uint16_t n = 3; n <= kCopies; n += 3)
            m->DeleteFormCopy(m->GetFormCopy(docForm, n));
        // 700 / 3 gives 233 deletions, which leaves 467 copies.
        ASSERT_EQ(m->GetCopyCount(docForm), kCopies - kCopies / 3) << load;
        for (uint16_t i = 1; i <= m->GetCopyCount(docForm); ++i) {
            CTaxFormCopy* copy = m->GetFormCopyAt(docForm, i);
            // The numbers left show that exactly the copies asked for went, and not others in
            // their place.
            EXPECT_NE(copy->GetCopyNumber() % 3, 0) << i;
            EXPECT_EQ(TextOf(FieldOf(m.get(), copy, "Payer")), "a payer") << i;
        }
    }
}

TEST_F(FormKit, DataOfAnotherVersionConvertsByName)
{
    CTaxFormCopy* p = Parent();
    EnterText(m.get(), p, "Name", "Converted");
    EnterText(m.get(), p, "Count", "7");
    EnterCheck(m.get(), p, "Status", true, 2);
    CTaxFormCopy* extra = m->AddFormCopy(parentForm, 1);  // number 2
    CTaxFormCopy* child = ChildOf(extra);
    EnterMoney(m.get(), child, "Value", 1234);
    CTaxFormCopy* doc = m->AddFormCopy(docForm, 1);
    EnterText(m.get(), doc, "Payer", "Gone Bank");

    // The maps tie the old ids to names. The bytes of a copy hold only ids, so the other version
    // could not place them without the maps.
    const std::vector<uint8_t> moduleMap = ModuleMapOf(m.get());
    ManagerPtr v2(CreateTestManager(2));
    char version1[64], version2[64];
    m->GetModuleVersion(version1, sizeof version1);
    v2->GetModuleVersion(version2, sizeof version2);
    EXPECT_STRNE(version1, version2);
    // Every id moved in version 2.
    EXPECT_NE(v2->GetFormId("TParent"), parentForm);
    EXPECT_NE(v2->GetFieldId(v2->GetFormId("TParent"), "Name", 0), m->GetFieldId(parentForm, "Name", 0));

    v2->ClearReturn();
    // Form ids run from 1 to the form count, so this hands over every form of the return, TDoc
    // included, which version 2 does not have. That is why each call is expected to succeed even
    // when it places nothing.
    for (uint16_t f = 1; f <= m->GetFormCount(); ++f) {
        char name[64];
        m->GetFormName(name, sizeof name, f);
        const std::vector<uint8_t> formMap = FormMapOf(m.get(), f);
        for (uint16_t i = 1; i <= m->GetCopyCount(f); ++i) {
            const std::vector<uint8_t> data = SaveCopy(m->GetFormCopyAt(f, i));
            EXPECT_TRUE(v2->LoadConvertedFormData(name, 730496, Block(moduleMap), nullptr, Block(formMap),
                                                  Block(data)));
        }
    }
    // All copies must be in before this call, since a child's parent is settled here.
    v2->FinishLoad();
    const uint16_t p2 = v2->GetFormId("TParent");
    CTaxFormCopy* q = v2->GetFormCopy(p2, 1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(TextOf(FieldOf(v2.get(), q, "Name")), "Converted");
    EXPECT_TRUE(FieldOf(v2.get(), q, "Status", 2)->GetCheck());
    // A field whose type changed keeps its value through its text.
    EXPECT_EQ(FieldOf(v2.get(), q, "Count")->GetMoney(), 700);
    // Parents are found by name in the new numbering.
    CTaxFormCopy* qc = v2->GetFormCopyAt(v2->GetFormId("TChild"), 1);
    ASSERT_NE(qc, nullptr);
    // The child named its parent by form and number; the form has a new id, but the number is
    // still 2.
    EXPECT_EQ(qc->GetParentCopy(), v2->GetFormCopy(p2, 2));
    EXPECT_EQ(FieldOf(v2.get(), v2->GetFormCopy(p2, 2), "Total")->GetMoney(), 1234);
    // The form the new version dropped takes nothing, and fails nothing.
    EXPECT_EQ(v2->GetFormId("TDoc"), 0);

    // Damaged maps fail the conversion.
    const std::vector<uint8_t> formMap = FormMapOf(m.get(), parentForm);
    const std::vector<uint8_t> data = SaveCopy(p);
    // One byte short is enough to refuse the map. The other blocks are whole and were accepted
    // above, so the failure comes from this one.
    std::vector<uint8_t> cut(moduleMap.begin(), moduleMap.end() - 1);
    EXPECT_FALSE(v2->LoadConvertedFormData("TPARENT", 0, Block(cut), nullptr, Block(formMap), Block(data)));
    // The data of a copy stands where the form's map belongs, so a block of the wrong kind is
    // refused as well.
    EXPECT_FALSE(v2->LoadConvertedFormData("TPARENT", 0, Block(moduleMap), nullptr, Block(data), Block(data)));
}

TEST_F(FormKit, LastYearsDataImportsTheCarriedFieldsByName)
{
    // "Last year" is version 2 here: other ids, same names.
    ManagerPtr last(CreateTestManager(2));
    last->NewReturn();
    const uint16_t lp = last->GetFormId("TParent");
    CTaxFormCopy* old = last->GetFormCopyAt(lp, 1);
    EnterText(last.get(), old, "Name", "Carried");
    EnterMoney(last.get(), old, "Amount", 5000);  // not carried
    const std::vector<uint8_t> moduleMap = ModuleMapOf(last.get());
    const std::vector<uint8_t> formMap = FormMapOf(last.get(), lp);
    const std::vector<uint8_t> data = SaveCopy(old);

    // The form's name is matched without regard to case, as in other lookups.
    ASSERT_TRUE(m->ImportPriorYearData("TPARENT", 730000, Block(moduleMap), Block(formMap), Block(data)));
    m->FinishLoad();
    ASSERT_EQ(m->GetCopyCount(parentForm), 1);  // the required copy took it
    CTaxFormCopy* p = Parent();
    CTaxField* name = FieldOf(m.get(), p, "Name");
    EXPECT_EQ(TextOf(name), "Carried");
    // An imported value counts as a value but not as the user's own entry, so the two origins can
    // be told apart later.
    EXPECT_TRUE(name->TestFlags(FF_IMPORTED));
    EXPECT_TRUE(name->TestFlags(FF_HASVALUE));
    EXPECT_FALSE(name->TestFlags(FF_USERENTERED));
    EXPECT_EQ(FieldOf(m.get(), p, "Amount")->GetMoney(), 0);
    EXPECT_TRUE(p->TestFlags(CF_IMPORTED));

    // A form unknown this year is passed over; damaged data fails.
    EXPECT_TRUE(m->ImportPriorYearData("TNEW", 730000, Block(moduleMap), Block(formMap), Block(data)));
    EXPECT_FALSE(m->ImportPriorYearData("TPARENT", 730000, Block(moduleMap), Block(formMap), TaxBlock{}));
    // Another module's copy with no such module in the return is passed over.
    std::vector<uint8_t> otherMap = moduleMap;
    otherMap[7] = 'X';  // after the tag and the length, "TEST" becomes "TXST"
    // Success here means skipped: the count below shows that no copy was added for the foreign
    // data.
    EXPECT_TRUE(m->ImportPriorYearData("TPARENT", 730000, Block(otherMap), Block(formMap), Block(data)));
    EXPECT_EQ(m->GetCopyCount(parentForm), 1);
}

}  // namespace

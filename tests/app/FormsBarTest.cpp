// The forms bar: which copy and field buttons it enables for the copy and
// field shown, over the stand-in form manager.
#include <gtest/gtest.h>

#include "app/FormsBar.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "tests/support/FakeFormManager.h"

namespace {

TEST(FormsBarRules, CopyButtonsFollowTheCopyShownAmongItsKind)
{
    FakeFormManager m;
    const uint16_t limited = m.AddForm({.name = "LIMITED", .maxCopies = 2});
    const uint16_t parent = m.AddForm({.name = "PARENT"});
    const uint16_t child = m.AddForm({.name = "CHILD", .maxPerParent = 3, .parents = {parent}});
    const uint16_t federal = m.AddForm({.name = "FROMFED", .federalParents = {1}});
    // Copy numbers are read back from the manager, so the table doesn't depend on how it numbers
    // them.
    const uint16_t l1 = m.AddCopy(limited)->GetCopyNumber();
    const uint16_t l2 = m.AddCopy(limited)->GetCopyNumber();
    CTaxFormCopy* p1 = m.AddCopy(parent);
    CTaxFormCopy* p2 = m.AddCopy(parent);
    // c1 and c2 share the parent p1 while c3 belongs to p2. In the module c2 is followed by c3,
    // but under p1 it is the last, so stepping on from it must be off.
    const uint16_t c1 = m.AddCopy(child, p1)->GetCopyNumber();
    const uint16_t c2 = m.AddCopy(child, p1)->GetCopyNumber();
    const uint16_t c3 = m.AddCopy(child, p2)->GetCopyNumber();
    m.AddCopy(federal);
    const uint16_t f2 = m.AddCopy(federal)->GetCopyNumber();

    // With both LIMITED copies made, a new one is refused from l1 as well as from l2: the limit
    // looks at the count, not at the copy shown. The federal row uses a second copy to show that
    // stepping back is off even with a copy before it. Copy 9 doesn't exist, which stops stepping
    // but not making a new copy, as PARENT sets no limit.
    struct Case {
        const char* what;
        uint16_t form, copy;
        BOOL makeNew, previous, next;
    } cases[] = {
        {"first copy: no step back", limited, l1, FALSE, FALSE, TRUE},
        {"the last allowed copy: no new one, no step on", limited, l2, FALSE, TRUE, FALSE},
        {"first child of its parent", child, c1, TRUE, FALSE, TRUE},
        // Counted under the parent (two), not in the module (three).
        {"last child of its parent, not of the module", child, c2, TRUE, TRUE, FALSE},
        {"the only child of another parent", child, c3, TRUE, FALSE, FALSE},
        {"made from federal forms", federal, f2, FALSE, FALSE, FALSE},
        {"a copy that is not there", parent, 9, TRUE, FALSE, FALSE},
        {"no form", 0, 1, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanMakeNewCopy(&m, c.form, c.copy), c.makeNew) << c.what;
        EXPECT_EQ(CanStepToPreviousCopy(&m, c.form, c.copy), c.previous) << c.what;
        EXPECT_EQ(CanStepToNextCopy(&m, c.form, c.copy), c.next) << c.what;
    }
    EXPECT_FALSE(CanMakeNewCopy(nullptr, limited, l1));
}

TEST(FormsBarRules, FieldButtonsFollowTheFocusedField)
{
    FakeFormManager m;
    // Field ids count from 1 in the order of this list, so 1 is RADIO and 5 is LINKED.
    const uint16_t form = m.AddForm({.name = "FIELDS",
                                     .fields = {{.name = "RADIO", .type = FT_RADIO, .group = 1},
                                                {.name = "CHECK", .type = FT_CHECK},
                                                {.name = "LIST", .type = FT_LIST},
                                                {.name = "MONEY", .type = FT_MONEY},
                                                {.name = "LINKED", .type = FT_MONEY, .flags = FF_SUPPORTFORM}}});
    FakeFormCopy* copy = m.AddCopy(form);
    // Fields 4 and 5 are both money fields and both take details; FF_SUPPORTFORM alone gives 5 its
    // supporting form.
    struct Case {
        uint16_t fieldId;
        BOOL details, supporting;
    } cases[] = {{1, FALSE, FALSE}, {2, FALSE, FALSE}, {3, FALSE, FALSE}, {4, TRUE, FALSE}, {5, TRUE, TRUE}};
    for (const Case& c : cases) {
        CTaxField* field = copy->GetField(c.fieldId);
        ASSERT_NE(field, nullptr) << c.fieldId;
        EXPECT_EQ(CanAddDetails(field), c.details) << c.fieldId;
        EXPECT_EQ(CanOpenSupportingForm(field), c.supporting) << c.fieldId;
    }
    // A null field, as when none has the focus, turns both buttons off.
    EXPECT_FALSE(CanAddDetails(nullptr));
    EXPECT_FALSE(CanOpenSupportingForm(nullptr));
}

TEST(FormsBarRules, TheTitlesTipIsItsFirstSeventyNineCharacters)
{
    // 120 characters are well past the limit and come back as 79; the short title below has to
    // come back whole.
    const CString longTitle(std::string(120, 'T').c_str());
    EXPECT_EQ(FormTitleTip(longTitle).GetLength(), 79);
    EXPECT_EQ(FormTitleTip("Form 1040 Page 1"), CString("Form 1040 Page 1"));
}

}  // namespace

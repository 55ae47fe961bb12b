// Binding a layout's field records to the fields of a form copy: by name
// and index, lists by their offset, and no field at all for a name the
// form manager does not know or for the back button's "Exit".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/LayoutBinding.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/support/FakeFormManager.h"

namespace {

struct BindingForm {
    BindingForm()
    {
        FakeFormDef def;
        def.name = "TESTFORM";
        def.fields = {{"Wages"},     {"Name", 0, FT_TEXT}, {"Name", 1, FT_TEXT}, {"State", 0, FT_LIST},
                      {"State2"},    {"State3"},           {"State4"},           {"Married"},
                      {"Single"},    {"Help", 2}};
        formId = manager.AddForm(def);
        copy = manager.AddCopy(formId);
    }
    FakeFormManager manager;
    uint16_t formId = 0;
    FakeFormCopy* copy = nullptr;
};

TEST(LayoutBinding, BindsByNameIndexAndListOffset)
{
    BindingForm form;
    const std::vector<uint8_t> bytes = MustCompile(
        "form TESTFORM width=12240 height=11200\n"
        "edit at=1,2,3,4 field=wages\n"
        "edit at=1,2,3,4 field=Name index=1\n"
        "list at=1,2,3,4 field=State offset=3\n"
        "check at=1,2,3,4 field=Married\n"
        "radio at=1,2,3,4 field=Single\n"
        "button at=1,2,3,4 field=Help index=2\n"
        "text at=1,2,3,4 \"not a field\"\n"
        "edit at=1,2,3,4 field=Exit\n"
        "edit at=1,2,3,4 field=Name index=2\n");
    const LayoutStream stream(bytes);
    const LayoutBinding binding(stream, &form.manager, form.formId, form.copy);
    const std::vector<LayoutRecord> r = stream.Records();
    ASSERT_EQ(r.size(), 10u);
    const uint16_t ids[] = {0, 1, 3, 4 + 3, 8, 9, 10, 0, 0, 0};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(binding.FieldIdAt(r[i].Offset()), ids[i]);
        EXPECT_EQ(binding.FieldOf(r[i]), ids[i] ? form.copy->GetField(ids[i]) : nullptr);
    }
    // Name index 2 is unknown: its record is inert, and the window beeps.
    EXPECT_TRUE(binding.Failed());
}

TEST(LayoutBinding, ExitIsNoFailedBinding)
{
    BindingForm form;
    const std::vector<uint8_t> bytes =
        MustCompile("form TESTFORM width=12240 height=11200\nedit at=1,2,3,4 field=EXIT\nedit at=1,2,3,4 field=Wages\n");
    const LayoutStream stream(bytes);
    const LayoutBinding binding(stream, &form.manager, form.formId, form.copy);
    EXPECT_FALSE(binding.Failed());
    EXPECT_EQ(binding.FieldIdAt(stream.Records()[1].Offset()), 0);
    EXPECT_EQ(binding.FieldIdAt(stream.Records()[2].Offset()), 1);
}

}  // namespace

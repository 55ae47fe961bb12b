/*
 * Checks the eight-byte address that picks out a form copy, the functions that find or delete a
 * copy by it, and those that set a field by name or ask whether a module has an open form. The
 * fixtures build on one another: FakeModuleTest supplies the fake libraries, FormAddressTest loads
 * a federal and a CA module with a few copies, and NamedFieldTest adds a form with named fields.
 * The tests call the program's functions and then read the outcome from the fakes' copies, flags
 * and call logs, from the return file's records and from the modified marks.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/FakeModules.h"
#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/FormAddress.h"
#include "core/module/FormFlags.h"
#include "core/AppServices.h"
#include "core/TaxModuleList.h"

namespace {

using Calls = std::vector<std::string>;

TEST(FormAddressLayoutTest, EightBytesInTheStoredOrder)
{
    // Each byte holds its offset plus one, so a swapped field or a padding byte shows up. The
    // 16-bit values rely on the low byte coming first: 0x0403 is stored as 3, 4.
    FormAddress address;
    address.module = 0x01;
    address.category = 0x02;
    address.form = 0x0403;
    address.copy = 0x0605;
    address.field = 0x0807;
    BYTE bytes[8];
    std::memcpy(bytes, &address, sizeof bytes);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], i + 1) << i;
    const FormAddress empty;
    EXPECT_EQ(empty.module + empty.category + empty.form + empty.copy + empty.field, 0);
}

// Federal: form 1 "W2" with copies 1 and 2; CA: form 1 "CA540" with copy 1.
class FormAddressTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        // CA is installed and listed before the modules are loaded. It then stands at number 2,
        // behind the federal module at 1, and the addresses in the tests use these numbers.
        Install("CA");
        ListStates({"CA"});
        m_federal = InitFederal();
        ASSERT_NE(m_federal, nullptr);
        m_ca = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_ca, nullptr);
        m_federal->AddForm({.name = "W2", .fields = {{.name = "Wages"}}});
        m_w2a = m_federal->AddCopy(1);
        m_w2b = m_federal->AddCopy(1);
        m_ca->AddForm({.name = "CA540", .fields = {{.name = "Line1"}}});
        m_ca540 = m_ca->AddCopy(1);
    }

    // The arguments do not follow the stored order: field and category come last because lookups
    // ignore them. At(1, 1, 2, 77, 3) is copy 2 of form 1 in module 1, with field 77 and category
    // 3.
    static FormAddress At(int module, int form, int copy, int field = 0, int category = 0)
    {
        FormAddress a;
        a.module = static_cast<uint8_t>(module);
        a.category = static_cast<uint8_t>(category);
        a.form = static_cast<uint16_t>(form);
        a.copy = static_cast<uint16_t>(copy);
        a.field = static_cast<uint16_t>(field);
        return a;
    }

    FakeFormManager* m_federal = nullptr;
    FakeFormManager* m_ca = nullptr;
    FakeFormCopy* m_w2a = nullptr;
    FakeFormCopy* m_w2b = nullptr;
    FakeFormCopy* m_ca540 = nullptr;
};

TEST_F(FormAddressTest, FindFormCopy)
{
    const struct {
        const char* what;
        FormAddress address;
        int expected;  // 0 none, 1 first W2, 2 second W2, 3 the CA copy
    } cases[] = {
        {"federal copy 1", At(1, 1, 1), 1},
        {"federal copy 2", At(1, 1, 2), 2},
        {"state copy", At(2, 1, 1), 3},
        {"category and field are not looked at", At(1, 1, 2, 77, 3), 2},
        {"copy 0", At(1, 1, 0), 0},
        {"form 0", At(1, 0, 1), 0},
        {"module 0", At(0, 1, 1), 0},
        {"module past the count", At(3, 1, 1), 0},
        {"no such copy", At(1, 1, 3), 0},
        {"no such form", At(2, 9, 1), 0},
    };
    // Indexed by the expected number of a case, with null at 0. Pointers are compared, so an
    // equal-looking copy from the other module would not pass.
    CTaxFormCopy* const copies[] = {nullptr, m_w2a, m_w2b, m_ca540};
    for (const auto& c : cases)
        EXPECT_EQ(FindFormCopy(&c.address), copies[c.expected]) << c.what;
    EXPECT_EQ(FindFormCopy(nullptr), nullptr);
}

TEST_F(FormAddressTest, DeleteFormCopyAt)
{
    const BYTE body[] = {1};
    // The two record names differ just in the copy number, 002 against 001, so deleting copy 2
    // must match the number and not merely the form.
    ASSERT_TRUE(theReturnFile.WriteRecord("DL_FEDERAL_W2_002_WAGES_000", body, 1));
    ASSERT_TRUE(theReturnFile.WriteRecord("DL_FEDERAL_W2_001_WAGES_000", body, 1));
    const struct {
        const char* what;
        FormAddress address;
    } refused[] = {
        {"copy 0", At(1, 1, 0)},     {"no such copy", At(1, 1, 3)}, {"form 0", At(1, 0, 2)},
        {"module 0", At(0, 1, 2)},   {"module past the count", At(9, 1, 2)},
    };
    // A refused address must leave both the records and the copies alone, so both counts are read
    // again after each case.
    for (const auto& c : refused) {
        EXPECT_FALSE(DeleteFormCopyAt(c.address)) << c.what;
        EXPECT_EQ(theReturnFile.GetRecordCount(), 2) << c.what;
        EXPECT_EQ(m_federal->GetCopyCount(1), 2) << c.what;
    }
    EXPECT_TRUE(DeleteFormCopyAt(At(1, 1, 2)));
    EXPECT_EQ(m_federal->GetFormCopy(1, 2), nullptr);
    // Copy 1 keeps its number and its record when copy 2 goes.
    EXPECT_NE(m_federal->GetFormCopy(1, 1), nullptr);
    EXPECT_FALSE(theReturnFile.HasRecord("DL_FEDERAL_W2_002_WAGES_000"));
    EXPECT_TRUE(theReturnFile.HasRecord("DL_FEDERAL_W2_001_WAGES_000"));
    EXPECT_TRUE(DeleteFormCopyAt(At(2, 1, 1)));
    EXPECT_EQ(m_ca->GetCopyCount(1), 0);
}

// Module-wide fields of a form "Questions": a check box and a radio group.
class NamedFieldTest : public FormAddressTest {
protected:
    void SetUp() override
    {
        FormAddressTest::SetUp();
        // W2 already took form number 1, so the returned number is used. Field ids follow the
        // place in the list, from 1 for Blind to 4 for Email.
        const WORD form = m_federal->AddForm(
            {.name = "Questions",
             .fields = {{.name = "Blind", .type = FT_CHECK},
                        {.name = "Single", .type = FT_RADIO, .group = 1},
                        {.name = "Married", .type = FT_RADIO, .group = 1},
                        {.name = "Email", .type = FT_TEXT}}});
        m_copy = m_federal->AddCopy(form);
        m_federal->NameField("Blind", form, 1);
        m_federal->NameField("Single", form, 2);
        m_federal->NameField("Married", form, 3);
        m_federal->NameField("Email", form, 4);
        // Set directly and not through SetCheck, which keeps the field's call log empty.
        m_copy->Field(2)->check = 1;  // Single is selected
        m_module = theModuleList.GetModule(1);
        // The list is static and outlives a test, and the listener is already in place during
        // set-up, so earlier marks are dropped last.
        s_modified.clear();
    }

    // Hears what the field functions tell the shell.
    struct CModifiedMarks : IReturnModified {
        void SetModified(BOOL modified) override { s_modified.push_back(modified); }
    } m_marks;
    // Declared after m_marks, so it is destroyed first and does not outlive the object it refers
    // to.
    CServiceScope<IReturnModified> m_marksScope{&m_marks};

    FakeFormCopy* m_copy = nullptr;
    CTaxModule* m_module = nullptr;
    static inline std::vector<BOOL> s_modified;
};

TEST_F(NamedFieldTest, SetFlagByName)
{
    const struct {
        const char* what;
        const char* name;
        BOOL value;
        WORD field;  // the field that takes the calls
        Calls calls;
        // Turning Married on also clears Single, although Single logs no call: the copy's
        // SelectInGroup changes the whole group. Turning Married off leaves Single selected.
        int checks[3];  // Blind, Single, Married afterwards
    } cases[] = {
        {"check on", "Blind", TRUE, 1, {"SetCheck(1)", "SetFlags(0x120000,1)", "Changed"}, {1, 1, 0}},
        {"check off", "Blind", FALSE, 1, {"SetCheck(0)", "SetFlags(0x120000,1)", "Changed"}, {0, 1, 0}},
        {"radio on selects through the copy", "Married", TRUE, 3,
         {"SelectInGroup(1)", "SetFlags(0x120000,1)", "Changed"}, {0, 0, 1}},
        {"radio off changes nothing", "Married", FALSE, 3, {}, {0, 1, 0}},
        {"unknown name", "Nothing", TRUE, 0, {}, {0, 1, 0}},
    };
    // Every case starts from the same state, with Single selected and logs and flags empty, so the
    // order of the cases does not matter.
    for (const auto& c : cases) {
        for (WORD id = 1; id <= 3; ++id) {
            m_copy->Field(id)->calls.clear();
            m_copy->Field(id)->flags = 0;
        }
        m_copy->Field(1)->check = 0;
        m_copy->Field(2)->check = 1;
        m_copy->Field(3)->check = 0;
        SetFlagByName(m_module, c.name, c.value);
        for (WORD id = 1; id <= 3; ++id) {
            FakeField* field = m_copy->Field(id);
            EXPECT_EQ(field->calls, id == c.field ? c.calls : Calls{}) << c.what << " field " << id;
            EXPECT_EQ(field->check, c.checks[id - 1]) << c.what << " field " << id;
            // "Radio off" names a field but expects no calls, so its flags must stay 0 as well.
            EXPECT_EQ(field->flags, id == c.field && !c.calls.empty() ? FF_ENTERED : 0u) << c.what;
        }
    }
    SetFlagByName(nullptr, "Blind", TRUE);
    SetFlagByName(m_module, nullptr, TRUE);
    // The last case left this log empty, so any entry would come from the two null calls.
    EXPECT_TRUE(m_copy->Field(1)->calls.empty());
    EXPECT_TRUE(s_modified.empty());  // never marks the return modified
}

TEST_F(NamedFieldTest, SetFieldTextByName)
{
    CTaxModule unloaded;  // no form manager
    const struct {
        const char* what;
        CTaxModule* module;
        const char* name;
        const char* text;
        Calls calls;
        // Unlike SetFlagByName, a successful text change marks the return modified, exactly once.
        // Empty text is a change like any other; a failed lookup marks nothing.
        std::vector<BOOL> modified;
    } cases[] = {
        {"known field", m_module, "Email", "jo@example.com",
         {"SetText(jo@example.com)", "SetFlags(0x120000,1)", "Changed"}, {TRUE}},
        {"empty text", m_module, "Email", "", {"SetText()", "SetFlags(0x120000,1)", "Changed"}, {TRUE}},
        {"unknown name", m_module, "Phone", "x", {}, {}},
        {"no module", nullptr, "Email", "x", {}, {}},
        {"a module without a form manager", &unloaded, "Email", "x", {}, {}},
    };
    for (const auto& c : cases) {
        m_copy->Field(4)->calls.clear();
        s_modified.clear();
        SetFieldTextByName(c.module, c.name, c.text);
        EXPECT_EQ(m_copy->Field(4)->calls, c.calls) << c.what;
        EXPECT_EQ(s_modified, c.modified) << c.what;
    }
}

TEST_F(NamedFieldTest, ModuleHasOpenFormAsksEveryCopy)
{
    EXPECT_FALSE(ModuleHasOpenForm(m_module));
    // The second W2 copy carries the flags, so a check of the first copy alone would fail.
    // CF_STORED by itself does not count as open.
    m_w2b->flags = CF_STORED;
    EXPECT_FALSE(ModuleHasOpenForm(m_module));
    m_w2b->flags |= CF_OPEN;
    EXPECT_TRUE(ModuleHasOpenForm(m_module));
    // The open W2 belongs to the federal module and must not make CA report an open form.
    EXPECT_FALSE(ModuleHasOpenForm(theModuleList.GetModule(2)));
    EXPECT_FALSE(ModuleHasOpenForm(nullptr));
    CTaxModule unloaded;
    EXPECT_FALSE(ModuleHasOpenForm(&unloaded));
}

}  // namespace

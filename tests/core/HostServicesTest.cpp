/*
 * Exercises the services a form library gets from its host: naming and reading a field's
 * supporting detail records, finding form managers and answering fixed queries. The fixture loads
 * fake modules and adds a W2 form whose copies supply the fields. The tests write records into the
 * shared theReturnFile under literal names, then read them back through the host pointer held by
 * the fake, so naming and lookup must agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/FakeModules.h"
#include "core/DataFile.h"
#include "core/ProgramHostServices.h"
#include "core/TaxModuleList.h"

namespace {

class HostServicesTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("CA");
        ListStates({"CA"});
        // CA is installed and listed before this call, because the last test expects to find it in
        // the module list afterwards.
        m_fake = InitFederal();
        ASSERT_NE(m_fake, nullptr);
        // Wages carries index 1 and Tips leaves its index at the default, so their record names
        // end in _001 and _000. The fields are addressed by position from 1.
        m_w2 = m_fake->AddForm({.name = "W2", .fields = {{.name = "Wages", .index = 1}, {.name = "Tips"}}});
    }

    FakeFormManager* m_fake = nullptr;
    WORD m_w2 = 0;
};

TEST_F(HostServicesTest, RecordNamesPadCopyAndIndexToThreeDigits)
{
    const struct {
        WORD copyNumber;
        WORD field;
        const char* list;
        const char* note;
    } cases[] = {
        {12, 1, "DL_FEDERAL_W2_012_Wages_001", "DN_FEDERAL_W2_012_Wages_001"},
        {1234, 1, "DL_FEDERAL_W2_1234_Wages_001", "DN_FEDERAL_W2_1234_Wages_001"},
        {1, 2, "DL_FEDERAL_W2_001_Tips_000", "DN_FEDERAL_W2_001_Tips_000"},
    };
    for (const auto& c : cases) {
        // The number is set ahead, so a high one needs no row of copies. Three digits is a minimum
        // width: 12 becomes 012, while 1234 keeps all four digits.
        m_fake->SetNextCopyNumber(m_w2, c.copyNumber);
        FakeFormCopy* copy = m_fake->AddCopy(m_w2);
        EXPECT_EQ(DetailListRecordName(copy->Field(c.field)), c.list);
        EXPECT_EQ(DetailNoteRecordName(copy->Field(c.field)), c.note);
    }
    EXPECT_TRUE(DetailListRecordName(nullptr).IsEmpty());
}

TEST_F(HostServicesTest, ReadsTheSupportingDetailRecordsOfAField)
{
    FakeFormCopy* copy = m_fake->AddCopy(m_w2);
    CTaxField* wages = copy->Field(1);
    CTaxField* tips = copy->Field(2);
    const std::vector<BYTE> list = {3, 'a', 'b', 'c', 0, 9};
    const std::vector<BYTE> note = {'n', 'o', 't', 'e', 0};
    // The records are stored under WAGES although the field is named Wages, so lookup must not
    // depend on case.
    ASSERT_TRUE(theReturnFile.WriteRecord("DL_FEDERAL_W2_001_WAGES_001", list.data(), list.size()));
    ASSERT_TRUE(theReturnFile.WriteRecord("DN_FEDERAL_W2_001_WAGES_001", note.data(), note.size()));
    // Another copy's and another index's records are not this field's.
    ASSERT_TRUE(theReturnFile.WriteRecord("DL_FEDERAL_W2_002_WAGES_001", list.data(), 2));
    ASSERT_TRUE(theReturnFile.WriteRecord("DL_FEDERAL_W2_001_TIPS_001", list.data(), 2));

    // The libraries reach the host through the pointer they were given.
    CHostServicesBase* host = m_fake->host;
    ASSERT_EQ(host, &theHostServices);
    ASSERT_EQ(host->GetDetailListLength(wages), list.size());
    // The 0xEE filling shows up any byte the read leaves unwritten. The list has a zero before its
    // last byte, so a copy that stopped at a terminator would fail.
    std::vector<BYTE> buffer(list.size(), 0xEE);
    EXPECT_TRUE(host->ReadDetailList(wages, buffer.data()));
    EXPECT_EQ(buffer, list);
    ASSERT_EQ(host->GetDetailNoteLength(wages), note.size());
    buffer.assign(note.size(), 0xEE);
    EXPECT_TRUE(host->ReadDetailNote(wages, buffer.data()));
    EXPECT_EQ(buffer, note);

    // No record: nothing to read, nothing written.
    EXPECT_EQ(host->GetDetailListLength(tips), 0u);
    EXPECT_EQ(host->GetDetailNoteLength(tips), 0u);
    BYTE untouched[4] = {7, 7, 7, 7};
    EXPECT_FALSE(host->ReadDetailList(tips, untouched));
    EXPECT_FALSE(host->ReadDetailNote(tips, untouched));
    EXPECT_EQ(untouched[0], 7);
    EXPECT_EQ(host->GetDetailListLength(nullptr), 0u);
    EXPECT_FALSE(host->ReadDetailList(wages, nullptr));
}

TEST_F(HostServicesTest, FindsFormManagersAndAnswersTheFixedQueries)
{
    CHostServicesBase* host = m_fake->host;
    EXPECT_EQ(host->GetFederalFormManager(), m_fake);
    CTaxModule* ca = theModuleList.FindByName("CA");
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(host->GetModuleFormManager("ca"), ca->GetFormManager());
    EXPECT_EQ(host->GetModuleFormManager("federal"), m_fake);
    EXPECT_EQ(host->GetModuleFormManager("TX"), nullptr);
    EXPECT_EQ(host->GetModuleFormManager(nullptr), nullptr);
    EXPECT_EQ(host->Query6(), 0);
    EXPECT_EQ(host->Query7(), 1);
    EXPECT_EQ(host->Query8(), 0);
    // No main window during start-up.
    EXPECT_EQ(host->GetMainWindow(), 0u);
    theHostServices.SetMainWindow(0x4242);
    EXPECT_EQ(host->GetMainWindow(), 0x4242u);
}

}  // namespace

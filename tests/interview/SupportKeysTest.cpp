// The interview view's support keys: Ctrl+Shift+Alt with B, D, C, T, W.
#include <gtest/gtest.h>

#include <string>

#include "core/InterviewPage.h"
#include "core/module/FieldTypes.h"
#include "interview/SupportKeys.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Settings.h"
#include "platform/framework/CmdUI.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

class SupportKeys : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        // Fields are numbered from 1 in the order given here, which is why the flags are named and
        // fetched as 1 and 2.
        const uint16_t efile = m_fed->AddForm({.name = "USEFILE", .fields = {{.name = kEFileBypassFlag}, {.name = kEFileAlertedFlag}}});
        FakeFormCopy* copy = m_fed->AddCopy(efile);
        m_fed->NameField(kEFileBypassFlag, efile, 1);
        m_fed->NameField(kEFileAlertedFlag, efile, 2);
        m_bypass = copy->Field(1);
        m_alerted = copy->Field(2);
        // The condition of page A leads to B, so a key that moves the interview on shows as a
        // change of page.
        Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO B\n"}) + Page({.name = "B", .conditions = "TRUE\n"}));
        // The setting lives in the profile, outside the fixture, so it is removed here and again
        // in TearDown to keep tests from seeing each other's value.
        theProfile().DeleteValue(kSupportKeySection, kSupportKeyDSetting);
    }
    void TearDown() override
    {
        theProfile().DeleteValue(kSupportKeySection, kSupportKeyDSetting);
        InterviewScene::TearDown();
    }
    // Page A shown, "EFByPass" clear and "EFAlerted" set, as the main
    // window's handling leaves them before the keys' own.
    void Start()
    {
        // A failed ASSERT in here leaves this function but not the test that called it.
        InterviewPage request;
        request.m_strScript = "IV_USMain";
        request.m_strName = "A";
        ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request)), 1);
        CTestInput::PumpUntilIdle();
        ASSERT_EQ(Current(), "IV_USMAIN_A");
        // These are the opposite of what the keys write: B sets the first flag and D clears the
        // second, so either change is visible.
        m_bypass->check = 0;
        m_alerted->check = 1;
    }

    FakeField* m_bypass = nullptr;
    FakeField* m_alerted = nullptr;
};

}  // namespace

TEST_F(SupportKeys, EachKeyDoesItsOwnAndNoMore)
{
    struct {
        const char* key;
        UINT id;
        int bypass, alerted;
        const char* page;
        int bpdc;  // -1: not written
    } cases[] = {
        {"B", ID_EFILE_BYPASS, 1, 1, "IV_USMAIN_B", -1},
        {"D", ID_SUPPORT_KEY_D, 0, 0, "IV_USMAIN_A", 1},
        {"C", ID_SUPPORT_KEY_C, 0, 1, "IV_USMAIN_A", -1},
        {"T", ID_SUPPORT_KEY_T, 0, 1, "IV_USMAIN_A", -1},
        {"W", ID_SUPPORT_KEY_W, 0, 1, "IV_USMAIN_A", -1},
    };
    for (const auto& c : cases) {
        // Every case starts over on page A, because the B key leaves the interview on page B.
        Start();
        theProfile().DeleteValue(kSupportKeySection, kSupportKeyDSetting);
        // Taken after Start, which shows page A itself, so the difference below counts only what
        // the key showed.
        const size_t shown = m_frame->shown.size();
        // Only the interview view takes the keys, so they are never grey there.
        EXPECT_TRUE(IsCommandEnabled(m_view, c.id)) << c.key;
        Command(c.id);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(m_bypass->check, c.bypass) << c.key;
        EXPECT_EQ(m_alerted->check, c.alerted) << c.key;
        EXPECT_EQ(Current(), c.page) << c.key;
        EXPECT_EQ(m_frame->shown.size(), shown + (c.bypass ? 1u : 0u)) << c.key;
        // The default of -1 is returned when the setting is absent, which tells "not written" from
        // a written 0.
        EXPECT_EQ(theProfile().GetProfileInt(kSupportKeySection, kSupportKeyDSetting, -1), c.bpdc) << c.key;
    }
}

TEST_F(SupportKeys, DWritesItsSettingEveryTime)
{
    Start();
    // The setting is already 1 before the first press. A key that toggled it would leave 0 after
    // one press, so both rounds expect 1.
    theProfile().WriteProfileInt(kSupportKeySection, kSupportKeyDSetting, 1);
    for (int press = 0; press < 2; ++press) {
        // The press before this one cleared the flag, so it is set again to show that each press
        // clears it.
        m_alerted->check = 1;
        Command(ID_SUPPORT_KEY_D);
        EXPECT_EQ(m_alerted->check, 0) << press;
        EXPECT_EQ(theProfile().GetProfileInt(kSupportKeySection, kSupportKeyDSetting, -1), 1) << press;
    }
}

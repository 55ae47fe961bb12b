// The review, filing and next-year scripts as the program packs them into
// the federal data file, walked by the interview engine over the program's
// own federal module: the pages met on each main path, and the branches
// the return's entries choose.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/InterviewPage.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewHost.h"
#include "tests/support/ModuleScene.h"

namespace {

std::string Upper(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::vector<std::string> Upper(std::vector<std::string> names)
{
    for (std::string& name : names)
        name = Upper(name);
    return names;
}

class FilingScripts : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        ThePageStack().clear();
    }
    void TearDown() override { ThePageStack().clear(); }

    CTaxField* Field(const char* form, const char* name)
    {
        CTaxFormCopy* copy = m_scene.Copy(FEDERAL, form);
        if (!copy)
            copy = m_scene.AddCopy(FEDERAL, form);
        EXPECT_NE(copy, nullptr) << form;
        CTaxField* field = copy ? copy->GetField(m_scene.FieldId(FEDERAL, form, name)) : nullptr;
        EXPECT_NE(field, nullptr) << form << "." << name;
        return field;
    }
    void Check(const char* form, const char* name, int32_t on)
    {
        if (CTaxField* field = Field(form, name)) {
            field->SetCheck(on);
            field->Changed();
        }
    }
    void Select(const char* form, const char* name)
    {
        CTaxFormCopy* copy = m_scene.Copy(FEDERAL, form);
        ASSERT_NE(copy, nullptr);
        copy->SelectInGroup(m_scene.FieldId(FEDERAL, form, name), TRUE);
        Field(form, name)->Changed();
    }
    void Enter(const char* form, const char* name, const char* text)
    {
        CTaxFormCopy* copy = m_scene.Copy(FEDERAL, form);
        if (!copy)
            copy = m_scene.AddCopy(FEDERAL, form);
        m_scene.Enter(FEDERAL, copy, name, text);
    }
    void Review()
    {
        m_scene.Calculate(FEDERAL, "USFAudit");
    }

    // The current page's reference, upper case: the packed lines keep
    // the case they were written in, the fall-back walk upper-cases.
    std::string Current() const
    {
        const InterviewPage* page = m_engine.GetCurrentPage();
        return page ? Upper(std::string(page->m_strScript.c_str()) + "_" + page->m_strName.c_str()) : "<none>";
    }
    // The alert pages carry the name the walk entered their script by:
    // they are told apart by their titles.
    bool Shows(const char* words) const
    {
        const InterviewPage* page = m_engine.GetCurrentPage();
        return page && std::string(page->m_strText.c_str()).find(words) != std::string::npos;
    }
    // The pages met from the start by Continue, until the engine stops
    // moving or the limit is reached.
    std::vector<std::string> Walk(const char* start, size_t limit)
    {
        std::vector<std::string> met;
        if (!m_engine.GoTo(start, FALSE, 0, FALSE))
            return met;
        met.push_back(Current());
        while (met.size() < limit && m_engine.Next())
            met.push_back(Current());
        return met;
    }

    CModuleScene m_scene;
    CInterviewEngine m_engine;
};

}  // namespace

TEST_F(FilingScripts, ElectronicFilingOfARefundSignedOnForm8453)
{
    const std::vector<std::string> expected = {
        "IV_USStep6_Refund",    "IV_USStep6_ApplyRefund", "IV_USStep6_FedStateOptions", "IV_USStep6_EFileCheck",
        "IV_USStep6_PINs",      "IV_USStep6_Sign8453",    "IV_USStep6_EFileSend",       "IV_USStep6_EFileDone",
    };
    EXPECT_EQ(Walk("IV_USStep6_Refund", expected.size()), Upper(expected));
}

TEST_F(FilingScripts, NextYearEndsAtTheExitPage)
{
    const std::vector<std::string> expected = {"IV_USStep7_W4", "IV_USStep7_W4Print", "IV_USStep7_TaxCalc",
                                               "IV_USStep7_EXIT"};
    EXPECT_EQ(Walk("IV_USStep7_W4", expected.size()), Upper(expected));
}

TEST_F(FilingScripts, BranchesTheReturnChooses)
{
    struct Case {
        const char* from;
        const char* form;
        const char* field;  // a check set, or a radio chosen
        bool radio;
        const char* to;
    } cases[] = {
        {"IV_USStep6_BalDue", "USF1040", "", false, "IV_USStep6_FedStateOptions"},
        {"IV_USStep6_EFileCheck", "USWEFWksht", "Overridden", false, "IV_USStep6_Overridden"},
        {"IV_USStep6_EFileSend", "USWEFWksht", "Otherma", false, "IV_USStep6_AlertsFirst"},
        {"IV_USStep6_EFileSend", "USWEFWksht", "EFileFTPOK", false, "IV_USStep6_EFileDone"},
        {"IV_USStep5_AlertsDone", "USF1040", "MarriedJoint", true, "IV_USStep5_DLXJTVSSEP"},
        {"IV_USStep5_AlertsDone", "USF1040", "MarriedSeparate", true, "IV_USStep5_DLXJTVSSEP"},
        {"IV_USStep5_AlertsDone", "USF1040", "Single", true, "IV_USStep5_ReviewDone"},
        {"IV_USStep5_DLXJTVSSEP", "USF1040", "", false, "IV_USStep5_ReviewDone"},
    };
    for (const Case& c : cases) {
        ThePageStack().clear();
        if (*c.field && c.radio)
            Select(c.form, c.field);
        else if (*c.field)
            Check(c.form, c.field, 1);
        ASSERT_TRUE(m_engine.GoTo(c.from, FALSE, 0, FALSE)) << c.from;
        EXPECT_TRUE(m_engine.Next()) << c.from << " " << c.field;
        EXPECT_EQ(Current(), Upper(c.to)) << c.from << " " << c.field;
        if (*c.field && !c.radio)
            Check(c.form, c.field, 0);
    }
}

TEST_F(FilingScripts, APinLeadsStraightToSending)
{
    Enter("USWEFWksht", "TPSSPIN", "12345");
    ASSERT_TRUE(m_engine.GoTo("IV_USStep6_PINs", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USSTEP6_EFILESEND");
}

// The review walks the alert pages that apply, in their order, and comes
// back to its own script when the chain runs out.
TEST_F(FilingScripts, ReviewShowsTheRedAlertsThatApplyThenFinishes)
{
    m_scene.FillSampleReturn();  // names and wages, no filing status
    Enter("USF1040", "SSN", "");
    Review();
    ASSERT_TRUE(m_engine.GoTo("IV_USStep5_Updates", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.Next());
    EXPECT_TRUE(Shows("Missing Social Security Number")) << Current();
    EXPECT_EQ(m_engine.m_bInterview, 0);
    ASSERT_TRUE(m_engine.Next());
    EXPECT_TRUE(Shows("No Filing Status")) << Current();
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USSTEP5_ALERTSDONE");
    EXPECT_EQ(m_engine.m_bInterview, 1);

    Enter("USF1040", "SSN", "123-45-6789");
    Select("USF1040", "Single");
    Review();
    ThePageStack().clear();
    ASSERT_TRUE(m_engine.GoTo("IV_USAlerts_Updates", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USALERTS_ALERTSDONE") << "no alert applies";
}

TEST_F(FilingScripts, StateAlertsWithoutAStateSayWhatToDo)
{
    const std::vector<std::string> expected = {"IV_USStateAlerts_Intro", "IV_USStateAlerts_NoState"};
    EXPECT_EQ(Walk("IV_USStateAlerts_Intro", expected.size()), Upper(expected));
}

// The federal interview's own script, IV_USInterview, as the build packs it
// into FEDERAL.DAT: walked through the engine over the program's own
// modules, page by page, as Continue walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "interview/InterviewEngine.h"
#include "tests/support/ReturnFixture.h"

namespace {

// Script and page names are matched without regard to case, as the engine does.
std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

class USInterviewScript : public ReturnFixture {
protected:
    std::string Page() const
    {
        const InterviewPage* page = m_engine.GetCurrentPage();
        return page ? Upper(std::string(page->m_strScript.c_str()) + "_" + page->m_strName.c_str()) : "<none>";
    }
    // Continue from each page in turn; the pages met, the first one included.
    std::vector<std::string> Walk(const char* from, const std::string& to)
    {
        std::vector<std::string> met;
        if (!m_engine.GoTo(from, FALSE, 0, FALSE))
            return met;
        met.push_back(Page());
        while (met.back() != Upper(to) && met.size() < 40 && m_engine.Next())
            met.push_back(Page());
        return met;
    }
    CTaxFormCopy* F1040() { return Copy(Federal(), "USF1040"); }
    void Check(const char* form, const char* field, bool on)
    {
        CTaxFormCopy* copy = Copy(Federal(), form);
        CTaxField* f = Field(Federal(), copy, field);
        ASSERT_NE(f, nullptr) << field;
        f->SetCheck(on);
        if (on && copy->IsInGroup(f->GetFieldId()) > 0)
            copy->SelectInGroup(f->GetFieldId(), 1);
        f->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        f->Changed();
    }

    CInterviewEngine m_engine;
};

// A single filer with nothing more to tell: Step 1 and Step 2 page by page,
// into Step 3.
TEST_F(USInterviewScript, TheMainPathRunsFromTheHomePageIntoStepThree)
{
    Check("USF1040", "Single", true);
    const std::vector<std::string> expected = {
        "IV_USINTERVIEW_HomePage",      "IV_USINTERVIEW_Step1",           "IV_USINTERVIEW_Step1Name",
        "IV_USINTERVIEW_Step1Status",   "IV_USINTERVIEW_Step1Address",    "IV_USINTERVIEW_Step1Email",
        "IV_USINTERVIEW_Step1Claimed",  "IV_USINTERVIEW_Step1Dependents", "IV_USINTERVIEW_Step1Done",
        "IV_USINTERVIEW_Step2",         "IV_USINTERVIEW_Step2Income",     "IV_USINTERVIEW_Step2Adjust",
        "IV_USINTERVIEW_Step2Credits",  "IV_USINTERVIEW_Step2Done",       "IV_USINTERVIEW_Step3",
    };
    std::vector<std::string> upper;
    for (const std::string& page : expected)
        upper.push_back(Upper(page));
    EXPECT_EQ(Walk("IV_USInterview_HomePage", expected.back()), upper);
}

// The filing status and the e-mail address choose the pages between.
TEST_F(USInterviewScript, AnswersChooseTheirPages)
{
    struct Case {
        const char* what;
        const char* status;
        const char* email;
        const char* from;
        const char* next;
    } cases[] = {
        {"joint", "MarriedJoint", "", "IV_USInterview_Step1Status", "IV_USINTERVIEW_Step1Spouse"},
        {"separate", "MarriedSeparate", "", "IV_USInterview_Step1Status", "IV_USINTERVIEW_Step1SepSpouse"},
        {"head of household", "HeadOfHousehold", "", "IV_USInterview_Step1Status", "IV_USINTERVIEW_Step1Household"},
        {"widow(er)", "Widow", "", "IV_USInterview_Step1Status", "IV_USINTERVIEW_Step1Widow"},
        {"no status yet", nullptr, "", "IV_USInterview_Step1Status", "IV_USINTERVIEW_Step1Address"},
        {"an address without @", "Single", "jane.example.com", "IV_USInterview_Step1Email",
         "IV_USINTERVIEW_Step1EmailAgain"},
        {"a sound address", "Single", "jane@example.com", "IV_USInterview_Step1Email", "IV_USINTERVIEW_Step1Claimed"},
        {"an address mended", "Single", "jane@example.com", "IV_USInterview_Step1EmailAgain",
         "IV_USINTERVIEW_Step1Claimed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* status : {"Single", "MarriedJoint", "MarriedSeparate", "HeadOfHousehold", "Widow"})
            Check("USF1040", status, false);
        if (c.status)
            Check("USF1040", c.status, true);
        Enter(Federal(), Copy(Federal(), "USFInterviewA"), "ClientEmail", c.email);
        ASSERT_TRUE(m_engine.GoTo(c.from, FALSE, 0, FALSE));
        ASSERT_TRUE(m_engine.Next());
        EXPECT_EQ(Page(), Upper(c.next));
    }
}

// Step 4's page sends a return with a state module into the State QnA, a
// Californian without one to the page that says how to add it.
TEST_F(USInterviewScript, StepFourFollowsTheStatesOfTheReturn)
{
    struct Case {
        bool stateInReturn, livesInCA;
        const char* next;
    } cases[] = {
        {true, false, "IV_USInterview_StateQnA"},
        {true, true, "IV_USInterview_StateQnA"},
        {false, true, "IV_USInterview_Step4ca"},
        {false, false, "IV_USInterview_Step4NoState"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        California()->SetInReturn(c.stateInReturn);
        Check("USFInterview", "LivesInCA", c.livesInCA);
        ASSERT_TRUE(m_engine.GoTo("IV_USInterview_Step4", FALSE, 0, FALSE));
        ASSERT_TRUE(m_engine.Next());
        EXPECT_EQ(Page(), Upper(c.next));
    }
}

}  // namespace

// The federal questions and answers as the build packs them into the
// federal data file, walked through the interview engine over the
// program's own modules: the pages a return's answers lead to, the W-2
// loop over the return's copies, and the gates of its topics.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/DataFileReader.h"
#include "core/TaxModule.h"
#include "interview/InterviewEngine.h"
#include "tests/support/ReturnFixture.h"

namespace {

class FederalQnA : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::vector<BYTE> record;
        if (!Federal()->GetDataFile().ReadRecord("IV_USSTEP3", record))
            GTEST_SKIP() << "the federal data file holds no IV_USStep3";
    }

    void Tick(const char* form, const char* field, BOOL on = TRUE)
    {
        CTaxFormCopy* copy = Copy(Federal(), form);
        ASSERT_NE(copy, nullptr) << form;
        CTaxField* f = Field(Federal(), copy, field);
        ASSERT_NE(f, nullptr) << field;
        f->SetCheck(on);
        f->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        f->Changed();
    }

    FormAddress AddressOf(CTaxFormCopy* copy) const
    {
        FormAddress address;
        address.module = 1;
        address.form = copy->GetFormId();
        address.copy = copy->GetCopyNumber();
        return address;
    }

    // The current page's name in upper case: a page reached by a jump
    // carries the name as its condition line, upper-cased, gave it.
    std::string Name() const
    {
        const InterviewPage* page = m_engine->GetCurrentPage();
        return Upper(page ? page->m_strName.c_str() : "<none>");
    }
    static std::string Upper(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    // What the interview view does when it shows a page: a page on the
    // form of the copy shown stays on that copy; a copy step moved it.
    void Shown()
    {
        const InterviewPage* page = m_engine->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        const CString form = page->m_strForm;
        CFormManager* manager = Manager(Federal());
        char name[64] = {};
        if (m_engine->m_address.form)
            manager->GetFormName(name, sizeof name, m_engine->m_address.form);
        if (name[0] && form.Find(name) == 0)
            m_engine->SetPageFormAddress(page, m_engine->m_address);
        m_engine->m_bNextCopy = 0;
    }

    // Continue: the next page, passing over glue pages as the view does,
    // up to the glue page that hands the interview on to the next step.
    std::string Continue()
    {
        int glue = 0;
        do {
            if (!m_engine->Next() || ++glue > 40)
                return "<stuck at " + Name() + ">";
        } while (Name().rfind("AUDIT-GLUE-", 0) == 0 && Name() != Upper(kLast));
        Shown();
        return Visited();
    }

    // The page's name, with the copy number of a W-2 page.
    std::string Visited() const
    {
        std::string name = Name();
        const InterviewPage* page = m_engine->GetCurrentPage();
        if (page && page->m_strForm.Find("USFW2") == 0)
            name += "#" + std::to_string(page->m_address.copy);
        return name;
    }

    // Continue from the current page until the step is done.
    std::vector<std::string> ContinueToEnd()
    {
        std::vector<std::string> pages;
        while (Name() != Upper(kLast) && pages.size() < 100)
            pages.push_back(Continue());
        return pages;
    }

    void Start(const char* page)
    {
        ASSERT_TRUE(m_engine->GoTo((std::string("IV_USStep3_") + page).c_str(), FALSE, 0, FALSE)) << page;
        Shown();
    }

    // A new interview over an empty page stack.
    void Restart()
    {
        theApp.ClearHistory();
        m_engine = std::make_unique<CInterviewEngine>();
    }

    static constexpr const char* kLast = "AUDIT-GLUE-Done";
    std::unique_ptr<CInterviewEngine> m_engine = std::make_unique<CInterviewEngine>();
};

TEST_F(FederalQnA, AReturnWalksItsTopicsAndEachOfItsW2s)
{
    Tick("USFInterview", "HaveWages");
    Tick("USFInterview", "HaveInvInc");
    Tick("USFInterview", "HaveTaxes");
    CTaxFormCopy* first = AddCopy(Federal(), "USFW2");
    CTaxFormCopy* second = AddCopy(Federal(), "USFW2");
    ASSERT_TRUE(first && second);
    const std::string one = std::to_string(first->GetCopyNumber()), two = std::to_string(second->GetCopyNumber());

    // Step 3 opens the W-2 list of a return with wages; Review W-2 on the
    // first copy of the list.
    Start("ReviewWages");
    m_engine->m_address = AddressOf(first);
    Start("W2Employer");
    const std::vector<std::string> expected = {
        "W2Wages#" + one, "W2Other#" + one, "W2State#" + one,
        "W2Employer#" + two, "W2Wages#" + two, "W2Other#" + two, "W2State#" + two,
        "ReviewWages", "ReviewInvInc", "DivList", "SchBOther", "SchBForeign", "CapGains",
        "ReviewTaxes", "SchATaxes", "SchAInterest", "SchAGifts", "SchAOther",
        "Credits", "RRCAdvance", "Withholding", kLast};
    std::vector<std::string> upper;
    for (const std::string& name : expected)
        upper.push_back(Upper(name));
    EXPECT_EQ(ContinueToEnd(), upper);
    const InterviewPage* glue = m_engine->GetCurrentPage();
    ASSERT_NE(glue, nullptr);
    ASSERT_EQ(glue->m_pConditions->size(), 1u);
    EXPECT_STREQ((*glue->m_pConditions)[0].c_str(), "GOTO IV_USInterview_Step3Done");
}

TEST_F(FederalQnA, EachAnswerLeadsWhereItSays)
{
    struct {
        const char* start;
        const char* tick;  // a field of USFInterview set, or none
        const char* next;  // the page Continue shows
    } cases[] = {
        {"NewWages", "HaveWages", "ReviewWages"},
        {"NewWages", nullptr, "Credits"},  // no topic chosen: all pass over
        {"NewBusInc", "HaveBusInc", "ReviewBusInc"},
        {"ReviewBusInc", "HaveRentInc", "ReviewRentInc"},
        {"ReviewChildCare", "HaveKidTax", "ReviewKidTax"},
        {"RRCAdvance", nullptr, "Withholding"},
        {"NewUnderPay", "HaveUnderPay", "ReviewUnderPay"},
        {"ReviewOthAdj", "HaveTaxes", "ReviewTaxes"},
    };
    for (const auto& c : cases) {
        if (c.tick)
            Tick("USFInterview", c.tick);
        Start(c.start);
        EXPECT_EQ(Continue(), Upper(c.next)) << c.start << " " << (c.tick ? c.tick : "");
        if (c.tick)
            Tick("USFInterview", c.tick, FALSE);
        Restart();
    }
}

TEST_F(FederalQnA, TheEarnedIncomeCreditPageFollowsTheReturn)
{
    CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
    CTaxFormCopy* w2 = AddCopy(Federal(), "USFW2");
    ASSERT_TRUE(f1040 && w2);
    Tick("USF1040", "Single");
    struct {
        const char* wages;
        const char* credit;
        const char* next;
    } cases[] = {
        {"8000", "", "EICMsg1"},      // may qualify
        {"8000", "300", "EICMsg2"},   // claimed
        {"45000", "", "Credits"},     // cannot qualify: passed over
    };
    for (const auto& c : cases) {
        Enter(Federal(), w2, "Wages", c.wages);
        Enter(Federal(), f1040, "L61a", c.credit);
        f1040->Calculate();
        Start("ReviewChildCare");
        EXPECT_EQ(Continue(), Upper(c.next)) << c.wages << " " << c.credit;
        Restart();
    }
}

}  // namespace

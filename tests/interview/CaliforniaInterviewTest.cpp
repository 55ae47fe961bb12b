// The California interview and alert scripts as the program builds them
// into CA.DAT, walked by the interview engine over the program's own
// modules: the pages a return meets from the first page to the result,
// and the alert each kind of California entry leads to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TextHelpers.h"
#include "interview/InterviewEngine.h"
#include "tests/support/ReturnFixture.h"

namespace {

class CaliforniaInterview : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        California()->SetInReturn(TRUE);
        Check(Federal(), Copy(Federal(), "USF1040"), "MarriedJoint", true);
    }

    static void Check(CTaxModule* module, CTaxFormCopy* copy, const char* name, bool on)
    {
        CTaxField* field = Field(module, copy, name);
        ASSERT_NE(field, nullptr) << name;
        field->SetCheck(on ? 1 : 0);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        field->Changed();
    }

    CTaxFormCopy* AddW2(const char* employer, const char* wages, const char* caTax)
    {
        CTaxFormCopy* w2 = AddCopy(Federal(), "USFW2");
        Enter(Federal(), w2, "EmployerName", employer);
        Enter(Federal(), w2, "Wages", wages);
        Enter(Federal(), w2, "State", "CA");
        Enter(Federal(), w2, "StateWages", wages);
        Enter(Federal(), w2, "StateTax", caTax);
        return w2;
    }

    // What the interview view does when it shows a page: it opens the
    // page's form copy (a position, or the copy the engine stepped to) and
    // gives the engine its address.
    void OpenPageForm()
    {
        InterviewPage* page = m_engine.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        CString form, word;
        GetToken(form, page->m_strForm, 1, ',');
        GetToken(word, page->m_strForm, 2, ',');
        form.Trim();
        word.Trim();
        CFormManager* manager = Manager(California());
        FormAddress address{};
        address.module = static_cast<uint8_t>(theModuleList.IndexOfName("CA"));
        address.form = manager->GetFormId(form);
        if (word.CompareNoCase("CURRENTCOPY") == 0) {
            address.copy = m_shown.form == address.form ? m_shown.copy : 0;
        } else {
            CTaxFormCopy* copy = manager->GetFormCopyAt(address.form, static_cast<uint16_t>(std::atoi(word.c_str())));
            address.copy = copy ? copy->GetCopyNumber() : 0;
        }
        m_shown = address;
        m_engine.SetPageFormAddress(page, address);
    }

    // The pages of the California script met from its first page to its
    // result, each with the copy number its form was opened at; what
    // follows the result is the federal interview's.
    std::vector<std::string> Walk()
    {
        std::vector<std::string> met;
        if (!m_engine.GoTo("IV_CAInterview_Intro", FALSE, 0, FALSE))
            return {"<no first page>"};
        for (int guard = 0; guard < 40; ++guard) {
            const InterviewPage* page = m_engine.GetCurrentPage();
            if (!page || CString(page->m_strScript).CompareNoCase("IV_CAINTERVIEW") != 0)
                break;
            OpenPageForm();
            CString name = page->m_strName;
            name.MakeUpper();  // a condition's target is read upper-cased
            met.push_back(std::string(name.c_str()) + "," + std::to_string(m_shown.copy));
            if (name == "RESULT")
                break;
            const uint16_t copyBefore = m_shown.copy;
            if (!m_engine.Next())
                break;
            // A copy step tells the view the copy it moved to.
            if (m_engine.m_address.copy != copyBefore && m_engine.m_address.form == m_shown.form)
                m_shown.copy = m_engine.m_address.copy;
        }
        return met;
    }

    CInterviewEngine m_engine;
    FormAddress m_shown{};
};

TEST_F(CaliforniaInterview, AJointReturnWithTwoW2sMeetsEveryPageInTurn)
{
    AddW2("Acme", "52000", "2500");
    AddW2("Globex", "31500", "900");
    CFormManager* ca = Manager(California());
    const uint16_t caw2 = ca->GetFormId("CAW2");
    const std::string first = std::to_string(ca->GetFormCopyAt(caw2, 1)->GetCopyNumber());
    const std::string second = std::to_string(ca->GetFormCopyAt(caw2, 2)->GetCopyNumber());
    const std::vector<std::string> expected = {
        "INTRO,1",     "W2FIRST," + first, "W2MORE," + second, "SCHCA,1",     "ITEMIZED,1",
        "DEDUCTION,1", "CREDITS,1",        "OTHERTAXES,1",     "ESTIMATES,1", "RESULT,1"};
    EXPECT_EQ(Walk(), expected);
}

TEST_F(CaliforniaInterview, AReturnWithoutW2sGoesFromTheFirstPageToScheduleCA)
{
    const std::vector<std::string> met = Walk();
    ASSERT_GE(met.size(), 2u);
    EXPECT_EQ(met[0], "INTRO,1");
    EXPECT_EQ(met[1], "SCHCA,1");
}

// The alert walk stops at the first page whose check is on; with every
// kind of alert wanted, the California entries decide which.
TEST_F(CaliforniaInterview, EachCaliforniaCheckLeadsToItsAlert)
{
    struct Case {
        const char* what;
        const char* sdiA;
        const char* sdiB;
        const char* caTaxA;
        const char* expectedNext;  // the next audit of the page the walk stops at
    };
    const Case cases[] = {
        {"withholding above the wages", "", "", "60000", "SDIOverMaximum"},
        {"SDI above one employer's maximum", "324.30", "", "2500", "ExcessSDI"},
        {"excess SDI of two employers", "200", "200", "2500", "StandardLarger"},
        {"nothing to correct, a refund", "", "", "9000", "HasAmountOwed"},
    };
    CTaxFormCopy* a = AddW2("Acme", "52000", "2500");
    CTaxFormCopy* b = AddW2("Globex", "31500", "900");
    Check(Federal(), Copy(Federal(), "USFAudit"), "AllAlerts", true);
    CFormManager* ca = Manager(California());
    const uint16_t caw2 = ca->GetFormId("CAW2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(Federal(), a, "StateTax", c.caTaxA);
        Enter(California(), ca->GetChildCopyAt(a, caw2, 1), "SDI", c.sdiA);
        Enter(California(), ca->GetChildCopyAt(b, caw2, 1), "SDI", c.sdiB);
        theApp.ClearHistory();
        ASSERT_TRUE(m_engine.GoTo("AD_CAAlerts_WithholdingOverWages", FALSE, 0, FALSE));
        ASSERT_NE(m_engine.GetCurrentPage(), nullptr);
        EXPECT_EQ(std::string(m_engine.GetCurrentPage()->m_strNextAudit.c_str()), c.expectedNext);
    }
}

}  // namespace

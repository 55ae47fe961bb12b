// A whole return made in the interview as a user makes it: the view and the
// pane over the program's own modules, from the home page through the
// federal questions and the California ones, typed and clicked page by page;
// then the federal and California lines against the figures worked by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/InterviewPage.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "html/TaxWindows.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/window/Keys.h"
#include "platform/window/TestInput.h"
#include "tests/interview/ModuleViewScene.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// An entry of a page: "FORM.Field" and what the user types; "[x]" clicks
// the field's box, a list's entry is chosen by typing the start of its text.
struct Entry {
    const char* field;
    const char* text;
};

// A page as the user meets it, what is entered on it and how the user
// leaves it: "Continue", or the text of a button of the page.
struct PageVisit {
    const char* page;
    std::vector<Entry> entries;
    const char* leave = "Continue";
};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class WholeReturn : public ModuleViewScene {
protected:
    WholeReturn() { m_size = CSize(1024, 1100); }
    void SetUp() override
    {
        // The review writes its scripts of overridden fields into the data
        // folder, where every later interview would find them.
        const char* data = std::getenv("VELTRA_DATA_DIR");
        m_oldData = data ? data : "";
        setenv("VELTRA_DATA_DIR", MakeScratchFolder().c_str(), 1);
        ModuleViewScene::SetUp();
    }
    void TearDown() override
    {
        ModuleViewScene::TearDown();
        setenv("VELTRA_DATA_DIR", m_oldData.c_str(), 1);
    }
    void FillReturn() override { m_scene.JoinCalifornia(); }

    std::string Current() const
    {
        const InterviewPage* page = m_view->m_engine.GetCurrentPage();
        if (!page)
            return "<none>";
        CString reference = PageReference(*page);
        reference.MakeUpper();
        return reference.str();
    }

    // The binding of a page control's window; null for other controls.
    static const CTaxBinding* BindingOf(CFormControl* control)
    {
        CWnd* window = control->GetWindow();
        if (!window)
            return nullptr;
        if (window->IsKindOf(RUNTIME_CLASS(CTaxEdit)))
            return &static_cast<CTaxEdit*>(window)->binding;
        if (window->IsKindOf(RUNTIME_CLASS(CTaxCheckBox)))
            return &static_cast<CTaxCheckBox*>(window)->binding;
        if (window->IsKindOf(RUNTIME_CLASS(CTaxRadioButton)))
            return &static_cast<CTaxRadioButton*>(window)->binding;
        if (auto* list = dynamic_cast<CTaxComboBoxFormControl*>(control))
            return &list->GetComboBox()->binding;
        return nullptr;
    }

    // The window of the page that shows "FORM.Field".
    CWnd* FieldWindow(const std::string& reference)
    {
        const size_t dot = reference.find('.');
        const std::string form = reference.substr(0, dot);
        const std::string field = reference.substr(dot + 1);
        const uint8_t module = form.rfind("CA", 0) == 0 ? CALIFORNIA : FEDERAL;
        const uint16_t formId = m_scene.FormId(module, form.c_str());
        const uint16_t fieldId = m_scene.FieldId(module, form.c_str(), field.c_str());
        for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls()) {
            const CTaxBinding* binding = BindingOf(control);
            if (binding && binding->field && binding->copy && binding->copy->GetFormId() == formId &&
                binding->field->GetFieldId() == fieldId)
                return control->GetWindow();
        }
        return nullptr;
    }

    CWnd* PageButton(const char* text)
    {
        for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls()) {
            CWnd* window = control->GetWindow();
            if (window && window->IsKindOf(RUNTIME_CLASS(CTaxPushButton)) &&
                static_cast<CTaxPushButton*>(window)->m_text == text)
                return window;
        }
        return nullptr;
    }

    static void ClickCentre(CWnd* window)
    {
        CRect r;
        window->GetClientRect(&r);
        CTestInput::Click(window->m_hWnd, CPoint(r.Width() / 2, r.Height() / 2));
        CTestInput::PumpUntilIdle();
    }

    std::string m_oldData;

    void Type(const Entry& entry)
    {
        CWnd* window = FieldWindow(entry.field);
        ASSERT_NE(window, nullptr) << entry.field << " on " << Current();
        if (std::string(entry.text) == "[x]") {
            m_view->m_wndPage.ScrollChildIntoView(window);
            CTestInput::PumpUntilIdle();
            ClickCentre(window);
            return;
        }
        // A list takes the typing in its edit part.
        CWnd* edit = window->GetWindow(GW_CHILD);
        CWnd* target = window->IsKindOf(RUNTIME_CLASS(CTaxEdit)) || !edit ? window : edit;
        target->SetFocus();
        if (target == window)
            static_cast<CEdit*>(window)->SetSel(0, -1);
        CTestInput::TypeText(entry.text);
        CTestInput::PressKey(VK_TAB);
        CTestInput::PumpUntilIdle();
    }

    void Leave(const char* how)
    {
        if (std::string(how) == "Continue") {
            ClickCentre(&m_view->m_btnContinue);
            return;
        }
        CWnd* button = PageButton(how);
        ASSERT_NE(button, nullptr) << how << " on " << Current();
        m_view->m_wndPage.ScrollChildIntoView(button);  // the user scrolls to it
        CTestInput::PumpUntilIdle();
        ClickCentre(button);
    }

    // Walks the visits from the page shown; stops at the first page that is
    // not the one expected.
    void Walk(const std::vector<PageVisit>& visits)
    {
        for (const PageVisit& visit : visits) {
            ASSERT_EQ(Current(), Upper(visit.page));
            for (const Entry& entry : visit.entries)
                ASSERT_NO_FATAL_FAILURE(Type(entry));
            ASSERT_NO_FATAL_FAILURE(Leave(visit.leave));
        }
    }

    // A step chosen as from the step list: the step buttons lie under the
    // page window on the pages that show both.
    void Step(int number)
    {
        m_view->SendMessage(WM_COMMAND, ID_TAXVIEW_STEP[number - 1], 0);
        CTestInput::PumpUntilIdle();
    }
    // Continue from page to page until the one named; the pages met.
    std::vector<std::string> ContinueTo(const char* page)
    {
        std::vector<std::string> met{Current()};
        for (int guard = 0; guard < 30 && met.back() != Upper(page); ++guard) {
            ClickCentre(&m_view->m_btnContinue);
            met.push_back(Current());
        }
        return met;
    }

    void StartAtHome()
    {
        ASSERT_TRUE(m_view->m_engine.GoTo("IV_USInterview_HomePage", FALSE, 0, FALSE));
        ShowCurrent();
    }

    std::string Value(const char* form, const char* field)
    {
        const uint8_t module = std::string(form).rfind("CA", 0) == 0 ? CALIFORNIA : FEDERAL;
        return m_scene.Value(module, m_scene.Copy(module, form), field);
    }
};

}  // namespace

// Thomas and Maria Reyes of Sacramento, married filing jointly, with two
// children; his W-2 and hers, bank interest (part of it on Treasury notes),
// fund dividends, her bookkeeping business with a computer bought in March,
// itemized deductions, a California estimated payment, and the $600
// advance payment of the rate reduction credit received in 2001.
const std::vector<PageVisit> ReyesReturn(bool withSsn)
{
    return {
        {"IV_USInterview_HomePage", {}},
        {"IV_USInterview_Step1", {}},
        {"IV_USInterview_Step1Name",
         {{"USF1040.FName", "Thomas"}, {"USF1040.MInit", "J"}, {"USF1040.LName", "Reyes"},
          {"USF1040.SSN", withSsn ? "521334410" : ""}, {"USF1040.Occupation", "Engineer"}}},
        {"IV_USInterview_Step1Status", {{"USF1040.MarriedJoint", "[x]"}}},
        {"IV_USInterview_Step1Spouse",
         {{"USF1040.SpFName", "Maria"}, {"USF1040.SpMInit", "L"}, {"USF1040.SpLName", "Reyes"},
          {"USF1040.SpSSN", "521334411"}, {"USF1040.SpOccupation", "Bookkeeper"}}},
        {"IV_USInterview_Step1Address",
         {{"USF1040.Address", "418 Alder Street"}, {"USF1040.City", "Sacramento"}, {"USF1040.State", "CA"},
          {"USF1040.Zip", "95814"}, {"USF1040.Phone", "9165550142"}}},
        {"IV_USInterview_Step1Email", {{"USFInterviewA.ClientEmail", "reyes.family@example.com"}}},
        {"IV_USInterview_Step1Claimed", {}},
        {"IV_USInterview_Step1Dependents", {}, "Add a Dependent"},
        {"IV_USInterview_DepInfo",
         {{"USWDepend.Name", "Lucia Reyes"}, {"USWDepend.SSN", "521334412"}, {"USWDepend.Relationship", "Daughter"},
          {"USWDepend.Months", "12"}, {"USWDepend.CTC", "[x]"}}},
        {"IV_USInterview_Step1Dependents", {}, "Add a Dependent"},
        {"IV_USInterview_DepInfo",
         {{"USWDepend.Name", "Mateo Reyes"}, {"USWDepend.SSN", "521334413"}, {"USWDepend.Relationship", "Son"},
          {"USWDepend.Months", "12"}, {"USWDepend.CTC", "[x]"}}},
        {"IV_USInterview_Step1Dependents", {}},
        {"IV_USInterview_Step1Done", {}},
        {"IV_USInterview_Step2", {}},
        {"IV_USInterview_Step2Income",
         {{"USFInterview.HaveWages", "[x]"}, {"USFInterview.HaveInvInc", "[x]"}, {"USFInterview.HaveBusInc", "[x]"}}},
        {"IV_USInterview_Step2Adjust", {{"USFInterview.HaveTaxes", "[x]"}}},
        {"IV_USInterview_Step2Credits", {{"USFInterview.HaveChildTax", "[x]"}}},
        {"IV_USInterview_Step2Done", {}},
        {"IV_USInterview_Step3", {}},
        {"IV_USStep3_ReviewWages", {}, "Add a W-2"},
        {"IV_USStep3_W2Employer",
         {{"USFW2.EmployeeSSN", "521334410"}, {"USFW2.EmployeeName", "Thomas J Reyes"}, {"USFW2.EIN", "941234567"},
          {"USFW2.EmployerName", "Sierra Valve Works"}}},
        {"IV_USStep3_W2Wages",
         {{"USFW2.Wages", "52000"}, {"USFW2.FedWithheld", "8600"}, {"USFW2.SSWages", "52000"},
          {"USFW2.SSTax", "3224"}, {"USFW2.MedWages", "52000"}, {"USFW2.MedTax", "754"}}},
        {"IV_USStep3_W2Other", {}},
        {"IV_USStep3_W2State",
         {{"USFW2.State", "CA"}, {"USFW2.StateWages", "52000"}, {"USFW2.StateTax", "1900"}}},
        {"IV_USStep3_ReviewWages", {}, "Add a W-2"},
        {"IV_USStep3_W2Employer",
         {{"USFW2.Spouse", "[x]"}, {"USFW2.EmployeeSSN", "521334411"}, {"USFW2.EmployeeName", "Maria L Reyes"},
          {"USFW2.EIN", "680987654"}, {"USFW2.EmployerName", "Capitol Dental Group"}}},
        {"IV_USStep3_W2Wages",
         {{"USFW2.Wages", "31500"}, {"USFW2.FedWithheld", "4100"}, {"USFW2.SSWages", "31500"},
          {"USFW2.SSTax", "1953"}, {"USFW2.MedWages", "31500"}, {"USFW2.MedTax", "456.75"}}},
        {"IV_USStep3_W2Other", {}},
        {"IV_USStep3_W2State",
         {{"USFW2.State", "CA"}, {"USFW2.StateWages", "31500"}, {"USFW2.StateTax", "700"}}},
        {"IV_USStep3_ReviewWages", {}},
        {"IV_USStep3_ReviewInvInc", {}, "Add a 1099-INT"},
        {"IV_USStep3_INTPayer",
         {{"USF1099INT.Payer", "Golden State Savings"}, {"USF1099INT.Interest", "1240"},
          {"USF1099INT.USInterest", "310"}}},
        {"IV_USStep3_ReviewInvInc", {}},
        {"IV_USStep3_DivList", {}, "Add a 1099-DIV"},
        {"IV_USStep3_DIVPayer", {{"USF1099DIV.Payer", "Redwood Index Fund"}, {"USF1099DIV.Ordinary", "860"}}},
        {"IV_USStep3_DivList", {}},
        {"IV_USStep3_SchBOther", {}},
        {"IV_USStep3_SchBForeign", {{"USFSchB.L7aNo", "[x]"}}},
        {"IV_USStep3_CapGains", {}},
        {"IV_USStep3_ReviewBusInc", {}, "Add a Business"},
        {"IV_USStep3_SchCInfo",
         {{"USFSchC.Spouse", "[x]"}, {"USFSchC.PrincipalBusiness", "Bookkeeping"},
          {"USFSchC.BusinessName", "Reyes Bookkeeping"}, {"USFSchC.Cash", "[x]"},
          {"USFSchC.MaterialParticipation", "[x]"}}},
        {"IV_USStep3_SchCIncome", {{"USFSchC.L1", "18000"}}},
        {"IV_USStep3_SchCExpenses", {{"USFSchC.L8", "400"}, {"USFSchC.L18", "600"}, {"USFSchC.L22", "900"}}},
        {"IV_USStep3_SchCDepr", {}, "Add an Asset"},
        {"IV_USStep3_Asset",
         {{"USWDEPR.ASSETNAME", "Computer"}, {"USWDEPR.DPIS", "03/15/2001"}, {"USWDEPR.LIFE", "5 years"},
          {"USWDEPR.CONV", "Half"}, {"USWDEPR.METHOD", "200"}, {"USWDEPR.BASIS", "3000"}}},
        {"IV_USStep3_ReviewBusInc", {}},
        {"IV_USStep3_ReviewTaxes", {}},
        {"IV_USStep3_SchATaxes", {{"USFSchA.L5", "3100"}, {"USFSchA.L6", "3100"}}},
        {"IV_USStep3_SchAInterest", {{"USFSchA.L10", "9800"}}},
        {"IV_USStep3_SchAGifts", {{"USFSchA.L15", "1200"}}},
        {"IV_USStep3_SchAOther", {}},
        {"IV_USStep3_ReviewChildTax", {}},
        {"IV_USStep3_Credits", {}},
        {"IV_USStep3_RRCAdvance", {{"USF1040.RRCAdvance", "600"}}},
        {"IV_USStep3_Withholding", {}},
        {"IV_USInterview_Step3Done", {}},
        {"IV_USInterview_Step4", {}},
        {"IV_USInterview_StateQnA", {}},
        {"IV_CAInterview_Intro", {}},
        {"IV_CAInterview_W2First", {{"CAW2.SDI", "324.29"}}},
        {"IV_CAInterview_W2More", {{"CAW2.SDI", "220.50"}}},
        {"IV_CAInterview_SchCA", {}},
        {"IV_CAInterview_Itemized", {}},
        {"IV_CAInterview_Deduction", {}},
        {"IV_CAInterview_Credits", {}},
        {"IV_CAInterview_OtherTaxes", {}},
        {"IV_CAInterview_Estimates", {}, "Add a Payment"},
        {"IV_CAInterview_EstPayment", {{"CAWEstPayment.Date", "06/15/2001"}, {"CAWEstPayment.Amount", "500"}}},
        {"IV_CAInterview_Estimates", {}},
        {"IV_CAInterview_Result", {}},
    };
}

TEST_F(WholeReturn, AJointCaliforniaReturnFromTheHomePage)
{
    ASSERT_NO_FATAL_FAILURE(StartAtHome());
    ASSERT_NO_FATAL_FAILURE(Walk(ReyesReturn(true)));
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP5");

    // Worked from the 2001 Form 1040 and 540 instructions:
    struct Line {
        const char* form;
        const char* field;
        const char* value;
    };
    const Line lines[] = {
        // 6c: both children lived at home all year; 6d: the two of them and the two children.
        {"USF1040", "L6cLived", "2"},
        {"USF1040", "L6d", "4"},
        // 7: 52,000 + 31,500 of the two W-2s.
        {"USF1040", "L7", "83,500"},
        // 8a (Schedule B line 4): 1,240 + 310 of the 1099-INT, boxes 1 and 3.
        {"USF1040", "L8a", "1,550"},
        {"USF1040", "L9", "860"},
        // 12, Schedule C: 18,000 less 400 advertising, 600 office, 900 supplies
        // and the computer's depreciation, 5-year property, half-year, 200%:
        // 20% of 3,000 = 600 (Table A-1); 18,000 - 2,500 = 15,500.
        {"USF1040", "L12", "15,500"},
        // 22: 83,500 + 1,550 + 860 + 15,500.
        {"USF1040", "L22", "101,410"},
        // 27: half of Maria's Schedule SE: 15,500 x 92.35% = 14,314; her
        // wages 31,500 leave 48,900 of the 80,400 base, more than 14,314, so
        // 14,314 x 15.3% = 2,190 (12.4% 1,775 and 2.9% 415); half is 1,095.
        {"USF1040", "L27", "1,095"},
        {"USF1040", "L32", "1,095"},
        {"USF1040", "L33", "100,315"},
        {"USF1040", "L34", "100,315"},
        // 36, Schedule A: taxes 3,100 + 3,100, interest 9,800, gifts 1,200 =
        // 17,200, above the 7,600 joint standard deduction; AGI is below
        // the 132,950 of the line 28 limit.
        {"USF1040", "L36", "17,200"},
        {"USF1040", "L37", "83,115"},
        // 38: 4 x 2,900, AGI below the 199,450 of the phase-out.
        {"USF1040", "L38", "11,600"},
        {"USF1040", "L39", "71,515"},
        // 40, Tax Table row 71,500-71,550, joint: at 71,525 by Schedule Y-1,
        // 6,780 + 27.5% of 26,325 = 14,019.38.
        {"USF1040", "L40", "14,019"},
        {"USF1040", "L42", "14,019"},
        // 47: 5% of the first 12,000 of taxable income is 600, all of it
        // paid in advance.
        {"USF1040", "L47", "0"},
        // 48: 2 x 600, AGI below 110,000; the tax covers it.
        {"USF1040", "L48", "1,200"},
        {"USF1040", "L51", "1,200"},
        {"USF1040", "L52", "12,819"},
        {"USF1040", "L53", "2,190"},
        {"USF1040", "L58", "15,009"},
        // 59: 8,600 + 4,100 withheld; one employer each, so no line 62.
        {"USF1040", "L59", "12,700"},
        {"USF1040", "L62", "0"},
        {"USF1040", "L66", "12,700"},
        {"USF1040", "L67", "0"},
        {"USF1040", "L70", "2,309"},
        // The 540: federal AGI less the 310 of Treasury interest.
        {"CAF540", "FedAGI", "100,315"},
        {"CAF540", "Subtractions", "310"},
        {"CAF540", "CAAGI", "100,005"},
        // Itemized 17,200 less the 3,100 of state income tax, above the
        // 5,920 joint standard deduction.
        {"CAF540", "Deduction", "14,100"},
        {"CAF540", "TaxableIncome", "85,905"},
        // Tax Table row 85,851-85,950 at 85,900, joint schedule: 114.96 +
        // 315.08 + 630.24 + 1,001.64 + 1,260.00 + 9.3% of 10,450 (971.85) =
        // 4,293.77.
        {"CAF540", "Tax", "4,294"},
        // Exemption credits: 2 x 79 personal, 2 x 247 dependents.
        {"CAF540", "ExemptionCredits", "652"},
        {"CAF540", "NetTax", "3,642"},
        {"CAF540", "TotalTax", "3,642"},
        // 1,900 + 700 withheld, 500 paid in June.
        {"CAF540", "Withholding", "2,600"},
        {"CAF540", "EstimatedPayments", "500"},
        {"CAF540", "TotalPayments", "3,100"},
        {"CAF540", "AmountOwed", "542"},
    };
    for (const Line& line : lines)
        EXPECT_EQ(Value(line.form, line.field), line.value) << line.form << "." << line.field;
}

// The same return without Thomas's social security number and with the
// tax of line 40 overridden, to be filed electronically: the review stops
// at the missing number, a red alert, and ends at the overridden field,
// whose Yes gives the calculation back.
TEST_F(WholeReturn, TheReviewShowsTheMissingNumberThenTheOverride)
{
    ASSERT_NO_FATAL_FAILURE(StartAtHome());
    ASSERT_NO_FATAL_FAILURE(Walk(ReyesReturn(false)));
    ASSERT_EQ(Value("USF1040", "L40"), "14,019");
    m_scene.Override(FEDERAL, m_scene.Copy(FEDERAL, "USF1040"), "L40", "14000");
    ASSERT_EQ(Value("USF1040", "L40"), "14,000");

    // Step 6 first, to choose electronic filing of both returns.
    Step(6);
    const std::vector<std::string> filing = ContinueTo("IV_USStep6_FedStateOptions");
    ASSERT_EQ(filing.back(), "IV_USSTEP6_FEDSTATEOPTIONS") << testing::PrintToString(filing);
    ASSERT_NO_FATAL_FAILURE(Type({"USWEFWksht.FedStateEF", "[x]"}));

    Step(5);
    ASSERT_EQ(ContinueTo("IV_USStep5_Updates").back(), "IV_USSTEP5_UPDATES");
    ASSERT_NO_FATAL_FAILURE(Leave("Review My Return"));
    // The first alert that applies, a red one, asks for the number; the
    // page goes by the name the review entered by.
    EXPECT_EQ(Current(), "AD_USALERTS_MISSINGNAME");
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_strLhImages.Find("IDB_REDALERT"), 0);
    EXPECT_NE(FieldWindow("USF1040.SSN"), nullptr);
    EXPECT_EQ(FieldWindow("USF1040.FName"), nullptr);
    const std::vector<std::string> met = ContinueTo("AD_USOverrides_Override0");
    ASSERT_EQ(met.back(), "AD_USOVERRIDES_OVERRIDE0") << testing::PrintToString(met);
    m_scene.Calculate(FEDERAL, "USFAudit");
    EXPECT_NE(Value("USFAudit", "HasOverrides"), "");
    ASSERT_NO_FATAL_FAILURE(Leave("Yes"));
    EXPECT_EQ(Value("USF1040", "L40"), "14,019");
    m_scene.Calculate(FEDERAL, "USFAudit");
    EXPECT_EQ(Value("USFAudit", "HasOverrides"), "");
}

// A 1099-INT added and left empty goes when the pane lets go of it; the
// page that showed it, its edit holding the focus, lets go of it first.
TEST_F(WholeReturn, AnEmptyCopyLeftBehindGoesWithoutItsPageTouchingIt)
{
    CTaxFormCopy* interest = m_scene.AddCopy(FEDERAL, "USF1099INT");
    ASSERT_TRUE(m_view->m_engine.GoTo("IV_USStep3_INTPayer", FALSE, 0, FALSE));
    m_view->m_engine.GetCurrentPage()->m_address = m_scene.Address(FEDERAL, interest);
    ShowCurrent();
    CWnd* payer = FieldWindow("USF1099INT.Payer");
    ASSERT_NE(payer, nullptr);
    payer->SetFocus();
    ASSERT_TRUE(m_view->m_engine.GoTo("IV_USStep3_ReviewInvInc", FALSE, 0, FALSE));
    ShowCurrent();
    EXPECT_TRUE(m_scene.CopyNumbers(FEDERAL, "USF1099INT").empty());
}

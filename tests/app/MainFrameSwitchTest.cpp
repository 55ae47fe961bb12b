// The main views taking turns in the top pane of the running program, with
// the bars of each: the forms view, the forms explorer (kept while it is
// shown) and the interview; and a form that cannot be opened leaving the
// view as it was.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/OpenFormView.h"
#include "core/module/FormManager.h"
#include "core/module/FormFlags.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormsExpView.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "platform/base/MessageBox.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartedProgramFixture.h"

namespace {

class MainFrameSwitch : public StartedProgramFixture {
protected:
    bool Shows(UINT bar) { return Frame()->GetControlBar(bar)->IsWindowVisible() != FALSE; }
    // Which bars show, in the order interview, summary, forms, status.
    std::string Bars()
    {
        std::string shown;
        for (UINT bar : {ID_INTERVIEW_BAR, ID_SUMMARY_BAR, ID_FORMS_BAR, AFX_IDW_STATUS_BAR})
            shown += Shows(bar) ? '1' : '0';
        return shown;
    }
    FormAddress Form(uint8_t module, const char* name, uint16_t copy = 0)
    {
        FormAddress a;
        a.module = module;
        CFormManager* manager = theModuleList.GetModule(module)->GetFormManager();
        a.form = manager->GetFormId(name);
        a.copy = copy;
        return a;
    }
};

}  // namespace

TEST_F(MainFrameSwitch, EachViewBringsItsBarsAndTheExplorerIsKept)
{
    FormAddress w2 = Form(1, "USFW2");
    ASSERT_TRUE(theApp.OpenFormView(&w2, TRUE, FORM_PARENT_NONE));
    CTestInput::PumpUntilIdle();
    auto* forms = dynamic_cast<CFormsView*>(Frame()->GetTopView());
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), forms);
    EXPECT_EQ(forms->m_address.copy, w2.copy);
    EXPECT_EQ(Bars(), "0011");

    theApp.OnFormsExplorer();
    CTestInput::PumpUntilIdle();
    auto* explorer = dynamic_cast<CFormsExpView*>(Frame()->GetTopView());
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(Bars(), "0100");
    const size_t entries = theApp.m_arrHistory.size();

    // Asked again, elsewhere: the same explorer where it was, no entry.
    const FormAddress elsewhere = Form(2, "CAWEstimates");
    theApp.OpenFormsExplorer(&elsewhere, FALSE, FALSE);
    EXPECT_EQ(Frame()->GetTopView(), explorer);
    EXPECT_EQ(explorer->m_addrStart.module, 1);
    EXPECT_EQ(theApp.m_arrHistory.size(), entries);

    InterviewPage page;
    page.m_strScript = "IV_USBasic";
    page.m_strName = "Start";
    theApp.OpenInterview(&page, 0, FALSE, 0);
    CTestInput::PumpUntilIdle();
    EXPECT_NE(dynamic_cast<CTaxView*>(Frame()->GetTopView()), nullptr);
    EXPECT_EQ(Bars(), "1000");

    // And back to a form: the status bar returns with it.
    ASSERT_TRUE(theApp.OpenFormView(&w2, FALSE, FORM_PARENT_NONE));
    EXPECT_EQ(Bars(), "0011");
}

TEST_F(MainFrameSwitch, AFormThatCannotBeOpenedLeavesTheViewAndItsBars)
{
    FormAddress business = Form(1, "USFSchC");
    ASSERT_TRUE(theApp.OpenFormView(&business, FALSE, FORM_PARENT_NONE));
    FormAddress depreciation = Form(1, "USF4562");
    ASSERT_TRUE(theApp.OpenFormView(&depreciation, FALSE, FORM_PARENT_LOCATION));
    CFormManager* federal = theModuleList.GetModule(1)->GetFormManager();
    CTaxFormCopy* parent = federal->GetFormCopy(depreciation.form, depreciation.copy)->GetParentCopy();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetCopyNumber(), business.copy);
    // The user's entries keep it when its view goes.
    federal->GetFormCopy(depreciation.form, depreciation.copy)->SetFlags(CF_HASENTRIES, TRUE);
    // Back on the business, a second Form 4562 for it is refused.
    ASSERT_TRUE(theApp.OpenFormView(&business, FALSE, FORM_PARENT_NONE));
    CWnd* shown = Frame()->GetTopView();
    const FormAddress before = static_cast<CFormsView*>(shown)->m_address;

    FormAddress again = Form(1, "USF4562");
    m_prompter.QueueMessageBox(IDOK);
    EXPECT_FALSE(theApp.OpenFormView(&again, TRUE, FORM_PARENT_LOCATION));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Unable to create and open form Federal Form 4562"}));
    EXPECT_EQ(Frame()->GetTopView(), shown);
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_EQ(static_cast<CFormsView*>(shown)->m_address.copy, before.copy);
    EXPECT_EQ(Bars(), "0011");
}

// The whole program on a return of the user's: started on it, through the
// forms explorer, Form 1040 and the interview, the wages changed there,
// saved, ended by File > Exit, and started again on the changed return.
#include <gtest/gtest.h>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "platform/framework/FrameworkIds.h"
#include "tests/app/WholeProgramFixture.h"

namespace {

class WholeProgram : public WholeProgramFixture {
protected:
    // A single filer living in California with one W-2, saved by a run of
    // the program of its own.
    void MakeSampleReturn(const CString& path)
    {
        ASSERT_TRUE(Start());
        CTaxFormCopy* f1040 = Copy(1, "USF1040");
        Enter(1, f1040, "FName", "Pat");
        Enter(1, f1040, "LName", "Lee");
        Enter(1, f1040, "SSN", "123-45-6789");
        Enter(1, f1040, "Single", "1");
        Enter(1, f1040, "State", "CA");
        Enter(1, Copy(1, "USFInterview"), "HaveWages", "1");
        CFormManager* federal = Module(1)->GetFormManager();
        CTaxFormCopy* w2 = federal->AddFormCopy(federal->GetFormId("USFW2"), TRUE);
        Enter(1, w2, "EmployerName", "Harbor Freight Lines");
        Enter(1, w2, "Wages", "40000");
        Enter(1, w2, "FedWithheld", "6000");
        Enter(1, w2, "State", "CA");
        Enter(1, w2, "StateWages", "40000");
        Enter(1, w2, "StateTax", "1500");
        Module(2)->SetInReturn(TRUE);
        ASSERT_TRUE(theApp.GetDocument()->DoSave(path));
        Shutdown();
        FailOnUnexpected();
    }
};

TEST_F(WholeProgram, AReturnThroughTheViewsChangedSavedAndReopened)
{
    const CString path = Path("Pat Lee's 2001 Tax Return.vl1");
    MakeSampleReturn(path);

    ASSERT_TRUE(Start({path}));
    Frame()->MoveWindow(0, 0, 1024, 740);
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(theApp.GetDocument()->GetPathName(), path);
    ASSERT_TRUE(Module(2)->IsInReturn());
    const int64_t refundBefore = RefundOwe(1);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    Picture("whole-program-1-started.png");

    Command(ID_OPEN_FORMS_EXPLORER);
    EXPECT_NE(Explorer(), nullptr);
    Picture("whole-program-2-forms-explorer.png");

    FormAddress f1040{};
    f1040.module = 1;
    f1040.form = Copy(1, "USF1040")->GetFormId();
    f1040.copy = 1;
    ASSERT_TRUE(theApp.OpenFormView(&f1040, TRUE, 0));
    CTestInput::PumpUntilIdle();
    ASSERT_NE(FormsView(), nullptr);
    EXPECT_EQ(FormsView()->m_wndForm.GetFormCopy(), Copy(1, "USF1040"));
    Picture("whole-program-3-form-1040.png");

    // Back in the interview, through Step 3 to the W-2's wages.
    Command(ID_VIEW_HOME_PAGE);
    ASSERT_NE(Interview(), nullptr);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    // Step 1 was never marked done in this return: the reminder is declined.
    m_prompter.QueueMessageBox(IDNO);
    Step(2);
    EXPECT_EQ(Asked(), std::vector<std::string>{kStepOneReminderText});
    FailOnUnexpected();
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP3");
    Continue();
    EXPECT_EQ(Current(), "IV_USSTEP3_REVIEWWAGES");
    OpenFromCopyList(1);
    EXPECT_EQ(Current(), "IV_USSTEP3_W2EMPLOYER");
    Continue();
    ASSERT_EQ(Current(), "IV_USSTEP3_W2WAGES");
    Type("USFW2", "Wages", "45000");
    EXPECT_EQ(Value(1, "USFW2", "Wages"), "45,000.00");
    const int64_t refundAfter = RefundOwe(1);
    EXPECT_LT(refundAfter, refundBefore);
    EXPECT_TRUE(theApp.GetDocument()->IsModified());
    Picture("whole-program-4-wages-entered.png");

    Command(ID_FILE_SAVE);
    EXPECT_FALSE(theApp.GetDocument()->IsModified());
    Command(ID_APP_EXIT);
    int code = -1;
    EXPECT_TRUE(CTestInput::QuitSeen(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(::IsWindow(theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : HWND{}));
    EXPECT_EQ(Shutdown(), 0);

    // The second start opens the last return, with the new wages' refund.
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(0, 0, 1024, 740);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(theApp.GetDocument()->GetPathName(), path);
    EXPECT_EQ(RefundOwe(1), refundAfter);
    EXPECT_EQ(Value(1, "USFW2", "Wages"), "45,000.00");
    // Where the user left it.
    EXPECT_EQ(Current(), "IV_USSTEP3_W2WAGES");
    Picture("whole-program-5-started-again.png");
    EXPECT_EQ(Asked(), std::vector<std::string>{});
}

}  // namespace

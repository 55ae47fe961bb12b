// State modules installed while the program runs: the offer made on
// activation, which waits for open dialogs to close, and the question
// after a return was opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NewStateOffer.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/OverrideDialogIds.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageMap.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/FakeModules.h"

namespace {

// The main window's side: the posted offer and its retry timer.
class COfferFrame : public CWnd {
public:
    // Bound to the frame before its window exists; SetUp creates the window before a test
    // activates the offer.
    CNewStateOffer m_offer{*this};

protected:
    LRESULT OnOffer(WPARAM, LPARAM)
    {
        // Runs from the message queue, after OnAppActivated has returned. Whether the offer is
        // shown now or keeps waiting is decided in ShowWhenFree.
        m_offer.ShowWhenFree();
        return 0;
    }
    void OnTimer(UINT_PTR id)
    {
        if (id == NEW_STATE_TIMER_ID)
            m_offer.ShowWhenFree();
    }
    DECLARE_MESSAGE_MAP()
};

// Both routes are needed: the posted message brings the first attempt, the timer the later ones
// while a dialog is open.
BEGIN_MESSAGE_MAP(COfferFrame, CWnd)
    ON_MESSAGE(WM_OFFER_NEW_STATES, OnOffer)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CCountingChoice : public INewStateChoice {
public:
    BOOL ChooseNewStates() override
    {
        ++shown;
        // Sampled during the call, because by the time the test looks the dialog has closed in
        // either case.
        popupOpenWhenShown = GetTopModalWindow() != nullptr;
        return TRUE;
    }
    int shown = 0;
    bool popupOpenWhenShown = false;
};

class NewStates : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("NV");
        ListStates({"NV"});
        ASSERT_NE(InitFederal(), nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        // The federal module is number 1 and NV number 2, so a newly found state raises the count
        // to 3.
        ASSERT_EQ(theModuleList.GetCount(), 2);
        CTestInput::Begin();
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_frame.CreateEx(0, cls, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        CTestInput::PumpUntilIdle();
        // A message box without a queued answer fails the test.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        // Stopped while the frame's window still exists, since the retry timer is delivered to it.
        m_frame.m_offer.Stop();
        m_frame.DestroyWindow();
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }
    // California is installed while the program runs.
    void InstallCalifornia()
    {
        Install("CA");
        // The list is given in full, NV included, not just the addition.
        ListStates({"NV", "CA"});
    }

    COfferFrame m_frame;
    CCountingChoice m_choice;
    CServiceScope<INewStateChoice> m_choiceScope{&m_choice};
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

TEST_F(NewStates, AStateFoundOnActivationUnderADialogIsOfferedOnceTheDialogCloses)
{
    InstallCalifornia();
    CDialog other(IDD_OVERRIDE_WARN, &m_frame);
    // The steps run inside DoModal's message loop, so their checks are made while the dialog is
    // open.
    CModalSteps steps({
        [&] {
            m_frame.m_offer.OnAppActivated();
            // Ten retry periods pass under the dialog. The new module joins the list at once,
            // giving a count of 3, and only the offer is held back.
            CTestInput::AdvanceTime(10 * NEW_STATE_RETRY_MS);
            EXPECT_EQ(theModuleList.GetCount(), 3);
            EXPECT_TRUE(m_frame.m_offer.IsWaiting());
            EXPECT_EQ(m_choice.shown, 0);
        },
        [&] {
            // A second activation finds nothing new; the offer still waits.
            m_frame.m_offer.OnAppActivated();
            CTestInput::AdvanceTime(NEW_STATE_RETRY_MS);
            EXPECT_EQ(m_choice.shown, 0);
            // The last step has to end the dialog, or DoModal would not return.
            other.EndDialog(IDCANCEL);
        },
    });
    other.DoModal();
    EXPECT_TRUE(steps.Done());
    // Closing the dialog does not itself bring the offer; the next retry does, so one period is
    // enough.
    CTestInput::AdvanceTime(NEW_STATE_RETRY_MS);
    EXPECT_EQ(m_choice.shown, 1);
    EXPECT_FALSE(m_choice.popupOpenWhenShown);
    EXPECT_FALSE(m_frame.m_offer.IsWaiting());
    // Offered once.
    CTestInput::AdvanceTime(10 * NEW_STATE_RETRY_MS);
    EXPECT_EQ(m_choice.shown, 1);
}

TEST_F(NewStates, WithoutADialogTheOfferComesRightAfterTheActivationAndOnlyForANewState)
{
    // Nothing was installed since SetUp, so this activation has no state to offer.
    m_frame.m_offer.OnAppActivated();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_choice.shown, 0);

    InstallCalifornia();
    m_frame.m_offer.OnAppActivated();
    EXPECT_EQ(m_choice.shown, 0);  // posted, not shown inside the activation
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_choice.shown, 1);
    EXPECT_EQ(theModuleList.GetCount(), 3);
}

TEST_F(NewStates, TheQuestionAfterOpeningAReturnPutsTheStateInOnYes)
{
    struct Case {
        int answer;
        BOOL inReturn;
    };
    // IDYES comes last on purpose: it leaves NV in the return, which the checks after the loop
    // rely on.
    for (const Case& c : {Case{IDNO, FALSE}, Case{IDYES, TRUE}}) {
        SCOPED_TRACE(c.answer);
        CTaxModule* nevada = theModuleList.GetModule(2);
        // Each answer starts with NV outside the return, as a state already in it is not asked
        // about.
        nevada->SetInReturn(FALSE);
        // Queued before the call, because the question is answered while OfferInstalledState runs.
        m_prompter.QueueMessageBox(c.answer);
        EXPECT_EQ(OfferInstalledState(2), c.inReturn);
        ASSERT_FALSE(m_prompter.Asked().empty());
        EXPECT_EQ(m_prompter.Asked().back().text,
                  "The NV state module has been installed, would you like to include it in this return?");
        EXPECT_EQ(nevada->IsInReturn(), c.inReturn);
    }
    // In the return already, or no such module: nothing is asked.
    const size_t asked = m_prompter.Asked().size();
    EXPECT_FALSE(OfferInstalledState(2));
    // Only two modules are loaded, so number 9 names none.
    EXPECT_FALSE(OfferInstalledState(9));
    EXPECT_EQ(m_prompter.Asked().size(), asked);
}

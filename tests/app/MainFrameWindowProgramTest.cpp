// The main window's bars in the started program over the built modules, as
// a user meets them: "Select a step" jumps about the interview with the
// finished steps checked; each bar shows the refund or amount owed of the
// module at hand; the forms bar steps through the copies of the form
// shown; the tool bar holds the common commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/InterviewBar.h"
#include "app/MainFrame.h"
#include "app/RefundOwedDisplay.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormDialogIds.h"
#include "forms/FormsExpView.h"
#include "forms/FormsView.h"
#include "interview/InterviewEngine.h"
#include "interview/TaxView.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Gallery.h"

namespace {

// The check mark's ink, as the step bar's picture of it is drawn.
constexpr COLORREF kCheckInk = RGB(20, 120, 40);

class MainFrameWindowProgram : public StartupFixture {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        StartupFixture::SetUp();
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }
    void StartProgram()
    {
        ASSERT_TRUE(Start());
        Frame()->MoveWindow(0, 0, 1024, 740);
        // California is installed but not in the new return: it is offered.
        m_prompter.QueueMessageBox(IDNO);
        Idle();
        Asked();
    }
    // The messages, then the program's idle pass as its own loop runs it
    // (the test's pump has no loop of the program's): the return's amount
    // and the buttons' states go to the bars.
    static void Idle()
    {
        CTestInput::PumpUntilIdle();
        for (LONG count = 0; count < 100 && theApp.OnIdle(count); ++count) {
        }
        CTestInput::PumpUntilIdle();
    }
    static void ViewCommand(UINT id)
    {
        theApp.GetTopView()->SendMessage(WM_COMMAND, id, 0);
        Idle();
    }
    static CTaxModule* Federal() { return theModuleList.GetModule(1); }
    static CFormManager* Manager() { return Federal()->GetFormManager(); }
    static CTaxFormCopy* CopyOne(const char* form)
    {
        const uint16_t id = Manager()->GetFormId(form);
        CTaxFormCopy* copy = id ? Manager()->GetFormCopy(id, 1) : nullptr;
        return copy || !id ? copy : Manager()->AddFormCopy(id, TRUE);
    }
    // Stored as an entry of the user's.
    static void Enter(CTaxFormCopy* copy, const char* name, const char* text)
    {
        const uint16_t fieldId = Manager()->GetFieldId(copy->GetFormId(), name, 0);
        CTaxField* field = fieldId ? copy->GetField(fieldId) : nullptr;
        ASSERT_NE(field, nullptr) << name;
        field->SetText(text);
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        field->Changed();
    }
    static std::string Current()
    {
        auto* view = dynamic_cast<CTaxView*>(theApp.GetTopView());
        const InterviewPage* page = view ? view->m_engine.GetCurrentPage() : nullptr;
        if (!page)
            return "<none>";
        CString reference = PageReference(*page);
        reference.MakeUpper();
        return reference.str();
    }
    // The entry chosen with the keyboard, from the one above it.
    static void Choose(int position)
    {
        CComboBox& list = Frame()->GetInterviewBar().GetStepList();
        list.SetFocus();
        list.SetCurSel(position - 1);
        CTestInput::PressKey(VK_DOWN);
        Idle();
    }
    static bool Checked(int position)
    {
        CInterviewBar& bar = Frame()->GetInterviewBar();
        CImageBuffer image(300, 16);
        auto dc = CDC::ForImage(image);
        bar.DrawEntry(*dc, CRect(0, 0, 300, 16), position, FALSE);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                if (image.Pixel(x, y) == kCheckInk)
                    return true;
        return false;
    }
    static CString Label(CWnd& label) { return label.GetWindowText(); }
    static void Click(CWnd& button)
    {
        ASSERT_TRUE(button.IsWindowVisible());
        ASSERT_TRUE(button.IsWindowEnabled());
        CTestInput::Click(button.GetSafeHwnd(), CPoint(4, 4));
        Idle();
    }
    static const FormAddress* Shown()
    {
        auto* view = dynamic_cast<CFormsView*>(theApp.GetTopView());
        return view && view->m_wndForm.GetSafeHwnd() ? view->m_wndForm.GetAddress() : nullptr;
    }
    static void Picture(const char* name)
    {
        const CImageBuffer* window = GetWindowImage(Frame()->m_hWnd);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SaveToGallery(*window, name));
    }
};

TEST_F(MainFrameWindowProgram, SelectAStepJumpsAnywhereWithTheFinishedStepsChecked)
{
    StartProgram();
    CInterviewBar& bar = Frame()->GetInterviewBar();
    ASSERT_EQ(Frame()->GetControlBar(ID_INTERVIEW_BAR), &bar);
    ASSERT_TRUE(bar.IsWindowVisible());
    ASSERT_GT(bar.GetStepList().GetCount(), 52);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    EXPECT_EQ(bar.GetSelectedStep(), 0);

    // Step 1 done: its entry has the mark, the next one not.
    Enter(CopyOne("USFInterviewA"), "Step1Comp", "X");
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(2));

    // An entry's own page, and places of the step table; the list follows
    // the page shown.
    const std::pair<int, const char*> jumps[] = {
        {4, "IV_USINTERVIEW_STEP2INCOME"},
        {48, "IV_USSTEP5_DLXJTVSSEP"},
        {0, "IV_USINTERVIEW_HOMEPAGE"},
    };
    for (const auto& [position, page] : jumps) {
        Choose(position);
        EXPECT_EQ(Current(), page) << position;
        EXPECT_EQ(bar.GetSelectedStep(), position) << position;
    }
    Choose(1);
    bar.GetStepList().ShowDropDown(TRUE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(SaveWindowToGallery(Frame()->m_hWnd, {GetComboBoxList(bar.GetStepList().GetSafeHwnd())},
                                    "app-program-select-a-step.png"));
    bar.GetStepList().ShowDropDown(FALSE);
}

TEST_F(MainFrameWindowProgram, EachBarShowsTheAmountAndTheFormsBarWorksTheCopiesShown)
{
    StartProgram();
    // Wages with nothing withheld: an amount owed.
    const uint16_t w2 = Manager()->GetFormId("USFW2");
    ASSERT_NE(w2, 0);
    CTaxFormCopy* first = Manager()->AddFormCopy(w2, TRUE);
    ASSERT_NE(first, nullptr);
    Enter(first, "Wages", "40000");
    // A page of the federal return: the federal module is the one at hand.
    ViewCommand(116);  // the Step 1 button
    ViewCommand(110);  // Continue
    ASSERT_EQ(Current(), "IV_USINTERVIEW_STEP1NAME");
    ASSERT_EQ(Frame()->SendMessage(WM_TAX_GETCURMODULE, 0, 0), reinterpret_cast<LRESULT>(Federal()));
    const int64_t owed = Federal()->GetAmount("RefundOwe");
    ASSERT_LT(owed, 0);
    const CString amount = RefundOwedLabel(owed);

    CInterviewBar& steps = Frame()->GetInterviewBar();
    EXPECT_EQ(Label(steps.GetAmountLabel()), amount);
    EXPECT_TRUE(steps.GetDlgItem(IDC_OWED_BUTTON)->IsWindowVisible());
    EXPECT_FALSE(steps.GetDlgItem(IDC_REFUND_BUTTON)->IsWindowVisible());
    Picture("app-program-interviewbar.png");

    // The W-2 in the forms view: the forms bar over it.
    FormAddress address;
    address.module = 1;
    address.form = w2;
    address.copy = first->GetCopyNumber();
    ASSERT_TRUE(theApp.OpenFormView(&address, TRUE, 0));
    Idle();
    CFormsBar& forms = Frame()->GetFormsBar();
    ASSERT_TRUE(forms.IsWindowVisible());
    EXPECT_FALSE(steps.IsWindowVisible());
    EXPECT_EQ(Label(forms.AmountLabel()), amount);
    EXPECT_TRUE(forms.m_btnOwed.IsWindowVisible());
    ASSERT_NE(Shown(), nullptr);

    // New, Previous and Next by the copy shown among the W-2s.
    CDIBButton& newCopy = forms.ToolButton(0);
    CDIBButton& previous = forms.ToolButton(1);
    CDIBButton& next = forms.ToolButton(2);
    auto buttons = [&] {
        return std::vector<bool>{newCopy.IsWindowEnabled() != FALSE, previous.IsWindowEnabled() != FALSE,
                                 next.IsWindowEnabled() != FALSE};
    };
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    Click(newCopy);
    ASSERT_NE(Shown(), nullptr);
    const uint16_t second = Shown()->copy;
    EXPECT_NE(second, first->GetCopyNumber());
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
    // A new copy left empty is dropped again: this one gets an entry.
    Enter(Manager()->GetFormCopy(w2, second), "Wages", "1000");
    Idle();
    // More wages, more owed: the bar follows the return.
    const CString more = RefundOwedLabel(Federal()->GetAmount("RefundOwe"));
    EXPECT_NE(more, amount);
    EXPECT_EQ(Label(forms.AmountLabel()), more);
    Picture("app-program-formsbar.png");
    Click(previous);
    EXPECT_EQ(Shown()->copy, first->GetCopyNumber());
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true}));
    Click(next);
    EXPECT_EQ(Shown()->copy, second);

    // The tool bar's Forms button: the explorer, under the summary bar.
    CTaxToolBar& tools = Frame()->GetToolBar();
    Click(tools.Button(6));
    EXPECT_NE(dynamic_cast<CFormsExpView*>(theApp.GetTopView()), nullptr);
    CSummaryBar& summary = Frame()->GetSummaryBar();
    ASSERT_TRUE(summary.IsWindowVisible());
    EXPECT_FALSE(forms.IsWindowVisible());
    EXPECT_EQ(Label(summary.AmountLabel()), more);
    EXPECT_TRUE(summary.m_btnOwed.IsWindowVisible());
    EXPECT_EQ(summary.Caption().GetWindowText(), CString("Forms Explorer"));
    Picture("app-program-summarybar.png");

    // The common commands, each served: only Forward has nowhere to go.
    const UINT commands[] = {ID_GO_BACK,         ID_GO_FORWARD,  ID_FILE_SAVE,        ID_VIEW_HOME_PAGE, ID_FEDERAL_QNA,
                             ID_RUN_ALERTS,      ID_OPEN_FORMS_EXPLORER, ID_TAX_SUMMARY, ID_FILE_PAPER, ID_EFILE,
                             ID_VIEW_HISTORY,    ID_ONLINE_TAX_CENTER, ID_HELP};
    for (int i = 0; i < kTaxToolButtonCount; ++i) {
        EXPECT_EQ(static_cast<UINT>(tools.Button(i).GetDlgCtrlID()), commands[i]) << i;
        EXPECT_EQ(tools.Button(i).IsWindowEnabled() != FALSE, commands[i] != ID_GO_FORWARD) << i;
    }
    // Home goes back to the interview, under the step bar.
    Click(tools.Button(3));
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    EXPECT_TRUE(steps.IsWindowVisible());
    EXPECT_FALSE(summary.IsWindowVisible());
}

}  // namespace

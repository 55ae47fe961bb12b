// The Tax Summary of the running program: which returns it lists, the
// summary copies it makes and calculates, the keys it keeps from the form,
// and every listed copy let go (no longer marked open in a window)
// whichever way the dialog ends, also once copies were deleted.
#include <functional>
#include <string>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/TaxSummaryDialogIds.h"
#include "app/TaxSummaryDlg.h"
#include "core/FormAddress.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "forms/FormCopyViews.h"
#include "platform/controls/ComboBox.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"
#include "tests/app/StatesFixture.h"
#include "tests/forms/LayoutCompile.h"

namespace {

// A summary form of one money line that the user could type into, were the
// dialog to let keys through.
std::string SummaryLayout(const char* form)
{
    return std::string("form ") + form +
           " width=9592 height=4000 font=Arial,8 back=#FFFFFF text=#000000\n"
           "edit at=400,1000,2000,260 field=Refund boxed\n";
}

class TaxSummaryTest : public StatesFixture {
protected:
    void SetUp() override
    {
        m_installs["FED"].records["FEDERALSummary"] = MustCompile(SummaryLayout("FEDERALSummary"), "FEDERALSummary");
        m_installs["CA"].records["CASummary"] = MustCompile(SummaryLayout("CASummary"), "CASummary");
        StatesFixture::SetUp();
    }

    static FakeFormManager* Manager(int position) { return FakeManagerOf(State(position)); }
    static uint16_t AddSummary(int position, const char* name)
    {
        FakeFormDef def;
        def.name = name;
        def.fields = {{"Refund", 0, FT_MONEY}};
        return Manager(position)->AddForm(def);
    }
    static CTaxSummaryDlg* Dialog() { return dynamic_cast<CTaxSummaryDlg*>(TopDialog()); }
    static CComboBox* Returns()
    {
        CWnd* dialog = TopDialog();
        return dialog ? dynamic_cast<CComboBox*>(dialog->GetDlgItem(IDC_SUMMARY_RETURNS)) : nullptr;
    }
    static std::vector<std::string> ListTexts()
    {
        std::vector<std::string> texts;
        if (CComboBox* list = Returns())
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetLBText(i, text);
                texts.push_back(text.str());
            }
        return texts;
    }
    // The Tax Summary command as the tool bar sends it, with the steps run
    // while the dialog is up; it must be closed by the last of them.
    void RunSummary(std::vector<std::function<void()>> steps)
    {
        CModalSteps modal(std::move(steps));
        theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_TAX_SUMMARY);
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(GetTopModalWindow(), nullptr);
    }
    static CTaxFormCopy* Shown() { return Dialog() ? Dialog()->GetFormWnd().GetFormCopy() : nullptr; }
    // California chosen in the list with the keyboard, as the user would.
    static void ChooseSecond()
    {
        ASSERT_NE(Returns(), nullptr);
        Returns()->SetFocus();
        CTestInput::PressKey(VK_DOWN);
    }
    static void Press(UINT key)
    {
        ASSERT_NE(Dialog(), nullptr);
        CTestInput::PressKey(key);
    }
    static void FocusForm()
    {
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->GetFormWnd().SetFocus();
    }
};

TEST_F(TaxSummaryTest, ListsEachReturnInTheReturnThatHasASummaryForm)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    AddSummary(2, "CASummary");
    FakeFormCopy* first = Manager(1)->AddCopy(federal);

    // Only the federal return, then California beside New York, whose
    // module has no summary form.
    std::vector<std::string> texts;
    FormAddress shown{};
    const auto look = [&] {
        texts = ListTexts();
        ASSERT_NE(Dialog(), nullptr);
        shown = *Dialog()->GetFormWnd().GetAddress();
        EXPECT_EQ(Returns()->GetCurSel(), 0);
        EXPECT_EQ(Shown(), first);
        Press(VK_RETURN);
    };
    RunSummary({look});
    EXPECT_EQ(texts, std::vector<std::string>{"FEDERAL Return"});
    EXPECT_EQ(shown.module, 1);
    EXPECT_EQ(shown.form, federal);
    EXPECT_EQ(shown.copy, 1);

    State(2)->SetInReturn(TRUE);
    State(3)->SetInReturn(TRUE);
    RunSummary({look});
    EXPECT_EQ(texts, (std::vector<std::string>{"FEDERAL Return", "California Return"}));
}

TEST_F(TaxSummaryTest, AMissingSummaryCopyIsMadeAndEachCopyIsCalculated)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    const uint16_t state = AddSummary(2, "CASummary");
    State(2)->SetInReturn(TRUE);
    FakeFormCopy* kept = Manager(2)->AddCopy(state);
    ASSERT_EQ(Manager(1)->GetCopyCount(federal), 0);

    CTaxFormCopy* shown = nullptr;
    RunSummary({[&] {
        shown = Shown();
        Press(VK_ESCAPE);
    }});
    ASSERT_EQ(Manager(1)->GetCopyCount(federal), 1);
    auto* made = static_cast<FakeFormCopy*>(Manager(1)->GetFormCopyAt(federal, 1));
    EXPECT_EQ(shown, made);
    EXPECT_EQ(made->calculateCalls, 1);
    EXPECT_EQ(kept->calculateCalls, 1);
    EXPECT_EQ(Manager(2)->GetCopyCount(state), 1);
}

TEST_F(TaxSummaryTest, DigitsTypedIntoTheFormChangeNothingAndEnterCloses)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    FakeFormCopy* copy = Manager(1)->AddCopy(federal);
    FakeField* refund = copy->Field(1);
    refund->money = 12300;

    CString before, after;
    bool focusInForm = false;
    RunSummary({[&] {
                    CFormWnd& form = Dialog()->GetFormWnd();
                    CWnd* focus = CWnd::GetFocus();
                    focusInForm = focus && (focus == &form || ::IsChild(form.m_hWnd, focus->m_hWnd));
                    before = form.Edit().GetWindowText();
                    CTestInput::TypeText("987");
                    CTestInput::PressKey(VK_TAB);
                    CTestInput::PressKey(VK_DELETE);
                },
                [&] {
                    after = Dialog()->GetFormWnd().Edit().GetWindowText();
                    Press(VK_RETURN);
                }});
    EXPECT_TRUE(focusInForm);
    EXPECT_EQ(after, before);
    EXPECT_EQ(refund->money, 12300);
    EXPECT_TRUE(refund->calls.empty());
    EXPECT_FALSE(copy->TestFlags(CF_CHANGED));
}

// Every way out, each after California was chosen, over a federal summary
// whose one copy is number 2 (copy 1 was deleted) and a California one with
// two copies: the copies shown are the first ones, never "the copy count".
TEST_F(TaxSummaryTest, NoListedCopyStaysOpenWhicheverWayTheDialogEnds)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    const uint16_t state = AddSummary(2, "CASummary");
    State(2)->SetInReturn(TRUE);
    Manager(1)->DeleteFormCopy(Manager(1)->AddCopy(federal));
    FakeFormCopy* federalCopy = Manager(1)->AddCopy(federal);
    ASSERT_EQ(federalCopy->GetCopyNumber(), 2);
    FakeFormCopy* stateCopy = Manager(2)->AddCopy(state);
    FakeFormCopy* secondStateCopy = Manager(2)->AddCopy(state);

    const struct {
        const char* how;
        std::function<void()> close;
    } closers[] = {
        {"Close", [] { Click(IDOK); }},
        {"Enter in the form", [] { FocusForm(); Press(VK_RETURN); }},
        {"Escape in the form", [] { FocusForm(); Press(VK_ESCAPE); }},
        {"Escape on the list", [] { Returns()->SetFocus(); Press(VK_ESCAPE); }},
        {"the close box", [] { CTestInput::CloseBox(TopDialog()->m_hWnd); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.how);
        Manager(1)->updatedCopies.clear();
        Manager(2)->updatedCopies.clear();
        std::vector<CTaxFormCopy*> shown;
        RunSummary({[&] {
                        shown.push_back(Shown());
                        ChooseSecond();
                    },
                    [&] {
                        shown.push_back(Shown());
                        closer.close();
                    }});
        EXPECT_EQ(shown, (std::vector<CTaxFormCopy*>{federalCopy, stateCopy}));
        for (FakeFormCopy* copy : {federalCopy, stateCopy, secondStateCopy}) {
            EXPECT_FALSE(copy->TestFlags(CF_OPEN)) << copy->GetCopyNumber();
            EXPECT_EQ(FormCopyViewCount(copy), 0);
        }
        EXPECT_EQ(Manager(1)->updatedCopies, std::vector<CTaxFormCopy*>{federalCopy});
        EXPECT_EQ(Manager(2)->updatedCopies, std::vector<CTaxFormCopy*>{stateCopy});
        EXPECT_FALSE(ModuleHasOpenForm(State(2)));
    }
}

TEST_F(TaxSummaryTest, ACopyAnotherWindowShowsStaysOpenAfterTheDialog)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    FakeFormCopy* copy = Manager(1)->AddCopy(federal);
    copy->flags |= CF_HASENTRIES;  // kept when the window lets it go
    ShowFormCopy(copy);            // as the forms view behind the dialog does
    RunSummary({[] { Click(IDOK); }});
    EXPECT_TRUE(copy->TestFlags(CF_OPEN));
    EXPECT_EQ(FormCopyViewCount(copy), 1);
    ReleaseFormCopy(State(1), copy);
    EXPECT_FALSE(copy->TestFlags(CF_OPEN));
}

}  // namespace

namespace {

// Print hands the copy shown to its module's print manager as a package,
// and the summary is there again afterwards.
TEST_F(TaxSummaryTest, PrintPrintsTheSummaryShownAsAPackage)
{
    const uint16_t federal = AddSummary(1, "FEDERALSummary");
    Manager(1)->AddCopy(federal);
    CString printCaption;
    bool summaryAgain = false;
    m_prompter.QueueMessageBox(IDOK);  // no page printer in this program folder
    RunSummary({[] { Click(IDC_SUMMARY_PRINT); },
                [&] {
                    printCaption = TopDialog()->GetWindowText();
                    Click(IDOK);
                },
                [&] {
                    summaryAgain = Dialog() != nullptr;
                    Click(IDOK);
                }});
    EXPECT_EQ(printCaption, "Print Form");
    EXPECT_TRUE(summaryAgain);
    EXPECT_EQ(FakeEventsOf("FEDPRINT.AddSingleForm"), std::vector<std::string>{"FEDPRINT.AddSingleForm"});
    EXPECT_EQ(Asked(), std::vector<std::string>{"Unable to load TaxPrint module.\n\nPlease reinstall the application."});
}

}  // namespace

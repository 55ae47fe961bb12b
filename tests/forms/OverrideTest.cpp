// Overriding calculated fields: ConfirmOverride with the electronic-filing
// warning, the override question (dialog 242) and its three answers, and
// the supporting-details notice (dialog 575).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/StateMenus.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "forms/FormDialogIds.h"
#include "forms/Override.h"
#include "forms/OverrideDialogIds.h"
#include "forms/OverrideDlg.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Keys.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/support/FakeFormManager.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ProgramModules.h"

namespace {

// The main window and the dialogs' owner: the field-status messages and the
// commands that reach it.
class COwnerWnd : public CWnd {
public:
    // The field pointers sent with WM_TAX_FIELDSTATUS, in order, as raw LPARAMs.
    std::vector<LPARAM> status;
    std::vector<UINT> commands;
    // Keeps the status message for the tests and answers it here; other messages take the normal
    // path.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TAX_FIELDSTATUS) {
            status.push_back(lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Notes a plain command and still passes it on. A call with pExtra or pHandlerInfo asks about
    // a command's state or handler, so it is not counted as a press.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && !pExtra && !pHandlerInfo)
            commands.push_back(nID);
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Gives a test an owner window, a main window pointer and scripted answers, so that modal dialogs
// can run to their end without a user. Steps() is called before DoModal(), because DoModal() does
// not return until a step has closed the dialog.
class OverrideTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        // A message box the test did not expect becomes a test failure.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        // The status messages go to the application's main window, so the owner must be set as
        // such.
        m_app.m_pMainWnd = &m_owner;
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer and must not outlive it.
        CTestInput::SetWaitHook(nullptr);
        m_app.m_pMainWnd = nullptr;
        CTestInput::Reset();
    }

    // Runs the steps one at a time whenever the dialog's loop waits.
    void Steps(std::vector<std::function<void(HWND dialog)>> steps)
    {
        m_steps.assign(steps.begin(), steps.end());
        // One step runs per wait, so the dialog's loop handles the input that one step made before
        // the next step starts.
        CTestInput::SetWaitHook([this] {
            if (m_steps.empty()) {
                ADD_FAILURE() << "the dialog waits, and no step is left to end it";
                return false;
            }
            // Taken off the queue before it runs: if a step leads to another wait, the hook then
            // finds the next step and not the same one again.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            // The dialog is looked up at each step, so a step acts on the one open at that moment.
            step(GetTopModalWindow());
            return true;
        });
    }

    // Clicks inside the button, three pixels from its corner. A missing button ends this helper
    // but not the step that called it.
    static void Press(HWND dialog, int id)
    {
        HWND button = GetDlgItem(dialog, id);
        ASSERT_NE(button, nullptr) << id;
        CTestInput::Click(button, CPoint(3, 3));
    }

    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    CWinApp m_app{"Veltra 2001"};
    COwnerWnd m_owner;
    CScriptedPrompter m_prompter;
    // Placed after m_prompter, so the prompter is uninstalled before it is destroyed.
    CPrompterScope m_prompterScope{&m_prompter};
    std::deque<std::function<void(HWND)>> m_steps;
};

// ---- ConfirmOverride --------------------------------------------------------------

struct ConfirmCase {
    const char* module;
    // False for a module outside the electronic-filing set; the override then goes through at once
    // and answer is not used.
    bool asks;
    int answer;        // to the warning, when it asks
    bool overridden;
};

class ConfirmOverrideTest : public OverrideTest, public testing::WithParamInterface<ConfirmCase> {};

// The flag is set, and the main window told once, when there was no question or the answer was
// Yes. After No neither happens.
TEST_P(ConfirmOverrideTest, AsksForEFileModulesOnly)
{
    const ConfirmCase& c = GetParam();
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, c.module);
    // Queued only when a question is due; the count below shows whether it was asked.
    if (c.asks)
        m_prompter.QueueMessageBox(c.answer);
    ConfirmOverride(&set.field);
    ASSERT_EQ(m_prompter.Asked().size(), c.asks ? 1u : 0u);
    if (c.asks) {
        EXPECT_STREQ(m_prompter.Asked()[0].text, kOverrideEFileWarning);
        EXPECT_EQ(m_prompter.Asked()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(set.field.TestFlags(FF_OVERRIDDEN) != 0, c.overridden);
    EXPECT_EQ(m_owner.status.size(), c.overridden ? 1u : 0u);
    if (c.overridden) {
        EXPECT_EQ(m_owner.status[0], reinterpret_cast<LPARAM>(&set.field));
    }
    EXPECT_EQ(set.field.changedCalls, 0) << "the field is not recalculated here";
}

// FEDERAL is tried with both answers; CA and OH ask, while TX and AK do not.
INSTANTIATE_TEST_SUITE_P(Modules, ConfirmOverrideTest,
                         testing::Values(ConfirmCase{"FEDERAL", true, IDYES, true},
                                         ConfirmCase{"FEDERAL", true, IDNO, false},
                                         ConfirmCase{"CA", true, IDYES, true},
                                         ConfirmCase{"OH", true, IDNO, false},
                                         ConfirmCase{"TX", false, 0, true},
                                         ConfirmCase{"AK", false, 0, true}));

TEST_F(OverrideTest, ConfirmOverrideLeavesFieldsTheRuleDoesNotAllow)
{
    // Protected, transferred and already overridden fields are left alone, and so is one that was
    // not calculated. TX brings no warning, so the rule alone stops the change.
    for (uint32_t flags : {uint32_t(FF_CALCULATED | FF_PROTECTED), uint32_t(FF_CALCULATED | FF_TRANSFERRED),
                           uint32_t(FF_CALCULATED | FF_OVERRIDDEN), uint32_t(FF_ENTERED)}) {
        FakeFieldSet set(FT_MONEY, flags, "TX");
        ConfirmOverride(&set.field);
        EXPECT_EQ(set.field.flags, flags);
    }
    ConfirmOverride(nullptr);
    EXPECT_TRUE(m_owner.status.empty());
    EXPECT_TRUE(m_prompter.Asked().empty());
}

// ---- the override question ----------------------------------------------------------

TEST_F(OverrideTest, OverrideValueAsksTheEFileWarningFirst)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "FEDERAL");
    COverrideDlg dialog(&m_owner);
    dialog.m_pField = &set.field;
    m_prompter.QueueMessageBox(IDYES);
    Steps({[](HWND d) { Press(d, IDC_OVERRIDE_VALUE); }});
    EXPECT_EQ(dialog.DoModal(), IDC_OVERRIDE_VALUE);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_STREQ(m_prompter.Asked()[0].text, kOverrideEFileWarning);
    EXPECT_FALSE(set.field.TestFlags(FF_OVERRIDDEN)) << "the caller sets the flag";
}

TEST_F(OverrideTest, NoToTheWarningKeepsTheQuestionOpen)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "NY");
    COverrideDlg dialog(&m_owner);
    dialog.m_pField = &set.field;
    m_prompter.QueueMessageBox(IDNO);
    // Kept from the first step, so the second can tell the same dialog from a new one.
    HWND shown = nullptr;
    Steps({[&](HWND d) {
               shown = d;
               Press(d, IDC_OVERRIDE_VALUE);
           },
           [&](HWND d) {
               EXPECT_EQ(d, shown) << "still open after No";
               Press(d, IDCANCEL);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_prompter.Asked().size(), 1u);
}

TEST_F(OverrideTest, StateOutsideTheEFileSetOverridesAtOnce)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "TX");
    COverrideDlg dialog(&m_owner);
    dialog.m_pField = &set.field;
    Steps({[](HWND d) { Press(d, IDC_OVERRIDE_VALUE); }});
    EXPECT_EQ(dialog.DoModal(), IDC_OVERRIDE_VALUE);
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(OverrideTest, CancelAndEscapeEndWithCancel)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "TX");
    for (bool escape : {false, true}) {
        COverrideDlg dialog(&m_owner);
        dialog.m_pField = &set.field;
        Steps({[escape](HWND d) {
            if (escape)
                CTestInput::PressKey(VK_ESCAPE);
            else
                Press(d, IDCANCEL);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << escape;
    }
}

TEST_F(OverrideTest, SupportingFormIsNotOfferedWithoutLinksOrInThePane)
{
    struct Case {
        uint32_t flags;
        BOOL inPane;
    };
    // A field without supporting forms, and one whose module is not loaded
    // (no copies can be found for it), with and without the pane.
    for (const Case& c : {Case{FF_CALCULATED, FALSE}, Case{FF_CALCULATED | FF_SUPPORTFORM, FALSE},
                          Case{FF_CALCULATED | FF_SUPPORTFORM, TRUE}}) {
        FakeFieldSet set(FT_MONEY, c.flags, "TX");
        COverrideDlg dialog(&m_owner);
        dialog.m_pField = &set.field;
        dialog.m_bInPane = c.inPane;
        // Starts as true so that a step that did not run would fail the check after DoModal().
        bool offered = true;
        Steps({[&](HWND d) {
            offered = Enabled(d, IDC_OVERRIDE_SUPPORTING_FORM);
            EXPECT_TRUE(Enabled(d, IDC_OVERRIDE_VALUE));
            Press(d, IDCANCEL);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(offered) << c.flags << " " << c.inPane;
    }
}

TEST_F(OverrideTest, HelpGoesToTheOwnerAsProgramHelp)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "TX");
    COverrideDlg dialog(&m_owner);
    dialog.m_pField = &set.field;
    // Help leaves the dialog open, so a second step has to close it.
    Steps({[](HWND d) { Press(d, IDHELP); }, [](HWND d) { Press(d, IDCANCEL); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(std::find(m_owner.commands.begin(), m_owner.commands.end(), UINT(ID_HELP_PROGRAM_HELP)),
              m_owner.commands.end());
}

TEST_F(OverrideTest, SupportingDetailsNoticeEndsWithOk)
{
    COverrideWarnDlg notice(&m_owner);
    CString caption;
    Steps({[&](HWND d) {
        // Read while the notice is open; its window is gone after DoModal().
        caption = CWnd::FromHandle(d)->GetWindowText();
        Press(d, IDOK);
    }});
    EXPECT_EQ(notice.DoModal(), IDOK);
    EXPECT_STREQ(caption, "Warning");
}

TEST_F(OverrideTest, InstalledQuestionIsTheDialog)
{
    CServiceScope<IFieldEditServices> installed(&theOverrideServices);
    FakeFieldSet set(FT_MONEY, FF_CALCULATED, "TX");
    Steps({[](HWND d) { Press(d, IDC_OVERRIDE_VALUE); }});
    // The dialog's button comes back as an OVERRIDE_ANSWER value. Marking the field is left to the
    // caller, which the ConfirmOverride call below does, without a question for TX.
    EXPECT_EQ(TheFieldEditServices().AskOverride(&m_owner, &set.field, FALSE), OVERRIDE_ANSWER_OVERRIDE);
    TheFieldEditServices().ConfirmOverride(&set.field);
    EXPECT_TRUE(set.field.TestFlags(FF_OVERRIDDEN));
}

// ---- with the federal module: a field that has supporting forms ---------------------

class OverrideFederalTest : public OverrideTest {
protected:
    void SetUp() override
    {
        // The base comes first, so that a message box shown while loading is already caught as
        // unexpected.
        OverrideTest::SetUp();
        m_folder = MakeScratchFolder();
        if (!LinkProgramModules(m_folder, {"FED"}))
            return;
        // Clears states left in the settings, so the list loads the federal module without them.
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        ASSERT_TRUE(theModuleList.Init());
        ASSERT_TRUE(theModuleList.NewReturn());
    }
    void TearDown() override
    {
        // Modules and return go while the owner window still stands, and the base part comes last.
        theModuleList.RemoveAll();
        SetStateMenuHost(nullptr);
        SetProgramFolderForTests("");
        theReturnFile.Close(TRUE);
        OverrideTest::TearDown();
    }

    CString m_folder;
};

TEST_F(OverrideFederalTest, SupportingFormIsOfferedForALinkedField)
{
    CFormManager* federal = theModuleList.GetFederalModule()->GetFormManager();
    const uint16_t form = federal->GetFormId("USF1040");
    ASSERT_NE(form, 0);
    // A new return may already hold copy 1; one is added only when it does not.
    CTaxFormCopy* copy = federal->GetFormCopy(form, 1);
    if (!copy)
        copy = federal->AddFormCopy(form, TRUE);
    ASSERT_NE(copy, nullptr);
    CTaxField* field = copy->GetField(federal->GetFieldId(form, "L36", 0));
    ASSERT_NE(field, nullptr);
    // The dialog checks below rest on this and the next line: the field must be one that needs an
    // override and must have supporting forms to offer.
    ASSERT_TRUE(FieldNeedsOverride(field));
    ASSERT_TRUE(field->TestFlags(FF_SUPPORTFORM));

    COverrideDlg dialog(&m_owner);
    dialog.m_pField = field;
    bool offered = false;
    Steps({[&](HWND d) {
        offered = Enabled(d, IDC_OVERRIDE_SUPPORTING_FORM);
        Press(d, IDC_OVERRIDE_SUPPORTING_FORM);
    }});
    EXPECT_EQ(dialog.DoModal(), IDC_OVERRIDE_SUPPORTING_FORM);
    EXPECT_TRUE(offered);

    // From the window pane the same field is not offered its forms.
    COverrideDlg pane(&m_owner);
    pane.m_pField = field;
    // The setting that differs from the first dialog. offered is still true from there, so the
    // step has to read the button again for the last check to pass.
    pane.m_bInPane = TRUE;
    Steps({[&](HWND d) {
        offered = Enabled(d, IDC_OVERRIDE_SUPPORTING_FORM);
        Press(d, IDCANCEL);
    }});
    EXPECT_EQ(pane.DoModal(), IDCANCEL);
    EXPECT_FALSE(offered);
}

}  // namespace

// The Edit menu's field commands while the interview is the active view:
// what they offer for the focused field and what they do to it.
#include <gtest/gtest.h>

#include <vector>

#include "core/AppServices.h"
#include "core/InterviewPage.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "forms/Override.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "html/TaxWindows.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/FieldEditMenu.h"
#include "kit/FormFieldEdit.h"
#include "kit/TaxMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Focus.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

// Keeps every call in order rather than the last state, so that repeated calls and calls with
// FALSE show up as well.
class CReturnMarks : public IReturnModified {
public:
    void SetModified(BOOL modified) override { marks.push_back(modified); }
    std::vector<BOOL> marks;
};

// The field commands' ids as the Edit menu sends them.
constexpr UINT kFieldCommands[] = {fieldcmd::kMarkEstimate, fieldcmd::kOverride, fieldcmd::kClearOverride,
                                   fieldcmd::kAddDetails};

class TaxViewFieldCommands : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        // Both ways of reaching the main window lead to the scene's frame. TearDown resets them
        // before the base class takes the scene down, so neither is left pointing to a dead
        // window.
        SetMainWindow(m_frame->m_hWnd);
        m_app.m_pMainWnd = m_frame;
        const uint16_t w2 = m_fed->AddForm({.name = "USW2", .fields = {{.name = "MODE"}, {.name = "Wages", .type = FT_MONEY}}});
        // Fields count from 1, so the second one listed, Wages, is field 2.
        m_wages = m_fed->AddCopy(w2)->Field(2);
        // Amounts are held in cents, as 123400 shown as "1,234.00" proves below. The range is
        // therefore 999,999,999.99 either way, wide enough for every amount used here.
        m_wages->moneyMin = -99999999999;
        m_wages->moneyMax = 99999999999;
        // The input tag in the page's text names the field, which is what gives the page an edit
        // for WagesEdit to find.
        Script("IV_USWages.ivs", Page({.name = "W", .conditions = "TRUE\n", .form = "USW2,1",
                                       .text = "<P>Wages <input field=USW2.Wages></P>"}));
        InterviewPage request;
        request.m_strScript = "IV_USWages";
        request.m_strName = "W";
        ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request)), 1);
        CTestInput::PumpUntilIdle();
        ASSERT_NE(WagesEdit(), nullptr);
        // A form window's edit in the pane, for fields of its own.
        ASSERT_TRUE(m_formEdit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), m_pane, 4000));
        // Whatever was asked while the page was being set up must not count in a test's own
        // questions.
        m_prompter.Clear();
    }
    void TearDown() override
    {
        // The edit is a child of the scene's pane, so it goes before the scene does.
        m_formEdit.DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        SetMainWindow(nullptr);
        InterviewScene::TearDown();
    }
    // Returns the first tax edit among the page's controls, which is enough because the page has a
    // single input tag. Null means that the page has no such control.
    CTaxEdit* WagesEdit()
    {
        for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls())
            if (auto* edit = dynamic_cast<CTaxEditFormControl*>(control))
                return edit->GetEdit();
        return nullptr;
    }
    // A null window takes the focus away altogether. The queue is then emptied, so that work
    // posted by the change of focus is done before the test goes on.
    void Focus(CWnd* wnd)
    {
        ::SetFocus(wnd ? wnd->GetSafeHwnd() : nullptr);
        CTestInput::PumpUntilIdle();
    }
    // The page's wages edit, with the field of that type and those flags.
    void FocusWages(int32_t type, uint32_t flags)
    {
        // Type and flags are set before the focus moves, so that anything reading the field on
        // focus sees the new ones.
        m_wages->type = type;
        m_wages->flags = flags;
        Focus(WagesEdit());
        // Cleared after the focus has moved, so that the lists hold only what the test's command
        // causes.
        m_frame->statuses.clear();
        m_marks.marks.clear();
    }
    // Runs the menu item's update through the view, as a menu about to open would, and reports the
    // result. The check mark is returned only when asked for.
    bool Enabled(UINT id, int* check = nullptr)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_view, TRUE);
        if (check)
            *check = ui.m_nCheck;
        return ui.m_bEnabled != FALSE;
    }

    CWinApp m_app{"Veltra 2001"};
    // Must stay above the scope, which holds its address and is destroyed first.
    CReturnMarks m_marks;
    CServiceScope<IReturnModified> m_marksScope{&m_marks};
    FakeField* m_wages = nullptr;
    CFormFieldEdit m_formEdit;
};

}  // namespace

TEST_F(TaxViewFieldCommands, TheItemsFollowTheFocusedFieldsFlagsAndType)
{
    // Estimate is offered unless the field is calculated, overridden or protected, and its mark
    // shows only while it is offered. Override needs a calculated field that is not transferred,
    // protected or already overridden. Clearing needs an overridden one. Details depend on the
    // type alone: money and text have them.
    struct {
        const char* what;
        int32_t type;
        uint32_t flags;
        bool estimate;
        int checked;
        bool override;
        bool clear;
        bool details;
    } cases[] = {
        {"entered", FT_MONEY, FF_ENTERED, true, 0, false, false, true},
        {"estimated", FT_MONEY, FF_ESTIMATED, true, 1, false, false, true},
        {"transferred", FT_MONEY, FF_TRANSFERRED, true, 0, false, false, true},
        {"calculated", FT_MONEY, FF_CALCULATED, false, 0, true, false, true},
        {"calculated estimate", FT_MONEY, FF_CALCULATED | FF_ESTIMATED, false, 0, true, false, true},
        {"calculated, transferred", FT_MONEY, FF_CALCULATED | FF_TRANSFERRED, false, 0, false, false, true},
        {"calculated, protected", FT_MONEY, FF_CALCULATED | FF_PROTECTED, false, 0, false, false, true},
        {"overridden", FT_MONEY, FF_CALCULATED | FF_OVERRIDDEN, false, 0, false, true, true},
        {"overridden estimate", FT_MONEY, FF_OVERRIDDEN | FF_ESTIMATED, false, 0, false, true, true},
        {"protected money", FT_MONEY, FF_PROTECTED, false, 0, false, false, true},
        {"text", FT_TEXT, 0, true, 0, false, false, true},
        {"check box", FT_CHECK, 0, true, 0, false, false, false},
        {"radio button", FT_RADIO, 0, true, 0, false, false, false},
        {"list", FT_LIST, FF_CALCULATED, false, 0, true, false, false},
    };
    for (const auto& c : cases) {
        FocusWages(c.type, c.flags);
        // Neither checked nor unchecked, so an update that leaves the mark unset fails the
        // comparison.
        int checked = -1;
        EXPECT_EQ(Enabled(fieldcmd::kMarkEstimate, &checked), c.estimate) << c.what;
        EXPECT_EQ(checked, c.checked) << c.what;
        EXPECT_EQ(Enabled(fieldcmd::kOverride), c.override) << c.what;
        EXPECT_EQ(Enabled(fieldcmd::kClearOverride), c.clear) << c.what;
        EXPECT_EQ(Enabled(fieldcmd::kAddDetails), c.details) << c.what;
    }
    // Focus on no field, or on nothing: all four grey.
    m_wages->type = FT_MONEY;
    // With the focus on the field these flags would offer Clear Override, so its being grey below
    // comes from the focus alone.
    m_wages->flags = FF_CALCULATED | FF_OVERRIDDEN;
    // The casts give both entries the same type, which the braced list needs.
    for (CWnd* focus : {static_cast<CWnd*>(&m_view->m_btnContinue), static_cast<CWnd*>(nullptr)}) {
        Focus(focus);
        for (UINT id : kFieldCommands)
            EXPECT_FALSE(Enabled(id)) << id << (focus ? " on Continue" : " without focus");
        // The commands do nothing then.
        for (UINT id : kFieldCommands) {
            // Adding details is checked for being grey but is not sent.
            if (id != fieldcmd::kAddDetails)
                Command(id);
        }
        EXPECT_EQ(m_wages->flags, FF_CALCULATED | FF_OVERRIDDEN);
        EXPECT_TRUE(m_marks.marks.empty());
    }
    // Printing is not the interview's.
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
    EXPECT_FALSE(Enabled(ID_FILE_PRINT_PREVIEW));
}

TEST_F(TaxViewFieldCommands, MarkAsEstimateTogglesAndTellsTheMainWindowEachTime)
{
    FocusWages(FT_MONEY, FF_ENTERED);
    for (bool estimated : {true, false}) {
        Command(fieldcmd::kMarkEstimate);
        EXPECT_EQ(m_wages->TestFlags(FF_ESTIMATED) != 0, estimated);
    }
    // The main window is told which field changed by its address, once for setting the mark and
    // once for clearing it.
    const LPARAM field = reinterpret_cast<LPARAM>(m_wages);
    EXPECT_EQ(m_frame->statuses, (std::vector<LPARAM>{field, field}));
    EXPECT_EQ(m_marks.marks, (std::vector<BOOL>{TRUE, TRUE}));
    // No recalculation is asked for.
    EXPECT_EQ(m_wages->changedCalls, 0);
}

TEST_F(TaxViewFieldCommands, OverrideAsksOnlyForFieldsThatCanBeFiledElectronically)
{
    // A state field outside the page, shown in the form window's edit, so the command has to work
    // from the focused edit and not from the page's field.
    FakeFieldSet state(FT_MONEY, FF_CALCULATED, "WY");
    m_formEdit.SetField(&state.field);
    struct {
        const char* what;
        CWnd* focus;
        FakeField* field;
        int answer;  // 0: no question
        bool overridden;
    } cases[] = {
        {"federal, No", WagesEdit(), m_wages, IDNO, false},
        {"federal, Yes", WagesEdit(), m_wages, IDYES, true},
        {"state without e-file", &m_formEdit, &state.field, 0, true},
    };
    for (const auto& c : cases) {
        // An earlier case may have overridden the field, and an overridden one is no longer
        // offered the command.
        c.field->flags = FF_CALCULATED;
        Focus(c.focus);
        m_frame->statuses.clear();
        m_marks.marks.clear();
        // Queued before the command, because the question is asked and answered while the command
        // runs. The state's case queues nothing, since no question is expected there.
        if (c.answer)
            m_prompter.QueueMessageBox(c.answer);
        Command(fieldcmd::kOverride);
        const std::vector<std::string> asked = TakeAsked();
        // Compares the whole list, so a second question, another text or a question for the
        // state's field would each fail.
        EXPECT_EQ(asked, c.answer ? std::vector<std::string>{kOverrideEFileWarning} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(c.field->TestFlags(FF_OVERRIDDEN) != 0, c.overridden) << c.what;
        // Modified whatever the answer; the status bar hears of an override.
        EXPECT_EQ(m_marks.marks, std::vector<BOOL>{TRUE}) << c.what;
        EXPECT_EQ(m_frame->statuses.size(), c.overridden ? 1u : 0u) << c.what;
        // An overridden field is no estimate either.
        EXPECT_FALSE(Enabled(fieldcmd::kMarkEstimate)) << c.what;
    }
}

TEST_F(TaxViewFieldCommands, ClearOverrideOnThePageTellsTheViewAndMarksTheReturnModified)
{
    FocusWages(FT_MONEY, FF_CALCULATED | FF_OVERRIDDEN | FF_ENTERED);
    m_wages->money = 123400;
    CTaxEdit* edit = WagesEdit();
    // Text that differs from the field's amount, marked as typed but not yet stored. Clearing has
    // to discard it, or committing the edit later would put 999.00 back into the field.
    edit->SetWindowText("999.00");
    edit->SetModify(TRUE);
    // The view's Details button is brought up to date by the change notice.
    m_view->m_btnDetails.EnableWindow(FALSE);
    Command(fieldcmd::kClearOverride);
    EXPECT_FALSE(m_wages->TestFlags(FF_OVERRIDDEN | FF_HASVALUE | FF_USERENTERED));
    EXPECT_TRUE(m_wages->TestFlags(FF_CALCULATED));
    EXPECT_EQ(m_wages->changedCalls, 1);
    // The edit shows the field's own amount again: 123400 cents are 1,234.00.
    EXPECT_EQ(edit->GetWindowText(), CString("1,234.00"));
    EXPECT_FALSE(edit->GetModify());
    // It was disabled by hand above, so only an update made during the command can have enabled
    // it.
    EXPECT_TRUE(m_view->m_btnDetails.IsWindowEnabled());
    // Closing the return now asks to save it.
    EXPECT_EQ(m_marks.marks, std::vector<BOOL>{TRUE});
}

TEST_F(TaxViewFieldCommands, ClearOverrideInAFormWindowsEditRecalculatesWithoutNotice)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED | FF_OVERRIDDEN | FF_ENTERED);
    set.field.money = 5000;
    m_formEdit.SetField(&set.field);
    m_formEdit.SetFieldType(FT_MONEY);
    Focus(&m_formEdit);
    m_formEdit.SetWindowText("999.00");
    m_formEdit.SetModify(TRUE);
    // Setting up the edit and moving the focus may have left marks, and the test below expects
    // exactly one.
    m_marks.marks.clear();
    m_view->m_btnDetails.EnableWindow(FALSE);
    Command(fieldcmd::kClearOverride);
    EXPECT_FALSE(set.field.TestFlags(FF_OVERRIDDEN | FF_HASVALUE | FF_USERENTERED));
    EXPECT_EQ(set.field.changedCalls, 1);
    // On the page the same command enables this button. From a form window's edit the view gets no
    // notice, so the button stays as it was left.
    EXPECT_FALSE(m_view->m_btnDetails.IsWindowEnabled());
    // The overriding text is not stored back when the edit is committed.
    EXPECT_FALSE(m_formEdit.GetModify());
    EXPECT_NE(m_formEdit.GetWindowText(), CString("999.00"));
    EXPECT_EQ(m_marks.marks, std::vector<BOOL>{TRUE});
}

TEST_F(TaxViewFieldCommands, CutAndCopyNeedASelectionAndPasteIsAlwaysOffered)
{
    FocusWages(FT_MONEY, FF_ENTERED);
    CTaxEdit* edit = WagesEdit();
    edit->SetWindowText("1234");
    // This leaves a caret and no selected text. The -1 further down reaches to the end and selects
    // everything.
    edit->SetSel(0, 0);
    EXPECT_FALSE(Enabled(fieldcmd::kCut));
    EXPECT_FALSE(Enabled(fieldcmd::kCopy));
    EXPECT_TRUE(Enabled(fieldcmd::kPaste));
    edit->SetSel(0, -1);
    EXPECT_TRUE(Enabled(fieldcmd::kCut));
    EXPECT_TRUE(Enabled(fieldcmd::kCopy));
    Command(fieldcmd::kCopy);
    CString copied;
    ASSERT_TRUE(GetClipboardText(copied));
    EXPECT_EQ(copied, "1234");
    // Copying left the selection in place, so there is still something to cut.
    Command(fieldcmd::kCut);
    EXPECT_EQ(edit->GetWindowText(), CString(""));
    Command(fieldcmd::kPaste);
    // Cutting put the same text on the clipboard, and pasting brings it back into the emptied
    // edit.
    EXPECT_EQ(edit->GetWindowText(), CString("1234"));

    // A button has no selection; with no focus there is nothing to cut.
    for (CWnd* focus : {static_cast<CWnd*>(&m_view->m_btnContinue), static_cast<CWnd*>(nullptr)}) {
        Focus(focus);
        EXPECT_FALSE(Enabled(fieldcmd::kCut));
        EXPECT_FALSE(Enabled(fieldcmd::kCopy));
        EXPECT_TRUE(Enabled(fieldcmd::kPaste));
        // Paste is offered here although it has nowhere to go, so the text is compared before and
        // after to show that the page's edit is left alone.
        const CString shown = edit->GetWindowText();
        Command(fieldcmd::kPaste);
        EXPECT_EQ(edit->GetWindowText(), shown);
    }
}

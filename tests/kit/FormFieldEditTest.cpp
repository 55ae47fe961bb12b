// The masked edits in a window: typing and pasting through the mask, the
// gates of protected and calculated fields on every kind of change, Clear
// Override, the commands, and the context menu's states.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/AppServices.h"
#include "core/TaxModuleList.h"
#include "kit/FieldEditMenu.h"
#include "kit/FieldEditServices.h"
#include "kit/FormFieldEdit.h"
#include "kit/MaskEdit.h"
#include "kit/MessageDlg.h"
#include "kit/MaskStep.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/PopupMenu.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"
#include "tests/support/FakeFormManager.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// One message as CFieldHost received it. The edit's text and modified flag are copied on arrival
// because the edit goes on changing, and the tests read the list only afterwards. The parameters
// are kept as bare numbers: a test compares a pointer in lParam with the one it expects and does
// not follow it.
struct Heard {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    BOOL editModified = FALSE;  // the edit's modified flag when it arrived
    CString editText;           // the edit's text when it arrived
    CString recordText;         // the text of a FieldChangeRecord
};

// The form the edit's parent says the edit is on.
constexpr uint16_t kHostFormId = 7;

// The edit's parent: answers the edit's address and writes down every
// private message and forwarded command it hears.
class CFieldHost : public CWnd {
public:
    FormAddress address{1, 0, kHostFormId, 1, 3};
    bool answerAddress = true;
    CEdit* edit = nullptr;
    std::vector<Heard> heard;

    // Order matters here. The address request is answered first and returns, so it never enters
    // the list, and a test can ask for an empty list although the edit has looked up its location.
    // Private messages and forwarded commands are recorded next and answered with 1, without
    // reaching the base class. The rest goes to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TAX_GETLOCATION)
            return answerAddress ? reinterpret_cast<LRESULT>(&address) : 0;
        // A control's own notification also arrives as WM_COMMAND, but with the control's handle
        // in lParam. Taking only a zero lParam leaves out the edit's change and focus
        // notifications, which would otherwise fill the list at each key.
        const bool forwarded = message == WM_COMMAND && lParam == 0;
        if ((message >= WM_TAX_FIRST && message <= WM_TAX_LAST) || forwarded) {
            Heard h{message, wParam, lParam, FALSE, CString(), CString()};
            // The hosts that a test builds for itself leave edit null, and an edit may have lost
            // its window by the time a message comes. In both cases the message is still recorded,
            // with empty text and an unmodified flag.
            if (edit && edit->m_hWnd) {
                h.editModified = edit->GetModify();
                h.editText = edit->GetWindowText();
            }
            if (message == WM_TAX_FIELDCHANGED) {
                // For this message lParam points to a record. Its text is copied now, while the
                // sender is still waiting for the answer, so that the test needs no record later.
                const auto* record = reinterpret_cast<const FieldChangeRecord*>(lParam);
                h.recordText = record->text;
            }
            heard.push_back(h);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Returns copies in the order of arrival, so a test can count and index one kind of message
    // without caring what came between.
    std::vector<Heard> Of(UINT message) const
    {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.message == message)
                out.push_back(h);
        return out;
    }
};

// Stands for the shell's pane view below the interview, which the kit knows
// only by its class name.
class CWindowView : public CFieldHost {
    DECLARE_DYNAMIC(CWindowView)
};
// The macro stores the class name as text, and that text is what the kit compares. Renaming the
// class would make the pane look like an ordinary window to the edit.
IMPLEMENT_DYNAMIC(CWindowView, CFieldHost)

// The main window: the field-status messages.
class CStatusWindow : public CWnd {
public:
    std::vector<LPARAM> status;
    // Only lParam is kept, since it carries the field whose status changed. The number of entries
    // tells how often the main window was told.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TAX_FIELDSTATUS) {
            status.push_back(lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A page window's edit, as far as the kit cares: it says it is one.
class CPageEdit : public CFormFieldEdit {
public:
    // With this answer, clearing an override also sends WM_TAX_FIELDCHANGED to the parent of the
    // edit's parent, as the page edit test below expects.
    BOOL IsTaxEdit() const override { return TRUE; }
};

class FormFieldEditTest : public KitWindowTest {
protected:
    // What the forms and the shell above the kit answer, as each test sets it.
    struct CServicesAbove : IFieldEditServices, IReturnModified, IShellViews {
        // The way back to the lists of the running test. SetUp fills it in, and it must be set
        // before an edit can ask for an override or a supporting form.
        FormFieldEditTest* test = nullptr;
        // Stands for the user's answer to the confirmation. When it is empty, or leaves
        // FF_OVERRIDDEN unset, the answer counts as No.
        std::function<void(CTaxField*)> confirm;
        BOOL interviewUpper = FALSE;
        int returnMarked = 0;

        INT_PTR AskOverride(CWnd*, CTaxField* field, BOOL inPane) override
        {
            // The question is recorded before an answer is looked for, so asked also counts a
            // question the test did not expect. Such a question fails the test and is answered
            // with Cancel, which lets the edit finish its work without a change.
            test->asked.push_back({field, inPane});
            if (test->answers.empty()) {
                ADD_FAILURE() << "the override question came unexpectedly";
                return IDCANCEL;
            }
            const INT_PTR answer = test->answers.front();
            // Each answer serves one question, taken from the front, so a list of answers is read
            // in the order of the questions.
            test->answers.erase(test->answers.begin());
            return answer;
        }
        void ConfirmOverride(CTaxField* field) override
        {
            if (confirm)
                confirm(field);
        }
        BOOL OpenSupportingForm(CWnd*, const FormAddress& address) override
        {
            test->opened.push_back(address);
            return test->openAnswer;
        }
        void SetModified(BOOL modified) override
        {
            // Only marking the return as modified is counted. A call with FALSE leaves the count
            // alone.
            if (modified)
                ++returnMarked;
        }
        BOOL IsInterviewUpperView() override { return interviewUpper; }
    };

    void SetUp() override
    {
        KitWindowTest::SetUp();
        // The clipboard outlives a single test, so text left by an earlier one could be pasted
        // here. It is emptied before and after each test.
        EmptyClipboardText();
        m_above.test = this;
        // A message box or dialog that no test queued becomes a failure that names the prompt.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        CreateTop(m_host);
        m_main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        // The edit reports field status to the application's main window. Without this assignment
        // m_main.status would stay empty.
        m_app.m_pMainWnd = &m_main;
    }

    void TearDown() override
    {
        // Taken back before the windows go down, so that the application does not point at a
        // window being destroyed.
        m_app.m_pMainWnd = nullptr;
        EmptyClipboardText();
        KitWindowTest::TearDown();
    }

    // An edit on the host for the field, with the field type's mask, the
    // text put in by the program, focused and with everything selected.
    void Make(CFormFieldEdit& edit, FakeField* field, int32_t type, const char* text = "")
    {
        // The edits made here share one host and control number 100. A test that makes several in
        // turn destroys the earlier one first.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 300, 30), &m_host, 100));
        edit.SetField(field);
        edit.SetFieldType(static_cast<WORD>(type));
        edit.SetMask(MaskForFieldType(type));
        // The text goes in after the mask is set, so the mask is already in force when the program
        // writes. The modified flag is then reset, so that a later TRUE comes from the test's own
        // input.
        edit.SetWindowText(text);
        edit.SetModify(FALSE);
        m_host.edit = &edit;
        edit.SetFocus();
        // With the whole text selected, the first typed character replaces it, and a cut or delete
        // has something to take.
        edit.SetSel(0, -1);
        // Focus messages are delivered before the records are emptied. Clearing first would leave
        // traces of the setup in the list, and tests that expect an exact count would fail.
        CTestInput::PumpUntilIdle();
        m_host.heard.clear();
        CTestInput::TakeBeeps();
    }

    static void Type(const char* text)
    {
        CTestInput::TypeText(text);
        CTestInput::PumpUntilIdle();
    }

    // One override question: the field it was about, and whether the edit said that its form sits
    // in the pane view.
    struct Asked {
        CTaxField* field;
        BOOL inPane;
    };
    std::vector<Asked> asked;
    // Scripted replies to the override question. A test that leaves this empty states that no
    // question may come.
    std::vector<INT_PTR> answers;
    std::vector<FormAddress> opened;
    // What OpenSupportingForm returns; FALSE stands for a dialog that opened no form.
    BOOL openAnswer = FALSE;

    // The name given here comes back as the title of the styled message box, which the
    // reference-only test compares.
    CWinApp m_app{"Veltra 2001"};
    CFieldHost m_host;
    CStatusWindow m_main;
    CScriptedPrompter m_prompter;
    // The scopes stand after the objects they install. Members are destroyed in reverse order, so
    // each scope ends while its prompter or service object still exists.
    CPrompterScope m_prompterScope{&m_prompter};
    CServicesAbove m_above;
    CServiceScope<IFieldEditServices> m_editScope{&m_above};
    CServiceScope<IReturnModified> m_modifiedScope{&m_above};
    CServiceScope<IShellViews> m_viewsScope{&m_above};
};

// ---- typing and pasting through the mask --------------------------------------

TEST_F(FormFieldEditTest, TypingIsMaskedBeforeItShows)
{
    FakeFieldSet set(FT_DATE);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_DATE);
    // Eight digits become ten characters: the mask puts a slash after 12 and another after 31,
    // without counting either as a refusal.
    Type("12312001");
    EXPECT_STREQ(edit.GetWindowText(), "12/31/2001");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(m_host.Of(WM_TAX_BADENTRY).empty());

    // A place past the end of the mask is refused.
    Type("7");
    // The ten characters already fill the date mask, so the 7 finds no place. The text stays, one
    // refusal reaches the parent, and the tip appears.
    EXPECT_STREQ(edit.GetWindowText(), "12/31/2001");
    ASSERT_EQ(m_host.Of(WM_TAX_BADENTRY).size(), 1u);
    EXPECT_TRUE(edit.IsTipShown());
}

TEST_F(FormFieldEditTest, RefusedMonthGoesToTheParentWithTheField)
{
    FakeFieldSet set(FT_DATE);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_DATE);
    // The text can stand at 13 for a moment, because a month is entered digit by digit. The 5 does
    // not join it, and the single refusal gives the month as its reason, not the character.
    Type("135");
    EXPECT_STREQ(edit.GetWindowText(), "13");
    const auto bad = m_host.Of(WM_TAX_BADENTRY);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].wParam, static_cast<WPARAM>(kBadEntryMonth));
    // This kind of edit names the refused entry by its field pointer. The plain CMaskEdit, tested
    // at the end, sends its window handle in the same place.
    EXPECT_EQ(bad[0].lParam, reinterpret_cast<LPARAM>(&set.field));
    const auto beeps = CTestInput::TakeBeeps();
    ASSERT_FALSE(beeps.empty());
    EXPECT_EQ(beeps.back().frequency, 10u);
    EXPECT_EQ(beeps.back().duration, 100u);
    // The next key takes the tip away.
    CTestInput::PressKey(VK_LEFT);
    CTestInput::PumpUntilIdle();
    // The left arrow changes no text, so it is the key itself that hides the tip, not a successful
    // entry.
    EXPECT_FALSE(edit.IsTipShown());
}

TEST_F(FormFieldEditTest, PasteIsCheckedCharacterByCharacter)
{
    FakeFieldSet ssnSet(FT_SSN);
    CFormFieldEdit ssn;
    Make(ssn, &ssnSet.field, FT_SSN);
    SetClipboardText("123456789");
    CTestInput::PressKey('V', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    // The nine pasted digits are formatted as if typed: dashes come after the third and the fifth.
    EXPECT_STREQ(ssn.GetWindowText(), "123-45-6789");
    ssn.DestroyWindow();

    // Every character of the paste is checked, not only the last one.
    FakeFieldSet moneySet(FT_MONEY);
    CFormFieldEdit money;
    Make(money, &moneySet.field, FT_MONEY);
    SetClipboardText("1x2y3");
    money.SendMessage(WM_COMMAND, fieldcmd::kPaste);
    CTestInput::PumpUntilIdle();
    EXPECT_STREQ(money.GetWindowText(), "123");
    // Both x and y are dropped while 1, 2 and 3 stay, yet the parent hears one refusal for the
    // whole paste, not one for each bad character.
    EXPECT_EQ(m_host.Of(WM_TAX_BADENTRY).size(), 1u);
}

TEST_F(FormFieldEditTest, ProgramTextIsNotMasked)
{
    FakeFieldSet set(FT_MONEY);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "1,234,567.00");
    // Make writes this text after setting the mask. Commas and decimals arrive as the program gave
    // them, so stored values can be shown in their own format.
    EXPECT_STREQ(edit.GetWindowText(), "1,234,567.00");
    EXPECT_TRUE(m_host.Of(WM_TAX_BADENTRY).empty());
}

TEST_F(FormFieldEditTest, BackspaceDeletesWithoutTheMask)
{
    FakeFieldSet set(FT_DATE);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_DATE, "12/31/2001");
    // Position 3 is just behind the first slash, so Backspace removes that slash. The digits are
    // not regrouped: 12/31/2001 becomes 1231/2001, and the parent hears no refusal.
    edit.SetSel(3, 3);
    CTestInput::PressKey(VK_BACK);
    CTestInput::PumpUntilIdle();
    EXPECT_STREQ(edit.GetWindowText(), "1231/2001");
    EXPECT_TRUE(m_host.Of(WM_TAX_BADENTRY).empty());
}

// ---- protected fields refuse every change --------------------------------------

struct ChangeCase {
    const char* what;
    // Performs the change on an edit that Make has prepared, with its text selected and the focus
    // on it.
    std::function<void(CFormFieldEdit&)> act;
};

// The routes by which a user or a program can change the text: keys, menu commands and the plain
// window messages. The key rows ignore their argument because input goes to the window with the
// focus; the others send to the edit directly. Both the protected and the calculated test run
// through this list, so a new row is checked against both gates.
std::vector<ChangeCase> EveryChange()
{
    return {
        {"typing", [](CFormFieldEdit&) { CTestInput::TypeText("9"); }},
        {"backspace", [](CFormFieldEdit&) { CTestInput::PressKey(VK_BACK); }},
        {"delete key", [](CFormFieldEdit&) { CTestInput::PressKey(VK_DELETE); }},
        {"shift delete", [](CFormFieldEdit&) { CTestInput::PressKey(VK_DELETE, CTestInput::kShift); }},
        {"ctrl x", [](CFormFieldEdit&) { CTestInput::PressKey('X', CTestInput::kCtrl); }},
        {"ctrl v", [](CFormFieldEdit&) { CTestInput::PressKey('V', CTestInput::kCtrl); }},
        {"shift insert", [](CFormFieldEdit&) { CTestInput::PressKey(VK_INSERT, CTestInput::kShift); }},
        {"cut command", [](CFormFieldEdit& e) { e.SendMessage(WM_COMMAND, fieldcmd::kCut); }},
        {"paste command", [](CFormFieldEdit& e) { e.SendMessage(WM_COMMAND, fieldcmd::kPaste); }},
        {"delete command", [](CFormFieldEdit& e) { e.SendMessage(WM_COMMAND, fieldcmd::kDelete); }},
        {"cut message", [](CFormFieldEdit& e) { e.SendMessage(WM_CUT); }},
        {"paste message", [](CFormFieldEdit& e) { e.SendMessage(WM_PASTE); }},
    };
}

TEST_F(FormFieldEditTest, ProtectedFieldRefusesEveryChange)
{
    for (const ChangeCase& c : EveryChange()) {
        SCOPED_TRACE(c.what);
        FakeFieldSet set(FT_MONEY, FF_PROTECTED);
        CFormFieldEdit edit;
        Make(edit, &set.field, FT_MONEY, "500.00");
        // Paste needs text to bring in, and the cut rows could replace the clipboard, so it is
        // filled again for each row.
        SetClipboardText("7");
        m_prompter.QueueMessageBox(IDOK);
        c.act(edit);
        CTestInput::PumpUntilIdle();
        EXPECT_STREQ(edit.GetWindowText(), "500.00");
        // Exactly one box per attempt. Had a route passed through the gate twice, the second box
        // would find no queued answer and would also fail the test.
        ASSERT_EQ(m_prompter.Asked().size(), 1u);
        EXPECT_STREQ(m_prompter.Asked()[0].text, kProtectedFieldMessage);
        EXPECT_EQ(set.field.flags, static_cast<uint32_t>(FF_PROTECTED));
        // The record of prompts belongs to the fixture and not to the row, so it is emptied for
        // the next row to count from zero.
        m_prompter.Clear();
        edit.DestroyWindow();
    }
}

// Forms 1040A and 1040EZ are for reference: their protected fields say so
// in the styled message box. Needs the federal module beside the test.
TEST_F(FormFieldEditTest, ReferenceOnlyFormsTellWhyTheyRefuse)
{
    // These files are built separately. Where one is absent the test is skipped rather than
    // failed.
    for (const char* file : {"FEDCALC.so", "FEDPRINT.so", "FEDERAL.DAT"}) {
        if (ResolveProgramFile(file).IsEmpty())
            GTEST_SKIP() << file << " is not built";
    }
    ASSERT_TRUE(theModuleList.Init());
    CFormManager* federal = theModuleList.GetFederalModule()->GetFormManager();
    struct Case {
        const char* form;
        bool notice;
    };
    for (const Case& c : {Case{"USF1040EZ", true}, Case{"USF1040A", true}, Case{"USF1040", false}}) {
        SCOPED_TRACE(c.form);
        // The edit learns its form by asking the parent, so changing the host's address is enough
        // to place the same edit on another form. The number is looked up by name in the loaded
        // federal module.
        m_host.address.form = federal->GetFormId(c.form);
        ASSERT_NE(m_host.address.form, 0);
        FakeFieldSet set(FT_MONEY, FF_PROTECTED);
        CFormFieldEdit edit;
        Make(edit, &set.field, FT_MONEY, "1.00");
        CString title;
        bool styled = false;
        // The styled box runs its own message loop inside Type, so the code after that call cannot
        // close it. The hook acts while the loop waits: it notes the type and title of the top
        // modal window, then clicks OK. The ordinary box goes to the scripted prompter and needs
        // no click.
        CTestInput::SetWaitHook([&] {
            HWND top = GetTopModalWindow();
            styled = dynamic_cast<CMessageDlg*>(CWnd::FromHandlePermanent(top)) != nullptr;
            title = CWnd::FromHandle(top)->GetWindowText();
            CTestInput::Click(GetDlgItem(top, IDOK), CPoint(3, 3));
            return true;
        });
        // Only the third form takes the ordinary box. Queuing an answer for the others would hide
        // a wrong choice of box.
        if (!c.notice)
            m_prompter.QueueMessageBox(IDOK);
        Type("5");
        // The hook refers to title and styled, which end with this turn of the loop, so it is
        // removed before they do.
        CTestInput::SetWaitHook(nullptr);
        EXPECT_STREQ(edit.GetWindowText(), "1.00");
        EXPECT_EQ(styled, c.notice);
        if (c.notice) {
            EXPECT_STREQ(title, "Veltra 2001");
            EXPECT_TRUE(m_prompter.Asked().empty());
        } else {
            ASSERT_EQ(m_prompter.Asked().size(), 1u);
            EXPECT_STREQ(m_prompter.Asked()[0].text, kProtectedFieldMessage);
        }
        m_prompter.Clear();
        edit.DestroyWindow();
    }
    // The module list and the return file are global and would otherwise stay loaded for the tests
    // that follow.
    theModuleList.RemoveAll();
    theReturnFile.Close(TRUE);
}

TEST_F(FormFieldEditTest, CopyOfAProtectedFieldAsksNothing)
{
    FakeFieldSet set(FT_MONEY, FF_PROTECTED);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "500.00");
    // Copying changes nothing, so it must pass the gate in silence. No answer is queued, and a box
    // would fail the test.
    CTestInput::PressKey('C', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    CString clip;
    ASSERT_TRUE(GetClipboardText(clip));
    EXPECT_STREQ(clip, "500.00");
    EXPECT_TRUE(m_prompter.Asked().empty());
}

// ---- calculated fields change only after the override is chosen -----------------

TEST_F(FormFieldEditTest, CalculatedFieldAsksBeforeEveryChange)
{
    for (const ChangeCase& c : EveryChange()) {
        SCOPED_TRACE(c.what);
        FakeFieldSet set(FT_MONEY, FF_CALCULATED);
        CFormFieldEdit edit;
        Make(edit, &set.field, FT_MONEY, "500.00");
        SetClipboardText("7");
        // A single Cancel for each row. A route that asked twice would find the list empty and
        // fail in AskOverride.
        answers = {IDCANCEL};
        asked.clear();
        c.act(edit);
        CTestInput::PumpUntilIdle();
        EXPECT_STREQ(edit.GetWindowText(), "500.00");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].field, &set.field);
        // Cancel must leave the field calculated as well as the text unchanged; an override set
        // before the answer came would show here.
        EXPECT_FALSE(set.field.TestFlags(FF_OVERRIDDEN));
        edit.DestroyWindow();
    }
}

TEST_F(FormFieldEditTest, TheQuestionSaysWhetherTheFormSitsInThePaneView)
{
    // edit -> form window -> pane view, and the same under a plain window.
    CWindowView pane;
    CFieldHost plain;
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 350, 100), &m_host, 60));
    ASSERT_TRUE(plain.Create(nullptr, "plain", WS_CHILD | WS_VISIBLE, CRect(0, 100, 350, 200), &m_host, 61));
    // The form window is the same in both turns and only its parent differs. The answer must
    // therefore come from looking above the edit's own parent. Make is not used, because it would
    // put the edit directly on m_host.
    for (CWnd* outer : {static_cast<CWnd*>(&pane), static_cast<CWnd*>(&plain)}) {
        CFieldHost form;
        ASSERT_TRUE(form.Create(nullptr, "form", WS_CHILD | WS_VISIBLE, CRect(0, 0, 350, 100), outer, 50));
        FakeFieldSet set(FT_MONEY, FF_CALCULATED);
        CFormFieldEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 300, 30), &form, 100));
        edit.SetField(&set.field);
        edit.SetFieldType(FT_MONEY);
        edit.SetMask(MaskForFieldType(FT_MONEY));
        edit.SetFocus();
        // Cancel ends the attempt after the question, since only the inPane value of that question
        // matters here.
        answers = {IDCANCEL};
        asked.clear();
        Type("7");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].inPane, outer == &pane ? TRUE : FALSE);
    }
}

TEST_F(FormFieldEditTest, OverrideAnswerLetsTheChangeThrough)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "500.00");
    answers = {OVERRIDE_ANSWER_OVERRIDE};
    // The 7 raises the question and, once the override is chosen, still replaces the selected
    // 500.00. The field is overridden when the 5 arrives, so that key goes straight in. The stub
    // merely returns an answer; the flag is set by the code under test.
    Type("75");
    EXPECT_STREQ(edit.GetWindowText(), "75");
    EXPECT_TRUE(set.field.TestFlags(FF_OVERRIDDEN));
    EXPECT_EQ(asked.size(), 1u) << "asked once; the overridden field takes the rest";
}

TEST_F(FormFieldEditTest, SupportingFormAnswerDropsTheChange)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED | FF_SUPPORTFORM);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "500.00");
    SetClipboardText("9");
    // Even when the supporting-form dialog opens nothing, the paste stays out.
    answers = {OVERRIDE_ANSWER_SUPPORTING_FORM};
    openAnswer = FALSE;
    edit.SendMessage(WM_COMMAND, fieldcmd::kPaste);
    CTestInput::PumpUntilIdle();
    EXPECT_STREQ(edit.GetWindowText(), "500.00");
    ASSERT_EQ(opened.size(), 1u);
    // The form number is the one from the host's address, which shows that the edit passed on its
    // own location.
    EXPECT_EQ(opened[0].form, kHostFormId);
    EXPECT_FALSE(set.field.TestFlags(FF_OVERRIDDEN));
    // The focus returns to the edit after the attempt, so the user can go on from the same field.
    EXPECT_EQ(GetFocus(), edit.m_hWnd);
}

TEST_F(FormFieldEditTest, TransferredAndOverriddenFieldsTakeTypingAtOnce)
{
    // Three kinds of field that need no question: a calculated one whose value was transferred,
    // one already overridden, and one with no flags. The answers stay empty, so a question would
    // fail the test.
    for (uint32_t flags : {uint32_t(FF_CALCULATED | FF_TRANSFERRED), uint32_t(FF_CALCULATED | FF_OVERRIDDEN), 0u}) {
        FakeFieldSet set(FT_INTEGER, flags);
        CFormFieldEdit edit;
        Make(edit, &set.field, FT_INTEGER);
        Type("42");
        EXPECT_STREQ(edit.GetWindowText(), "42") << flags;
        edit.DestroyWindow();
    }
    EXPECT_TRUE(asked.empty());
}

// ---- Clear Override ----------------------------------------------------------------

TEST_F(FormFieldEditTest, ClearOverrideReloadsTheFieldBeforeTheFocusMoves)
{
    FakeFieldSet set(FT_TEXT, FF_CALCULATED | FF_OVERRIDDEN | FF_ENTERED);
    // The two texts differ so that the test can tell a reload of the calculated value from a
    // return to the entered one.
    set.field.text = "mine";
    set.field.calculatedText = "computed";
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_TEXT, "mine");
    // The field is already overridden, so this key asks nothing. It sets the modified flag,
    // without which the later check for FALSE would prove nothing.
    Type("!");
    ASSERT_TRUE(edit.GetModify());

    edit.SendMessage(WM_COMMAND, fieldcmd::kClearOverride);
    // Both the override and the entered mark are gone, and only the calculated mark is left.
    EXPECT_EQ(set.field.flags, static_cast<uint32_t>(FF_CALCULATED));
    EXPECT_STREQ(edit.GetWindowText(), "computed");
    EXPECT_FALSE(edit.GetModify()) << "a commit must not store the old text back";
    const auto moves = m_host.Of(WM_TAX_MOVEFOCUS);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(kMoveFocusSame));
    // These values were copied when the message arrived. They show that the new text and the reset
    // flag were in place before the parent was asked to move the focus, not merely by the end of
    // the command.
    EXPECT_FALSE(moves[0].editModified);
    EXPECT_STREQ(moves[0].editText, "computed");
    ASSERT_EQ(m_main.status.size(), 1u);
    EXPECT_EQ(m_main.status[0], reinterpret_cast<LPARAM>(&set.field));
    EXPECT_EQ(m_above.returnMarked, 1);
}

TEST_F(FormFieldEditTest, DeleteOfTheWholeOverrideClearsItAndTheNextKeyIsStillMasked)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED | FF_OVERRIDDEN | FF_ENTERED);
    set.field.money = 50000;
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "500.00");
    // Make selected the whole text, so Delete means giving up the override and not emptying the
    // field. The text reads 500.00 again, now from the field's stored 50000.
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(set.field.TestFlags(FF_OVERRIDDEN));
    EXPECT_STREQ(edit.GetWindowText(), "500.00");
    EXPECT_FALSE(edit.GetModify());

    // The cleared field is calculated again: typing asks, and after the
    // override the typed letter still meets the mask.
    answers = {OVERRIDE_ANSWER_OVERRIDE};
    edit.SetSel(0, -1);
    Type("x");
    EXPECT_EQ(asked.size(), 1u);
    // The override lets the change through and the selected 500.00 goes, but the money mask
    // refuses the letter, so the edit ends up empty with one refusal reported.
    EXPECT_STREQ(edit.GetWindowText(), "");
    EXPECT_EQ(m_host.Of(WM_TAX_BADENTRY).size(), 1u);
}

TEST_F(FormFieldEditTest, DeleteOfPartOfAnOverrideDeletes)
{
    FakeFieldSet set(FT_INTEGER, FF_CALCULATED | FF_OVERRIDDEN);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_INTEGER, "123");
    // Only the 1 of 123 is selected. A partial delete is ordinary editing, so 23 remains and the
    // override stays.
    edit.SetSel(0, 1);
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PumpUntilIdle();
    EXPECT_STREQ(edit.GetWindowText(), "23");
    EXPECT_TRUE(set.field.TestFlags(FF_OVERRIDDEN));
}

TEST_F(FormFieldEditTest, PageEditTellsItsGrandparentWhenTheOverrideIsCleared)
{
    // The page edit sits on a page window (the host's child) whose parent
    // hears the new value.
    CFieldHost page;
    ASSERT_TRUE(page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 350, 100), &m_host, 50));
    FakeFieldSet set(FT_TEXT, FF_CALCULATED | FF_OVERRIDDEN);
    set.field.calculatedText = "computed";
    CPageEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 300, 30), &page, 100));
    edit.SetField(&set.field);
    edit.SetWindowText("mine");
    m_host.heard.clear();
    edit.ClearOverride();
    const auto changed = m_host.Of(WM_TAX_FIELDCHANGED);
    // Two windows hear different things: the page, as direct parent, gets the focus request, while
    // the host above it gets the new value.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_STREQ(changed[0].recordText, "computed");
    EXPECT_EQ(page.Of(WM_TAX_MOVEFOCUS).size(), 1u);
    EXPECT_STREQ(edit.GetWindowText(), "computed");
}

TEST_F(FormFieldEditTest, ClearOverrideOfAFieldThatIsNotOverriddenChangesNothing)
{
    FakeFieldSet set(FT_TEXT, FF_ENTERED);
    set.field.text = "mine";
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_TEXT, "mine");
    edit.SendMessage(WM_COMMAND, fieldcmd::kClearOverride);
    EXPECT_EQ(set.field.flags, static_cast<uint32_t>(FF_ENTERED));
    // No flag, notice or message may come from a command with nothing to clear. The entered mark
    // also stays, so the user's value is not lost.
    EXPECT_EQ(set.field.changedCalls, 0);
    EXPECT_TRUE(m_host.heard.empty());
}

// ---- commands ------------------------------------------------------------------------

TEST_F(FormFieldEditTest, OverrideCommandConfirmsThenMovesAndMarks)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED);
    int confirmations = 0;
    // Plays a Yes by setting the flag. ConfirmOverride returns nothing, so the flag on the field
    // is the only sign of the answer that the edit can read.
    m_above.confirm = [&](CTaxField* field) {
        ++confirmations;
        field->SetFlags(FF_OVERRIDDEN, TRUE);
    };
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY);
    edit.SendMessage(WM_COMMAND, fieldcmd::kOverride);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(m_host.Of(WM_TAX_MOVEFOCUS).size(), 1u);
    EXPECT_EQ(m_above.returnMarked, 1);

    // Answered No: nothing moves and the return stays as it was.
    FakeFieldSet other(FT_MONEY, FF_CALCULATED);
    // Plays a No: the call is counted but the flag stays unset. The return count therefore remains
    // at the 1 left by the first half.
    m_above.confirm = [&](CTaxField*) { ++confirmations; };
    edit.SetField(&other.field);
    m_host.heard.clear();
    edit.SendMessage(WM_COMMAND, fieldcmd::kOverride);
    EXPECT_EQ(confirmations, 2);
    EXPECT_TRUE(m_host.Of(WM_TAX_MOVEFOCUS).empty());
    EXPECT_EQ(m_above.returnMarked, 1);
}

TEST_F(FormFieldEditTest, MarkAsEstimateTogglesAndTellsTheMainWindow)
{
    FakeFieldSet set(FT_MONEY, FF_ENTERED);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY);
    edit.SendMessage(WM_COMMAND, fieldcmd::kMarkEstimate);
    EXPECT_TRUE(set.field.TestFlags(FF_ESTIMATED));
    edit.SendMessage(WM_COMMAND, fieldcmd::kMarkEstimate);
    EXPECT_FALSE(set.field.TestFlags(FF_ESTIMATED));
    // Setting and removing the mark each count as a change, so two commands give two status
    // messages and two marks on the return.
    EXPECT_EQ(m_main.status.size(), 2u);
    EXPECT_EQ(m_above.returnMarked, 2);
}

TEST_F(FormFieldEditTest, FieldCommandsWithoutAFieldDoNothing)
{
    CFormFieldEdit edit;
    // With no field there is nothing to act on, and the three commands must end before they reach
    // the parent, the main window or the return.
    Make(edit, nullptr, FT_MONEY);
    for (UINT id : {fieldcmd::kOverride, fieldcmd::kClearOverride, fieldcmd::kMarkEstimate})
        edit.SendMessage(WM_COMMAND, id);
    EXPECT_TRUE(m_host.heard.empty());
    EXPECT_TRUE(m_main.status.empty());
    EXPECT_EQ(m_above.returnMarked, 0);
}

TEST_F(FormFieldEditTest, KeysMoveTheFocusThroughTheParent)
{
    FakeFieldSet set(FT_MONEY);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY);
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PressKey(VK_TAB, CTestInput::kShift);
    CTestInput::PressKey(VK_UP);
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PumpUntilIdle();
    std::vector<WPARAM> moves;
    for (const Heard& h : m_host.Of(WM_TAX_MOVEFOCUS))
        moves.push_back(h.wParam);
    // Enter and Down ask for the next field, Shift+Tab and Up for the previous one. The host only
    // records the requests, so the focus stays and the four keys all reach the same edit.
    EXPECT_EQ(moves, (std::vector<WPARAM>{kMoveFocusNext, kMoveFocusPrevious, kMoveFocusPrevious, kMoveFocusNext}));
    EXPECT_STREQ(edit.GetWindowText(), "");
    EXPECT_EQ(edit.SendMessage(WM_TAX_GETFIELD), reinterpret_cast<LRESULT>(&set.field));
}

TEST_F(FormFieldEditTest, SupportingCommandsGoToTheParent)
{
    FakeFieldSet set(FT_MONEY);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY);
    edit.SendMessage(WM_COMMAND, fieldcmd::kAddDetails);
    edit.SendMessage(WM_COMMAND, fieldcmd::kOpenSupportingForm);
    std::vector<WPARAM> commands;
    // The edit passes these commands on with a zero lParam, which is what makes the host record
    // them. The low word holds the command number.
    for (const Heard& h : m_host.Of(WM_COMMAND))
        commands.push_back(LOWORD(h.wParam));
    EXPECT_EQ(commands, (std::vector<WPARAM>{fieldcmd::kAddDetails, fieldcmd::kOpenSupportingForm}));
}

// ---- the context menu ----------------------------------------------------------------

struct MenuCase {
    const char* what;
    bool hasField;
    uint32_t flags;
    // Says that the edit is on a details form; that row expects estimate and details to be off
    // whatever the field's flags.
    bool detailsForm;
    bool selection;
    // Enabled: estimate, override, clear, supporting form, details, cut.
    bool estimate, override, clear, supporting, details, cut;
    bool checked;
};

// These cases need no window: the menu is built, updated from a set of facts and read back, once
// for each row of the table.
class FieldEditMenuTest : public testing::TestWithParam<MenuCase> {};

TEST_P(FieldEditMenuTest, ItemStates)
{
    const MenuCase& c = GetParam();
    FakeFieldSet set(FT_MONEY, c.flags);
    std::unique_ptr<CMenu> menu = CreateFieldEditMenu();
    FieldMenuFacts facts;
    facts.field = c.hasField ? &set.field : nullptr;
    facts.detailsForm = c.detailsForm;
    facts.hasSelection = c.selection;
    UpdateFieldEditMenu(*menu, facts);
    // An item counts as enabled when its grayed bit is not set; the checked bit is read separately
    // at the end.
    auto enabled = [&](UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0; };
    EXPECT_EQ(enabled(fieldcmd::kMarkEstimate), c.estimate);
    EXPECT_EQ(enabled(fieldcmd::kOverride), c.override);
    EXPECT_EQ(enabled(fieldcmd::kClearOverride), c.clear);
    EXPECT_EQ(enabled(fieldcmd::kOpenSupportingForm), c.supporting);
    EXPECT_EQ(enabled(fieldcmd::kAddDetails), c.details);
    EXPECT_EQ(enabled(fieldcmd::kCut), c.cut);
    // Copy has no column of its own because it follows the selection exactly as Cut does, even on
    // a protected field.
    EXPECT_EQ(enabled(fieldcmd::kCopy), c.cut);
    // Paste is enabled in every row, also for protected fields and without a field. The edit's own
    // gate refuses the change later.
    EXPECT_TRUE(enabled(fieldcmd::kPaste));
    EXPECT_EQ((menu->GetMenuState(fieldcmd::kMarkEstimate, MF_BYCOMMAND) & MF_CHECKED) != 0, c.checked);
}

// The combined flags show which rule wins. A transferred field may be marked as an estimate
// although it is calculated and protected, while a protected calculated field offers no override.
// An overridden field swaps Override for Clear Override.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldEditMenuTest,
    testing::Values(
        //        what                 field flags                                   FDet   sel    est    ovr    clr    sup    det    cut    chk
        MenuCase{"entered", true, FF_ENTERED, false, true, true, false, false, false, true, true, false},
        MenuCase{"estimated", true, FF_ENTERED | FF_ESTIMATED | FF_SUPPORTFORM, false, false, true, false, false, true, true, false, true},
        MenuCase{"transferred", true, FF_CALCULATED | FF_TRANSFERRED | FF_PROTECTED, false, false, true, false, false, false, true, false, false},
        MenuCase{"calculated", true, FF_CALCULATED, false, false, false, true, false, false, true, false, false},
        MenuCase{"calculated overridden", true, FF_CALCULATED | FF_OVERRIDDEN, false, false, false, false, true, false, true, false, false},
        MenuCase{"calculated protected", true, FF_CALCULATED | FF_PROTECTED, false, false, false, false, false, false, true, false, false},
        MenuCase{"protected", true, FF_PROTECTED, false, false, false, false, false, false, true, false, false},
        MenuCase{"details form", true, FF_ENTERED | FF_ESTIMATED, true, false, false, false, false, false, false, false, false},
        MenuCase{"no field", false, 0, false, true, false, false, false, false, true, true, false}),
    [](const testing::TestParamInfo<MenuCase>& info) {
        std::string name = info.param.what;
        // Test names cannot contain spaces, so "calculated protected" runs as
        // calculated_protected.
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(FormFieldEditTest, FormWindowEditorShowsNoMenuWhileTheInterviewIsShown)
{
    FakeFieldSet set(FT_MONEY, FF_CALCULATED);
    CFormFieldEdit edit;
    Make(edit, &set.field, FT_MONEY, "5");
    int menusSeen = 0;
    // An open menu waits in its own loop, so it is counted and closed from this hook. The hook
    // returns true only when it has acted.
    CTestInput::SetWaitHook([&] {
        if (GetMenuWindow(0)) {
            ++menusSeen;
            EndMenu();
            return true;
        }
        return false;
    });
    m_above.interviewUpper = TRUE;
    CTestInput::Click(edit.m_hWnd, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(menusSeen, 0);

    // The button stays down while the menu shows, so that its release
    // chooses nothing. (Time passes, or the second press would be a double
    // click.)
    CTestInput::AdvanceTime(2000);
    m_above.interviewUpper = FALSE;
    CTestInput::MouseDown(edit.m_hWnd, CPoint(5, 5), 1);
    // The menu opens and is closed by the hook during this pump, before the button is released.
    CTestInput::PumpUntilIdle();
    CTestInput::MouseUp(edit.m_hWnd, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(menusSeen, 1);
    CTestInput::SetWaitHook(nullptr);
}

// ---- CMaskEdit ------------------------------------------------------------------------

TEST_F(FormFieldEditTest, MaskEditTellsRefusalsAndClearsThem)
{
    CMaskEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 300, 30), &m_host, 101));
    edit.SetMask(MaskForFieldType(FT_MONEY));
    edit.SetFieldType(FT_MONEY);
    edit.SetFocus();
    CTestInput::PumpUntilIdle();
    m_host.heard.clear();

    Type("1x");
    EXPECT_STREQ(edit.GetWindowText(), "1");
    auto bad = m_host.Of(WM_TAX_BADENTRY);
    // The plain edit reports each keystroke, so an accepted one arrives with a zero lParam to take
    // back an earlier refusal. Two keys therefore give two messages.
    ASSERT_EQ(bad.size(), 2u);  // the "1" cleared the tip, the "x" was refused
    EXPECT_EQ(bad[0].lParam, 0);
    EXPECT_EQ(bad[1].wParam, static_cast<WPARAM>(kBadEntryType));
    EXPECT_EQ(bad[1].lParam, reinterpret_cast<LPARAM>(edit.m_hWnd));

    // A paste goes through the mask too.
    SetClipboardText("2a3");
    CTestInput::PressKey('V', CTestInput::kCtrl);
    CTestInput::PumpUntilIdle();
    // The paste lands behind the 1 already there: 2 and 3 are taken, the a is dropped, and the
    // result is 123.
    EXPECT_STREQ(edit.GetWindowText(), "123");

    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Of(WM_TAX_MOVEFOCUS).size(), 1u);

    // Enter only asked for the focus to move, and the host merely recorded it. The focus leaves
    // the edit here, and the parent is told once to commit, with the edit's handle to say which
    // entry it is.
    m_host.SetFocus();
    CTestInput::PumpUntilIdle();
    const auto commits = m_host.Of(WM_TAX_COMMITENTRY);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].wParam, reinterpret_cast<WPARAM>(edit.m_hWnd));
}

}  // namespace

// Message boxes: the questions that reach the prompter, and the program's
// own message box dialog with its buttons, default and keys; text prompts.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/base/AfxMessageBox.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/DialogPrompter.h"
#include "platform/dialogs/MessageBoxDialog.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

namespace {

// Lists the push buttons among the box's direct children, in window order, so a comparison checks
// their order too. A button reports one of the two codes depending on whether it is the default;
// the text and the icon report neither and drop out.
std::vector<int> ButtonIds(HWND box)
{
    std::vector<int> ids;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            ids.push_back(GetDlgCtrlID(c));
    }
    return ids;
}

}  // namespace

TEST_F(DialogTest, MessageBoxesAskThePrompter)
{
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_EQ(MessageBox(m_owner.m_hWnd, "Replace it?", nullptr, MB_YESNO | MB_ICONQUESTION), IDNO);
    m_prompter.QueueMessageBox(IDRETRY);
    EXPECT_EQ(MessageBox(nullptr, "Try again?", "Printing", MB_RETRYCANCEL), IDRETRY);
    m_prompter.QueueMessageBox(IDOK);
    // Goes through the prompter as well, so it needs the IDOK queued above. Its text is the
    // exception's own message, checked below.
    ReportFileError(CFileException(CFileException::accessDenied, EACCES, "/data/return.vl1"));
    ASSERT_EQ(m_prompter.Asked().size(), 3u);
    // The first call passed a null caption, which becomes "Error"; a caption that is given stays
    // as it is.
    EXPECT_EQ(m_prompter.Asked()[0].caption, "Error");
    EXPECT_EQ(m_prompter.Asked()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(m_prompter.Asked()[1].caption, "Printing");
    EXPECT_EQ(m_prompter.Asked()[2].text,
              CFileException(CFileException::accessDenied, EACCES, "/data/return.vl1").GetErrorMessage());
    EXPECT_EQ(m_prompter.Asked()[2].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

TEST_F(DialogTest, MessageBoxDialogOffersTheButtonsOfItsType)
{
    struct Case {
        const char* what;
        UINT type;
        std::vector<int> buttons;
        int focused;
        std::function<void(HWND)> act;
        int answer;
    };
    // Makes an action that presses one key. The captures are copies because the action runs long
    // after this call has returned.
    auto key = [](UINT vk, UINT mods = 0) { return [=](HWND) { CTestInput::PressKey(vk, mods); }; };
    // Without a Cancel button, Esc on an OK box answers IDOK. MB_DEFBUTTON2 puts the focus on No,
    // so Enter gives IDNO. On Retry/Cancel, Tab moves from Retry to Cancel before Enter, which
    // gives IDCANCEL.
    const Case cases[] = {
        {"OK: Enter", MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, key(VK_RETURN), IDOK},
        {"OK: Esc gives OK", MB_OK, {IDOK}, IDOK, key(VK_ESCAPE), IDOK},
        {"OK/Cancel: Esc", MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, IDOK, key(VK_ESCAPE), IDCANCEL},
        {"Yes/No, second default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, key(VK_RETURN),
         IDNO},
        {"Yes/No: mnemonic", MB_YESNO, {IDYES, IDNO}, IDYES, key('Y'), IDYES},
        {"Yes/No/Cancel: close box", MB_YESNOCANCEL | MB_ICONSTOP, {IDYES, IDNO, IDCANCEL}, IDYES,
         [](HWND box) { CTestInput::CloseBox(box); }, IDCANCEL},
        {"Retry/Cancel: Tab then Enter", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY,
         [](HWND) {
             CTestInput::PressKey(VK_TAB);
             CTestInput::PressKey(VK_RETURN);
         },
         IDCANCEL},
    };
    InstallDialogPrompter();
    for (const Case& c : cases) {
        // Shows that the step really ran: a box that returned without waiting would skip all the
        // checks inside it.
        bool looked = false;
        // Has to exist before the MessageBox call below, which doesn't return until this step has
        // acted on the box from within its loop.
        CStepper steps({[&] {
            HWND box = GetTopModalWindow();
            ASSERT_TRUE(box) << c.what;
            EXPECT_EQ(ButtonIds(box), c.buttons) << c.what;
            EXPECT_EQ(FocusId(), c.focused) << c.what;
            EXPECT_EQ(GetWindowTextString(box), "Question") << c.what;
            EXPECT_EQ(GetWindowTextString(GetDlgItem(box, static_cast<int>(CMessageBoxDialog::kTextId))),
                      "Something happened.") << c.what;
            // The icon control must exist exactly when the type has icon bits: plain MB_OK has
            // none, MB_ICONSTOP does.
            EXPECT_EQ(GetDlgItem(box, static_cast<int>(CMessageBoxDialog::kIconId)) != nullptr,
                      (c.type & MB_ICONMASK) != 0) << c.what;
            // No owner is passed to the box, yet the fixture's window must be disabled while it is
            // open and enabled again afterwards.
            EXPECT_FALSE(m_owner.IsWindowEnabled()) << c.what;
            looked = true;
            c.act(box);
        }});
        EXPECT_EQ(ThePrompter().MessageBox("Something happened.", "Question", c.type), c.answer) << c.what;
        EXPECT_TRUE(looked) << c.what;
        EXPECT_TRUE(m_owner.IsWindowEnabled()) << c.what;
    }

    // Yes/No has no way out but its buttons: Esc does nothing.
    CStepper steps({[] { CTestInput::PressKey(VK_ESCAPE); },
                    [] {
                        // Runs in the same loop after Esc, so the box must still be there. Alt
                        // with the mnemonic then answers No.
                        EXPECT_TRUE(GetTopModalWindow());
                        CTestInput::PressKey('N', CTestInput::kAlt);
                    }});
    EXPECT_EQ(ThePrompter().MessageBox("Delete?", "Question", MB_YESNO), IDNO);
    SetPrompter(&m_prompter);
}

TEST_F(DialogTest, TextPromptDialogAnswersWhatWasTyped)
{
    InstallDialogPrompter();
    // Serves both ways: its value fills the edit field at the start, and an accepted answer
    // replaces it.
    CString text = "old";
    CStepper steps({[] {
                        HWND edit = GetFocus();
                        EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_PASSWORD);
                        EXPECT_EQ(GetWindowTextString(edit), "old");
                        // The result is "secret" and not "oldsecret", so typing has to replace the
                        // text the field opens with.
                        CTestInput::TypeText("secret");
                    },
                    [] { CTestInput::PressKey(VK_RETURN); }});
    EXPECT_TRUE(ThePrompter().TextPrompt("Enter the password:", "Password", true, &text));
    EXPECT_EQ(text, "secret");

    // Takes over the wait hook from the first stepper, whose steps are used up by now.
    CStepper cancel({[] {
        CTestInput::TypeText("x");
        CTestInput::PressKey(VK_ESCAPE);
    }});
    EXPECT_FALSE(ThePrompter().TextPrompt("Name:", "Prompt", false, &text));
    // Esc drops the typed "x": the call answers false and the string keeps its earlier value.
    EXPECT_EQ(text, "secret");
    SetPrompter(&m_prompter);
}

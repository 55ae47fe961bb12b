/*
 * Checks which answer a question to the user gets when nobody is there to give one. Questions go
 * through ThePrompter(), which by default answers cautiously; a CPrompterScope puts a
 * CScriptedPrompter in its place for as long as the scope lives. A script is loaded with answers
 * first, the questions are asked next, and its records of what was asked and what was unexpected
 * are read last. The closing test takes the same route through AfxMessageBox.
 */
#include <gtest/gtest.h>

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Prompter.h"

namespace {

// The cautious answer depends on the buttons alone: MB_YESNO gives IDNO even with MB_DEFBUTTON1,
// which would preselect Yes. Cancel wins wherever it is offered, and MB_ABORTRETRYIGNORE gives
// IDABORT.
TEST(Prompter, SilentDefaultGivesTheSafeAnswer)
{
    const struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONSTOP, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThePrompter().MessageBox("text", "caption", c.type), c.answer) << c.type;
        EXPECT_TRUE(MessageBoxOffers(c.type, c.answer));
    }
    CString path = "unchanged";
    // A refused dialog must leave the caller's string alone, so one variable can pass through both
    // calls and still hold its first value.
    EXPECT_FALSE(ThePrompter().FileDialog(FileDialogRequest {}, &path));
    EXPECT_FALSE(ThePrompter().TextPrompt("Password:", "Veltra", true, &path));
    EXPECT_EQ(path, "unchanged");
}

TEST(Prompter, WindowsValues)
{
    // Buttons, icon and default button occupy separate digits: 0x3, 0x30 and 0x100 combine to
    // 0x133.
    EXPECT_EQ(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, 0x133u);
    EXPECT_EQ(MB_ICONERROR, 0x10u);
    EXPECT_EQ(MB_ICONWARNING, 0x30u);
    EXPECT_EQ(MB_ICONINFORMATION, 0x40u);
    EXPECT_EQ(MB_DEFBUTTON3, 0x200u);
    EXPECT_EQ(IDNO, 7);
    EXPECT_FALSE(MessageBoxOffers(MB_OK, IDCANCEL));
    EXPECT_FALSE(MessageBoxOffers(MB_YESNO, IDCANCEL));
    EXPECT_TRUE(MessageBoxOffers(MB_ABORTRETRYIGNORE, IDIGNORE));
}

TEST(Prompter, ScriptedAnswersInOrderAndRecordsQuestions)
{
    CScriptedPrompter script;
    // Declared after the script, so it is destroyed first and the default prompter is back before
    // the script goes.
    CPrompterScope scope(&script);
    script.QueueMessageBox(IDYES);
    // Answers are matched by kind: both message box answers are queued ahead of the file dialogs,
    // yet the questions below alternate between the two.
    script.QueueMessageBox(IDRETRY);
    script.QueueFileDialog(TRUE, "/home/u/r.vl1");
    script.QueueFileDialog(FALSE);
    script.QueueTextPrompt(TRUE, "secret");
    EXPECT_EQ(script.PendingAnswers(), 5u);

    FileDialogRequest request;
    request.open = false;
    request.title = "Save As";
    request.filter = "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||";
    request.defaultExtension = "vl1";
    CString path;
    CString text;
    EXPECT_EQ(ThePrompter().MessageBox("Save changes?", "Veltra", MB_YESNOCANCEL), IDYES);
    EXPECT_TRUE(ThePrompter().FileDialog(request, &path));
    EXPECT_EQ(path, "/home/u/r.vl1");
    EXPECT_EQ(ThePrompter().MessageBox("Disk error", "Veltra", MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
    EXPECT_FALSE(ThePrompter().FileDialog(request, &path));
    EXPECT_TRUE(ThePrompter().TextPrompt("Enter the password", "Password", true, &text));
    EXPECT_EQ(text, "secret");
    EXPECT_EQ(script.PendingAnswers(), 0u);
    EXPECT_FALSE(script.HadUnexpected());

    const std::vector<PromptRecord>& asked = script.Asked();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].kind, PromptKind::messageBox);
    EXPECT_EQ(asked[0].text, "Save changes?");
    EXPECT_EQ(asked[0].caption, "Veltra");
    EXPECT_EQ(asked[0].type, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(asked[1].kind, PromptKind::fileDialog);
    EXPECT_FALSE(asked[1].request.open);
    EXPECT_EQ(asked[1].request.filter, request.filter);
    // The test sets no flags itself, so these two are present without the caller asking for them.
    EXPECT_EQ(asked[1].request.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(asked[4].kind, PromptKind::textPrompt);
    EXPECT_TRUE(asked[4].password);
    EXPECT_EQ(asked[4].text, "Enter the password");
}

TEST(Prompter, UnscriptedQuestionsAreFlaggedAndCancelled)
{
    CScriptedPrompter script;
    std::vector<CString> reported;
    script.SetUnexpectedHandler([&](const CString& d) { reported.push_back(d); });
    {
        CPrompterScope scope(&script);
        // With nothing queued the answer is IDCANCEL even though MB_YESNO does not offer it; the
        // silent default would have said IDNO.
        EXPECT_EQ(ThePrompter().MessageBox("Delete this form?", "Veltra", MB_YESNO), IDCANCEL);
        script.QueueMessageBox(IDYES);
        EXPECT_EQ(ThePrompter().MessageBox("Done.", "Veltra", MB_OK), IDCANCEL);  // IDYES is not offered
        CString path = "kept";
        EXPECT_FALSE(ThePrompter().FileDialog(FileDialogRequest {}, &path));
        EXPECT_EQ(path, "kept");
        EXPECT_FALSE(ThePrompter().TextPrompt("Name", "", false, &path));
    }
    EXPECT_EQ(&ThePrompter() == &script, false) << "the scope restored the default";
    // One entry for each of the four questions: three had nothing queued and one had an answer
    // that its buttons do not offer.
    ASSERT_EQ(script.Unexpected().size(), 4u);
    EXPECT_EQ(reported, script.Unexpected());
    EXPECT_NE(script.Unexpected()[0].Find("Delete this form?"), -1) << script.Unexpected()[0].c_str();
    EXPECT_NE(script.Unexpected()[1].Find("not offered"), -1) << script.Unexpected()[1].c_str();
    script.Clear();
    EXPECT_FALSE(script.HadUnexpected());
    EXPECT_TRUE(script.Asked().empty());
}

TEST(AfxMessageBoxTest, AddsTheUsualIconAndTheTitle)
{
    CScriptedPrompter prompter;
    CPrompterScope scope(&prompter);
    AfxSetAppTitle("Sample");
    prompter.QueueMessageBox(IDOK);
    prompter.QueueMessageBox(IDNO);
    prompter.QueueMessageBox(IDOK);
    // Without an icon in the type, MB_OK gets the exclamation mark and MB_YESNO the question mark;
    // an icon the caller names is kept.
    AfxMessageBox("plain");
    AfxMessageBox("question", MB_YESNO);
    AfxMessageBox("stop", MB_OK | MB_ICONSTOP);
    ASSERT_EQ(prompter.Asked().size(), 3u);
    EXPECT_EQ(prompter.Asked()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(prompter.Asked()[0].caption, "Sample");
    EXPECT_EQ(prompter.Asked()[1].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(prompter.Asked()[2].type, MB_OK | MB_ICONSTOP);
    AfxSetAppTitle("");
}

}  // namespace

// File dialogs answered by the prompter: what they ask, and the rules they
// apply to the answer (default extension, file must exist, overwrite).
#include <gtest/gtest.h>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/QtFileChooser.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

TEST(FilePatterns, MatchWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    };
    // A pattern has to cover the whole name, so "*.ex" fails on calc.exe. "*.*" also takes a name
    // without a dot, "?" stands for one character, and blanks around a pattern don't count.
    const Case cases[] = {
        {"RETURN.VL1", "*.vl1;*.bak", true}, {"return.Bak", "*.vl1;*.bak", true}, {"return.vl0", "*.vl1;*.bak", false},
        {"notes", "*.*", true},              {"a.b.c", "*.c", true},             {"calc.exe", "c?lc.EXE", true},
        {"calc.exe", "*.ex", false},         {"x.vl1", " *.txt ; *.vl1 ", true}, {"", "*.vl1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilePatterns(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
    // The index counts pairs of description and patterns from one: 2 picks "*.*" here, and a
    // filter with a single pair gives an empty string.
    EXPECT_EQ(FilterPatterns("Returns (*.vl1)|*.vl1|All Files (*.*)|*.*||", 2), "*.*");
    EXPECT_EQ(FilterPatterns("Returns (*.vl1)|*.vl1||", 2), "");
    // Each letter becomes a bracket with both its cases, digits and signs stay, and a space
    // replaces the semicolon between patterns.
    EXPECT_EQ(CaseFreePatterns("*.vl1;*.Bak"), "*.[vV][lL]1 *.[bB][aA][kK]");
}

TEST_F(DialogTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    const CString folder = MakeScratchFolder();
    const CString existing = JoinPath(folder, "Smith.vl1");
    WriteTextFile(existing, "old");

    CFileDialog dlg(FALSE, "vl1", JoinPath(folder, "Untitled"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||", &m_owner);
    dlg.m_ofn.lpstrTitle = "Save As";
    // The first name is taken, and the user declines; the second is new.
    m_prompter.QueueFileDialog(TRUE, JoinPath(folder, "Smith"));
    // One DoModal uses up all three answers. "Smith" becomes Smith.vl1, which exists, so the
    // question comes up; IDNO leads back to the file dialog, and "Jones" becomes Jones.vl1, which
    // is new and raises no question.
    m_prompter.QueueMessageBox(IDNO);
    m_prompter.QueueFileDialog(TRUE, JoinPath(folder, "Jones"));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), JoinPath(folder, "Jones.vl1"));
    EXPECT_EQ(dlg.GetFileName(), "Jones.vl1");
    EXPECT_EQ(dlg.GetFileTitle(), "Jones");
    EXPECT_EQ(dlg.GetFileExt(), "vl1");

    const auto& asked = m_prompter.Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[0].request.open);
    EXPECT_EQ(asked[0].request.title, "Save As");
    // The path given to the constructor is split at its last slash: the folder part keeps the
    // slash, and "Untitled" is the proposed name.
    EXPECT_EQ(asked[0].request.initialFolder, folder + "/");
    EXPECT_EQ(asked[0].request.initialName, "Untitled");
    EXPECT_EQ(asked[0].request.defaultExtension, "vl1");
    EXPECT_EQ(asked[0].request.filter, "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||");
    EXPECT_EQ(asked[1].kind, PromptKind::messageBox);
    // The question names the full path with the extension already added, not the "Smith" that was
    // answered.
    EXPECT_EQ(asked[1].text, existing + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(asked[1].type & MB_TYPEMASK, MB_YESNO);
    // After a No the dialog proposes the refused name again, as it was answered, without the
    // extension.
    EXPECT_EQ(asked[2].request.initialName, "Smith");
    EXPECT_FALSE(m_prompter.HadUnexpected());

    // Yes replaces; a name with its own extension keeps it.
    CFileDialog again(FALSE, "vl1", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    m_prompter.QueueFileDialog(TRUE, existing);
    m_prompter.QueueMessageBox(IDYES);
    ASSERT_EQ(again.DoModal(), IDOK);
    // The answer already ends in .vl1, so no second extension is added.
    EXPECT_EQ(again.GetPathName(), existing);

    CFileDialog cancelled(FALSE, "vl1");
    // No message box answer is queued here, so a question after a cancel would show up as
    // unexpected below.
    m_prompter.QueueFileDialog(FALSE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

TEST_F(DialogTest, OpenDialogWantsAFileThatIsThere)
{
    const CString folder = MakeScratchFolder();
    WriteTextFile(JoinPath(folder, "Prior.vl0"), "x");
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "2000 Tax Return Files (*.vl0, *.bak)|*.vl0;*.bak|All Files (*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    // Both answers are bare names, looked up in the initial folder. The missing one brings up a
    // message box, and after its OK the file dialog asks again.
    m_prompter.QueueFileDialog(TRUE, "Missing.vl0");
    m_prompter.QueueMessageBox(IDOK);
    m_prompter.QueueFileDialog(TRUE, "Prior.vl0");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), JoinPath(folder, "Prior.vl0"));
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    ASSERT_EQ(m_prompter.Asked().size(), 3u);
    EXPECT_TRUE(m_prompter.Asked()[0].request.open);
    EXPECT_EQ(m_prompter.Asked()[0].request.initialFolder, folder);
    // The message quotes the name as it was answered, without the folder.
    EXPECT_EQ(m_prompter.Asked()[1].text, "Missing.vl0\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(m_prompter.Asked()[1].caption, "Open");
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

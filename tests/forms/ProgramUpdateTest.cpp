// The program update: the offer to save first, the modified flag kept
// unless a save succeeded, the updater started from the program folder by
// its path, the user told when there is none, and DATA "UPDATEREQ".
#include <gtest/gtest.h>

#include <vector>

#include "forms/ProgramUpdate.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/Document.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// A return whose save answers what the test says.
class CScriptedDoc : public CDocument {
public:
    BOOL saveAnswer = TRUE;
    int saves = 0;
    BOOL DoFileSave() override
    {
        // The modified flag is left alone here, so a flag found clear after a successful save was
        // cleared by the update and not by this document.
        ++saves;
        return saveAnswer;
    }
};

class ProgramUpdateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // ADD_FAILURE marks the test failed but lets it run on, so the later checks still report.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        m_folder = MakeScratchFolder();
        SetProgramFolderForTests(m_folder);
        // Records the argument list and answers launchAnswer instead of starting a process.
        // launchAnswer is read at launch time, so a test may change it after SetUp.
        SetProcessLauncherForTests([this](const std::vector<CString>& argv) {
            started.push_back(argv);
            return launchAnswer;
        });
    }
    void TearDown() override
    {
        // The launcher holds a pointer to this fixture, so it must be taken out before the fixture
        // is destroyed.
        SetProcessLauncherForTests(nullptr);
        SetProgramFolderForTests("");
    }

    // The updater as installed, in a letter case of its own.
    CString InstallUpdater()
    {
        const CString path = JoinPath(m_folder, "wiseupdt");
        WriteTextFile(path, "#!/bin/sh\n");
        return path;
    }

    CString m_folder;
    CScriptedPrompter m_prompter;
    // Declared after m_prompter because members are destroyed in reverse order: the scope ends
    // while the prompter it points to still exists.
    CPrompterScope m_scope{&m_prompter};
    std::vector<std::vector<CString>> started;
    BOOL launchAnswer = TRUE;
};

// One row of the table: the state of the return and the user's answer, then the saves and the
// modified flag expected afterwards.
struct UpdateCase {
    const char* what;
    const char* title;
    BOOL modified;
    int answer;          // 0: no question
    BOOL saveAnswer;
    int saves;
    BOOL modifiedAfter;
};

class ProgramUpdateCases : public ProgramUpdateTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(ProgramUpdateCases, OffersTheSaveAndStartsTheUpdater)
{
    const UpdateCase& c = GetParam();
    const CString updater = InstallUpdater();
    CScriptedDoc doc;
    doc.SetTitle(c.title);
    doc.SetModifiedFlag(c.modified);
    doc.saveAnswer = c.saveAnswer;
    // Queued only where a question is expected, and before the run, which asks it.
    if (c.answer)
        m_prompter.QueueMessageBox(c.answer);
    RunProgramUpdate(&doc);
    ASSERT_EQ(m_prompter.Asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_STREQ(m_prompter.Asked()[0].text, kUpdateSaveQuestion);
        EXPECT_EQ(m_prompter.Asked()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    }
    EXPECT_EQ(doc.saves, c.saves);
    EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
    // The updater starts in each row, also after No and after a failed save, and its path is the
    // whole argument list.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<CString>{updater});
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ProgramUpdateCases,
    testing::Values(
        //          what                title           mod    answer  save   saves  modified after
        UpdateCase{"saved_return", "My Return", FALSE, 0, TRUE, 0, FALSE},
        UpdateCase{"untitled_asks_even_unchanged", "Untitled", FALSE, IDNO, TRUE, 0, FALSE},
        UpdateCase{"no_keeps_the_changes_marked", "My Return", TRUE, IDNO, TRUE, 0, TRUE},
        UpdateCase{"saved_changes_are_clear", "My Return", TRUE, IDYES, TRUE, 1, FALSE},
        UpdateCase{"failed_save_stays_marked", "Untitled", TRUE, IDYES, FALSE, 1, TRUE}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.what); });

// InstallUpdater is not called, so the scratch folder holds no updater. The return is titled and
// unchanged, which leaves the message as the one prompt.
TEST_F(ProgramUpdateTest, WithoutAnUpdaterTheUserIsTold)
{
    CScriptedDoc doc;
    doc.SetTitle("My Return");
    m_prompter.QueueMessageBox(IDOK);
    RunProgramUpdate(&doc);
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_STREQ(m_prompter.Asked()[0].text, kNoUpdaterMessage);
}

TEST_F(ProgramUpdateTest, AFailedStartIsTold)
{
    InstallUpdater();
    launchAnswer = FALSE;
    m_prompter.QueueMessageBox(IDOK);
    // A null document is accepted and brings no save question. The launcher records the attempt
    // before it answers FALSE, hence one start and one message.
    RunProgramUpdate(nullptr);
    EXPECT_EQ(started.size(), 1u);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_STREQ(m_prompter.Asked()[0].text, kUpdaterFailedMessage);
}

TEST_F(ProgramUpdateTest, UpdateRequiredReadsTheSettings)
{
    // Removed first so that a value already in the settings cannot hide the default of 0.
    theProfile().DeleteValue("DATA", "UPDATEREQ");
    EXPECT_EQ(GetUpdateRequired(), 0);
    ASSERT_TRUE(theProfile().WriteProfileInt("DATA", "UPDATEREQ", 1));
    EXPECT_EQ(GetUpdateRequired(), 1);
    theProfile().DeleteValue("DATA", "UPDATEREQ");
}

}  // namespace

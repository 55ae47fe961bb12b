// File > Backup: the question to save first, the copy, and the folder the
// next backup starts in.
#include <fstream>
#include <iterator>

#include "tests/app/StatesFixture.h"

namespace {

// Compared whole with the question asked, so the line breaks count too.
constexpr const char* kSaveFirst =
    "Before backing up you must save your return first.\n\nWould you like to save your return now?";

// Reads in binary, so the comparison is byte for byte. A file that cannot be opened gives an empty
// string.
std::string Bytes(const CString& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BackupTest : public StatesFixture {};

TEST_F(BackupTest, AnUntitledReturnAlwaysAsksAndNoEndsTheCommand)
{
    // The return has no changes, so the question comes from its having no file yet.
    ASSERT_FALSE(Document()->IsModified());
    m_prompter.QueueMessageBox(IDNO);
    theApp.OnFileBackup();
    // The list holds nothing after the question: No ends the command before a file dialog opens.
    EXPECT_EQ(Asked(), (std::vector<std::string>{kSaveFirst}));
}

TEST_F(BackupTest, ASavedReturnIsCopiedAndTheNextBackupStartsInThatFolder)
{
    const CString path = SaveAndOpen("mine.vl1");
    const CString backups = JoinPath(m_folder, "Backups");
    ASSERT_TRUE(CreateFolder(backups));
    const CString first = JoinPath(backups, "First.bak");
    m_prompter.QueueFileDialog(TRUE, first);
    theApp.OnFileBackup();
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    // A copy, which stays valid when the prompter is cleared below.
    const FileDialogRequest request = m_prompter.Asked()[0].request;
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.title, "Backup Return File As");
    EXPECT_EQ(request.initialFolder, DataFolder());
    EXPECT_EQ(request.initialName, Document()->GetTitle() + ".bak");
    EXPECT_EQ(request.defaultExtension, "BAK");
    EXPECT_EQ(Bytes(first), Bytes(path));
    // Two unreadable files would also compare equal, as two empty strings.
    EXPECT_FALSE(Bytes(first).empty());
    // The folder is taken from the chosen file and stored with a closing slash: Backups/First.bak
    // leaves Backups/.
    EXPECT_EQ(theProfile().GetProfileString("DATA", "BACKUPDIR"), backups + "/");

    // Forgets the first command's dialog, so the count below is of the second alone.
    m_prompter.Clear();
    ExpectNothingElse();
    // Cancelling is enough here, since the starting folder is already in the request.
    m_prompter.QueueFileDialog(FALSE);
    theApp.OnFileBackup();
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].request.initialFolder, backups + "/");
}

TEST_F(BackupTest, AFailedCopySaysSoAndKeepsTheBackupFolder)
{
    SaveAndOpen("mine.vl1");
    theProfile().WriteProfileString("DATA", "BACKUPDIR", m_folder);
    // The folder "missing" is not created, which makes the copy fail.
    const CString nowhere = JoinPath(m_folder, "missing/First.bak");
    m_prompter.QueueFileDialog(TRUE, nowhere);
    m_prompter.QueueMessageBox(IDOK);
    theApp.OnFileBackup();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"<file dialog>",
                                                  "Unable to backup " + nowhere.str() +
                                                      ". \n\nPlease verify that you have sufficient disk space on "
                                                      "your drive."}));
    EXPECT_EQ(theProfile().GetProfileString("DATA", "BACKUPDIR"), m_folder);
    EXPECT_FALSE(FileExists(nowhere));
}

}  // namespace

// File > Restore Backup and File > Delete Return: the backup copied over
// the open return or beside it, the files refused, and the open return
// kept from deletion however its path is spelt.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/framework/RecentFileList.h"
#include "tests/app/StatesFixture.h"

namespace {

// Tests the restore and delete commands on real files, with the dialogs and questions answered
// from a queue filled beforehand in the order they appear. SetUp leaves a backup with New York in
// it and an open return without, so the state's presence tells which of the two is loaded. The
// tests then compare whole files byte for byte, the open document's path, the prompts asked and
// the messages posted, to show both what a command changed and what it left alone.
std::string Bytes(const CString& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RestoreTest : public StatesFixture {
protected:
    // A backup of a return with New York in it, and the open return
    // "mine.vl1" without.
    void SetUp() override
    {
        StatesFixture::SetUp();
        // The order makes the two files differ: New York is put in, saved and copied as the
        // backup, then taken out before mine.vl1 is saved and opened. with-ny.vl1 stays in the
        // folder and later serves as a return that is not open.
        State(3)->SetInReturn(TRUE);
        const CString withNewYork = SaveAndOpen("with-ny.vl1");
        ASSERT_TRUE(CreateFolder(JoinPath(m_folder, "Backups")));
        m_backup = JoinPath(m_folder, "Backups/With NY.BAK");
        std::filesystem::copy_file(withNewYork.c_str(), m_backup.c_str());
        State(3)->SetInReturn(FALSE);
        m_return = SaveAndOpen("mine.vl1");
        ASSERT_FALSE(State(3)->IsInReturn());
        ASSERT_FALSE(Document()->IsModified());
    }
    // Queues the answers in the order the command asks: source, target, the replace question if
    // the target exists, then the closing message. A wrong value for replaces would shift the
    // later answers. The restoring flag must be down again after a refusal as well as after a
    // success.
    void Restore(const CString& source, const CString& target, bool replaces)
    {
        m_prompter.QueueFileDialog(TRUE, source);
        m_prompter.QueueFileDialog(TRUE, target);
        if (replaces)
            m_prompter.QueueMessageBox(IDYES);
        m_prompter.QueueMessageBox(IDOK);
        theApp.OnFileRestoreBackup();
        EXPECT_FALSE(theApp.m_bRestoring);
    }
    std::string Restored() const { return m_backup.str() + " was successfully restored."; }

    CString m_backup;
    CString m_return;
};

TEST_F(RestoreTest, OverTheOpenReturnItIsReadAnewWithoutTheStateOffers)
{
    Restore(m_backup, m_return, true);
    const std::vector<std::string> asked = Asked();
    // Two file dialogs, the replace question and the closing message make four; a further
    // question, such as a state offer, would break the count.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.back(), Restored());
    EXPECT_EQ(Bytes(m_return), Bytes(m_backup));
    EXPECT_TRUE(State(3)->IsInReturn());
    EXPECT_EQ(Document()->GetPathName(), m_return);
    // California is still out, yet the restored return is not offered the
    // state selection.
    EXPECT_EQ(Posts(), (std::vector<std::pair<UINT, WPARAM>>{{WM_TAX_SHOWWAIT, 0}}));
    // Searched as a part of the path, so an untitled file in whatever folder is caught, both in
    // the recent list and as the last file opened.
    for (const CString& entry : TheRecentFileList().GetEntries())
        EXPECT_EQ(entry.str().find("untitled"), std::string::npos) << entry.c_str();
    EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST FILE OPENED").str().find("untitled"), std::string::npos);
}

TEST_F(RestoreTest, BesideTheOpenReturnTheCopyIsMadeAndTheReturnStays)
{
    // Given without an extension and not yet existing, so no replace question is queued and the
    // copy is looked for under restored.vl1.
    const CString beside = JoinPath(m_folder, "restored");
    Restore(m_backup, beside, false);
    EXPECT_EQ(Asked().back(), Restored());
    // The target dialog gave the name its return-file extension.
    EXPECT_EQ(Bytes(beside + ".vl1"), Bytes(m_backup));
    EXPECT_FALSE(State(3)->IsInReturn());
    EXPECT_EQ(Document()->GetPathName(), m_return);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(RestoreTest, TheDialogsStartWhereTheUserLeftOff)
{
    theProfile().WriteProfileString("DATA", "BACKUPDIR", JoinPath(m_folder, "Backups/"));
    m_prompter.QueueFileDialog(TRUE, m_backup);
    // The second dialog is cancelled, which ends the command after two prompts; only the requests
    // matter here.
    m_prompter.QueueFileDialog(FALSE);
    theApp.OnFileRestoreBackup();
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    const FileDialogRequest from = m_prompter.Asked()[0].request;
    const FileDialogRequest to = m_prompter.Asked()[1].request;
    EXPECT_EQ(from.title, "Restore Data File From:");
    EXPECT_EQ(from.initialFolder, JoinPath(m_folder, "Backups/"));
    EXPECT_EQ(from.initialName, Document()->GetTitle() + ".bak");
    EXPECT_EQ(to.title, "Restore Data File To:");
    // The suggested target name is the chosen backup's name without its extension, With NY from
    // With NY.BAK, while the folder is that of the open return and not of the backup.
    EXPECT_EQ(to.initialName, "With NY");
    EXPECT_EQ(to.initialFolder, PathFolderPart(m_return));
}

TEST_F(RestoreTest, ASourceThatIsTheTargetOrNoReturnIsRefusedAndNothingIsTouched)
{
    const CString garbage = JoinPath(m_folder, "Backups/garbage.bak");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // restore reads it.
    std::ofstream(garbage.c_str()) << "not a return at all";
    struct Case {
        const char* what;
        CString source, target;
        std::string refusal;
    };
    // The first two cases name one file. The "./" in the second makes the paths differ as text, so
    // comparing strings alone would miss it. All three targets exist, hence the replace answer in
    // each.
    const Case cases[] = {
        {"the backup over itself", m_backup, m_backup,
         m_backup.str() + " is the file chosen to restore to. A backup cannot be restored over itself."},
        {"the backup by another spelling", m_backup, JoinPath(m_folder, "Backups/./With NY.BAK"),
         m_backup.str() + " is the file chosen to restore to. A backup cannot be restored over itself."},
        {"a file without the signature", garbage, m_return,
         garbage.str() + " was NOT successfully restored. It is not a backup of a 2001 return."},
    };
    // Read before the loop, so each refusal is checked against the untouched contents.
    const std::string returnBytes = Bytes(m_return);
    const std::string backupBytes = Bytes(m_backup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(c.source, c.target, true);
        EXPECT_EQ(Asked().back(), c.refusal);
        EXPECT_EQ(Bytes(m_return), returnBytes);
        EXPECT_EQ(Bytes(m_backup), backupBytes);
        EXPECT_FALSE(State(3)->IsInReturn());
        EXPECT_TRUE(Posts().empty());
    }
}

TEST_F(RestoreTest, DeleteRefusesTheOpenReturnHoweverItIsSpelt)
{
    const CString link = JoinPath(m_folder, "link.vl1");
    std::filesystem::create_symlink(m_return.c_str(), link.c_str());
    // One spelling adds "./" to the path and the other is a symbolic link with a different name,
    // so the refusal has to go by the file reached, not by the text of the path.
    for (const CString& spelling : {JoinPath(m_folder, "./mine.vl1"), link}) {
        SCOPED_TRACE(spelling.c_str());
        m_prompter.QueueFileDialog(TRUE, spelling);
        m_prompter.QueueMessageBox(IDOK);
        theApp.OnFileDeleteReturn();
        EXPECT_EQ(Asked(), (std::vector<std::string>{"<file dialog>",
                                                      "The selected return file is currently open and cannot be "
                                                      "deleted."}));
        EXPECT_TRUE(FileExists(m_return));
    }
}

TEST_F(RestoreTest, DeleteRemovesAnotherReturnOnlyOnYes)
{
    const CString other = JoinPath(m_folder, "with-ny.vl1");
    const std::string question = "Do you wish to delete " + other.str() + "?";
    m_prompter.QueueFileDialog(TRUE, other);
    m_prompter.QueueMessageBox(IDNO);
    theApp.OnFileDeleteReturn();
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    EXPECT_EQ(m_prompter.Asked()[0].request.initialFolder, PathFolderPart(m_return));
    EXPECT_EQ(m_prompter.Asked()[1].text, question);
    // The mask picks the default-button bits out of the type. The second button is the default, so
    // pressing Enter does not pick the first.
    EXPECT_EQ(m_prompter.Asked()[1].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_TRUE(FileExists(other));
    // Called to empty the record of prompts; otherwise the comparison after the second run would
    // find four entries instead of two.
    Asked();

    m_prompter.QueueFileDialog(TRUE, other);
    m_prompter.QueueMessageBox(IDYES);
    theApp.OnFileDeleteReturn();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"<file dialog>", question}));
    EXPECT_FALSE(FileExists(other));
    EXPECT_TRUE(FileExists(m_return));
}

}  // namespace

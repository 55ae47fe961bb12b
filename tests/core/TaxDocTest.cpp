// The return document: New, Open, Save, Save As and the questions they ask.
#include <filesystem>
#include <functional>

#include "core/AppServices.h"
#include "core/HistoryRecords.h"
#include "core/FileFolders.h"
#include "platform/framework/DocTemplate.h"
#include "platform/window/Cursor.h"
#include "tests/support/ReturnFixture.h"

namespace {

// The same text is expected for every kind of refused open; Formatted puts the path in.
constexpr const char* kCannotOpen = "Unable to open %s file. Please verify the file still exists on your computer.";

std::string Formatted(const char* format, const CString& value)
{
    CString text;
    text.Format(format, value.c_str());
    return text.str();
}

// The tests queue their answers before the call that asks, since the dialogs come up inside it.
// ExpectAsked then compares the questions in order and leaves the list empty for the next step.
class TaxDocTest : public ReturnFixture {
protected:
    // Names the return and saves it there.
    CString SaveAs(const char* name)
    {
        const CString path = Path(name);
        m_prompter.QueueFileDialog(TRUE, path);
        // The file is written under the wait cursor, which goes again after.
        int waitWhileWriting = 0;
        {
            // Used as an observer: returning false lets each file operation go ahead, and the
            // callback notes the wait cursor's count when the write happens.
            CFileFaultScope watch([&](FileFault op, const CString&) {
                if (op == FileFault::write)
                    waitWhileWriting = WaitCursorCount();
                return false;
            });
            // With no path given, DoSave asks for one and gets the queued answer.
            EXPECT_TRUE(m_doc->DoSave(nullptr));
        }
        EXPECT_GT(waitWhileWriting, 0);
        EXPECT_EQ(WaitCursorCount(), 0);
        // Drops the record of this dialog, so that a later ExpectAsked sees just the questions
        // asked after the save.
        m_prompter.Clear();
        // From here on, a question for which no answer was queued fails the test.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
        return path;
    }
    std::string FName() { return Value(Federal(), Copy(Federal(), "USF1040"), "FName"); }
};

TEST_F(TaxDocTest, NewReturnIsTheUntitledFileOfTheDataFolder)
{
    // The history, the reminder flag, the sample data and the AUTOSAVE entry are all set to
    // something a new return must not keep, so the checks below prove a reset and not a default.
    theApp.m_arrHistory.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1));
    theApp.m_bNameReminder = FALSE;
    FillSampleReturn();
    theProfile().WriteProfileInt("DATA", "AUTOSAVE", 0);
    ASSERT_TRUE(m_doc->OnNewDocument());

    const CString untitled = JoinPath(DataFolder(), "Untitled");
    EXPECT_EQ(m_doc->GetPathName(), untitled);
    EXPECT_EQ(m_doc->GetTitle(), "Untitled");
    EXPECT_EQ(theReturnFile.GetPath(), untitled);
    EXPECT_TRUE(FileExists(untitled));
    // The untitled file is remembered as the last file opened but is kept out of the recent files.
    EXPECT_TRUE(TheRecentFileList().GetEntries().empty());
    EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST FILE OPENED"), untitled);
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVE", 0), 1);
    EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST VIEW OPENED"), "Interview");
    // The default of -1 differs from the expected 0, so an entry that was never written fails.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "HISTORY INDEX", -1), 0);
    EXPECT_TRUE(theApp.m_bNameReminder);
    EXPECT_TRUE(theApp.m_arrHistory.empty());
    EXPECT_TRUE(Federal()->IsInReturn());
    EXPECT_FALSE(California()->IsInReturn());
    EXPECT_EQ(FName(), "");
    EXPECT_FALSE(m_doc->IsModified());
}

// Blanks around a name are trimmed and slashes dropped, as they would split the path: "  Ann/Lee "
// and "Poe\" become "AnnLee Poe". With both names empty a general name is proposed.
TEST_F(TaxDocTest, SavingTheUntitledReturnProposesANameFromTheTaxpayers)
{
    const struct {
        const char* first;
        const char* last;
        const char* proposed;
    } cases[] = {
        {"", "", "2001 Tax Return File.vl1"},
        {"John", "Smith", "John Smith's 2001 Tax Return.vl1"},
        {"  Ann/Lee ", "Poe\\", "AnnLee Poe's 2001 Tax Return.vl1"},
    };
    for (const auto& c : cases) {
        CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
        Enter(Federal(), f1040, "FName", c.first);
        Enter(Federal(), f1040, "LName", c.last);
        // The dialog is cancelled, so the return stays untitled and the next case is asked for a
        // name again.
        m_prompter.QueueFileDialog(FALSE);
        EXPECT_FALSE(m_doc->DoFileSave()) << c.proposed;
        const FileDialogRequest& request = m_prompter.Asked().back().request;
        EXPECT_EQ(request.initialName, c.proposed);
        EXPECT_EQ(request.title, "Save As");
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.filter, "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||");
        EXPECT_EQ(request.initialFolder, DataFolder() + "/");
    }
    // The three cancelled dialogs must go before the exact list of questions is compared below.
    m_prompter.Clear();

    // "Untitled" with any extension is refused, and nothing is written.
    const CString refused = Path("UNTITLED.Vl1");
    // The mixed case of the name shows that the comparison ignores case.
    m_prompter.QueueFileDialog(TRUE, refused);
    m_prompter.QueueMessageBox(IDOK);
    EXPECT_FALSE(m_doc->DoSave(nullptr));
    ExpectAsked({"<file dialog>", "Untitled is an invalid file name"});
    EXPECT_FALSE(FileExists(refused));
    EXPECT_TRUE(IsUntitledReturn(m_doc->GetPathName()));
}

TEST_F(TaxDocTest, SaveAsAsksBeforeReplacingAFileAndNeverRemovesOne)
{
    const CString taken = Path("taken.vl1");
    // Text that is no return file, so even a partial overwrite shows.
    WriteTextFile(taken, "precious");
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "John");

    m_prompter.QueueFileDialog(TRUE, taken);
    // Declining ends the save with FALSE; the dialog is not shown a second time.
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_FALSE(m_doc->DoSave(nullptr));
    ExpectAsked({"<file dialog>", Formatted("%s already exists.\n\nDo you want to replace it?", taken)});
    EXPECT_EQ(ReadTextFile(taken), "precious");

    // A save that fails at the last step keeps the file that was there.
    {
        // Fails just the rename onto the chosen path. The new contents have been written elsewhere
        // by then, which is why the old file can survive.
        CFileFaultScope fault([&](FileFault op, const CString& path) { return op == FileFault::rename && path == taken; });
        m_prompter.QueueFileDialog(TRUE, taken);
        m_prompter.QueueMessageBox(IDYES);
        // Answers the message that reports the failure.
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(m_doc->DoSave(nullptr));
    }
    ExpectAsked({"<file dialog>", Formatted("%s already exists.\n\nDo you want to replace it?", taken),
                 Formatted("Unable to save %s", taken)});
    EXPECT_EQ(ReadTextFile(taken), "precious");
    // The failed save must not move the document to the new name either.
    EXPECT_TRUE(IsUntitledReturn(m_doc->GetPathName()));

    // The fault ended with its scope, so the same answers now lead to a completed save.
    m_prompter.QueueFileDialog(TRUE, taken);
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_TRUE(m_doc->DoSave(nullptr));
    EXPECT_EQ(m_doc->GetPathName(), taken);
    EXPECT_EQ(theReturnFile.GetPath(), taken);
    EXPECT_EQ(TheRecentFileList().GetEntries(), std::vector<CString>{taken});
    // A second CDataFile reads the result from disk, independently of the return file the document
    // has open.
    CDataFile check;
    ASSERT_EQ(check.Open(taken), DATAFILE_OK);
    EXPECT_TRUE(check.HasRecord("FORMDATA_FEDERAL_USF1040_1"));
}

TEST_F(TaxDocTest, SaveAsLeavesTheOldFileAsLastSaved)
{
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "First");
    const CString first = SaveAs("first.vl1");
    // Taken before the next edit, as the reference for two later saves that must both leave this
    // file alone.
    const std::string firstBytes = ReadTextFile(first);
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Second");
    const CString second = SaveAs("second.vl1");
    EXPECT_EQ(ReadTextFile(first), firstBytes);
    EXPECT_EQ(m_doc->GetPathName(), second);

    // The next plain save goes to the new file.
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Third");
    m_doc->SetModifiedFlag(TRUE);
    // The document has a name now, so no dialog answer is queued; asking for one would fail the
    // test.
    ASSERT_TRUE(m_doc->DoFileSave());
    EXPECT_EQ(ReadTextFile(first), firstBytes);
    // Opening both files shows which edits each received: "First" stayed in the old one, and
    // "Third" replaced "Second" in the new one.
    ASSERT_TRUE(m_doc->OnOpenDocument(first));
    EXPECT_EQ(FName(), "First");
    ASSERT_TRUE(m_doc->OnOpenDocument(second));
    EXPECT_EQ(FName(), "Third");
}

// Relies on a file system that distinguishes case; on another, both names would lead to one file
// and the byte comparison would fail.
TEST_F(TaxDocTest, PathsSpelledInOtherLettersAreOtherFiles)
{
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Kept");
    const CString path = SaveAs("Return.vl1");
    const std::string bytes = ReadTextFile(path);
    const CString other = Path("RETURN.vl1");
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Other");
    ASSERT_TRUE(m_doc->OnSaveDocument(other));
    EXPECT_EQ(ReadTextFile(path), bytes);
    EXPECT_TRUE(FileExists(other));
    EXPECT_EQ(theReturnFile.GetPath(), other);
}

TEST_F(TaxDocTest, RefusedOpensLeaveThePreviousReturnOpen)
{
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Previous");
    const CString previous = SaveAs("previous.vl1");
    const CString garbage = Path("garbage.vl1");
    WriteTextFile(garbage, "not a return file at all");
    const CString locked = Path("locked.vl1");
    {
        // Makes a protected copy of the saved return: its records are loaded, a password record is
        // added, and Create sets the new path before Save writes, so that the result goes to
        // locked.vl1.
        CDataFile file;
        ASSERT_EQ(file.Open(previous), DATAFILE_OK);
        file.WriteRecord(PASSWORD_RECORD, "secret", 6);
        ASSERT_EQ(file.Create(locked), DATAFILE_OK);
        ASSERT_TRUE(file.Save());
    }
    CString promptSeen;
    // The password dialog's answer, where the case has one.
    struct CPasswordAnswer : IPasswordCheck {
        std::function<BOOL(const CString&)> answer;
        BOOL CheckPassword(const CString& prompt, CDataFile& file) override
        {
            // With no answer set, the base class decides; the last case shows that it refuses.
            return answer ? answer(prompt) : IPasswordCheck::CheckPassword(prompt, file);
        }
    } password;
    // Declared after the object it installs, so it is destroyed first and the service never points
    // to a dead object.
    CServiceScope<IPasswordCheck> passwordScope(&password);
    const struct {
        const char* what;
        CString path;
        bool checker;
    } cases[] = {
        {"missing file", Path("missing.vl1"), false},
        {"not a return file", garbage, false},
        {"wrong password", locked, true},
        {"protected, no password dialog", locked, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, the checker of the wrong password case would still answer in the
        // case that has none.
        password.answer = nullptr;
        if (c.checker)
            password.answer = [&](const CString& prompt) {
                promptSeen = prompt;
                return FALSE;
            };
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(m_doc->OnOpenDocument(c.path));
        // Four different causes, one message: the user is not told which it was.
        ExpectAsked({Formatted(kCannotOpen, c.path)});
        // The path is held in several places, and a refusal has to leave them all in agreement,
        // with the form data still that of the previous return.
        EXPECT_EQ(m_doc->GetPathName(), previous);
        EXPECT_EQ(theReturnFile.GetPath(), previous);
        EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST FILE OPENED"), previous);
        EXPECT_EQ(FName(), "Previous");
    }
    // The prompt names the file without its folder.
    EXPECT_EQ(promptSeen, "The return locked.vl1 is password protected. Enter the correct password below and click "
                          "the OK button.");
    // The same file opens once the password is accepted, so the refusals came from the check and
    // not from a damaged copy.
    password.answer = [](const CString&) { return TRUE; };
    EXPECT_TRUE(m_doc->OnOpenDocument(locked));
}

TEST_F(TaxDocTest, SaveModifiedAsksAndSavesOnYes)
{
    EXPECT_TRUE(m_doc->SaveModified());
    const CString path = SaveAs("asked.vl1");
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Changed");
    theApp.SetModified(TRUE);
    ASSERT_TRUE(m_doc->IsModified());
    const std::string question = "The currently opened return has been modified. \n\nDo you wish to save the changes?";

    // Cancel gives FALSE, which tells the caller to stop. No gives TRUE without saving and leaves
    // the return modified, so the question can come up again below for the Yes.
    m_prompter.QueueMessageBox(IDCANCEL);
    EXPECT_FALSE(m_doc->SaveModified());
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_TRUE(m_doc->SaveModified());
    ExpectAsked({question, question});
    // ExpectAsked has used up both entries.
    EXPECT_EQ(m_prompter.Asked().size(), 0u);

    const std::string before = ReadTextFile(path);
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_NE(ReadTextFile(path), before);
    EXPECT_FALSE(m_doc->IsModified());

    // An untitled return asks for its name; cancelling keeps it modified.
    ASSERT_TRUE(m_doc->OnNewDocument());
    theApp.SetModified(TRUE);
    m_prompter.QueueMessageBox(IDYES);
    m_prompter.QueueFileDialog(FALSE);
    // FALSE although the user said Yes: without a name nothing was saved, and going on would lose
    // the changes.
    EXPECT_FALSE(m_doc->SaveModified());
    EXPECT_TRUE(m_doc->IsModified());
}

// The mark lives in a check box field of the federal form, so the application, the document and
// the form have to agree in both directions.
TEST_F(TaxDocTest, ModifiedMarkFollowsTheFederalField)
{
    CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
    theApp.SetModified(TRUE);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Field(Federal(), f1040, "Modified")->GetCheck(), 1);
    theApp.SetModified(FALSE);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Field(Federal(), f1040, "Modified")->GetCheck(), 0);
}

TEST_F(TaxDocTest, ASaveOfAnUnchangedReturnRunsNoRecalculation)
{
    FillSampleReturn();
    const CString path = SaveAs("unchanged.vl1");
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
    const std::string wages = Value(Federal(), f1040, "L7");
    // A value stored without telling the module: only a recalculation
    // brings it into line 7.
    Field(Federal(), Copy(Federal(), "USFW2", 2), "Wages")->SetText("5000.00");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(Value(Federal(), f1040, "L7"), wages);
    // The second save shows that the first left nothing pending that would start a recalculation.
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(Value(Federal(), f1040, "L7"), wages);

    // A mark that changes is a change the calculations see.
    theApp.SetModified(TRUE);
    EXPECT_NE(Value(Federal(), f1040, "L7"), wages);
}

TEST_F(TaxDocTest, OpeningAReturnReadsItsFileOnce)
{
    FillSampleReturn();
    const CString path = SaveAs("once.vl1");
    int reads = 0;
    {
        // Counts reads of this one file, compared by absolute path, and returns false so that they
        // succeed.
        CFileFaultScope watch([&](FileFault op, const CString& target) {
            if (op == FileFault::read && target == AbsolutePath(path))
                ++reads;
            return false;
        });
        ASSERT_TRUE(m_doc->OnOpenDocument(path));
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(FName(), "John");
    // Copies keep their own numbers, here 2 and 3, and are not renumbered from 1 on loading.
    EXPECT_EQ(CopyNumbers(Federal(), "USFW2"), (std::vector<uint16_t>{2, 3}));
    EXPECT_EQ(theReturnFile.GetPath(), AbsolutePath(path));
}

TEST_F(TaxDocTest, HistorySurvivesSaveAndOpen)
{
    auto page = std::make_unique<InterviewPage>();
    page->m_bFromRecord = 1;
    page->m_bClosed = 1;
    page->m_bBranchPoint = 1;
    page->m_strScript = "IV_USInterview";
    page->m_strName = "Wages";
    // The copy has to be made before the next line, which moves the page away and leaves the
    // pointer null.
    theApp.m_arrPageHistory.push_back(std::make_unique<InterviewPage>(*page));
    theApp.m_arrHistory.push_back(std::make_unique<CHistoryItem>(0, std::move(page)));
    // Set to 0 first, so the 1 read below can only come from the save.
    theProfile().WriteProfileInt("DATA", "LOADHISTORY", 0);
    const CString path = SaveAs("history.vl1");
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "LOADHISTORY", 0), 1);

    // Saving with empty lists keeps the records of the earlier save.
    theApp.ClearHistory();
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    // The lists were empty at the second save, so these entries come from the records the first
    // one wrote.
    ASSERT_EQ(theApp.m_arrPageHistory.size(), 1u);
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    const InterviewPage* stored = theApp.m_arrHistory[0]->GetPage();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_bFromRecord, 1);
    EXPECT_EQ(stored->m_bBranchPoint, 1);
    EXPECT_EQ(stored->m_strName, "Wages");
    EXPECT_EQ(theApp.m_arrPageHistory[0]->m_strScript, "IV_USInterview");
}

TEST_F(TaxDocTest, EverySaveUnderAPathWritesTheBackupCopy)
{
    // The backup folder is made, private to the user, when it is missing.
    std::filesystem::remove_all(GetAutoBackupFolder().c_str());
    // With the folder gone and backups on, this first save has to create the folder itself.
    theApp.m_bAutoBackup = TRUE;
    const CString path = SaveAs("backed.vl1");
    EXPECT_EQ(ReadTextFile(GetAutoBackupPath(path)), ReadTextFile(path));
    const auto perms = std::filesystem::status(GetAutoBackupFolder().c_str()).permissions();
    // The owner has full access, group and others have none; the mask leaves out special mode
    // bits.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Again");
    // The first backup came from Save As; this one comes from a save straight to a known path and
    // must replace the older copy.
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(ReadTextFile(GetAutoBackupPath(path)), ReadTextFile(path));
}

// The backup copy is written without syncs, so a crash can leave it empty,
// cut short or with a block never written. Opened, such a copy is refused
// and the open return stays; the copy as written opens.
TEST_F(TaxDocTest, ABackupACrashDamagedIsRefusedWhenOpened)
{
    theApp.m_bAutoBackup = TRUE;
    FillSampleReturn();
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Backed");
    const CString path = SaveAs("crashed.vl1");
    const std::string saved = ReadTextFile(GetAutoBackupPath(path));
    // The backup matches the return byte for byte, so damaging these bytes stands for damaging the
    // backup.
    ASSERT_EQ(saved, ReadTextFile(path));
    const CString backup = Path("crashed.bak");
    const size_t middle = saved.size() / 2;
    // The last two cases keep the file's length: 512 bytes in the middle, or the final 4, are
    // replaced by zeros, so a check of size alone would accept them. The middle case needs a
    // return of about 1024 bytes or more, as substr throws when its start lies past the end.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", saved.substr(0, middle)},
        {"a block never written", saved.substr(0, middle) + std::string(512, '\0') + saved.substr(middle + 512)},
        {"its last word never written", saved.substr(0, saved.size() - 4) + std::string(4, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(backup, c.bytes);
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(m_doc->OnOpenDocument(backup));
        ExpectAsked({Formatted(kCannotOpen, backup)});
        EXPECT_EQ(m_doc->GetPathName(), path);
        EXPECT_EQ(FName(), "Backed");
    }
    // The whole bytes go to the same path, which shows that the refusals were due to the contents
    // and not to the name or place.
    WriteTextFile(backup, saved);
    // Changes the open return, so that "Backed" afterwards can only have come from the file.
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Changed");
    ASSERT_TRUE(m_doc->OnOpenDocument(backup));
    EXPECT_EQ(FName(), "Backed");
}

TEST_F(TaxDocTest, ABackupThatCannotBeWrittenIsToldAndTheSaveStands)
{
    theApp.m_bAutoBackup = TRUE;
    const CString path = SaveAs("unbacked.vl1");
    // A file where the backup folder belongs: no copy can go there.
    std::filesystem::remove_all(GetAutoBackupFolder().c_str());
    // A plain file under the folder's name blocks both creating the folder and writing into it.
    WriteTextFile(GetAutoBackupFolder(), "in the way");
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Kept");
    m_prompter.QueueMessageBox(IDOK);
    // The return itself was written, so the save reports success and the failed backup is only
    // told in a message.
    EXPECT_TRUE(m_doc->OnSaveDocument(path));
    ExpectAsked({Formatted("The return was saved, but its backup copy could not be written to %s.",
                           GetAutoBackupPath(path))});
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(FName(), "Kept");
    // Clears the way, so that later tests can make the folder again.
    std::filesystem::remove(GetAutoBackupFolder().c_str());
}

TEST_F(TaxDocTest, TheTemplateOpensAndRenewsTheOneReturn)
{
    const CString path = SaveAs("template.vl1");
    // The fixture's document goes first, so that the one the template creates becomes the
    // application's document.
    m_doc.reset();
    CSingleDocTemplate docTemplate(RETURN_DOC_STRINGS, [] { return std::make_unique<CTaxDoc>(); });
    CDocument* doc = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc, theApp.GetDocument());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(TheRecentFileList().GetEntries().front(), path);
    // A null path asks for a new return. The same object comes back with its contents renewed, so
    // pointers to the document stay good.
    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), doc);
    EXPECT_TRUE(IsUntitledReturn(doc->GetPathName()));
}

}  // namespace

// Importing last year's return, written for the tests by our own writer:
// the module records of a return, under last year's tags.
#include <functional>
#include <sys/stat.h>

#include "core/PriorYearImport.h"
#include "platform/window/Cursor.h"
#include "tests/support/ReturnFixture.h"

namespace {

// The length counts the terminating zero, so the record holds a complete C string.
void WriteText(CDataFile& file, const char* name, const std::string& text)
{
    file.WriteRecord(name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

// Each test gets a file that differs from the open return in its first name, "John" against
// "Current", so that one value tells whether an import took place.
class PriorYearImportTest : public ReturnFixture {
protected:
    // Last year's return: the sample return's records with last year's
    // tags; the change, when given, damages it. The open return is then a
    // new one holding "Current" as the first name.
    CString WriteLastYear(const std::function<void(CDataFile&)>& change = {}, const char* name = "last.vl0")
    {
        // The sample is built in the open document and saved into a separate container, which
        // leaves theReturnFile out of the making of last year's file.
        FillSampleReturn();
        CDataFile lastYear;
        EXPECT_TRUE(SaveReturn(theModuleList, lastYear));
        // The import looks at this record first: the cases below show that a preview tag, this
        // year's tag or a missing record is refused as not final.
        WriteText(lastYear, APPDATA_RECORD, "VELTRA00 DELUXE FINAL 1.0 1.0 1.0 1.0 1.0");
        WriteText(lastYear, "MODDATA_FEDERAL", "01/15/2001 1.00 ACTIVE");
        WriteText(lastYear, "MODDATA_CA", "01/15/2001 1.00 ACTIVE");
        // The change runs after the tags are written, so it can replace or delete them too.
        if (change)
            change(lastYear);
        const CString path = Path(name);
        EXPECT_EQ(lastYear.Create(path), DATAFILE_OK);
        EXPECT_TRUE(lastYear.Save());
        // Starting a new document drops the sample values from the modules. Without this, "John"
        // would still be there and an import that did nothing would pass.
        EXPECT_TRUE(m_doc->OnNewDocument());
        Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Current");
        return path;
    }
    std::string FName() { return Value(Federal(), Copy(Federal(), "USF1040"), "FName"); }
};

TEST_F(PriorYearImportTest, ImportsLastYearsFinalReturn)
{
    const CString path = WriteLastYear();
    California()->SetInReturn(TRUE);
    // Entering "Current" may have marked the document, so the flag is cleared to make the later
    // check speak for the import alone.
    m_doc->SetModifiedFlag(FALSE);
    // Last year's file is read under the wait cursor, which goes again after.
    int waitWhileReading = 0;
    {
        // The fault hook serves as a probe here: it notes the wait cursor count when the file is
        // opened for reading, and returns false so that no fault is raised. The inner block ends
        // the watch before the results are checked.
        CFileFaultScope watch([&](FileFault op, const CString& target) {
            if (op == FileFault::openRead && target == path)
                waitWhileReading = WaitCursorCount();
            return false;
        });
        ASSERT_TRUE(ImportPriorYear(theModuleList, path, FALSE));
    }
    EXPECT_GT(waitWhileReading, 0);
    EXPECT_EQ(WaitCursorCount(), 0);
    ExpectAsked({});
    EXPECT_EQ(FName(), "John");
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "LName"), "Smith");
    std::vector<std::string> employers;
    // The copies are reached through their listed numbers because the sample's W-2s do not start
    // at 1; its first copy was deleted.
    for (uint16_t number : CopyNumbers(Federal(), "USFW2"))
        employers.push_back(Value(Federal(), Copy(Federal(), "USFW2", number), "EmployerName"));
    EXPECT_EQ(employers, (std::vector<std::string>{"Acme", "Globex"}));
    // A state that was in the return stays in it.
    EXPECT_TRUE(California()->IsInReturn());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(theApp.m_bImporting);
}

TEST_F(PriorYearImportTest, RefusedFilesChangeNothing)
{
    const std::string notFinal = "Unable to import file %s.\n\nFile was not created by the final version of Veltra 2000.";
    // The cases run from a wrong tag to damage inside a single copy record. However late the
    // trouble is found, the open return must come out as it went in. Each message is a format that
    // takes the path.
    const struct {
        const char* what;
        std::function<void(CDataFile&)> change;
        std::string message;
    } cases[] = {
        {"preview", [](CDataFile& f) { WriteText(f, APPDATA_RECORD, "VELTRA00 DELUXE PREVIEW 1.0"); }, notFinal},
        {"this year's own", [](CDataFile& f) { WriteText(f, APPDATA_RECORD, "2001 DELUXE PREVIEW 1.0"); }, notFinal},
        {"no APPDATA", [](CDataFile& f) { f.DeleteRecord(APPDATA_RECORD); }, notFinal},
        {"no federal module record", [](CDataFile& f) { f.DeleteRecord("MODDATA_FEDERAL"); },
         "Unable to import file %s."},
        {"a form map missing", [](CDataFile& f) { f.DeleteRecord("FORMMAP_FEDERAL_USFW2"); },
         "Unable to import file %s."},
        {"an empty module map", [](CDataFile& f) { f.WriteRecord("MODMAP_FEDERAL", nullptr, 0); },
         "Unable to import file %s."},
        {"a damaged copy", [](CDataFile& f) { f.WriteRecord("FORMDATA_FEDERAL_USFW2_2", "\x01\x02", 2); },
         "Unable to import file %s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString path = WriteLastYear(c.change);
        California()->SetInReturn(TRUE);
        // The file holds 250 for this amount, so finding 75 afterwards proves that nothing of the
        // state was overwritten.
        Enter(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior", "75");
        m_doc->SetModifiedFlag(FALSE);
        // Exactly one answer is queued, for the one message each refusal gives.
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(ImportPriorYear(theModuleList, path, FALSE));
        CString message;
        message.Format(c.message.c_str(), path.c_str());
        ExpectAsked({message.str()});
        EXPECT_EQ(FName(), "Current");
        EXPECT_TRUE(California()->IsInReturn());
        EXPECT_NE(Value(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior").find("75"),
                  std::string::npos);
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_FALSE(theApp.m_bImporting);
    }
    // A file that cannot be opened has its own message, distinct from one that opens but is
    // refused.
    m_prompter.QueueMessageBox(IDOK);
    EXPECT_FALSE(ImportPriorYear(theModuleList, Path("none.vl0"), FALSE));
    ExpectAsked({"Unable to open file " + Path("none.vl0").str() + "."});
}

TEST_F(PriorYearImportTest, AStateThatWasNotActiveIsSkipped)
{
    // Without the word ACTIVE the state must not be read at all. Its copy record is cut to one
    // byte and its module map is removed, so an attempt to load it would be expected to fail the
    // import.
    const CString path = WriteLastYear([](CDataFile& f) {
        WriteText(f, "MODDATA_CA", "01/15/2001 1.00");
        f.WriteRecord("FORMDATA_CA_CAWESTIMATES_1", "\x01", 1);
        f.DeleteRecord("MODMAP_CA");
    });
    ASSERT_TRUE(ImportPriorYear(theModuleList, path, FALSE));
    ExpectAsked({});
    EXPECT_EQ(FName(), "John");
}

TEST_F(PriorYearImportTest, ConfirmationOnlyWhenTheUserEnteredSomething)
{
    // The helper entered "Current" with the user-entered flag, which is what makes the question
    // appear when the last argument is TRUE.
    const CString path = WriteLastYear();
    const std::string question = "Importing a return will remove all previously entered data.\n\nDo you wish to continue?";
    m_prompter.QueueMessageBox(IDNO);
    EXPECT_FALSE(ImportPriorYear(theModuleList, path, TRUE));
    ExpectAsked({question});
    EXPECT_EQ(FName(), "Current");
    // The refusal left "Current" in place, so the second attempt has to ask again.
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_TRUE(ImportPriorYear(theModuleList, path, TRUE));
    ExpectAsked({question});
    EXPECT_EQ(FName(), "John");

    // A new return holds nothing of the user's: no question.
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_TRUE(ImportPriorYear(theModuleList, path, TRUE));
    ExpectAsked({});
}

TEST_F(PriorYearImportTest, LastYearsFileIsOnlyRead)
{
    const CString path = WriteLastYear();
    // Read-only mode makes an open for writing fail for an ordinary user. The bytes are compared
    // as well, since a privileged user is not held back by the mode.
    ASSERT_EQ(chmod(ToSystemPath(path).c_str(), 0444), 0);
    const std::string bytes = ReadTextFile(path);
    ASSERT_TRUE(ImportPriorYear(theModuleList, path, FALSE));
    EXPECT_EQ(FName(), "John");
    struct stat status = {};
    ASSERT_EQ(stat(ToSystemPath(path).c_str(), &status), 0);
    // An unchanged mode also shows that the file was not replaced by a new one with default
    // permissions.
    EXPECT_EQ(status.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadTextFile(path), bytes);
}

TEST_F(PriorYearImportTest, SelectingTheFileStartsWhereLastYearsProgramLeftOff)
{
    const CString lastYearProfile = JoinPath(ConfigFolder(), "Veltra 2000.ini");
    // The dialog must start in the folder of this entry, with the file name cut off:
    // ".../2000/smith.vl0" gives ".../2000/".
    WriteTextFile(lastYearProfile, "[DATA]\nLAST FILE OPENED=/home/user/returns/2000/smith.vl0\n");
    m_prompter.QueueFileDialog(TRUE, "/home/user/returns/2000/jones.vl0");
    CString chosen;
    SelectPriorYearFile(chosen);
    EXPECT_EQ(chosen, "/home/user/returns/2000/jones.vl0");
    // The reference points into the prompter's own list, so it is read before the next dialog adds
    // to that list.
    const FileDialogRequest& request = m_prompter.Asked().back().request;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, "Select 2000 Veltra Return");
    EXPECT_EQ(request.filter, "2000 Tax Return Files (*.vl0, *.bak)|*.vl0;*.bak||");
    EXPECT_EQ(request.initialFolder, "/home/user/returns/2000/");
    EXPECT_EQ(request.flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    m_prompter.QueueFileDialog(FALSE);
    SelectPriorYearFile(chosen);
    // Cancelling empties the result; the earlier choice must not survive in the caller's string.
    EXPECT_TRUE(chosen.IsEmpty());
    // The profile lies in the configuration folder, not in the test's scratch folder, so it has to
    // be removed by hand.
    RemoveFile(lastYearProfile);
}

}  // namespace

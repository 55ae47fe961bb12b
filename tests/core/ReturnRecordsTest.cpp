// Return records over the program's own modules: what a save writes, what a
// load restores, conversion between module versions, and the failures that
// must give their message and lose nothing.
#include <functional>

#include "core/HistoryRecords.h"
#include "core/FileFolders.h"
#include "core/TextHelpers.h"
#include "tests/support/ReturnFixture.h"

namespace {

constexpr const char* kCannotOpen = "Unable to open %s file. Please verify the file still exists on your computer.";

// Returns a std::string so that the result can sit beside plain messages in the case tables and be
// compared with the recorded texts.
std::string Formatted(const char* format, const CString& value)
{
    CString text;
    text.Format(format, value.c_str());
    return text.str();
}

std::string RecordText(CDataFileReader& file, const char* name)
{
    CString text;
    // The marker keeps an absent record apart from one that holds an empty text.
    return ReadRecordText(file, name, text) ? text.str() : "<missing>";
}

// Changes records of a saved return file in place.
void Rewrite(const CString& path, const std::function<void(CDataFile&)>& change)
{
    // The file is opened in a container of its own, so the records of the open return in
    // theReturnFile stay as they are.
    CDataFile file;
    ASSERT_EQ(file.Open(path), DATAFILE_OK);
    change(file);
    ASSERT_TRUE(file.Save());
}

void WriteText(CDataFile& file, const char* name, const std::string& text)
{
    file.WriteRecord(name, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

class ReturnRecordsTest : public ReturnFixture {
protected:
    // The sample return saved under a name of its own.
    CString SaveSample(const char* name = "sample.vl1")
    {
        FillSampleReturn();
        const CString path = Path(name);
        // Saving through the document writes the modules' records and also gives the document this
        // path, which later opens and failure checks start from.
        EXPECT_TRUE(m_doc->DoSave(path));
        return path;
    }
};

TEST_F(ReturnRecordsTest, SaveWritesTheModuleRecords)
{
    FillSampleReturn();
    // Plants a record for a form that does not exist. The save must clear old form records before
    // writing new ones, or this one would stay in the file for good.
    theReturnFile.WriteRecord("FORMDATA_FEDERAL_GONE_1", "x", 1);
    ASSERT_TRUE(SaveReturn(theModuleList, theReturnFile));

    const std::string appData = RecordText(theReturnFile, APPDATA_RECORD);
    // A search limited to position 0 that returns 0 means that the text starts with these words.
    EXPECT_EQ(appData.rfind("2001 DELUXE PREVIEW ", 0), 0u) << appData;
    // Word 8 is the last. The tag strings in these tests have the same shape: three words and then
    // five version numbers.
    EXPECT_FALSE(RecordWord(appData.c_str(), 8).IsEmpty());
    EXPECT_TRUE(RecordWord(appData.c_str(), 9).IsEmpty());
    EXPECT_LE(theReturnFile.GetRecordLength(APPDATA_RECORD), 80u);

    EXPECT_EQ(RecordText(theReturnFile, "MODDATA_FEDERAL"), Federal()->GetVersion().str() + " ACTIVE");
    EXPECT_EQ(RecordText(theReturnFile, "MODDATA_CA"), California()->GetVersion().str() + " ACTIVE");
    EXPECT_GT(theReturnFile.GetRecordLength("MODMAP_FEDERAL"), 0u);
    EXPECT_GT(theReturnFile.GetRecordLength("MODMAP_CA"), 0u);
    EXPECT_TRUE(theReturnFile.HasRecord("FORMMAP_FEDERAL_USF1040"));
    EXPECT_TRUE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USF1040_1"));
    // Copies are named by their lasting numbers; a form without copies has no records.
    EXPECT_TRUE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USFW2_2"));
    EXPECT_TRUE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USFW2_3"));
    EXPECT_FALSE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USFW2_1"));
    EXPECT_FALSE(theReturnFile.HasRecord("FORMMAP_FEDERAL_USFSCHA"));
    EXPECT_FALSE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USFSCHA_1"));
    EXPECT_FALSE(theReturnFile.HasRecord("FORMDATA_FEDERAL_GONE_1"));
    EXPECT_TRUE(theReturnFile.HasRecord("FORMDATA_CA_CAWESTIMATES_1"));
    // The summary is built from Form 1040 in the order last name, first name, a blank part,
    // number, and it ends with a comma.
    EXPECT_EQ(theReturnFile.m_strSummary, "Smith,John,,123-45-6789,");

    // A state out of the return is recorded without "ACTIVE".
    California()->SetInReturn(FALSE);
    ASSERT_TRUE(SaveReturn(theModuleList, theReturnFile));
    EXPECT_EQ(RecordText(theReturnFile, "MODDATA_CA"), California()->GetVersion().str());
    // Taking the state out must also remove the copy record left by the first save, not merely
    // stop writing a new one.
    EXPECT_FALSE(theReturnFile.HasRecord("FORMDATA_CA_CAWESTIMATES_1"));
}

TEST_F(ReturnRecordsTest, SameVersionRoundTripKeepsCopiesValuesAndDetails)
{
    FillSampleReturn();
    const BYTE detail[] = {1, 2, 3};
    // The name carries copy number 2. Detail records find their field by that number, so the round
    // trip has to keep 2 and 3 and not renumber the copies from 1.
    theReturnFile.WriteRecord("DL_FEDERAL_USFW2_002_WAGES_000", detail, sizeof detail);
    const CString path = Path("round.vl1");
    ASSERT_TRUE(m_doc->DoSave(path));
    // Emptying the modules first, which the next check confirms, means that the values found after
    // opening can have come from the file alone.
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(CopyNumbers(Federal(), "USFW2").empty());

    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(CopyNumbers(Federal(), "USFW2"), (std::vector<uint16_t>{2, 3}));
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USFW2", 2), "EmployerName"), "Acme");
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USFW2", 3), "EmployerName"), "Globex");
    // Both copies were given the same wages, so they are compared with each other; the exact text
    // a field gives back for an amount is not fixed here.
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USFW2", 3), "Wages"), Value(Federal(), Copy(Federal(), "USFW2", 2), "Wages"));
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "FName"), "John");
    EXPECT_TRUE(California()->IsInReturn());
    EXPECT_NE(Value(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior"), "");
    EXPECT_TRUE(theReturnFile.HasRecord("DL_FEDERAL_USFW2_002_WAGES_000"));
    // The module records live in the file only.
    EXPECT_FALSE(theReturnFile.HasRecord("MODDATA_FEDERAL"));
    EXPECT_FALSE(theReturnFile.HasRecord("FORMDATA_FEDERAL_USFW2_2"));
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST FILE OPENED"), path);
}

// An opened copy reads its saved values where the file's image holds them:
// the module keeps that image, however the container's records fare.
TEST_F(ReturnRecordsTest, OpenedCopiesKeepTheirValuesWhenTheRecordsGo)
{
    const CString path = SaveSample("kept.vl1");
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    // Drops the container's records while the document stays open, so values that still pointed
    // into them would be lost.
    theReturnFile.Close(TRUE);
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USFW2", 3), "EmployerName"), "Globex");
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "FName"), "John");
    EXPECT_NE(Value(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior"), "");
}

TEST_F(ReturnRecordsTest, StateWithoutActiveAndFileWithoutAppDataLoad)
{
    const CString path = SaveSample();
    // A missing APPDATA record does not stop a load, unlike one with the wrong year, which is
    // refused in the failure cases below.
    Rewrite(path, [&](CDataFile& file) {
        WriteText(file, "MODDATA_CA", California()->GetVersion().str());
        file.DeleteRecord(APPDATA_RECORD);
    });
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    // The state's form records are still in the file; the missing word in its module record alone
    // decides that it stays out.
    EXPECT_FALSE(California()->IsInReturn());
    EXPECT_TRUE(Federal()->IsInReturn());
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "LName"), "Smith");
}

TEST_F(ReturnRecordsTest, AVersionChangeConvertsByNameAndForgetsTheHistory)
{
    FillSampleReturn();
    // One entry in each history makes the save write both history records. They refer to forms by
    // number, and such numbers need not fit another module version, so a converted return must not
    // keep them.
    theApp.m_arrHistory.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 0, FormAddress{1, 0, 1, 1, 0}));
    theApp.m_arrPageHistory.push_back(std::make_unique<InterviewPage>());
    const CString path = Path("old.vl1");
    ASSERT_TRUE(m_doc->DoSave(path));
    Rewrite(path, [](CDataFile& file) {
        // A version unlike the module's own sends the load through conversion. California's record
        // is left alone, so one file mixes a converted module with an unconverted one.
        WriteText(file, "MODDATA_FEDERAL", "06/01/2001 0.90 ACTIVE");
        // A form that must always have a copy, saved without one.
        file.DeleteRecord("FORMDATA_FEDERAL_USF1040A_1");
        file.DeleteRecord("FORMMAP_FEDERAL_USF1040A");
    });
    // These profile values are set beforehand so that their absence afterwards shows that the load
    // removed them.
    for (const char* value : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
        theProfile().WriteProfileInt("DATA", value, 2);

    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    EXPECT_EQ(Value(Federal(), Copy(Federal(), "USF1040"), "FName"), "John");
    EXPECT_EQ(CopyNumbers(Federal(), "USFW2").size(), 2u);
    // The form came without a copy, so the single one found here was made during the conversion.
    EXPECT_EQ(CopyNumbers(Federal(), "USF1040A").size(), 1u);
    EXPECT_TRUE(California()->IsInReturn());
    EXPECT_FALSE(theReturnFile.HasRecord(HISTORY_RECORD));
    EXPECT_FALSE(theReturnFile.HasRecord(PAGE_STACK_RECORD));
    EXPECT_TRUE(theApp.m_arrHistory.empty());
    EXPECT_TRUE(theApp.m_arrPageHistory.empty());
    for (const char* value : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
        EXPECT_FALSE(theProfile().HasValue("DATA", value)) << value;
}

// Every way a load can go wrong: the message, the file exactly as it was, and
// a document that no longer names the file, so no save can write over it.
TEST_F(ReturnRecordsTest, FailedLoadsGiveTheirMessageAndLoseNothing)
{
    // The good file is kept as bytes and written back at the end of each case, so damage does not
    // add up from one case to the next.
    const CString path = SaveSample();
    const std::string saved = ReadTextFile(path);
    // The faults strike at different stages: the file tag, a copy record, a state loaded after
    // federal, the map that conversion matches names with, and the page stack. The wrong year has
    // its own message; the others share the general one.
    const struct {
        const char* what;
        std::function<void(CDataFile&)> damage;
        std::string message;
    } cases[] = {
        {"wrong year",
         [](CDataFile& f) { WriteText(f, APPDATA_RECORD, "2000 DELUXE FINAL 1.0 1.0 1.0 1.0 1.0"); },
         "Unable to load return data.\n\nThe file was not created by Veltra 2001.  An empty return will be created."},
        {"damaged copy", [](CDataFile& f) { f.WriteRecord("FORMDATA_FEDERAL_USFW2_2", "\x01\x02", 2); },
         Formatted(kCannotOpen, path)},
        {"state that cannot load", [](CDataFile& f) { f.WriteRecord("FORMDATA_CA_NOSUCHFORM_1", "x", 1); },
         Formatted(kCannotOpen, path)},
        {"conversion without a map",
         [](CDataFile& f) {
             // The older version is what makes the map necessary, so both changes are needed to
             // reach this failure.
             WriteText(f, "MODDATA_FEDERAL", "06/01/2001 0.90 ACTIVE");
             f.DeleteRecord("MODMAP_FEDERAL");
         },
         Formatted(kCannotOpen, path)},
        {"damaged page stack", [](CDataFile& f) { f.WriteRecord(PAGE_STACK_RECORD, "PA\0\1", 4); },
         Formatted(kCannotOpen, path)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The intact file is opened first so that the document names it. Otherwise the untitled
        // checks below could pass just because the previous case left the document untitled.
        ASSERT_TRUE(m_doc->OnOpenDocument(path));
        Rewrite(path, c.damage);
        // The reference is read after the damage, so the comparisons show that neither the failed
        // load nor the later save touched the file.
        const std::string damaged = ReadTextFile(path);
        m_prompter.QueueMessageBox(IDOK);
        EXPECT_FALSE(m_doc->OnOpenDocument(path));
        ExpectAsked({c.message});
        EXPECT_EQ(ReadTextFile(path), damaged);
        EXPECT_TRUE(IsUntitledReturn(m_doc->GetPathName())) << m_doc->GetPathName().c_str();
        EXPECT_TRUE(IsUntitledReturn(theReturnFile.GetPath())) << theReturnFile.GetPath().c_str();
        // What the user does next cannot reach the file either.
        Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Changed");
        // No answer is queued at this point, so the save must succeed under the untitled name
        // without asking anything.
        ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->GetPathName()));
        EXPECT_EQ(ReadTextFile(path), damaged);
        WriteTextFile(path, saved);
    }
}

TEST_F(ReturnRecordsTest, DeletingAStatesDetailsLeavesTheOthers)
{
    FillSampleReturn();
    // The names cover both record kinds of the state, another module, and a module whose id merely
    // begins with CA. The match must include the underscore after the id, or DL_CAX records would
    // be deleted as well.
    for (const char* name : {"DL_CA_CAW2_001_WAGES_000", "DN_CA_CAW2_001_WAGES_000", "DL_FEDERAL_USFW2_001_WAGES_000",
                             "DL_CAX_FORM_001_FIELD_000"})
        theReturnFile.WriteRecord(name, "x", 1);
    // Confirms that the amount is there to begin with, since its absence is checked at the end. A
    // search is used because the field may add formatting to the digits.
    ASSERT_NE(Value(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior").find("250"), std::string::npos);
    ASSERT_TRUE(DeleteModuleDetailRecords(California()));
    EXPECT_FALSE(theReturnFile.HasRecord("DL_CA_CAW2_001_WAGES_000"));
    EXPECT_FALSE(theReturnFile.HasRecord("DN_CA_CAW2_001_WAGES_000"));
    EXPECT_TRUE(theReturnFile.HasRecord("DL_FEDERAL_USFW2_001_WAGES_000"));
    EXPECT_TRUE(theReturnFile.HasRecord("DL_CAX_FORM_001_FIELD_000"));
    // The state's own data is started anew.
    EXPECT_EQ(Value(California(), Copy(California(), "CAWEstimates"), "AppliedFromPrior").find("250"), std::string::npos);
}

}  // namespace

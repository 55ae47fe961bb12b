// The e-file of the open return: its name, its type, the worksheet choices,
// and the build on the program's own modules and the stand-in transmitter,
// whichever way it ends.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/module/EFTransmitter.h"
#include "output/EFile.h"
#include "output/UploadServers.h"
#include "tests/support/FakeModules.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/ReturnFixture.h"

namespace fs = std::filesystem;

namespace {

// The fake transmitter's library copied where the test asks.
struct FakeTransmitterCopier : FakeModuleTest {
    using FakeModuleTest::CopyFakeLibrary;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which ReadEFile
// then reports as unsealed.
std::string ReadAll(const CString& path)
{
    std::ifstream in(ToSystemPath(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives the permission bits alone, without the file type. A missing file gives 0, which no
// expected mode equals.
unsigned ModeOf(const CString& path)
{
    struct stat st {};
    return stat(ToSystemPath(path).c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Lists whatever the folder holds, so leftover work files show up too. A missing folder gives an
// empty list instead of an exception. The order is not fixed, which is no matter while tests
// expect at most one name.
std::vector<std::string> FolderEntries(const CString& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ToSystemPath(folder), error))
        names.push_back(entry.path().filename().string());
    return names;
}

// The record names of an e-file text, and whether its last line seals the
// rest with the pass code.
struct EFileContent {
    std::vector<std::string> records;
    bool sealed = false;
};

// Expects a heading line, then the record lines, then the seal as the last line. The seal is
// worked out afresh from the text and the pass code, not merely looked for. Text without the
// heading comes back with no records and unsealed.
EFileContent ReadEFile(const std::string& text, const std::string& passCode)
{
    EFileContent content;
    // The search starts before the final line end, so it finds the one in front of the last line:
    // in "a\nb\n" that is position 1, and the last line is "b".
    const size_t sealStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    if (text.rfind("VELTRA 2001 E-FILE\n", 0) != 0 || sealStart == std::string::npos)
        return content;
    // The sealed part runs from the heading through the line end before the seal, so a change to
    // any of those bytes breaks the match.
    const std::string body = text.substr(0, sealStart + 1);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_sha256(), passCode.data(), static_cast<int>(passCode.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &length);
    std::string expected = "SEAL HMAC-SHA256 ";
    for (unsigned i = 0; i < length; ++i) {
        static const char hex[] = "0123456789abcdef";
        // Each byte becomes two lower-case digits, high half first: 0xA7 is written "a7". SHA-256
        // gives 32 bytes, so 64 digits.
        expected += hex[mac[i] >> 4];
        expected += hex[mac[i] & 15];
    }
    // The whole last line must match, including its line end, so a cut-off file does not count as
    // sealed.
    content.sealed = text.substr(sealStart + 1) == expected + "\n";
    // Steps over the heading, which is no record.
    std::istringstream lines(body.substr(body.find('\n') + 1));
    std::string line;
    // A record's name is the line up to its first blank, or the whole line if there is none.
    while (std::getline(lines, line))
        content.records.push_back(line.substr(0, line.find(' ')));
    return content;
}

}  // namespace

TEST(EFileName, DigitsOfTheSsnAndTheTypeCode)
{
    struct Case {
        const char* ssn;
        const char* type;
        const char* name;  // null: refused
    };
    // The nine digits lose their dashes and get a dot before the last one, then the type code. An
    // SSN must have exactly the dashed form. Slashes and dots are refused in it, which matters
    // because the result is used as a file name; '/' is also the character just before '0', the
    // edge of a digit check.
    const Case cases[] = {
        {"123-45-6789", "ef", "12345678.9ef"},
        {"123-45-6789", "AL", "12345678.9AL"},
        {"", "ef", nullptr},
        {"123456789", "ef", nullptr},
        {"../45-6789", "ef", nullptr},
        {"123-45-678/", "ef", nullptr},
        {"123-45-67890", "ef", nullptr},
        {"123-45-6789", "/x", nullptr},
        {"123-45-6789", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ssn) + " " + c.type);
        // Filled beforehand to show that a refusal leaves the caller's string as it was.
        CString name = "kept";
        EXPECT_EQ(MakeEFileName(c.ssn, c.type, name), c.name ? TRUE : FALSE);
        EXPECT_STREQ(name, c.name ? c.name : "kept");
    }
}

class EFileTest : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // A base set-up that skipped or failed has returned here all the same, and the rest would
        // run on a return that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A pass code or an e-file left by an earlier test would change what a build does, so both
        // are cleared here and again in TearDown.
        theProfile().DeleteSection(ONLINE_SECTION);
        std::error_code ignored;
        fs::remove_all(ToSystemPath(GetEFileFolder()), ignored);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(ToSystemPath(GetEFileFolder()), ignored);
        theProfile().DeleteSection(ONLINE_SECTION);
        ReturnFixture::TearDown();
    }
    CTaxFormCopy* Worksheet() { return Copy(Federal(), EFILE_WORKSHEET); }
    bool Checked(const char* field) { return Field(Federal(), Worksheet(), field)->GetCheck() != 0; }
    void EnterSsn(const char* ssn) { Enter(Federal(), Copy(Federal(), "USF1040"), "SSN", ssn); }
    // False when the library cannot be linked; the tests then return at once, as there is nothing
    // to build with.
    bool WithTransmitter() { return LinkProgramFiles(m_programFolder, {"TRANSMIT.so"}); }
    // Holds for SSN 123-45-6789 and type code ef, so tests using it must enter that number and
    // leave the worksheet's state choices alone.
    CString Target() const { return JoinPath(GetEFileFolder(), "12345678.9ef"); }
};

TEST_F(EFileTest, WorksheetChoicesAreTheUsersAndGiveTheTypeCode)
{
    EXPECT_STREQ(GetEFileTypeCode(nullptr), "ef");
    EXPECT_STREQ(GetEFileTypeCode(Federal()), "ef");
    SetEFileWorksheetField(&theModuleList, "FedEF");
    // Cleared before the step under test, so that IsModified below speaks for that step and not
    // for the earlier ones.
    m_doc->SetModifiedFlag(FALSE);
    // A radio button clears the others of its group.
    SetEFileWorksheetField(&theModuleList, "StateEFOnly");
    EXPECT_TRUE(Checked("StateEFOnly"));
    EXPECT_FALSE(Checked("FedEF"));
    EXPECT_TRUE(m_doc->IsModified());
    // State-only, but no state of its own yet.
    EXPECT_STREQ(GetEFileTypeCode(Federal()), "ef");
    m_doc->SetModifiedFlag(FALSE);
    SetEFileWorksheetField(&theModuleList, "StandAloneCA");
    // Unlike the radio buttons above, these boxes do not clear each other: both stay checked.
    SetEFileWorksheetField(&theModuleList, "StandAloneAL");
    EXPECT_TRUE(m_doc->IsModified());
    for (const char* box : {"StandAloneCA", "StandAloneAL"}) {
        EXPECT_TRUE(Checked(box)) << box;
        EXPECT_TRUE(Field(Federal(), Worksheet(), box)->TestFlags(FF_USERENTERED)) << box;
        EXPECT_TRUE(Field(Federal(), Worksheet(), box)->TestFlags(FF_HASVALUE)) << box;
    }
    // StateEFOnly is still set from above; with a state box checked as well, the code changes from
    // ef to the state's.
    EXPECT_STREQ(GetEFileTypeCode(Federal()), "AL");
    CString name;
    ASSERT_TRUE(MakeEFileName("123-45-6789", GetEFileTypeCode(Federal()), name));
    EXPECT_STREQ(name, "12345678.9AL");
    // A field the worksheet lacks changes nothing.
    m_doc->SetModifiedFlag(FALSE);
    SetEFileWorksheetField(&theModuleList, "NoSuchField");
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(EFileTest, BuildSealsOnlyTheTaxRecordsPrivatelyAndReplacesTheOlderFile)
{
    if (!WithTransmitter())
        return;
    EnterSsn("123-45-6789");
    // Records of the session and the password, which no e-file may carry.
    theReturnFile.WriteRecord(PASSWORD_RECORD, "salt+hash", 9);
    // Written straight into the return file, so the build does meet these records and has to leave
    // them out.
    theReturnFile.WriteRecord("SCENARIO1", "what-if", 7);
    // The folder and an older e-file exist beforehand, so the modes and the contents checked below
    // must be the build's doing and not those of a fresh start.
    ASSERT_TRUE(CreateFolder(GetEFileFolder()));
    std::ofstream(ToSystemPath(Target())) << "an older e-file";

    CString path = "untouched";
    ASSERT_TRUE(BuildEFile(path));
    EXPECT_STREQ(path, Target());
    EXPECT_EQ(ModeOf(GetEFileFolder()), 0700u);
    EXPECT_EQ(ModeOf(Target()), 0600u);
    // The e-file is alone in the folder: no work file of the build remains.
    EXPECT_EQ(FolderEntries(GetEFileFolder()), std::vector<std::string>{"12345678.9ef"});
    const EFileContent content = ReadEFile(ReadAll(Target()), EF_TRANSMITTER_PASS_CODE);
    EXPECT_TRUE(content.sealed);
    ASSERT_FALSE(content.records.empty());
    EXPECT_EQ(content.records.front(), "APPDATA");
    for (const std::string& record : content.records) {
        // A list of what is allowed, not of what is forbidden, so a new kind of record fails here
        // until someone decides that it belongs in an e-file.
        const bool tax = record == "APPDATA" || record.rfind("MODDATA_", 0) == 0 ||
                         record.rfind("MODMAP_", 0) == 0 || record.rfind("FORMMAP_", 0) == 0 ||
                         record.rfind("FORMDATA_", 0) == 0;
        EXPECT_TRUE(tax) << record;
    }
    // Leaving out too much would pass the loop above, so the main form's data must be there.
    EXPECT_NE(std::find(content.records.begin(), content.records.end(), "FORMDATA_FEDERAL_USF1040_1"),
              content.records.end());
}

TEST_F(EFileTest, FailedBuildLeavesNoFileBehind)
{
    struct Case {
        const char* name;
        bool transmitter = true;
        const char* ssn = "123-45-6789";
        const char* passCode = nullptr;
        bool saveFails = false;
        bool passWithoutFile = false;  // the fake transmitter answers success and writes nothing
    };
    // Each row breaks one step and keeps the defaults for the rest. The last one has transmitter
    // false because the fake library is put in the real one's place.
    const Case cases[] = {
        {"no transmitter, so no conversion", false},
        {"another pass code, so no seal", true, "123-45-6789", "0000000000"},
        {"a failed save", true, "123-45-6789", nullptr, true},
        {"no SSN", true, ""},
        {"a pass answering success without its file", false, "123-45-6789", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.transmitter && !WithTransmitter())
            return;
        if (!c.transmitter)
            RemoveFile(JoinPath(m_programFolder, "TRANSMIT.so"));
        // The fake's settings outlive a case, so they are reset before it and again after it.
        FakeSetup("TRANSMIT") = {};
        if (c.passWithoutFile) {
            FakeTransmitterCopier::CopyFakeLibrary(JoinPath(m_programFolder, "TRANSMIT.so"));
            FakeSetup("TRANSMIT").transmitterAnswer = 1;
        }
        EnterSsn(c.ssn);
        theProfile().DeleteSection(ONLINE_SECTION);
        if (c.passCode)
            theProfile().WriteProfileString(ONLINE_SECTION, EFILE_PASS_CODE, c.passCode);
        ASSERT_TRUE(CreateFolder(GetEFileFolder()));
        std::ofstream(ToSystemPath(Target())) << "an older e-file";
        const CString returnPath = m_doc->GetPathName();
        std::unique_ptr<CFileFaultScope> faults;
        if (c.saveFails) {
            m_prompter.QueueMessageBox(IDOK);
            // Just the rename onto the return's own path fails, so the save breaks at its last
            // step while other file work goes on. The message box answer queued above is for the
            // notice of that failure.
            faults = std::make_unique<CFileFaultScope>(
                [returnPath](FileFault op, const CString& path) { return op == FileFault::rename && path == returnPath; });
        }
        CString path = "untouched";
        EXPECT_FALSE(BuildEFile(path));
        // Faults are lifted before the folder is looked at and cleaned up.
        faults.reset();
        EXPECT_STREQ(path, "untouched");
        // Without an SSN no file name can be made, so the older file must stay. In the other cases
        // it must be gone, lest it be taken for the result of the failed build.
        const std::vector<std::string> left = c.ssn[0] ? std::vector<std::string>{} : std::vector<std::string>{"12345678.9ef"};
        // Without a name of its own no e-file is the return's; with one, the older goes too.
        EXPECT_EQ(FolderEntries(GetEFileFolder()), left);
        // Clears both files, so the next case starts with neither a leftover e-file nor a
        // transmitter it did not ask for.
        RemoveFile(Target());
        RemoveFile(JoinPath(m_programFolder, "TRANSMIT.so"));
        FakeSetup("TRANSMIT") = {};
    }
}

TEST_F(EFileTest, TwoBuildsAtOnceEachSealTheirOwn)
{
    if (!WithTransmitter())
        return;
    EnterSsn("123-45-6789");
    // Saved before the fork, so both children start from the same saved return.
    ASSERT_TRUE(m_doc->OnSaveDocument(m_doc->GetPathName()));
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CString path;
            bool good = true;
            // Each child builds up to five times and stops at its first failure, so the two
            // overlap repeatedly on the same target name.
            for (int round = 0; round < 5 && good; ++round)
                good = BuildEFile(path);
            // Leaves without the test's tear-down, which would delete the e-file folder under the
            // other process. The exit code carries the result, since a failed expectation in a
            // child would not reach the parent.
            _exit(good ? 0 : 1);
        }
        children.push_back(child);
    }
    // Both children must have ended before the folder is checked, or a work file still in use
    // would look like a leftover.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Neither's work files are left, and the e-file is whole.
    EXPECT_EQ(FolderEntries(GetEFileFolder()), std::vector<std::string>{"12345678.9ef"});
    // A file mixed from two builds would not match its seal, so this shows that one build's file
    // arrived complete.
    EXPECT_TRUE(ReadEFile(ReadAll(Target()), EF_TRANSMITTER_PASS_CODE).sealed);
}

// The e-file buttons of the filing pages: the alert gate, submitting at once
// through the stand-in transmitter to our own upload servers on loopback,
// keeping the e-file for a later submission, the web upload page and the
// state's e-file kind, each on an interview view with page A shown, whose
// Continue goes on to B.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/InterviewPage.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/EFTransmitter.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "interview/EFilePageCommands.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "output/EFile.h"
#include "output/EFileSend.h"
#include "output/UploadPage.h"
#include "output/UploadServers.h"
#include "platform/base/Clock.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/UploadTestServer.h"

namespace fs = std::filesystem;

namespace {

// Runs the e-file commands on a real interview view and checks what the user is asked, which
// worksheet fields are written, which files appear and whether the view goes on to page B. A case
// calls Start to show page A over a cleared worksheet, queues the answers to the coming questions,
// runs one command and pumps messages until idle before it looks at anything. Input reaches the
// commands through the named federal values and, in a few cases, the worksheet's own fields;
// results are read from the fields.
constexpr const char* kPassword = "QWERTYUIOPASD";
// Comes from the SSN that SetUp gives: 123-45-6789 loses its dashes, the first eight digits make
// the name, and the ninth starts the extension, giving 12345678.9ef.
constexpr const char* kEFileName = "12345678.9ef";
// The day SetUp puts on the clock, in the month/day/year form the sent dates are written in.
constexpr const char* kToday = "04/15/2002";

constexpr const char* kBuildFailed =
    "Unable to create electronic return file.\r\n\r\nNote: In order to create and submit an electronic return "
    "file, you must have Internet Explorer 4.0, or later, installed on your computer. To resolve this issue, you "
    "may wish to download and install the latest version of Internet Explorer.";
constexpr const char* kSubmitted =
    "The submission of the return(s) is complete. You will receive E-mail notifications over the next 24-48 "
    "hours, confirming the status of the return(s).";
constexpr const char* kRetry = "Unable to submit e-file.\r\n\r\nWould you like to try submitting again?";
constexpr const char* kNoSendFolder = "Unable to create Send directory.\nPlease verify you have room on your drive.";
constexpr const char* kCopied =
    "E-file(s) successfully created and ready to submit. To submit the e-file(s), just select the Preparer "
    "Menu, then choose Submit E-files.";
constexpr const char* kCopyFailed = "Unable to copy electronic return file to the 'Send' directory.";
constexpr const char* kPasswordPrompt = "Enter the password of the e-file upload account.";

// The federal values the commands read and write, as fields of the e-file
// worksheet: check boxes, then texts.
constexpr const char* kFlags[] = {"EFAlerted", "EFByPass", "Otherma", "EFileFTPOK", "SubmittedEFile", "FedEF",
                                  "FedStateEF", "StateEFOnly", "SentFed", "SentState", "fedef", "PiggyBackN",
                                  "StandAloneCA", "Overridden", "piggybackGA", "standaloneNY"};
// The test of the smaller buttons goes through both lists, so a name added here is also checked
// for being left alone by commands that should not touch it.
constexpr const char* kTexts[] = {"SentFedDate", "SentStateDate", "eftpsspin", "efspsspin",
                                  "eftpbdate", "efspbdate", "efdate", "efefopin"};

// Reads in binary so that files compare byte for byte. A file that cannot be opened reads as an
// empty string, so two missing files would compare equal; existence has to be checked separately.
std::string ReadAll(const CString& path)
{
    std::ifstream in(ToSystemPath(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Turns percent escapes back into bytes: %26 is read as hexadecimal 26, which is 38, the
// ampersand. A percent sign with fewer than two characters after it is copied as it stands.
std::string Decoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two hex digits; the loop's own step then passes the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Owns the document and remembers the one worksheet copy that the cases of a test share. Because
// that copy lives on from case to case, Start has to clear it each time.
class EFilePageCommandTest : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before anything is built on it.
        if (HasFatalFailure())
            return;
        // No secret store: the upload account's password is asked for.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Server addresses and the upload page are kept in this section; it is emptied here and
        // again in TearDown so that no test sees the settings of another.
        theProfile().DeleteSection(ONLINE_SECTION);
        SYSTEMTIME today;
        today.wYear = 2002;
        today.wMonth = 4;
        today.wDay = 15;
        today.wHour = 23;
        CClock::SetLocalTime(today);
        // A new return first: it starts every module's copies anew.
        m_doc = std::make_unique<CTaxDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        FakeFormDef sheet{.name = EFILE_WORKSHEET};
        for (const char* name : kFlags)
            sheet.fields.push_back({.name = name});
        for (const char* name : kTexts)
            sheet.fields.push_back({.name = name, .type = FT_TEXT});
        const uint16_t form = m_fed->AddForm(sheet);
        m_sheet = m_fed->AddCopy(form);
        // Ids start at 1 while the vector starts at 0, hence the id - 1. Naming each field lets
        // the commands find it by name, and m_ids lets the tests do so.
        for (uint16_t id = 1; id <= sheet.fields.size(); ++id) {
            m_fed->NameField(sheet.fields[id - 1].name, form, id);
            // The map tells letter case apart, so FedEF and fedef stay two separate fields.
            m_ids[sheet.fields[id - 1].name] = id;
        }
        // The SSN decides the e-file's name. The service center decides where an upload goes:
        // andover leads to the folder ANDOVER_01_PRV and to the first pair of servers.
        m_fed->namedTexts["TPSSN"] = "123-45-6789";
        m_fed->namedTexts["ServiceCenter"] = "andover";
        // Page A leads to B and nowhere else, so B being current is the sign that a command moved
        // the interview on.
        Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO B\n"}) + Page({.name = "B", .conditions = "TRUE\n"}));
        RemoveFolders();
        m_prompter.Clear();
    }
    // Undoes SetUp from the outside in: the document was made after the base scene and is released
    // before it, and the clock goes back to real time.
    void TearDown() override
    {
        RemoveFolders();
        theProfile().DeleteSection(ONLINE_SECTION);
        CClock::SetVirtual(false);
        m_doc.reset();
        InterviewScene::TearDown();
    }
    static void RemoveFolders()
    {
        // The error code keeps a missing folder from throwing. remove_all also deletes a plain
        // file, which matters after the case that puts one where the Send folder belongs.
        std::error_code ignored;
        fs::remove_all(ToSystemPath(GetEFileFolder()), ignored);
        fs::remove_all(ToSystemPath(GetEFileSendFolder()), ignored);
    }
    // Links the transmitter into the test's folder; without it no e-file can be built, so the
    // tests that need one return early when this is false.
    bool WithTransmitter() { return LinkProgramFiles(m_folder, {"TRANSMIT.so"}); }

    // Page A shown, the worksheet as a new return has it, the federal
    // values read as given and nothing asked yet.
    void Start(const std::map<std::string, int>& flags = {})
    {
        for (const auto& [name, id] : m_ids) {
            FakeField* field = m_sheet->Field(id);
            field->check = 0;
            field->text.clear();
            field->flags = 0;
            // Clearing the recorded calls as well makes Written report only what the command under
            // test did.
            field->calls.clear();
        }
        // The named flags are replaced rather than added to, so a flag from an earlier case cannot
        // leak into this one.
        m_fed->namedFlags.clear();
        for (const auto& [name, value] : flags)
            m_fed->namedFlags[name] = value;
        InterviewPage request;
        request.m_strScript = "IV_USMain";
        request.m_strName = "A";
        // The request is a local whose address travels in the message. The result is checked right
        // here, so the handler has finished with it before it goes out of scope.
        ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request)), 1);
        CTestInput::PumpUntilIdle();
        ASSERT_EQ(Current(), "IV_USMAIN_A");
        m_prompter.Clear();
    }
    bool Continued() const { return Current() == "IV_USMAIN_B"; }
    // Uses at, which throws for a name that is not on the worksheet; the index operator would
    // quietly add it with id 0.
    FakeField* Value(const char* name) { return m_sheet->Field(m_ids.at(name)); }
    int Flag(const char* name) { return Value(name)->check; }
    // Tells a field written with 0 from one never touched. Flag cannot, because Start leaves the
    // checks at 0.
    bool Written(const char* name) { return !Value(name)->calls.empty(); }
    std::string Text(const char* name) { return Value(name)->text; }
    CString EFile() const { return JoinPath(GetEFileFolder(), kEFileName); }
    // Has the same file name as EFile but lies in the Send folder, where e-files wait for a later
    // submission.
    CString Kept() const { return JoinPath(GetEFileSendFolder(), kEFileName); }
    // The questions asked, each its text and message-box type.
    std::vector<std::pair<std::string, UINT>> TakeQuestions()
    {
        // Copies text and type out before clearing the prompter, so the next case begins with an
        // empty record.
        std::vector<std::pair<std::string, UINT>> asked;
        for (const PromptRecord& r : m_prompter.Asked())
            asked.emplace_back(r.text.c_str(), r.type);
        m_prompter.Clear();
        return asked;
    }

    std::unique_ptr<CTaxDoc> m_doc;
    FakeFormCopy* m_sheet = nullptr;
    std::map<std::string, uint16_t> m_ids;
};

using Questions = std::vector<std::pair<std::string, UINT>>;

}  // namespace

// Both commands share one gate: only an alert that is set and not by-passed refuses. A refusal
// sets Otherma, asks nothing and goes on to B, whereas a build that fails shows its message and
// stays on A, which is why Continued has to equal refused.
TEST_F(EFilePageCommandTest, AlertsNotPassedOverRefuseTheEFileQuietly)
{
    // Without the transmitter a build that is tried fails, and says so.
    struct Case {
        int alerted, byPass;
        bool refused;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {0, 1, false}};
    for (void (*command)(CTaxView&) : {&CreateAndSubmitEFile, &CreateEFileForLater}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (command == &CreateAndSubmitEFile ? "at once" : "later")
                                            << " alerted " << c.alerted << " by-pass " << c.byPass);
            Start({{"EFAlerted", c.alerted}, {"EFByPass", c.byPass}});
            // An answer is queued only where a message box is due; a refusal must get by without
            // one.
            if (!c.refused)
                m_prompter.QueueMessageBox(IDOK);
            command(*m_view);
            CTestInput::PumpUntilIdle();
            EXPECT_EQ(Flag("Otherma"), c.refused ? 1 : 0);
            EXPECT_EQ(Continued(), c.refused);
            EXPECT_EQ(TakeQuestions(), (c.refused ? Questions{} : Questions{{kBuildFailed, MB_OK | MB_ICONEXCLAMATION}}));
            // A refusal leaves the sending mark alone; a failed build clears it.
            EXPECT_EQ(Written("EFileFTPOK"), !c.refused);
            EXPECT_EQ(Flag("EFileFTPOK"), 0);
            EXPECT_FALSE(FileExists(EFile()));
        }
    }
}

// Follows a submission through its rounds with a server that fails a set number of attempts. The
// attempt count and the protocol of the file that arrived together show the order in which the
// ways were tried.
TEST_F(EFilePageCommandTest, SubmittingTriesFtpTwiceThenHttpAndAsksBeforeEachRound)
{
    if (!WithTransmitter())
        return;
    struct Case {
        const char* name;
        int failFirst;
        bool refuseActive;
        std::vector<int> retryAnswers;  // to the question after each failed round
        int attempts;
        const char* arrivedBy;          // null: nothing arrived
        int sent;
    };
    // A round has three attempts: FTP in one mode, FTP in the other, then HTTP. Failing 2
    // therefore leaves HTTP to succeed, failing 3 uses up one round and brings the first question,
    // and failing 6 uses up two rounds.
    const Case cases[] = {
        {"the first attempt succeeds", 0, false, {}, 1, "FTP", 1},
        {"FTP in the second mode succeeds, HTTP is never tried", 1, false, {}, 2, "FTP", 1},
        {"HTTP succeeds last", 2, false, {}, 3, "HTTP", 1},
        // Mode 0 is refused, so only a round that begins with mode 1 sends by FTP.
        {"all fail, then Yes sends again beginning with mode 1", 3, true, {IDYES}, 4, "FTP", 1},
        {"all fail twice, then No", 6, false, {IDYES, IDNO}, 6, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadTestServerOptions options;
        options.password = kPassword;
        options.passCode = EF_TRANSMITTER_PASS_CODE;
        options.failFirst = c.failFirst;
        options.refuseActive = c.refuseActive;
        // A new server for each case starts its counts of attempts and logins at zero.
        UploadTestServer server(ToSystemPath(m_folder), options);
        ASSERT_TRUE(server.IsRunning());
        // FTP goes to the endpoint of the HTTP servers and HTTP to the FTP
        // servers' one: set the other way round, no attempt could arrive.
        const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.FtpPort());
        const std::string http = "http://127.0.0.1:" + std::to_string(server.HttpPort());
        theProfile().WriteProfileString(ONLINE_SECTION, EFILE_HTTP_SERVER_1, ftp.c_str());
        theProfile().WriteProfileString(ONLINE_SECTION, EFILE_FTP_SERVER_1, http.c_str());
        // The other centers' servers, paired so that nothing sent there arrives.
        theProfile().WriteProfileString(ONLINE_SECTION, EFILE_HTTP_SERVER_2, http.c_str());
        theProfile().WriteProfileString(ONLINE_SECTION, EFILE_FTP_SERVER_2, ftp.c_str());
        Start();
        // The password is asked for twice in every case and before any retry question. A second
        // round does not ask again, so two answers are enough even for six attempts.
        m_prompter.QueueTextPrompt(TRUE, kPassword);
        m_prompter.QueueTextPrompt(TRUE, kPassword);
        Questions expected = {{kPasswordPrompt, 0}, {kPasswordPrompt, 0}};
        for (const int answer : c.retryAnswers) {
            m_prompter.QueueMessageBox(answer);
            expected.push_back({kRetry, MB_YESNO | MB_ICONQUESTION});
        }
        // The closing message belongs to a submission that succeeded; after a final No the retry
        // question is the last one asked.
        if (c.sent) {
            m_prompter.QueueMessageBox(IDOK);
            expected.push_back({kSubmitted, MB_OK | MB_ICONINFORMATION});
        }
        CreateAndSubmitEFile(*m_view);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(TakeQuestions(), expected);
        EXPECT_EQ(server.Attempts(), c.attempts);
        const std::vector<UploadReceived> received = server.Received();
        // Has to stop the test on a wrong count, since the first entry is read right below.
        ASSERT_EQ(received.size(), c.arrivedBy ? 1u : 0u);
        if (c.arrivedBy) {
            EXPECT_EQ(received[0].protocol, c.arrivedBy);
            EXPECT_EQ(received[0].path, std::string("/ANDOVER_01_PRV/") + kEFileName);
            EXPECT_EQ(received[0].bytes, ReadAll(EFile()));
            EXPECT_TRUE(received[0].sealed);
        }
        // No login was wrong, so the attempts that failed did so because the server was told to
        // fail them and not because of the account.
        EXPECT_EQ(server.WrongLogins(), 0);
        EXPECT_TRUE(Written("EFileFTPOK"));
        EXPECT_EQ(Flag("EFileFTPOK"), c.sent);
        // A submission given up still moves on.
        EXPECT_TRUE(Continued());
    }
}

// Looks at what is recorded when the e-file is copied to the Send folder: the sent marks, their
// dates and the step to page B must appear only if the copy succeeded. The kind of e-file then
// decides whether the federal mark, the state mark or both are set.
TEST_F(EFilePageCommandTest, KeepingForLaterClaimsOnlyACopyThatIsThere)
{
    if (!WithTransmitter())
        return;
    // The state of the Send folder before the command runs.
    enum class Send { none, withOlderCopy, blockedByAFile, copyFails };
    struct Case {
        const char* name;
        const char* kind;
        Send send;
        bool fed, state;  // the values recorded for each return
        int kept;         // "EFileFTPOK": -1 not written
        Questions asked;
    };
    // The two failures differ in EFileFTPOK. If the folder cannot be made, the command stops
    // before writing it, hence -1; if the copy fails, it is written as 0.
    const Case cases[] = {
        {"federal and state", "FedStateEF", Send::none, true, true, 1, {{kCopied, MB_OK | MB_ICONINFORMATION}}},
        {"federal only, over an older copy", "FedEF", Send::withOlderCopy, true, false, 1,
         {{kCopied, MB_OK | MB_ICONINFORMATION}}},
        {"state only", "StateEFOnly", Send::none, false, true, 1, {{kCopied, MB_OK | MB_ICONINFORMATION}}},
        {"the folder cannot be made", "FedStateEF", Send::blockedByAFile, false, false, -1, {{kNoSendFolder, MB_OK}}},
        {"the copy fails", "FedStateEF", Send::copyFails, false, false, 0,
         {{kCopyFailed, MB_OK | MB_ICONEXCLAMATION}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveFolders();
        const CString other = JoinPath(GetEFileSendFolder(), "98765432.1ef");
        if (c.send == Send::blockedByAFile) {
            // A plain file at the folder's path keeps a folder of that name from being made.
            std::ofstream(ToSystemPath(GetEFileSendFolder())) << "not a folder";
        } else if (c.send != Send::none) {
            ASSERT_TRUE(CreateFolder(GetEFileSendFolder()));
            std::ofstream(ToSystemPath(Kept())) << "an older copy";
            // A waiting e-file of some other return, which must outlast both a successful copy and
            // a failed one.
            std::ofstream(ToSystemPath(other)) << "another return's";
        }
        std::unique_ptr<CFileFaultScope> faults;
        if (c.send == Send::copyFails) {
            const CString kept = AbsolutePath(Kept());
            // Fails just the rename onto the kept name, so building the e-file still works. The
            // path is made absolute first because the scope compares whole paths.
            faults = std::make_unique<CFileFaultScope>(
                [kept](FileFault op, const CString& path) { return op == FileFault::rename && path == kept; });
        }
        Start({{c.kind, 1}});
        m_prompter.QueueMessageBox(IDOK);
        CreateEFileForLater(*m_view);
        CTestInput::PumpUntilIdle();
        // Ends the fault before the checks, so that they read the files under normal conditions.
        faults.reset();
        EXPECT_EQ(TakeQuestions(), c.asked);
        const bool copied = c.kept == 1;
        EXPECT_EQ(Flag("SubmittedEFile"), copied ? 1 : 0);
        EXPECT_EQ(Flag("SentFed"), c.fed ? 1 : 0);
        EXPECT_EQ(Flag("SentState"), c.state ? 1 : 0);
        EXPECT_EQ(Text("SentFedDate"), c.fed ? kToday : "");
        EXPECT_EQ(Text("SentStateDate"), c.state ? kToday : "");
        EXPECT_EQ(Written("EFileFTPOK"), c.kept >= 0);
        EXPECT_EQ(Flag("EFileFTPOK"), copied ? 1 : 0);
        // After a failure page A stays up; the interview moves on only when there is a copy to
        // submit later.
        EXPECT_EQ(Continued(), copied);
        // The e-file itself is made whichever way the copy goes.
        EXPECT_TRUE(FileExists(EFile()));
        if (copied) {
            EXPECT_EQ(ReadAll(Kept()), ReadAll(EFile()));
        }
        // The older copy must survive whole, which would not hold if the new one were written
        // straight over it.
        if (c.send == Send::copyFails) {
            EXPECT_EQ(ReadAll(Kept()), "an older copy");
        }
        if (c.send == Send::withOlderCopy || c.send == Send::copyFails) {
            EXPECT_EQ(ReadAll(other), "another return's");
        }
    }
}

// Catches the address handed to the browser and takes it apart: the page comes from the settings
// or else the default, followed by the e-file's path when the SSN yields a file name. The page
// opens and the interview goes on in either case.
TEST_F(EFilePageCommandTest, TheUploadPageIsToldWhereTheEFileLies)
{
    // The data folder and the browser's start, as they were, whichever way the test ends.
    struct Restore {
        bool had = std::getenv("VELTRA_DATA_DIR") != nullptr;
        // Copies the value into a string, because the pointer from getenv may no longer hold once
        // setenv has run.
        std::string data = had ? std::getenv("VELTRA_DATA_DIR") : "";
        ~Restore()
        {
            SetProcessLauncherForTests(nullptr);
            if (had)
                setenv("VELTRA_DATA_DIR", data.c_str(), 1);
            else
                unsetenv("VELTRA_DATA_DIR");
        }
    } restore;
    // Blank, ampersand and hash would each break a query value if they were sent as they are, so
    // this folder name puts the escaping to the test.
    const CString data = JoinPath(m_folder, "Tax data & more #2");
    std::vector<std::vector<CString>> launched;
    // Records the command line and reports success, so no browser is started.
    SetProcessLauncherForTests([&launched](const std::vector<CString>& argv) {
        launched.push_back(argv);
        return TRUE;
    });
    const std::string redirect = std::string(DEFAULT_WEB_SERVER) + "/tax_redirect.asp?link=ASPUPLOAD_PREVIEW_01";
    struct Case {
        const char* name;
        const char* ssn;
        const char* setting;  // null: none
        const char* efile;    // null: no path appended
        bool californiaOnly = false;
    };
    // The last SSN has nine digits but not the 3-2-4 grouping, and so gives no file name.
    // California filed alone changes the ending: 123-45-6789 then gives 12345678.9CA.
    const Case cases[] = {
        {"the maker's page, a folder with a blank, & and #", "123-45-6789", nullptr, kEFileName},
        {"the page of the settings", "123-45-6789", "https://upload.example/page?id=7", kEFileName},
        {"California filed alone", "123-45-6789", nullptr, "12345678.9CA", true},
        {"no SSN", "", "https://upload.example/page?id=7", nullptr},
        {"an SSN no e-file is named after", "12345-6789", nullptr, nullptr},
    };
    setenv("VELTRA_DATA_DIR", ToSystemPath(data).c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theProfile().DeleteSection(ONLINE_SECTION);
        if (c.setting)
            theProfile().WriteProfileString(ONLINE_SECTION, UPLOAD_PAGE_KEY, c.setting);
        m_fed->namedTexts["TPSSN"] = c.ssn;
        launched.clear();
        Start({{"StateEFOnly", c.californiaOnly ? 1 : 0}});
        // Set after Start, which clears the worksheet's fields. StateEFOnly goes in as a named
        // federal value, this one as the field itself.
        Value("StandAloneCA")->check = c.californiaOnly ? 1 : 0;
        OpenUploadPage(*m_view);
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(Continued());
        ASSERT_EQ(launched.size(), 1u);
        // The command line has two parts, the program and the address; the size is asserted
        // because the second is read next.
        ASSERT_EQ(launched[0].size(), 2u);
        const std::string address = launched[0][1].c_str();
        const std::string page = c.setting ? c.setting : redirect;
        if (!c.efile) {
            EXPECT_EQ(address, page);
            continue;
        }
        // The path can be joined with an ampersand because both pages used here already carry a
        // query, the default one link= and the other id=.
        const std::string prefix = page + "&path=";
        ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
        const std::string value = address.substr(prefix.size());
        // Checked before decoding, since an unescaped character would come through Decoded
        // unchanged and the comparison after it would still hold.
        EXPECT_EQ(value.find_first_of(" &#"), std::string::npos) << value;
        EXPECT_EQ(Decoded(value), ToSystemPath(JoinPath(JoinPath(data, EFILE_FOLDER), c.efile)));
    }
}

// Each row lists just what its command changes. Both lists of names are then gone through in full,
// so a field written by mistake fails the test as surely as one left out.
TEST_F(EFilePageCommandTest, TheSmallerButtonsRecordTheirChoiceAndMoveOn)
{
    struct Case {
        const char* name;
        void (*command)(CTaxView&);
        std::vector<const char*> set;      // flags that become 1
        std::vector<const char*> emptied;  // texts written empty
        bool overridden = false;           // some federal field is overridden
    };
    // Both PIN buttons empty the same five texts, and choosing the PIN also empties efefopin.
    // Cancelling the piggyback sets fedef and must leave the separate field FedEF at 0.
    const Case cases[] = {
        {"cancel piggyback", &CancelPiggybackFiling, {"fedef", "PiggyBackN"}, {}},
        {"state e-file", &ContinueStateEFile, {}, {}},
        {"California stand-alone", &ChooseCaliforniaStandAlone, {"StandAloneCA"}, {}},
        {"qualifies, nothing overridden", &CheckEFileQualifies, {}, {}},
        {"qualifies, a field overridden", &CheckEFileQualifies, {"Overridden"}, {}, true},
        {"check states", &CheckEFileStates, {}, {}},
        {"self-select PIN agreed", &AgreeSelfSelectPin, {}, {"eftpsspin", "efspsspin", "eftpbdate", "efspbdate", "efdate"}},
        {"self-select PIN chosen", &ChooseSelfSelectPin, {},
         {"efefopin", "eftpsspin", "efspsspin", "eftpbdate", "efspbdate", "efdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // A text that is already empty could not show whether a command emptied it, so all of them
        // start with a value.
        for (const char* name : kTexts)
            Value(name)->text = "kept";
        // Marks one field as overridden, after Start has cleared the flags. CheckEFileQualifies
        // has to find it and set Overridden.
        if (c.overridden)
            Value("efdate")->flags |= FF_OVERRIDDEN;
        c.command(*m_view);
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(Continued());
        EXPECT_TRUE(TakeQuestions().empty());
        for (const char* name : kFlags) {
            // Compares as strings; comparing the two pointers would compare addresses instead of
            // names.
            const bool set = std::find_if(c.set.begin(), c.set.end(), [&](const char* s) { return std::string(s) == name; }) != c.set.end();
            EXPECT_EQ(Flag(name), set ? 1 : 0) << name;
        }
        for (const char* name : kTexts) {
            const bool emptied = std::find_if(c.emptied.begin(), c.emptied.end(), [&](const char* s) { return std::string(s) == name; }) != c.emptied.end();
            EXPECT_EQ(Text(name), emptied ? "" : "kept") << name;
            if (emptied) {
                // An emptied text must also be marked as entered by the user, not merely be blank.
                EXPECT_TRUE(Value(name)->TestFlags(FF_USERENTERED)) << name;
            }
        }
    }
}

namespace {

// Georgia (a piggyback state) and New York (a stand-alone one) loaded
// beside California, each in the return only when a case puts it there.
class EFileStateKindTest : public EFilePageCommandTest {
protected:
    std::vector<std::string> States() const override { return {"CA", "GA", "NY"}; }
    CTaxModule* State(const char* id) const
    {
        // The list counts from 1 and the states begin at 2, after the federal module. A state that
        // is not loaded gives null, so the test asserts Georgia and New York before it uses them.
        for (int i = 2; i <= theModuleList.GetCount(); ++i)
            if (theModuleList.GetModule(static_cast<WORD>(i))->GetId() == id)
                return theModuleList.GetModule(static_cast<WORD>(i));
        return nullptr;
    }
};

}  // namespace

TEST_F(EFileStateKindTest, TheFirstStateInTheReturnGivesItsKind)
{
    ASSERT_NE(State("GA"), nullptr);
    ASSERT_NE(State("NY"), nullptr);
    struct Case {
        const char* name;
        std::vector<const char*> inReturn;
        const char* kind;    // null: neither federal-and-state nor state-only
        const char* choice;  // null: none made
    };
    // Georgia's choice needs the federal and state kind, while New York's is made for either kind.
    // With both states in the return, or with no state e-file chosen, neither mark is set.
    const Case cases[] = {
        {"Georgia, federal and state", {"GA"}, "FedStateEF", "piggybackGA"},
        {"Georgia, state only", {"GA"}, "StateEFOnly", nullptr},
        {"New York, state only", {"NY"}, "StateEFOnly", "standaloneNY"},
        {"New York, federal and state", {"NY"}, "FedStateEF", "standaloneNY"},
        {"two e-file states", {"GA", "NY"}, "FedStateEF", nullptr},
        {"no state e-file chosen", {"GA"}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modules are shared by the cases, so all three states are taken out first; one left
        // from the case before would change which state is found.
        for (const char* id : {"CA", "GA", "NY"})
            State(id)->SetInReturn(FALSE);
        for (const char* id : c.inReturn)
            State(id)->SetInReturn(TRUE);
        std::map<std::string, int> flags;
        // Without a kind the map stays empty, and Start then leaves both FedStateEF and
        // StateEFOnly unset.
        if (c.kind)
            flags[c.kind] = 1;
        Start(flags);
        RecordStateEFileKind(*m_view);
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(Continued());
        // Both marks are checked in each case, so setting the wrong state's choice fails as well
        // as setting none.
        for (const char* choice : {"piggybackGA", "standaloneNY"}) {
            const bool made = c.choice && std::string(c.choice) == choice;
            EXPECT_EQ(Flag(choice), made ? 1 : 0) << choice;
            EXPECT_EQ(Value(choice)->TestFlags(FF_USERENTERED) != 0, made) << choice;
        }
    }
}

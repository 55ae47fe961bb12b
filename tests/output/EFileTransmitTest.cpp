// The upload endpoints of the service centers and the transmitter's four
// operations, each in a load of its own, on the fake transmitter.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/EFileTransmit.h"
#include "output/UploadServers.h"
#include "platform/base/File.h"
#include "platform/base/Library.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "tests/support/FakeModules.h"

namespace {

// Tests two layers of e-file sending without a network: finding the server, folder, account and
// password for a service center, and the four transmitter calls against a fake TRANSMIT.so. The
// settings section is emptied before and after each test, so a test starts with no server set and
// writes the ones it needs. Password questions go to a scripted prompter, and one that was not
// queued fails the test. The transmitter test sets up the fake library for each case, makes all
// four calls and then reads the fake's event log to see what reached the library.
class EFileTransmitTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        // No secret store: the password is asked for each time.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        theProfile().DeleteSection(ONLINE_SECTION);
        // ADD_FAILURE does not stop the test, so the text of an unexpected question is reported
        // and the later checks still run.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        theProfile().DeleteSection(ONLINE_SECTION);
        FakeModuleTest::TearDown();
    }
    CScriptedPrompter m_prompter;
    // Declared after m_prompter, so it is destroyed first and never holds a pointer to a prompter
    // that is gone.
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

TEST_F(EFileTransmitTest, CentersChooseTheirServerAndFolder)
{
    // Four different names, so that a mix-up of the server number or of the protocol shows in the
    // host comparison.
    theProfile().WriteProfileString(ONLINE_SECTION, EFILE_FTP_SERVER_1, "ftp1.example");
    theProfile().WriteProfileString(ONLINE_SECTION, EFILE_FTP_SERVER_2, "ftp2.example");
    theProfile().WriteProfileString(ONLINE_SECTION, EFILE_HTTP_SERVER_1, "http1.example");
    theProfile().WriteProfileString(ONLINE_SECTION, EFILE_HTTP_SERVER_2, "http2.example");
    struct Case {
        const char* center;
        const char* ftpHost;
        const char* httpHost;
        const char* folder;
    };
    // The mixed spellings show that the case of the center's name does not matter, while the
    // folder comes out in capitals: "austin" gives AUSTIN_01_PRV. An empty or unknown name falls
    // back to Ogden's folder and the second server.
    const Case cases[] = {
        {"ANDOVER", "ftp1.example", "http1.example", "ANDOVER_01_PRV"},
        {"austin", "ftp2.example", "http2.example", "AUSTIN_01_PRV"},
        {"Cincinnati", "ftp1.example", "http1.example", "CINCINNATI_01_PRV"},
        {"MEMPHIS", "ftp1.example", "http1.example", "MEMPHIS_01_PRV"},
        {"Ogden", "ftp2.example", "http2.example", "OGDEN_01_PRV"},
        {"", "ftp2.example", "http2.example", "OGDEN_01_PRV"},
        {"Boston", "ftp2.example", "http2.example", "OGDEN_01_PRV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center);
        // Filled with "x" so that an output the function leaves untouched cannot pass for one it
        // has set.
        CString host = "x", folder = "x", account = "x", password = "x";
        // One answer is queued before each lookup because both ask anew; seven centers with two
        // lookups each make fourteen questions.
        m_prompter.QueueTextPrompt(TRUE, "SECRETWORD");
        GetFtpUploadServer(c.center, host, folder, account, password);
        EXPECT_STREQ(host, c.ftpHost);
        EXPECT_STREQ(folder, c.folder);
        EXPECT_STREQ(account, "EFFTPUPLOADER");
        EXPECT_STREQ(password, "SECRETWORD");
        m_prompter.QueueTextPrompt(TRUE, "SECRETWORD");
        GetHttpUploadServer(c.center, host, folder, account, password);
        EXPECT_STREQ(host, c.httpHost);
        EXPECT_STREQ(folder, c.folder);
    }
    // The password is asked for, never taken from a setting.
    for (const PromptRecord& asked : m_prompter.Asked()) {
        EXPECT_EQ(asked.kind, PromptKind::textPrompt);
        EXPECT_TRUE(asked.password);
    }
}

TEST_F(EFileTransmitTest, AServerNotSetFailsAtOnceWithoutAskingThePassword)
{
    CString host = "x", folder = "x", account = "x", password = "x";
    GetHttpUploadServer("ANDOVER", host, folder, account, password);
    // The host and password must come back empty, not as the "x" they went in with. The folder
    // depends on the center alone and is filled in even without a server.
    EXPECT_STREQ(host, "");
    EXPECT_STREQ(folder, "ANDOVER_01_PRV");
    EXPECT_STREQ(password, "");
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(EFileTransmitTest, EachOperationLoadsTheTransmitterOnceAndLeavesNothingLoaded)
{
    struct Case {
        const char* name;
        bool installed = true;
        bool withoutExports = false;
        FakeFailure failure = FakeFailure::None;
        int32_t answer = 0;
    };
    // Rows leave out trailing members and get the defaults. Only the last row has a nonzero
    // answer, so the other six must all return FALSE, wherever the load or the operation stops.
    const Case cases[] = {
        {"no library", false},
        {"no export", true, true},
        {"another version", true, false, FakeFailure::PrintVersion},
        {"no object", true, false, FakeFailure::NoPrintManager},
        {"Initialize refusing", true, false, FakeFailure::PrintInitialize},
        {"operation failing", true, false, FakeFailure::None, 0},
        {"operation succeeding", true, false, FakeFailure::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The library of the previous case is removed first; otherwise the "no library" state
        // would depend on the order of the rows.
        RemoveFile(LibraryPath("TRANSMIT.so"));
        if (c.installed)
            InstallComponent("TRANSMIT.so", c.withoutExports);
        FakeSetup("TRANSMIT") = {};
        FakeSetup("TRANSMIT").failure = c.failure;
        FakeSetup("TRANSMIT").transmitterAnswer = c.answer;
        // Cleared after the set-up and before the calls, so that the counts below belong to this
        // case alone.
        FakeEvents().clear();
        CString remote = "ANDOVER_01_PRV/12345678.9ef";
        const BOOL expected = c.answer ? TRUE : FALSE;
        EXPECT_EQ(TransmitConvertFile("/in", "/out"), expected);
        EXPECT_EQ(TransmitSealFile("/in2", "/out2"), expected);
        // The remote path goes in as a variable, and the check after the calls shows that it still
        // holds the same text.
        EXPECT_EQ(TransmitFtpUpload("/ef", remote, "http1.example", "EFFTPUPLOADER", "PW", 1), expected);
        EXPECT_EQ(TransmitHttpUpload(1, "/ef", "12345678.9ef", "ftp1.example", "ANDOVER_01_PRV", "EFFTPUPLOADER", "PW"),
                  expected);
        EXPECT_STREQ(remote, "ANDOVER_01_PRV/12345678.9ef");
        if (c.installed) {
            // No handle may remain after four calls, including when the load was given up halfway.
            EXPECT_EQ(GetModuleHandle(LibraryPath("TRANSMIT.so")), nullptr);
        }
        if (c.failure == FakeFailure::None && c.installed && !c.withoutExports) {
            std::vector<std::string> operations;
            // Keeps only the operations: events about the file TRANSMIT.so are dropped by their
            // prefix, and those without arguments, such as TRANSMIT.Initialize, because they
            // contain no space.
            for (const std::string& event : FakeEvents())
                if (event.rfind("TRANSMIT.", 0) == 0 && event.rfind("TRANSMIT.so", 0) != 0 &&
                    event.find(' ') != std::string::npos)
                    operations.push_back(event);
            // The seal operation gets the pass code ahead of the two paths, although the caller
            // passed only the paths.
            const std::vector<std::string> expectedOps = {
                "TRANSMIT.ConvertFile /in|/out",
                std::string("TRANSMIT.SealFile ") + EF_TRANSMITTER_PASS_CODE + "|/in2|/out2",
                "TRANSMIT.FtpUpload /ef|ANDOVER_01_PRV/12345678.9ef|http1.example|EFFTPUPLOADER|PW|1",
                "TRANSMIT.HttpUpload 1|/ef|12345678.9ef|ftp1.example|ANDOVER_01_PRV|EFFTPUPLOADER|PW",
            };
            EXPECT_EQ(operations, expectedOps);
            // One Initialize for each of the four operations: none of them reuses the load of the
            // one before.
            EXPECT_EQ(std::count(FakeEvents().begin(), FakeEvents().end(), "TRANSMIT.Initialize"), 4);
        }
    }
}

// Sending a sealed e-file through the stand-in transmitter to our own
// upload servers on loopback: FTP passive and active, HTTP, plain and TLS,
// and every way a transfer is to fail.
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/module/EFTransmitter.h"
#include "output/EFileTransmit.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "tests/support/FakeModules.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/UploadTestServer.h"

namespace fs = std::filesystem;

namespace {

// Seals a small file and sends it by FTP and HTTP to a local upload server, then compares what
// arrived with the sealed bytes, or checks that nothing did. The fixture links the transmitter
// library, seals the file and keeps the result in m_bytes; the tests return early when that is
// empty. A test takes the common server options, adds its own conditions and only then starts the
// server, because the port and the CA file come from the running server. The CA file is passed on
// in the environment variable VELTRA_CA_FILE, which is removed after each test.
constexpr const char* kPassword = "QWERTYUIOPASD";

class EFileUploadTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        // Without the library m_bytes stays empty, and each test returns at its first check
        // without a failure. A failed seal is different: the fatal assertion below keeps the test
        // body from running at all.
        if (!LinkProgramFiles(m_folder, {"TRANSMIT.so"}))
            return;
        m_plain = JoinPath(m_folder, "plain.txt");
        m_efile = JoinPath(m_folder, "12345678.9ef");
        // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
        // and closed before the seal reads the file.
        std::ofstream(ToSystemPath(m_plain)) << "VELTRA 2001 E-FILE\nAPPDATA 32303031\n";
        ASSERT_TRUE(TransmitSealFile(m_plain, m_efile));
        std::ifstream in(ToSystemPath(m_efile), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        m_bytes = bytes.str();
    }
    void TearDown() override
    {
        unsetenv("VELTRA_CA_FILE");
        FakeModuleTest::TearDown();
    }
    // The pass code is the one TransmitSealFile seals with, so the server can tell whether what it
    // received is a sealed file.
    UploadTestServerOptions Options() const
    {
        UploadTestServerOptions options;
        options.password = kPassword;
        options.passCode = EF_TRANSMITTER_PASS_CODE;
        return options;
    }
    static std::string Host(const char* scheme, uint16_t port)
    {
        return std::string(scheme) + "127.0.0.1:" + std::to_string(port);
    }
    // FTP takes folder and file name as one remote path. Mode 1 is passive and 0 active. The
    // temporary made by Host() lives until the call returns, so its c_str() stays valid.
    bool Ftp(UploadTestServer& server, const char* scheme, int mode, const char* password = kPassword)
    {
        return TransmitFtpUpload(m_efile, "ANDOVER_01_PRV/12345678.9ef", Host(scheme, server.FtpPort()).c_str(),
                                 "EFFTPUPLOADER", password, mode) != FALSE;
    }
    // HTTP takes the file name and the folder as separate arguments, with the host between them;
    // the server must still see the same path as for FTP.
    bool Http(UploadTestServer& server, const char* scheme, const char* password = kPassword)
    {
        return TransmitHttpUpload(1, m_efile, "12345678.9ef", Host(scheme, server.HttpPort()).c_str(),
                                  "ANDOVER_01_PRV", "EFFTPUPLOADER", password) != FALSE;
    }

    CString m_plain;
    CString m_efile;
    std::string m_bytes;
};

}  // namespace

TEST_F(EFileUploadTest, EachWayArrivesWholeAndSealed)
{
    if (m_bytes.empty())
        return;
    struct Case {
        const char* name;
        bool tls;
        const char* scheme;
        bool http;
        int mode;
    };
    const Case cases[] = {
        {"FTP passive, plain", false, "ftp://", false, 1},
        {"FTP active, plain", false, "ftp://", false, 0},
        {"FTP passive, TLS", true, "", false, 1},
        {"FTP active, TLS", true, "ftps://", false, 0},
        {"HTTP, plain", false, "http://", true, 1},
        {"HTTP, TLS", true, "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadTestServerOptions options = Options();
        options.tls = c.tls;
        // Only the mode asked for works.
        options.refusePassive = c.mode == 0;
        // HTTP rows carry mode 1 only to fill the column, so they are kept from setting this FTP
        // switch.
        options.refuseActive = c.mode == 1 && !c.http;
        // A new server for each case, so the list of received files starts empty.
        UploadTestServer server(ToSystemPath(m_folder), options);
        ASSERT_TRUE(server.IsRunning());
        // The last argument lets setenv replace the value of the previous case, whose server is
        // already gone.
        setenv("VELTRA_CA_FILE", server.CaFile().c_str(), 1);
        // An older libcurl would send an active data connection in the
        // clear: the transmitter refuses it and nothing arrives.
        const bool refused = c.tls && !c.http && c.mode == 0 && curl_version_info(CURLVERSION_NOW)->version_num < 0x080000;
        // The version number holds one byte each for major, minor and patch: 7.88.1 is 0x075801,
        // below 0x080000, so there the active TLS row must fail. From 8.0.0 on it must succeed
        // like the others.
        EXPECT_EQ(c.http ? Http(server, c.scheme) : Ftp(server, c.scheme, c.mode), !refused);
        const auto received = server.Received();
        if (refused) {
            EXPECT_TRUE(received.empty());
            continue;
        }
        // Fatal, because the lines below index the first element.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].protocol, c.http ? "HTTP" : "FTP");
        EXPECT_EQ(received[0].path, "/ANDOVER_01_PRV/12345678.9ef");
        // Compares the whole content, so a cut-off or converted transfer fails even when the call
        // reported success.
        EXPECT_EQ(received[0].bytes, m_bytes);
        EXPECT_TRUE(received[0].sealed);
    }
}

TEST_F(EFileUploadTest, RefusedTransfersFail)
{
    if (m_bytes.empty())
        return;
    using Answer = UploadTestServerOptions::Answer;
    struct Case {
        const char* name;
        bool tls = false;
        bool http = true;
        const char* password = kPassword;
        Answer answer = Answer::right;
        bool otherCa = false;
        bool otherName = false;
    };
    // Each row changes one thing from a transfer that would succeed, so the failure can be put
    // down to that one thing.
    const Case cases[] = {
        {"HTTP, a wrong password", false, true, "WRONGPASSWORD"},
        {"FTP, a wrong password", false, false, "WRONGPASSWORD"},
        {"HTTP, the answer names another size", false, true, kPassword, Answer::wrongSize},
        {"HTTP, the answer names another hash", false, true, kPassword, Answer::wrongHash},
        {"HTTP, another CA's certificate", true, true, kPassword, Answer::right, true},
        {"FTP, another CA's certificate", true, false, kPassword, Answer::right, true},
        {"HTTP, another name's certificate", true, true, kPassword, Answer::right, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadTestServerOptions options = Options();
        options.tls = c.tls;
        options.answer = c.answer;
        options.otherCa = c.otherCa;
        options.otherName = c.otherName;
        UploadTestServer server(ToSystemPath(m_folder), options);
        ASSERT_TRUE(server.IsRunning());
        setenv("VELTRA_CA_FILE", server.CaFile().c_str(), 1);
        // TLS rows use the bare host for both protocols; plain rows must name theirs.
        const char* scheme = c.tls ? "" : (c.http ? "http://" : "ftp://");
        EXPECT_FALSE(c.http ? Http(server, scheme, c.password) : Ftp(server, scheme, 1, c.password));
        // Compares pointers, not text. That is enough because a row holds either kPassword itself
        // or another literal.
        if (c.password != kPassword) {
            // Shows that the server got as far as the login and turned it down, so the transfer
            // did not fail for some other reason.
            EXPECT_GT(server.WrongLogins(), 0);
        }
        // With a wrong size or hash the fault lies in the server's answer about the file, so the
        // list of received files is not checked for those two rows.
        if (c.answer == Answer::right) {
            EXPECT_TRUE(server.Received().empty());
        }
    }
}

TEST_F(EFileUploadTest, AFailedFirstAttemptLeavesTheSecondToSucceed)
{
    if (m_bytes.empty())
        return;
    for (const bool http : {false, true}) {
        SCOPED_TRACE(http ? "HTTP" : "FTP");
        UploadTestServerOptions options = Options();
        // The counter belongs to the server, so both attempts below must go to the same one: the
        // first is failed, the second let through.
        options.failFirst = 1;
        UploadTestServer server(ToSystemPath(m_folder), options);
        ASSERT_TRUE(server.IsRunning());
        const char* scheme = http ? "http://" : "ftp://";
        EXPECT_FALSE(http ? Http(server, scheme) : Ftp(server, scheme, 1));
        // The second FTP attempt is active after a passive first one, so a failure in one mode
        // must not hinder the other.
        EXPECT_TRUE(http ? Http(server, scheme) : Ftp(server, scheme, 0));
        // Exactly one file: the failed attempt must not be counted as received.
        EXPECT_EQ(server.Received().size(), 1u);
    }
}

TEST_F(EFileUploadTest, PlainTransferToAnAddressBeyondLoopbackIsRefusedBeforeAnySocket)
{
    if (m_bytes.empty())
        return;
    // 192.0.2.1 is for documentation only: a socket there would wait for
    // the connect timeout, a refusal comes at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TransmitHttpUpload(1, m_efile, "12345678.9ef", "http://192.0.2.1", "ANDOVER_01_PRV", "EFFTPUPLOADER",
                                    kPassword));
    EXPECT_FALSE(TransmitFtpUpload(m_efile, "ANDOVER_01_PRV/12345678.9ef", "ftp://192.0.2.1", "EFFTPUPLOADER",
                                   kPassword, 1));
    // The limit covers both calls together. The steady clock is used because it does not jump when
    // the system time is set.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Hosts of another shape are refused as they stand.
    for (const char* host : {"gopher://127.0.0.1", "127.0.0.1:0", "127.0.0.1:99999", "a b", "", "[::1"})
        EXPECT_FALSE(TransmitHttpUpload(1, m_efile, "12345678.9ef", host, "ANDOVER_01_PRV", "EFFTPUPLOADER",
                                        kPassword))
            << host;
    // A folder or file name that would climb out of the upload folder.
    UploadTestServer server(ToSystemPath(m_folder), Options());
    ASSERT_TRUE(server.IsRunning());
    // Host, port, folder and password are all good here, so only the name ".." can be the reason
    // for the refusal. The server runs so that a file which did get through would show in its
    // list.
    EXPECT_FALSE(TransmitHttpUpload(1, m_efile, "..", Host("http://", server.HttpPort()).c_str(), "ANDOVER_01_PRV",
                                    "EFFTPUPLOADER", kPassword));
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(EFileUploadTest, ThePasswordIsInNoFileNorOnStandardError)
{
    if (m_bytes.empty())
        return;
    UploadTestServer server(ToSystemPath(m_folder), Options());
    ASSERT_TRUE(server.IsRunning());
    // Lies in m_folder, one of the folders searched below, so the captured error output is
    // searched along with the other files.
    const std::string errPath = ToSystemPath(JoinPath(m_folder, "stderr.txt"));
    // Text already buffered must go to the real standard error before the switch; the second flush
    // does the same for the file before the switch back.
    fflush(stderr);
    // The switch is made on the descriptor, so it also catches what a loaded library writes. The
    // copy kept here is the only way back to the original.
    const int saved = dup(2);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    const bool ftp = Ftp(server, "ftp://", 1);
    const bool http = Http(server, "http://");
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(err);
    // Checked only after standard error is restored. Both transfers must succeed, or the search
    // could pass merely because the password was never used.
    EXPECT_TRUE(ftp);
    EXPECT_TRUE(http);
    for (const CString& folder : {ConfigFolder(), DataFolder(), m_folder}) {
        // With an error code the iterator for a folder that cannot be opened is simply at its end,
        // so a missing folder is passed over instead of throwing.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(ToSystemPath(folder), error)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            EXPECT_EQ(bytes.str().find(kPassword), std::string::npos) << entry.path();
        }
    }
}

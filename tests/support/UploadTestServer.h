// Our own upload servers for the e-file tests: HTTP/1.1 (PUT) and FTP on
// 127.0.0.1, each on a port of its own chosen by the system, plain or TLS
// by a test CA made for the purpose. They check the account, the password
// and the e-file's seal, and fail when told: the first attempts, a data
// mode, or with an answer that names the wrong size or hash. A connection
// that says nothing for a few seconds is dropped, so no test can hang.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct UploadTestServerOptions {
    bool tls = false;
    std::string account = "EFFTPUPLOADER";
    std::string password;
    std::string passCode;     // the seal's key
    int failFirst = 0;        // attempts refused before the first accepted
    bool refusePassive = false;
    bool refuseActive = false;
    enum class Answer { right, wrongSize, wrongHash } answer = Answer::right;
    bool otherCa = false;       // the certificate is signed by a CA nobody trusts
    bool otherName = false;     // the certificate names another host
};

struct UploadReceived {
    std::string protocol;  // "HTTP" or "FTP"
    std::string path;      // "/ANDOVER_01_PRV/12345678.9ef"
    std::string bytes;
    bool sealed = false;   // the last line seals the rest with the pass code
};

class UploadTestServer {
public:
    // The CA's certificate and the servers' key and certificates are
    // written to the folder; CaFile() is what the client is to trust.
    UploadTestServer(const std::string& folder, UploadTestServerOptions options);
    ~UploadTestServer();
    UploadTestServer(const UploadTestServer&) = delete;
    UploadTestServer& operator=(const UploadTestServer&) = delete;

    bool IsRunning() const { return m_running; }
    uint16_t HttpPort() const { return m_httpPort; }
    uint16_t FtpPort() const { return m_ftpPort; }
    const std::string& CaFile() const { return m_caFile; }
    // Whole uploads accepted so far, and the attempts refused for a wrong
    // account or password.
    std::vector<UploadReceived> Received();
    int WrongLogins() const { return m_wrongLogins; }
    int Attempts() const { return m_attempts; }

    struct Impl;

private:
    void Serve();

    UploadTestServerOptions m_options;
    std::string m_caFile;
    std::unique_ptr<Impl> m_impl;
    uint16_t m_httpPort = 0;
    uint16_t m_ftpPort = 0;
    bool m_running = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_wrongLogins{0};
    std::atomic<int> m_attempts{0};
    std::mutex m_mutex;
    std::vector<UploadReceived> m_received;
    std::thread m_thread;
};

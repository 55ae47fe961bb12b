// A print server of the test's own: cupsd in the foreground from a
// temporary server root, on a free loopback port, with one raw queue whose
// device is a file of the test. While it runs, CUPS_SERVER points this
// process at it, and so Qt's printer support, which asks the CUPS library.
#pragma once

#include <sys/types.h>

#include <string>

class CCupsTestServer {
public:
    CCupsTestServer() = default;
    // Stops the server and puts CUPS_SERVER back as it was.
    ~CCupsTestServer();
    CCupsTestServer(const CCupsTestServer&) = delete;
    CCupsTestServer& operator=(const CCupsTestServer&) = delete;

    // FALSE, with the reason in Why(), when cupsd is not installed or does
    // not come up.
    bool Start();
    void Stop();
    const std::string& Why() const { return m_why; }

    const std::string& QueueName() const { return m_queue; }
    // The file the queue prints into.
    const std::string& DevicePath() const { return m_device; }
    // The bytes of the job the queue printed once it is complete (a PDF,
    // its end marker written); empty when none came within the seconds.
    std::string WaitForJob(int seconds = 30) const;
    // What cupsd logged, for a failure's message.
    std::string Log() const;

private:
    bool Fail(const std::string& why);

    std::string m_why;
    std::string m_root;    // the temporary folder everything lives in
    std::string m_queue = "VeltraTest";
    std::string m_device;
    int m_port = 0;
    pid_t m_pid = -1;
    bool m_hadServer = false;
    std::string m_oldServer;
};

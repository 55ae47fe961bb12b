/*
 * Runs an upload server on loopback that speaks enough HTTP and FTP to receive files, in the clear
 * or over TLS. The constructor makes fresh certificates, opens a listening socket for each
 * protocol and starts one thread; when a step fails it returns before the thread exists. The
 * thread polls both sockets and serves one connection at a time to its end. Finished uploads go
 * into a list under a mutex, and attempts and wrong logins are counted in atomics, so a test can
 * look while the server runs. The options select the failures a client is to meet.
 */
#include "tests/support/UploadTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

// Limits a single wait, for a connection or for one socket read or write, not a whole transfer.
constexpr int kIdleSeconds = 5;

std::string Hex(const unsigned char* data, unsigned length)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        // The high half comes first: byte 0xA7 becomes "a7".
        text += hex[data[i] >> 4];
        text += hex[data[i] & 15];
    }
    return text;
}

std::string Sha256(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

// Tells whether the last line is the seal of everything above it: an HMAC-SHA256 under the pass
// code over the preceding bytes, their final newline included. Text without a closing newline, or
// with a single line, counts as unsealed.
bool IsSealed(const std::string& passCode, const std::string& text)
{
    if (text.size() < 2 || text.back() != '\n')
        return false;
    // Starts before the closing newline to find the one that ends the line above. In "a\nS\n" the
    // search begins at index 2 and stops at 1, so the body is "a\n" and the seal line begins at
    // index 2. The size check above keeps the subtraction from wrapping.
    const size_t start = text.rfind('\n', text.size() - 2);
    if (start == std::string::npos)
        return false;
    const std::string body = text.substr(0, start + 1);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_sha256(), passCode.data(), static_cast<int>(passCode.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &length);
    return text.substr(start + 1) == "SEAL HMAC-SHA256 " + Hex(mac, length) + "\n";
}

std::string Base64Decode(const std::string& text)
{
    // Four characters decode to three bytes, with one group to spare: 8 characters reserve 9
    // bytes.
    std::string out((text.size() / 4 + 1) * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return {};
    out.resize(static_cast<size_t>(n));
    // EVP_DecodeBlock counts padding as zero bytes, so one byte comes off for each closing equals
    // sign. "YQ==" decodes to three bytes, loses two and leaves "a".
    size_t pad = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        ++pad;
    out.resize(out.size() - std::min(pad, out.size()));
    return out;
}

// A key and a certificate signed by the issuer (itself when null).
struct Credential {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    // Both calls accept null, so a half-made credential is released like a whole one. A credential
    // must not be copied, since each copy would free the same pointers.
    ~Credential()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Fills the credential with a new key and a certificate. Without an issuer it becomes a
// self-signed authority and the alternative names go unused; with one it becomes a server
// certificate and the names are required. On failure it may be partly filled, and its destructor
// cleans up.
bool MakeCredential(Credential& out, const char* commonName, const Credential* issuer, const char* altNames)
{
    out.key = EVP_EC_gen("P-256");
    out.cert = X509_new();
    if (!out.key || !out.cert)
        return false;
    // X.509 counts versions from zero: 2 means version 3, which extensions require.
    X509_set_version(out.cert, 2);
    // Shared by all calls, so the authorities and the server get different serial numbers.
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(out.cert), serial++);
    // Beginning an hour in the past keeps a slightly slow clock from finding the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.cert), 3600 * 24);
    X509_set_pubkey(out.cert, out.key);
    X509_NAME* name = X509_get_subject_name(out.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(out.cert, issuer ? X509_get_subject_name(issuer->cert) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer->cert : out.cert, out.cert, nullptr, nullptr, 0);
    auto add = [&](int nid, const char* value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext)
            return false;
        // The certificate stores a copy, so the extension made here is still ours to free.
        X509_add_ext(out.cert, ext, -1);
        X509_EXTENSION_free(ext);
        return true;
    };
    if (!issuer) {
        if (!add(NID_basic_constraints, "critical,CA:TRUE") || !add(NID_key_usage, "critical,keyCertSign,cRLSign"))
            return false;
    } else if (!add(NID_subject_alt_name, altNames) || !add(NID_basic_constraints, "CA:FALSE")) {
        return false;
    }
    // Signing comes last because the signature covers every field and extension set above.
    return X509_sign(out.cert, issuer ? issuer->key : out.key, EVP_sha256()) > 0;
}

// Opens a listening socket on loopback and reports its port, or returns -1 and leaves the port
// untouched. The address asks for port 0, so bind takes a free one and getsockname reads back
// which.
int Listen(uint16_t* port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits for a connection on the listening socket for at most the idle time.
int AcceptWithin(int listener)
{
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, kIdleSeconds * 1000) != 1)
        return -1;
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        timeval idle{kIdleSeconds, 0};
        // Keeps a silent client from holding the server's one thread for good.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    }
    return fd;
}

// One connection, plain or (after StartTls) TLS.
class Channel {
public:
    // Takes over the descriptor and closes it on destruction.
    explicit Channel(int fd) : m_fd(fd) {}
    ~Channel()
    {
        if (m_ssl) {
            // The TLS farewell needs the socket, so it goes before the close. SSL_free does not
            // close a descriptor given by SSL_set_fd.
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool StartTls(SSL_CTX* ctx)
    {
        // From here on reads and writes go through TLS even if the handshake fails, so callers
        // give up the channel on false.
        m_ssl = SSL_new(ctx);
        SSL_set_fd(m_ssl, m_fd);
        return SSL_accept(m_ssl) == 1;
    }
    bool Send(const std::string& text)
    {
        size_t done = 0;
        while (done < text.size()) {
            // A write may take just part of the text, so the loop continues after what was
            // accepted. MSG_NOSIGNAL covers plain sockets; SSL_write has no such flag and relies
            // on the signal mask set in Serve.
            const int n = m_ssl ? SSL_write(m_ssl, text.data() + done, static_cast<int>(text.size() - done))
                                : static_cast<int>(send(m_fd, text.data() + done, text.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Up to n bytes; 0 at the end or on failure.
    int Read(char* buffer, int n)
    {
        if (!m_pending.empty()) {
            const int take = std::min<int>(n, static_cast<int>(m_pending.size()));
            std::memcpy(buffer, m_pending.data(), static_cast<size_t>(take));
            m_pending.erase(0, static_cast<size_t>(take));
            return take;
        }
        const int got = m_ssl ? SSL_read(m_ssl, buffer, n) : static_cast<int>(recv(m_fd, buffer, static_cast<size_t>(n), 0));
        // End of stream, error and timeout all become 0, and callers cannot tell them apart.
        return got > 0 ? got : 0;
    }
    // Takes one byte at a time, so that nothing beyond the line is consumed: an HTTP body or a TLS
    // handshake that follows is left for the next reader. Gives false when the stream ends first
    // or 8192 characters arrive without a newline.
    bool ReadLine(std::string& line)
    {
        line.clear();
        char c = 0;
        while (line.size() < 8192 && Read(&c, 1) == 1) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                return true;
            }
            line += c;
        }
        return false;
    }
    std::string ReadAll(size_t limit)
    {
        std::string bytes;
        char buffer[16384];
        // The limit is tested between reads, so the result can pass it by less than one buffer.
        for (int n; bytes.size() < limit && (n = Read(buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }

private:
    int m_fd;
    SSL* m_ssl = nullptr;
    std::string m_pending;
};

}  // namespace

// Owns the TLS context and both listeners. The server's destructor joins the thread first, so they
// are released when nobody uses them.
struct UploadTestServer::Impl {
    SSL_CTX* ctx = nullptr;
    int httpListener = -1;
    int ftpListener = -1;
    ~Impl()
    {
        SSL_CTX_free(ctx);
        if (httpListener >= 0)
            close(httpListener);
        if (ftpListener >= 0)
            close(ftpListener);
    }
};

namespace {

bool WritePem(const std::string& path, X509* cert)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool good = PEM_write_X509(f, cert) == 1;
    // Buffered bytes may reach the disk only at the close, so that has to succeed as well.
    return std::fclose(f) == 0 && good;
}

}  // namespace

UploadTestServer::UploadTestServer(const std::string& folder, UploadTestServerOptions options)
    : m_options(std::move(options)), m_impl(std::make_unique<Impl>())
{
    // These can go when the constructor ends: the TLS context holds its own references to the
    // server's certificate and key.
    Credential ca, otherCa, server;
    if (!MakeCredential(ca, "Upload Test CA", nullptr, nullptr) ||
        !MakeCredential(otherCa, "Another Test CA", nullptr, nullptr))
        return;
    // The other name covers neither the loopback address nor localhost, so a client that checks
    // names must refuse it.
    const char* names = m_options.otherName ? "DNS:elsewhere.test" : "IP:127.0.0.1,DNS:localhost";
    // The file written below holds just the first authority. Signed by the other one, the server
    // is unknown to a client that trusts that file alone.
    if (!MakeCredential(server, "upload test server", m_options.otherCa ? &otherCa : &ca, names))
        return;
    m_caFile = folder + "/upload-test-ca.pem";
    if (!WritePem(m_caFile, ca.cert))
        return;
    m_impl->ctx = SSL_CTX_new(TLS_server_method());
    if (!m_impl->ctx || SSL_CTX_use_certificate(m_impl->ctx, server.cert) != 1 ||
        SSL_CTX_use_PrivateKey(m_impl->ctx, server.key) != 1)
        return;
    // OpenSSL compares this id when a client resumes a session; 6 is the length of the text.
    SSL_CTX_set_session_id_context(m_impl->ctx, reinterpret_cast<const unsigned char*>("upload"), 6);
    m_impl->httpListener = Listen(&m_httpPort);
    m_impl->ftpListener = Listen(&m_ftpPort);
    if (m_impl->httpListener < 0 || m_impl->ftpListener < 0)
        return;
    m_running = true;
    // Started last, because Serve uses the context and both listeners at once.
    m_thread = std::thread([this] { Serve(); });
}

UploadTestServer::~UploadTestServer()
{
    // Serve notices the flag after at most one poll of 100 ms, or once the connection in hand is
    // finished. Without a successful setup there is no thread to join.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<UploadReceived> UploadTestServer::Received()
{
    // Hands out a copy made under the lock, so the caller can read it while further uploads
    // arrive.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

namespace {

// What the protocol functions need from the server, mostly by reference, so it must not outlive
// the server. Uploads are stored through keep, which does the locking.
struct ServeContext {
    const UploadTestServerOptions& options;
    SSL_CTX* ctx;
    std::atomic<int>& attempts;
    std::atomic<int>& wrongLogins;
    std::function<void(UploadReceived)> keep;
};

// Serves one request and closes. The method is checked first, then the login, then the planned
// failures, all before the body is read, so a wrong login gets 401 even on an attempt that was due
// to fail with 503.
void ServeHttp(ServeContext& c, int fd)
{
    Channel channel(fd);
    if (c.options.tls && !channel.StartTls(c.ctx))
        return;
    std::string line;
    if (!channel.ReadLine(line))
        return;
    std::istringstream request(line);
    std::string method, path, version;
    request >> method >> path >> version;
    size_t length = 0;
    std::string authorization;
    bool expectContinue = false;
    while (channel.ReadLine(line) && !line.empty()) {
        const size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        // HTTP header names ignore case, so they are compared in lower case.
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (name == "content-length")
            length = std::stoul(value);
        else if (name == "authorization")
            authorization = value;
        else if (name == "expect")
            expectContinue = true;
    }
    // Counted once the headers are in; a failed TLS handshake is no attempt.
    const int attempt = ++c.attempts;
    auto answer = [&](const char* status, const std::string& body) {
        channel.Send(std::string("HTTP/1.1 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
    };
    const std::string credentials = authorization.rfind("Basic ", 0) == 0 ? Base64Decode(authorization.substr(6)) : "";
    if (method != "PUT") {
        answer("405 Method Not Allowed", "");
        return;
    }
    // Without a Basic header the credentials are empty and cannot match, as the expected text has
    // at least its colon.
    if (credentials != c.options.account + ":" + c.options.password) {
        ++c.wrongLogins;
        answer("401 Unauthorized", "");
        return;
    }
    // With failFirst at 2, attempts 1 and 2 fail and 3 goes through. The count runs over the
    // server's whole life and is shared by both protocols.
    if (attempt <= c.options.failFirst) {
        answer("503 Service Unavailable", "");
        return;
    }
    // A client that sent Expect may hold the body back until this arrives, so it must precede the
    // reading.
    if (expectContinue)
        channel.Send("HTTP/1.1 100 Continue\r\n\r\n");
    std::string body;
    char buffer[16384];
    while (body.size() < length) {
        // Asks for no more than is still due: of 20000 bytes, a full first read takes 16384 and
        // the next at most 3616.
        const int n = channel.Read(buffer, static_cast<int>(std::min(sizeof buffer, length - body.size())));
        // A body cut short is neither stored nor answered.
        if (n <= 0)
            return;
        body.append(buffer, static_cast<size_t>(n));
    }
    UploadReceived received{"HTTP", path, body, IsSealed(c.options.passCode, body)};
    std::string size = std::to_string(body.size());
    std::string hash = Sha256(body);
    // Just the answer is falsified: a body of 10 bytes is reported as 11 but stored as it came.
    if (c.options.answer == UploadTestServerOptions::Answer::wrongSize)
        size = std::to_string(body.size() + 1);
    if (c.options.answer == UploadTestServerOptions::Answer::wrongHash)
        hash = Sha256(body + "x");
    // Stored before the answer goes out, so a test whose client has the answer finds the upload in
    // Received.
    c.keep(std::move(received));
    answer("201 Created", size + " " + hash + "\n");
}

// Holds one control connection, a command per line, until QUIT, a wrong password, a failed
// handshake or the end of the stream. Earlier commands steer later ones: a login opens the rest,
// PROT decides whether data is encrypted, and a passive or active request prepares the connection
// for STOR.
void ServeFtp(ServeContext& c, int fd)
{
    Channel control(fd);
    // Counted on connection, before any command or TLS.
    const int attempt = ++c.attempts;
    if (attempt <= c.options.failFirst) {
        control.Send("421 Service not available, try later\r\n");
        return;
    }
    control.Send("220 upload test server\r\n");
    bool loggedIn = false, protectData = false;
    std::string user, line;
    uint16_t passivePort = 0;
    int passive = -1;
    sockaddr_in active{};
    bool haveActive = false;
    auto closePassive = [&] {
        if (passive >= 0)
            close(passive);
        // Marks the listener as gone, so that calling this again does no harm and STOR does not
        // wait on it.
        passive = -1;
    };
    std::string folder = "/";
    while (control.ReadLine(line)) {
        const size_t space = line.find(' ');
        std::string verb = line.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
        for (char& ch : verb)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // With TLS off, AUTH falls through to the later branches and gets 530 before the login or
        // 502 after it.
        if (verb == "AUTH" && c.options.tls) {
            // The reply has to leave in the clear, before the handshake begins.
            control.Send("234 TLS please\r\n");
            if (!control.StartTls(c.ctx))
                break;
        } else if (verb == "PBSZ") {
            control.Send("200 PBSZ=0\r\n");
        } else if (verb == "PROT") {
            protectData = arg == "P";
            control.Send("200 Protection set\r\n");
        } else if (verb == "USER") {
            user = arg;
            control.Send("331 Password please\r\n");
        } else if (verb == "PASS") {
            loggedIn = user == c.options.account && arg == c.options.password;
            if (!loggedIn) {
                ++c.wrongLogins;
                control.Send("530 Login incorrect\r\n");
                break;
            }
            control.Send("230 Logged in\r\n");
        } else if (!loggedIn) {
            // Guards every branch below: before the login, QUIT is honoured and the rest refused.
            control.Send(verb == "QUIT" ? "221 Bye\r\n" : "530 Not logged in\r\n");
            if (verb == "QUIT")
                break;
        } else if (verb == "PWD") {
            control.Send("257 \"/\"\r\n");
        } else if (verb == "TYPE") {
            control.Send("200 Type set\r\n");
        } else if (verb == "CWD") {
            // Replaces the folder rather than descending: after "in" and then "out" it is "/out/".
            folder = "/" + arg + "/";
            control.Send("250 Folder changed\r\n");
        } else if (verb == "EPSV" || verb == "PASV") {
            // A repeated request replaces the earlier listener, so at most one is open.
            closePassive();
            if (c.options.refusePassive) {
                control.Send("500 No passive mode here\r\n");
                continue;
            }
            passive = Listen(&passivePort);
            // EPSV sends the port as one number, PASV as two bytes: 50000 goes out as 195,80,
            // since 195 * 256 + 80 = 50000.
            if (verb == "EPSV")
                control.Send("229 Entering Extended Passive Mode (|||" + std::to_string(passivePort) + "|)\r\n");
            else
                control.Send("227 Entering Passive Mode (127,0,0,1," + std::to_string(passivePort >> 8) + "," +
                             std::to_string(passivePort & 255) + ")\r\n");
        } else if (verb == "EPRT" || verb == "PORT") {
            if (c.options.refuseActive) {
                control.Send("500 No active mode here\r\n");
                continue;
            }
            active = {};
            active.sin_family = AF_INET;
            unsigned port = 0;
            bool parsed = false;
            if (verb == "EPRT") {
                // |1|127.0.0.1|port|
                char address[64] = {};
                // The 1 is matched literally and stands for IPv4, so other address families are
                // refused.
                parsed = std::sscanf(arg.c_str(), "|1|%63[0-9.]|%u|", address, &port) == 2 &&
                         inet_pton(AF_INET, address, &active.sin_addr) == 1;
            } else {
                unsigned h[4], p[2];
                parsed = std::sscanf(arg.c_str(), "%u,%u,%u,%u,%u,%u", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1]) == 6;
                active.sin_addr.s_addr = htonl((h[0] << 24) | (h[1] << 16) | (h[2] << 8) | h[3]);
                port = (p[0] << 8) | p[1];
            }
            // Only back to loopback: the server never connects elsewhere.
            parsed = parsed && (ntohl(active.sin_addr.s_addr) >> 24) == 127 && port > 0 && port < 65536;
            active.sin_port = htons(static_cast<uint16_t>(port));
            // A bad address also cancels one accepted earlier.
            haveActive = parsed;
            control.Send(parsed ? "200 Port set\r\n" : "501 Bad port\r\n");
        } else if (verb == "STOR") {
            int data = -1;
            // A waiting listener is preferred to an active address. Whichever is taken is used up,
            // so the next STOR needs a new request.
            if (passive >= 0) {
                // Sent before the wait, for clients that connect only after seeing it.
                control.Send("150 Send it\r\n");
                data = AcceptWithin(passive);
                closePassive();
            } else if (haveActive) {
                control.Send("150 Connecting back\r\n");
                data = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (data >= 0 && connect(data, reinterpret_cast<sockaddr*>(&active), sizeof active) != 0) {
                    close(data);
                    data = -1;
                }
                haveActive = false;
            } else {
                control.Send("425 No data connection\r\n");
                continue;
            }
            if (data < 0) {
                control.Send("425 No data connection\r\n");
                continue;
            }
            std::string bytes;
            {
                // The channel ends with this block, so the data connection is closed before 226 is
                // sent.
                Channel channel(data);
                if (protectData && !channel.StartTls(c.ctx)) {
                    control.Send("522 TLS on the data connection failed\r\n");
                    continue;
                }
                // STOR announces no length, so the end of the stream ends the file, within about
                // 64 MiB.
                bytes = channel.ReadAll(size_t{64} << 20);
            }
            c.keep({"FTP", folder + arg, bytes, IsSealed(c.options.passCode, bytes)});
            control.Send("226 Received\r\n");
        } else if (verb == "QUIT") {
            control.Send("221 Bye\r\n");
            break;
        } else {
            control.Send("502 Not here\r\n");
        }
    }
    // Covers a listener that no STOR used.
    closePassive();
}

}  // namespace

void UploadTestServer::Serve()
{
    // A client that goes away mid-answer is an answer that failed, not a
    // signal for the whole test program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask holds for this thread alone; the test's other threads keep theirs.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    ServeContext context{m_options, m_impl->ctx, m_attempts, m_wrongLogins, [this](UploadReceived received) {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             m_received.push_back(std::move(received));
                         }};
    while (!m_stop) {
        pollfd p[2] = {{m_impl->httpListener, POLLIN, 0}, {m_impl->ftpListener, POLLIN, 0}};
        // The short timeout lets the loop see m_stop when no client comes.
        if (poll(p, 2, 100) <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            // A client is already waiting, so this normally returns at once. Anyone else stays
            // queued on the listeners until this one is served.
            const int fd = AcceptWithin(m_impl->httpListener);
            if (fd >= 0)
                ServeHttp(context, fd);
        }
        if (p[1].revents & POLLIN) {
            const int fd = AcceptWithin(m_impl->ftpListener);
            if (fd >= 0)
                ServeFtp(context, fd);
        }
    }
}

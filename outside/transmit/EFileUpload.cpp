/*
 * Sends a local file to a server by FTP or HTTP PUT through libcurl and reports success or
 * failure. Both entry points check their arguments, let ParseUploadHost split the host text, read
 * the file into memory and escape the remote path before they build a Transfer. The Transfer holds
 * the curl handle together with the state its callbacks use: the read position, the plain flag and
 * the answer so far. Each entry point then adds its protocol's own options, which must happen
 * before Run. HTTP also checks the status and that the answer names the file's size and hash.
 */
#include "outside/transmit/EFileUpload.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "outside/transmit/EFileWriter.h"

namespace {

constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 120;
// SealFile takes text of up to 512 MiB and 4096 bytes and adds one line, so this limit has to stay
// above that.
constexpr size_t kMaxEFile = size_t{600} << 20;
constexpr size_t kMaxAnswer = 4096;

bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

// Every socket about to be connected: a plain transfer only to loopback.
curl_socket_t OpenSocket(void* clientp, curlsocktype, struct curl_sockaddr* address)
{
    const bool plain = *static_cast<const bool*>(clientp);
    // Tests the resolved address and not the host's name, so a "localhost" that resolves elsewhere
    // is refused. The bad socket makes the connection, and with it Run, fail.
    if (plain && !IsLoopback(&address->addr))
        return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

size_t KeepAnswer(char* data, size_t size, size_t count, void* userp)
{
    auto* answer = static_cast<std::string*>(userp);
    const size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl abort: with 4000 bytes kept, 97 more
    // would make 4097, and the transfer fails.
    if (answer->size() + bytes > kMaxAnswer)
        return 0;
    answer->append(data, bytes);
    return bytes;
}

struct FileReader {
    const std::string* bytes;
    size_t done = 0;
};

size_t ReadFile(char* buffer, size_t size, size_t count, void* userp)
{
    auto* reader = static_cast<FileReader*>(userp);
    // Once everything is sent n is 0, which libcurl takes as the end of the data.
    const size_t n = std::min(size * count, reader->bytes->size() - reader->done);
    std::memcpy(buffer, reader->bytes->data() + reader->done, n);
    reader->done += n;
    return n;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Each path segment escaped, the '/' between them kept; false for an empty
// segment or a "." or "..".
bool EscapePath(CURL* curl, std::string_view path, std::string& escaped)
{
    escaped.clear();
    size_t start = 0;
    // The <= lets the loop look once more after a final '/': for "a/" start becomes 2, the size,
    // and the empty segment is refused. An empty path fails the same way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        char* part = curl_easy_escape(curl, segment.data(), static_cast<int>(segment.size()));
        if (!part)
            return false;
        escaped += '/';
        escaped += part;
        curl_free(part);
        start = end + 1;
    }
    return true;
}

// Gives 64 lower-case digits. AnswerNamesFile compares them exactly, so a hash in upper case does
// not count.
std::string Sha256Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// What both kinds of transfer share; the URL carries no account.
class Transfer {
public:
    // libcurl copies the option strings, so the URL may be a temporary. The file's bytes are only
    // pointed to and must outlive the transfer. The callbacks get addresses of members, so the
    // object must stay where it was built. If no handle can be made, get() returns null and Run()
    // false.
    Transfer(const UploadHost& host, const std::string& url, const char* account, const char* password,
             const std::string& bytes)
        : m_plain(!host.tls), m_reader{&bytes}
    {
        m_curl.reset(curl_easy_init());
        if (!m_curl)
            return;
        CURL* c = m_curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_USERNAME, account);
        curl_easy_setopt(c, CURLOPT_PASSWORD, password);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadFile);
        curl_easy_setopt(c, CURLOPT_READDATA, &m_reader);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
        curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &m_plain);
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        // Loopback transfers go direct even when the environment names a proxy.
        curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferSeconds);
        // Keeps libcurl's timeouts from using signals, which would act on the whole process.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (const char* caFile = std::getenv("VELTRA_CA_FILE"); caFile && *caFile)
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &KeepAnswer);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &m_answer);
    }
    CURL* get() const { return m_curl.get(); }
    bool Run() { return m_curl && curl_easy_perform(m_curl.get()) == CURLE_OK; }
    const std::string& Answer() const { return m_answer; }

private:
    std::unique_ptr<CURL, CurlDeleter> m_curl;
    bool m_plain;
    FileReader m_reader;
    std::string m_answer;
};

std::string Authority(const UploadHost& host, uint16_t defaultPort)
{
    return host.name + ":" + std::to_string(host.port ? host.port : defaultPort);
}

bool ReadEFile(const char* localPath, std::string& bytes)
{
    return ReadWholeFile(localPath, kMaxEFile, bytes) && !bytes.empty();
}

// The server names what it received: its size and SHA-256 as words.
bool AnswerNamesFile(const std::string& answer, const std::string& bytes)
{
    // Words are split at white space and must match whole, in either order: "1234," does not name
    // a size of 1234.
    std::istringstream words(answer);
    bool size = false, hash = false;
    const std::string expectedSize = std::to_string(bytes.size());
    const std::string expectedHash = Sha256Hex(bytes);
    for (std::string word; words >> word;) {
        size = size || word == expectedSize;
        hash = hash || word == expectedHash;
    }
    return size && hash;
}

}  // namespace

bool ParseUploadHost(const std::string& text, UploadHost& host)
{
    host = {};
    std::string_view rest = text;
    if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        const std::string_view name = rest.substr(0, scheme);
        if (name == "http" || name == "ftp")
            host.tls = false;
        else if (name != "https" && name != "ftps")
            return false;
        rest.remove_prefix(scheme + 3);
    }
    std::string_view port;
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return false;
        // For "[::1]:8080" close is 4, inside is "::1", the name keeps its brackets for the URL,
        // and ":8080" is left for the port.
        const std::string_view inside = rest.substr(1, close - 1);
        in6_addr ignored{};
        if (inside.empty() || inet_pton(AF_INET6, std::string(inside).c_str(), &ignored) != 1)
            return false;
        host.name = std::string(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
        if (!rest.empty() && rest.front() != ':')
            return false;
        port = rest.empty() ? std::string_view() : rest.substr(1);
        if (!rest.empty() && port.empty())
            return false;
    } else {
        const size_t colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (name.empty())
            return false;
        // The name goes into the URL unescaped, so a '/' or '@' must not get through: either would
        // change which part of the URL is the host.
        for (const char c : name)
            if (!IsHostChar(c))
                return false;
        host.name = std::string(name);
        if (colon != std::string_view::npos) {
            port = rest.substr(colon + 1);
            if (port.empty())
                return false;
        }
    }
    if (!port.empty()) {
        // Five digits at most keep the value far from overflow: "99999" is still computed and then
        // refused by the range test below. Zero is refused too, because port 0 means that none was
        // given.
        if (port.size() > 5)
            return false;
        unsigned value = 0;
        for (const char c : port) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535)
            return false;
        host.port = static_cast<uint16_t>(value);
    }
    return true;
}

bool FtpUploadFile(const char* localPath, const char* remotePath, const char* hostText, const char* account,
                   const char* password, int32_t mode)
{
    UploadHost host;
    std::string bytes;
    // The null tests must stay ahead of the two calls, which use the pointers; the file is read
    // only once the host text has parsed.
    if (!localPath || !remotePath || !hostText || !account || !password || (mode != 0 && mode != 1) ||
        !ParseUploadHost(hostText, host) || !ReadEFile(localPath, bytes))
        return false;
    // Before 8.0 libcurl sends an active-mode data connection without TLS
    // though the control connection asked for it: the e-file would go in
    // the clear.
    if (host.tls && mode == 0 && curl_version_info(CURLVERSION_NOW)->version_num < 0x080000)
        return false;
    // This handle serves only the escaping and is gone before the real one is made. Cleaning up a
    // null handle does nothing.
    CURL* probe = curl_easy_init();
    std::string path;
    const bool good = probe && EscapePath(probe, remotePath, path);
    curl_easy_cleanup(probe);
    if (!good)
        return false;
    // The URL says ftp even for TLS: the connection starts on the ordinary FTP port, 21 unless the
    // host names another, and is upgraded there, not opened with TLS from its first byte.
    Transfer transfer(host, "ftp://" + Authority(host, 21) + path, account, password, bytes);
    if (!transfer.get())
        return false;
    curl_easy_setopt(transfer.get(), CURLOPT_PROTOCOLS_STR, "ftp");
    if (host.tls)
        curl_easy_setopt(transfer.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (mode == 0)
        curl_easy_setopt(transfer.get(), CURLOPT_FTPPORT, "-");
    return transfer.Run();
}

bool HttpUploadFile(const char* localPath, const char* fileName, const char* hostText, const char* folder,
                    const char* account, const char* password)
{
    UploadHost host;
    std::string bytes;
    if (!localPath || !fileName || !hostText || !folder || !account || !password ||
        !ParseUploadHost(hostText, host) || !ReadEFile(localPath, bytes))
        return false;
    CURL* probe = curl_easy_init();
    std::string path;
    // Folder "in/2001" and file "a.txt" give "/in/2001/a.txt". An empty folder, or one that begins
    // or ends with '/', makes an empty segment and is refused.
    const bool good = probe && EscapePath(probe, std::string(folder) + "/" + fileName, path);
    curl_easy_cleanup(probe);
    if (!good)
        return false;
    const std::string url = std::string(host.tls ? "https://" : "http://") + Authority(host, host.tls ? 443 : 80) + path;
    Transfer transfer(host, url, account, password, bytes);
    if (!transfer.get())
        return false;
    curl_easy_setopt(transfer.get(), CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(transfer.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer.get(), CURLOPT_UNRESTRICTED_AUTH, 0L);
    // Run succeeds for whatever status the server sends, a 404 included, so the status is tested
    // separately. A redirect ends as a failure, since its 3xx status is outside the accepted
    // range.
    if (!transfer.Run())
        return false;
    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300 && AnswerNamesFile(transfer.Answer(), bytes);
}

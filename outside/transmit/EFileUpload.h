// Sending a sealed e-file: FTP (mode 1 passive, 0 active) or an HTTP PUT
// with Basic authentication. A host is "[scheme://]name[:port]": http and
// ftp ask for a plain connection, https, ftps and a bare name for TLS,
// verified against the system's certificates (VELTRA_CA_FILE names others).
// A plain connection is made only to a loopback address; redirects are
// never followed and every transfer is bounded in time. No password is
// ever written anywhere.
#pragma once

#include <cstdint>
#include <string>

struct UploadHost {
    bool tls = true;
    std::string name;  // bracketed for an IPv6 address
    uint16_t port = 0; // 0: the protocol's own
};

// false for a scheme of another kind or a name that is not a host name.
bool ParseUploadHost(const std::string& text, UploadHost& host);

bool FtpUploadFile(const char* localPath, const char* remotePath, const char* host, const char* account,
                   const char* password, int32_t mode);
bool HttpUploadFile(const char* localPath, const char* fileName, const char* host, const char* folder,
                    const char* account, const char* password);

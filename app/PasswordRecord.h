// The body of a return's password record ("AppPassword"), read and written
// without the file or a dialog around it.
//
// Two forms. The hashed form, the only one written, is 52 bytes:
//   0   4  iteration count, unsigned 32-bit little-endian
//   4  16  salt, random bytes drawn when the record is written
//  20  32  PBKDF2-HMAC-SHA-256 of the password's bytes with that salt and count
// The plain form, only read, is the password's own 1 to 8 bytes, as older
// returns kept it. Any other body is a password that no text matches.
//
// Passwords are the program's Windows-1252 text, byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t PASSWORD_MAX_CHARS = 8;
constexpr size_t PASSWORD_SALT_BYTES = 16;
constexpr size_t PASSWORD_DIGEST_BYTES = 32;
constexpr size_t PASSWORD_HASHED_BYTES = 4 + PASSWORD_SALT_BYTES + PASSWORD_DIGEST_BYTES;
// What a new record is hashed with.
constexpr uint32_t PASSWORD_ITERATIONS = 600000;
// A count above this (or 0) comes from a damaged or crafted file: trying a
// text against it would keep the open computing for hours, so no text
// matches it.
constexpr uint32_t PASSWORD_MAX_ITERATIONS = 10000000;

using PasswordSalt = std::array<uint8_t, PASSWORD_SALT_BYTES>;
using PasswordDigest = std::array<uint8_t, PASSWORD_DIGEST_BYTES>;

struct PasswordRecord {
    enum class Form { unmatched, plain, hashed };
    Form form = Form::unmatched;
    std::string plain;  // the plain form's characters
    uint32_t iterations = 0;
    PasswordSalt salt{};
    PasswordDigest digest{};
};

// What the body holds; never computes a hash.
PasswordRecord ParsePasswordRecord(const uint8_t* body, size_t length);
inline PasswordRecord ParsePasswordRecord(const std::vector<uint8_t>& body)
{
    return ParsePasswordRecord(body.data(), body.size());
}

// Whether the typed text is the record's password. Every byte of the stored
// value is compared, whatever the first difference.
bool PasswordMatches(const PasswordRecord& record, std::string_view typed);

// PBKDF2 with HMAC-SHA-256; FALSE only when the library fails.
bool DerivePasswordKey(std::string_view password, const uint8_t* salt, size_t saltLength, uint32_t iterations,
                       uint8_t* out, size_t outLength);

// The hashed body for the password with this salt and count; empty when
// the hash failed.
std::vector<uint8_t> BuildPasswordRecord(std::string_view password, const PasswordSalt& salt,
                                         uint32_t iterations = PASSWORD_ITERATIONS);
// The hashed body with a freshly drawn salt; nothing when no random salt
// could be drawn (or the hash failed).
std::optional<std::vector<uint8_t>> BuildPasswordRecord(std::string_view password);

// Overwrites the text's bytes before emptying it, so that a typed password
// does not linger in freed memory.
void WipePassword(std::string& text);

// Where salts come from: the system's random bytes. Tests put another
// source in place for the life of a scope.
using PasswordSaltSource = std::function<bool(PasswordSalt& salt)>;
class CPasswordSaltScope {
public:
    explicit CPasswordSaltScope(PasswordSaltSource source);
    ~CPasswordSaltScope();
    CPasswordSaltScope(const CPasswordSaltScope&) = delete;
    CPasswordSaltScope& operator=(const CPasswordSaltScope&) = delete;

private:
    PasswordSaltSource m_previous;
};

/*
 * Reads, checks and builds the stored record of a return's password. The length of the body alone
 * decides how it is read: a short one is the password in the clear, one exact length holds
 * iteration count, salt and digest, and other lengths give a default record. Building and checking
 * both go through DerivePasswordKey, PBKDF2 with HMAC-SHA-256, so the digest can be computed again
 * from what was typed. Salts come from one replaceable source shared by the whole program.
 */
#include "app/PasswordRecord.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <utility>

namespace {

bool DrawSystemSalt(PasswordSalt& salt) { return RAND_bytes(salt.data(), static_cast<int>(salt.size())) == 1; }

PasswordSaltSource& SaltSource()
{
    static PasswordSaltSource source = DrawSystemSalt;
    return source;
}

// Lowest byte first, whatever the machine's own order: the bytes 10 27 00 00 in hex give 10000.
// BuildPasswordRecord writes the count the same way.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

PasswordRecord ParsePasswordRecord(const uint8_t* body, size_t length)
{
    PasswordRecord record;
    if (!body || length == 0)
        return record;
    // This test comes first, so hashed records are recognized only while PASSWORD_HASHED_BYTES is
    // greater than PASSWORD_MAX_CHARS.
    if (length <= PASSWORD_MAX_CHARS) {
        record.form = PasswordRecord::Form::plain;
        record.plain.assign(reinterpret_cast<const char*>(body), length);
        return record;
    }
    if (length != PASSWORD_HASHED_BYTES)
        return record;
    record.iterations = ReadU32(body);
    // The count comes from the file, so it is bounded before any derivation runs with it; a huge
    // one would hold up the password check. A fresh record is returned to drop the rejected count.
    if (record.iterations == 0 || record.iterations > PASSWORD_MAX_ITERATIONS)
        return PasswordRecord{};
    std::copy(body + 4, body + 4 + PASSWORD_SALT_BYTES, record.salt.begin());
    std::copy(body + 4 + PASSWORD_SALT_BYTES, body + length, record.digest.begin());
    record.form = PasswordRecord::Form::hashed;
    return record;
}

bool PasswordMatches(const PasswordRecord& record, std::string_view typed)
{
    switch (record.form) {
    case PasswordRecord::Form::plain: {
        // Both padded to the longest plain password, so that the comparison
        // takes the same time whatever the first difference.
        std::array<uint8_t, PASSWORD_MAX_CHARS> stored{}, given{};
        std::copy(record.plain.begin(), record.plain.end(), stored.begin());
        std::copy_n(typed.begin(), std::min(typed.size(), given.size()), given.begin());
        const bool sameBytes = CRYPTO_memcmp(stored.data(), given.data(), stored.size()) == 0;
        // Padding makes a password equal to itself with zero bytes added, and longer input was cut
        // to the buffer, so the lengths must agree as well.
        return sameBytes && typed.size() == record.plain.size();
    }
    case PasswordRecord::Form::hashed: {
        PasswordDigest digest{};
        // The count and salt of the record are used, not today's PASSWORD_ITERATIONS, so records
        // made with another count still match.
        if (!DerivePasswordKey(typed, record.salt.data(), record.salt.size(), record.iterations, digest.data(),
                               digest.size()))
            return false;
        return CRYPTO_memcmp(digest.data(), record.digest.data(), digest.size()) == 0;
    }
    case PasswordRecord::Form::unmatched:
        break;
    }
    return false;
}

bool DerivePasswordKey(std::string_view password, const uint8_t* salt, size_t saltLength, uint32_t iterations,
                       uint8_t* out, size_t outLength)
{
    // The library takes the count as an int; a larger value would turn negative in the cast below.
    if (iterations == 0 || iterations > static_cast<uint32_t>(INT32_MAX))
        return false;
    // The library reads a null password as empty only with a length of 0.
    static const char empty = 0;
    return PKCS5_PBKDF2_HMAC(password.empty() ? &empty : password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltLength), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(outLength), out) == 1;
}

std::vector<uint8_t> BuildPasswordRecord(std::string_view password, const PasswordSalt& salt, uint32_t iterations)
{
    std::vector<uint8_t> body(PASSWORD_HASHED_BYTES);
    for (int i = 0; i < 4; ++i)
        body[i] = static_cast<uint8_t>(iterations >> (8 * i));
    std::copy(salt.begin(), salt.end(), body.begin() + 4);
    if (!DerivePasswordKey(password, salt.data(), salt.size(), iterations, body.data() + 4 + PASSWORD_SALT_BYTES,
                           PASSWORD_DIGEST_BYTES))
        return {};
    return body;
}

std::optional<std::vector<uint8_t>> BuildPasswordRecord(std::string_view password)
{
    PasswordSalt salt{};
    // A failed draw gives no record at all, rather than one hashed with the zeros the salt starts
    // with.
    if (!SaltSource() || !SaltSource()(salt))
        return std::nullopt;
    std::vector<uint8_t> body = BuildPasswordRecord(password, salt, PASSWORD_ITERATIONS);
    if (body.empty())
        return std::nullopt;
    return body;
}

void WipePassword(std::string& text)
{
    // OPENSSL_cleanse is not optimized away as a plain fill of dying memory may be. It has to run
    // before clear, while the length is still known.
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// Each scope keeps the source it found and puts it back, so nested scopes must end in reverse
// order.
CPasswordSaltScope::CPasswordSaltScope(PasswordSaltSource source) : m_previous(std::move(SaltSource()))
{
    SaltSource() = std::move(source);
}

CPasswordSaltScope::~CPasswordSaltScope() { SaltSource() = std::move(m_previous); }

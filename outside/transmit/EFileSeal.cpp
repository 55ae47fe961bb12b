/*
 * Makes and checks the seal line. SealEFileText appends the line that SealLine computes;
 * IsSealedEFileText cuts off the last line, computes it again over the rest and compares the two.
 */
#include "outside/transmit/EFileSeal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "outside/transmit/ReturnContainer.h"

namespace {

bool SealLine(std::string_view passCode, std::string_view text, std::string& line)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), passCode.data(), static_cast<int>(passCode.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length))
        return false;
    static constexpr char kHex[] = "0123456789abcdef";
    line.assign(EFILE_SEAL_PREFIX);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 gives "a7". The 32-byte MAC becomes 64 digits.
        line += kHex[mac[i] >> 4];
        line += kHex[mac[i] & 15];
    }
    line += '\n';
    return true;
}

}  // namespace

bool SealEFileText(std::string_view passCode, std::string_view text, std::string& sealed)
{
    // The header test comes first: it fails on empty text, for which back() must not be called.
    if (text.substr(0, EFILE_TEXT_HEADER.size()) != EFILE_TEXT_HEADER || text.back() != '\n' ||
        text.find(EFILE_SEAL_PREFIX) != std::string_view::npos)
        return false;
    std::string line;
    if (!SealLine(passCode, text, line))
        return false;
    sealed.assign(text);
    sealed += line;
    return true;
}

bool IsSealedEFileText(std::string_view passCode, std::string_view sealed)
{
    if (sealed.size() < 2 || sealed.back() != '\n')
        return false;
    // Starts before the final newline: in "A\nB\n" it finds index 1, so the text is "A\n" and the
    // seal line "B\n".
    const size_t start = sealed.rfind('\n', sealed.size() - 2);
    if (start == std::string_view::npos)
        return false;
    const std::string_view text = sealed.substr(0, start + 1);
    std::string line;
    if (!SealLine(passCode, text, line) || line.size() != sealed.size() - text.size())
        return false;
    return CRYPTO_memcmp(line.data(), sealed.data() + text.size(), line.size()) == 0;
}

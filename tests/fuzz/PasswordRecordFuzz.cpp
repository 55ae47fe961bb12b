// Reads a return's password record (app/PasswordRecord): any body is one of
// the two forms or matches nothing, a count out of bounds is never
// computed, and a record written for a text read back opens with it alone.
#include <cstdint>
#include <string>
#include <vector>

#include "app/PasswordRecord.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PasswordRecord record = ParsePasswordRecord(data, size);
    switch (record.form) {
    case PasswordRecord::Form::plain:
        FUZZ_CHECK(size >= 1 && size <= PASSWORD_MAX_CHARS);
        FUZZ_CHECK(PasswordMatches(record, std::string(reinterpret_cast<const char*>(data), size)));
        FUZZ_CHECK(!PasswordMatches(record, std::string(reinterpret_cast<const char*>(data), size - 1)));
        break;
    case PasswordRecord::Form::hashed:
        FUZZ_CHECK(size == PASSWORD_HASHED_BYTES);
        FUZZ_CHECK(record.iterations >= 1 && record.iterations <= PASSWORD_MAX_ITERATIONS);
        break;
    case PasswordRecord::Form::unmatched:
        FUZZ_CHECK(!PasswordMatches(record, ""));
        FUZZ_CHECK(!PasswordMatches(record, std::string(reinterpret_cast<const char*>(data), size)));
        break;
    }
    // A text of the input's first bytes, written with its salt and a small
    // count, opens the record read back, and its first byte changed does not.
    if (size >= PASSWORD_SALT_BYTES + 1) {
        PasswordSalt salt{};
        std::copy(data, data + PASSWORD_SALT_BYTES, salt.begin());
        const size_t length = std::min<size_t>(size - PASSWORD_SALT_BYTES, PASSWORD_MAX_CHARS);
        std::string text(reinterpret_cast<const char*>(data + PASSWORD_SALT_BYTES), length);
        const uint32_t iterations = 1 + data[0] % 4;
        const PasswordRecord written = ParsePasswordRecord(BuildPasswordRecord(text, salt, iterations));
        FUZZ_CHECK(written.form == PasswordRecord::Form::hashed && written.iterations == iterations);
        FUZZ_CHECK(written.salt == salt);
        FUZZ_CHECK(PasswordMatches(written, text));
        text[0] = static_cast<char>(text[0] ^ 0x20);
        FUZZ_CHECK(!PasswordMatches(written, text));
    }
    return 0;
}

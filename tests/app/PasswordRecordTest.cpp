// The password record's body read and written without a dialog: the hash
// against published values, the bytes a record is written as, and what each
// body length and iteration count means.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PasswordRecord.h"

namespace {

// Two digits make a byte, so "0300" gives 03 00. A single digit left over at the end is ignored.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The bytes differ from one another, so a salt written in the wrong order would show.
PasswordSalt CountingSalt()
{
    PasswordSalt salt{};
    for (size_t i = 0; i < salt.size(); ++i)
        salt[i] = static_cast<uint8_t>(i);
    return salt;
}

// A hashed body of the password under a given count (the salt 0, 1, ...
// 15); the hash is of one round.
std::vector<uint8_t> HashedBody(const std::string& password, uint32_t iterations)
{
    // Building with one round keeps the table of bodies cheap. The count is then written over the
    // first four bytes, low byte first, so the hash no longer fits a count other than 1, and such
    // a body is good for parsing only.
    std::vector<uint8_t> body = BuildPasswordRecord(password, CountingSalt(), 1);
    for (int i = 0; i < 4; ++i)
        body[i] = static_cast<uint8_t>(iterations >> (8 * i));
    return body;
}

TEST(PasswordRecord, DerivesTheHashOfThePublishedVectors)
{
    struct Vector {
        const char* password;
        const char* salt;
        uint32_t iterations;
        const char* first32;
    };
    // RFC 7914, section 11: the first 32 bytes of each 64-byte result.
    const Vector vectors[] = {
        {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
        {"Password", "NaCl", 80000, "4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2"},
    };
    for (const Vector& v : vectors) {
        // A request for 32 bytes gives the first block of the function's output. That block does
        // not change with the length asked for, so it can be held against the start of a 64-byte
        // result.
        std::vector<uint8_t> out(32);
        const std::string salt = v.salt;
        ASSERT_TRUE(DerivePasswordKey(v.password, reinterpret_cast<const uint8_t*>(salt.data()), salt.size(),
                                      v.iterations, out.data(), out.size()));
        EXPECT_EQ(out, FromHex(v.first32)) << v.password;
    }
}

TEST(PasswordRecord, IsWrittenAsCountSaltAndHash)
{
    const std::vector<uint8_t> body = BuildPasswordRecord("Tax2001!", CountingSalt(), 3);
    // 52 bytes in all: the count 3 in four bytes with the low one first, then 16 of salt and 32 of
    // hash.
    EXPECT_EQ(body, FromHex("03000000"
                            "000102030405060708090a0b0c0d0e0f"
                            "f598dd65f9125fe06c3a65f548fe4178b2a97969515213d75f3b10bebb216a1b"));
}

TEST(PasswordRecord, EachBodyMeansItsForm)
{
    using Form = PasswordRecord::Form;
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        Form form;
        const char* matching;  // a text that opens it, or null
    };
    // The length picks the form first. One to eight bytes are plain text, 52 are the hashed form,
    // and 0, 9, 20 and 53 are none. For 52 bytes the count decides as well: 0 or anything past
    // PASSWORD_MAX_ITERATIONS leaves the record without a form.
    const Case cases[] = {
        {"empty", {}, Form::unmatched, nullptr},
        {"one plain character", Bytes("x"), Form::plain, "x"},
        {"eight plain characters", Bytes("Tax2001!"), Form::plain, "Tax2001!"},
        {"Windows-1252 letters, a byte each", Bytes("\xE9t\xE9"), Form::plain, "\xE9t\xE9"},
        {"nine bytes", Bytes("Tax2001!x"), Form::unmatched, nullptr},
        {"twenty bytes", std::vector<uint8_t>(20, 'a'), Form::unmatched, nullptr},
        {"one byte past the hashed form", [] {
             std::vector<uint8_t> b = HashedBody("secret", 1);
             b.push_back(0);
             return b;
         }(), Form::unmatched, nullptr},
        {"hashed, one round", HashedBody("secret", 1), Form::hashed, nullptr},
        {"hashed, count 0", HashedBody("secret", 0), Form::unmatched, nullptr},
        {"hashed, the highest count", HashedBody("secret", PASSWORD_MAX_ITERATIONS), Form::hashed, nullptr},
        {"hashed, a count past the highest", HashedBody("secret", PASSWORD_MAX_ITERATIONS + 1), Form::unmatched,
         nullptr},
        {"hashed, the highest 32-bit count", HashedBody("secret", 0xFFFFFFFFu), Form::unmatched, nullptr},
    };
    for (const Case& c : cases) {
        const PasswordRecord record = ParsePasswordRecord(c.body);
        EXPECT_EQ(record.form, c.form) << c.what;
        if (c.matching) {
            EXPECT_TRUE(PasswordMatches(record, c.matching)) << c.what;
        }
        // Nothing opens a record of no form, whatever is typed (and no
        // hash is computed for it).
        if (c.form == Form::unmatched) {
            // These are the likeliest texts to slip through: the empty body, the password behind
            // the hashed bodies and the nine-byte body itself.
            for (const char* typed : {"", "secret", "Tax2001!x"})
                EXPECT_FALSE(PasswordMatches(record, typed)) << c.what << " / " << typed;
        }
    }
}

TEST(PasswordRecord, OnlyTheExactTextMatches)
{
    const PasswordRecord plain = ParsePasswordRecord(Bytes("Secret"));
    const PasswordRecord hashed = ParsePasswordRecord(BuildPasswordRecord("Secret", CountingSalt(), 1));
    for (const PasswordRecord* record : {&plain, &hashed}) {
        EXPECT_TRUE(PasswordMatches(*record, "Secret"));
        // A change of case, a character missing, a character more and nothing at all each count as
        // a difference, in the plain form and the hashed one alike.
        for (const char* wrong : {"secret", "SECRET", "Secre", "Secret1", "Secret\xE9", ""})
            EXPECT_FALSE(PasswordMatches(*record, wrong)) << wrong;
    }
}

TEST(PasswordRecord, ANewRecordDrawsItsSaltAndWritesTheStandardCount)
{
    std::vector<PasswordSalt> drawn;
    {
        // Inside this block the salt comes from the lambda, which fills it with A0 on the first
        // draw and A1 on a second, so a repeated draw would be seen.
        CPasswordSaltScope scope([&](PasswordSalt& salt) {
            salt.fill(static_cast<uint8_t>(0xA0 + drawn.size()));
            drawn.push_back(salt);
            return true;
        });
        const std::optional<std::vector<uint8_t>> body = BuildPasswordRecord("Tax2001!");
        ASSERT_TRUE(body);
        const PasswordRecord record = ParsePasswordRecord(*body);
        EXPECT_EQ(record.form, PasswordRecord::Form::hashed);
        EXPECT_EQ(record.iterations, 600000u);
        // One record takes one draw. This is fatal because drawn[0] is read next.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(record.salt, drawn[0]);
        EXPECT_TRUE(PasswordMatches(record, "Tax2001!"));
    }
    {
        CPasswordSaltScope failing([](PasswordSalt&) { return false; });
        // Without a salt no record is built at all, so a caller has to check the result before
        // using it as a body.
        EXPECT_FALSE(BuildPasswordRecord("Tax2001!"));
    }
    // The system's random bytes again: two records, two salts.
    const std::optional<std::vector<uint8_t>> first = BuildPasswordRecord("a");
    const std::optional<std::vector<uint8_t>> second = BuildPasswordRecord("a");
    ASSERT_TRUE(first && second);
    // The same password is given twice, so the difference can only come from the draw.
    EXPECT_NE(ParsePasswordRecord(*first).salt, ParsePasswordRecord(*second).salt);
}

}  // namespace

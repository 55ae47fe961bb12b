#include <gtest/gtest.h>

#include "platform/base/Cp1252.h"

namespace {

struct Pair {
    const char* cp1252;
    const char* utf8;
};

// Both directions hold for each pair.
const Pair kPairs[] = {
    {"", ""},
    {"plain ASCII 123", "plain ASCII 123"},
    {"\x80", "\xE2\x82\xAC"},          // euro sign
    {"\x85", "\xE2\x80\xA6"},          // ellipsis
    {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},  // S and s with caron
    {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
    {"\x99", "\xE2\x84\xA2"},          // trade mark
    {"\x9F", "\xC5\xB8"},              // Y with diaeresis
    {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
    // The five undefined bytes travel as the C1 controls of their value.
    {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
};

TEST(Cp1252, ConvertsBothWays)
{
    for (const Pair& p : kPairs) {
        EXPECT_EQ(Cp1252ToUtf8(p.cp1252), p.utf8) << p.cp1252;
        EXPECT_EQ(Utf8ToCp1252(p.utf8), p.cp1252) << p.utf8;
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, UnmappableAndInvalidInputBecomesQuestionMarks)
{
    const struct {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"\xC2\x80", "?"},                  // U+0080 has no byte: 0x80 is the euro sign
        {"\xE4\xB8\xAD", "?"},              // CJK
        {"\xF0\x9F\x98\x80x", "?x"},        // outside the BMP
        {"a\xFF" "b", "a?b"},               // never valid in UTF-8
        {"\xC3", "?"},                      // cut short at the end
        {"\xE2\x82" "A", "??A"},            // cut short before ASCII
        {"\xC0\xAF", "??"},                 // overlong '/'
        {"\xE0\x80\xAF", "???"},            // overlong '/'
        {"\xED\xA0\x80", "???"},            // surrogate
        {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
        {"\x80" "x", "?x"},                 // stray continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.utf8;
}

TEST(Cp1252, CodePointLookups)
{
    EXPECT_EQ(Cp1252ToCodePoint(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToCodePoint(0x41), U'A');
    EXPECT_EQ(CodePointToCp1252(U'\u20AC'), 0x80);
    EXPECT_EQ(CodePointToCp1252(U'\u0081'), 0x81);
    EXPECT_EQ(CodePointToCp1252(U'\u0080'), -1);
    EXPECT_EQ(CodePointToCp1252(U'\u0100'), -1);
}

}  // namespace

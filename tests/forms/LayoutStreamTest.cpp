// The walk over a layout stream: whole records of known kinds, in order,
// and nothing past damage; fields read within their record only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/LayoutFont.h"
#include "forms/LayoutStream.h"
#include "tests/forms/LayoutCompile.h"

namespace {

using Bytes = std::vector<uint8_t>;
const std::string kHead = "form TESTFORM width=12240 height=11200\n";

// Writes the low byte first, the order the stream uses. at() throws past the end, so a wrong
// offset fails the test instead of writing outside the buffer.
void PutU16(Bytes& b, size_t at, uint16_t v)
{
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

std::vector<uint8_t> Kinds(const LayoutStream& s)
{
    std::vector<uint8_t> kinds;
    s.Walk([&](const LayoutRecord& r) { kinds.push_back(r.Kind()); });
    return kinds;
}

// The body is compiled behind kHead and then damaged in place; a null damage leaves the stream as
// compiled.
struct WalkCase {
    const char* what;
    std::string body;                     // records after the form line
    std::function<void(Bytes&)> damage;   // done to the compiled stream
    std::vector<uint8_t> kinds;           // the kinds the walk sees
};

TEST(LayoutStream, WalksWholeRecordsAndStopsAtDamage)
{
    using namespace layout;
    // The first record after the form line starts here, so this plus a field's offset reaches that
    // field.
    const size_t header = FixedSize(LR_HEADER);
    // Damage to a record's length or kind ends the walk before that record. Text length 4 over
    // three letters points one byte past the buffer, so the text is not seen. A name without a
    // terminator leaves the edit's size alone, and the walk goes on to the text behind it.
    const std::vector<WalkCase> cases = {
        {"header only", "", nullptr, {LR_HEADER}},
        {"empty buffer", "", [](Bytes& b) { b.clear(); }, {}},
        {"empty text", "text at=1,2,3,4 \"\"\n", nullptr, {LR_HEADER, LR_TEXT}},
        {"truncated record", "edit at=1,2,3,4 field=A\n", [](Bytes& b) { b.pop_back(); }, {LR_HEADER}},
        {"truncated text head", "text at=1,2,3,4 \"abc\"\n", [&](Bytes& b) { b.resize(header + 30); }, {LR_HEADER}},
        {"unknown kind", "text at=1,2,3,4 \"a\"\nedit at=1,2,3,4 field=A\n",
         [&](Bytes& b) { b[header + FixedSize(LR_TEXT) + 1] = 0x03; }, {LR_HEADER, LR_TEXT}},
        {"text length past the end", "text at=1,2,3,4 \"abc\"\n",
         [&](Bytes& b) { PutU16(b, header + text::length, 4); }, {LR_HEADER}},
        {"unterminated name", "edit at=1,2,3,4 field=A\ntext at=1,2,3,4 \"after\"\n",
         [&](Bytes& b) { std::fill_n(b.begin() + header + edit::name, kNameWidth, 'N'); },
         {LR_HEADER, LR_EDIT, LR_TEXT}},
        {"no header first", "text at=1,2,3,4 \"a\"\nline from=1,2 to=3,4\n",
         [&](Bytes& b) { b.erase(b.begin(), b.begin() + header); }, {LR_TEXT, LR_LINE}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = MustCompile(kHead + c.body);
        if (c.damage)
            c.damage(bytes);
        EXPECT_EQ(Kinds(LayoutStream(bytes)), c.kinds);
    }
}

TEST(LayoutStream, ReadsFieldsWithinTheRecordOnly)
{
    using namespace layout;
    Bytes bytes = MustCompile(kHead + "edit at=1,2,3,4 field=A\ntext at=1,2,3,4 \"\"\n");
    const size_t header = FixedSize(LR_HEADER);
    // Fills the name to its full width, leaving no zero byte to end it.
    std::fill_n(bytes.begin() + header + edit::name, kNameWidth, 'N');
    // Marks the edit's last two bytes, so that a read clipped at the record's end can be told from
    // one that runs on.
    bytes[header + FixedSize(LR_EDIT) - 2] = 'Z';
    bytes[header + FixedSize(LR_EDIT) - 1] = 'Z';
    // A text that claims more than a reader copies.
    PutU16(bytes, bytes.size() - FixedSize(LR_TEXT) + text::length, 3000);
    // Supplies the letters claimed, which makes the record whole; otherwise the walk would stop
    // before it.
    bytes.insert(bytes.end(), 3000, 'x');
    const std::vector<LayoutRecord> r = LayoutStream(bytes).Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].Field()->name, std::string(kNameWidth, 'N'));
    EXPECT_EQ(r[2].Size(), FixedSize(LR_TEXT) + 3000);
    // The walk steps over the full 3000 letters, while the copy handed to a reader stops at
    // kMaxTextCopy.
    EXPECT_EQ(r[2].Text().size(), kMaxTextCopy);
    // Past the record's end every field is 0 and every string empty.
    EXPECT_EQ(r[1].U32(r[1].Size() - 2), 0u);
    EXPECT_EQ(r[1].U8(r[1].Size()), 0);
    // 64 are asked for but two bytes are left, and the next record's bytes are not taken in.
    EXPECT_EQ(r[1].Chars(r[1].Size() - 2, 64), "ZZ");
    EXPECT_EQ(r[1].Chars(r[1].Size(), 64), "");
    EXPECT_EQ(r[0].Text(), "");
    EXPECT_FALSE(r[0].Field());

    EXPECT_TRUE(LayoutStream(bytes).Header());
    bytes.erase(bytes.begin(), bytes.begin() + header);
    // With the header cut off, the first record is the edit, so there is no header to return.
    EXPECT_FALSE(LayoutStream(bytes).Header());
}

// Takes the word apart: 0x07070C00 is weight 7 * 100, style bits 07, size 0x0C = 12 and face 0,
// giving height -(12 * 20) = -240. Face numbers 3 and 9 give an empty face name.
TEST(LayoutFont, BuildsTheFontOfAFontWord)
{
    const struct {
        uint32_t word;
        // A weight in hundreds that replaces the word's when not 0; face 2 stays at 400 even with
        // 7 in both.
        int forced;
        const char* face;
        LONG height, weight;
        BYTE italic, underline, strike, charset;
    } cases[] = {
        {0x04000800, 0, "Arial", -160, 400, 0, 0, 0, DEFAULT_CHARSET},
        {0x07070C00, 0, "Arial", -240, 700, 1, 1, 1, DEFAULT_CHARSET},
        {0x04020A01, 0, "Wingdings", -200, 400, 1, 0, 0, SYMBOL_CHARSET},
        {0x07000A02, 0, "NelcoSymbols", -200, 400, 0, 0, 0, SYMBOL_CHARSET},
        {0x07000A02, 7, "NelcoSymbols", -200, 400, 0, 0, 0, SYMBOL_CHARSET},
        {0x07000A04, 0, "NelcoSymbols", -200, 700, 0, 0, 0, SYMBOL_CHARSET},
        {0x03010903, 0, "", -180, 300, 0, 1, 0, DEFAULT_CHARSET},
        {0x04000809, 0, "", -160, 400, 0, 0, 0, DEFAULT_CHARSET},
        {0x04000800, 7, "Arial", -160, 700, 0, 0, 0, DEFAULT_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " forced " << c.forced);
        const LOGFONT lf = LayoutLogFont(c.word, c.forced);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfStrikeOut, c.strike);
        EXPECT_EQ(lf.lfCharSet, c.charset);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
    }
}

// A swap needs a single letter and face 2 in the word's low byte: t becomes i two points larger,
// while tt, and a t in face 4, stay as they are.
TEST(LayoutFont, SwapsLoneGlyphsOfTheSwappedSymbolFace)
{
    const uint32_t swapped = 0x04000A02, plain = 0x04000A04;
    const struct {
        uint32_t word;
        const char* text;
        const char* drawn;
        int extra;
    } cases[] = {
        {swapped, "t", "i", 2},  {swapped, "g", "w", 2},   {swapped, "q", "3", 4}, {swapped, "p", "4", 4},
        {swapped, "u", "u", 2},  {swapped, "a", "a", 0},   {swapped, "tt", "tt", 0}, {swapped, "", "", 0},
        {plain, "t", "t", 0},    {0x04000A00, "q", "q", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LayoutGlyph g = SwapLayoutGlyph(c.word, c.text);
        EXPECT_EQ(g.text, c.drawn);
        EXPECT_EQ(g.extraPoints, c.extra);
        // The extra points go into the font size: q at 10 points is drawn as 3 at 14, height -280.
        EXPECT_EQ(LayoutLogFont(c.word, 0, g.extraPoints).lfHeight, -(10 + c.extra) * 20);
    }
}

}  // namespace

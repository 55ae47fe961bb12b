// The layout compiler: what it refuses, with file and line, and what the
// layout reader reads back from what it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/LayoutStream.h"
#include "tests/forms/LayoutCompile.h"

namespace {

const std::string kHead = "form TESTFORM width=12240 height=11200\n";

// A source that starts with a newline is short for a good form line followed by the rest. Other
// sources are compiled as they stand, which lets the form line itself be missing or wrong.
struct Refusal {
    std::string source;
    const char* message;  // the whole first line the compiler tells
};

TEST(LayoutCompiler, RefusesFaultsWithFileAndLine)
{
    // Messages give the line in the expanded source: the repeated form line is refused at 3, after
    // kHead and the comment. Several limits are tried one step outside, such as max 256 against
    // 255 and a name of 64 characters against 63.
    const std::vector<Refusal> cases = {
        {"", "TESTFORM.lay:1: the source holds no form line"},
        {"# only a comment\n", "TESTFORM.lay:1: the source holds no form line"},
        {"text at=1,2,3,4 \"x\"\n", "TESTFORM.lay:1: the form line must come first"},
        {"form OTHER width=1 height=1\n", "TESTFORM.lay:1: the form is named 'OTHER' but its file is TESTFORM.lay"},
        {"form TESTFORM height=1\n", "TESTFORM.lay:1: form needs width="},
        {"form TESTFORM width=0 height=1\n", "TESTFORM.lay:1: the form's width and height are positive"},
        {"\n# c\nform TESTFORM width=1 height=1\n", "TESTFORM.lay:3: a source holds one form line"},
        {"\nbox at=1,2,3,4\n", "TESTFORM.lay:2: 'box' is not a record keyword"},
        {"\ntext at=1,2,3 \"x\"\n", "TESTFORM.lay:2: at= needs x,y,w,h"},
        {"\ntext at=1,2,-3,4 \"x\"\n", "TESTFORM.lay:2: a rectangle's width and height are positive"},
        {"\ntext at=1,2,3,4in5 \"x\"\n",
         "TESTFORM.lay:2: height '4in5' is not a length (twips, or a number with in or pt)"},
        {"\ntext at=1,2,3,4 \"a\" \"b\"\n", "TESTFORM.lay:2: a line holds at most one quoted text"},
        {"\ntext at=1,2,3,4 \"open\n", "TESTFORM.lay:2: a quoted text is not closed"},
        {"\ntext at=1,2,3,4 colour=#000000 \"x\"\n", "TESTFORM.lay:2: text does not know 'colour'"},
        {"\ntext at=1,2,3,4 text=#12345 \"x\"\n", "TESTFORM.lay:2: text '#12345' is not a colour #RRGGBB"},
        {"\ntext at=1,2,3,4 align=justify \"x\"\n", "TESTFORM.lay:2: align 'justify' is not left, center or right"},
        {"\ntext at=1,2,3,4 boxed=1 \"x\"\n", "TESTFORM.lay:2: 'boxed' takes no value"},
        {"\ntext at=1,2,3,4 font=Comic,8 \"x\"\n",
         "TESTFORM.lay:2: font face 'Comic' is not Arial, Wingdings, NelcoSymbols, NelcoSymbols4 or Default"},
        {"\nset font=Arial,0\n", "TESTFORM.lay:2: font size 0 is out of range (1 to 255)"},
        {"\nset font=Arial,8,heavy\n",
         "TESTFORM.lay:2: font attribute 'heavy' is not bold, italic, underline, strike or weight=N"},
        {"\nset font=Arial,8,weight=450\n", "TESTFORM.lay:2: font weight 450 is not a multiple of 100"},
        {"\nedit at=1,2,3,4\n", "TESTFORM.lay:2: edit needs field="},
        {"\nedit at=1,2,3,4 field=A \"x\"\n", "TESTFORM.lay:2: edit takes no quoted text"},
        {"\nedit at=1,2,3,4 field=A max=256\n", "TESTFORM.lay:2: max 256 is out of range (0 to 255)"},
        {"\nedit at=1,2,3,4 field=A number=40000\n", "TESTFORM.lay:2: number 40000 is out of range (-32768 to 32767)"},
        {"\nedit at=1,2,3,4 field=" + std::string(64, 'N') + "\n",
         "TESTFORM.lay:2: the field name is longer than 63 characters"},
        {"\ncheck at=1,2,3,4 field=A caption=\"" + std::string(256, 'c') + "\"\n",
         "TESTFORM.lay:2: the caption is longer than 255 characters"},
        {"\ntext at=1,2,3,4 \"" + std::string(2048, 't') + "\"\n",
         "TESTFORM.lay:2: the text is longer than 2047 characters"},
        {"\nline from=1,2 to=3\n", "TESTFORM.lay:2: to= needs x,y"},
        {"\nshape at=1,2,3,4\n", "TESTFORM.lay:2: shape needs rect, ellipse or round"},
        {"\nshape rect at=1,2,3,4 pen=wavy\n", "TESTFORM.lay:2: pen 'wavy' is not solid|dash|dot|none[,width[,#RRGGBB]]"},
        {"\nlist at=1,2,3,4 field=L index=1\n", "TESTFORM.lay:2: list does not know 'index'"},
        {"\nbutton at=1,2,3,4 field=B field=C\n", "TESTFORM.lay:2: 'field' is given twice"},
    };
    for (const Refusal& c : cases) {
        std::string source = c.source;
        if (!source.empty() && source[0] == '\n')
            source = kHead + source.substr(1);
        const CompiledLayout out = CompileLayout(source);
        // This is what std::system returned, so it is compared with zero and not with an exact
        // exit code. Labels are cut because some sources run to thousands of characters.
        EXPECT_NE(out.status, 0) << c.source.substr(0, 80);
        EXPECT_EQ(out.errors.substr(0, out.errors.find('\n')), c.message) << c.source.substr(0, 80);
        EXPECT_TRUE(out.bytes.empty()) << c.source.substr(0, 80);
    }
}

TEST(LayoutCompiler, TellsEveryFaultOfASource)
{
    const CompiledLayout out =
        CompileLayout(kHead + "text at=1,2,3 \"x\"\n\nedit at=1,2,3,4\nline from=1,2 to=3,4\nradio at=1,2,3,4\n");
    EXPECT_EQ(out.errors,
              "TESTFORM.lay:2: at= needs x,y,w,h\nTESTFORM.lay:4: edit needs field=\n"
              "TESTFORM.lay:6: radio needs field=\n");
}

// The bytes of the stream are checked at the offsets the readers use, and
// at literal ones where the kinds keep a field's number and index in
// different orders.
TEST(LayoutCompiler, WritesEveryKindAsTheReaderReadsIt)
{
    // Fourteen source lines give thirteen records: the set line writes none and changes the
    // defaults for what follows. Record 0 is the form line, 3 and 4 are the edits after set, and
    // 12 is the last edit.
    const std::vector<uint8_t> bytes = MustCompile(
        "form testform width=8.5in height=22400 font=Arial,8 back=#FFFFFF text=#000000 back2=#F0E0D0  # mixed case\n"
        "text at=400,300,6000,400 font=Arial,14,bold \"Test Form\"\n"
        "text at=0.5in,12pt,3000,240 leader=6600 boxed opaque hidden align=right valign=bottom back=#102030 \"a \\\"b\\\" \\\\ # c\"\n"
        "set font=NelcoSymbols4,10,italic,underline,strike,weight=300 text=#0000FF back=#00FF00\n"
        "edit at=6700,900,2000,240 field=Wages whole flags=6 boxed max=30 align=center\n"
        "edit at=6700,1300,2000,240 field=Name index=2 number=7 hidden\n"
        "line from=400,1700 to=8700,1800\n"
        "check at=400,1900,3000,240 field=Married index=3 caption=\"Married filing jointly\" group=Status\n"
        "radio at=400,2300,3000,240 field=Single box caption=\"Single\" font=Wingdings,9\n"
        "list at=400,2700,3000,240 field=State offset=3 back=#E0E0E0\n"
        "shape round at=400,3100,2000,800 pen=dash,2,#FF0000 fill=#00FF80\n"
        "shape ellipse at=1,2,3,4\n"
        "button at=400,4000,1000,300 field=Help number=-2\n"
        "edit at=400,4800,1500,300 field=EXIT\n");
    const LayoutStream stream(bytes);
    const std::vector<LayoutRecord> r = stream.Records();
    ASSERT_EQ(r.size(), 13u);
    size_t total = 0;
    for (const LayoutRecord& rec : r)
        total += rec.Size();
    // The record sizes must add up to the stream's length, so no bytes lie between or after the
    // records.
    EXPECT_EQ(total, bytes.size());

    const std::optional<LayoutHeader> h = stream.Header();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->pageWidth, 12240);
    // Vertical values are stored negated: the source counts down the page and the stream counts
    // up, so 22400 becomes -22400.
    EXPECT_EQ(h->pageHeight, -22400);
    // A font word holds, from the top byte down, weight / 100, style bits, point size and face: 04
    // 00 08 00 is 400, none, 8, Arial.
    EXPECT_EQ(h->font, 0x04000800u);
    EXPECT_EQ(h->back, 0x00FFFFFFu);
    EXPECT_EQ(h->text, 0u);
    // Colours are stored with red in the low byte, so #F0E0D0 reads back as 0x00D0E0F0.
    EXPECT_EQ(h->back2, 0x00D0E0F0u);

    using namespace layout;
    EXPECT_EQ(r[1].Kind(), LR_TEXT);
    EXPECT_EQ(r[1].U32(text::font), 0x07000E00u);
    EXPECT_EQ(r[1].Text(), "Test Form");
    // 39 fixed bytes plus the nine letters of the text, stored without a terminator.
    EXPECT_EQ(r[1].Size(), 39u + 9u);
    EXPECT_TRUE(r[1].Visible());
    EXPECT_EQ(r[1].U8(text::boxed), 0);
    EXPECT_EQ(r[1].I32(text::leader), 0);

    const LayoutRect t = r[2].Bounds().value();
    EXPECT_EQ(t.top, -240);
    EXPECT_EQ(t.left, 720);
    // Heights are negated like tops, so top + height is the lower edge: -240 - 240 = -480.
    EXPECT_EQ(t.height, -240);
    EXPECT_EQ(t.width, 3000);
    // Inside quotes a backslash keeps a quote or backslash as text, and # starts no comment.
    EXPECT_EQ(r[2].Text(), "a \"b\" \\ # c");
    EXPECT_EQ(r[2].I32(text::leader), 6600);
    EXPECT_EQ(r[2].U8(text::boxed), 1);
    EXPECT_EQ(r[2].U8(text::opaque), 1);
    EXPECT_FALSE(r[2].Visible());
    EXPECT_EQ(r[2].U8(text::align), kAlignRight | kAlignBottom);
    EXPECT_EQ(r[2].U32(text::back), 0x00302010u);
    EXPECT_EQ(r[2].U32(text::color), 0u);

    // Field numbers follow source order; a given number resets the count.
    const struct {
        size_t record;
        uint8_t kind;
        const char* name;
        int16_t index;
        // Wages starts the count at 1. Name is given 7, so the next ones are 8, 9 and 10; Help is
        // given -2, and EXIT follows with -2 + 1 = -1.
        int16_t number;
    } fields[] = {
        {3, LR_EDIT, "Wages", 0, 1},    {4, LR_EDIT, "Name", 2, 7},   {6, LR_CHECKBOX, "Married", 3, 8},
        {7, LR_RADIO, "Single", 0, 9},  {8, LR_LIST, "State", 3, 10}, {11, LR_BUTTON, "Help", 0, -2},
        {12, LR_EDIT, "EXIT", 0, -1},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(r[f.record].Kind(), f.kind);
        const LayoutFieldRef ref = r[f.record].Field().value();
        EXPECT_EQ(ref.name, f.name);
        EXPECT_EQ(ref.index, f.index);
        EXPECT_EQ(ref.number, f.number);
        EXPECT_EQ(ref.isList, f.kind == LR_LIST);
    }
    EXPECT_TRUE(r[12].IsExit());
    EXPECT_FALSE(r[3].IsExit());

    // An edit keeps its number before its index, a check box after.
    EXPECT_EQ(r[4].U16(8), 7);
    EXPECT_EQ(r[4].U16(12), 2);
    EXPECT_EQ(r[6].U16(22), 3);
    EXPECT_EQ(r[6].U16(24), 8);

    // flags=6 is binary 110, and whole adds the lowest bit: 6 | 1 = 7.
    EXPECT_EQ(r[3].U16(edit::flags), 7);
    EXPECT_EQ(r[3].U8(edit::boxed), 1);
    EXPECT_EQ(r[3].U8(edit::maxChars), 30);
    EXPECT_EQ(r[3].U8(edit::align), kAlignCenter);
    EXPECT_EQ(r[3].U32(edit::back), 0x0000FF00u);
    EXPECT_EQ(r[3].U32(edit::color), 0x00FF0000u);
    EXPECT_TRUE(r[3].Visible());
    EXPECT_FALSE(r[4].Visible());

    EXPECT_EQ(r[5].U32(line::color), 1u);
    EXPECT_EQ(r[5].I32(line::y1), -1700);
    EXPECT_EQ(r[5].I32(line::x1), 400);
    EXPECT_EQ(r[5].I32(line::y2), -1800);
    EXPECT_EQ(r[5].I32(line::x2), 8700);

    // Still the set line's font: weight 300 gives 03, the three styles together 07, size 10 gives
    // 0A, and NelcoSymbols4 gives 04.
    EXPECT_EQ(r[6].U32(check::font), 0x03070A04u);
    EXPECT_EQ(r[6].Chars(check::caption, kCaptionWidth), "Married filing jointly");
    EXPECT_EQ(r[6].Chars(check::group, kCaptionWidth), "Status");
    // A font= on the record replaces the set font whole: Wingdings,9 comes back with weight 400
    // and no styles, not with the set line's 300 and 07.
    EXPECT_EQ(r[7].U32(radio::font), 0x04000901u);
    EXPECT_EQ(r[7].U8(radio::boxStyle), 1);
    EXPECT_EQ(r[7].U32(radio::color), 0x00FF0000u);
    EXPECT_EQ(r[7].Chars(radio::group, kCaptionWidth), "");
    EXPECT_EQ(r[8].U32(list::back), 0x00E0E0E0u);

    EXPECT_EQ(r[9].U8(shape::shape), 4);
    EXPECT_EQ(r[9].U8(shape::penStyle), 1);
    EXPECT_EQ(r[9].U8(shape::penWidth), 2);
    EXPECT_EQ(r[9].U32(shape::penColor), 0x000000FFu);
    EXPECT_EQ(r[9].U32(shape::fill), 0x0080FF00u);
    EXPECT_EQ(r[10].U8(shape::shape), 2);
    EXPECT_EQ(r[10].U8(shape::penStyle), 0);
    // The ellipse gives neither pen nor fill, so its outline takes the set line's text colour and
    // its inside the set line's back.
    EXPECT_EQ(r[10].U32(shape::penColor), 0x00FF0000u);
    EXPECT_EQ(r[10].U32(shape::fill), 0x0000FF00u);
}

}  // namespace

// The page reader, read back as document dumps (DocumentDump.h): text and
// entities, preformatted lines, comments, headings, the style stack,
// links, lists, tables, BODY, scripts, maps, anchors, controls and nesting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "html/HTMLControlFactory.h"
#include "html/HTMLForm.h"
#include "html/HTMLImageMap.h"
#include "html/HTMLParser.h"
#include "platform/base/Prompter.h"
#include "tests/html/DocumentDump.h"
#include "tests/html/FakePage.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// A control that keeps what the page wrote between its tags.
class RecordingControl : public FakeControl {
public:
    using FakeControl::FakeControl;
    // Records one line per call. The equals sign is written even when the page gave no value, so
    // an OPTION with SELECTED and no VALUE reads "option Two & more= selected".
    void AddOption(const CString& text, const CString& value, BOOL selected) override
    {
        calls.push_back("option " + text.str() + "=" + value.str() + (selected ? " selected" : ""));
    }
    void AddLine(const CString& text) override { calls.push_back("line " + text.str()); }
    void Reset() override { calls.push_back("reset"); }
    std::vector<std::string> calls;
};

// Stands in for the real control factory and logs what the parser asks of it. The three vectors
// grow together, so index i in each speaks of the same control.
class RecordingFactory : public IHTMLControlFactory {
public:
    CFormControl* AddFormControl(CSection& block, int32_t token, CHTMLDocument* document,
                                 const CHTMLAttributeList& attributes, const CHTMLLinkInfo&, CHTMLForm* form) override
    {
        CHTMLAttribute type;
        // Refuses before anything is logged, so the vectors stay in step and a test can see how
        // the parser copes with a null control.
        if (attributes.Find(TOKEN_TYPE, &type) && type.text == "none")
            return nullptr;
        tokens.push_back(token);
        forms.push_back(form);
        // The control's position is the block's text length at this moment, which puts it behind
        // the text already read.
        auto control = std::make_unique<RecordingControl>(document, block.GetTextLength(), CSize(20, 10));
        // The form takes ownership here; the block, the log and the caller get a bare pointer. The
        // cast holds because the form was handed a RecordingControl.
        auto* raw = static_cast<RecordingControl*>(form->AddControl(std::move(control)));
        block.AppendControl(raw);
        made.push_back(raw);
        return raw;
    }
    std::vector<int32_t> tokens;
    std::vector<CHTMLForm*> forms;
    std::vector<RecordingControl*> made;
};

// Fixture for reading pages into the inherited document. Document, anchors, window and factory
// live for a whole test and gather results over several reads, so tests that read more than one
// page call doc.Clear() in between.
class Parser : public HtmlTest {
protected:
    void SetUp() override
    {
        HtmlTest::SetUp();
        doc.SetPageWindow(&window);
        // A prompt that the test has not queued an answer for becomes a test failure instead of
        // passing unnoticed.
        m_prompter.SetUnexpectedHandler([](const CString& d) { ADD_FAILURE() << d.c_str(); });
    }
    // The parser is local, so each read starts with fresh parser state, even after a read that
    // threw. The length is passed beside the pointer.
    void Read(const std::string& text)
    {
        CHTMLParser parser;
        parser.SetControlFactory(&factory);
        parser.ParseBuffer(&doc, &anchors, text.c_str(), static_cast<int>(text.size()));
    }
    // Dumps the whole document, including blocks left by an earlier read if it was not cleared.
    std::vector<std::string> Dump(const std::string& text)
    {
        Read(text);
        return DumpDocument(doc);
    }
    // The text of every text block, joined.
    std::string Text(const std::string& text)
    {
        Read(text);
        std::string out;
        // Walks the top level only: tables and other blocks that are no CSection are skipped, and
        // text inside table cells is not gathered.
        for (int i = 0; i < doc.GetBlockCount(); ++i)
            if (const auto* s = dynamic_cast<const CSection*>(doc.GetBlock(i)))
                out += s->GetText().str();
        return out;
    }
    // Gives null when the block is not a CSection, such as a table. The tests dereference the
    // result at once, so the index must be that of a text block.
    CSection* Block(int i) { return dynamic_cast<CSection*>(doc.GetBlock(i)); }
    const CHTMLTextRun& LastRun(int block) { return *Block(block)->GetRuns().GetLast(); }

    FakePageWindow window;
    RecordingFactory factory;
    CHTMLAnchorMap anchors;
    CScriptedPrompter m_prompter;
    // Must stay declared after m_prompter, whose address it takes: members are destroyed in
    // reverse order, so the scope ends while the prompter still exists.
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

TEST_F(Parser, EntitiesAndText)
{
    // Expected text is in single bytes of the Windows code page, hence \x99 for the trade mark
    // sign. Names are case sensitive, and a reference that is not accepted stays as written:
    // &#300; does not fit a byte, and &#0065; fails where &#65; gives A. A stray > vanishes and
    // the blanks around it merge into one.
    struct {
        const char* page;
        const char* text;
    } cases[] = {
        {"&amp;", "&"},
        {"a & b", "a & b"},
        {"&lt;&gt;&quot;&trade;", "<>\"\x99"},
        {"&copy;", "\xA9"},
        {"&COPY;", "&COPY;"},
        {"&nbsp;&yuml;&Ouml;&ouml;", "\xA0\xFF\xD6\xF6"},
        {"&#65;&#65", "AA"},
        {"&#8;", "&#8;"},
        {"&#300;", "&#300;"},
        {"&#0065;", "&#0065;"},
        {"&#;", "&#;"},
        {"&unknown;", "&unknown;"},
        {"&abcdefghi", "&abcdefghi"},
        {"a > b", "a b"},
        {"line\r\nbreaks\n\n  and\tblanks  ", "line breaks and blanks "},
    };
    for (const auto& c : cases) {
        doc.Clear();
        EXPECT_EQ(Text(c.page), c.text) << c.page;
    }
}

TEST_F(Parser, PreformattedLinesKeepTheirBlanks)
{
    // Inside PRE, tags and entities stay as raw text and each line becomes a block of its own. The
    // newline before the end tag opens one more line, which is empty and appears as a single
    // blank.
    EXPECT_THAT(Dump("a<PRE>one  two\r\n <b>three</b> &amp;\n</pre>b"),
                ElementsAre("TEXT a1 L0 \"a\"", "PRE a1 L0 \"one  two\"", "PRE a1 L0 \" <b>three</b> &amp;\"",
                            "PRE a1 L0 \" \"", "TEXT a1 L0 \"b\""));
    const CHTMLTextStyle& style = Block(1)->GetRuns().GetAt(0)->m_style;
    EXPECT_TRUE(style.m_fixedPitch);
    EXPECT_EQ(style.m_face, "Courier New");
    EXPECT_EQ(style.m_relativeSize, 10);
}

TEST_F(Parser, CommentsAndDeclarationsVanish)
{
    // A comment ends at two hyphens followed by optional white space and >. So "- >" and "-- y" do
    // not end it, while "--->" does through its last two hyphens. In the fourth page "-- >" ends
    // it early: "y ---" becomes text and the later > is dropped. In the last page the comment sits
    // inside the B tag, which the second > closes.
    struct {
        const char* page;
        const char* text;
    } cases[] = {
        {"a<!-- x -- y -->b", "ab"},
        {"a<!-- x --  \r\n >b", "ab"},
        {"a<!-- x - > -- y --->b", "ab"},
        {"a<!-- x -- >y --->b", "ay ---b"},
        {"a<!DOCTYPE html><!---->b", "ab"},
        {"a<!--1--><!--2-->b", "ab"},
        {"<B <!-- x -->>c", "c"},
    };
    for (const auto& c : cases) {
        doc.Clear();
        EXPECT_EQ(Text(c.page), c.text) << c.page;
    }
}

TEST_F(Parser, AnOpenCommentIsShownAndThrown)
{
    // One answer for each of the four failing reads below: two in the loop, the table and the bare
    // comment.
    for (int i = 0; i < 4; ++i)
        m_prompter.QueueMessageBox(IDOK);
    for (const char* page : {"text <!-- never closed", "<!DOCTYPE"}) {
        doc.Clear();
        EXPECT_THROW(Read(page), CHTMLException) << page;
    }
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    // The blocks of constructs the error left open are gone, and so are
    // the anchors standing at them.
    doc.Clear();
    // The anchor is set inside a cell that is never finished, so it must go together with its
    // table.
    EXPECT_THROW(Read("<TABLE><TR><TD><A NAME=in>cell <!-- open"), CHTMLException);
    EXPECT_TRUE(anchors.empty());
    EXPECT_EQ(m_prompter.Asked()[0].text, CHTMLParser::kOpenCommentMessage);
    try {
        Read("<!--");
    } catch (const CHTMLException& e) {
        CString message;
        EXPECT_TRUE(e.GetErrorMessage(message));
        EXPECT_EQ(message, "Open Comment at End of HTML File");
    }
}

TEST_F(Parser, HeadingsOneToSeven)
{
    // Level 0 is what the dump shows for H7, which keeps size 12 and no bold but still gets its
    // heading marks. A blank between H and the digit is accepted.
    struct {
        const char* page;
        int level;
        int size;
        bool bold;
    } cases[] = {
        {"<H1>h</H1>", 1, 24, true}, {"<H2 ALIGN=center>h</H2>", 2, 18, true}, {"<H 3>h</H3>", 3, 15, true},
        {"<H4>h</H4>", 4, 12, true}, {"<H5>h</H5>", 5, 10, true}, {"<H6>h</H6>", 6, 8, true},
        {"<H7>h</H7>", 0, 12, false},
    };
    for (const auto& c : cases) {
        doc.Clear();
        const std::string h = "H" + std::to_string(c.level);
        const std::string align = c.level == 2 ? "a2" : "a1";
        // The heading text stands between two marks, behind the empty block the page begins with,
        // which makes it block 2.
        EXPECT_THAT(Dump(c.page), ElementsAre("TEXT a1 L0 \"\"", h, "TEXT " + align + " L0 \"h\"", h)) << c.page;
        const CHTMLTextStyle& style = Block(2)->GetRuns().GetAt(0)->m_style;
        EXPECT_EQ(style.m_relativeSize, c.size) << c.page;
        EXPECT_EQ((style.m_flags & HTML_BOLD) != 0, c.bold) << c.page;
    }
}

TEST_F(Parser, TwentyFiveNestedFontsFillTheStack)
{
    std::string page;
    // Each FONT gets its own blue value, padded to two digits: 15 gives #00000f and 16 gives
    // #000010. The colour then tells which level of the stack is in force.
    for (int i = 1; i <= 25; ++i)
        page += "<FONT COLOR=#0000" + std::string(i < 16 ? "0" : "") + ([](int n) {
                    char b[4];
                    snprintf(b, sizeof b, "%x", n);
                    return std::string(b);
                })(i) + ">";
    page += "deep</FONT>after";
    Read(page);
    const CHTMLTextRunArray& runs = Block(0)->GetRuns();
    const auto colorAt = [&](const char* word) {
        const int at = Block(0)->GetText().Find(word);
        // Compares the three colour bytes only. Blue is the highest of them, so level n is
        // expected as n shifted left by 16.
        return runs.RunAt(at)->m_style.m_color & 0xFFFFFF;
    };
    // The 25th FONT pushed nothing; its end tag pops the 24th's style.
    EXPECT_EQ(colorAt("deep"), 24u << 16);
    EXPECT_EQ(colorAt("after"), 23u << 16);
}

// Two B tags are undone by a single end tag, because bold is a flag and not a depth. SUB is kept
// as the run's vertical position, apart from the style flags.
TEST_F(Parser, InlineLooksAreNotCounted)
{
    Read("<B><B>bold</B>plain<SUB>low</SUB><I>it</I>");
    const CSection& s = *Block(0);
    const auto runAt = [&](const char* word) { return s.GetRuns().RunAt(s.GetText().Find(word)); };
    EXPECT_EQ(runAt("bold")->m_style.m_flags & HTML_BOLD, HTML_BOLD);
    EXPECT_EQ(runAt("plain")->m_style.m_flags & HTML_BOLD, 0u);
    EXPECT_EQ(runAt("low")->m_verticalPosition, HTML_SUBSCRIPT);
    EXPECT_EQ(runAt("it")->m_style.m_flags & HTML_ITALIC, HTML_ITALIC);
}

TEST_F(Parser, LinksTheirWindowsAndACellEnd)
{
    // The second link is never closed; the next TD ends it, so "after" carries neither link nor
    // underline. The blank behind the first end tag is a run of its own without a link, which
    // LastRun(0) checks.
    EXPECT_THAT(Dump("<A HREF=\"page.htm#x\" TARGET=pane>go</A> <TABLE><TR><TD><A HREF=two>cell<TD>after</TABLE>"),
                ElementsAre("TEXT a1 L0 \"go \"", "TABLE", "  row 0 cell 0:", "    TEXT a1 L0 \"cell\"",
                            "  row 0 cell 1:", "    TEXT a1 L0 \"after\""));
    ASSERT_EQ(window.linkWindows.size(), 2u);
    EXPECT_EQ(window.linkWindows[0], std::make_pair(CString("page.htm#x"), WORD(1)));
    EXPECT_EQ(window.linkWindows[1], std::make_pair(CString("two"), WORD(2)));
    const CHTMLTextRun& first = *Block(0)->GetRuns().GetAt(0);
    EXPECT_EQ(first.m_link.m_target, "pane");
    EXPECT_EQ(first.m_style.m_flags & HTML_UNDERLINE, HTML_UNDERLINE);
    EXPECT_EQ(first.m_style.m_color, doc.GetLinkColor());
    EXPECT_FALSE(LastRun(0).m_link.IsLink());
    auto* table = dynamic_cast<CHTMLTable*>(doc.GetBlock(1));
    const auto* cell = dynamic_cast<CSection*>(table->GetRow(0).GetAt(1)->GetContent().GetBlock(0));
    EXPECT_FALSE(cell->GetRuns().GetAt(0)->m_link.IsLink());
    EXPECT_EQ(cell->GetRuns().GetAt(0)->m_style.m_flags & HTML_UNDERLINE, 0u);
}

TEST_F(Parser, ListsNumberedFromStartInTheirKind)
{
    // START sets the first number and TYPE the kind, so the items are 5i and 6i. A P directly
    // after LI opens no extra block. The nested list is one level deeper, and DD is one level
    // deeper than DT.
    EXPECT_THAT(Dump("<OL START=5 TYPE=i><LI>five<LI><P>six<UL PLAIN><LI>in</UL></OL><DL><DT>t<DD>d</DL>x"),
                ElementsAre("TEXT a1 L0 \"\"", "OL 5i a1 L1 \"five\"", "OL 6i a1 L1 \"six\"", "UL plain a1 L2 \"in\"",
                            "DL a1 L0 \"t\"", "DL a1 L1 \"d\"", "TEXT a1 L0 \"x\""));
}

TEST_F(Parser, TablesCellsRowsAndCaptions)
{
    // In the dump a1 is left, a2 centred and a3 right. TH takes the row's right alignment, the
    // second cell's own ALIGN wins over it, and the next row is back to left. A caption is centred
    // by default. Text between caption and first row lands in front of the table, which is
    // therefore block 2.
    EXPECT_THAT(Dump("<TABLE><CAPTION>cap</CAPTION>above<TR ALIGN=right><TH>head<TD ALIGN=center><P>c</TD>"
                     "<TR><TD>next</TABLE>"),
                ElementsAre("TEXT a1 L0 \"\"", "TEXT a1 L0 \"above\"", "TABLE", "  CAPTION:", "    TEXT a2 L0 \"cap\"",
                            "  row 0 cell 0:", "    TEXT a3 L0 \"head\"", "  row 0 cell 1:", "    TEXT a2 L0 \"c\"",
                            "  row 1 cell 0:", "    TEXT a1 L0 \"next\""));
    auto* table = dynamic_cast<CHTMLTable*>(doc.GetBlock(2));
    const auto* head = dynamic_cast<CSection*>(table->GetRow(0).GetAt(0)->GetContent().GetBlock(0));
    EXPECT_EQ(head->GetRuns().GetAt(0)->m_style.m_flags & HTML_BOLD, HTML_BOLD);
}

TEST_F(Parser, BodySettingsOnlyBeforeTheFirstBlock)
{
    // Page colours are written red first, but the stored value has red in the lowest byte: #102030
    // is expected as 0x302010.
    Read("<HTML><HEAD><TITLE>The  page</TITLE></HEAD><BODY BGCOLOR=red TEXT=#102030 LINK=lime "
         "BACKGROUND=IDB_GTILE3>x");
    EXPECT_EQ(doc.GetTitle(), "The page");
    EXPECT_EQ(doc.GetBackgroundColor() & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(doc.GetTextColor() & 0xFFFFFF, 0x302010u);
    EXPECT_EQ(doc.GetLinkColor() & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(doc.GetBackgroundImage(), "IDB_GTILE3");
    EXPECT_EQ(Block(0)->GetRuns().GetAt(0)->m_style.m_color & 0xFFFFFF, 0x302010u);

    doc.Clear();
    Read("<P>first<BODY BGCOLOR=white>");
    // The paragraph already made a block, so white is ignored. The red from the first page is
    // still there, as clearing the document leaves the background colour alone.
    EXPECT_EQ(doc.GetBackgroundColor() & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Parser, ScriptsLeaveNothingBehind)
{
    // Nothing but the end tag, in any letter case, closes a script. The tag, the "a<b", the "-->"
    // and the unclosed comment inside are all skipped, and the last one must not raise the open
    // comment prompt.
    for (const char* page : {"a<SCRIPT>x<b>y</SCRIPT>b", "a<script language=js>if (a<b) c--> d;</ScRiPt>b",
                             "a<SCRIPT><!-- x </sCrIpT>b"}) {
        doc.Clear();
        EXPECT_EQ(Text(page), "ab") << page;
    }
}

TEST_F(Parser, MapsAndTheirLinkWindows)
{
    // An empty map counts, an area with NOHREF gets no link window, and a map without its end tag
    // is dropped together with its area, so "lost" never reaches the window. Three maps and three
    // link windows remain.
    Read("<MAP NAME=empty></MAP>"
         "<MAP NAME=nohref><AREA SHAPE=rect COORDS=0,0,5,5 NOHREF><AREA COORDS=0,0,9,9 HREF=b></MAP>"
         "<MAP name=Good><AREA COORDS=0,0,5,5 HREF=first><AREA COORDS=5,5,9,9 HREF=second></MAP>"
         "<MAP NAME=open><AREA COORDS=0,0,5,5 HREF=lost>");
    ASSERT_EQ(doc.GetImageMapCount(), 3);
    EXPECT_NE(doc.FindImageMap("EMPTY"), nullptr);
    EXPECT_EQ(doc.FindImageMap("OPEN"), nullptr);
    ASSERT_NE(doc.FindImageMap("GOOD"), nullptr);
    EXPECT_EQ(doc.FindImageMap("GOOD")->GetAreaCount(), 2);
    // Every area with an address has its link window, the first area's or not.
    ASSERT_EQ(window.linkWindows.size(), 3u);
    EXPECT_EQ(window.linkWindows[0].first, "b");
    EXPECT_EQ(window.linkWindows[1].first, "first");
    EXPECT_EQ(window.linkWindows[1].second, doc.FindImageMap("GOOD")->GetLinkId(0));
    EXPECT_EQ(window.linkWindows[2].first, "second");
    EXPECT_EQ(window.linkWindows[2].second, doc.FindImageMap("GOOD")->GetLinkId(1));
}

TEST_F(Parser, AnchorsStandAtBlocksThatStay)
{
    Read("<A NAME=top>before<BODY>after<P><A NAME=\"Sect\">s");
    // The counts are asserted first because the square brackets used below would insert a null
    // entry for a missing name.
    ASSERT_EQ(anchors.count("TOP"), 1u);
    ASSERT_EQ(anchors.count("SECT"), 1u);
    // Compares addresses without following them, so an anchor left pointing at a removed block is
    // found out and not read.
    const auto held = [&](const CSectionBase* block) {
        for (int i = 0; i < doc.GetBlockCount(); ++i)
            if (doc.GetBlock(i) == block)
                return true;
        return false;
    };
    EXPECT_TRUE(held(anchors["TOP"]));
    EXPECT_TRUE(held(anchors["SECT"]));
    // BODY discards the text before it, and the anchor set there has to move on to the block that
    // holds what follows.
    EXPECT_EQ(dynamic_cast<CSection*>(anchors["TOP"])->GetText(), "after");
}

TEST_F(Parser, ControlsComeFromTheFactoryWithTheirContent)
{
    // Option text is trimmed and its entities decoded, and an empty OPTION adds nothing. TEXTAREA
    // keeps tags as written and is split at line ends. Reset comes last in both, once the content
    // is in. The refused INPUT leaves no mark in the text.
    EXPECT_THAT(Dump("<INPUT NAME=a>x<SELECT NAME=s><OPTION VALUE=1> One <OPTION SELECTED>Two &amp; more"
                     "<OPTION></OPTION></SELECT><FORM><TEXTAREA>l1\r\n<B>l2</b></textarea >y<INPUT TYPE=none>"),
                ElementsAre("TEXT a1 L0 \"[ctl]x[ctl][ctl]y\""));
    ASSERT_EQ(factory.made.size(), 3u);
    EXPECT_THAT(factory.tokens, ElementsAre(TAG_INPUT, TAG_SELECT, TAG_TEXTAREA));
    // Controls outside a FORM share a form of their own.
    EXPECT_EQ(factory.forms[0], factory.forms[1]);
    EXPECT_NE(factory.forms[1], factory.forms[2]);
    EXPECT_EQ(doc.GetFormCount(), 2);
    EXPECT_THAT(factory.made[1]->calls, ElementsAre("option One=1", "option Two & more= selected", "reset"));
    EXPECT_THAT(factory.made[2]->calls, ElementsAre("line l1", "line <B>l2</b>", "reset"));
}

TEST_F(Parser, AttributeValues)
{
    struct {
        const char* page;
        const char* alt;
        int width;
    } cases[] = {
        {"<IMG ALT=\"a &amp; b\" WIDTH=\"40%\">", "a & b", 40},
        {"<IMG ALT='it' WIDTH = 12 %>", "it", 12},
        {"<IMG alt=plain width=-3>", "plain", -3},
        {"<IMG ALT=\"never closed WIDTH=5>", "never closed WIDTH=5>", 0},
    };
    for (const auto& c : cases) {
        doc.Clear();
        Read(c.page);
        ASSERT_EQ(Block(0)->GetImages().GetSize(), 1) << c.page;
        const CHTMLImage* image = Block(0)->GetImages().GetAt(0);
        EXPECT_EQ(image->GetAlt(), c.alt) << c.page;
        EXPECT_EQ(image->GetAttrWidth(), c.width) << c.page;
    }
}

TEST_F(Parser, DeepNestingCarriesOnFlat)
{
    // With 20000 open tags the point is to finish without exhausting the call stack; the result
    // need only hold some block.
    for (const char* open : {"<TABLE><TR><TD>", "<UL><LI>", "<DIV>", "<BLOCKQUOTE>"}) {
        doc.Clear();
        std::string page;
        for (int i = 0; i < 20000; ++i)
            page += open;
        page += "deep";
        Read(page);
        EXPECT_GT(doc.GetBlockCount(), 0) << open;
    }
    // Tables stop at the nesting limit.
    doc.Clear();
    // The 40 tables must outnumber the parser's limit, or the depth found would be the page's own
    // and prove nothing.
    std::string page;
    for (int i = 0; i < 40; ++i)
        page += "<TABLE><TR><TD>";
    Read(page + "x");
    int depth = 0;
    const CSectionList* list = &doc;
    // Goes down through the first table in each list and its first cell, counting one level per
    // table, until a cell holds no table.
    for (;;) {
        const CHTMLTable* table = nullptr;
        for (int i = 0; i < list->GetBlockCount() && !table; ++i)
            table = dynamic_cast<const CHTMLTable*>(list->GetBlock(i));
        if (!table)
            break;
        ++depth;
        // The cast away from const is there to call GetRow; the walk changes nothing.
        list = &const_cast<CHTMLTable*>(table)->GetRow(0).GetAt(0)->GetContent();
    }
    EXPECT_EQ(depth, CHTMLParser::kMaxNesting);
}

TEST_F(Parser, BlocksRulesBreaksAndPages)
{
    // The start and the end of CENTER and DIV each begin a new block, which leaves empty ones
    // behind when no text follows. BR splits here as well: "c" and "d" are two blocks, both
    // centred.
    EXPECT_THAT(Dump("<CENTER>c<BR>d</CENTER><DIV ALIGN=right>r</DIV><HR><PAGE><ADDRESS>ad</ADDRESS>"),
                ElementsAre("TEXT a1 L0 \"\"", "TEXT a2 L0 \"c\"", "TEXT a2 L0 \"d\"", "TEXT a1 L0 \"\"",
                            "TEXT a3 L0 \"r\"", "TEXT a1 L0 \"\"", "HR", "PAGE", "TEXT a1 L0 \"ad\""));
}

// Laying out pages through the page engine at the page window's width,
// against Qt's QTextDocument given the same HTML and width as the
// yardstick: a typical interview page (a question, a grid of answers with
// entry fields, a few paragraphs and a picture; about 8 KB of HTML) and a
// long help page (about 60 KB).
//
// Both sides get the same HTML: the engine runs it through the page
// directives and the page reader (with controls of a fixed size for the
// entry fields), so the "build and lay out" figures compare a whole page
// load with Qt's parse plus layout; the "relayout" figures (a resize: the
// page laid out again at another width) compare layout alone.
//
// Qt is included here only for the yardstick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <memory>
#include <string>
#include <vector>

#include "html/FormControl.h"
#include "html/HTMLControlFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLForm.h"
#include "html/HTMLParser.h"
#include "html/HTMLPreprocessor.h"
#include "html/Section.h"
#include "platform/window/Paint.h"

namespace {

// The page window lays a page out at the client width less 16.
constexpr int kWidth = 640 - 16;
// The second width, 464 against 624 pixels; the relayout benchmarks switch between the two.
constexpr int kNarrow = 480 - 16;

// A page as a list of pieces both sides are given.
struct Span {
    // One run of text in one style. ToHtml wraps BOLD and LINK in their tags and writes TEXT as it
    // is.
    enum Kind { TEXT, BOLD, LINK } kind;
    std::string text;
};
// One block of the page. PICTURE and RULE carry no spans, and neighbouring ANSWER or BULLET pieces
// are joined into one table or list by ToHtml.
struct Piece {
    enum Kind { HEADING, PARAGRAPH, ANSWER, PICTURE, BULLET, RULE } kind;
    std::vector<Span> spans;  // heading, paragraph, bullet; answer: its label
};

const char* const kWords[] = {"income", "wages", "the", "return", "credit", "deduction", "for", "your",
                              "dependent", "child", "care", "expenses", "and", "federal", "tax", "withheld",
                              "amount", "line", "form", "schedule", "interest", "you", "paid", "during", "2001"};

// Picks words by arithmetic instead of at random, so every run measures the same text. With seed 1
// the indexes are 7, 10, 13 and so on, which selects "your", "care", "federal". The list has 25
// words and the step is 3, so no word comes back within 25 picks.
std::string Sentence(int seed, int words)
{
    std::string s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += ' ';
        s += kWords[static_cast<size_t>(seed * 7 + i * 3) % (sizeof kWords / sizeof *kWords)];
    }
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s + ". ";
}

// Sentences have 9 to 15 words, depending on the seed. A link follows the sentences with index 1,
// 4, 7 and a bold word those with index 2, 6, so eight sentences give 8 + 3 + 2 = 13 spans.
std::vector<Span> ParagraphSpans(int seed, int sentences)
{
    std::vector<Span> spans;
    for (int i = 0; i < sentences; ++i) {
        spans.push_back({Span::TEXT, Sentence(seed + i, 9 + (seed + i) % 7)});
        if (i % 3 == 1)
            spans.push_back({Span::LINK, "see the instructions"});
        if (i % 4 == 2)
            spans.push_back({Span::BOLD, "Important:"});
    }
    return spans;
}

std::vector<Piece> InterviewPage()
{
    std::vector<Piece> page;
    page.push_back({Piece::HEADING, {{Span::TEXT, "Did you pay for the care of a dependent child in 2001?"}}});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(1, 8)});
    page.push_back({Piece::PICTURE, {}});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(3, 7)});
    const char* labels[] = {"Name of the care provider", "Street address", "City, state and ZIP code",
                            "Identifying number (SSN or EIN)", "Amount paid in 2001", "Amount of expenses incurred",
                            "Employer-provided benefits", "Child's name", "Child's date of birth",
                            "Child's social security number", "Months lived with you", "Qualifying expenses",
                            "Second child's name", "Second child's date of birth",
                            "Second child's social security number", "Expenses for the second child",
                            "Third child's name", "Third child's date of birth",
                            "Third child's social security number", "Expenses for the third child"};
    // The 20 answers are added without anything between them, so they end up as the rows of a
    // single table.
    for (const char* label : labels)
        page.push_back({Piece::ANSWER, {{Span::TEXT, label}}});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(5, 8)});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(9, 7)});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(13, 6)});
    page.push_back({Piece::PARAGRAPH, ParagraphSpans(17, 7)});
    return page;
}

std::vector<Piece> HelpPage()
{
    std::vector<Piece> page;
    // Each of the 36 sections adds eight pieces: a heading, two paragraphs, four bullets and a
    // rule, 288 in all. The section number feeds the seeds, so the text differs from section to
    // section.
    for (int section = 0; section < 36; ++section) {
        page.push_back({Piece::HEADING, {{Span::TEXT, "Topic " + std::to_string(section + 1) + ": " + Sentence(section, 5)}}});
        page.push_back({Piece::PARAGRAPH, ParagraphSpans(section * 3, 8)});
        for (int b = 0; b < 4; ++b)
            page.push_back({Piece::BULLET, {{Span::TEXT, Sentence(section + b, 8)}}});
        page.push_back({Piece::PARAGRAPH, ParagraphSpans(section * 3 + 1, 5)});
        page.push_back({Piece::RULE, {}});
    }
    return page;
}

// The same page as HTML, as the page reader would get it.
std::string ToHtml(const std::vector<Piece>& page)
{
    std::string html = "<HTML><HEAD><TITLE>Page</TITLE></HEAD><BODY BGCOLOR=\"#FFFFFF\">\n";
    // Pieces do not say where a table or list begins or ends, so these flags remember which one is
    // open.
    bool inTable = false;
    bool inList = false;
    // A single counter numbers both links and entry fields. On the interview page the two
    // paragraphs before the answers hold five links, part0 to part4, so the first entry field is
    // L6.
    int field = 0;
    for (const Piece& p : page) {
        // An open table or list is closed before a piece of another kind is written; otherwise a
        // following paragraph would land inside it.
        if (inTable && p.kind != Piece::ANSWER) {
            html += "</TABLE>\n";
            inTable = false;
        }
        if (inList && p.kind != Piece::BULLET) {
            html += "</UL>\n";
            inList = false;
        }
        std::string spans;
        for (const Span& s : p.spans) {
            if (s.kind == Span::BOLD)
                spans += "<B>" + s.text + "</B> ";
            else if (s.kind == Span::LINK)
                spans += "<A HREF=\"topic:instructions.htm#part" + std::to_string(field++) + "\">" + s.text + "</A> ";
            else
                spans += s.text;
        }
        switch (p.kind) {
        case Piece::HEADING:
            html += "<H2>" + spans + "</H2>\n";
            break;
        case Piece::PARAGRAPH:
            html += "<P>" + spans + "</P>\n";
            break;
        case Piece::PICTURE:
            html += "<P><IMG SRC=\"childcare.bmp\" WIDTH=\"120\" HEIGHT=\"90\" ALIGN=\"LEFT\" ALT=\"Child care\"></P>\n";
            break;
        case Piece::ANSWER:
            if (!inTable) {
                html += "<TABLE BORDER=\"0\" CELLPADDING=\"2\" CELLSPACING=\"0\" WIDTH=\"100%\">\n";
                inTable = true;
            }
            // Counted up before use and written twice below, so the FIELD and the NAME of one row
            // carry the same number and no two rows share one.
            ++field;
            html += "<TR><TD WIDTH=\"60%\"><FONT FACE=\"Arial\" SIZE=\"2\">" + spans +
                    "</FONT></TD><TD><INPUT TYPE=\"text\" SIZE=\"20\" FIELD=\"USF2441.L" + std::to_string(field) +
                    "\" NAME=\"F" + std::to_string(field) + "\"></TD></TR>\n";
            break;
        case Piece::BULLET:
            if (!inList) {
                html += "<UL>\n";
                inList = true;
            }
            // The item has no end tag: in HTML the next item or the end of the list closes it.
            html += "<LI>" + spans + "\n";
            break;
        case Piece::RULE:
            html += "<HR>\n";
            break;
        }
    }
    // Needed for a page whose last piece is an answer or a bullet, as no later piece would close
    // the group.
    if (inTable)
        html += "</TABLE>\n";
    if (inList)
        html += "</UL>\n";
    return html + "</BODY></HTML>\n";
}

// An entry field as the layout sees it: a window of the size an edit of 20
// characters gets.
class BenchControl : public CFormControl {
public:
    BenchControl(CHTMLDocument* doc, int position, CHTMLForm* form)
        : CFormControl(doc, position, CHTMLAttributeList(), form)
    {
    }
    // The size is constant and does not depend on the tag's SIZE attribute, so the figures do not
    // include measuring a control.
    BOOL GetWindowSize(CSize* size) const override
    {
        *size = CSize(164, 21);
        return TRUE;
    }
};

class BenchFactory : public IHTMLControlFactory {
public:
    // Makes the same kind of control for every entry field, ignoring the type number and the
    // attributes. Ownership goes to the form through the unique_ptr; the block only gets the plain
    // pointer. The control's position is the length of the block's text so far, so it must be read
    // before more text is added.
    CFormControl* AddFormControl(CSection& block, int32_t, CHTMLDocument* document, const CHTMLAttributeList&,
                                 const CHTMLLinkInfo&, CHTMLForm* form) override
    {
        CFormControl* control =
            form->AddControl(std::make_unique<BenchControl>(document, block.GetTextLength(), form));
        block.AppendControl(control);
        return control;
    }
};

// The page load's steps before layout: the directives, then the reader.
void Build(CHTMLDocument& doc, const std::string& html)
{
    // The caller loads the same document again and again, so the previous page is cleared first.
    doc.Clear();
    CHTMLPreprocessor directives;
    CString source;
    directives.Process(source, html.c_str());
    // The parser is given a pointer to the factory. Declared earlier, the factory is destroyed
    // after the parser.
    BenchFactory factory;
    CHTMLAnchorMap anchors;
    CHTMLParser parser;
    parser.SetControlFactory(&factory);
    parser.ParseBuffer(&doc, &anchors, source.c_str(), source.GetLength());
}

// Holds a screen device context for as long as a benchmark runs and gives it back on every way out
// of the scope. It must outlive the layouts that use its dc.
struct ScreenDC {
    ScreenDC() : dc(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc); }
    CDC* dc;
};

// Called once per document, before the timed loop.
void SetUpDocument(CHTMLDocument& doc)
{
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    doc.EnableImages(TRUE);
}

// Returns the height from Layout. The widest line and the position are outputs that the benchmarks
// do not need, but Layout is given a place for them.
int LayOut(CHTMLDocument& doc, CDC* dc, int width)
{
    int widest = 0;
    int position = 0;
    return doc.Layout(dc, 4, width, &widest, &position);
}

// The HTML text is made before the loop, so each iteration times the directives, the parsing and
// the layout, but not ToHtml. The height is reported so that it can be compared with Qt's for the
// same page.
void EngineBuildAndLayout(benchmark::State& state, const std::vector<Piece>& page)
{
    ScreenDC screen;
    CHTMLDocument doc;
    SetUpDocument(doc);
    const std::string html = ToHtml(page);
    int height = 0;
    for (auto _ : state) {
        Build(doc, html);
        height = LayOut(doc, screen.dc, kWidth);
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
    state.counters["html_bytes"] = static_cast<double>(html.size());
}

// Loads the page and lays it out once at the full width before timing starts. The flag flips
// before each layout, so the first timed pass is narrow and no pass repeats the width of the one
// before it, which an engine could answer without new work.
void EngineRelayout(benchmark::State& state, const std::vector<Piece>& page)
{
    ScreenDC screen;
    CHTMLDocument doc;
    SetUpDocument(doc);
    Build(doc, ToHtml(page));
    LayOut(doc, screen.dc, kWidth);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        benchmark::DoNotOptimize(LayOut(doc, screen.dc, narrow ? kNarrow : kWidth));
    }
}

void QtSetHtmlAndLayout(benchmark::State& state, const std::vector<Piece>& page)
{
    const QString html = QString::fromLatin1(ToHtml(page).c_str());
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    qreal height = 0;
    for (auto _ : state) {
        // A new document for each iteration, so its construction and destruction are part of this
        // figure.
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setHtml(html);
        doc.setTextWidth(kWidth);
        // Asking for the size makes Qt finish the layout, part of which it may otherwise put off.
        height = doc.documentLayout()->documentSize().height();
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
}

void QtRelayout(benchmark::State& state, const std::vector<Piece>& page)
{
    const QString html = QString::fromLatin1(ToHtml(page).c_str());
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setHtml(html);
    doc.setTextWidth(kWidth);
    // Finishes the first layout outside the timed loop; the result itself is not needed.
    doc.documentLayout()->documentSize();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        // Same alternation as in EngineRelayout: the first timed pass is narrow, and the width
        // changes every time.
        doc.setTextWidth(narrow ? kNarrow : kWidth);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize().height());
    }
}

// Built on first use and kept for the whole run, so the returned reference stays valid. The call
// is an argument of the benchmark functions, which puts the building before their timed loops.
const std::vector<Piece>& Interview()
{
    static const std::vector<Piece> page = InterviewPage();
    return page;
}

const std::vector<Piece>& Help()
{
    static const std::vector<Piece> page = HelpPage();
    return page;
}

void BM_InterviewPage_Engine_BuildAndLayout(benchmark::State& s) { EngineBuildAndLayout(s, Interview()); }
void BM_InterviewPage_Qt_SetHtmlAndLayout(benchmark::State& s) { QtSetHtmlAndLayout(s, Interview()); }
void BM_InterviewPage_Engine_Relayout(benchmark::State& s) { EngineRelayout(s, Interview()); }
void BM_InterviewPage_Qt_Relayout(benchmark::State& s) { QtRelayout(s, Interview()); }
void BM_HelpPage_Engine_BuildAndLayout(benchmark::State& s) { EngineBuildAndLayout(s, Help()); }
void BM_HelpPage_Qt_SetHtmlAndLayout(benchmark::State& s) { QtSetHtmlAndLayout(s, Help()); }
void BM_HelpPage_Engine_Relayout(benchmark::State& s) { EngineRelayout(s, Help()); }
void BM_HelpPage_Qt_Relayout(benchmark::State& s) { QtRelayout(s, Help()); }

// Benchmarks run in the order they are registered, so each engine figure is followed directly by
// Qt's figure for the same page and task.
BENCHMARK(BM_InterviewPage_Engine_BuildAndLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterviewPage_Qt_SetHtmlAndLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterviewPage_Engine_Relayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterviewPage_Qt_Relayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPage_Engine_BuildAndLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPage_Qt_SetHtmlAndLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPage_Engine_Relayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPage_Qt_Relayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, because the platform plugin is chosen
    // there. The offscreen plugin lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt needs the application object for fonts and text layout, so it is made before any
    // benchmark runs and lives until main returns. It also removes the options it knows from argc
    // and argv before the benchmark library reads them.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// layoutc: compiles one form layout source (.lay) into the bytes of the
// form's layout stream, as the form window and the page printer read it.
//
//   layoutc SOURCE.lay STREAM.bin
//
// One record a line: a keyword, key=value words and at most one quoted
// text; '#' at the start of a word begins a comment. Coordinates are twips
// with y down from the page's top, or carry "in" or "pt"; the stream keeps
// y upward, so tops and heights are stored negative. Every fault is told as
// file:line: message, and then nothing is written.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/LayoutFormat.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Thrown by Fail and caught in main, which puts the source name and the line number in front. The
// text therefore names only the fault, and the parsing code need not know which line it is working
// on.
struct Failure {
    std::string what;
};

// Because it never returns, it may stand where a value is still owed: ReadQuoted ends on it
// without a return, and ParseColour may leave its digit unset on that branch.
[[noreturn]] void Fail(std::string what)
{
    throw Failure{std::move(what)};
}

// Folds only A to Z, whatever the locale, so other bytes must match exactly. Font faces and the
// form's name are compared this way; keywords, keys and option values are compared as written.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// --- Words of a line --------------------------------------------------------

struct Word {
    std::string key;    // empty for the quoted text
    std::string value;  // the text, or the value after '='
    // Tells "key=" with an empty value from a bare "key": Line::Value insists that it is set,
    // Line::Flag that it is not.
    bool hasValue = false;
};

std::string ReadQuoted(const std::string& line, size_t& i)
{
    std::string out;
    ++i;  // the opening quote
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"')
            return out;
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
            out += line[i++];
            continue;
        }
        out += c;
    }
    Fail("a quoted text is not closed");
}

// Yields three shapes of word: a quoted text with an empty key, a bare key, and key=value. A
// carriage return counts as a blank, which lets CRLF sources through, as main reads them in
// binary. A blank line, or one holding only a comment, gives an empty list that main skips.
std::vector<Word> SplitWords(const std::string& line)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word begins, so the # in back=#FFFFFF belongs to the value and does
        // not start a comment.
        if (c == '#')
            break;
        Word word;
        if (c == '"') {
            word.value = ReadQuoted(line, i);
            word.hasValue = true;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '=' &&
                   line[i] != '"')
                word.key += line[i++];
            if (i < line.size() && line[i] == '"')
                Fail("a quoted text must stand apart or follow '='");
            if (i < line.size() && line[i] == '=') {
                ++i;
                word.hasValue = true;
                // Line and main know a quoted text by its empty key, so "=value" must not get
                // through with one.
                if (word.key.empty())
                    Fail("'=' without a key");
                if (i < line.size() && line[i] == '"') {
                    word.value = ReadQuoted(line, i);
                } else {
                    // Unlike the key loop above, the value runs on over '=' and quotes to the next
                    // blank, so font=Arial,9,weight=700 stays one value. A value with blanks in it
                    // has to be quoted.
                    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                        word.value += line[i++];
                }
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// --- Values -----------------------------------------------------------------

int32_t ParseInteger(const std::string& text, const std::string& what, int64_t lo, int64_t hi)
{
    if (text.empty())
        Fail(what + " is empty");
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size())
        Fail(what + " '" + text + "' is not a number");
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            Fail(what + " '" + text + "' is not a whole number");
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value is at most 2^40 before the next multiplication by ten
        // and cannot overflow 64 bits, however many digits follow. The caller's own limits are
        // applied once the sign is known.
        if (value > (int64_t(1) << 40))
            Fail(what + " '" + text + "' is out of range");
    }
    if (negative)
        value = -value;
    if (value < lo || value > hi)
        Fail(what + " " + text + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    // The cast keeps the value because the limits the callers pass lie within 32 bits; a new
    // caller must keep to that.
    return static_cast<int32_t>(value);
}

// A length in twips: a number with an optional unit, "in" (1440) or "pt" (20).
int32_t ParseTwips(const std::string& text, const std::string& what)
{
    std::string number = text;
    double scale = 1;
    // The size test asks for something in front of the unit, so a bare "in" keeps its letters and
    // then fails the character check below.
    auto endsWith = [&](const char* unit) {
        const size_t n = std::strlen(unit);
        return number.size() > n && number.compare(number.size() - n, n, unit) == 0;
    };
    if (endsWith("in")) {
        scale = 1440;
        number.resize(number.size() - 2);
    } else if (endsWith("pt")) {
        scale = 20;
        number.resize(number.size() - 2);
    }
    // The whole number is checked before strtod sees it, since strtod would take exponents and
    // hexadecimal and would stop quietly at the first bad character. One dot, a sign in first
    // place only, and at least one digit are required: "-.5in" passes and gives -720.
    bool digits = false, dot = false;
    for (size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !dot)
            dot = true;
        else if (!((c == '-' || c == '+') && i == 0))
            Fail(what + " '" + text + "' is not a length (twips, or a number with in or pt)");
    }
    if (!digits)
        Fail(what + " '" + text + "' is not a length");
    if (!dot && scale == 1)
        return ParseInteger(number, what, -100000000, 100000000);
    // Rounds to the nearest twip, halves away from zero: 0.75in gives 1080, 10pt gives 200, and
    // 2.5 without a unit gives 3. Whole twips have already returned through ParseInteger without
    // touching floating point.
    const double twips = std::round(std::strtod(number.c_str(), nullptr) * scale);
    // Written as a negated <= so that an infinity from a very long number is refused as well. The
    // test must precede the cast, which is undefined for a value that does not fit in 32 bits.
    if (!(std::fabs(twips) <= 100000000))
        Fail(what + " '" + text + "' is out of range");
    return static_cast<int32_t>(twips);
}

// Gives at least one part, so callers may use parts[0] unasked. Empty parts are kept: "1,,3" gives
// three and a trailing comma adds an empty last one, which lets the count checks and the value
// parsers refuse them.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Takes exactly six hex digits of either case and swaps the red and blue bytes. "#112233" is first
// read as 0x112233; then 0x11 moves to the bottom, 0x2200 stays and 0x33 moves to the top, giving
// 0x332211.
uint32_t ParseColour(const std::string& text, const std::string& what)
{
    if (text.size() != 7 || text[0] != '#')
        Fail(what + " '" + text + "' is not a colour #RRGGBB");
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            Fail(what + " '" + text + "' is not a colour #RRGGBB");
        rgb = rgb << 4 | uint32_t(digit);
    }
    // The stream keeps 0x00BBGGRR.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Reads face,size and then attributes in any order: "Arial,9,bold,italic" is size 9, weight 7,
// with the italic bit. Style bits add up, while the last of several weights wins. The face is
// matched without regard to case, the attributes are not.
uint32_t ParseFont(const std::string& text)
{
    const std::vector<std::string> parts = SplitCommas(text);
    if (parts.size() < 2)
        Fail("font '" + text + "' needs a face and a size");
    static const std::pair<const char*, uint8_t> faces[] = {
        {"Arial", layout::kFaceArial},
        {"Wingdings", layout::kFaceWingdings},
        {"NelcoSymbols", layout::kFaceSymbolsSwapped},
        {"NelcoSymbols4", layout::kFaceSymbols},
        {"Default", layout::kFaceDefault},
    };
    std::optional<uint8_t> face;
    for (const auto& [name, value] : faces)
        if (SameIgnoringCase(parts[0], name))
            face = value;
    if (!face)
        Fail("font face '" + parts[0] + "' is not Arial, Wingdings, NelcoSymbols, NelcoSymbols4 or Default");
    const uint8_t points = static_cast<uint8_t>(ParseInteger(parts[1], "font size", 1, 255));
    uint8_t style = 0, weight = 4;
    for (size_t i = 2; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "bold")
            weight = 7;
        else if (p == "italic")
            style |= layout::kItalic;
        else if (p == "underline")
            style |= layout::kUnderline;
        else if (p == "strike")
            style |= layout::kStrikeOut;
        else if (p.rfind("weight=", 0) == 0) {
            const int32_t w = ParseInteger(p.substr(7), "font weight", 0, 900);
            if (w % 100 != 0)
                Fail("font weight " + p.substr(7) + " is not a multiple of 100");
            // Weights are held in hundreds, so weight=700 is stored as 7, the same as bold, and
            // the default 4 stands for 400. A weight of 650 is refused above because the division
            // would lose its 50.
            weight = static_cast<uint8_t>(w / 100);
        } else
            Fail("font attribute '" + p + "' is not bold, italic, underline, strike or weight=N");
    }
    return layout::FontWord(*face, points, style, weight);
}

// --- Records ----------------------------------------------------------------

class Record {
public:
    // The bytes start as zeros with the kind in the first, so a field that a handler does not set
    // reads as 0. Chars also relies on those zeros to end its strings.
    Record(uint8_t kind, size_t size) : m_bytes(size, 0) { m_bytes[0] = kind; }

    void U8(size_t at, uint32_t v) { m_bytes.at(at) = static_cast<uint8_t>(v); }
    // Stored low byte first, with the higher bits of v dropped. A negative number cast to unsigned
    // by the caller keeps its two's complement form: -1 becomes FF FF. U32 works the same way over
    // four bytes.
    void U16(size_t at, uint32_t v)
    {
        for (size_t i = 0; i < 2; ++i)
            m_bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    }
    void U32(size_t at, uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i)
            m_bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    }
    void I32(size_t at, int32_t v) { U32(at, static_cast<uint32_t>(v)); }
    // A zero-terminated string in a field of `width` bytes.
    void Chars(size_t at, size_t width, const std::string& s, const char* what)
    {
        // A text as long as the field is refused, because one byte must stay for the ending zero:
        // a width of 32 would hold at most 31 bytes. The zero itself is not written here; it is
        // left over from the constructor.
        if (s.size() >= width)
            Fail(std::string(what) + " is longer than " + std::to_string(width - 1) + " characters");
        std::memcpy(m_bytes.data() + at, s.data(), s.size());
    }
    // Grows the record past its fixed part. Nothing marks the end of what is added, so its length
    // has to be stored in a field, as Compiler::Text does.
    void Append(const std::string& s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// What a record uses when its line names no font or colour of its own. Colours are already in
// stream order here. The form line and each set line replace these values for the lines that
// follow.
struct Defaults {
    uint32_t font = layout::FontWord(layout::kFaceArial, 8, 0, 4);
    uint32_t back = 0x00FFFFFF;
    uint32_t text = 0;
};

// The words of one line, taken one by one; what is left over is an error.
class Line {
public:
    // Files the words by key, so their order on the line does not matter. A repeated key is
    // refused here, whether it is a flag or carries a value, since otherwise one of the two would
    // be lost without a word.
    Line(std::string keyword, std::vector<Word> words) : m_keyword(std::move(keyword))
    {
        for (Word& w : words) {
            if (w.key.empty()) {
                if (m_text)
                    Fail("a line holds at most one quoted text");
                m_text = std::move(w.value);
                continue;
            }
            if (m_words.count(w.key))
                Fail("'" + w.key + "' is given twice");
            m_words.emplace(w.key, std::move(w));
        }
    }

    // Taking a value removes it from the line, which is how Finish can tell the unknown words.
    // Each key can thus be read only once; a second call finds nothing and the caller falls back
    // to its default.
    std::optional<std::string> Value(const std::string& key)
    {
        auto it = m_words.find(key);
        if (it == m_words.end())
            return std::nullopt;
        if (!it->second.hasValue)
            Fail("'" + key + "' needs a value (" + key + "=...)");
        std::string v = it->second.value;
        m_words.erase(it);
        return v;
    }
    std::string Required(const std::string& key)
    {
        std::optional<std::string> v = Value(key);
        if (!v)
            Fail(m_keyword + " needs " + key + "=");
        return *v;
    }
    bool Flag(const std::string& key)
    {
        auto it = m_words.find(key);
        if (it == m_words.end())
            return false;
        if (it->second.hasValue)
            Fail("'" + key + "' takes no value");
        m_words.erase(it);
        return true;
    }
    // A bare word that is one of `choices` (as for shape's kind).
    std::optional<std::string> Choice(std::initializer_list<const char*> choices)
    {
        // Tries the choices in the order given here, not in that of the line, and takes only the
        // first. With "shape ellipse rect" it answers rect, and the ellipse left behind makes
        // Finish refuse the line.
        for (const char* c : choices)
            if (Flag(c))
                return std::string(c);
        return std::nullopt;
    }
    std::optional<std::string> Text()
    {
        std::optional<std::string> t = std::move(m_text);
        // A moved-from optional still counts as holding a value, so without the reset Finish would
        // report the text as not taken.
        m_text.reset();
        return t;
    }
    // To be called after the handler has taken everything it understands. This is what makes a
    // misspelt or unsuitable option a fault; the word it names is the first in sorted order, not
    // the first on the line.
    void Finish()
    {
        if (m_text)
            Fail(m_keyword + " takes no quoted text");
        if (!m_words.empty())
            Fail(m_keyword + " does not know '" + m_words.begin()->first + "'");
    }
    const std::string& keyword() const { return m_keyword; }

private:
    std::string m_keyword;
    std::map<std::string, Word> m_words;
    std::optional<std::string> m_text;
};

// Carries what one line hands to the next: whether the form line has been seen, the current
// defaults, the field counter and the stream so far. Lines must therefore be compiled in source
// order, which is also the order of the records in the stream.
class Compiler {
public:
    explicit Compiler(std::string expectedName) : m_expectedName(std::move(expectedName)) {}

    void CompileLine(Line& line)
    {
        const std::string& k = line.keyword();
        if (!m_haveHeader && k != "form")
            Fail("the form line must come first");
        static const std::map<std::string, void (Compiler::*)(Line&)> handlers = {
            {"form", &Compiler::Header},   {"set", &Compiler::Set},     {"text", &Compiler::Text},
            {"edit", &Compiler::Edit},     {"line", &Compiler::LineRec}, {"check", &Compiler::Check},
            {"radio", &Compiler::Radio},   {"list", &Compiler::List},   {"shape", &Compiler::Shape},
            {"button", &Compiler::Button},
        };
        auto it = handlers.find(k);
        if (it == handlers.end())
            Fail("'" + k + "' is not a record keyword");
        (this->*it->second)(line);
        // By now the handler has already added its record to m_out, so a refusal here does not
        // take it back. That does no harm only because main writes nothing once a line has failed.
        line.Finish();
    }

    const Bytes& Finish() const
    {
        if (!m_haveHeader)
            Fail("the source holds no form line");
        return m_out;
    }

private:
    void Emit(const Record& r) { m_out.insert(m_out.end(), r.bytes().begin(), r.bytes().end()); }

    // Falls back to the default in force at this line, so a later set does not change records
    // already made. Colour does the same with the fallback it is given.
    uint32_t Font(Line& line)
    {
        std::optional<std::string> f = line.Value("font");
        return f ? ParseFont(*f) : m_defaults.font;
    }
    uint32_t Colour(Line& line, const char* key, uint32_t fallback)
    {
        std::optional<std::string> c = line.Value(key);
        return c ? ParseColour(*c, key) : fallback;
    }

    // Takes at=x,y,w,h, each part with its own unit if need be, as in at=0.5in,1in,2880,12pt. The
    // position may be negative; the size may be zero but not negative, since PutRect turns its
    // sign.
    static Rect ParseRect(Line& line)
    {
        const std::vector<std::string> parts = SplitCommas(line.Required("at"));
        if (parts.size() != 4)
            Fail("at= needs x,y,w,h");
        Rect r{ParseTwips(parts[0], "x"), ParseTwips(parts[1], "y"), ParseTwips(parts[2], "width"),
               ParseTwips(parts[3], "height")};
        if (r.w < 0 || r.h < 0)
            Fail("a rectangle's width and height are positive");
        return r;
    }
    // Fills sixteen bytes in the order top, left, height, width, which is not the order of at=.
    // For at=720,1440,2880,240 it stores -1440, 720, -240, 2880.
    static void PutRect(Record& rec, size_t at, const Rect& r)
    {
        rec.I32(at, -r.y);
        rec.I32(at + 4, r.x);
        rec.I32(at + 8, -r.h);
        rec.I32(at + 12, r.w);
    }
    static std::pair<int32_t, int32_t> ParsePoint(const std::string& text, const char* what)
    {
        const std::vector<std::string> parts = SplitCommas(text);
        if (parts.size() != 2)
            Fail(std::string(what) + "= needs x,y");
        return {ParseTwips(parts[0], "x"), ParseTwips(parts[1], "y")};
    }
    // Both directions share one byte. "top" is accepted but sets no bit, so it is the same as
    // leaving valign out.
    static uint8_t ParseAlign(Line& line)
    {
        uint8_t bits = 0;
        if (std::optional<std::string> a = line.Value("align")) {
            if (*a == "left")
                bits |= layout::kAlignLeft;
            else if (*a == "center")
                bits |= layout::kAlignCenter;
            else if (*a == "right")
                bits |= layout::kAlignRight;
            else
                Fail("align '" + *a + "' is not left, center or right");
        }
        if (std::optional<std::string> v = line.Value("valign")) {
            if (*v == "middle")
                bits |= layout::kAlignMiddle;
            else if (*v == "bottom")
                bits |= layout::kAlignBottom;
            else if (*v != "top")
                Fail("valign '" + *v + "' is not top, middle or bottom");
        }
        return bits;
    }

    // Field name, index and number of a field record; the number follows the
    // previous one unless given, and a given number sets the counter.
    struct FieldRef {
        std::string name;
        int32_t index = 0;
        int32_t number = 0;
    };
    // The counter is shared by edit, check, radio, list and button records. The first field gets
    // 1; after number=10 the next field without a number gets 11. Inserting a field thus renumbers
    // those behind it up to the next explicit number. Numbers and indexes are held to the signed
    // 16-bit range because the records store them in two bytes.
    FieldRef Field(Line& line, const char* indexKey = "index")
    {
        FieldRef f;
        f.name = line.Required("field");
        if (f.name.empty())
            Fail("field= is empty");
        if (std::optional<std::string> i = line.Value(indexKey))
            f.index = ParseInteger(*i, indexKey, -32768, 32767);
        if (std::optional<std::string> n = line.Value("number"))
            m_number = ParseInteger(*n, "number", -32768, 32767);
        else if (++m_number > 32767)
            Fail("field numbers run past 32767");
        f.number = m_number;
        return f;
    }

    void Header(Line& line)
    {
        if (m_haveHeader)
            Fail("a source holds one form line");
        // Set before the options are read, so that a fault among them is not followed by a
        // complaint on each later line that the form line must come first.
        m_haveHeader = true;
        Record rec(layout::LR_HEADER, layout::FixedSize(layout::LR_HEADER));
        const int32_t width = ParseTwips(line.Required("width"), "width");
        const int32_t height = ParseTwips(line.Required("height"), "height");
        if (width <= 0 || height <= 0)
            Fail("the form's width and height are positive");
        // The form's font and colours become the defaults before they are written, so the header
        // and the records after it agree. back2 is read last and falls back to the back colour
        // just settled, not to white.
        m_defaults.font = Font(line);
        m_defaults.back = Colour(line, "back", m_defaults.back);
        m_defaults.text = Colour(line, "text", m_defaults.text);
        rec.U32(layout::header::font, m_defaults.font);
        rec.I32(layout::header::height, -height);
        rec.I32(layout::header::width, width);
        rec.U32(layout::header::back, m_defaults.back);
        rec.U32(layout::header::text, m_defaults.text);
        rec.U32(layout::header::back2, Colour(line, "back2", m_defaults.back));
        Emit(rec);
    }

    // Makes no record. An option that is left out keeps its present default, so "set back=#FFFFCC"
    // changes the background alone.
    void Set(Line& line)
    {
        m_defaults.font = Font(line);
        m_defaults.back = Colour(line, "back", m_defaults.back);
        m_defaults.text = Colour(line, "text", m_defaults.text);
    }

    // The unkeyed quoted word is the text to show, while text= is its colour. Without a quoted
    // word the record is still made, with length 0. The text goes behind the fixed part without an
    // ending zero, so the length field must match what is appended.
    void Text(Line& line)
    {
        const Rect r = ParseRect(line);
        std::string text = line.Text().value_or(std::string());
        if (text.size() > layout::kMaxTextCopy)
            Fail("the text is longer than " + std::to_string(layout::kMaxTextCopy) + " characters");
        Record rec(layout::LR_TEXT, layout::kTextFixedSize);
        rec.U8(layout::text::boxed, line.Flag("boxed"));
        rec.U32(layout::text::font, Font(line));
        rec.U8(layout::text::align, ParseAlign(line));
        PutRect(rec, layout::text::rect, r);
        if (std::optional<std::string> l = line.Value("leader"))
            rec.I32(layout::text::leader, ParseTwips(*l, "leader"));
        rec.U8(layout::text::opaque, line.Flag("opaque"));
        rec.U8(layout::text::visible, !line.Flag("hidden"));
        rec.U32(layout::text::back, Colour(line, "back", m_defaults.back));
        rec.U32(layout::text::color, Colour(line, "text", m_defaults.text));
        rec.U16(layout::text::length, static_cast<uint32_t>(text.size()));
        rec.Append(text);
        Emit(rec);
    }

    // The word "whole" adds its bit to whatever flags= gave, so the two may be combined in either
    // order. Without max= the field stays 0. An edit line takes no font, and Finish refuses one.
    void Edit(Line& line)
    {
        const Rect r = ParseRect(line);
        const FieldRef f = Field(line);
        Record rec(layout::LR_EDIT, layout::FixedSize(layout::LR_EDIT));
        rec.U8(layout::edit::boxed, line.Flag("boxed"));
        uint32_t flags = 0;
        if (std::optional<std::string> v = line.Value("flags"))
            flags = static_cast<uint32_t>(ParseInteger(*v, "flags", 0, 65535));
        if (line.Flag("whole"))
            flags |= layout::kEditWholeDollars;
        rec.U16(layout::edit::flags, flags);
        rec.U16(layout::edit::number, static_cast<uint32_t>(f.number));
        if (std::optional<std::string> v = line.Value("max"))
            rec.U8(layout::edit::maxChars, static_cast<uint32_t>(ParseInteger(*v, "max", 0, 255)));
        rec.U8(layout::edit::align, ParseAlign(line));
        rec.U16(layout::edit::index, static_cast<uint32_t>(f.index));
        PutRect(rec, layout::edit::rect, r);
        rec.U8(layout::edit::visible, !line.Flag("hidden"));
        rec.Chars(layout::edit::name, layout::kNameWidth, f.name, "the field name");
        rec.U32(layout::edit::back, Colour(line, "back", m_defaults.back));
        rec.U32(layout::edit::color, Colour(line, "text", m_defaults.text));
        Emit(rec);
    }

    // Only the two y values change sign, and each comes before its x: from=0,1440 to=720,1440 is
    // stored as -1440, 0, -1440, 720. The ends are kept in the order given, and no further options
    // are accepted.
    void LineRec(Line& line)
    {
        const auto [x1, y1] = ParsePoint(line.Required("from"), "from");
        const auto [x2, y2] = ParsePoint(line.Required("to"), "to");
        Record rec(layout::LR_LINE, layout::FixedSize(layout::LR_LINE));
        rec.U32(layout::line::color, 1);
        rec.I32(layout::line::y1, -y1);
        rec.I32(layout::line::x1, x1);
        rec.I32(layout::line::y2, -y2);
        rec.I32(layout::line::x2, x2);
        Emit(rec);
    }

    // The caption must be given as caption="...", because an unkeyed quoted text is left for
    // Finish to refuse. A caption or group left out is stored as zeros, that is, as an empty
    // string.
    void Check(Line& line)
    {
        const Rect r = ParseRect(line);
        const FieldRef f = Field(line);
        Record rec(layout::LR_CHECKBOX, layout::FixedSize(layout::LR_CHECKBOX));
        rec.U32(layout::check::font, Font(line));
        rec.U8(layout::check::visible, !line.Flag("hidden"));
        PutRect(rec, layout::check::rect, r);
        rec.U16(layout::check::index, static_cast<uint32_t>(f.index));
        rec.U16(layout::check::number, static_cast<uint32_t>(f.number));
        rec.Chars(layout::check::name, layout::kNameWidth, f.name, "the field name");
        rec.Chars(layout::check::caption, layout::kCaptionWidth, line.Value("caption").value_or(""), "the caption");
        rec.Chars(layout::check::group, layout::kCaptionWidth, line.Value("group").value_or(""), "the group name");
        rec.U32(layout::check::back, Colour(line, "back", m_defaults.back));
        rec.U32(layout::check::color, Colour(line, "text", m_defaults.text));
        Emit(rec);
    }

    // Laid out by its own offsets, not those of a check box, though the options are much alike. It
    // adds "box" and stores no background, so back= on a radio line is a fault.
    void Radio(Line& line)
    {
        const Rect r = ParseRect(line);
        const FieldRef f = Field(line);
        Record rec(layout::LR_RADIO, layout::FixedSize(layout::LR_RADIO));
        rec.U32(layout::radio::font, Font(line));
        rec.U8(layout::radio::visible, !line.Flag("hidden"));
        rec.U8(layout::radio::boxStyle, line.Flag("box"));
        PutRect(rec, layout::radio::rect, r);
        rec.U16(layout::radio::index, static_cast<uint32_t>(f.index));
        rec.U16(layout::radio::number, static_cast<uint32_t>(f.number));
        rec.Chars(layout::radio::name, layout::kNameWidth, f.name, "the field name");
        rec.Chars(layout::radio::caption, layout::kCaptionWidth, line.Value("caption").value_or(""), "the caption");
        rec.Chars(layout::radio::group, layout::kCaptionWidth, line.Value("group").value_or(""), "the group name");
        rec.U32(layout::radio::color, Colour(line, "text", m_defaults.text));
        Emit(rec);
    }

    // Here the field's index is written offset=, and index= is refused as unknown. It passes
    // through the same FieldRef and the same range check.
    void List(Line& line)
    {
        const Rect r = ParseRect(line);
        const FieldRef f = Field(line, "offset");
        Record rec(layout::LR_LIST, layout::FixedSize(layout::LR_LIST));
        rec.U8(layout::list::visible, !line.Flag("hidden"));
        PutRect(rec, layout::list::rect, r);
        rec.U16(layout::list::offset, static_cast<uint32_t>(f.index));
        rec.U16(layout::list::number, static_cast<uint32_t>(f.number));
        rec.Chars(layout::list::name, layout::kNameWidth, f.name, "the field name");
        rec.U32(layout::list::back, Colour(line, "back", m_defaults.back));
        Emit(rec);
    }

    void Shape(Line& line)
    {
        const std::optional<std::string> kind = line.Choice({"rect", "ellipse", "round"});
        if (!kind)
            Fail("shape needs rect, ellipse or round");
        const Rect r = ParseRect(line);
        Record rec(layout::LR_SHAPE, layout::FixedSize(layout::LR_SHAPE));
        // The kind is one of the three words by now, so the last branch can only mean round.
        rec.U8(layout::shape::shape, *kind == "rect" ? 0 : *kind == "ellipse" ? 2 : 4);
        uint32_t style = 0, width = 1, colour = m_defaults.text;
        // Parts left out keep their defaults: width 1 and the text colour in force.
        // "pen=dash,2,#FF0000" gives style 1, width 2 and colour 0x0000FF, while "pen=none"
        // changes the style alone.
        if (std::optional<std::string> pen = line.Value("pen")) {
            const std::vector<std::string> parts = SplitCommas(*pen);
            static const std::map<std::string, uint32_t> styles = {
                {"solid", 0}, {"dash", 1}, {"dot", 2}, {"none", 5}};
            auto it = styles.find(parts[0]);
            if (it == styles.end() || parts.size() > 3)
                Fail("pen '" + *pen + "' is not solid|dash|dot|none[,width[,#RRGGBB]]");
            style = it->second;
            if (parts.size() > 1)
                width = static_cast<uint32_t>(ParseInteger(parts[1], "pen width", 0, 255));
            if (parts.size() > 2)
                colour = ParseColour(parts[2], "pen colour");
        }
        rec.U8(layout::shape::penStyle, style);
        rec.U8(layout::shape::penWidth, width);
        PutRect(rec, layout::shape::rect, r);
        rec.U32(layout::shape::penColor, colour);
        rec.U32(layout::shape::fill, Colour(line, "fill", m_defaults.back));
        Emit(rec);
    }

    // Stores only the place and the field reference. Colours, a font or "hidden" on a button line
    // are therefore refused by Finish.
    void Button(Line& line)
    {
        const Rect r = ParseRect(line);
        const FieldRef f = Field(line);
        Record rec(layout::LR_BUTTON, layout::FixedSize(layout::LR_BUTTON));
        PutRect(rec, layout::button::rect, r);
        rec.U16(layout::button::index, static_cast<uint32_t>(f.index));
        rec.U16(layout::button::number, static_cast<uint32_t>(f.number));
        rec.Chars(layout::button::name, layout::kNameWidth, f.name, "the field name");
        Emit(rec);
    }

    std::string m_expectedName;
    bool m_haveHeader = false;
    Defaults m_defaults;
    // Holds the number last given out, not the next one, so starting at 0 makes the first field 1.
    int32_t m_number = 0;
    Bytes m_out;

public:
    // The form line names the form; it must be the name the file is stored
    // under, since the record is keyed by the file's name.
    void CheckName(const std::string& name) const
    {
        if (!m_expectedName.empty() && !SameIgnoringCase(name, m_expectedName))
            Fail("the form is named '" + name + "' but its file is " + m_expectedName + ".lay");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layoutc SOURCE.lay STREAM.bin\n");
        return 2;
    }
    const std::filesystem::path source = argv[1], output = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    // The stem is the file name without folder and extension, so forms/abc.lay expects "form abc",
    // in either case of letters.
    Compiler compiler(source.stem().string());
    std::string text;
    size_t number = 0;
    int faults = 0;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so that messages give the line as an
        // editor shows it.
        ++number;
        try {
            std::vector<Word> words = SplitWords(text);
            if (words.empty())
                continue;
            if (words[0].key.empty() || words[0].hasValue)
                Fail("a line starts with its keyword");
            const std::string keyword = words[0].key;
            words.erase(words.begin());
            std::string formName;
            if (keyword == "form") {
                if (words.empty() || words[0].key.empty() || words[0].hasValue)
                    Fail("form needs the form's code name first");
                formName = words[0].key;
                // The form's name has to go before Line is built; left in, it would look like a
                // flag that Header does not know, and Finish would refuse it.
                words.erase(words.begin());
                compiler.CheckName(formName);
            }
            Line line(keyword, std::move(words));
            compiler.CompileLine(line);
        } catch (const Failure& f) {
            std::fprintf(stderr, "%s:%zu: %s\n", argv[1], number, f.what.c_str());
            // A fault ends only its own line, so one run can report several. After twenty the
            // reading stops, as later ones are often consequences of the first.
            if (++faults >= 20)
                break;
        }
    }
    if (faults > 0)
        return 1;
    Bytes stream;
    try {
        stream = compiler.Finish();
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s:%zu: %s\n", argv[1], number ? number : 1, f.what.c_str());
        return 1;
    }
    // Written beside the target, then renamed over it: a failed build
    // leaves no half stream.
    std::filesystem::path temp = output;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
        // Flushing brings out errors that would otherwise wait in the buffer until the destructor,
        // where they go unnoticed. It also catches a temporary file that did not open. The
        // enclosing block then closes the file before the rename, which Windows may refuse for an
        // open file.
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", temp.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, output, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", argv[2], ec.message().c_str());
        // Reuses ec only to keep remove from throwing; the rename's own message has been printed
        // by then, and the exit code is 1 either way.
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}

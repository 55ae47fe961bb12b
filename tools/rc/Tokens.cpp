/*
 * Splits script text into tokens that carry their file, line and spacing, and converts UTF-8 text
 * to Windows-1252. Tokenize runs a Lexer once over the whole text: Run drops blanks and comments,
 * notes what they mean for the next token, and leaves numbers, strings and character constants to
 * their own methods, all moving the same index m_i. Malformed input throws CompileError, while the
 * conversion reports failure by returning false.
 */
#include "tools/rc/Tokens.h"

#include <cctype>
#include <cstring>

namespace rc {

// Ignores case, and holds only for identifiers: a quoted "BEGIN" is not a keyword. Comparing the
// lengths first keeps the loop inside both texts.
bool Token::IsKeyword(const char* word) const
{
    if (kind != Ident || text.size() != std::strlen(word))
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

std::string CompileError::Describe() const
{
    return m_pos.file + ":" + std::to_string(m_pos.line) + ": error: " + what();
}

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Tried before a single character is accepted, so that "<<" becomes one token and not two.
const char* const kTwoCharPuncts[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "::", "##"};

// Works for one text only. It refers to that text without copying it, and its tokens share one
// file name.
class Lexer {
public:
    Lexer(const std::string& text, const std::shared_ptr<const std::string>& file) : m_s(text), m_file(file) {}

    std::vector<Token> Run()
    {
        std::vector<Token> out;
        // lineStart and space collect what was skipped since the last token; the next token takes
        // them over and they are cleared.
        bool lineStart = true;
        bool space = false;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (c == '\n') {
                ++m_line;
                ++m_logical;
                ++m_i;
                lineStart = true;
                space = true;
                continue;
            }
            // A backslash at the end of a line joins it to the next. m_line moves on, so messages
            // stay right, but m_logical and lineStart do not, so both parts count as one logical
            // line.
            if (c == '\\' && Peek(1) == '\n') {
                m_i += 2;
                ++m_line;
                space = true;
                continue;
            }
            if (c == '\\' && Peek(1) == '\r' && Peek(2) == '\n') {
                m_i += 3;
                ++m_line;
                space = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_i;
                space = true;
                continue;
            }
            if (c == '/' && Peek(1) == '/') {
                while (m_i < m_s.size() && m_s[m_i] != '\n')
                    ++m_i;
                space = true;
                continue;
            }
            if (c == '/' && Peek(1) == '*') {
                // An unclosed comment runs to the end of the text, so the error gives the line
                // where it was opened.
                const int startLine = m_line;
                m_i += 2;
                while (m_i < m_s.size() && !(m_s[m_i] == '*' && Peek(1) == '/')) {
                    if (m_s[m_i] == '\n') {
                        ++m_line;
                        ++m_logical;
                        lineStart = true;
                    }
                    ++m_i;
                }
                if (m_i >= m_s.size())
                    throw CompileError({*m_file, startLine}, "comment not closed");
                m_i += 2;
                space = true;
                continue;
            }
            Token t;
            t.file = m_file;
            t.line = m_line;
            t.logicalLine = m_logical;
            t.startsLine = lineStart;
            t.spaceBefore = space;
            lineStart = false;
            space = false;
            if (IsIdentStart(c)) {
                size_t j = m_i;
                while (j < m_s.size() && IsIdentChar(m_s[j]))
                    ++j;
                t.kind = Token::Ident;
                t.text = m_s.substr(m_i, j - m_i);
                m_i = j;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                LexNumber(t);
            } else if (c == '"') {
                LexString(t);
            } else if (c == '\'') {
                LexChar(t);
            } else {
                t.kind = Token::Punct;
                // Any character not recognised above becomes a punctuation token of its own; none
                // is refused here.
                t.text = std::string(1, c);
                for (const char* p : kTwoCharPuncts) {
                    if (c == p[0] && Peek(1) == p[1]) {
                        t.text = p;
                        break;
                    }
                }
                m_i += t.text.size();
            }
            out.push_back(std::move(t));
        }
        return out;
    }

private:
    // Gives '\0' beyond the end, so that looking ahead needs no separate length check.
    char Peek(size_t ahead) const { return m_i + ahead < m_s.size() ? m_s[m_i + ahead] : '\0'; }
    SourcePos Here() const { return {*m_file, m_line}; }

    // Accepts decimal, 0x and leading-zero octal numbers up to 0xFFFFFFFF, with u and l suffixes
    // that do not affect the value. 010 gives 8, while a 0 on its own is decimal.
    void LexNumber(Token& t)
    {
        size_t j = m_i;
        int base = 10;
        if (m_s[j] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            base = 16;
            j += 2;
        } else if (m_s[j] == '0' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
            base = 8;
            ++j;
        }
        uint64_t v = 0;
        size_t digits = 0;
        for (; j < m_s.size(); ++j) {
            const char ch = m_s[j];
            int d;
            if (ch >= '0' && ch <= '9')
                d = ch - '0';
            else if (base == 16 && ch >= 'a' && ch <= 'f')
                d = ch - 'a' + 10;
            else if (base == 16 && ch >= 'A' && ch <= 'F')
                d = ch - 'A' + 10;
            else
                break;
            // Catches an 8 or 9 in an octal number, such as 08.
            if (d >= base)
                throw CompileError(Here(), "bad digit in number");
            v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
            // Tested after each digit, so v is at most 32 bits wide before the next multiplication
            // and the 64-bit sum cannot overflow.
            if (v > 0xFFFFFFFFull)
                throw CompileError(Here(), "number too large");
            ++digits;
        }
        if (base == 16 && digits == 0)
            throw CompileError(Here(), "hexadecimal number without digits");
        while (j < m_s.size() && (m_s[j] == 'u' || m_s[j] == 'U' || m_s[j] == 'l' || m_s[j] == 'L'))
            ++j;
        // A letter or underscore directly after the number is an error, so 12ab is not split into
        // 12 and ab.
        if (j < m_s.size() && IsIdentChar(m_s[j]))
            throw CompileError(Here(), "bad number '" + m_s.substr(m_i, j + 1 - m_i) + "'");
        t.kind = Token::Number;
        t.value = static_cast<int64_t>(v);
        t.text = m_s.substr(m_i, j - m_i);
        m_i = j;
    }

    // One escape after a backslash at m_i; appends the byte.
    void Escape(std::string& out)
    {
        const char e = Peek(1);
        // Moves past the backslash and the letter first, so Peek(0) below is the first character
        // after them.
        m_i += 2;
        switch (e) {
        case 'n': out += '\n'; return;
        case 't': out += '\t'; return;
        case 'r': out += '\r'; return;
        case 'a': out += '\x08'; return;   // right-aligns the rest of a menu item
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'v': out += '\v'; return;
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            int v = e - '0';
            // Takes at most two more octal digits: \101 gives 1, 8, 65, which is 'A'.
            for (int k = 0; k < 2 && Peek(0) >= '0' && Peek(0) <= '7'; ++k, ++m_i)
                v = v * 8 + (Peek(0) - '0');
            out += static_cast<char>(v & 0xFF);
            return;
        }
        case 'x': {
            int v = 0, n = 0;
            // Takes at most two digits, so \x414 is the byte 0x41 followed by the character 4.
            while (n < 2 && std::isxdigit(static_cast<unsigned char>(Peek(0)))) {
                const char h = Peek(0);
                v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                ++m_i;
                ++n;
            }
            if (n == 0)
                throw CompileError(Here(), "\\x without hexadecimal digits");
            out += static_cast<char>(v);
            return;
        }
        case '\\': case '"': case '\'': case '?': out += e; return;
        // A backslash cannot carry a string over to the next line, and at the end of the text Peek
        // gives '\0'.
        case '\n': case '\0':
            throw CompileError(Here(), "string not closed");
        default:
            throw CompileError(Here(), std::string("unknown escape \\") + e);
        }
    }

    // Starts at the opening quote and stores the text without quotes and with its escapes
    // resolved. "Say ""hi""" becomes Say "hi".
    void LexString(Token& t)
    {
        const SourcePos start = Here();
        std::string out;
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size() || m_s[m_i] == '\n')
                throw CompileError(start, "string not closed");
            const char ch = m_s[m_i];
            if (ch == '"') {
                if (Peek(1) == '"') {   // "" stands for one quote
                    out += '"';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            if (ch == '\\') {
                Escape(out);
                continue;
            }
            out += ch;
            ++m_i;
        }
        t.kind = Token::String;
        t.text = std::move(out);
    }

    // A character constant becomes a number token, so it can stand wherever a number can: 'A' is
    // 65.
    void LexChar(Token& t)
    {
        const SourcePos start = Here();
        std::string out;
        ++m_i;
        if (Peek(0) == '\\')
            Escape(out);
        else if (m_i < m_s.size() && m_s[m_i] != '\n' && m_s[m_i] != '\'')
            out += m_s[m_i++];
        // Refuses the empty constant '' as well as one with more than a single character.
        if (out.size() != 1 || Peek(0) != '\'')
            throw CompileError(start, "bad character constant");
        ++m_i;
        t.kind = Token::Number;
        // Read as unsigned, so that bytes from 0x80 up give 128 to 255 and not negative numbers.
        t.value = static_cast<unsigned char>(out[0]);
        t.text = "'" + out + "'";
    }

    const std::string& m_s;
    std::shared_ptr<const std::string> m_file;
    size_t m_i = 0;
    int m_line = 1;
    int m_logical = 1;
};

// Windows-1252 bytes 0x80 to 0x9F and the characters they stand for;
// 0 where the byte is unassigned.
const uint16_t kHigh1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, const std::shared_ptr<const std::string>& file)
{
    return Lexer(text, file).Run();
}

// Returns false for malformed UTF-8 and for characters that Windows-1252 lacks; out then holds
// only the part converted so far. The two strings must be different objects, because out is
// cleared before in is read.
bool Utf8ToCp1252(const std::string& in, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text before its following bytes are read.
        if (i + static_cast<size_t>(extra) >= in.size() && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC, which
            // is the first entry of kHigh1252 and so becomes the byte 0x80.
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += static_cast<size_t>(extra) + 1;
        // In these ranges the code and the byte are equal: C3 A9 gives 0xE9. The codes 0x80 to
        // 0x9F go to the table search, where none of them is found.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            *out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (int k = 0; k < 32; ++k) {
            if (kHigh1252[k] != 0 && kHigh1252[k] == cp) {
                *out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

}  // namespace rc

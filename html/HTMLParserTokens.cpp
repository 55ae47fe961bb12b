// The page reader's tokenizer: characters with line breaks made one,
// declarations and comments skipped, then tags with their attributes,
// entities and runs of text.
#include <climits>

#include "html/HTMLParser.h"
#include "html/HTMLTokenTables.h"

namespace {

// A byte 26 in the text reads the same as its end, since both reach the rest of the reader as this
// value.
constexpr int kEndOfInput = 26;
constexpr int kLineBreak = 13;

bool IsLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsWhite(int c)
{
    // Tabs need no test, because GetChar has already turned them into spaces.
    return c == ' ' || c == kLineBreak;
}

// A decimal number as the start of the text reads: optional sign, digits;
// held within 32 bits.
int32_t ReadDecimal(const CString& text)
{
    const char* p = text.c_str();
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t n = 0;
    // Holding n at INT_MAX after each digit keeps the next multiplication within 64 bits, so
    // "99999999999" gives 2147483647. Reading stops at the first other character: "50%" gives 50
    // and "abc" gives 0.
    while (IsDigit(*p)) {
        n = n * 10 + (*p++ - '0');
        if (n > INT_MAX)
            n = INT_MAX;
    }
    return static_cast<int32_t>(negative ? -n : n);
}

// The tags whose attributes are kept; the others leave the list as it was.
bool KeepsAttributes(int32_t token)
{
    // A tag whose handler reads m_attributes has to be listed here; otherwise the handler would
    // see the attributes of some earlier tag.
    switch (token) {
    case TAG_IMG: case TAG_BASE: case TAG_A: case TAG_BODY: case TAG_TD: case TAG_TH: case TAG_TR:
    case TAG_TABLE: case TAG_CAPTION: case TAG_OL: case TAG_UL: case TAG_INPUT: case TAG_FORM:
    case TAG_TEXTAREA: case TAG_SELECT: case TAG_OPTION: case TAG_P: case TAG_FONT: case TAG_BASEFONT:
    case TAG_BR: case TAG_H: case TAG_MAP: case TAG_AREA: case TAG_HR: case TAG_FRAME: case TAG_FRAMESET:
    case TAG_SCRIPT: case TAG_DIV:
        return true;
    default:
        return false;
    }
}

}  // namespace

int CHTMLParser::RawChar()
{
    // The bytes are unsigned, so characters above 127 stay positive and pass the tests for 32 and
    // up.
    return m_pos < m_length ? m_text[m_pos++] : kEndOfInput;
}

void CHTMLParser::PushBack(int c, bool raw)
{
    // Two places are needed when '<' is followed by a lone line break: GetChar gives back the
    // character after the break, then NextChar gives back the break itself. The last one in comes
    // out first, which restores the order.
    if (m_pushedCount < kMaxPushed) {
        m_pushed[m_pushedCount] = c;
        m_pushedRaw[m_pushedCount] = raw;
        ++m_pushedCount;
    }
}

void CHTMLParser::GetChar(bool throwAtEnd)
{
    int c;
    bool raw = true;
    if (m_pushedCount > 0) {
        --m_pushedCount;
        c = m_pushed[m_pushedCount];
        raw = m_pushedRaw[m_pushedCount];
    } else {
        c = RawChar();
    }
    // CR LF and LF CR each make one break, while CR CR LF makes two: the second CR is given back
    // raw and can still find its partner. A break given back as not raw has been folded already
    // and must not look for one again.
    if (raw && (c == '\r' || c == '\n')) {
        const int partner = c == '\r' ? '\n' : '\r';
        const int next = RawChar();
        if (next != partner)
            PushBack(next, true);
        c = kLineBreak;
    }
    if (c == '\t')
        c = ' ';
    m_ch = c;
    m_upper = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    if (c == kEndOfInput && throwAtEnd)
        throw CHTMLException(kOpenCommentMessage);
}

void CHTMLParser::NextChar(bool throwAtEnd)
{
    GetChar(throwAtEnd);
    // A loop, because one comment may directly follow another. A '<' that opens something else
    // stays in m_ch, with the character after it given back for the next read.
    while (m_ch == '<' && !m_raw) {
        GetChar(false);
        if (m_ch != '!') {
            PushBack(m_ch, false);
            m_ch = m_upper = '<';
            return;
        }
        SkipComment();
        GetChar(throwAtEnd);
    }
}

void CHTMLParser::SkipComment()
{
    // After "<!": a declaration up to its '>', or a comment from "<!--" up
    // to two or more dashes, optional white space and '>'.
    GetChar(true);
    if (m_ch == '-') {
        GetChar(true);
        if (m_ch == '-') {
            // Dashes are counted after the opening pair, so that pair cannot also close the
            // comment: four dashes and '>' form a complete comment, two dashes and '>' do not.
            int dashes = 0;
            GetChar(true);
            for (;;) {
                if (m_ch == '-') {
                    ++dashes;
                    GetChar(true);
                } else if (dashes >= 2 && IsWhite(m_ch)) {
                    while (IsWhite(m_ch))
                        GetChar(true);
                    if (m_ch == '>')
                        return;
                    // The character that was not '>' is looked at again by the loop, so a dash
                    // there starts a new count.
                    dashes = 0;
                } else if (dashes >= 2 && m_ch == '>') {
                    return;
                } else {
                    dashes = 0;
                    GetChar(true);
                }
            }
        }
    }
    while (m_ch != '>')
        GetChar(true);
}

void CHTMLParser::SkipWhite()
{
    // Since NextChar skips comments, white space on both sides of a comment is passed over in one
    // go.
    while (IsWhite(m_ch))
        NextChar();
}

void CHTMLParser::NextToken()
{
    // On entry m_ch is the first character not yet used, and each branch leaves it so. At the end
    // of the text nothing is read, so further calls keep giving TOKEN_END_OF_INPUT.
    m_tokenText.Empty();
    m_raw = false;
    if (m_ch == kEndOfInput) {
        m_token = TOKEN_END_OF_INPUT;
    } else if (m_ch == '<') {
        ParseTag();
    } else if (m_ch == '&') {
        ParseEntity(m_tokenText);
        m_token = TOKEN_TEXT;
    } else if (m_ch == kLineBreak || (m_ch >= 32 && m_ch != '>')) {
        NextText();
        m_token = TOKEN_TEXT;
    } else {
        // A bare '>' or a control character: a token of its own that
        // nothing shows.
        m_tokenText = CString(static_cast<char>(m_ch));
        m_token = TOKEN_CHAR;
        NextChar();
    }
}

void CHTMLParser::NextText()
{
    // Text longer than kMaxTextRun arrives as several tokens, so whoever needs it whole must join
    // them.
    while (m_tokenText.GetLength() < kMaxTextRun &&
           (m_ch == kLineBreak || (m_ch >= 32 && m_ch != '&' && m_ch != '<' && m_ch != '>'))) {
        // A run of spaces and line breaks becomes one space, except in preformatted text, where
        // each character is kept.
        if (!m_preformatted && IsWhite(m_ch)) {
            m_tokenText += ' ';
            NextChar();
            SkipWhite();
        } else {
            m_tokenText += static_cast<char>(m_ch);
            NextChar();
        }
    }
}

bool CHTMLParser::ParseName(CString& name)
{
    name.Empty();
    while (IsLetter(m_ch)) {
        // Letters past the limit are still read, so the rest of an overlong name is not taken for
        // an attribute.
        if (name.GetLength() < kMaxTagName)
            name += static_cast<char>(m_upper);
        NextChar();
    }
    return !name.IsEmpty();
}

void CHTMLParser::ParseTag()
{
    NextChar();
    const bool endTag = m_ch == '/';
    if (endTag)
        NextChar();
    CString name;
    ParseName(name);
    m_token = name.IsEmpty() ? TOKEN_UNKNOWN_TAG : LookupTagToken(name, endTag);
    // Names hold letters alone, so H2 reads as "H" and the digit is picked up here as level 2.
    // Without a digit from 1 to 6 the level is 0.
    if (m_token == TAG_H || m_token == TAG_END_H) {
        while (m_ch == ' ')
            NextChar();
        m_headingLevel = 0;
        if (m_ch >= '1' && m_ch <= '6') {
            m_headingLevel = m_ch - '0';
            NextChar();
        }
    }
    const bool keep = KeepsAttributes(m_token);
    if (keep)
        m_attributes.RemoveAll();
    CHTMLAttribute attribute;
    // Attributes are read even when they are not kept, so that a '>' inside a quoted value does
    // not end the tag early.
    while (ParseAttribute(&attribute))
        if (keep)
            m_attributes.Add(attribute);
    while (m_ch != '>' && m_ch != kEndOfInput)
        NextChar();
    // A script's content is read raw from its first character on, so that
    // a comment opening there is the script's own.
    if (m_token == TAG_SCRIPT)
        m_raw = true;
    if (m_ch == '>')
        NextChar();
}

bool CHTMLParser::ParseAttribute(CHTMLAttribute* attribute)
{
    SkipWhite();
    CString name;
    if (!ParseName(name))
        return false;
    attribute->token = LookupAttributeToken(name);
    // BORDER without a value counts as 1. ParseBare leaves the number alone, so BORDER=yes is 1
    // too, whereas a quoted or numeric value replaces it.
    attribute->number = attribute->token == TOKEN_BORDER ? 1 : 0;
    attribute->text.Empty();
    SkipWhite();
    if (m_ch != '=')
        return true;
    NextChar();
    SkipWhite();
    if (m_ch == '"' || m_ch == '\'')
        ParseQuoted(attribute);
    else if (m_ch == '+' || m_ch == '-' || IsDigit(m_ch))
        ParseNumber(attribute);
    else
        ParseBare(attribute);
    return true;
}

void CHTMLParser::ParseQuoted(CHTMLAttribute* attribute)
{
    const int quote = m_ch;
    NextChar();
    CString text;
    while (m_ch != quote && m_ch != kEndOfInput) {
        // A line break inside the quotes is dropped without a space, so a value broken over two
        // lines is joined again.
        if (m_ch == kLineBreak) {
            NextChar();
        } else if (m_ch == '&') {
            CString entity;
            ParseEntity(entity);
            text += entity;
        } else {
            text += static_cast<char>(m_ch);
            NextChar();
        }
    }
    if (m_ch == quote)
        NextChar();
    text.Trim();
    attribute->text = text;
    attribute->number = ReadDecimal(text);
}

void CHTMLParser::ParseNumber(CHTMLAttribute* attribute)
{
    CString text;
    // The text keeps its sign, by which ParseFont tells a relative size, and its percent sign,
    // even after spaces: "50 %" gives number 50 and text "50%".
    while (!IsWhite(m_ch) && m_ch != '>' && m_ch != '%' && m_ch != kEndOfInput) {
        text += static_cast<char>(m_upper);
        NextChar();
    }
    while (m_ch == ' ')
        NextChar();
    attribute->number = ReadDecimal(text);
    if (m_ch == '%') {
        text += '%';
        NextChar();
    }
    attribute->text = text;
}

void CHTMLParser::ParseBare(CHTMLAttribute* attribute)
{
    CString text;
    // The value is kept as written, with '&' taken literally, unlike in quotes.
    while (!IsWhite(m_ch) && m_ch != '>' && m_ch != kEndOfInput) {
        text += static_cast<char>(m_ch);
        NextChar();
    }
    attribute->text = text;
}

void CHTMLParser::ParseEntity(CString& out)
{
    NextChar();
    if (m_ch == '#') {
        NextChar();
        CString digits;
        while (IsDigit(m_ch)) {
            digits += static_cast<char>(m_ch);
            NextChar();
            // A fourth digit puts the value back as text: "&#8217;" gives "&#8217", and the
            // semicolon follows as ordinary text.
            if (digits.GetLength() == 4) {
                out = "&#" + digits;
                return;
            }
        }
        const bool semicolon = m_ch == ';';
        if (semicolon)
            NextChar();
        const int n = digits.IsEmpty() ? -1 : ReadDecimal(digits);
        // "&#65;" gives "A" and 9 gives a space. Other codes below 32, except 10, and those from
        // 256 up are put back as they were written.
        if (n >= 0 && n < 256 && (n == 9 || n == 10 || n >= 32)) {
            out = CString(static_cast<char>(n == 9 ? ' ' : n));
            return;
        }
        out = "&#" + digits + (semicolon ? ";" : "");
        return;
    }
    CString name;
    while (IsLetter(m_ch) || IsDigit(m_ch)) {
        // The letter case is kept, since entity names such as Eacute and eacute differ by it.
        name += static_cast<char>(m_ch);
        NextChar();
        if (name.GetLength() == 7) {
            out = "&" + name;
            return;
        }
    }
    const bool semicolon = m_ch == ';';
    if (semicolon)
        NextChar();
    // The semicolon is optional for a known name; an unknown one is put back with its semicolon if
    // it had one.
    const int c = LookupEntity(name);
    if (c >= 0)
        out = CString(static_cast<char>(c));
    else
        out = "&" + name + (semicolon ? ";" : "");
}

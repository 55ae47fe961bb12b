/*
 * Turns a text into lines with a pixel advance for each character. LayoutDrawText strips the "&"
 * prefixes into a Source, splits it at line ends and gives each piece to Emit, or to Wrap, which
 * calls Emit for each line it cuts. Shorten then trims lines that are too wide if an ellipsis flag
 * is set. The used counter runs through these steps and tells how many entries of lines belong to
 * this call; those after it are left from earlier calls.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace {

struct Source {
    std::string text;
    std::vector<char> mnemonic;  // parallel to text
};

void TakePrefixes(const char* text, int count, UINT format, Source& out)
{
    out.text.clear();
    out.mnemonic.clear();
    if (format & DT_NOPREFIX) {
        out.text.assign(text, static_cast<size_t>(count));
        out.mnemonic.assign(static_cast<size_t>(count), 0);
        return;
    }
    // "&x" underlines x, "&&" stands for one "&", a last lone "&" is dropped.
    for (int i = 0; i < count; ++i) {
        if (text[i] != '&') {
            out.text += text[i];
            out.mnemonic.push_back(0);
            continue;
        }
        if (i + 1 >= count)
            break;
        // Steps over the "&" so that the next character is taken as it stands, even another "&".
        // "&File" gives "File" with F marked, and "A&&B" gives "A&B" with nothing marked.
        ++i;
        out.text += text[i];
        out.mnemonic.push_back(text[i] == '&' || (format & DT_HIDEPREFIX) ? 0 : 1);
    }
}

class Measurer {
public:
    Measurer(const GdiFontEntry& font, UINT format)
        : m_font(font), m_expandTabs((format & DT_EXPANDTABS) != 0),
          m_tabStop(std::max(1, 8 * static_cast<int>(font.tm.tmAveCharWidth)))
    {
    }
    int Advance(char c, int x) const
    {
        // A tab reaches to the next stop, so its width depends on x: with stops every 48 pixels, a
        // tab at 50 is 46 wide, and one at exactly 48 is a full 48.
        if (c == '\t' && m_expandTabs)
            return m_tabStop - (x % m_tabStop);
        return m_font.Advance(static_cast<unsigned char>(c));
    }

private:
    const GdiFontEntry& m_font;
    bool m_expandTabs;
    int m_tabStop;
};

// Hands out the next entry, cleared but with its storage kept. The reference holds only until the
// next call, which may grow the vector and move its entries.
LaidLine& NextLine(std::vector<LaidLine>& lines, size_t& used)
{
    if (used == lines.size())
        lines.emplace_back();
    LaidLine& l = lines[used++];
    l.text.clear();
    l.advances.clear();
    l.underlined.clear();
    l.width = 0;
    return l;
}

void Emit(const Source& src, size_t from, size_t to, const Measurer& m, std::vector<LaidLine>& lines, size_t& used)
{
    LaidLine& l = NextLine(lines, used);
    int x = 0;
    for (size_t i = from; i < to; ++i) {
        const int a = m.Advance(src.text[i], x);
        // Taken before the character is appended, so the size is that character's own index.
        if (src.mnemonic[i])
            l.underlined.push_back(static_cast<int>(l.text.size()));
        l.text += src.text[i];
        l.advances.push_back(a);
        x += a;
    }
    l.width = x;
}

// Cuts an overlong line to what fits, with "..." after it when asked.
void Shorten(LaidLine& l, int maxWidth, const GdiFontEntry& font, bool withEllipsis)
{
    if (l.width <= maxWidth)
        return;
    const int dot = font.Advance('.');
    const int ellipsis = withEllipsis ? 3 * dot : 0;
    size_t keep = 0;
    int w = 0;
    // Room for the dots is set aside first. With maxWidth 50, characters of 10 and dots of 4,
    // three characters stay and the width is 42. If not even the dots fit, no character stays but
    // the dots are still added.
    while (keep < l.text.size() && w + l.advances[keep] + ellipsis <= maxWidth) {
        w += l.advances[keep];
        ++keep;
    }
    l.text.resize(keep);
    l.advances.resize(keep);
    // Marks at or after keep would now point at the dots or past the end.
    l.underlined.erase(std::remove_if(l.underlined.begin(), l.underlined.end(),
                                      [&](int i) { return i >= static_cast<int>(keep); }),
                       l.underlined.end());
    for (int i = 0; withEllipsis && i < 3; ++i) {
        l.text += '.';
        l.advances.push_back(dot);
    }
    l.width = w + ellipsis;
}

void Wrap(const Source& src, size_t from, size_t to, int maxWidth, bool keepWords, const Measurer& m,
          std::vector<LaidLine>& lines, size_t& used)
{
    size_t pos = from;
    for (;;) {
        int x = 0;
        size_t i = pos;
        size_t breakStart = 0, breakEnd = 0;  // a run of spaces to break at
        bool haveBreak = false;
        bool broke = false;
        while (i < to) {
            const char c = src.text[i];
            const int a = m.Advance(c, x);
            if (c == ' ') {
                size_t j = i;
                while (j < to && src.text[j] == ' ')
                    ++j;
                // Spaces at the start of a line are no place to break, as that would emit an empty
                // line.
                if (i > pos) {
                    breakStart = i;
                    breakEnd = j;
                    haveBreak = true;
                }
                // Spaces may hang past the edge; they never force a break.
                for (size_t k = i; k < j; ++k)
                    x += m.Advance(' ', x);
                i = j;
                continue;
            }
            if (x + a > maxWidth) {
                size_t end, next;
                // With 10 pixels a character and maxWidth 50, "ab cd ef" overflows at the "e". The
                // last run of spaces seen lies after "cd", so "ab cd" is emitted and the next line
                // starts at "ef"; the space belongs to neither.
                if (haveBreak) {
                    end = breakStart;
                    next = breakEnd;
                } else if (keepWords) {
                    // The word goes out whole and too wide; this happens when an ellipsis flag is
                    // set, and Shorten cuts it later.
                    end = i;
                    while (end < to && src.text[end] != ' ')
                        ++end;
                    next = end;
                    while (next < to && src.text[next] == ' ')
                        ++next;
                } else {
                    // A word longer than the line is cut between characters.
                    end = std::max(i, pos + 1);
                    next = end;
                }
                Emit(src, pos, end, m, lines, used);
                // In each branch next lies beyond pos, so the loop moves on even if maxWidth is
                // less than one character.
                pos = next;
                broke = true;
                break;
            }
            x += a;
            ++i;
        }
        // The rest fits on one line. An empty piece also comes here and gives an empty line.
        if (!broke) {
            Emit(src, pos, to, m, lines, used);
            return;
        }
        if (pos >= to)
            return;
    }
}

}  // namespace

void LayoutDrawText(const char* text, int count, UINT format, int maxWidth, const GdiFontEntry& font,
                    std::vector<LaidLine>& lines, size_t* lineCount)
{
    thread_local Source src;
    TakePrefixes(text, count, format, src);
    const Measurer m(font, format);
    size_t used = 0;
    const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
    const size_t n = src.text.size();
    // Line ends are not looked for here; CR and LF stay in the text as characters.
    if (format & DT_SINGLELINE) {
        Emit(src, 0, n, m, lines, used);
    } else {
        const bool wrap = (format & DT_WORDBREAK) != 0;
        size_t start = 0;
        for (;;) {
            size_t end = start;
            while (end < n && src.text[end] != '\r' && src.text[end] != '\n')
                ++end;
            if (wrap)
                Wrap(src, start, end, maxWidth, ellipsis, m, lines, used);
            else
                Emit(src, start, end, m, lines, used);
            if (end >= n)
                break;
            // CR LF, LF CR, CR or LF end one line.
            size_t next = end + 1;
            // Only a different second character joins the first, so two LFs end two lines.
            if (next < n && (src.text[next] == '\r' || src.text[next] == '\n') && src.text[next] != src.text[end])
                ++next;
            start = next;
            // A line end at the very end adds no empty line: "a" followed by LF is one line.
            if (start >= n)
                break;
        }
    }
    // Word ellipses mark every cut line; end and path ellipses only the
    // last, the lines before it being cut without.
    if (ellipsis)
        for (size_t i = 0; i < used; ++i)
            Shorten(lines[i], maxWidth, font, (format & DT_WORD_ELLIPSIS) || i + 1 == used);
    *lineCount = used;
}

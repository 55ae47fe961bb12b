/*
 * Compares texts through two 256-entry byte maps, one that folds case and one that also drops
 * accents. Both are built once, at first use, and are only read afterwards. Each public function
 * picks a map and hands it to one shared comparison loop; sorting runs that loop with the
 * accent-free map, then with the case map, and last compares the raw bytes.
 */
#include "platform/controls/ControlText.h"

#include <array>

namespace {

struct Tables {
    std::array<unsigned char, 256> fold{};
    std::array<unsigned char, 256> base{};   // folded, accents removed

    Tables()
    {
        for (int i = 0; i < 256; ++i)
            fold[i] = static_cast<unsigned char>(i);
        for (int c = 'A'; c <= 'Z'; ++c)
            fold[c] = static_cast<unsigned char>(c + 32);
        // Accented capitals lie 32 below their small letters, as 0xC9 to 0xE9. 0xD7 is the
        // multiplication sign and stays itself.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7)
                fold[c] = static_cast<unsigned char>(c + 32);
        fold[0x8A] = 0x9A;   // S caron
        fold[0x8C] = 0x9C;   // OE
        fold[0x8E] = 0x9E;   // Z caron
        fold[0x9F] = 0xFF;   // Y diaeresis
        base = fold;
        const struct {
            unsigned char first, last;
            char letter;
        } accents[] = {{0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'},
                       {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'},
                       {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'}, {0x9A, 0x9A, 's'}, {0x9E, 0x9E, 'z'}};
        for (const auto& a : accents)
            for (int c = a.first; c <= a.last; ++c)
                base[c] = static_cast<unsigned char>(a.letter);
        // Gives capitals the plain letter of their small form: 0xC9 folds to 0xE9, whose base is
        // 'e', so 0xC9 becomes 'e' too. This must follow the accents loop, which fills in small
        // letters only.
        for (int c = 0; c < 256; ++c)
            if (fold[c] != c && base[fold[c]] != fold[c])
                base[c] = base[fold[c]];
    }
};

const Tables& T()
{
    static const Tables t;
    return t;
}

int CompareBy(const std::array<unsigned char, 256>& map, std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Without the cast a signed char above 0x7F would be a negative index.
        const int ca = map[static_cast<unsigned char>(a[i])];
        const int cb = map[static_cast<unsigned char>(b[i])];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One text is the start of the other here, and the shorter sorts first: "ab" before "abc".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

unsigned char FoldCase1252(unsigned char ch)
{
    return T().fold[ch];
}

bool EqualNoCase1252(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareBy(T().fold, a, b) == 0;
}

bool StartsWithNoCase1252(std::string_view text, std::string_view prefix)
{
    // The length test comes first, so the cut text and the prefix have equal length and 0 means a
    // match. An empty prefix matches any text.
    return text.size() >= prefix.size() && CompareBy(T().fold, text.substr(0, prefix.size()), prefix) == 0;
}

int CompareForSort1252(std::string_view a, std::string_view b)
{
    // "Cote", "cote" and "cot\xE9" tie on base letters. The folded bytes then put the accented one
    // last, and the raw bytes put "Cote" before "cote".
    if (int c = CompareBy(T().base, a, b))
        return c;
    if (int c = CompareBy(T().fold, a, b))
        return c;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

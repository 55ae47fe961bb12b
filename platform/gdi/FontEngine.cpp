/*
 * Turns a requested LOGFONT and pixel height into an entry with a Qt font, text metrics, and a
 * glyph and whole-pixel advance for each of the 256 byte values. ResolveFont looks the request up
 * as it stands, then by a normalised key, and builds an entry when both miss. Building picks a
 * family from the face name, loads that family's font tables once per style, and scales them to
 * the size. Loaded faces and entries live until the process ends, so references to them stay good.
 * The test-metrics switch is part of both keys, so turning it selects other entries and leaves
 * existing ones unchanged.
 */
#include "platform/gdi/FontEngine.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/Cp1252.h"
#include "platform/gdi/DesignAdvances.h"
#include "platform/gdi/QtGuiApp.h"

namespace {

bool g_testMetrics = false;
// Goes up when the test-metrics switch changes, so that whoever keeps an entry can tell it has to
// be resolved again.
uint32_t g_epoch = 1;

// The numbers behind these names go to MappedFamily and into the cache keys, so the order must
// agree with MappedFamily.
enum class Family { Sans, Serif, Mono, Symbol };

// Family Symbol with symbol None is possible: an unlisted face with SYMBOL_CHARSET. Its bytes are
// then read as code page 1252.
struct FaceChoice {
    Family family = Family::Sans;
    SymbolFace symbol = SymbolFace::None;
    bool fixedMetrics = false;
};

bool FaceIs(const char* face, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (CompareNoCase(face, n) == 0)
            return true;
    return false;
}

// The face name decides first, then the character set, then pitch and family bits. An unlisted
// face with no such hint stays Sans.
FaceChoice ChooseFace(const LOGFONT& lf)
{
    FaceChoice c;
    const char* face = lf.lfFaceName;
    // The test face has fixed metrics even while the switch is off.
    if (CompareNoCase(face, kTestFontFace) == 0) {
        c.fixedMetrics = true;
        return c;
    }
    if (FaceIs(face, {"Arial", "Helvetica", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg",
                      "MS Shell Dlg 2", "Tahoma", "Verdana", "System", "Liberation Sans", "Arial Narrow"}))
        c.family = Family::Sans;
    else if (FaceIs(face, {"Times New Roman", "Times", "MS Serif", "Georgia", "Liberation Serif"}))
        c.family = Family::Serif;
    else if (FaceIs(face, {"Courier New", "Courier", "Lucida Console", "Fixedsys", "Terminal",
                           "Liberation Mono"}))
        c.family = Family::Mono;
    else if (FaceIs(face, {"Wingdings"})) {
        c.family = Family::Symbol;
        c.symbol = SymbolFace::Wingdings;
    } else if (FaceIs(face, {"Symbol"})) {
        c.family = Family::Symbol;
        c.symbol = SymbolFace::Symbol;
    } else if (FaceIs(face, {"Marlett"})) {
        c.family = Family::Symbol;
        c.symbol = SymbolFace::Marlett;
    } else if (FaceIs(face, {"NelcoSymbols"})) {
        c.family = Family::Symbol;
        c.symbol = SymbolFace::FormSymbols;
    } else if (lf.lfCharSet == SYMBOL_CHARSET)
        c.family = Family::Symbol;
    else if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
        c.family = Family::Mono;
    else if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        c.family = Family::Serif;
    c.fixedMetrics = g_testMetrics;
    return c;
}

// A face as the system's font configuration found it, with its design
// metrics in font units.
struct FontFile {
    QRawFont raw;
    bool ok = false;
    bool installed = false;   // the face asked for, not a stand-in
    // These defaults serve when no valid face is found; Build still divides by upem and by the sum
    // of winAscent and winDescent, so they must not be zero.
    int upem = 2048;
    int winAscent = 1854;
    int winDescent = 434;
    int hheaAscent = 1854;
    // Negative means below the baseline, while winDescent counts the same distance as positive.
    int hheaDescent = -434;
    int lineGap = 67;
    int underlinePos = -217;
    int underlineSize = 150;
    int strikePos = 530;
    int strikeSize = 102;
    DesignAdvances advances;
};

// Font tables are big-endian. The bytes FF 27 make 65319, which as a signed 16-bit value is -217.
// A missing or short table gives the fallback.
int ReadS16(const QByteArray& t, int offset, int fallback)
{
    if (offset < 0 || offset + 2 > t.size())
        return fallback;
    const auto* p = reinterpret_cast<const unsigned char*>(t.constData()) + offset;
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int ReadU16(const QByteArray& t, int offset, int fallback)
{
    if (offset < 0 || offset + 2 > t.size())
        return fallback;
    const auto* p = reinterpret_cast<const unsigned char*>(t.constData()) + offset;
    return (p[0] << 8) | p[1];
}

// Map nodes do not move and nothing is erased, so the returned reference stays good. A face that
// could not be loaded is kept as well, with ok false, and is not tried again.
const FontFile& LoadFile(Family family, bool bold, bool italic)
{
    // Kept past the end of main: Qt objects must not die after Qt itself.
    static auto& files = *new std::map<int, FontFile>();
    // Four style slots per family: bold italic Serif is 1 * 4 + 1 + 2 = 7.
    const int key = static_cast<int>(family) * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = files.find(key);
    if (it != files.end())
        return it->second;
    EnsureQtApplication();
    FontFile f;
    const char* name = MappedFamily(static_cast<int>(family));
    // Found through the font configuration, so that the face is the
    // system's own file: a printed page can carry it as a font.
    f.raw = LoadFace(name, bold, italic, &f.installed);
    if (f.raw.isValid()) {
        f.ok = true;
        const QByteArray head = f.raw.fontTable("head");
        const QByteArray os2 = f.raw.fontTable("OS/2");
        const QByteArray hhea = f.raw.fontTable("hhea");
        const QByteArray post = f.raw.fontTable("post");
        // Read first, because the fallbacks below are fractions of it.
        f.upem = ReadU16(head, 18, 2048);
        if (f.upem < 16)
            f.upem = 2048;
        f.strikeSize = ReadS16(os2, 26, f.upem / 20);
        f.strikePos = ReadS16(os2, 28, f.upem / 4);
        f.winAscent = ReadU16(os2, 74, f.upem * 9 / 10);
        f.winDescent = ReadU16(os2, 76, f.upem / 5);
        // The win values must be read before these, which fall back to them.
        f.hheaAscent = ReadS16(hhea, 4, f.winAscent);
        f.hheaDescent = ReadS16(hhea, 6, -f.winDescent);
        f.lineGap = ReadS16(hhea, 8, 0);
        f.underlinePos = ReadS16(post, 8, -f.upem / 10);
        f.underlineSize = ReadS16(post, 10, f.upem / 14);
        f.advances = DesignAdvances(hhea, f.raw.fontTable("hmtx"), f.raw.fontTable("maxp"), f.upem);
        // Build divides by this sum. With 1000 units per em the replacement is 900 + 200.
        if (f.winAscent + f.winDescent <= 0) {
            f.winAscent = f.upem * 9 / 10;
            f.winDescent = f.upem / 5;
        }
    }
    return files.emplace(key, std::move(f)).first->second;
}

int Scale(double units, int ppem, int upem)
{
    return static_cast<int>(std::lround(units * ppem / upem));
}

// Weights of the letters and the space in the classic average width.
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2};
// The letter weights add up to 834, and with this to 1000, the divisor used in Build.
constexpr int kSpaceWeight = 166;
// Stands in for a height of 0: as the cell height with fixed metrics, otherwise as pixels per em.
constexpr int kDefaultCharHeight = 13;

// A positive height asks for the whole cell, a negative one for the em. With a cell of 2288 units
// and 2048 per em, 16 gives 14 pixels per em and -16 gives 16. What is read from lf here must also
// be part of both keys in ResolveFont.
std::unique_ptr<GdiFontEntry> Build(const LOGFONT& lf, int heightPx, const FaceChoice& choice)
{
    EnsureQtApplication();
    auto e = std::make_unique<GdiFontEntry>();
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    const FontFile& file = LoadFile(choice.family, bold, italic);
    const int cell = file.winAscent + file.winDescent;

    TEXTMETRIC& tm = e->tm;
    int ppem = 0;
    if (choice.fixedMetrics) {
        // Depends on the height alone, not on the font found: 13 gives descent 2, ascent 11 and
        // width 7.
        const int h = heightPx == 0 ? kDefaultCharHeight : std::abs(heightPx);
        tm.tmHeight = h;
        tm.tmDescent = h / 5;
        tm.tmAscent = h - tm.tmDescent;
        tm.tmInternalLeading = 0;
        tm.tmExternalLeading = 0;
        tm.tmAveCharWidth = (h + 1) / 2;
        tm.tmMaxCharWidth = (h + 1) / 2;
        // The real font is sized so that its cell comes close to the fixed one.
        ppem = std::max(1, static_cast<int>(std::lround(double(h) * file.upem / cell)));
        e->fixedMetrics = true;
    } else {
        if (heightPx < 0)
            ppem = -heightPx;
        else if (heightPx > 0)
            ppem = std::max(1, static_cast<int>(std::lround(double(heightPx) * file.upem / cell)));
        else
            ppem = kDefaultCharHeight;
        if (heightPx > 0) {
            tm.tmHeight = heightPx;
            tm.tmAscent = static_cast<int>(std::lround(double(heightPx) * file.winAscent / cell));
            // Taken as the remainder, so that ascent and descent add up to exactly the height
            // asked for.
            tm.tmDescent = tm.tmHeight - tm.tmAscent;
        } else {
            // The tiny amount taken off keeps floating-point noise above a whole number from
            // rounding up a pixel. 1854 units at 16 of 2048 are 14.48, so 15; a descent of 434
            // gives 3 and the height is 18.
            tm.tmAscent = static_cast<int>(std::ceil(double(file.winAscent) * ppem / file.upem - 1e-6));
            tm.tmDescent = Scale(file.winDescent, ppem, file.upem);
            tm.tmHeight = tm.tmAscent + tm.tmDescent;
        }
        tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - ppem);
        // The line gap is reduced by what the win cell already has over the hhea height. With
        // equal heights a gap of 67 stays whole, and at 16 of 2048 it makes 0.52, rounded to 1.
        const int gap = file.lineGap - (cell - (file.hheaAscent - file.hheaDescent));
        tm.tmExternalLeading = std::max(0, Scale(gap, ppem, file.upem));
    }
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    switch (choice.family) {
    // The lowest pitch bit means variable width, contrary to its name in the Windows headers, so
    // Mono is the one without it.
    case Family::Mono: tm.tmPitchAndFamily = FF_MODERN | 0x06; break;
    case Family::Serif: tm.tmPitchAndFamily = FF_ROMAN | 0x07; break;
    case Family::Symbol: tm.tmPitchAndFamily = FF_DECORATIVE | 0x07; break;
    case Family::Sans: tm.tmPitchAndFamily = FF_SWISS | 0x07; break;
    }
    tm.tmCharSet = choice.family == Family::Symbol ? SYMBOL_CHARSET : ANSI_CHARSET;

    if (file.ok) {
        e->raw = file.raw;
        // Sizes this entry's own copy; the loaded face shared by other sizes keeps its own.
        e->raw.setPixelSize(ppem);
    }

    // Glyphs and advances of the 256 bytes.
    QChar chars[256];
    bool drawn[256];
    for (int b = 0; b < 256; ++b) {
        char32_t cp = 0;
        // A zero from SymbolGlyph means no mapping for that byte, and code page 1252 is used
        // instead.
        if (choice.symbol != SymbolFace::None)
            cp = SymbolGlyph(choice.symbol, static_cast<unsigned char>(b));
        if (cp == 0)
            cp = Cp1252ToCodePoint(static_cast<unsigned char>(b));
        // Control codes are not drawn and get no advance, in fixed metrics too.
        drawn[b] = b >= 0x20 && !(cp >= 0x80 && cp < 0xA0);
        // A QChar holds 16 bits, so a larger code point becomes the replacement character.
        chars[b] = QChar(static_cast<char16_t>(cp <= 0xFFFF ? cp : 0xFFFD));
    }
    // Starts as zeros, so without a valid face no byte has a glyph to draw.
    quint32 glyphs[256] = {};
    int n = 256;
    if (e->raw.isValid())
        e->raw.glyphIndexesForChars(chars, 256, glyphs, &n);
    QPointF advances[256];
    // Widths from the font's own table are preferred, as they need no glyph load; Qt is asked when
    // that table was unusable.
    if (e->raw.isValid() && !file.advances.IsEmpty()) {
        for (int b = 0; b < 256; ++b)
            advances[b] = QPointF(file.advances.At(glyphs[b], ppem), 0);
    } else if (e->raw.isValid()) {
        e->raw.advancesForGlyphIndexes(glyphs, advances, 256, QRawFont::UseDesignMetrics);
    }
    const int fixedWidth = static_cast<int>(tm.tmAveCharWidth);
    int maxWidth = 0;
    for (int b = 0; b < 256; ++b) {
        if (!drawn[b]) {
            e->glyph[b] = 0;
            e->advance[b] = 0;
            continue;
        }
        e->glyph[b] = glyphs[b];
        if (choice.fixedMetrics) {
            e->advance[b] = fixedWidth;
            // Centres the glyph in its fixed cell: width 7 and a glyph of 5 shift it by 1. A glyph
            // wider than the cell gets a negative shift.
            e->glyphShift[b] = static_cast<float>((fixedWidth - advances[b].x()) / 2.0);
        } else {
            e->advance[b] = static_cast<int>(std::lround(advances[b].x()));
            maxWidth = std::max(maxWidth, e->advance[b]);
        }
    }
    if (!choice.fixedMetrics) {
        tm.tmMaxCharWidth = maxWidth;
        // The classic weighted average of the lower-case letters and space,
        // which is what the metric-compatible faces share with the originals.
        double sum = advances[' '].x() * kSpaceWeight;
        for (int i = 0; i < 26; ++i)
            sum += advances['a' + i].x() * kLetterWeights[i];
        tm.tmAveCharWidth = std::max(1, static_cast<int>(std::lround(sum / 1000.0)));
        if (choice.family == Family::Mono || choice.family == Family::Symbol)
            tm.tmAveCharWidth = std::max(1, e->advance['x']);
    }
    e->underlineSize = std::max(1, Scale(file.underlineSize, ppem, file.upem));
    // The font counts down as negative and the entry as positive, hence the sign. Half the
    // thickness is taken off to get the line's top edge, and the minimum of 1 keeps it below the
    // baseline.
    e->underlinePos = std::max(1, Scale(-file.underlinePos, ppem, file.upem) - e->underlineSize / 2);
    e->strikeSize = std::max(1, Scale(file.strikeSize, ppem, file.upem));
    e->strikePos = std::max(1, Scale(file.strikePos, ppem, file.upem));
    if (choice.fixedMetrics) {
        // Keeps the underline's start inside the fixed cell: with descent 2 it lies at most 1
        // below the baseline.
        e->underlinePos = std::min(e->underlinePos, std::max(0, static_cast<int>(tm.tmDescent) - 1));
        e->strikePos = static_cast<int>(tm.tmAscent) / 3;
    }
    // The name asked for, not that of the font found; GetTextFace reports this one.
    e->face = lf.lfFaceName;
    return e;
}

}  // namespace

// Bounds are fetched at first use and then kept. A glyph with no outline, such as a space, is
// marked known too and keeps the default ink.
const GdiFontEntry::Ink& GdiFontEntry::InkOf(unsigned char c) const
{
    if (!inkKnown[c]) {
        inkKnown[c] = true;
        if (glyph[c] != 0 && raw.isValid()) {
            const QRectF bounds = raw.boundingRect(glyph[c]);
            if (!bounds.isEmpty())
                ink[c] = Ink{static_cast<float>(-bounds.left()), static_cast<float>(bounds.right()),
                             static_cast<float>(-bounds.top()), static_cast<float>(bounds.bottom())};
        }
    }
    return ink[c];
}

void SetTestFontMetrics(bool on)
{
    if (g_testMetrics != on) {
        g_testMetrics = on;
        ++g_epoch;
    }
}

bool TestFontMetrics()
{
    return g_testMetrics;
}

uint32_t FontEpoch()
{
    return g_epoch;
}

namespace {

// What chooses a font's entry, as raw bytes: the fields asked for and the
// test-metrics switch.
std::string RawFontKey(const LOGFONT& lf, int heightPx)
{
    const int32_t numbers[2] = {heightPx, static_cast<int32_t>(lf.lfWeight)};
    // Numbers and flags have a fixed size and come before the name, so two different requests
    // cannot run together into one key.
    const unsigned char flags[6] = {static_cast<unsigned char>(TestFontMetrics() ? 1 : 0),
                                    static_cast<unsigned char>(lf.lfItalic ? 1 : 0),
                                    static_cast<unsigned char>(lf.lfUnderline ? 1 : 0),
                                    static_cast<unsigned char>(lf.lfStrikeOut ? 1 : 0),
                                    static_cast<unsigned char>(lf.lfCharSet),
                                    static_cast<unsigned char>(lf.lfPitchAndFamily)};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(reinterpret_cast<const char*>(flags), sizeof flags);
    // A name that fills the whole array may have no terminator, so the length is bounded.
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return key;
}

}  // namespace

const GdiFontEntry* ResolveFont(const LOGFONT& lf, int heightPx)
{
    static auto& cache = *new std::map<std::string, std::unique_ptr<GdiFontEntry>>();
    // Fonts made anew for every text (as a form's records are) find their
    // entry by what they ask for, without choosing the face again; entries
    // are never dropped, so the pointers stay good.
    static auto& asked = *new std::unordered_map<std::string, const GdiFontEntry*>();
    // The name goes in as spelled, so ARIAL and Arial differ here but meet in one entry through
    // the upper-case key below.
    std::string raw = RawFontKey(lf, heightPx);
    if (const auto known = asked.find(raw); known != asked.end())
        return known->second;
    const FaceChoice choice = ChooseFace(lf);
    char key[LF_FACESIZE + 96];
    // Family and symbol share one number, which stays unique while SymbolFace values are below 8.
    // Pitch is left out, since it has done its work in ChooseFace.
    std::snprintf(key, sizeof key, "%d|%d|%d|%d|%d|%d|%d|%d|%s", heightPx, static_cast<int>(lf.lfWeight),
                  lf.lfItalic ? 1 : 0, lf.lfUnderline ? 1 : 0, lf.lfStrikeOut ? 1 : 0,
                  static_cast<int>(choice.family) * 8 + static_cast<int>(choice.symbol),
                  choice.fixedMetrics ? 1 : 0, lf.lfCharSet == SYMBOL_CHARSET ? 1 : 0, lf.lfFaceName);
    std::string k(key);
    for (char& c : k)
        c = AsciiUpper(c);
    auto it = cache.find(k);
    if (it == cache.end())
        it = cache.emplace(std::move(k), Build(lf, heightPx, choice)).first;
    // Holds a plain pointer; the entry itself belongs to cache.
    asked.emplace(std::move(raw), it->second.get());
    return it->second.get();
}

#include "tools/bmpgen/Artwork.h"

#include <cstring>
#include <initializer_list>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

// A cursor drawn on the key colour becomes picture over mask.
CImageBuffer CursorFrom(const CImageBuffer& drawn)
{
    const int w = drawn.Width(), h = drawn.Height();
    CImageBuffer out(w, 2 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool clear = drawn.Pixel(x, y) == kKey;
            out.SetPixel(x, y, clear ? RGB(0, 0, 0) : drawn.Pixel(x, y));
            out.SetPixel(x, y + h, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    return out;
}

// The pointing hand over links and buttons; the hotspot is the fingertip
// at (6, 0).
CImageBuffer HandCursor()
{
    CImageBuffer img(32, 32);
    img.Fill(kKey);
    auto dc = CDC::ForImage(img);
    const POINT outline[] = {{5, 1},   {6, 0},   {7, 0},   {8, 1},   {8, 7},   {9, 6},   {11, 6},
                             {12, 7},  {13, 6},  {15, 6},  {16, 7},  {17, 7},  {19, 8},  {20, 10},
                             {20, 17}, {18, 21}, {18, 24}, {8, 24},  {8, 22},  {3, 17},  {1, 14},
                             {1, 13},  {2, 12},  {3, 12},  {5, 14}};
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
    dc->Polygon(outline, static_cast<int>(sizeof outline / sizeof outline[0]));
    // The gaps between the fingers.
    const POINT gaps[][2] = {{{8, 7}, {8, 13}}, {{12, 7}, {12, 13}}, {{16, 7}, {16, 13}}};
    for (const auto& g : gaps) {
        dc->MoveTo(g[0]);
        dc->LineTo(g[1]);
    }
    return CursorFrom(img);
}

// A strip of four button images (normal, pressed, hot, disabled), 24 by 24
// each, for the tests of strip buttons.
CImageBuffer SampleStrip()
{
    CImageBuffer img(24, 96);
    img.Fill(kKey);
    auto dc = CDC::ForImage(img);
    const COLORREF faces[4] = {RGB(60, 120, 90), RGB(40, 90, 70), RGB(90, 160, 120), RGB(150, 150, 150)};
    for (int i = 0; i < 4; ++i) {
        CRect r(0, i * 24, 24, i * 24 + 24);
        CBrush face(faces[i]);
        CPen pen(PS_SOLID, 1, RGB(20, 40, 30));
        dc->SelectObject(&face);
        dc->SelectObject(&pen);
        dc->RoundRect(r.left, r.top, r.right, r.bottom, 8, 8);
        CRect edge(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
        dc->DrawEdge(&edge, i == 1 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(WHITE_BRUSH);
    }
    return img;
}

// A small background tile of two greens.
CImageBuffer SampleTile()
{
    CImageBuffer img(16, 16);
    img.Fill(RGB(49, 81, 81));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 4 == 0)
                img.SetPixel(x, y, RGB(66, 107, 99));
    return img;
}

// ---- The program's look ---------------------------------------------------
// A warm sage linen behind everything, pages on RGB(239, 231, 214), dark
// green buttons with light text. Every piece is drawn from fixed numbers,
// so each build gives the same bytes.

// A small hash of a tile position: the same value for the same pixel, a
// different one for its neighbours.
unsigned Speckle(int x, int y, unsigned seed)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

COLORREF Shade(COLORREF c, int delta)
{
    auto clamp = [](int v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return RGB(clamp(GetRValue(c) + delta), clamp(GetGValue(c) + delta), clamp(GetBValue(c) + delta));
}

COLORREF Mix(COLORREF a, COLORREF b, int num, int den)
{
    auto m = [&](int ca, int cb) { return static_cast<BYTE>((ca * (den - num) + cb * num + den / 2) / den); };
    return RGB(m(GetRValue(a), GetRValue(b)), m(GetGValue(a), GetGValue(b)), m(GetBValue(a), GetBValue(b)));
}

// IDB_GTILE3: the background tile, 64 by 64. Threads run both ways every
// two pixels with a fine speckle over them; everything repeats with the
// tile, so the seams do not show.
CImageBuffer BackgroundTile()
{
    constexpr COLORREF base = RGB(204, 206, 170);
    CImageBuffer img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int d = 0;
            // Weft rows lighter, warp columns darker where they cross over.
            if (y % 2 == 0)
                d += 3;
            if (x % 2 == 0 && ((x / 2 + y / 2) % 2 == 0))
                d -= 4;
            // Slubs: a few longer, lighter runs along the weft.
            if (y % 2 == 0 && (Speckle(x / 6, y, 3) % 11) == 0)
                d += 4;
            d += static_cast<int>(Speckle(x, y, 1) % 5) - 2;
            img.SetPixel(x, y, Shade(base, d));
        }
    return img;
}

// IDB_DKGREEN2: the plain dark green behind inactive caption bars.
CImageBuffer DarkGreen()
{
    CImageBuffer img(16, 16);
    img.Fill(RGB(92, 128, 100));
    return img;
}

// IDB_SLTBTN: the button strip, five images of 100 by 24 from the top:
// normal, pressed, hot (pointer over it), focused and disabled. Labels are
// drawn over it by the button in RGB(230, 228, 220), white when hot.
CImageBuffer ButtonStripOf(int w)
{
    constexpr int h = 24;
    struct Look {
        COLORREF top, bottom;   // face gradient
        COLORREF light, dark;   // bevel: top-left, bottom-right
        COLORREF ring;          // inner ring, or CLR_NONE
    };
    const Look looks[5] = {
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(122, 164, 134), RGB(28, 56, 40), CLR_NONE},
        {RGB(34, 66, 50), RGB(56, 96, 74), RGB(24, 48, 36), RGB(84, 124, 100), CLR_NONE},
        {RGB(98, 150, 114), RGB(52, 98, 72), RGB(146, 190, 158), RGB(32, 64, 46), CLR_NONE},
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(122, 164, 134), RGB(28, 56, 40), RGB(222, 196, 120)},
        {RGB(136, 146, 136), RGB(108, 118, 110), RGB(164, 172, 164), RGB(88, 96, 90), CLR_NONE},
    };
    constexpr COLORREF outline = RGB(24, 44, 34);
    CImageBuffer img(w, h * 5);
    for (int i = 0; i < 5; ++i) {
        const Look& l = looks[i];
        const int top = i * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                COLORREF c = Mix(l.top, l.bottom, y, h - 1);
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    c = outline;
                else if (y == 1 || x == 1)
                    c = l.light;
                else if (y == h - 2 || x == w - 2)
                    c = l.dark;
                else if (l.ring != CLR_NONE && (x == 3 || y == 3 || x == w - 4 || y == h - 4))
                    c = l.ring;
                img.SetPixel(x, top + y, c);
            }
        // The corners soften towards the background the strip sits on.
        const COLORREF corner = Mix(outline, RGB(204, 206, 170), 1, 2);
        for (const POINT p : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}})
            img.SetPixel(p.x, top + p.y, corner);
    }
    return img;
}

CImageBuffer ButtonStrip() { return ButtonStripOf(100); }
// The same look, twice as long, for a button with a long label.
CImageBuffer LongButtonStrip() { return ButtonStripOf(200); }

// ---- Tree pictures --------------------------------------------------------
// 16 by 15, white as the mask colour (so no picture uses pure white).

struct Ink {
    char key;
    COLORREF color;
};

CImageBuffer FromGrid(const char* const rows[15], std::initializer_list<Ink> inks)
{
    CImageBuffer img(16, 15);
    img.Fill(RGB(255, 255, 255));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16 && rows[y][x]; ++x)
            for (const Ink& ink : inks)
                if (ink.key == rows[y][x])
                    img.SetPixel(x, y, ink.color);
    return img;
}

const char* const kClosedFolder[15] = {
    "................",
    "................",
    ".kkkkk..........",
    "khhhhhk.........",
    "kyyyyyykkkkkkkk.",
    "khhhhhhhhhhhhhkd",
    "khyyyyyyyyyyyykd",
    "khyyyyyyyyyyyykd",
    "khyyyyyyyyyyyykd",
    "khyyyyyyyyyyyykd",
    "khyyyyyyyyyyyykd",
    "khyyyyyyyyyyyykd",
    "kssssssssssssskd",
    "kkkkkkkkkkkkkkkd",
    ".ddddddddddddddd",
};

const char* const kOpenFolder[15] = {
    "................",
    "................",
    ".kkkkk..........",
    "kbbbbbk.........",
    "kbbbbbbkkkkkkk..",
    "kbbbbbbbbbbbbbk.",
    "kbbkkkkkkkkkkkkk",
    "kbkhhhhhhhhhhhhk",
    "kbkyyyyyyyyyyyk.",
    "kkyyyyyyyyyyyyk.",
    "kkyyyyyyyyyyyk..",
    "kyyyyyyyyyyyyk..",
    "kssssssssssssk..",
    "kkkkkkkkkkkkkk..",
    "................",
};

const char* const kPage[15] = {
    "..kkkkkkkk......",
    "..kppppppkk.....",
    "..kppppppkfk....",
    "..kppppppkffk...",
    "..kppppppkkkkk..",
    "..kpplllllllpk..",
    "..kppppppppppk..",
    "..kpplllllllpk..",
    "..kppppppppppk..",
    "..kpplllllllpk..",
    "..kppppppppppk..",
    "..kpplllllllpk..",
    "..kppppppppppk..",
    "..kkkkkkkkkkkk..",
    "................",
};

// The same page with a green plus over its corner: a new copy.
const char* const kNewPage[15] = {
    "..kkkkkkkk......",
    "..kppppppkk.....",
    "..kppppppkfk....",
    "..kppppppkffk...",
    "..kppppppkkkkk..",
    "..kppppppppppk..",
    "..kppppppppppk..",
    "..kppppppppppk..",
    "..kpppppppppgg..",
    "..kpppppppppgg..",
    "..kppppppgggggg.",
    "..kppppppgggggg.",
    "..kpppppppppgg..",
    "..kkkkkkkkkkgg..",
    "................",
};

constexpr COLORREF kFolderShadow = RGB(176, 176, 170);

// Yellow folders for groups of forms.
CImageBuffer ClosedFolder()
{
    return FromGrid(kClosedFolder, {{'k', RGB(120, 86, 24)}, {'h', RGB(255, 238, 164)}, {'y', RGB(236, 198, 92)},
                                    {'s', RGB(194, 152, 52)}, {'d', kFolderShadow}});
}

CImageBuffer OpenFolder()
{
    return FromGrid(kOpenFolder, {{'k', RGB(120, 86, 24)}, {'h', RGB(255, 238, 164)}, {'y', RGB(236, 198, 92)},
                                  {'s', RGB(194, 152, 52)}, {'b', RGB(196, 156, 64)}});
}

// A closed folder that stands out: brighter, with a warm orange edge.
CImageBuffer HighlightedFolder()
{
    return FromGrid(kClosedFolder, {{'k', RGB(176, 84, 16)}, {'h', RGB(255, 250, 200)}, {'y', RGB(255, 218, 96)},
                                    {'s', RGB(236, 170, 48)}, {'d', kFolderShadow}});
}

// Dark folders for forms that have copies.
CImageBuffer DarkClosedFolder()
{
    return FromGrid(kClosedFolder, {{'k', RGB(64, 42, 12)}, {'h', RGB(196, 160, 92)}, {'y', RGB(150, 108, 48)},
                                    {'s', RGB(112, 78, 32)}, {'d', kFolderShadow}});
}

CImageBuffer DarkOpenFolder()
{
    return FromGrid(kOpenFolder, {{'k', RGB(64, 42, 12)}, {'h', RGB(196, 160, 92)}, {'y', RGB(150, 108, 48)},
                                  {'s', RGB(112, 78, 32)}, {'b', RGB(100, 70, 30)}});
}

CImageBuffer NewCopyPage()
{
    return FromGrid(kNewPage, {{'k', RGB(72, 80, 96)}, {'p', RGB(250, 250, 244)}, {'f', RGB(214, 214, 206)},
                               {'g', RGB(24, 140, 56)}});
}

CImageBuffer GreyPage()
{
    return FromGrid(kPage, {{'k', RGB(88, 88, 88)}, {'p', RGB(204, 204, 198)}, {'f', RGB(164, 164, 158)},
                            {'l', RGB(136, 136, 130)}});
}


// ---- Message box and page buttons ----------------------------------------
// The product logo and label of the styled message box, and the small
// check box and radio ball of page controls. Letters come from a 5 by 7
// grid, so every build draws the same pixels without a font.

const char* const* Glyph(char ch)
{
    static const char* const v[7] = {"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."};
    static const char* const e[7] = {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"};
    static const char* const l[7] = {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"};
    static const char* const t[7] = {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."};
    static const char* const r[7] = {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"};
    static const char* const a[7] = {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
    static const char* const x[7] = {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"};
    static const char* const y[7] = {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."};
    static const char* const two[7] = {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"};
    static const char* const zero[7] = {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."};
    static const char* const one[7] = {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."};
    switch (ch) {
    case 'V': return v;
    case 'E': return e;
    case 'L': return l;
    case 'T': return t;
    case 'R': return r;
    case 'A': return a;
    case 'X': return x;
    case 'Y': return y;
    case '2': return two;
    case '0': return zero;
    case '1': return one;
    default: return nullptr;
    }
}

// Letters of scale-pixel squares at (x, y), gap pixels apart; a blank is
// a letter wide. Answers the x after the text.
int Letters(CImageBuffer& img, int x, int y, const char* text, int scale, int gap, COLORREF ink)
{
    for (const char* p = text; *p; ++p) {
        if (const char* const* rows = Glyph(*p)) {
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy][gx] == 'X')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                const int px = x + gx * scale + dx, py = y + gy * scale + dy;
                                if (px >= 0 && py >= 0 && px < img.Width() && py < img.Height())
                                    img.SetPixel(px, py, ink);
                            }
        }
        x += 5 * scale + gap;
    }
    return x;
}

int LettersWidth(const char* text, int scale, int gap)
{
    const int n = static_cast<int>(std::strlen(text));
    return n * 5 * scale + (n - 1) * gap;
}

// IDB_VELTRA: the product name in large green letters with a light edge
// and a dark shadow, the year small beside it, on the key colour. Its last
// rows stay empty: the label below starts five rows above its bottom.
CImageBuffer Logo()
{
    constexpr int scale = 5, gap = 5;
    const int nameWidth = LettersWidth("VELTRA", scale, gap);
    const int yearWidth = LettersWidth("2001", 2, 2);
    CImageBuffer img(nameWidth + 10 + yearWidth + 3, 44);
    img.Fill(kKey);
    Letters(img, 3, 3, "VELTRA", scale, gap, RGB(24, 44, 34));
    Letters(img, 0, 0, "VELTRA", scale, gap, RGB(146, 190, 158));
    Letters(img, 1, 1, "VELTRA", scale, gap, RGB(52, 98, 72));
    Letters(img, nameWidth + 11, 24, "2001", 2, 2, RGB(24, 44, 34));
    Letters(img, nameWidth + 10, 23, "2001", 2, 2, RGB(239, 231, 214));
    return img;
}

// IDB_PLANLABEL: a gold ribbon with the tax year in dark green.
CImageBuffer PlanLabel()
{
    const char* text = "TAX YEAR 2001";
    const int textWidth = LettersWidth(text, 2, 2);
    CImageBuffer img(textWidth + 24, 26);
    img.Fill(kKey);
    auto dc = CDC::ForImage(img);
    CBrush face(RGB(222, 196, 120));
    CPen edge(PS_SOLID, 1, RGB(120, 86, 24));
    dc->SelectObject(&face);
    dc->SelectObject(&edge);
    dc->RoundRect(0, 0, img.Width(), img.Height(), 10, 10);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    dc.reset();
    Letters(img, 12, 6, text, 2, 2, RGB(40, 78, 58));
    return img;
}

// ---- The splash picture --------------------------------------------------
// IDB_SPLASH, 450 by 270: the product name on deep green between two gold
// rules, a linen band across the top where the window's caption label sits
// (rows 22 to 65), and a ruled return with a check mark on the right.
CImageBuffer SplashPicture()
{
    constexpr int w = 450, h = 270;
    constexpr COLORREF gold = RGB(222, 196, 120);
    constexpr COLORREF paper = RGB(239, 231, 214);
    CImageBuffer img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = static_cast<int>(Speckle(x, y, 7) % 5) - 2;
            img.SetPixel(x, y, Shade(Mix(RGB(46, 88, 64), RGB(20, 42, 31), y, h - 1), d));
        }
    for (int x = 16; x < w - 16; ++x)
        img.SetPixel(x, h - 15, gold);
    // The band behind the caption label, in the label's own linen.
    const CImageBuffer linen = BackgroundTile();
    for (int y = 22; y < 66; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, linen.Pixel(x % linen.Width(), y % linen.Height()));
    for (int x = 0; x < w; ++x) {
        img.SetPixel(x, 21, Shade(gold, -40));
        img.SetPixel(x, 66, Shade(gold, -40));
    }

    // The name, with a dark shadow and a light edge, and the year under it.
    constexpr int scale = 8, gap = 8;
    Letters(img, 34, 96, "VELTRA", scale, gap, RGB(12, 26, 19));
    Letters(img, 30, 92, "VELTRA", scale, gap, RGB(146, 190, 158));
    Letters(img, 31, 93, "VELTRA", scale, gap, RGB(82, 138, 104));
    Letters(img, 32, 168, "2001", 4, 4, RGB(12, 26, 19));
    Letters(img, 30, 166, "2001", 4, 4, gold);

    // The return: a sheet with ruled lines and a check mark over it.
    auto dc = CDC::ForImage(img);
    CBrush sheet(paper);
    CPen edge(PS_SOLID, 1, RGB(120, 86, 24));
    dc->SelectObject(&sheet);
    dc->SelectObject(&edge);
    dc->Rectangle(344, 90, 420, 190);
    CPen rule(PS_SOLID, 1, RGB(170, 160, 130));
    dc->SelectObject(&rule);
    for (int y = 106; y < 182; y += 10) {
        dc->MoveTo(352, y);
        dc->LineTo(y % 20 ? 396 : 412, y);
    }
    CPen check(PS_SOLID, 7, RGB(52, 120, 80));
    dc->SelectObject(&check);
    dc->MoveTo(360, 148);
    dc->LineTo(378, 170);
    dc->LineTo(418, 116);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    dc.reset();

    // A row of gold ticks along the foot, a ledger's margin.
    for (int x = 40; x < w - 40; x += 12)
        for (int y = 230; y < 240; ++y)
            img.SetPixel(x, y, Mix(gold, RGB(20, 42, 31), y - 230, 12));
    return img;
}
// ---- end of the splash picture

constexpr COLORREF kPageBackground = RGB(239, 231, 214);

// A 15 by 15 square of the page colour with a grid drawn on it.
void SmallPicture(CImageBuffer& img, int top, const char* const rows[15], std::initializer_list<Ink> inks)
{
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            COLORREF c = kPageBackground;
            for (const Ink& ink : inks)
                if (ink.key == rows[y][x])
                    c = ink.color;
            img.SetPixel(x, top + y, c);
        }
}

const char* const kBall[15] = {
    ".....kkkkk.....",
    "...kkbbbbbkk...",
    "..kbbhhbbbbbk..",
    ".kbhhhhbbbbbbk.",
    ".kbhhhbbbbbbbk.",
    "kbbhbbbbbbbbbsk",
    "kbbbbbbbbbbbbsk",
    "kbbbbbbbbbbbbsk",
    "kbbbbbbbbbbbbsk",
    "kbbbbbbbbbbbssk",
    ".kbbbbbbbbbbsk.",
    ".kbbbbbbbbbssk.",
    "..kbbbbbbsssk..",
    "...kksssssskk..",
    ".....kkkkk.....",
};

const char* const kBox[15] = {
    "kkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkk",
};

const char* const kCrossedBox[15] = {
    "kkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwk",
    "kwxxwwwwwwwxxwk",
    "kwxxxwwwwwxxxwk",
    "kwwxxxwwwxxxwwk",
    "kwwwxxxwxxxwwwk",
    "kwwwwxxxxxwwwwk",
    "kwwwwwxxxwwwwwk",
    "kwwwwxxxxxwwwwk",
    "kwwwxxxwxxxwwwk",
    "kwwxxxwwwxxxwwk",
    "kwxxxwwwwwxxxwk",
    "kwxxwwwwwwwxxwk",
    "kwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkk",
};

// IDB_TAXRADIO: a grey ball, then a red one for the checked state.
CImageBuffer TaxRadio()
{
    CImageBuffer img(15, 30);
    SmallPicture(img, 0, kBall, {{'k', RGB(88, 88, 88)}, {'b', RGB(196, 196, 190)}, {'h', RGB(244, 244, 240)},
                                 {'s', RGB(150, 150, 146)}});
    SmallPicture(img, 15, kBall, {{'k', RGB(110, 20, 20)}, {'b', RGB(210, 40, 40)}, {'h', RGB(250, 170, 160)},
                                  {'s', RGB(160, 24, 24)}});
    return img;
}

// Bitmap 475: the page check box (bits 23): an empty box, a box with a
// red cross, the empty box again for the pointer over it, a grey box.
CImageBuffer TaxCheckBox()
{
    CImageBuffer img(15, 60);
    SmallPicture(img, 0, kBox, {{'k', RGB(72, 80, 96)}, {'w', RGB(255, 255, 252)}});
    SmallPicture(img, 15, kCrossedBox, {{'k', RGB(72, 80, 96)}, {'w', RGB(255, 255, 252)}, {'x', RGB(200, 24, 24)}});
    SmallPicture(img, 30, kBox, {{'k', RGB(72, 80, 96)}, {'w', RGB(255, 255, 252)}});
    SmallPicture(img, 45, kBox, {{'k', RGB(140, 140, 136)}, {'w', RGB(200, 200, 196)}});
    return img;
}

// ---- History list pictures ------------------------------------------------
// 10 by 13, magenta as the key colour: a form, another place, an
// interview page with its question mark.

CImageBuffer HistoryPicture(const char* const rows[13], std::initializer_list<Ink> inks)
{
    CImageBuffer img(10, 13);
    img.Fill(kKey);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 10 && rows[y][x]; ++x)
            for (const Ink& ink : inks)
                if (ink.key == rows[y][x])
                    img.SetPixel(x, y, ink.color);
    return img;
}

const char* const kHistoryForm[13] = {
    "kkkkkkk...",
    "kpppppkk..",
    "kpppppkfk.",
    "kpppppkkkk",
    "kpllllllpk",
    "kppppppppk",
    "kpllllllpk",
    "kppppppppk",
    "kplllpbbpk",
    "kppppppppk",
    "kpllllllpk",
    "kppppppppk",
    "kkkkkkkkkk",
};

const char* const kHistoryOther[13] = {
    "..........",
    "...kkkk...",
    "..kbbbbk..",
    ".kbhhbbbk.",
    "kbhhbbbbbk",
    "kbhbbbbbbk",
    "kbbbbbbbbk",
    "kbbbbbbbsk",
    ".kbbbbbsk.",
    "..kbbssk..",
    "...kkkk...",
    "..........",
    "..........",
};

const char* const kHistoryPage[13] = {
    "kkkkkkkkkk",
    "kppppppppk",
    "kppqqqqppk",
    "kpqqppqqpk",
    "kppppqqppk",
    "kpppqqpppk",
    "kpppqqpppk",
    "kppppppppk",
    "kpppqqpppk",
    "kppppppppk",
    "kpllllllpk",
    "kppppppppk",
    "kkkkkkkkkk",
};

CImageBuffer HistoryForm()
{
    return HistoryPicture(kHistoryForm, {{'k', RGB(72, 80, 96)}, {'p', RGB(252, 252, 246)}, {'f', RGB(214, 214, 206)},
                                         {'l', RGB(150, 150, 160)}, {'b', RGB(40, 90, 170)}});
}

CImageBuffer HistoryOther()
{
    return HistoryPicture(kHistoryOther, {{'k', RGB(40, 78, 58)}, {'b', RGB(70, 150, 100)}, {'h', RGB(180, 230, 190)},
                                          {'s', RGB(50, 110, 74)}});
}

CImageBuffer HistoryPage()
{
    return HistoryPicture(kHistoryPage, {{'k', RGB(110, 60, 20)}, {'p', RGB(255, 246, 214)}, {'q', RGB(200, 40, 30)},
                                         {'l', RGB(170, 140, 100)}});
}

// A field tool button: three looks of 20 by 20 (normal, pressed,
// disabled) on the form's background, each a raised face with a mark.
using ToolMark = void (*)(CDC& dc, int top, COLORREF ink);

CImageBuffer ToolButton(ToolMark mark, COLORREF ink)
{
    constexpr int s = 20;
    CImageBuffer img(s, 3 * s);
    img.Fill(kPageBackground);
    auto dc = CDC::ForImage(img);
    const COLORREF inks[3] = {ink, ink, RGB(150, 150, 146)};
    for (int i = 0; i < 3; ++i) {
        const int top = i * s;
        CRect face(0, top, s, top + s);
        CBrush brush(i == 2 ? RGB(214, 212, 206) : RGB(236, 233, 224));
        dc->FillRect(&face, &brush);
        dc->DrawEdge(&face, i == 1 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        mark(*dc, top + (i == 1 ? 1 : 0), inks[i]);
    }
    return img;
}

// Details: a small sheet with lines of writing.
void DetailsMark(CDC& dc, int top, COLORREF ink)
{
    CPen pen(PS_SOLID, 1, ink);
    CBrush paper(RGB(255, 255, 252));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&paper);
    dc.Rectangle(5, top + 3, 15, top + 17);
    for (int y = top + 6; y <= top + 14; y += 3) {
        dc.MoveTo(7, y);
        dc.LineTo(13, y);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// Details the field already has: the sheet with a green tick.
void DetailsHeldMark(CDC& dc, int top, COLORREF ink)
{
    DetailsMark(dc, top, ink);
    CPen tick(PS_SOLID, 2, RGB(0, 128, 0));
    CPen* old = dc.SelectObject(&tick);
    dc.MoveTo(9, top + 12);
    dc.LineTo(12, top + 15);
    dc.LineTo(17, top + 8);
    dc.SelectObject(old);
}

// Supporting form: two sheets, one over the other.
void FormsMark(CDC& dc, int top, COLORREF ink)
{
    CPen pen(PS_SOLID, 1, ink);
    CBrush paper(RGB(255, 255, 252));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&paper);
    dc.Rectangle(3, top + 3, 12, top + 14);
    dc.Rectangle(8, top + 7, 17, top + 18);
    dc.MoveTo(10, top + 11);
    dc.LineTo(15, top + 11);
    dc.MoveTo(10, top + 14);
    dc.LineTo(15, top + 14);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// Calculator: a body with a display and keys.
void CalculatorMark(CDC& dc, int top, COLORREF ink)
{
    CPen pen(PS_SOLID, 1, ink);
    CBrush body(RGB(200, 204, 196));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&body);
    dc.Rectangle(5, top + 2, 15, top + 18);
    CBrush display(RGB(196, 220, 196));
    dc.SelectObject(&display);
    dc.Rectangle(7, top + 4, 13, top + 8);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            dc.SetPixel(7 + 3 * col, top + 10 + 2 * row, ink);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

CImageBuffer DetailsButton() { return ToolButton(DetailsHeldMark, RGB(40, 60, 90)); }
CImageBuffer NoDetailsButton() { return ToolButton(DetailsMark, RGB(40, 60, 90)); }
CImageBuffer FormsButton() { return ToolButton(FormsMark, RGB(40, 60, 90)); }
CImageBuffer NoFormsButton() { return ToolButton(FormsMark, RGB(150, 150, 146)); }
CImageBuffer CalculatorButton() { return ToolButton(CalculatorMark, RGB(40, 60, 90)); }

// Bitmap 251: the back button over a form's "Exit" field: four looks of
// 38 by 32 (normal, pressed, hot, focused), a green face with a left arrow.
CImageBuffer BackButton()
{
    constexpr int w = 38, h = 32;
    CImageBuffer img(w, 4 * h);
    img.Fill(kPageBackground);
    auto dc = CDC::ForImage(img);
    const COLORREF faces[4] = {RGB(60, 112, 80), RGB(40, 84, 60), RGB(84, 140, 104), RGB(60, 112, 80)};
    for (int i = 0; i < 4; ++i) {
        const int top = i * h;
        CBrush face(faces[i]);
        CPen outline(PS_SOLID, 1, i == 3 ? RGB(222, 196, 120) : RGB(24, 44, 34));
        CBrush* oldBrush = dc->SelectObject(&face);
        CPen* oldPen = dc->SelectObject(&outline);
        dc->RoundRect(1, top + 1, w - 1, top + h - 1, 8, 8);
        CBrush white(RGB(255, 255, 252));
        dc->SelectObject(&white);
        dc->SelectStockObject(NULL_PEN);
        const int dy = i == 1 ? 1 : 0;
        const POINT arrow[] = {{8, top + 16 + dy},  {18, top + 7 + dy},  {18, top + 12 + dy}, {30, top + 12 + dy},
                               {30, top + 20 + dy}, {18, top + 20 + dy}, {18, top + 25 + dy}};
        dc->Polygon(arrow, 7);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    return img;
}


// ---- The help window's buttons ---------------------------------------------
// Tool buttons of 40 by 34 in four looks (normal, pressed, hot, disabled)
// on the green faces of the button strip, each with a light pictogram; and
// the wide, tall parchment button of the topic search with its label drawn
// over it by the button.
using HelpMark = void (*)(CDC& dc, int top, COLORREF ink);

struct FaceLook {
    COLORREF top, bottom, light, dark;
};

void DrawFace(CImageBuffer& img, int top, int w, int h, const FaceLook& l, COLORREF outline, COLORREF corner)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = Mix(l.top, l.bottom, y, h - 1);
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                c = outline;
            else if (y == 1 || x == 1)
                c = l.light;
            else if (y == h - 2 || x == w - 2)
                c = l.dark;
            img.SetPixel(x, top + y, c);
        }
    for (const POINT p : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}})
        img.SetPixel(p.x, top + p.y, corner);
}

CImageBuffer HelpToolButton(HelpMark mark)
{
    constexpr int w = 40, h = 34;
    const FaceLook looks[4] = {
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(122, 164, 134), RGB(28, 56, 40)},
        {RGB(34, 66, 50), RGB(56, 96, 74), RGB(24, 48, 36), RGB(84, 124, 100)},
        {RGB(98, 150, 114), RGB(52, 98, 72), RGB(146, 190, 158), RGB(32, 64, 46)},
        {RGB(136, 146, 136), RGB(108, 118, 110), RGB(164, 172, 164), RGB(88, 96, 90)},
    };
    const COLORREF inks[4] = {RGB(239, 231, 214), RGB(222, 214, 196), RGB(255, 255, 250), RGB(176, 182, 176)};
    CImageBuffer img(w, 4 * h);
    const COLORREF outline = RGB(24, 44, 34);
    for (int i = 0; i < 4; ++i)
        DrawFace(img, i * h, w, h, looks[i], outline, Mix(outline, RGB(204, 206, 170), 1, 2));
    auto dc = CDC::ForImage(img);
    for (int i = 0; i < 4; ++i)
        mark(*dc, i * h + (i == 1 ? 1 : 0), inks[i]);
    return img;
}

void Filled(CDC& dc, COLORREF ink, const POINT* points, int count)
{
    CBrush brush(ink);
    CPen pen(PS_SOLID, 1, ink);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(points, count);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void BackMark(CDC& dc, int top, COLORREF ink)
{
    const POINT arrow[] = {{9, top + 17},  {19, top + 8},  {19, top + 13}, {31, top + 13},
                           {31, top + 21}, {19, top + 21}, {19, top + 26}};
    Filled(dc, ink, arrow, 7);
}

void ForwardMark(CDC& dc, int top, COLORREF ink)
{
    const POINT arrow[] = {{30, top + 17}, {20, top + 8},  {20, top + 13}, {8, top + 13},
                           {8, top + 21},  {20, top + 21}, {20, top + 26}};
    Filled(dc, ink, arrow, 7);
}

// Index: an open book with lines of writing on both pages.
void IndexMark(CDC& dc, int top, COLORREF ink)
{
    const POINT left[] = {{7, top + 9}, {19, top + 11}, {19, top + 27}, {7, top + 25}};
    const POINT right[] = {{21, top + 11}, {33, top + 9}, {33, top + 25}, {21, top + 27}};
    Filled(dc, ink, left, 4);
    Filled(dc, ink, right, 4);
    CPen line(PS_SOLID, 1, RGB(40, 78, 58));
    CPen* old = dc.SelectObject(&line);
    for (int y = 14; y <= 22; y += 4) {
        dc.MoveTo(9, top + y);
        dc.LineTo(17, top + y + 1);
        dc.MoveTo(23, top + y + 1);
        dc.LineTo(31, top + y);
    }
    dc.SelectObject(old);
}

// Search: a magnifying glass.
void SearchMark(CDC& dc, int top, COLORREF ink)
{
    CPen ring(PS_SOLID, 3, ink);
    CPen* oldPen = dc.SelectObject(&ring);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(9, top + 7, 25, top + 23);
    CPen handle(PS_SOLID, 4, ink);
    dc.SelectObject(&handle);
    dc.MoveTo(23, top + 21);
    dc.LineTo(31, top + 29);
    dc.SelectObject(oldPen);
    dc.SelectStockObject(WHITE_BRUSH);
}

// Print: a printer with a sheet coming out of it.
void PrintMark(CDC& dc, int top, COLORREF ink)
{
    const POINT sheet[] = {{13, top + 6}, {27, top + 6}, {27, top + 14}, {13, top + 14}};
    Filled(dc, ink, sheet, 4);
    const POINT body[] = {{7, top + 14}, {33, top + 14}, {33, top + 24}, {7, top + 24}};
    Filled(dc, ink, body, 4);
    const POINT out[] = {{12, top + 24}, {28, top + 24}, {30, top + 29}, {10, top + 29}};
    Filled(dc, ink, out, 4);
    CPen slot(PS_SOLID, 1, RGB(40, 78, 58));
    CPen* old = dc.SelectObject(&slot);
    dc.MoveTo(10, top + 18);
    dc.LineTo(30, top + 18);
    dc.MoveTo(15, top + 9);
    dc.LineTo(25, top + 9);
    dc.SelectObject(old);
    dc.SetPixel(30, top + 16, RGB(222, 196, 120));
}

CImageBuffer HelpBackButton() { return HelpToolButton(BackMark); }
CImageBuffer HelpForwardButton() { return HelpToolButton(ForwardMark); }
CImageBuffer HelpIndexButton() { return HelpToolButton(IndexMark); }
CImageBuffer HelpSearchButton() { return HelpToolButton(SearchMark); }
CImageBuffer HelpPrintButton() { return HelpToolButton(PrintMark); }

// IDB_WIDETALLBTN: 110 by 26 parchment faces for dark labels.
CImageBuffer WideTallButton()
{
    constexpr int w = 110, h = 26;
    const FaceLook looks[4] = {
        {RGB(246, 240, 226), RGB(216, 204, 176), RGB(255, 252, 244), RGB(168, 152, 120)},
        {RGB(206, 194, 166), RGB(234, 226, 208), RGB(160, 146, 116), RGB(246, 240, 226)},
        {RGB(252, 248, 236), RGB(228, 216, 188), RGB(255, 255, 250), RGB(196, 164, 96)},
        {RGB(220, 218, 212), RGB(196, 194, 188), RGB(232, 230, 226), RGB(160, 158, 152)},
    };
    CImageBuffer img(w, 4 * h);
    const COLORREF outline = RGB(104, 88, 60);
    for (int i = 0; i < 4; ++i)
        DrawFace(img, i * h, w, h, looks[i], outline, Mix(outline, RGB(204, 206, 170), 1, 2));
    return img;
}


// ---- The pane's buttons ----------------------------------------------------
// The Form, History and Help tabs, 66 by 22 in five looks (normal, pressed
// for the pane shown, hot, focused, disabled), each with a small picture
// and its name in capitals of the 5 by 7 grid; the Close, Zoom and Shrink
// buttons, 18 by 16 in two looks (normal, pressed).

const char* const* PaneGlyph(char ch)
{
    static const char* const f[7] = {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."};
    static const char* const o[7] = {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."};
    static const char* const m[7] = {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"};
    static const char* const h[7] = {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"};
    static const char* const i[7] = {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."};
    static const char* const s[7] = {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."};
    static const char* const p[7] = {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."};
    switch (ch) {
    case 'F': return f;
    case 'O': return o;
    case 'M': return m;
    case 'H': return h;
    case 'I': return i;
    case 'S': return s;
    case 'P': return p;
    default: return Glyph(ch);
    }
}

void PaneLetters(CImageBuffer& img, int x, int y, const char* text, COLORREF ink)
{
    for (const char* c = text; *c; ++c, x += 6)
        if (const char* const* rows = PaneGlyph(*c))
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy][gx] == 'X')
                        img.SetPixel(x + gx, y + gy, ink);
}

using PanePicture = void (*)(CImageBuffer& img, int x, int y, COLORREF ink, COLORREF paper);

// A sheet with lines of writing.
void FormPicture(CImageBuffer& img, int x, int y, COLORREF ink, COLORREF paper)
{
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 10; ++dx) {
            const bool edge = dx == 0 || dy == 0 || dx == 9 || dy == 11;
            const bool line = !edge && dx >= 2 && dx <= 7 && dy % 3 == 0;
            img.SetPixel(x + dx, y + dy, edge || line ? ink : paper);
        }
}

// A clock face.
void HistoryPicture(CImageBuffer& img, int x, int y, COLORREF ink, COLORREF paper)
{
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 12; ++dx) {
            const int ex = 2 * dx - 11, ey = 2 * dy - 11;
            const int r = ex * ex + ey * ey;
            if (r <= 121)
                img.SetPixel(x + dx, y + dy, r >= 81 ? ink : paper);
        }
    for (int d = 2; d <= 5; ++d)
        img.SetPixel(x + 5, y + d, ink);
    for (int d = 6; d <= 8; ++d)
        img.SetPixel(x + d, y + 6, ink);
}

// A question mark in a ball.
void HelpPicture(CImageBuffer& img, int x, int y, COLORREF ink, COLORREF paper)
{
    static const char* const mark[12] = {"....XXXX....", "..XXXXXXXX..", ".XXX....XXX.", ".XX......XX.",
                                         "........XXX.", "......XXX...", ".....XXX....", ".....XX.....",
                                         "............", ".....XX.....", ".....XX.....", "............"};
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 12; ++dx)
            if (mark[dy][dx] == 'X')
                img.SetPixel(x + dx, y + dy, ink);
    (void)paper;
}

CImageBuffer PaneTab(const char* label, PanePicture picture)
{
    constexpr int w = 66, h = 22;
    const FaceLook looks[5] = {
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(122, 164, 134), RGB(28, 56, 40)},
        {RGB(239, 231, 214), RGB(222, 212, 190), RGB(255, 252, 244), RGB(176, 164, 140)},
        {RGB(98, 150, 114), RGB(52, 98, 72), RGB(146, 190, 158), RGB(32, 64, 46)},
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(222, 196, 120), RGB(222, 196, 120)},
        {RGB(136, 146, 136), RGB(108, 118, 110), RGB(164, 172, 164), RGB(88, 96, 90)},
    };
    const COLORREF inks[5] = {RGB(239, 231, 214), RGB(40, 78, 58), RGB(255, 255, 250), RGB(239, 231, 214),
                              RGB(176, 182, 176)};
    const COLORREF papers[5] = {RGB(60, 100, 76), RGB(250, 246, 236), RGB(76, 124, 94), RGB(60, 100, 76),
                                RGB(122, 132, 124)};
    CImageBuffer img(w, 5 * h);
    const COLORREF outline = RGB(24, 44, 34);
    for (int i = 0; i < 5; ++i) {
        const int top = i * h;
        DrawFace(img, top, w, h, looks[i], outline, Mix(outline, RGB(204, 206, 170), 1, 2));
        picture(img, 6, top + 5, inks[i], papers[i]);
        PaneLetters(img, 22, top + 8, label, inks[i]);
    }
    return img;
}

using SmallMark = void (*)(CImageBuffer& img, int top, COLORREF ink);

CImageBuffer PaneSmallButton(SmallMark mark)
{
    constexpr int w = 18, h = 16;
    const FaceLook looks[2] = {
        {RGB(78, 124, 94), RGB(40, 78, 58), RGB(122, 164, 134), RGB(28, 56, 40)},
        {RGB(34, 66, 50), RGB(56, 96, 74), RGB(24, 48, 36), RGB(84, 124, 100)},
    };
    CImageBuffer img(w, 2 * h);
    const COLORREF outline = RGB(24, 44, 34);
    for (int i = 0; i < 2; ++i) {
        DrawFace(img, i * h, w, h, looks[i], outline, Mix(outline, RGB(204, 206, 170), 1, 2));
        mark(img, i * h + i, RGB(239, 231, 214));
    }
    return img;
}

void CrossMark(CImageBuffer& img, int top, COLORREF ink)
{
    for (int d = 0; d < 8; ++d)
        for (int t = 0; t < 2; ++t) {
            img.SetPixel(5 + d + t, top + 4 + d, ink);
            img.SetPixel(12 - d + t, top + 4 + d, ink);
        }
}

// An arrow up to a bar (the pane takes the frame) or down to one (back).
void ArrowMark(CImageBuffer& img, int top, COLORREF ink, bool up)
{
    for (int x = 4; x <= 13; ++x)
        img.SetPixel(x, top + (up ? 3 : 12), ink);
    for (int row = 0; row < 5; ++row) {
        const int y = up ? top + 5 + row : top + 10 - row;
        for (int x = 8 - row; x <= 9 + row; ++x)
            img.SetPixel(x, y, ink);
    }
}

void ZoomMark(CImageBuffer& img, int top, COLORREF ink) { ArrowMark(img, top, ink, true); }
void ShrinkMark(CImageBuffer& img, int top, COLORREF ink) { ArrowMark(img, top, ink, false); }

CImageBuffer PaneFormTab() { return PaneTab("FORM", FormPicture); }
CImageBuffer PaneHistoryTab() { return PaneTab("HISTORY", HistoryPicture); }
CImageBuffer PaneHelpTab() { return PaneTab("HELP", HelpPicture); }
CImageBuffer PaneCloseButton() { return PaneSmallButton(CrossMark); }
CImageBuffer PaneZoomButton() { return PaneSmallButton(ZoomMark); }
CImageBuffer PaneShrinkButton() { return PaneSmallButton(ShrinkMark); }

// ---- The interview view ---------------------------------------------------
// Its action and step buttons (five looks each: normal, pressed, hot,
// focused, disabled), the alert pictures of the margin, the rounded page
// picture and the view's logo in a large and a small form.

// The pictures are drawn plain on the tiled ground: theirs is its colour.
constexpr COLORREF kViewGround = RGB(204, 206, 170);
constexpr COLORREF kActionGreen = RGB(62, 104, 78);
constexpr COLORREF kContinueGreen = RGB(92, 120, 52);
constexpr COLORREF kStepGreen = RGB(54, 96, 96);

// A whole 5-by-7 alphabet of capitals, digits and a few marks.
const char* const* ViewGlyph(char ch)
{
    struct Entry {
        char ch;
        const char* rows[7];
    };
    static const Entry font[] = {
        {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
        {'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
        {'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
        {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
        {'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
        {'G', {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
        {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'J', {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
        {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
        {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
        {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
        {'N', {"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"}},
        {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
        {'Q', {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
        {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
        {'S', {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
        {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
        {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'V', {"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
        {'W', {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "XX.XX", "X...X"}},
        {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
        {'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
        {'Z', {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
        {'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
        {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
        {'3', {"XXXX.", "....X", "....X", ".XXX.", "....X", "....X", "XXXX."}},
        {'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
        {'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
        {'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
        {'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
        {'!', {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..X.."}},
        {'>', {"X....", ".X...", "..X..", "...X.", "..X..", ".X...", "X...."}},
    };
    for (const Entry& e : font)
        if (e.ch == ch)
            return e.rows;
    return nullptr;
}

// Letters of scale-pixel squares, each six squares apart; a blank is a
// letter wide. Answers the width the text takes.
int ViewLettersWidth(const char* text, int scale) { return static_cast<int>(strlen(text)) * 6 * scale - scale; }

void ViewLetters(CImageBuffer& img, int x, int y, const char* text, int scale, COLORREF ink)
{
    for (const char* c = text; *c; ++c, x += 6 * scale)
        if (const char* const* rows = ViewGlyph(*c))
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx)
                    if (rows[gy][gx] == 'X')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx)
                                img.SetPixel(x + gx * scale + dx, y + gy * scale + dy, ink);
}

// One or two lines centred on a button face.
void ViewLabel(CImageBuffer& img, int top, int w, int h, const char* first, const char* second, COLORREF ink)
{
    const int lines = second ? 2 : 1;
    const int lineHeight = 9;
    int y = top + (h - lines * lineHeight + 2) / 2;
    for (const char* text : {first, second}) {
        if (!text)
            continue;
        ViewLetters(img, (w - ViewLettersWidth(text, 1)) / 2, y, text, 1, ink);
        y += lineHeight;
    }
}

// A button of five looks in a strip; accent tints the normal face (the
// step buttons share one green, Continue is a warmer one).
CImageBuffer ViewButton(int w, int h, const char* first, const char* second, COLORREF accent)
{
    const FaceLook looks[5] = {
        {Shade(accent, 20), Shade(accent, -18), Shade(accent, 60), Shade(accent, -48)},
        {Shade(accent, -42), Shade(accent, -16), Shade(accent, -56), Shade(accent, 10)},
        {Shade(accent, 40), Shade(accent, 2), Shade(accent, 86), Shade(accent, -40)},
        {Shade(accent, 20), Shade(accent, -18), RGB(222, 196, 120), RGB(222, 196, 120)},
        {RGB(136, 146, 136), RGB(108, 118, 110), RGB(164, 172, 164), RGB(88, 96, 90)},
    };
    const COLORREF inks[5] = {RGB(239, 231, 214), RGB(222, 214, 196), RGB(255, 255, 250), RGB(239, 231, 214),
                              RGB(176, 182, 176)};
    const COLORREF outline = RGB(24, 44, 34);
    CImageBuffer img(w, 5 * h);
    for (int i = 0; i < 5; ++i) {
        DrawFace(img, i * h, w, h, looks[i], outline, Mix(outline, RGB(204, 206, 170), 1, 2));
        ViewLabel(img, i * h + (i == 1 ? 1 : 0), w, h, first, second, inks[i]);
    }
    return img;
}

CImageBuffer AdvisorButton() { return ViewButton(110, 26, "ADVISOR", nullptr, kActionGreen); }
CImageBuffer DeleteButton() { return ViewButton(110, 26, "DELETE", nullptr, kActionGreen); }
CImageBuffer OpenSupFormButton() { return ViewButton(110, 26, "OPEN FORM", nullptr, kActionGreen); }
CImageBuffer ViewDetailsButton() { return ViewButton(110, 26, "DETAILS", nullptr, kActionGreen); }
// Details of a field that holds some: the same button with a mark.
CImageBuffer ViewHaveDetailsButton()
{
    CImageBuffer img = ViewButton(110, 26, "DETAILS", nullptr, kActionGreen);
    for (int i = 0; i < 5; ++i)
        for (int dy = 0; dy < 6; ++dy)
            for (int dx = 0; dx < 6; ++dx)
                img.SetPixel(96 + dx, i * 26 + 10 + dy, RGB(222, 196, 120));
    return img;
}
CImageBuffer ContinueButton() { return ViewButton(110, 30, "CONTINUE >", nullptr, kContinueGreen); }

// The seven steps, on a wide screen and (the "_M" forms) on a small one.
const char* const kStepLines[7][2] = {{"STEP 1", "BASIC INFO"}, {"STEP 2", "LIFE EVENTS"}, {"STEP 3", "FEDERAL"},
                                      {"STEP 4", "STATE"},      {"STEP 5", "REVIEW"},      {"STEP 6", "FILING"},
                                      {"STEP 7", "NEXT YEAR"}};
template <int N>
CImageBuffer StepButton()
{
    return ViewButton(140, 40, kStepLines[N][0], kStepLines[N][1], kStepGreen);
}
template <int N>
CImageBuffer SmallStepButton()
{
    return ViewButton(112, 32, kStepLines[N][0], kStepLines[N][1], kStepGreen);
}

// An alert sign for the margin: a disc of its colour with a mark.
CImageBuffer AlertPicture(COLORREF colour)
{
    constexpr int size = 80;
    CImageBuffer img(size, size);
    img.Fill(kViewGround);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int ex = 2 * x - (size - 1), ey = 2 * y - (size - 1);
            const int r = ex * ex + ey * ey;
            if (r <= (size - 2) * (size - 2))
                img.SetPixel(x, y,
                             r >= (size - 8) * (size - 8) ? Shade(colour, -70) : Mix(Shade(colour, 40), colour, y, size));
        }
    ViewLetters(img, (size - ViewLettersWidth("!", 6)) / 2, 18, "!", 6, RGB(255, 255, 250));
    return img;
}
CImageBuffer RedAlert() { return AlertPicture(RGB(196, 48, 40)); }
CImageBuffer YellowAlert() { return AlertPicture(RGB(220, 176, 40)); }
CImageBuffer GreenAlert() { return AlertPicture(RGB(60, 150, 80)); }

// IDB_HTMLROUND: the pages' title plate, a page-coloured band with round
// ends and a green rim; a page writes its heading across it.
CImageBuffer HtmlRound()
{
    constexpr int w = 520, h = 48, r = h / 2;
    CImageBuffer img(w, h);
    img.Fill(kViewGround);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Doubled coordinates keep both ends alike.
            const int ex = 2 * x + 1, ey = 2 * y + 1;
            const int dx = ex < 2 * r ? 2 * r - ex : ex > 2 * (w - r) ? ex - 2 * (w - r) : 0;
            const int dy = ey - 2 * r;
            const int d = dx * dx + dy * dy;
            if (d <= (2 * r - 2) * (2 * r - 2))
                img.SetPixel(x, y, d >= (2 * r - 8) * (2 * r - 8) ? kStepGreen : RGB(239, 231, 214));
        }
    return img;
}

// The logo under the steps: the name in large letters with the year.
CImageBuffer ViewLogo(int scale)
{
    const int nameWidth = ViewLettersWidth("VELTRA", scale);
    const int yearWidth = ViewLettersWidth("2001", scale / 2 > 0 ? scale / 2 : 1);
    CImageBuffer img(nameWidth + yearWidth + 3 * scale + 2, 7 * scale + 2);
    img.Fill(kViewGround);
    ViewLetters(img, 2, 2, "VELTRA", scale, RGB(24, 44, 34));
    ViewLetters(img, 0, 0, "VELTRA", scale, RGB(78, 124, 94));
    const int small = scale / 2 > 0 ? scale / 2 : 1;
    ViewLetters(img, nameWidth + 2 * scale, 7 * scale - 7 * small, "2001", small, RGB(24, 44, 34));
    return img;
}
// The one picture of the main window's tool-bar resource: the bars draw
// their real buttons as child windows, so it is a pixel wide and shows the
// bar through (the tool bar's see-through grey).
CImageBuffer ToolBarPlaceholder()
{
    CImageBuffer img(1, 15);
    img.Fill(RGB(192, 192, 192));
    return img;
}

// ---- The interview step bar: its caption, the refund, owed and e-file
// buttons (two looks each: normal and hot, on the bar's green) and the
// topic list's check mark and marker (magenta is their key colour).
constexpr COLORREF kBarGreen = RGB(92, 128, 100);

// The normal and the hot look of a view button, one above the other.
CImageBuffer BarButton(int w, int h, const char* label, COLORREF accent)
{
    const CImageBuffer all = ViewButton(w, h, label, nullptr, accent);
    CImageBuffer img(w, 2 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            img.SetPixel(x, y, all.Pixel(x, y));
            img.SetPixel(x, h + y, all.Pixel(x, 2 * h + y));
        }
    return img;
}

CImageBuffer RefundButton() { return BarButton(76, 22, "REFUND", kActionGreen); }
CImageBuffer OwedButton() { return BarButton(76, 22, "OWED", RGB(132, 58, 44)); }
CImageBuffer EFileSmallButton() { return BarButton(64, 18, "EFILE", kStepGreen); }

// IDB_INTSTEPS: "SELECT A STEP" in two lines on the bar's green.
CImageBuffer StepsCaption()
{
    CImageBuffer img(48, 24);
    img.Fill(kBarGreen);
    ViewLabel(img, 1, 48, 24, "SELECT", "A STEP", RGB(24, 44, 34));
    ViewLabel(img, 0, 48, 24, "SELECT", "A STEP", RGB(239, 231, 214));
    return img;
}

// 271: the check mark of a finished topic, 10 by 13.
CImageBuffer TopicCheck()
{
    static const char* const rows[13] = {
        "..........", "..........", ".........X", "........XX", ".......XX.", "X.....XX..", "XX...XX...",
        ".XX.XX....", "..XXX.....", "...X......", "..........", "..........", "..........",
    };
    CImageBuffer img(10, 13);
    img.Fill(kKey);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 10; ++x)
            if (rows[y][x] == 'X')
                img.SetPixel(x, y, RGB(20, 120, 40));
    return img;
}

// 272: a small pointer the bar keeps loaded, 10 by 13.
CImageBuffer TopicMarker()
{
    CImageBuffer img(10, 13);
    img.Fill(kKey);
    for (int y = 2; y < 11; ++y) {
        const int reach = y <= 6 ? y - 1 : 11 - y;
        for (int x = 1; x <= 1 + reach; ++x)
            img.SetPixel(x, y, kStepGreen);
    }
    return img;
}

CImageBuffer LargeLogo() { return ViewLogo(5); }
CImageBuffer SmallLogo() { return ViewLogo(3); }


// ---- The main window's tool bar and forms bar ------------------------------
// Labelled buttons on the faces of the interview view's buttons: the tool
// bar's in four looks of 44 by 32 (normal, pressed, hot, disabled), the
// forms bar's in the same looks at 40 by 20, and the state module's refund
// and owed buttons in two (normal, hot) at the size of the federal ones.
constexpr int kBarLooks[4] = {0, 1, 2, 4};  // of ViewButton's five

CImageBuffer LookStrip(int w, int h, const char* first, const char* second, COLORREF accent,
                       std::initializer_list<int> looks)
{
    const CImageBuffer all = ViewButton(w, h, first, second, accent);
    CImageBuffer img(w, static_cast<int>(looks.size()) * h);
    int row = 0;
    for (const int look : looks) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.SetPixel(x, row * h + y, all.Pixel(x, look * h + y));
        ++row;
    }
    return img;
}

template <const char* First, const char* Second>
CImageBuffer MainToolButton()
{
    return LookStrip(44, 32, First, *Second ? Second : nullptr, kStepGreen,
                     {kBarLooks[0], kBarLooks[1], kBarLooks[2], kBarLooks[3]});
}

template <const char* Label>
CImageBuffer FormToolButton()
{
    return LookStrip(40, 20, Label, nullptr, kActionGreen, {kBarLooks[0], kBarLooks[1], kBarLooks[2], kBarLooks[3]});
}

constexpr char kNone[] = "";
constexpr char kSave[] = "SAVE";
constexpr char kHome[] = "HOME";
constexpr char kInterview[] = "Q AND";
constexpr char kAnswers[] = "A";
constexpr char kAlerts[] = "ALERTS";
constexpr char kForms[] = "FORMS";
constexpr char kSummary[] = "SUMMARY";
constexpr char kEFile[] = "EFILE";
constexpr char kHistory[] = "HISTORY";
constexpr char kWeb[] = "WEB";
constexpr char kHelpLabel[] = "HELP";
constexpr char kNew[] = "NEW";
constexpr char kPrev[] = "PREV";
constexpr char kNext[] = "NEXT";
constexpr char kDetail[] = "DETAIL";
constexpr char kForm[] = "FORM";
constexpr char kPrint[] = "PRINT";

// The state module's look: a slate blue in place of the federal green.
constexpr COLORREF kStateAccent = RGB(58, 84, 128);
CImageBuffer StateRefundButton() { return LookStrip(76, 22, "REFUND", nullptr, kStateAccent, {0, 2}); }
CImageBuffer StateOwedButton() { return LookStrip(76, 22, "OWED", nullptr, RGB(112, 60, 96), {0, 2}); }

}  // namespace

const std::vector<ArtPiece>& Artwork()
{
    static const std::vector<ArtPiece> pieces = {
        {"hand.bmp", 24, HandCursor},
        {"sample-strip.bmp", 24, SampleStrip},
        {"sample-tile.bmp", 8, SampleTile},
        {"gtile3.bmp", 8, BackgroundTile},
        {"toolbar-placeholder.bmp", 8, ToolBarPlaceholder},
        {"dkgreen2.bmp", 8, DarkGreen},
        {"sltbtn.bmp", 8, ButtonStrip},
        {"lltbtn.bmp", 8, LongButtonStrip},
        {"tree-newcopy.bmp", 8, NewCopyPage},
        {"tree-folder-open.bmp", 8, OpenFolder},
        {"tree-folder.bmp", 8, ClosedFolder},
        {"tree-folder-hot.bmp", 8, HighlightedFolder},
        {"tree-copy.bmp", 8, GreyPage},
        {"tree-folder-dark-open.bmp", 8, DarkOpenFolder},
        {"tree-folder-dark.bmp", 8, DarkClosedFolder},
        // Message box and page buttons.
        {"veltra-logo.bmp", 8, Logo},
        {"plan-label.bmp", 8, PlanLabel},
        {"tax-radio.bmp", 8, TaxRadio},
        {"tax-checkbox.bmp", 8, TaxCheckBox},
        // History list.
        {"history-form.bmp", 8, HistoryForm},
        {"history-other.bmp", 8, HistoryOther},
        {"history-page.bmp", 8, HistoryPage},
        // The form window's back button and the field tool strip.
        {"form-back.bmp", 8, BackButton},
        {"tool-details.bmp", 8, DetailsButton},
        {"tool-nodetails.bmp", 8, NoDetailsButton},
        {"tool-forms.bmp", 8, FormsButton},
        {"tool-noforms.bmp", 8, NoFormsButton},
        {"tool-calculator.bmp", 8, CalculatorButton},
        // The help window and its topic search.
        {"help-back.bmp", 8, HelpBackButton},
        {"help-forward.bmp", 8, HelpForwardButton},
        {"help-index.bmp", 8, HelpIndexButton},
        {"help-search.bmp", 8, HelpSearchButton},
        {"help-print.bmp", 8, HelpPrintButton},
        {"wide-tall-button.bmp", 8, WideTallButton},
        // The pane below the main view.
        {"pane-form.bmp", 8, PaneFormTab},
        {"pane-history.bmp", 8, PaneHistoryTab},
        {"pane-help.bmp", 8, PaneHelpTab},
        {"pane-close.bmp", 8, PaneCloseButton},
        {"pane-zoom.bmp", 8, PaneZoomButton},
        {"pane-shrink.bmp", 8, PaneShrinkButton},
        // The interview view.
        {"view-advisor.bmp", 8, AdvisorButton},
        {"view-delete.bmp", 8, DeleteButton},
        {"view-opensupform.bmp", 8, OpenSupFormButton},
        {"view-details.bmp", 8, ViewDetailsButton},
        {"view-havedetails.bmp", 8, ViewHaveDetailsButton},
        {"view-continue.bmp", 8, ContinueButton},
        {"step-intro.bmp", 8, StepButton<0>},
        {"step-lifeevents.bmp", 8, StepButton<1>},
        {"step-qna.bmp", 8, StepButton<2>},
        {"step-state.bmp", 8, StepButton<3>},
        {"step-review.bmp", 8, StepButton<4>},
        {"step-filing.bmp", 8, StepButton<5>},
        {"step-nextyear.bmp", 8, StepButton<6>},
        {"step-intro-m.bmp", 8, SmallStepButton<0>},
        {"step-lifeevents-m.bmp", 8, SmallStepButton<1>},
        {"step-qna-m.bmp", 8, SmallStepButton<2>},
        {"step-state-m.bmp", 8, SmallStepButton<3>},
        {"step-review-m.bmp", 8, SmallStepButton<4>},
        {"step-filing-m.bmp", 8, SmallStepButton<5>},
        {"step-nextyear-m.bmp", 8, SmallStepButton<6>},
        {"alert-red.bmp", 8, RedAlert},
        {"alert-yellow.bmp", 8, YellowAlert},
        {"alert-green.bmp", 8, GreenAlert},
        {"html-round.bmp", 8, HtmlRound},
        {"intbar-steps.bmp", 8, StepsCaption},
        {"intbar-check.bmp", 8, TopicCheck},
        {"intbar-marker.bmp", 8, TopicMarker},
        {"intbar-refund.bmp", 8, RefundButton},
        {"intbar-owed.bmp", 8, OwedButton},
        {"intbar-efile.bmp", 8, EFileSmallButton},
        {"view-logo.bmp", 8, LargeLogo},
        {"view-logo-m.bmp", 8, SmallLogo},
        // The main window's tool bar and forms bar, the state refund and owed.
        {"main-save.bmp", 8, MainToolButton<kSave, kNone>},
        {"main-home.bmp", 8, MainToolButton<kHome, kNone>},
        {"main-qna.bmp", 8, MainToolButton<kInterview, kAnswers>},
        {"main-alert.bmp", 8, MainToolButton<kAlerts, kNone>},
        {"main-forms.bmp", 8, MainToolButton<kForms, kNone>},
        {"main-summary.bmp", 8, MainToolButton<kSummary, kNone>},
        {"main-efile.bmp", 8, MainToolButton<kEFile, kNone>},
        {"main-history.bmp", 8, MainToolButton<kHistory, kNone>},
        {"main-web.bmp", 8, MainToolButton<kWeb, kNone>},
        {"main-help.bmp", 8, MainToolButton<kHelpLabel, kNone>},
        {"forms-new.bmp", 8, FormToolButton<kNew>},
        {"forms-prev.bmp", 8, FormToolButton<kPrev>},
        {"forms-next.bmp", 8, FormToolButton<kNext>},
        {"forms-details.bmp", 8, FormToolButton<kDetail>},
        {"forms-supform.bmp", 8, FormToolButton<kForm>},
        {"forms-print.bmp", 8, FormToolButton<kPrint>},
        {"state-refund.bmp", 8, StateRefundButton},
        {"state-owed.bmp", 8, StateOwedButton},
        // The splash and About window.
        {"splash.bmp", 24, SplashPicture},
    };
    return pieces;
}

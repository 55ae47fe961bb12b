// Faces map to the metric-compatible fonts; symbol faces draw their marks.
#include <gtest/gtest.h>

#include "platform/base/Prompter.h"
#include "platform/gdi/DesignAdvances.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontFaces.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

CSize Extent(const char* face, int height, const char* text, int weight = FW_NORMAL)
{
    Canvas c(4, 4);
    CFont font;
    LOGFONT lf = MakeLogFont(face, height, weight);
    font.CreateFontIndirect(&lf);
    c.dc->SelectObject(&font);
    return c.dc->GetTextExtent(text);
}

TEXTMETRIC Metrics(const char* face, int height)
{
    Canvas c(4, 4);
    CFont font;
    LOGFONT lf = MakeLogFont(face, height);
    font.CreateFontIndirect(&lf);
    c.dc->SelectObject(&font);
    TEXTMETRIC tm;
    c.dc->GetTextMetrics(&tm);
    return tm;
}

}  // namespace

TEST(GdiFont, FacesAndMetrics)
{
    // Courier New is fixed pitch; Arial is not.
    EXPECT_EQ(Extent("Courier New", -16, "iiii").cx, Extent("Courier New", -16, "WWWW").cx);
    EXPECT_LT(Extent("Arial", -16, "iiii").cx, Extent("Arial", -16, "WWWW").cx);
    // Times and Arial are different faces.
    EXPECT_NE(Extent("Times New Roman", -16, "Hello world").cx, Extent("Arial", -16, "Hello world").cx);
    // Bold is at least as wide.
    EXPECT_GE(Extent("Arial", -16, "Hello", FW_BOLD).cx, Extent("Arial", -16, "Hello").cx);
    // The advance widths of the metric-compatible face: Arial's at 2048 units.
    EXPECT_EQ(Extent("Arial", -2048, "H").cx, 1479);
    EXPECT_EQ(Extent("Courier New", -2048, "x").cx, 1229);

    const TEXTMETRIC arial = Metrics("Arial", -16);
    EXPECT_EQ(arial.tmHeight, arial.tmAscent + arial.tmDescent);
    EXPECT_EQ(arial.tmHeight - arial.tmInternalLeading, 16);
    EXPECT_GT(arial.tmAveCharWidth, 5);
    EXPECT_LT(arial.tmAveCharWidth, 9);
    // A positive height is the whole cell.
    EXPECT_EQ(Metrics("Arial", 20).tmHeight, 20);
    EXPECT_GT(Metrics("Arial", 0).tmHeight, 0);

    // The stock GUI font is a small sans-serif face.
    Canvas c(4, 4);
    c.dc->SelectStockObject(DEFAULT_GUI_FONT);
    TEXTMETRIC gui;
    c.dc->GetTextMetrics(&gui);
    EXPECT_GE(gui.tmHeight, 12);
    EXPECT_LE(gui.tmHeight, 15);
    CString face;
    c.dc->GetTextFace(face);
    EXPECT_EQ(face, "MS Shell Dlg");
}

TEST(GdiFont, SymbolFacesDrawTheirOwnMarks)
{
    auto draw = [](const char* face, BYTE charset, const char* text) {
        Canvas c(40, 40);
        CFont font;
        LOGFONT lf = MakeLogFont(face, -30);
        lf.lfCharSet = charset;
        font.CreateFontIndirect(&lf);
        c.dc->SelectObject(&font);
        c.dc->SetBkMode(TRANSPARENT);
        c.dc->TextOut(2, 2, text);
        return c.image;
    };
    const CImageBuffer check = draw("Wingdings", SYMBOL_CHARSET, "\xFC");
    const CImageBuffer plain = draw("Arial", ANSI_CHARSET, "\xFC");
    const CImageBuffer blank = draw("Arial", ANSI_CHARSET, "");
    EXPECT_NE(check, blank);
    EXPECT_NE(check, plain);
    EXPECT_NE(draw("Marlett", SYMBOL_CHARSET, "a"), draw("Arial", ANSI_CHARSET, "a"));
    EXPECT_NE(draw("Symbol", SYMBOL_CHARSET, "p"), draw("Arial", ANSI_CHARSET, "p"));
    // Bytes outside the table draw as themselves.
    EXPECT_NE(draw("Wingdings", SYMBOL_CHARSET, "A"), blank);
}

TEST(GdiFont, UnderlineAndStrikeOut)
{
    Canvas plain(60, 30), styled(60, 30);
    CFont a, b;
    LOGFONT lf = MakeLogFont("Arial", -16);
    a.CreateFontIndirect(&lf);
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    b.CreateFontIndirect(&lf);
    plain.dc->SelectObject(&a);
    styled.dc->SelectObject(&b);
    plain.dc->TextOut(0, 0, "a a");
    styled.dc->TextOut(0, 0, "a a");
    TEXTMETRIC tm;
    styled.dc->GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmStruckOut, 1);
    // The space between the two marks gets both lines.
    const int w = styled.dc->GetTextExtent("a").cx + 1;
    EXPECT_EQ(plain.Count(RGB(0, 0, 0), w, 0, w + 2, 30), 0);
    EXPECT_GE(styled.Count(RGB(0, 0, 0), w, 0, w + 2, 30), 4);
}

// The widths the drawing layer works out from a face's metrics table are
// the ones Qt's glyph loads give, for every glyph of every face and size.
TEST(GdiFont, DesignAdvancesMatchTheGlyphLoads)
{
    for (int family = 0; family < 4; ++family) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                bool installed = false;
                QRawFont raw = LoadFace(MappedFamily(family), bold, italic, &installed);
                ASSERT_TRUE(raw.isValid()) << MappedFamily(family);
                const QByteArray head = raw.fontTable("head");
                ASSERT_GE(head.size(), 20);
                const int upem = (static_cast<unsigned char>(head[18]) << 8) | static_cast<unsigned char>(head[19]);
                const DesignAdvances advances(raw.fontTable("hhea"), raw.fontTable("hmtx"), raw.fontTable("maxp"), upem);
                ASSERT_FALSE(advances.IsEmpty()) << MappedFamily(family);
                const QByteArray maxp = raw.fontTable("maxp");
                ASSERT_GE(maxp.size(), 6);
                const quint32 count = (static_cast<unsigned char>(maxp[4]) << 8) | static_cast<unsigned char>(maxp[5]);
                EXPECT_EQ(advances.At(count, 13), 0.0);
                QList<quint32> glyphs;
                for (quint32 g = 0; g < count; ++g)
                    glyphs.push_back(g);
                for (const int ppem : {1, 7, 8, 11, 13, 16, 17, 24, 33, 48, 100, 300}) {
                    raw.setPixelSize(ppem);
                    const QList<QPointF> qt = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
                    ASSERT_EQ(qt.size(), glyphs.size());
                    for (qsizetype i = 0; i < glyphs.size(); ++i)
                        ASSERT_EQ(advances.At(glyphs[i], ppem), qt[i].x())
                            << MappedFamily(family) << (bold ? " bold" : "") << (italic ? " italic" : "") << " glyph "
                            << glyphs[i] << " at " << ppem;
                }
            }
        }
    }
    // Tables shorter than they claim give nothing, not a read past them.
    QByteArray hhea(36, 0);
    hhea[35] = 3;
    const QByteArray maxp(6, 9);
    EXPECT_TRUE(DesignAdvances(hhea, QByteArray(11, 1), maxp, 2048).IsEmpty());
    EXPECT_TRUE(DesignAdvances(hhea.left(35), QByteArray(12, 1), maxp, 2048).IsEmpty());
    EXPECT_TRUE(DesignAdvances(hhea, QByteArray(12, 1), maxp.left(5), 2048).IsEmpty());
    EXPECT_TRUE(DesignAdvances(hhea, QByteArray(12, 1), QByteArray(6, 0), 2048).IsEmpty());
    EXPECT_FALSE(DesignAdvances(hhea, QByteArray(12, 1), maxp, 2048).IsEmpty());
}

TEST(GdiFont, MissingFacesAreNamedAtStartUp)
{
    // The faces the program draws in are installed here (tools/deps.sh
    // puts them there), and then start-up says nothing.
    EXPECT_TRUE(MissingFontFaces().empty());
    CScriptedPrompter prompter;
    {
        CPrompterScope scope(&prompter);
        ReportMissingFontFaces();
    }
    EXPECT_TRUE(prompter.Asked().empty());
    EXPECT_TRUE(MissingFontFacesMessage({}).IsEmpty());

    // A face the font configuration does not have, whatever stand-in it
    // offers, is missing; the message names each missing face.
    const std::vector<FontFace> wanted = {{"Liberation Mono", true, false}, {"Veltra Missing Face", false, true}};
    const std::vector<FontFace> missing = MissingFontFaces(wanted);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].Name(), "Veltra Missing Face Italic");
    const CString message = MissingFontFacesMessage(missing);
    EXPECT_NE(message.Find("Veltra Missing Face Italic"), -1) << message.c_str();
    EXPECT_NE(message.Find("fonts-liberation"), -1) << message.c_str();
}

// Faces map to the metric-compatible fonts; symbol faces draw their marks.
#include <gtest/gtest.h>

#include "platform/base/Prompter.h"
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

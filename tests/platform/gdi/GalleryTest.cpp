// Draws a sample of the drawing calls into a PNG under the build folder for
// a person to look at; it checks only that the file was written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Resources.h"
#include "tests/support/Gallery.h"

namespace {

// Heights are passed in the DC's logical units. A negative one asks for the character height
// without the internal leading, so -16 gives 16-pixel characters in the default mapping.
LOGFONT Face(const char* face, int height, int weight = FW_NORMAL)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

}  // namespace

// The sections share one DC, so a pen, brush, font or mode stays in force until the next call that
// replaces it; moving a section can change how later ones look.
TEST(GdiGallery, DrawsSampleSheet)
{
    CImageBuffer image(640, 680);
    auto dc = CDC::ForImage(image);
    CRect all(0, 0, 640, 680);
    dc->FillSolidRect(&all, GetSysColor(COLOR_BTNFACE));

    // Fonts.
    const char* faces[] = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"};
    // Running top of the next section. Each section adds its own height plus a gap, and the last
    // starts at 504, so its 64-pixel cursor ends at 568, inside the 680-pixel image.
    int y = 8;
    for (const char* face : faces) {
        CFont font;
        LOGFONT lf = Face(face, -16);
        font.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(8, y, CString(face) + ": The quick brown fox 0123 \xA9\x80");
        // The font dies at the end of this pass, so the DC must let go of it first.
        dc->SelectObject(old);
        y += 22;
    }
    {
        CFont bold, italic, under;
        LOGFONT lf = Face("Arial", -14, FW_BOLD);
        bold.CreateFontIndirect(&lf);
        lf = Face("Arial", -14);
        lf.lfItalic = 1;
        italic.CreateFontIndirect(&lf);
        lf = Face("Arial", -14);
        lf.lfUnderline = 1;
        lf.lfStrikeOut = 1;
        under.CreateFontIndirect(&lf);
        dc->SelectObject(&bold);
        dc->TextOut(8, y, "Bold");
        dc->SelectObject(&italic);
        dc->TextOut(60, y, "Italic");
        dc->SelectObject(&under);
        dc->TextOut(120, y, "Underline and strike");
        CFont wing, marlett;
        lf = Face("Wingdings", -18);
        lf.lfCharSet = SYMBOL_CHARSET;
        wing.CreateFontIndirect(&lf);
        dc->SelectObject(&wing);
        dc->TextOut(300, y, "\xFC\xFB\xFE\xFD\x6E\x6F\xE8\xE7\x4A");
        lf = Face("Marlett", -14);
        marlett.CreateFontIndirect(&lf);
        dc->SelectObject(&marlett);
        dc->TextOut(460, y, "a3456r");
        // Takes the last of the block's fonts out of the DC before they are destroyed.
        dc->SelectStockObject(SYSTEM_FONT);
        y += 24;
    }

    // Opaque text and DrawText.
    dc->SelectStockObject(DEFAULT_GUI_FONT);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 255, 225));
    dc->TextOut(8, y, "Opaque tooltip-style text");
    // Later text would otherwise paint the pale yellow behind its cells.
    dc->SetBkMode(TRANSPARENT);
    CRect box(8, y + 20, 200, y + 80);
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&box, &white);
    dc->DrawText("Word-wrapped text in a box that is too narrow for it, &underlined", &box, DT_WORDBREAK);
    CRect box2(210, y + 20, 330, y + 40);
    dc->FillRect(&box2, &white);
    // Vertical centring, like bottom alignment below, takes effect only together with
    // DT_SINGLELINE.
    dc->DrawText("Centred with an ellipsis at the end", &box2,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    CRect box3(210, y + 44, 330, y + 80);
    dc->FillRect(&box3, &white);
    dc->DrawText("Right, bottom", &box3, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    y += 90;

    // Pens and shapes.
    CPen red(PS_SOLID, 1, RGB(200, 0, 0)), dash(PS_DASH, 1, RGB(0, 0, 160)), wide(PS_SOLID, 4, RGB(0, 120, 0));
    CBrush yellow(RGB(255, 230, 80)), hatch(HS_DIAGCROSS, RGB(0, 0, 200));
    dc->SelectObject(&red);
    dc->SelectObject(&yellow);
    dc->Rectangle(8, y, 68, y + 40);
    dc->Ellipse(76, y, 136, y + 40);
    dc->RoundRect(144, y, 204, y + 40, 16, 16);
    dc->SelectObject(&hatch);
    dc->SelectObject(&wide);
    dc->Rectangle(212, y, 272, y + 40);
    dc->SelectObject(&dash);
    // With no brush the ellipse and the arc's surroundings keep the grey background.
    dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse(280, y, 340, y + 40);
    dc->SelectObject(&red);
    // Arcs run counterclockwise, so going from the right middle to the left middle draws the upper
    // half.
    dc->Arc(348, y, 408, y + 40, 408, y + 20, 348, y + 20);
    dc->SelectObject(&yellow);
    // From upper right counterclockwise to lower right: the missing wedge faces right.
    dc->Pie(416, y, 476, y + 40, 476, y, 476, y + 40);
    POINT tri[3] = {{490, y + 40}, {520, y}, {550, y + 40}};
    dc->Polygon(tri, 3);
    dc->MoveTo(560, y);
    dc->LineTo(630, y + 40);
    dc->MoveTo(560, y + 40);
    dc->LineTo(630, y);
    y += 50;

    // Edges and 3-D rectangles.
    CRect e1(8, y, 68, y + 30), e2(76, y, 136, y + 30), e3(144, y, 204, y + 30);
    dc->DrawEdge(&e1, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    dc->DrawEdge(&e2, EDGE_SUNKEN, BF_RECT);
    dc->DrawEdge(&e3, EDGE_ETCHED, BF_RECT);
    dc->Draw3dRect(212, y, 60, 30, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CRect focus(280, y + 4, 340, y + 26);
    dc->DrawFocusRect(&focus);
    CRect inv(350, y, 410, y + 30);
    dc->InvertRect(&inv);
    // Kept for the enlarged copy further down, which takes 210 x 34 pixels from two rows above
    // this top and draws them at 630 x 102. That covers the three DrawEdge samples but not the
    // Draw3dRect one.
    const int edgesTop = y;
    y += 40;

    // Bitmaps and raster operations.
    CBitmap bm;
    bm.CreateCompatibleBitmap(dc.get(), 32, 32);
    CDC mem;
    mem.CreateCompatibleDC(dc.get());
    CBitmap* oldBm = mem.SelectObject(&bm);
    CRect bmRect(0, 0, 32, 32);
    mem.FillSolidRect(&bmRect, RGB(255, 0, 255));
    mem.SelectObject(&red);
    mem.SelectStockObject(WHITE_BRUSH);
    mem.Ellipse(4, 4, 28, 28);
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT};
    for (int i = 0; i < 4; ++i) {
        CRect back(8 + i * 44, y, 48 + i * 44, y + 40);
        CBrush b(RGB(0, 128, 200));
        dc->FillRect(&back, &b);
        // The 32-pixel picture sits 4 pixels inside its 40-pixel square. Magenta (255, 0, 255)
        // over the backdrop (0, 128, 200) gives (0, 0, 200) with SRCAND, (255, 128, 255) with
        // SRCPAINT and (255, 128, 55) with SRCINVERT.
        dc->BitBlt(12 + i * 44, y + 4, 32, 32, &mem, 0, 0, rops[i]);
    }
    dc->StretchBlt(190, y, 96, 48, &mem, 0, 0, 32, 32, SRCCOPY);
    mem.SelectObject(oldBm);
    y += 56;

    // Mapping: twips with y up, text upright.
    dc->SaveDC();
    dc->SetMapMode(MM_ANISOTROPIC);
    // 1440 units over 96 pixels is 15 units a pixel, with the sign turning y upward. The window
    // origin of -120 therefore puts logical x 0 at pixel 8, and the -200 font is about 13 pixels
    // high.
    dc->SetWindowExt(1440, -1440);
    dc->SetViewportExt(96, 96);
    dc->SetWindowOrg(-120, 0);
    dc->SetViewportOrg(0, y);
    CFont twips;
    LOGFONT lf = Face("Courier New", -200, FW_BOLD);
    twips.CreateFontIndirect(&lf);
    dc->SelectObject(&twips);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(0, 0, 2880, -450);
    CRect tr(0, 0, 2880, -450);
    dc->DrawText("Twips, y up", &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Brings back pixel units, which the calls below rely on, and deselects the twips font.
    dc->RestoreDC(-1);
    y += 40;

    // The edges, three times as large, to check their pixels by eye.
    dc->StretchBlt(0, y, 630, 102, dc.get(), 0, edgesTop - 2, 210, 34, SRCCOPY);

    y += 108;

    // The compiled-in artwork: the hand cursor (mask, then picture, as the
    // screen combines them) and the sample strip and tile, twice as large.
    if (const CCursorResource* hand = FindCursorResource(310)) {
        // The order matters: the mask first blackens the cursor's shape and keeps the rest, then
        // the XOR puts the picture into the black.
        dc->StretchBltImage(8, y, 64, 64, hand->mask, 0, 0, 32, 32, SRCAND);
        dc->StretchBltImage(8, y, 64, 64, hand->image, 0, 0, 32, 32, SRCINVERT);
    }
    // A resource that isn't found leaves its place empty without failing the test. The strip's
    // 24-pixel cells are stacked downward, so cell 2 is read from row 48.
    if (const CImageBuffer* strip = FindBitmapResource("IDB_SAMPLESTRIP"))
        for (int i = 0; i < 4; ++i)
            dc->StretchBltImage(90 + i * 52, y, 48, 48, *strip, 0, i * 24, 24, 24, SRCCOPY);
    // Four copies at their own size, 16 pixels apart, so the joins between tiles can be seen.
    if (const CImageBuffer* tile = FindBitmapResource("IDB_SAMPLETILE"))
        for (int i = 0; i < 4; ++i)
            dc->BitBltImage(310 + i * 16, y, 16, 16, *tile, 0, 0, SRCCOPY);

    EXPECT_TRUE(SaveToGallery(image, "gdi-sample.png"));
}

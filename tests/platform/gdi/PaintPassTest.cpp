// A paint pass gives the DCs on its image one Qt painter to share; what
// they draw through it, in turns and with clips and pens of their own, is
// pixel for pixel what DCs with painters of their own draw.
#include <gtest/gtest.h>

#include "platform/gdi/PaintPass.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr int kW = 120, kH = 110;

// Two DCs drawing in turns, one clipped to a rectangle and one to a region
// with holes, then DCs made and dropped one after another as windows' are.
void DrawInTurns(CImageBuffer& image)
{
    image.Fill(RGB(255, 255, 255));
    std::unique_ptr<CDC> a = CDC::ForImage(image);
    std::unique_ptr<CDC> b = CDC::ForImage(image);
    a->IntersectClipRect(0, 0, 70, 100);
    CRgn holes;
    holes.CreateRectRgn(0, 0, kW, kH);
    CRgn hole;
    hole.CreateRectRgn(20, 25, 40, 45);
    holes.CombineRgn(&holes, &hole, RGN_DIFF);
    hole.SetRectRgn(60, 0, 75, kH);
    holes.CombineRgn(&holes, &hole, RGN_DIFF);
    b->SelectClipRgn(&holes);
    CFont font;
    const LOGFONT lf = MakeLogFont("Arial", -14);
    font.CreateFontIndirect(&lf);
    for (CDC* dc : {a.get(), b.get()}) {
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
    }
    a->SetTextColor(RGB(0, 0, 200));
    b->SetTextColor(RGB(0, 140, 0));

    a->TextOut(4, 4, "Fits");
    b->TextOut(2, 30, "Over the holes and past them");
    a->TextOut(40, 50, "Past the right edge");
    CBrush red(RGB(200, 0, 0));
    b->SelectObject(&red);
    b->Ellipse(10, 10, 110, 90);
    CPen wide(PS_SOLID, 5, RGB(0, 120, 120));
    a->SelectObject(&wide);
    a->MoveTo(0, 0);
    a->LineTo(kW, 100);
    a->TextOut(4, 70, "After a pen");
    const CRect cut(10, 40, 50, 50);
    b->ExtTextOut(5, 38, ETO_CLIPPED, &cut, "Clipped to a rectangle", 22, nullptr);
    a.reset();
    b.reset();
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<CDC> cell = CDC::ForImage(image);
        cell->IntersectClipRect(i * 30, 88, i * 30 + 26, kH);
        cell->SelectObject(&font);
        cell->SetBkMode(TRANSPARENT);
        cell->TextOut(i * 30 + 1, 90, "Cell wider than it");
    }
}

}  // namespace

TEST(GdiPaintPass, DCsSharingThePainterDrawWhatTheirOwnPaintersDraw)
{
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        auto blank = [&] {
            CImageBuffer image(kW * ratio, kH * ratio);
            image.SetPixelRatio(ratio);
            return image;
        };
        CImageBuffer alone = blank();
        DrawInTurns(alone);
        int drawn = 0;
        for (int y = 0; y < alone.Height(); ++y)
            for (int x = 0; x < alone.Width(); ++x)
                drawn += alone.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        EXPECT_GT(drawn, kW * kH * ratio * ratio / 4);
        CImageBuffer shared = blank();
        {
            CPaintPass pass(shared);
            CPaintPass inner(shared);
            DrawInTurns(shared);
        }
        EXPECT_TRUE(shared == alone);

        // The image given new pixels while the pass is open.
        CImageBuffer moved = blank();
        {
            CPaintPass pass(moved);
            DrawInTurns(moved);
            moved.Resize(kW * ratio / 2, kH * ratio / 2);
            moved.Resize(kW * ratio + ratio, kH * ratio);
            moved.Resize(kW * ratio, kH * ratio);
            DrawInTurns(moved);
        }
        EXPECT_TRUE(moved == alone);
    }
}

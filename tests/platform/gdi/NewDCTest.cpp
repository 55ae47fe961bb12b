// DCs are made and dropped by the hundred in a paint: every new one starts
// from the default state, whatever the ones before it were left in.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Changes everything a DC keeps, the system clip and saved states included,
// and grows its buffers with text.
void LeaveInDisorder(CDC& dc, CFont& font)
{
    dc.SaveDC();
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(10, 20, 30));
    dc.SetBkColor(RGB(40, 50, 60));
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.MoveTo(7, 9);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 3);
    dc.SetViewportExt(5, 7);
    dc.SetWindowOrg(3, 4);
    dc.SetViewportOrg(11, 13);
    dc.IntersectClipRect(1, 1, 5, 5);
    dc.SaveDC();
    CRgn visible;
    visible.CreateRectRgn(2, 2, 30, 20);
    dc.SetSystemClip(visible);
    dc.TextOut(0, 0, "A label long enough to grow the buffers of a DC");
}

}  // namespace

TEST(GdiNewDC, StartsFromTheDefaultStateAfterOthersWereDropped)
{
    CImageBuffer image(60, 40);
    CFont font;
    const LOGFONT lf = MakeLogFont("Arial", -14);
    font.CreateFontIndirect(&lf);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            // Several at once, so that more than one state is dropped.
            std::unique_ptr<CDC> a = CDC::ForImage(image);
            std::unique_ptr<CDC> b = CDC::ForImage(image);
            LeaveInDisorder(*a, font);
            LeaveInDisorder(*b, font);
        }
        std::unique_ptr<CDC> dc = CDC::ForImage(image);
        EXPECT_EQ(dc->GetCurrentFont(), GetStockObject(SYSTEM_FONT));
        EXPECT_EQ(dc->GetTextColor(), RGB(0, 0, 0));
        EXPECT_EQ(dc->GetBkColor(), RGB(255, 255, 255));
        EXPECT_EQ(dc->GetBkMode(), OPAQUE);
        EXPECT_EQ(dc->GetROP2(), R2_COPYPEN);
        EXPECT_EQ(dc->GetTextAlign(), static_cast<UINT>(TA_LEFT | TA_TOP));
        EXPECT_EQ(dc->GetCurrentPosition(), CPoint(0, 0));
        EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
        EXPECT_EQ(dc->GetWindowOrg(), CPoint(0, 0));
        EXPECT_EQ(dc->GetViewportOrg(), CPoint(0, 0));
        CRgn own;
        EXPECT_EQ(dc->GetClipRgn(&own), 0);
        CRect box;
        dc->GetClipBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 60, 40));
        EXPECT_FALSE(dc->RestoreDC(-1));
        // Drawn at the default origin and colours, over the whole image.
        dc->FillSolidRect(0, 0, 60, 40, RGB(0, 0, 255));
        dc->SetPixel(59, 39, RGB(255, 0, 0));
        EXPECT_EQ(image.Pixel(0, 0), RGB(0, 0, 255));
        EXPECT_EQ(image.Pixel(59, 39), RGB(255, 0, 0));
    }
}

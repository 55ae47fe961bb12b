// The image list the trees draw from: a strip cut into images, masked by a
// colour, drawn transparently, blended when selected.
#include <gtest/gtest.h>

#include "platform/controls/ImageList.h"
#include "platform/gdi/DC.h"

namespace {

constexpr COLORREF kKey = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// Two 4 x 3 images: red with a white (key) corner, blue all over.
CBitmap& Strip()
{
    static CBitmap bitmap;
    if (!bitmap.IsCreated()) {
        CImageBuffer image(8, 3);
        image.Fill(kBlue);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                image.SetPixel(x, y, x == 0 && y == 0 ? kKey : kRed);
        bitmap.CreateFromImage(image);
    }
    return bitmap;
}

TEST(TreeImageListTest, AStripBecomesImagesMaskedByTheKeyColour)
{
    CImageList list;
    EXPECT_FALSE(list.Create(0, 3, ILC_MASK, 1, 1));
    ASSERT_TRUE(list.Create(4, 3, ILC_MASK | ILC_COLOR32, 1, 1));
    EXPECT_EQ(list.Add(&Strip(), kKey), 0);
    EXPECT_EQ(list.Add(&Strip(), kKey), 2);  // grows past its first size
    EXPECT_EQ(list.GetImageCount(), 4);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(list.GetIconSize(&cx, &cy));
    EXPECT_EQ(cx * 10 + cy, 43);
    EXPECT_TRUE(list.IsTransparent(0, 0, 0));
    EXPECT_FALSE(list.IsTransparent(0, 1, 0));
    EXPECT_EQ(list.PixelAt(1, 0, 0), kBlue);
    EXPECT_TRUE(list.IsTransparent(7, 0, 0));  // no such image

    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(list.PixelAt(1, 1, 1), kRed);  // the third moved down
    EXPECT_FALSE(list.Remove(5));
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);

    // Without a mask every pixel is drawn.
    CImageList plain;
    ASSERT_TRUE(plain.Create(4, 3, ILC_COLOR32, 2, 2));
    plain.Add(&Strip(), kKey);
    EXPECT_FALSE(plain.IsTransparent(0, 0, 0));
}

TEST(TreeImageListTest, DrawingLeavesTheBackgroundUnderTransparentPixels)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_MASK | ILC_COLOR32, 2, 2));
    list.Add(&Strip(), kKey);
    CImageBuffer target(10, 5);
    target.Fill(RGB(0, 128, 0));
    auto dc = CDC::ForImage(target);
    EXPECT_TRUE(list.Draw(dc.get(), 0, CPoint(1, 1), ILD_TRANSPARENT));
    EXPECT_EQ(target.Pixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(target.Pixel(2, 1), kRed);
    EXPECT_EQ(target.Pixel(4, 3), kRed);
    EXPECT_EQ(target.Pixel(5, 3), RGB(0, 128, 0));
    EXPECT_FALSE(list.Draw(dc.get(), 9, CPoint(0, 0), ILD_NORMAL));

    // A background colour fills under them with ILD_NORMAL.
    list.SetBkColor(RGB(255, 255, 0));
    list.Draw(dc.get(), 0, CPoint(5, 1), ILD_NORMAL);
    EXPECT_EQ(target.Pixel(5, 1), RGB(255, 255, 0));

    // Selected: every other picture pixel in the highlight colour.
    list.SetBkColor(CLR_NONE);
    list.Draw(dc.get(), 1, CPoint(0, 0), ILD_SELECTED);
    EXPECT_EQ(target.Pixel(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(target.Pixel(1, 0), kBlue);
}

}  // namespace

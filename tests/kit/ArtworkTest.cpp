// The program's own artwork as the kit loads it: the background tile, the
// dark green, the button strip and the tree pictures, and a sheet of them
// in the gallery.
#include "tests/kit/KitTestSupport.h"

#include <cstring>
#include <set>

#include "kit/DIBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Resources.h"

namespace {

constexpr COLORREF kPage = RGB(239, 231, 214);
constexpr COLORREF kMask = RGB(255, 255, 255);
constexpr UINT kTreePictures[] = {147, 148, 149, 151, 153, 427, 428};

}  // namespace

TEST(KitArtwork, EveryPieceLoadsWithItsShape)
{
    CDIBitmap tile, green, strip;
    ASSERT_TRUE(tile.LoadFromResource("IDB_GTILE3"));
    ASSERT_TRUE(green.LoadFromResource("IDB_DKGREEN2"));
    ASSERT_TRUE(strip.LoadFromResource("IDB_SLTBTN"));
    EXPECT_EQ(tile.GetColorCount(), 256);
    EXPECT_NE(tile.GetPalette(), nullptr);
    // Five images of one size: normal, pressed, hot, focused, disabled.
    EXPECT_EQ(strip.GetHeight() % 5, 0);
    EXPECT_GE(strip.GetWidth(), 80);

    // The tree pictures: 16 by 15, white where the tree shows through,
    // and each one different.
    std::set<std::vector<COLORREF>> seen;
    for (UINT id : kTreePictures) {
        const CImageBuffer* img = FindBitmapResource(id);
        ASSERT_NE(img, nullptr) << id;
        EXPECT_EQ(img->Size(), CSize(16, 15)) << id;
        EXPECT_EQ(img->Pixel(15, 0), kMask) << id;
        int drawn = 0;
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(img->Pixel(x, y));
                drawn += img->Pixel(x, y) != kMask ? 1 : 0;
            }
        EXPECT_GT(drawn, 60) << id;
        EXPECT_TRUE(seen.insert(pixels).second) << id;
    }
}

TEST(KitArtwork, Gallery)
{
    CImageBuffer sheet(600, 330);
    sheet.Fill(RGB(255, 255, 255));
    auto dc = CDC::ForImage(sheet);

    // The tiled background with a page on it and the dark green beside.
    CDIBitmap tile, green, strip;
    ASSERT_TRUE(tile.LoadFromResource("IDB_GTILE3"));
    ASSERT_TRUE(green.LoadFromResource("IDB_DKGREEN2"));
    ASSERT_TRUE(strip.LoadFromResource("IDB_SLTBTN"));
    for (int y = 0; y < 220; y += tile.GetHeight())
        for (int x = 0; x < 600; x += tile.GetWidth())
            tile.Draw(dc.get(), x, y);
    dc->FillSolidRect(20, 64, 300, 140, kPage);
    for (int y = 64; y < 104; y += green.GetHeight())
        for (int x = 340; x < 580; x += green.GetWidth())
            green.Draw(dc.get(), x, y);

    // The strip's five images with labels as the buttons draw them: Arial
    // 8 points bold, light text, white while hot.
    CFont label;
    ASSERT_TRUE(label.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc->SelectObject(&label);
    dc->SetBkMode(TRANSPARENT);
    const int w = strip.GetWidth(), h = strip.GetHeight() / 5;
    const char* labels[5] = {"Continue", "Pressed", "Add State", "Open", "Delete"};
    for (int i = 0; i < 5; ++i) {
        const int x = 20 + i * (w + 16), y = 20;
        strip.Blt(dc.get(), x, y, w, h, 0, i * h);
        dc->SetTextColor(i == 2 ? RGB(255, 255, 255) : RGB(230, 228, 220));
        CRect r(x, y, x + w, y + h);
        dc->DrawText(labels[i], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Two buttons on the page, as a dialog shows them.
    for (int i = 0; i < 2; ++i) {
        const int x = 60 + i * (w + 20), y = 160;
        strip.Blt(dc.get(), x, y, w, h, 0, 0);
        dc->SetTextColor(RGB(230, 228, 220));
        CRect r(x, y, x + w, y + h);
        dc->DrawText(i ? "Cancel" : "OK", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // The tree pictures as a tree shows them (white left out) on the page,
    // and four times as large on white below.
    for (size_t i = 0; i < std::size(kTreePictures); ++i) {
        CDIBitmap picture;
        ASSERT_TRUE(picture.LoadFromResource(kTreePictures[i]));
        picture.SetTransparentColor(kMask);
        picture.DrawTransparent(dc.get(), 40 + static_cast<int>(i) * 26, 100);
        const CImageBuffer* img = FindBitmapResource(kTreePictures[i]);
        dc->StretchBltImage(12 + static_cast<int>(i) * 82, 240, 64, 60, *img, 0, 0, 16, 15, SRCCOPY);
    }
    EXPECT_TRUE(SaveToGallery(sheet, "kit-artwork.png"));
}

// Bitmap and cursor resources: the compiled-in set and the lookup rules.
#include <gtest/gtest.h>

#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/Resources.h"
#include "tests/platform/gdi/GdiTestSupport.h"

// Looks up bitmaps and cursors first in the built-in set and then in a table registered at run
// time, checking sizes, sample pixels and hot spots. Names match without regard to case, and a
// repeated lookup returns the same image object. Bitmaps and cursors are searched separately, and
// a miss or undecodable data gives a null pointer.
TEST(GdiResources, CompiledInArtwork)
{
    const CCursorResource* hand = FindCursorResource(310);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->image.Size(), CSize(32, 32));
    EXPECT_EQ(hand->mask.Size(), CSize(32, 32));
    EXPECT_EQ(hand->hotspot, CPoint(6, 0));
    // The fingertip is drawn; the corner shows the screen through.
    EXPECT_EQ(hand->mask.Pixel(6, 0), RGB(0, 0, 0));
    // A white mask over a black picture leaves the screen unchanged, so both pixels are needed for
    // a transparent corner.
    EXPECT_EQ(hand->mask.Pixel(31, 31), RGB(255, 255, 255));
    EXPECT_EQ(hand->image.Pixel(31, 31), RGB(0, 0, 0));

    const CImageBuffer* strip = FindBitmapResource("IDB_SAMPLESTRIP");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Size(), CSize(24, 96));
    EXPECT_EQ(FindBitmapResource("idb_samplestrip"), strip);
    const CImageBuffer* tile = FindBitmapResource("IDB_SAMPLETILE");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Pixel(1, 0), RGB(49, 81, 81));
    EXPECT_EQ(tile->Pixel(0, 0), RGB(66, 107, 99));

    EXPECT_EQ(FindBitmapResource("IDB_NOSUCH"), nullptr);
    EXPECT_EQ(FindBitmapResource(310u), nullptr);  // a cursor, not a bitmap
    EXPECT_EQ(FindCursorResource(311), nullptr);

    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap("IDB_SAMPLETILE"));
    EXPECT_EQ(bitmap.GetSize(), CSize(16, 16));
    CBitmap missing;
    // A failed load leaves the object uncreated.
    EXPECT_FALSE(missing.LoadBitmap("IDB_NOSUCH"));
    EXPECT_FALSE(missing.IsCreated());
}

TEST(GdiResources, RegisteredTablesByNameNumberAndHash)
{
    CImageBuffer img(3, 2);
    img.Fill(RGB(10, 20, 30));
    // Static, so the table's pointers into these bytes stay valid after the test returns.
    static const std::vector<BYTE> bmp = EncodeBmp(img, 24);
    // A BMP file starts with a 14-byte header and a 40-byte one, so 30 bytes end inside the
    // second, before any pixel.
    static const std::vector<BYTE> broken(bmp.begin(), bmp.begin() + 30);
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 60001, "IDB_TESTONE", bmp.data(), bmp.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_TESTBROKEN", broken.data(), broken.size(), 0, 0},
        {ResourceEntry::Cursor, 60002, nullptr, bmp.data(), bmp.size(), 1, 0},
    };
    RegisterResources(table, 3);
    const CImageBuffer* byName = FindBitmapResource("IDB_TestOne");
    ASSERT_NE(byName, nullptr);
    // Twenty-four bits hold the three channels in full, so encoding and decoding give back an
    // equal image.
    EXPECT_EQ(*byName, img);
    EXPECT_EQ(FindBitmapResource(60001u), byName);
    EXPECT_EQ(FindBitmapResource("#60001"), byName);
    // After the # the whole text must be a number; the valid digits before the x do not count.
    EXPECT_EQ(FindBitmapResource("#6000x"), nullptr);
    // A damaged resource is simply not there.
    EXPECT_EQ(FindBitmapResource("IDB_TESTBROKEN"), nullptr);
    const unsigned char* data = nullptr;
    size_t size = 0;
    EXPECT_TRUE(FindBitmapResourceData("IDB_TESTONE", &data, &size));
    EXPECT_EQ(size, bmp.size());
    // A cursor is its picture over its mask: 2 rows give a 1-row cursor.
    const CCursorResource* cursor = FindCursorResource(60002);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->image.Size(), CSize(3, 1));
    // Comes from the last two values of the table entry, 1 and 0.
    EXPECT_EQ(cursor->hotspot, CPoint(1, 0));
}

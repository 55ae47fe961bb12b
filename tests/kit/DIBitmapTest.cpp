// Device-independent bitmaps: loading every depth from files and
// resources, refusing damaged files and places outside the program's own
// folders, and the four copies checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/DIBitmap.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/Resources.h"

namespace {

// Checks CDIBitmap from the stored bytes to the drawn pixels. Helpers build BMP files in memory,
// the fixture writes them into a program folder of the running test, a bitmap loads them by file
// name or from registered resources, and its copies go onto an in-memory canvas that is compared
// with the source image. Framed() and kFramedColours are the shared picture and its colour table,
// so a change to either moves the sizes, indexes and pixels expected further down. SetUp has to
// set the program folder before any load, because relative names are looked up there.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBack = RGB(10, 200, 30);

// Stores the low byte first, as BMP headers and 16-bit pixels need: 0x7C00 becomes 00 7C. There is
// no range check, so at + 1 must lie inside v.
void Put16(std::vector<BYTE>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<BYTE>(x);
    v[at + 1] = static_cast<BYTE>(x >> 8);
}

// The 32-bit partner of Put16, also low byte first: 54 is stored as 36 00 00 00. The caller must
// leave four bytes from at onwards.
void Put32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<size_t>(i)] = static_cast<BYTE>(x >> (8 * i));
}

// 5 by 4: a key-colour frame around a block of three colours, so edges,
// corners and inner pixels all differ.
CImageBuffer Framed()
{
    CImageBuffer img(5, 4);
    img.Fill(kKey);
    // The index (x + y) % 3 makes row 1 black, red, blue and row 2 red, blue, black, for x from 1
    // to 3. The blue at (2, 2) is then replaced by the key colour.
    const COLORREF inner[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 4; ++x)
            img.SetPixel(x, y, inner[(x + y) % 3]);
    // One key pixel inside and one opaque pixel on the edge.
    img.SetPixel(2, 2, kKey);
    img.SetPixel(4, 0, RGB(255, 255, 0));
    return img;
}

// Keeps the order of the colours, so entry i of the table is colours[i]. RGBQUAD holds blue first,
// hence the reversed order of the three getters; the last byte is reserved and stays 0.
std::vector<RGBQUAD> TableOf(const std::vector<COLORREF>& colours)
{
    std::vector<RGBQUAD> t;
    for (COLORREF c : colours)
        t.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return t;
}

// Lists each colour that Framed() uses. Its five entries make the 20-byte table counted in the
// damaged-file test, and the palette test compares entry by entry, so both length and order
// matter.
const std::vector<COLORREF> kFramedColours = {kKey, RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 255, 0)};

// A 16-bit (5-5-5) file of 2 by 1: pure red, then pure blue.
std::vector<BYTE> SixteenBitFile()
{
    // One row of two 16-bit pixels is exactly 4 bytes, which already meets the four-byte row
    // alignment, so no padding is added. Fields not set below stay zero, among them the
    // compression at offset 30, and zero there means plain 5-5-5 pixels.
    std::vector<BYTE> f(14 + 40 + 4, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    // Pixels start at 54, which is 14 + 40: no colour table or channel masks lie between the
    // header and the pixels.
    Put32(f, 10, 54);
    Put32(f, 14, 40);
    Put32(f, 18, 2);
    Put32(f, 22, 1);
    Put16(f, 26, 1);
    Put16(f, 28, 16);
    // Red takes bits 10 to 14 and blue bits 0 to 4, so both pixels hold the full value 31 in one
    // channel. The depth test expects that 31 to widen to 255.
    Put16(f, 54, 0x7C00);
    Put16(f, 56, 0x001F);
    return f;
}

// Gives each test its own folder tree, with the program folder one level below m_root. That leaves
// room beside it for files that exist but lie outside the program folder.
class DIBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("VELTRA_TEST_TMP");
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the name of the running test, for example dib.CopiesPixelByPixel, so
        // tests of this fixture do not overwrite each other's files.
        m_root = JoinPath(root ? root : "/tmp", CString("dib.") + info->name());
        m_program = JoinPath(m_root, "program");
        // m_root is not created separately, so this call has to make the missing parent as well. A
        // failed assertion in SetUp keeps the test body from running without its folder.
        ASSERT_TRUE(CreateFolder(m_program, 0700, true));
        SetProgramFolderForTests(m_program);
    }
    // The program folder is process-wide state, so it is replaced here; otherwise later tests
    // would look names up in this test's folder. The files themselves stay on disk.
    void TearDown() override { SetProgramFolderForTests(CString()); }

    // Returns the full path, for tests that load by absolute name. A name may contain a subfolder,
    // but that folder must exist already, since an output stream does not create one. An empty
    // vector gives a file of zero bytes.
    CString Write(const CString& folder, const char* name, const std::vector<BYTE>& bytes)
    {
        const CString path = JoinPath(folder, name);
        // Truncation matters because damaged.bmp is written again and again with different
        // lengths, and the tail of a longer version must not survive. The stream closes when the
        // function returns, so the file can be loaded straight away.
        std::ofstream out(ToSystemPath(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    CString WriteProgramFile(const char* name, const std::vector<BYTE>& bytes) { return Write(m_program, name, bytes); }

    // The state demanded after every failed load: no size, no colours, no palette. With a size of
    // 0 by 0 even (0, 0) lies outside the image, and points outside count as key colour.
    static void ExpectEmpty(const CDIBitmap& b)
    {
        EXPECT_FALSE(b.IsLoaded());
        EXPECT_EQ(b.GetWidth(), 0);
        EXPECT_EQ(b.GetHeight(), 0);
        EXPECT_EQ(b.GetColorCount(), 0);
        EXPECT_EQ(b.GetPalette(), nullptr);
        EXPECT_TRUE(b.IsKeyColorAt(0, 0));
    }

    CString m_root;
    CString m_program;
};

// Draws with the copy given onto a kBack canvas at (2, 3); answers the canvas.
template <class F>
CImageBuffer DrawOnCanvas(F draw, int w = 12, int h = 10)
{
    CImageBuffer canvas(w, h);
    // kBack occurs in none of the pictures drawn here, so a canvas pixel of that colour was left
    // alone by the copy.
    canvas.Fill(kBack);
    // The DC draws straight into canvas, which must outlive it; being declared later, dc is
    // destroyed first.
    auto dc = CDC::ForImage(canvas);
    draw(dc.get());
    return canvas;
}

}  // namespace

TEST_F(DIBitmapTest, LoadsEveryDepthFromFiles)
{
    const CImageBuffer img = Framed();
    struct Case {
        int bits;
        int colorCount;
        bool palette;
    };
    // Only the 8-bit image is expected to offer a palette. The 4-bit one has a table of 16 colours
    // but no palette, and 24 and 32 bits have neither.
    const Case cases[] = {{4, 16, false}, {8, 256, true}, {24, 0, false}, {32, 0, false}};
    for (const Case& c : cases) {
        const std::vector<BYTE> file = EncodeBmp(img, c.bits, c.bits <= 8 ? TableOf(kFramedColours) : std::vector<RGBQUAD>{});
        WriteProgramFile("picture.bmp", file);
        CDIBitmap b;
        ASSERT_TRUE(b.LoadFromFile("picture.bmp")) << c.bits;
        EXPECT_EQ(b.GetWidth(), 5);
        EXPECT_EQ(b.GetHeight(), 4);
        // The count follows the depth and not the stored table: the 4-bit and 8-bit files are
        // encoded from five colours, yet 16 and 256 are expected.
        EXPECT_EQ(b.GetColorCount(), c.colorCount) << c.bits;
        EXPECT_EQ(b.GetPalette() != nullptr, c.palette) << c.bits;
        // GetColorTableSize wants the image header, so the 14 bytes of the file header are
        // skipped.
        EXPECT_EQ(CDIBitmap::GetColorTableSize(file.data() + 14, file.size() - 14), c.colorCount);
        // The canvas is exactly as large as the image, so one comparison covers every pixel. Draw
        // is the opaque copy, so the key-coloured pixels must arrive too.
        const CImageBuffer drawn = DrawOnCanvas([&](CDC* dc) { b.Draw(dc, 0, 0); }, 5, 4);
        EXPECT_EQ(drawn, img) << c.bits;
    }

    // One bit per pixel: black and white.
    CImageBuffer mono(9, 2);
    // Nine pixels need a second byte in each row. The black pixel at (8, 1) is the first bit of
    // that byte, and with the one at (0, 0) it also shows whether rows or bits come out reversed.
    mono.Fill(RGB(255, 255, 255));
    mono.SetPixel(0, 0, RGB(0, 0, 0));
    mono.SetPixel(8, 1, RGB(0, 0, 0));
    WriteProgramFile("mono.bmp", EncodeBmp(mono, 1, TableOf({RGB(0, 0, 0), RGB(255, 255, 255)})));
    CDIBitmap m;
    ASSERT_TRUE(m.LoadFromFile("mono.bmp"));
    EXPECT_EQ(m.GetColorCount(), 2);
    EXPECT_EQ(m.GetPalette(), nullptr);
    EXPECT_EQ(DrawOnCanvas([&](CDC* dc) { m.Draw(dc, 0, 0); }, 9, 2), mono);

    // Sixteen bits per pixel, 5-5-5.
    WriteProgramFile("sixteen.bmp", SixteenBitFile());
    CDIBitmap s;
    ASSERT_TRUE(s.LoadFromFile("sixteen.bmp"));
    EXPECT_EQ(s.GetColorCount(), 0);
    const CImageBuffer sixteen = DrawOnCanvas([&](CDC* dc) { s.Draw(dc, 0, 0); }, 2, 1);
    EXPECT_EQ(sixteen.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(sixteen.Pixel(1, 0), RGB(0, 0, 255));
}

TEST_F(DIBitmapTest, PaletteOfA256ColourImageHoldsItsTable)
{
    WriteProgramFile("eight.bmp", EncodeBmp(Framed(), 8, TableOf(kFramedColours)));
    CDIBitmap b;
    ASSERT_TRUE(b.LoadFromFile("eight.bmp"));
    CPalette* palette = b.GetPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->GetEntryCount(), 256);
    PALETTEENTRY e[256];
    ASSERT_EQ(palette->GetPaletteEntries(0, 256, e), 256u);
    // File tables store blue first and palette entries red first. The pure red and pure blue
    // entries would show a mix-up that the key colour, with equal red and blue, would hide.
    for (size_t i = 0; i < kFramedColours.size(); ++i) {
        EXPECT_EQ(RGB(e[i].peRed, e[i].peGreen, e[i].peBlue), kFramedColours[i]) << i;
        EXPECT_EQ(e[i].peFlags, 0);
    }
    // The short table's remaining entries are black.
    EXPECT_EQ(RGB(e[255].peRed, e[255].peGreen, e[255].peBlue), RGB(0, 0, 0));
}

TEST_F(DIBitmapTest, NamesOutsideTheProgramsFoldersAreRefused)
{
    // The same valid image is written to every place, so where a load of an existing file is
    // refused, its location is the reason and not its contents.
    const std::vector<BYTE> file = EncodeBmp(Framed(), 24);
    WriteProgramFile("logo.bmp", file);
    CreateFolder(JoinPath(m_program, "images"));
    const CString nested = WriteProgramFile("images/flag.bmp", file);
    const CString elsewhere = JoinPath(m_root, "elsewhere");
    CreateFolder(elsewhere);
    const CString outside = Write(elsewhere, "outside.bmp", file);
    const CString inData = Write(DataFolder(), "saved.bmp", file);

    struct Case {
        CString name;
        bool loads;
    };
    // What counts is where the name ends up, not whether it contains dots: images/../logo.bmp
    // stays inside the program folder and loads, while images/../../elsewhere/outside.bmp climbs
    // out and is refused although the file exists. Relative names start at the program folder, and
    // upper case must find the lower-case files.
    const Case cases[] = {
        {"logo.bmp", true},
        {"LOGO.BMP", true},                       // page image names come upper-cased
        {"IMAGES/FLAG.BMP", true},
        {nested, true},                           // absolute, inside the program folder
        {inData, true},                           // absolute, inside the data folder
        {m_program + "/images/../logo.bmp", true},
        {outside, false},
        {m_program + "/../elsewhere/outside.bmp", false},
        {"../elsewhere/outside.bmp", false},
        {"images/../../elsewhere/outside.bmp", false},
        {"missing.bmp", false},
        {"images", false},                        // a folder
        {"", false},
    };
    for (const Case& c : cases) {
        CDIBitmap b;
        // The comparison with FALSE turns the BOOL into a bool, so that any nonzero answer equals
        // true.
        EXPECT_EQ(b.LoadFromFile(c.name) != FALSE, c.loads) << c.name.c_str();
        EXPECT_EQ(b.IsLoaded() != FALSE, c.loads) << c.name.c_str();
    }
    CDIBitmap none;
    EXPECT_FALSE(none.LoadFromFile(nullptr));
}

TEST_F(DIBitmapTest, ShortAndDamagedFilesFailAndLeaveTheBitmapEmpty)
{
    const std::vector<BYTE> good = EncodeBmp(Framed(), 8, TableOf(kFramedColours));
    // 14 file header + 40 info header + 5 * 4 table, then 4 rows of 8 bytes.
    ASSERT_EQ(good.size(), 14u + 40u + 20u + 32u);
    auto cut = [&](size_t n) { return std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(n)); };
    // Works on a fresh copy of the good file for each case, so every damaged file differs from it
    // only by the one change passed in.
    auto with = [&](auto change) {
        std::vector<BYTE> f = good;
        change(f);
        return f;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> file;
    };
    // The patched offsets are 10 for the pixel offset, 14 header size, 18 width, 22 height, 28 bit
    // count, 30 compression and 46 colours used. Each value breaks one limit of the 106-byte file:
    // a 124-byte header would end at 138, 256 table entries need 1024 bytes, 1000 entries exceed
    // the 256 of 8 bits, and 400 rows need 3200 bytes where 32 exist.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the file header", cut(10)},
        {"file header only", cut(14)},
        {"image header cut short", cut(14 + 20)},
        {"colour table cut short", cut(14 + 40 + 10)},
        {"last row missing", cut(good.size() - 8)},
        {"one byte short", cut(good.size() - 1)},
        {"not a BMP", with([](std::vector<BYTE>& f) { f[0] = 'X'; })},
        {"unknown header size", with([](std::vector<BYTE>& f) { Put32(f, 14, 200); })},
        {"header larger than the file", with([](std::vector<BYTE>& f) { Put32(f, 14, 124); })},
        {"colour table larger than the depth allows", with([](std::vector<BYTE>& f) { Put32(f, 46, 1000); })},
        {"colour table past the end", with([](std::vector<BYTE>& f) { Put32(f, 46, 256); })},
        {"pixel offset past the end", with([](std::vector<BYTE>& f) { Put32(f, 10, 100000); })},
        {"pixel offset inside the header", with([](std::vector<BYTE>& f) { Put32(f, 10, 20); })},
        {"pixels past the end by their size", with([](std::vector<BYTE>& f) { Put32(f, 22, 400); })},
        {"huge width", with([](std::vector<BYTE>& f) { Put32(f, 18, 0x7FFFFFFF); })},
        {"zero width", with([](std::vector<BYTE>& f) { Put32(f, 18, 0); })},
        {"odd bit count", with([](std::vector<BYTE>& f) { Put16(f, 28, 7); })},
        {"compressed", with([](std::vector<BYTE>& f) { Put32(f, 30, BI_RLE8); })},
    };
    for (const Case& c : cases) {
        WriteProgramFile("damaged.bmp", c.file);
        CDIBitmap b;
        // A good image first, so that the failed load must also release it.
        WriteProgramFile("good.bmp", good);
        ASSERT_TRUE(b.LoadFromFile("good.bmp"));
        EXPECT_FALSE(b.LoadFromFile("damaged.bmp")) << c.what;
        ExpectEmpty(b);
        // Drawing what failed to load draws nothing.
        const CImageBuffer drawn = DrawOnCanvas([&](CDC* dc) {
            b.Draw(dc, 0, 0);
            b.DrawTransparent(dc, 0, 0);
            b.BltKeyToWhite(dc, 0, 0, 5, 4, 0, 0);
            b.BltCopy(dc, 0, 0, 5, 4, 0, 0);
        });
        CImageBuffer untouched(12, 10);
        untouched.Fill(kBack);
        EXPECT_EQ(drawn, untouched) << c.what;
    }
}

TEST_F(DIBitmapTest, UnreadableFileFails)
{
    WriteProgramFile("locked.bmp", EncodeBmp(Framed(), 24));
    // The file on disk is a valid image, so the load can fail only through this fault. The name
    // check limits it to locked.bmp, and the scope object has to stay alive until the load has
    // been tried.
    CFileFaultScope faults([](FileFault op, const CString& path) {
        return (op == FileFault::openRead || op == FileFault::read) && PathFileName(path) == "locked.bmp";
    });
    CDIBitmap b;
    EXPECT_FALSE(b.LoadFromFile("locked.bmp"));
    ExpectEmpty(b);
}

TEST_F(DIBitmapTest, ResourcesByNameAndNumber)
{
    // The resource table keeps bare pointers into these vectors, and the test does not withdraw
    // the registration when it ends. Static storage keeps the bytes valid for the rest of the run.
    static const std::vector<BYTE> framed = EncodeBmp(Framed(), 8, TableOf(kFramedColours));
    static const std::vector<BYTE> plain = EncodeBmp(Framed(), 24);
    // 40 bytes hold the 14-byte file header and only 26 of the 40 bytes of the image header.
    static const std::vector<BYTE> broken(plain.begin(), plain.begin() + 40);
    // One entry has both a number and a name, one only a number and one only a name, so each kind
    // of lookup is met. The count passed to RegisterResources must match the number of entries.
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 61001, "IDB_KITFRAMED", framed.data(), framed.size(), 0, 0},
        {ResourceEntry::Bitmap, 61002, nullptr, plain.data(), plain.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_KITBROKEN", broken.data(), broken.size(), 0, 0},
    };
    RegisterResources(table, 3);

    CDIBitmap b;
    // The lower-case spelling must find the upper-case resource name.
    ASSERT_TRUE(b.LoadFromResource("idb_kitframed"));
    EXPECT_EQ(b.GetColorCount(), 256);
    EXPECT_NE(b.GetPalette(), nullptr);
    // Loading another image first releases everything of the first.
    ASSERT_TRUE(b.LoadFromResource(61002u));
    EXPECT_EQ(b.GetColorCount(), 0);
    EXPECT_EQ(b.GetPalette(), nullptr);
    EXPECT_EQ(DrawOnCanvas([&](CDC* dc) { b.Draw(dc, 0, 0); }, 5, 4), Framed());
    // A string of # and digits means the resource number, so this reaches the first entry again,
    // with its palette.
    ASSERT_TRUE(b.LoadFromResource("#61001"));
    EXPECT_NE(b.GetPalette(), nullptr);

    // The bitmap still holds the framed image here, so the emptiness checked next also proves that
    // a failed resource load releases the earlier image.
    EXPECT_FALSE(b.LoadFromResource("IDB_KITBROKEN"));
    ExpectEmpty(b);
    EXPECT_FALSE(b.LoadFromResource("IDB_NOSUCHPICTURE"));
    EXPECT_FALSE(b.LoadFromResource(static_cast<LPCTSTR>(nullptr)));
    EXPECT_FALSE(b.LoadFromResource(61999u));
    ExpectEmpty(b);
}

TEST_F(DIBitmapTest, KeyColourAtTheEdges)
{
    WriteProgramFile("framed.bmp", EncodeBmp(Framed(), 24));
    CDIBitmap b;
    ASSERT_TRUE(b.LoadFromFile("framed.bmp"));
    struct Case {
        int x, y;
        bool key;
    };
    // The image is 5 by 4, so x = 5 and y = 4 are the first positions outside. Every outside point
    // counts as key colour, however far away.
    const Case cases[] = {
        {-1, 0, true}, {0, -1, true}, {5, 0, true}, {0, 4, true}, {5, 4, true}, {-100000, 2, true},
        {0, 0, true},  {4, 3, true},  {2, 2, true},  // key pixels: corners and the inner hole
        {1, 1, false}, {3, 2, false}, {4, 0, false},  // drawn pixels, one on the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.IsKeyColorAt(c.x, c.y) != FALSE, c.key) << c.x << "," << c.y;

    // Another key: only the low 24 bits count.
    b.SetTransparentColor(0x7F000000u | RGB(255, 0, 0));
    EXPECT_EQ(b.GetTransparentColor(), RGB(255, 0, 0));
    // The frame is no longer the key once red has taken its place, so the corner now counts as a
    // drawn pixel.
    EXPECT_FALSE(b.IsKeyColorAt(0, 0));
    EXPECT_EQ(b.IsKeyColorAt(1, 1) != FALSE, Framed().Pixel(1, 1) == RGB(255, 0, 0));
}

TEST_F(DIBitmapTest, CopiesPixelByPixel)
{
    const CImageBuffer img = Framed();
    WriteProgramFile("framed.bmp", EncodeBmp(img, 24));
    CDIBitmap b;
    ASSERT_TRUE(b.LoadFromFile("framed.bmp"));

    // What each copy of the whole image at (2, 3) must give at a canvas pixel.
    auto expectAll = [&](const CImageBuffer& canvas, auto want, const char* what) {
        // A failed ASSERT inside the lambda leaves only the lambda, so the other copies are still
        // checked after one goes wrong.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const bool inside = x >= 2 && x < 7 && y >= 3 && y < 7;
                // Canvas pixel (4, 5) maps to image pixel (2, 2), the inner key pixel: the opaque
                // copies must give the key colour there, the transparent one kBack and the
                // key-to-white one white.
                const COLORREF expected = inside ? want(img.Pixel(x - 2, y - 3)) : kBack;
                ASSERT_EQ(canvas.Pixel(x, y), expected) << what << " at " << x << "," << y;
            }
    };
    auto same = [](COLORREF c) { return c; };
    expectAll(DrawOnCanvas([&](CDC* dc) { b.Draw(dc, 2, 3); }), same, "Draw");
    expectAll(DrawOnCanvas([&](CDC* dc) { b.DrawWhole(dc, 2, 3); }), same, "DrawWhole");
    expectAll(DrawOnCanvas([&](CDC* dc) { b.BltCopy(dc, 2, 3, 5, 4, 0, 0); }), same, "BltCopy");
    expectAll(DrawOnCanvas([&](CDC* dc) { b.DrawTransparent(dc, 2, 3); }),
              [](COLORREF c) { return c == kKey ? kBack : c; }, "DrawTransparent");
    expectAll(DrawOnCanvas([&](CDC* dc) { b.BltKeyToWhite(dc, 2, 3, 5, 4, 0, 0); }),
              [](COLORREF c) { return c == kKey ? RGB(255, 255, 255) : c; }, "BltKeyToWhite");

    // Parts of the image: source (1, 1), 3 by 2, drawn at (0, 0).
    auto expectPart = [&](const CImageBuffer& canvas, auto want, const char* what) {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                // The part starts at image pixel (1, 1), so canvas (1, 1) shows the key pixel at
                // (2, 2). The partial copies thus meet the key colour as well.
                const bool inside = x < 3 && y < 2;
                const COLORREF expected = inside ? want(img.Pixel(x + 1, y + 1)) : kBack;
                ASSERT_EQ(canvas.Pixel(x, y), expected) << what << " at " << x << "," << y;
            }
    };
    expectPart(DrawOnCanvas([&](CDC* dc) { b.Blt(dc, 0, 0, 3, 2, 1, 1); }), same, "Blt part");
    expectPart(DrawOnCanvas([&](CDC* dc) { b.BltCopy(dc, 0, 0, 3, 2, 1, 1); }), same, "BltCopy part");
    expectPart(DrawOnCanvas([&](CDC* dc) { b.BltTransparent(dc, 0, 0, 3, 2, 1, 1); }),
               [](COLORREF c) { return c == kKey ? kBack : c; }, "BltTransparent part");
    expectPart(DrawOnCanvas([&](CDC* dc) { b.BltKeyToWhite(dc, 0, 0, 3, 2, 1, 1); }),
               [](COLORREF c) { return c == kKey ? RGB(255, 255, 255) : c; }, "BltKeyToWhite part");
    // Key to white turns only the part white: the bitmap itself keeps its key.
    EXPECT_TRUE(b.IsKeyColorAt(2, 2));

    // A part reaching past the image draws only what the image has.
    const CImageBuffer past = DrawOnCanvas([&](CDC* dc) { b.BltTransparent(dc, 0, 0, 10, 10, 3, 2); });
    // From (3, 2) only two columns and two rows of the image remain, although 10 by 10 was asked
    // for. Canvas (2, 0) and (0, 2) are therefore the first pixels that must stay background.
    EXPECT_EQ(past.Pixel(0, 0), img.Pixel(3, 2));
    EXPECT_EQ(past.Pixel(2, 0), kBack);
    EXPECT_EQ(past.Pixel(0, 2), kBack);

    // A new key colour is honoured by the next transparent copy.
    b.SetTransparentColor(RGB(255, 0, 0));
    // The earlier transparent copy ran with the old key, so anything prepared for it must not be
    // reused: the frame now has to be drawn, and the red pixels at (2, 1) and (1, 2) left out.
    expectAll(DrawOnCanvas([&](CDC* dc) { b.DrawTransparent(dc, 2, 3); }),
              [](COLORREF c) { return c == RGB(255, 0, 0) ? kBack : c; }, "DrawTransparent red key");
}

TEST_F(DIBitmapTest, TransparentCopyNeverReadsTheDestination)
{
    // A larger shape: a disc on the key colour.
    CImageBuffer img(40, 30);
    img.Fill(kKey);
    // The disc covers x from 9 to 31 and y from 4 to 26, clear of the image edges. Its blue is
    // fixed at 100, so no disc pixel can equal the key colour, and x * 6 and y * 8 stay below 256.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x - 20) * (x - 20) + (y - 15) * (y - 15) < 144)
                img.SetPixel(x, y, RGB(x * 6, y * 8, 100));
    WriteProgramFile("disc.bmp", EncodeBmp(img, 24));
    CDIBitmap b;
    ASSERT_TRUE(b.LoadFromFile("disc.bmp"));

    // A recording DC stands for a printer: it cannot be read. Every call
    // made on it is a plain copy from the image, and the copies cover
    // exactly the pixels that are not of the key colour, each once.
    auto dc = CDC::Recording(CSize(100, 100));
    b.DrawTransparent(dc.get(), 7, 9);
    // One counter for each image pixel, raised whenever a recorded copy includes it. A gap shows
    // as 0 and an overlap as 2.
    std::vector<int> covered(40 * 30, 0);
    for (const CDrawCall& call : dc->RecordedCalls()) {
        if (call.name != "BitBlt")
            continue;
        // The arguments are target x and y, width, height, source x and y, and the raster
        // operation. Taking 7 and 9 off the target must give the source position, or a piece would
        // land in the wrong place.
        ASSERT_EQ(call.args.size(), 7u);
        EXPECT_EQ(static_cast<DWORD>(call.args[6]), SRCCOPY);
        const LONG sx = call.args[4], sy = call.args[5];
        EXPECT_EQ(call.args[0] - 7, sx);
        EXPECT_EQ(call.args[1] - 9, sy);
        for (LONG y = sy; y < sy + call.args[3]; ++y)
            for (LONG x = sx; x < sx + call.args[2]; ++x)
                ++covered[static_cast<size_t>(y * 40 + x)];
    }
    // Besides the copies only selecting calls may appear, so reading pixels back or any other kind
    // of drawing fails here.
    for (const CDrawCall& call : dc->RecordedCalls())
        EXPECT_TRUE(call.name == "BitBlt" || call.name.Left(6) == "Select") << call.ToString().c_str();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(covered[static_cast<size_t>(y * 40 + x)], img.Pixel(x, y) == kKey ? 0 : 1) << x << "," << y;
}

TEST_F(DIBitmapTest, HeldPaletteIsLeftAloneWhileDrawing)
{
    WriteProgramFile("eight.bmp", EncodeBmp(Framed(), 8, TableOf(kFramedColours)));
    CDIBitmap b;
    ASSERT_TRUE(b.LoadFromFile("eight.bmp"));
    CPalette* image = b.GetPalette();
    ASSERT_NE(image, nullptr);

    CImageBuffer canvas(8, 8);
    auto dc = CDC::ForImage(canvas);
    CPalette other;
    LOGPALETTE one;
    one.palNumEntries = 1;
    ASSERT_TRUE(other.CreatePalette(&one));
    // Puts a known palette into the DC first, so that restoring the previous one can be told from
    // leaving the image palette in.
    dc->SelectPalette(&other, FALSE);
    // The palette in a DC is seen by selecting the same one again.
    auto current = [&]() {
        // SelectPalette returns the palette it replaces. Putting that one back straight away
        // leaves the DC as it was, so the check does not disturb what it measures.
        CPalette* p = dc->SelectPalette(&other, FALSE);
        dc->SelectPalette(p, FALSE);
        return p;
    };

    // Each copy puts the image palette in and the previous one back.
    b.Draw(dc.get(), 0, 0);
    b.DrawTransparent(dc.get(), 0, 0);
    EXPECT_EQ(current(), &other);

    b.SetPaletteSelected(dc.get(), TRUE);
    EXPECT_TRUE(b.IsPaletteSelected());
    EXPECT_EQ(current(), image);
    // With the palette held the copies leave it where it is.
    b.Draw(dc.get(), 0, 0);
    b.BltKeyToWhite(dc.get(), 0, 0, 5, 4, 0, 0);
    EXPECT_EQ(current(), image);
    // Holding it again changes nothing; letting go restores the previous.
    b.SetPaletteSelected(dc.get(), TRUE);
    // Releasing must bring back the palette from before the first hold. Had the second hold stored
    // the DC's palette again, the image palette would have been remembered as the previous one and
    // would stay selected.
    b.SelectPalette(dc.get(), FALSE);
    EXPECT_FALSE(b.IsPaletteSelected());
    EXPECT_EQ(current(), &other);
    b.SelectPalette(dc.get(), FALSE);
    EXPECT_EQ(current(), &other);

    // Without a palette only the flag changes.
    WriteProgramFile("true.bmp", EncodeBmp(Framed(), 24));
    ASSERT_TRUE(b.LoadFromFile("true.bmp"));
    EXPECT_FALSE(b.IsPaletteSelected());
    b.SetPaletteSelected(dc.get(), TRUE);
    EXPECT_TRUE(b.IsPaletteSelected());
    EXPECT_EQ(current(), &other);
}

TEST(DIBitmapColorTable, SizeByDepthAndShortData)
{
    // bitsAt is the offset of the 16-bit bit count within a header of the given size.
    struct Case {
        uint32_t header;
        size_t bitsAt;
        uint16_t bits;
        int size;
    };
    // The 12-byte header has 16-bit width and height, which puts the bit count at 4 + 2 + 2 + 2 =
    // 10. In the 40-byte and 124-byte headers both are 32 bits wide, so it sits at 4 + 4 + 4 + 2 =
    // 14.
    const Case cases[] = {{40, 14, 1, 2},  {40, 14, 4, 16}, {40, 14, 8, 256}, {40, 14, 16, 0},
                          {40, 14, 24, 0}, {40, 14, 32, 0}, {12, 10, 8, 256}, {124, 14, 4, 16}};
    for (const Case& c : cases) {
        // The zero fill leaves the colours-used field of the longer headers at 0, which stands for
        // the full table of the depth.
        std::vector<BYTE> h(c.header, 0);
        Put32(h, 0, c.header);
        Put16(h, c.bitsAt, c.bits);
        EXPECT_EQ(CDIBitmap::GetColorTableSize(h.data(), h.size()), c.size) << c.header << "/" << c.bits;
        // Cut before the bit count: nothing can be told.
        EXPECT_EQ(CDIBitmap::GetColorTableSize(h.data(), c.bitsAt + 1), 0);
    }
    EXPECT_EQ(CDIBitmap::GetColorTableSize(nullptr, 40), 0);
}

// Inline pictures: their attributes, where their bitmaps come from (only
// the program's own files and bitmap resources), their sizes as bitmaps
// and as placeholders, how they are drawn and found under a point.
#include <gtest/gtest.h>

#include <fstream>

#include "html/HTMLImage.h"
#include "html/HTMLImageArray.h"
#include "html/HTMLTextRun.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/Resources.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

// An image with no TRANSPCOLOR answers this same colour from GetTransparentColor, which
// AttributesOfTheTag checks.
constexpr COLORREF kKey = RGB(255, 0, 255);
// The same colour as the "#0000C8" of TransparentPicturesKeyTheirBitmap, since hex C8 is 200; the
// two have to change together.
constexpr COLORREF kInk = RGB(0, 0, 200);

// w by h of ink with a key-colour pixel in the top-left corner.
std::vector<BYTE> Picture(int w, int h)
{
    CImageBuffer img(w, h);
    img.Fill(kInk);
    // Set after the fill, which would paint over it. Tests that look for ink in the top row
    // therefore read a column further right than the picture's first.
    img.SetPixel(0, 0, kKey);
    return EncodeBmp(img, 24);
}

// Bitmap resources of sizes no picture file of these tests has.
void RegisterTestResources()
{
    // Static because the table keeps bare pointers into these vectors, and the registered entries
    // are used long after this function returns. Each size belongs to one source, so the size of a
    // loaded bitmap tells which resource answered.
    static const std::vector<BYTE> mypic = Picture(9, 8);
    static const std::vector<BYTE> arrow = Picture(11, 6);
    static const std::vector<BYTE> whole = Picture(13, 3);
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 0, "MYPIC", mypic.data(), mypic.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "ARROW_UP", arrow.data(), arrow.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_HTMLWHOLE", whole.data(), whole.size(), 0, 0},
    };
    // SetUp calls this before every test, but a static is initialised once per process, so the
    // table is registered a single time. The comma expression only gives the flag a value.
    static const bool once = (RegisterResources(table, 3), true);
    (void)once;
}

// Gives each test its own program folder on disk, with an Icons folder in it, and points the
// loader there. Pictures written below m_program can then be named by a page, while those directly
// in m_root lie outside.
class HtmlImageTest : public HtmlTest {
protected:
    void SetUp() override
    {
        HtmlTest::SetUp();
        RegisterTestResources();
        const char* root = std::getenv("VELTRA_TEST_TMP");
        // The test's name becomes part of the path, so no test of this fixture finds the files of
        // another.
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_root = JoinPath(root ? root : "/tmp", CString("html.") + info->name());
        m_program = JoinPath(m_root, "program");
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // folders. TearDown still runs.
        ASSERT_TRUE(CreateFolder(JoinPath(m_program, "Icons"), 0700, true));
        SetProgramFolderForTests(m_program);
    }
    // Undoes SetUp in reverse order: the program folder first, then the font metrics of the base
    // class.
    void TearDown() override
    {
        SetProgramFolderForTests(CString());
        HtmlTest::TearDown();
    }

    // Writes the bytes over any earlier file and returns the path, so a call can stand where the
    // path is wanted. The folder must exist already. The stream closes on return, so the file is
    // complete before a page loads it.
    CString Write(const CString& path, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(ToSystemPath(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // An image made from attributes and measured in the document.
    std::unique_ptr<CHTMLImage> Measured(std::initializer_list<CHTMLAttribute> attributes)
    {
        // The image refers to the fixture's doc and gives its bitmap name back to that cache when
        // destroyed. As a local of the test body it goes before doc does.
        auto image = std::make_unique<CHTMLImage>(0, Attributes(attributes));
        image->Measure(&doc, m_dc.get(), nullptr, 600);
        return image;
    }

    CString m_root;
    CString m_program;
    // Measuring records into this DC too, so a test that compares calls clears them first.
    std::unique_ptr<CDC> m_dc = CDC::Recording();
};

CSize SizeOf(const CHTMLImage& image)
{
    return CSize(image.GetWidth(), image.GetHeight());
}

}  // namespace

TEST_F(HtmlImageTest, AttributesOfTheTag)
{
    struct HSpace {
        int number;
        int want;
    };
    // The sign is dropped and the result held to 20: -7 gives 7 and 50 gives 20.
    for (const HSpace c : {HSpace{-7, 7}, HSpace{50, 20}, HSpace{20, 20}, HSpace{0, 0}, HSpace{12, 12}}) {
        CHTMLImage image(0, Attributes({{TOKEN_HSPACE, c.number, ""}}));
        EXPECT_EQ(image.GetHSpace(), c.want) << c.number;
    }
    // A missing HSPACE means 5, while an explicit 0 above stays 0.
    EXPECT_EQ(CHTMLImage(0, CHTMLAttributeList()).GetHSpace(), 5);

    struct Align {
        const char* text;
        int want;
    };
    // Words are matched without regard to letter case, and a word that is not known, or none,
    // falls back to 2.
    for (const Align c : {Align{"top", 0}, Align{"Middle", 1}, Align{"absmiddle", 1}, Align{"left", 3},
                          Align{"RIGHT", 4}, Align{"center", 2}, Align{"", 2}}) {
        CHTMLImage image(0, Attributes({{TOKEN_ALIGN, 0, c.text}}));
        EXPECT_EQ(image.GetAlign(), c.want) << c.text;
    }

    struct Width {
        int number;
        const char* text;
        int want;
        BOOL percent;
    };
    // The sign in the text makes a width a percentage, and the number gives its value. A
    // percentage of 0 or above 100 is dropped altogether: "120%" leaves width 0 and no percent
    // flag, not 120 units.
    for (const Width c : {Width{50, "50%", 50, TRUE}, Width{100, "100%", 100, TRUE}, Width{120, "120%", 0, FALSE},
                          Width{0, "0%", 0, FALSE}, Width{30, "30", 30, FALSE}}) {
        CHTMLImage image(0, Attributes({{TOKEN_WIDTH, c.number, c.text}}));
        EXPECT_EQ(image.GetAttrWidth(), c.want) << c.text;
        EXPECT_EQ(image.IsWidthPercent(), c.percent) << c.text;
    }

    struct Map {
        const char* text;
        const char* want;
    };
    // The name is trimmed, loses its leading # and is put in capitals, the form in which the maps
    // of these tests are named. A # with nothing after it is kept as the name.
    for (const Map c : {Map{"#map1", "MAP1"}, Map{" #Nav ", "NAV"}, Map{"#", "#"}, Map{"plain", "PLAIN"}}) {
        CHTMLImage image(0, Attributes({{TOKEN_USEMAP, 0, c.text}}));
        EXPECT_TRUE(image.UsesMap());
        EXPECT_EQ(image.GetMapName(), c.want) << c.text;
    }

    CHTMLImage keyed(3, Attributes({{TOKEN_TRANSPCOLOR, 0, "#00FF00"}, {TOKEN_ISMAP, 0, ""}, {TOKEN_SRC, 0, "a.bmp"},
                                    {TOKEN_ALT, 0, "Alt"}, {TOKEN_TEXT, 0, "Go"}, {TOKEN_HEIGHT, 20, "20"}}));
    EXPECT_TRUE(keyed.IsTransparent());
    // The attribute's colour carries the palette flag, so it differs from plain RGB(0, 255, 0).
    // The bitmap keyed with such a colour reports the plain form, as
    // TransparentPicturesKeyTheirBitmap expects.
    EXPECT_EQ(keyed.GetTransparentColor(), PALETTERGB(0, 255, 0));
    EXPECT_TRUE(keyed.IsMap());
    EXPECT_EQ(keyed.GetPosition(), 3);
    EXPECT_EQ(keyed.GetSrc(), "a.bmp");
    EXPECT_EQ(keyed.GetAlt(), "Alt");
    EXPECT_EQ(keyed.GetText(), "Go");
    EXPECT_EQ(keyed.GetAttrHeight(), 20);
    // A colour that cannot be read leaves the image opaque, whereas TRANSP alone makes it
    // transparent with the default key.
    EXPECT_FALSE(CHTMLImage(0, Attributes({{TOKEN_TRANSPCOLOR, 0, "zz"}})).IsTransparent());
    EXPECT_TRUE(CHTMLImage(0, Attributes({{TOKEN_TRANSP, 1, "1"}})).IsTransparent());
    EXPECT_EQ(CHTMLImage(0, CHTMLAttributeList()).GetTransparentColor(), kKey);
}

TEST_F(HtmlImageTest, PlaceholderSizes)
{
    // Without both sizes, a placeholder with ALT text is 26 plus 6 a character wide: "Hello" gives
    // 26 + 30 = 56, twenty characters 26 + 120 = 146. With no text it is 24 square. A width or
    // height of 0 counts as not given, and a width of 100000 is held to 32767.
    struct Case {
        const char* src;
        const char* alt;
        int width;
        int height;
        CSize want;
        BOOL sized;
    };
    // ALT text in Arial 8 is 11 high and 6 a character here.
    const Case cases[] = {
        {"nothere.bmp", "Hello", 0, 0, CSize(56, 24), FALSE},
        {"nothere.bmp", "", 0, 0, CSize(24, 24), FALSE},
        {"", "Twenty characters!!!", 0, 0, CSize(146, 24), FALSE},
        {"nothere.bmp", "Hello", 10, 10, CSize(10, 10), TRUE},
        {"nothere.bmp", "Hello", 80, 30, CSize(80, 30), TRUE},
        {"nothere.bmp", "", 100000, 10, CSize(32767, 10), TRUE},
        // One size alone does not size a placeholder.
        {"nothere.bmp", "Hi", 100, 0, CSize(38, 24), FALSE},
    };
    for (const Case& c : cases) {
        auto image = Measured({{TOKEN_SRC, 0, c.src}, {TOKEN_ALT, 0, c.alt}, {TOKEN_WIDTH, c.width, ""},
                               {TOKEN_HEIGHT, c.height, ""}});
        EXPECT_TRUE(image->IsPlaceholder()) << c.alt;
        EXPECT_EQ(SizeOf(*image), c.want) << c.alt << " " << c.width << "x" << c.height;
        EXPECT_EQ(image->IsSized(), c.sized) << c.alt;
    }

    // With images off even a picture that exists is a placeholder.
    Write(JoinPath(m_program, "logo.bmp"), Picture(7, 5));
    doc.EnableImages(FALSE);
    auto off = Measured({{TOKEN_SRC, 0, "logo.bmp"}});
    EXPECT_TRUE(off->IsPlaceholder());
    EXPECT_EQ(SizeOf(*off), CSize(24, 24));
    // The empty cache shows that the file was not loaded at all, rather than loaded and left
    // undrawn.
    EXPECT_EQ(doc.GetImageCache().GetSize(), 0);
}

TEST_F(HtmlImageTest, BitmapsShowAtTheirOwnSize)
{
    Write(JoinPath(m_program, "logo.bmp"), Picture(7, 5));
    auto half = Measured({{TOKEN_SRC, 0, "logo.bmp"}, {TOKEN_WIDTH, 50, "50%"}, {TOKEN_HEIGHT, 20, "20"}});
    EXPECT_FALSE(half->IsPlaceholder());
    // Both attributes are there, so the image counts as sized, yet a real bitmap keeps its 7 by 5.
    // The attributes size placeholders only.
    EXPECT_TRUE(half->IsSized());
    EXPECT_EQ(SizeOf(*half), CSize(7, 5));
    auto wide = Measured({{TOKEN_SRC, 0, "logo.bmp"}, {TOKEN_WIDTH, 120, "120%"}});
    EXPECT_EQ(SizeOf(*wide), CSize(7, 5));
    // The same name in another letter case, with a blank after it, is the
    // same cached bitmap.
    BOOL fromCache = FALSE;
    EXPECT_EQ(doc.LoadImage("LOGO.BMP ", &fromCache), half->GetBitmap());
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(doc.GetImageCache().GetSize(), 1);
    EXPECT_EQ(doc.GetImageCache().GetName(0), "LOGO.BMP");
    // Two images and the call above share this entry, yet the count is 1: an answer from the cache
    // adds no reference.
    EXPECT_EQ(doc.GetImageCache().GetEntry(0).refCount, 1);
    EXPECT_EQ(doc.LoadImage("", &fromCache), nullptr);
    // The flag was TRUE from the earlier call, so this shows that a load without a result writes
    // it as well.
    EXPECT_FALSE(fromCache);
}

TEST_F(HtmlImageTest, NamesAreFilesOfTheProgramThenResources)
{
    // 3 by 2 differs from the 11 by 6 of the ARROW_UP resource, so the size tells the file from
    // the resource of the same stem. "arrow_up" without extension gives 11 by 6 even though this
    // file exists.
    Write(JoinPath(m_program, "Icons/Arrow_Up.bmp"), Picture(3, 2));
    struct Case {
        const char* name;
        CSize want;  // (0, 0): no bitmap
    };
    const Case cases[] = {
        // A file of the program's folders, found without regard to letter case.
        {"icons\\arrow_up.bmp", CSize(3, 2)},
        {"ICONS/ARROW_UP.BMP", CSize(3, 2)},
        // Neither file nor resource of the whole name: the resource of its stem.
        {"MYPIC.BMP", CSize(9, 8)},
        {"other\\arrow_up.bmp", CSize(11, 6)},
        // No extension: the resource of the whole name only.
        {"idb_htmlwhole", CSize(13, 3)},
        {"arrow_up", CSize(11, 6)},
        {".hidden", CSize(0, 0)},
        {"nothing.bmp", CSize(0, 0)},
    };
    for (const Case& c : cases) {
        // A new document for each name starts with an empty cache, so no case is answered by the
        // one before it.
        CHTMLDocument page;
        // Starts TRUE so that the check below sees LoadImage clear it.
        BOOL fromCache = TRUE;
        CDIBitmap* bitmap = page.LoadImage(c.name, &fromCache);
        EXPECT_FALSE(fromCache);
        const CSize got = bitmap ? CSize(bitmap->GetWidth(), bitmap->GetHeight()) : CSize();
        EXPECT_EQ(got, c.want) << c.name;
        // A name that finds nothing leaves no entry behind.
        EXPECT_EQ(page.GetImageCache().GetSize(), bitmap ? 1 : 0) << c.name;
    }
}

// A page names the program's pictures by their names; a path it gives that
// leads anywhere else is never opened, even where the loader could read.
TEST_F(HtmlImageTest, PathsOutsideTheProgramFoldersAreNotOpened)
{
    const CString outside = JoinPath(m_root, "outside.bmp");
    Write(outside, Picture(4, 4));
    const CString inData = JoinPath(DataFolder(), "mine.bmp");
    Write(inData, Picture(4, 4));
    const CString inProgram = Write(JoinPath(m_program, "own.bmp"), Picture(4, 4));
    // The loader itself can read this file, so the null results below come from how the name is
    // judged and not from a file that cannot be opened.
    ASSERT_TRUE(CDIBitmap().LoadFromFile(inData));

    // Full paths, steps to the parent folder with either slash, a drive letter and a share name.
    // The full path of own.bmp is refused too, although the file lies in the program folder.
    for (const CString& name : {outside, inData, inProgram, CString("../outside.bmp"), CString("..\\OUTSIDE.BMP"),
                                CString("C:\\program\\own.bmp"), CString("\\\\server\\share\\own.bmp")}) {
        CHTMLDocument page;
        BOOL fromCache = FALSE;
        EXPECT_EQ(page.LoadImage(name, &fromCache), nullptr) << name;
    }
    CHTMLDocument page;
    BOOL fromCache = FALSE;
    // The same file opens by its plain name, so it was the form of the path that was refused
    // above.
    EXPECT_NE(page.LoadImage("own.bmp", &fromCache), nullptr);
}

TEST_F(HtmlImageTest, TransparentPicturesKeyTheirBitmap)
{
    Write(JoinPath(m_program, "keyed.bmp"), Picture(6, 6));
    auto image = Measured({{TOKEN_SRC, 0, "keyed.bmp"}, {TOKEN_TRANSPCOLOR, 0, "#0000C8"}});
    ASSERT_FALSE(image->IsPlaceholder());
    EXPECT_EQ(image->GetBitmap()->GetTransparentColor(), kInk);

    // On the screen the key colour is left out; in print it turns white.
    for (const BOOL printing : {FALSE, TRUE}) {
        // The image was measured once, before the loop, so the printing state must be looked up
        // when it is drawn.
        doc.SetPrinting(printing);
        CImageBuffer canvas(10, 10);
        canvas.Fill(RGB(0, 255, 0));
        auto dc = CDC::ForImage(canvas);
        // The picture is 6 by 6, so it covers columns 2 to 7 and rows 3 to 8.
        image->Draw(dc.get(), 2, 3, 9, nullptr);  // on the baseline at 9
        // The corner pixel is copied as it is: with TRANSPCOLOR given, the default key colour is
        // an ordinary colour.
        EXPECT_EQ(canvas.Pixel(2, 3), kKey) << printing;
        EXPECT_EQ(canvas.Pixel(3, 4), printing ? RGB(255, 255, 255) : RGB(0, 255, 0)) << printing;
        EXPECT_EQ(canvas.Pixel(8, 3), RGB(0, 255, 0));
    }
}

TEST_F(HtmlImageTest, VerticalPlaceAndScrolling)
{
    Write(JoinPath(m_program, "tall.bmp"), Picture(10, 40));
    CHTMLTextRun run(CHTMLTextStyle(), 0);
    run.m_height = 16;
    run.m_descent = 3;
    struct Case {
        const char* align;
        int scroll;
        int top;  // where it is copied, window coordinates
    };
    // Text top 100, baseline 116.
    const Case cases[] = {{"", 0, 76}, {"top", 0, 100}, {"left", 0, 100}, {"right", 0, 100},
                          {"middle", 0, 116 + 3 - 8 - 20}, {"", 30, 46}};
    for (const Case& c : cases) {
        doc.SetScrollPos(c.scroll);
        auto image = Measured({{TOKEN_SRC, 0, "tall.bmp"}, {TOKEN_ALIGN, 0, c.align}});
        CImageBuffer canvas(30, 200);
        canvas.Fill(RGB(255, 255, 255));
        auto dc = CDC::ForImage(canvas);
        image->Draw(dc.get(), 5, 100, 116, &run);
        // Column 6 is the picture's second; the first has the key-colour pixel in its top row.
        // Together with the white pixel one row up this fixes the top exactly.
        EXPECT_EQ(canvas.Pixel(6, c.top), kInk) << c.align << " " << c.scroll;
        EXPECT_EQ(canvas.Pixel(6, c.top - 1), RGB(255, 255, 255)) << c.align << " " << c.scroll;
        EXPECT_EQ(image->GetDrawnX(), 5);
        // The drawn place is kept in page coordinates, with the scroll added back: 46 + 30 = 76.
        // Later hit tests depend on this.
        EXPECT_EQ(image->GetDrawnY(), c.top + c.scroll);
    }
}

TEST_F(HtmlImageTest, PlaceholderDrawsItsTextAndFrameAndCaption)
{
    auto image = Measured({{TOKEN_SRC, 0, "gone.bmp"}, {TOKEN_ALT, 0, "Hello"}, {TOKEN_TEXT, 0, "Go"}});
    ASSERT_EQ(SizeOf(*image), CSize(56, 24));
    // Measured used the same DC, and its calls must not mix with those of the drawing.
    m_dc->ClearRecordedCalls();
    image->Draw(m_dc.get(), 10, 50, 80, nullptr);  // stands on the baseline: top 56
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The order counts, as the lists are compared whole. The box is 56 by 24 at (10, 56), so its
    // last column is 65 and its last row 79.
    const std::vector<CString> want = {
        "SelectFont(-11,400,0,0,0,\"Arial\")",
        "ExtTextOut(34,60,4,34,60,64,79,\"Hello \")",
        CString("SelectPen(0,0,") + CString(std::to_string(shadow)) + ")",
        "MoveTo(10,79)", "LineTo(10,56)", "LineTo(65,56)",
        "SelectPen(0,0,12632256)", "LineTo(65,79)", "LineTo(10,79)",
        "SelectPen(0,0,0)",
        // Centred over the picture in the DC's font (the stock one, 16 high,
        // here), once in white one unit off, then in colour.
        "SetTextColor(16777215)", "TextOut(43,65,\"Go\")", "SetTextColor(40594225)", "TextOut(42,64,\"Go\")",
    };
    std::vector<CString> got = CallsNamed(*m_dc, {"SelectFont", "ExtTextOut", "SelectPen", "MoveTo", "LineTo",
                                                  "SetTextColor", "TextOut"});
    // The font put back after the ALT text and the text colour put back at the end.
    ASSERT_GE(got.size(), 3u);
    // Index 2 is the font put back after the ALT text, and the last entry is the text colour put
    // back. Both are taken out because the expected list does not spell out their values.
    got.erase(got.begin() + 2);
    got.pop_back();
    EXPECT_EQ(got, want);
    // The kept origin is 4 units inside the box, 10 + 4 and 56 + 4, and not the corner of the
    // frame.
    EXPECT_EQ(image->GetDrawnX(), 14);
    EXPECT_EQ(image->GetDrawnY(), 60);
}

TEST_F(HtmlImageTest, SmallPlaceholderIsFramedNotCopiedAndStillFound)
{
    auto image = Measured({{TOKEN_SRC, 0, "gone.bmp"}, {TOKEN_WIDTH, 10, "10"}, {TOKEN_HEIGHT, 10, "10"}});
    CImageBuffer canvas(40, 40);
    canvas.Fill(RGB(255, 255, 255));
    auto dc = CDC::ForImage(canvas);
    // A DC for an image has to be told to record; here both the pixels and the calls are checked.
    dc->StartRecording();
    doc.SetScrollPos(5);
    // The box is 10 by 10 and stands on 30, so its page top is 20; less the scroll of 5 it covers
    // window rows 15 to 24 and columns 20 to 29.
    image->Draw(dc.get(), 20, 25, 30, nullptr);  // window top 15
    EXPECT_TRUE(CallsNamed(*dc, {"BitBlt"}).empty());
    EXPECT_EQ(canvas.Pixel(20, 20), GetSysColor(COLOR_BTNSHADOW));  // left edge
    EXPECT_EQ(canvas.Pixel(29, 20), RGB(192, 192, 192));           // right edge
    EXPECT_EQ(canvas.Pixel(25, 20), RGB(255, 255, 255));

    CHTMLImageArray images;
    CHTMLImage* placed = images.Add(std::move(image));
    CHTMLImageHit hit;
    ASSERT_TRUE(images.HitTest(25, 25, &hit));
    EXPECT_EQ(hit.image, placed);
    // The origin is 20 + 4 = 24 across and 15 + 5 + 4 = 24 down in page coordinates, so (25, 25)
    // is one unit in. It was set although no bitmap was copied.
    EXPECT_EQ(hit.point, CPoint(1, 1));
}

TEST_F(HtmlImageTest, ImagesOfABlockByPositionAndPoint)
{
    CHTMLImageArray images;
    // 9999 stands for no image ahead, here in an empty array and below from a position past the
    // last image.
    EXPECT_EQ(images.CharsToNextImage(0), 9999);
    auto map = std::make_unique<CHTMLImageMap>("MAP1");
    CHTMLImageMap* map1 = doc.AddImageMap(std::move(map));
    doc.AddImageMap(std::make_unique<CHTMLImageMap>("MAP2"));

    CHTMLImage* first = images.Add(std::make_unique<CHTMLImage>(
        4, Attributes({{TOKEN_WIDTH, 30, "30"}, {TOKEN_HEIGHT, 20, "20"}, {TOKEN_USEMAP, 0, "#map1"}})));
    CHTMLImage* second = images.Add(std::make_unique<CHTMLImage>(
        9, Attributes({{TOKEN_WIDTH, 12, "12"}, {TOKEN_HEIGHT, 14, "14"}, {TOKEN_ALIGN, 0, "left"}, {TOKEN_ISMAP, 0, ""}})));
    for (int i = 0; i < images.GetSize(); ++i)
        images.GetAt(i)->Measure(&doc, m_dc.get(), nullptr, 600);

    EXPECT_EQ(images.ImageAt(9), second);
    EXPECT_EQ(images.ImageAt(5), nullptr);
    EXPECT_EQ(images.CharsToNextImage(0), 4);
    // Counted from the given position: the image at 9 is 4 characters after 5.
    EXPECT_EQ(images.CharsToNextImage(5), 4);
    EXPECT_EQ(images.CharsToNextImage(10), 9999);
    int align = -1;
    EXPECT_EQ(images.HeightAt(9, &align), 14);
    EXPECT_EQ(align, CHTMLImage::ALIGN_LEFT);
    EXPECT_EQ(images.WidthAt(4, &align), 30);
    EXPECT_EQ(align, CHTMLImage::ALIGN_BOTTOM);
    // No image sits at position 3, and -1 says so; 0 would read as a width.
    EXPECT_EQ(images.WidthAt(3, &align), -1);

    // Blt sets the drawn place that HitTest searches, so it has to come first. This picture covers
    // 100 to 129 across and 50 to 69 down; 130 and 70 are already outside.
    first->Blt(m_dc.get(), first->GetBitmap(), 100, 50);
    second->Blt(m_dc.get(), second->GetBitmap(), 0, 0);
    CHTMLImageHit hit;
    ASSERT_TRUE(images.HitTest(129, 69, &hit));
    EXPECT_EQ(hit.image, first);
    EXPECT_EQ(hit.point, CPoint(29, 19));
    EXPECT_EQ(hit.position, 4);
    EXPECT_EQ(hit.map, map1);
    EXPECT_FALSE(hit.isMap);
    EXPECT_FALSE(images.HitTest(130, 69, &hit));
    EXPECT_FALSE(images.HitTest(129, 70, &hit));
    ASSERT_TRUE(images.HitTest(0, 0, &hit));
    EXPECT_EQ(hit.image, second);
    EXPECT_TRUE(hit.isMap);
    // The same hit served the first picture, so a map left over from it would show here.
    EXPECT_EQ(hit.map, nullptr);
}

TEST_F(HtmlImageTest, PrintCopySharesTheBitmapWithoutMapCaptionOrPercent)
{
    Write(JoinPath(m_program, "logo.bmp"), Picture(7, 5));
    auto source = Measured({{TOKEN_SRC, 0, "logo.bmp"}, {TOKEN_ALT, 0, "Logo"}, {TOKEN_ALIGN, 0, "right"},
                            {TOKEN_HSPACE, 9, "9"}, {TOKEN_USEMAP, 0, "#m"}, {TOKEN_TEXT, 0, "Go"},
                            {TOKEN_WIDTH, 50, "50%"}, {TOKEN_HEIGHT, 20, "20"}, {TOKEN_TRANSP, 1, "1"},
                            {TOKEN_ISMAP, 0, ""}});
    CHTMLDocument copyDoc;
    // The copy is not measured itself: its size of 7 by 5 and its bitmap come from the source,
    // while copyDoc loads nothing. The width of 50 is carried over without its percent flag.
    const CHTMLImage copy(&copyDoc, *source);
    EXPECT_EQ(copy.GetDocument(), &copyDoc);
    EXPECT_EQ(copy.GetBitmap(), source->GetBitmap());
    EXPECT_TRUE(copy.IsSized());
    EXPECT_EQ(copy.GetMeasuredWidth(), 7);
    EXPECT_EQ(copy.GetMeasuredHeight(), 5);
    EXPECT_EQ(copy.GetAttrWidth(), 50);
    EXPECT_EQ(copy.GetAttrHeight(), 20);
    EXPECT_EQ(copy.GetAlign(), CHTMLImage::ALIGN_RIGHT);
    EXPECT_EQ(copy.GetHSpace(), 9);
    EXPECT_EQ(copy.GetSrc(), "logo.bmp");
    EXPECT_EQ(copy.GetAlt(), "Logo");
    EXPECT_TRUE(copy.IsTransparent());
    EXPECT_TRUE(copy.IsMap());
    EXPECT_FALSE(copy.IsWidthPercent());
    EXPECT_FALSE(copy.UsesMap());
    EXPECT_TRUE(copy.GetText().IsEmpty());
    EXPECT_EQ(copy.GetControl(), nullptr);
}

TEST_F(HtmlImageTest, AnImageGivesItsNameBackToTheCache)
{
    Write(JoinPath(m_program, "logo.bmp"), Picture(7, 5));
    // The leading blank shows that the name is tidied both when the entry is taken and when it is
    // given back; otherwise the count below would not drop to 0.
    auto image = Measured({{TOKEN_SRC, 0, " logo.bmp"}});
    ASSERT_EQ(doc.GetImageCache().GetSize(), 1);
    EXPECT_EQ(doc.GetImageCache().GetEntry(0).refCount, 1);
    image.reset();
    // A count of 0 does not remove the entry, so the name can still be answered from the cache.
    EXPECT_EQ(doc.GetImageCache().GetEntry(0).refCount, 0);
    // The bitmap stays until the page is cleared.
    EXPECT_TRUE(doc.GetImageCache().GetEntry(0).bitmap->IsLoaded());
}

// A window tree painted into a backing image of pixel ratio 2 against the
// same tree at ratio 1: the geometry is the same unit for unit, the glyphs
// have sharper edges, and layout stays in units.
#include "tests/platform/window/WindowTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/File.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
const CRect kTextBox(10, 10, 190, 60);      // where the text is, in units
const CRect kShapes(10, 70, 190, 150);      // lines and boxes

// A window that paints text of two sizes, lines, boxes and an ellipse, and
// keeps the extents it measured.
class CSampleWnd : public CLogWnd {
public:
    explicit CSampleWnd(Log* log) : CLogWnd("S", log, {WM_PAINT})
    {
        onMessage = [this](UINT m, WPARAM, LPARAM, LRESULT*) {
            if (m != WM_PAINT)
                return false;
            CPaintDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, kWhite);
            LOGFONT lf;
            lf.lfHeight = -13;
            std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
            CFont small;
            small.CreateFontIndirect(&lf);
            lf.lfHeight = -20;
            lf.lfWeight = FW_BOLD;
            std::strncpy(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
            CFont large;
            large.CreateFontIndirect(&lf);
            dc.SetBkMode(TRANSPARENT);
            CFont* old = dc.SelectObject(&small);
            dc.TextOut(12, 12, "Adjusted gross income");
            extent = dc.GetTextExtent("Adjusted gross income");
            dc.SelectObject(&large);
            dc.TextOut(12, 30, "Refund 1,234");
            dc.SelectObject(old);

            dc.MoveTo(10, 72);
            dc.LineTo(190, 72);
            dc.MoveTo(100, 75);
            dc.LineTo(100, 148);
            dc.Rectangle(20, 80, 90, 110);
            dc.FillSolidRect(110, 80, 70, 30, RGB(0, 0, 128));
            CRect focus(20, 115, 90, 145);
            dc.DrawFocusRect(&focus);
            CRect edge(110, 115, 180, 145);
            dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
            return true;
        };
    }
    CSize extent;
};

int Luminance(COLORREF c)
{
    return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
}

// The pixels of the block under unit (x, y) of a ratio-2 image, averaged.
COLORREF Block(const CImageBuffer& image, int x, int y)
{
    int r = 0, g = 0, b = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const COLORREF c = image.Pixel(2 * x + dx, 2 * y + dy);
            r += GetRValue(c);
            g += GetGValue(c);
            b += GetBValue(c);
        }
    return RGB(r / 4, g / 4, b / 4);
}

// Of the pixels with ink in the box (in pixels), the share that is neither
// ink nor paper: the blur of the glyphs' edges.
double EdgeShare(const CImageBuffer& image, const CRect& box)
{
    int ink = 0, between = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const int l = Luminance(image.Pixel(x, y));
            if (l < 224)
                ++ink;
            if (l >= 32 && l < 224)
                ++between;
        }
    return ink ? double(between) / ink : 1.0;
}

class PixelRatioTest : public WindowTest {};

}  // namespace

TEST_F(PixelRatioTest, RatioTwoPaintsTheSameGeometryWithSharperGlyphs)
{
    Log log;
    CSampleWnd w(&log);
    CreateTop(w, WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160));
    CTestInput::PumpUntilIdle();
    const CImageBuffer one = *GetWindowImage(w.m_hWnd);
    const CSize extentOne = w.extent;
    ASSERT_EQ(one.Size(), CSize(200, 160));

    ASSERT_TRUE(SetWindowPixelRatio(w.m_hWnd, 2));
    CTestInput::PumpUntilIdle();
    const CImageBuffer& two = *GetWindowImage(w.m_hWnd);
    ASSERT_EQ(two.Size(), CSize(400, 320));
    EXPECT_EQ(two.PixelRatio(), 2);

    // Layout stays in units: the window, its client and what it measures.
    CRect client;
    w.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 200, 160));
    EXPECT_EQ(w.extent, extentOne);

    // Lines, boxes, fills, the focus rectangle and the edge: each unit is
    // a block of four pixels of the unit's colour.
    int differing = 0;
    for (int y = kShapes.top; y < kShapes.bottom; ++y)
        for (int x = kShapes.left; x < kShapes.right; ++x) {
            const COLORREF c = one.Pixel(x, y);
            for (int k = 0; k < 4; ++k)
                differing += two.Pixel(2 * x + k % 2, 2 * y + k / 2) != c ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);

    // The text covers the same ground: averaged back to units, its ink is
    // where the ratio-1 ink is, give or take the glyphs' edges.
    int inkOne = 0, inkTwo = 0, apart = 0;
    for (int y = kTextBox.top; y < kTextBox.bottom; ++y)
        for (int x = kTextBox.left; x < kTextBox.right; ++x) {
            const bool a = Luminance(one.Pixel(x, y)) < 160;
            const bool b = Luminance(Block(two, x, y)) < 160;
            inkOne += a;
            inkTwo += b;
            apart += a != b;
        }
    ASSERT_GT(inkOne, 100);
    EXPECT_NEAR(inkTwo, inkOne, inkOne / 5);
    EXPECT_LT(apart, inkOne / 4);

    // Sharper: a smaller share of the ink is edge. Scaled up, the ratio-1
    // text would keep its own share.
    const double blurOne = EdgeShare(one, kTextBox);
    const double blurTwo = EdgeShare(two, CRect(kTextBox.left * 2, kTextBox.top * 2, kTextBox.right * 2, kTextBox.bottom * 2));
    EXPECT_LT(blurTwo, blurOne * 0.8) << blurOne << " " << blurTwo;

    // For a look: both, side by side in the gallery.
    const std::string dir = std::string(VELTRA_TEST_BINARY_DIR) + "/gallery";
    CreateFolder(dir.c_str(), 0700, true);
    EXPECT_TRUE(one.SavePng((dir + "/ratio-1.png").c_str()));
    EXPECT_TRUE(two.SavePng((dir + "/ratio-2.png").c_str()));

    // Back to ratio 1: the same pixels as before.
    ASSERT_TRUE(SetWindowPixelRatio(w.m_hWnd, 1));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(*GetWindowImage(w.m_hWnd) == one);
}

TEST_F(PixelRatioTest, ScrollingMovesTheFinerPixels)
{
    Log log;
    CLogWnd page("P", &log, {WM_PAINT});
    CreateTop(page, WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    ASSERT_TRUE(SetWindowPixelRatio(page.m_hWnd, 2));
    CTestInput::PumpUntilIdle();
    {
        CClientDC dc(&page);
        for (int y = 0; y < 100; ++y)
            dc.FillSolidRect(0, y, 100, 1, RGB(y, 0, 0));
    }
    page.ScrollWindow(0, -30);
    const CImageBuffer& image = *GetWindowImage(page.m_hWnd);
    for (int y : {0, 50, 69}) {
        EXPECT_EQ(image.Pixel(100, 2 * y), RGB(y + 30, 0, 0)) << "row " << y;
        EXPECT_EQ(image.Pixel(101, 2 * y + 1), RGB(y + 30, 0, 0)) << "row " << y;
    }
}

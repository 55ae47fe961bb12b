// Painting: erasing before painting, update regions, parents before
// children, clipping of children and siblings, redraw switched off,
// drawing outside WM_PAINT, and scrolling the pixels and the children.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"

namespace {

// Fills its client area in its colour on WM_PAINT and keeps what it saw.
class CPainter : public CLogWnd {
public:
    // The three painting messages are the ones logged, so tests can compare the whole log with the
    // painting they expect.
    CPainter(std::string name, Log* log, COLORREF color)
        : CLogWnd(std::move(name), log, {WM_PAINT, WM_ERASEBKGND, WM_NCPAINT}), m_color(color)
    {
        // The handler captures this, so a CPainter has to stay at one address for as long as it
        // may be painted.
        onMessage = [this](UINT m, WPARAM, LPARAM, LRESULT*) {
            if (m != WM_PAINT)
                return false;
            // Constructing the CPaintDC begins the paint. That sends WM_ERASEBKGND and fixes the
            // clip region, so rcPaint and fErase are final from here on.
            CPaintDC dc(this);
            paintRect = dc.m_ps.rcPaint;
            // This is TRUE when erasing was asked for and nobody did it, which leaves the
            // background to this paint.
            erasePending = dc.m_ps.fErase;
            CRect client;
            GetClientRect(&client);
            // The fill covers the whole client area on purpose. Clipping alone must confine it, so
            // a pixel that changes outside the update region shows up as an error.
            dc.FillSolidRect(&client, m_color);
            return true;
        };
    }
    COLORREF m_color;
    CRect paintRect;
    BOOL erasePending = FALSE;
};

class PaintTest : public WindowTest {
protected:
    // Children are drawn into the image of their top-level window, so x and y count from the
    // top-level window even when a child's pixel is meant.
    COLORREF PixelAt(CWnd& top, int x, int y) { return GetWindowImage(top.m_hWnd)->Pixel(x, y); }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

TEST_F(PaintTest, EraseComesFromBeginPaintBeforeThePaintDrawsAndOnlyWhenAsked)
{
    Log log;
    CPainter w("W", &log, kRed);
    CreateTop(w);
    // The first paint after creation is used up here, so that later logs hold only what the test
    // causes.
    CTestInput::PumpUntilIdle();
    log.clear();
    CRect piece(10, 10, 20, 20);
    w.InvalidateRect(&piece, TRUE);
    CTestInput::PumpUntilIdle();
    // WM_ERASEBKGND is logged second because it is sent from within the handling of WM_PAINT.
    EXPECT_EQ(log, (Log{"W:WM_PAINT", "W:WM_ERASEBKGND"}));
    EXPECT_FALSE(w.erasePending);   // the class brush erased it

    log.clear();
    w.InvalidateRect(&piece, FALSE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"W:WM_PAINT"}));

    // A window that does not erase leaves the erasing to its paint.
    w.onMessage = [&, inner = w.onMessage](UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
        // The earlier handler was copied into inner, since assigning to onMessage replaces it.
        // Returning true with a result of 0 says "not erased" and keeps the class brush from
        // running.
        if (m == WM_ERASEBKGND) {
            *r = 0;
            return true;
        }
        return inner(m, wp, lp, r);
    };
    w.Invalidate();
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(w.erasePending);
}

TEST_F(PaintTest, UpdateRegionsCollectAndClipThePaint)
{
    Log log;
    CPainter w("W", &log, kRed);
    CreateTop(w);
    CTestInput::PumpUntilIdle();
    // Paint everything blue outside WM_PAINT, then invalidate two pieces.
    {
        CClientDC dc(&w);
        dc.FillSolidRect(0, 0, 400, 300, kBlue);
    }
    EXPECT_EQ(PixelAt(w, 5, 5), kBlue);   // drawing outside WM_PAINT shows at once
    // The rectangle back is the left half of two. Validating it leaves only x from 55 to 60 of
    // that piece to paint.
    const CRect one(10, 10, 20, 20), two(50, 40, 60, 45), back(50, 40, 55, 45);
    w.InvalidateRect(&one, FALSE);
    w.InvalidateRect(&two, FALSE);
    w.ValidateRect(&back);
    CRect box;
    EXPECT_TRUE(w.GetUpdateRect(&box));
    // This is the bounding box of what is left: from (10, 10) of the first piece to (60, 45) of
    // the second. It takes in pixels that are not in the region.
    EXPECT_EQ(box, CRect(10, 10, 60, 45));
    log.clear();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"W:WM_PAINT"}));   // one paint for both
    EXPECT_EQ(w.paintRect, CRect(10, 10, 60, 45));
    // Painting validated the region, so nothing is left to update.
    EXPECT_FALSE(w.GetUpdateRect(&box));
    // Only the region changed, though the paint filled the client area.
    EXPECT_EQ(PixelAt(w, 15, 15), kRed);
    EXPECT_EQ(PixelAt(w, 57, 42), kRed);
    EXPECT_EQ(PixelAt(w, 52, 42), kBlue);
    // The point (30, 30) lies inside the bounding box but in neither piece. Its blue shows that
    // the paint is clipped to the region and not to the box.
    EXPECT_EQ(PixelAt(w, 30, 30), kBlue);
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipChildrenKeepsThemOut)
{
    for (const bool clip : {false, true}) {
        Log log;
        CPainter top("T", &log, kRed);
        CPainter child("C", &log, kBlue);
        CreateTop(top, WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        CreateChild(child, top, CRect(100, 100, 150, 150), 1);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(PixelAt(top, 120, 120), kBlue);
        log.clear();
        // FALSE asks for no erasing, so only WM_PAINT can appear in the log.
        top.Invalidate(FALSE);
        CTestInput::PumpUntilIdle();
        if (clip) {
            EXPECT_EQ(log, (Log{"T:WM_PAINT"})) << "clip children";
        } else {
            // Without clipping the parent's fill goes over the child, so the child has to paint
            // again. With clipping its pixels were never touched.
            EXPECT_EQ(log, (Log{"T:WM_PAINT", "C:WM_PAINT"}));
        }
        EXPECT_EQ(PixelAt(top, 120, 120), kBlue);
        EXPECT_EQ(PixelAt(top, 90, 90), kRed);
        // Both passes run in one fixture, so the input state is started afresh between them. The
        // windows of this pass still exist here and go when its scope closes.
        CTestInput::Reset();
        CTestInput::Begin();
    }
}

TEST_F(PaintTest, ClipSiblingsKeepsALowerSiblingUnderTheUpperOne)
{
    Log log;
    CPainter top("T", &log, kGreen);
    CPainter upper("U", &log, kRed);
    CPainter lower("L", &log, kBlue);
    CreateTop(top);
    CreateChild(upper, top, CRect(0, 0, 60, 60), 1, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    CreateChild(lower, top, CRect(30, 30, 90, 90), 2, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    CTestInput::PumpUntilIdle();
    // Only the lower sibling is repainted, so nothing paints the upper one again afterwards.
    // Clipping alone must protect the overlap from 30 to 60.
    lower.Invalidate();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(PixelAt(top, 45, 45), kRed);    // the first child is on top
    EXPECT_EQ(PixelAt(top, 70, 70), kBlue);
    // A child partly outside its parent is cut at the parent's edge.
    CPainter outside("O", &log, kBlue);
    // The upper sibling starts at (0, 0), so these are also top-level coordinates. Of 50 to 80
    // only 50 to 60 lies inside the parent and can show.
    CreateChild(outside, upper, CRect(50, 50, 80, 80), 3);
    CTestInput::PumpUntilIdle();
    // The parent of O is red, so blue here can only be O itself.
    EXPECT_EQ(PixelAt(top, 55, 55), kBlue);
    EXPECT_EQ(PixelAt(top, 65, 65), kBlue);   // that is the lower sibling, not O
    EXPECT_EQ(PixelAt(top, 95, 95), kGreen);
}

TEST_F(PaintTest, RedrawOffStopsPaintingUntilSwitchedOnAndInvalidated)
{
    Log log;
    CPainter top("T", &log, kGreen);
    CPainter child("C", &log, kRed);
    CreateTop(top);
    CreateChild(child, top, CRect(10, 10, 110, 110), 1);
    CTestInput::PumpUntilIdle();
    child.SetRedraw(FALSE);
    // Switching redraw off makes the window count as invisible, which is why nothing below reaches
    // the image.
    EXPECT_FALSE(child.IsWindowVisible());
    // The new colour tells a fresh paint from the old pixels.
    child.m_color = kBlue;
    child.Invalidate();
    {
        CClientDC dc(&child);
        dc.FillSolidRect(0, 0, 100, 100, kBlue);   // goes nowhere
    }
    log.clear();
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PixelAt(top, 50, 50), kRed);
    child.SetRedraw(TRUE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(log.empty());     // switching back on repaints nothing by itself
    // The invalidation made while redraw was off is not remembered, so the caller has to ask
    // again.
    child.Invalidate();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"C:WM_PAINT", "C:WM_ERASEBKGND"}));
    EXPECT_EQ(PixelAt(top, 50, 50), kBlue);
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedAndShowingPaintsThem)
{
    Log log;
    CPainter top("T", &log, kGreen);
    CPainter child("C", &log, kRed);
    CreateTop(top);
    // Without WS_VISIBLE the child starts hidden.
    CreateChild(child, top, CRect(10, 10, 60, 60), 1, WS_CHILD);
    CTestInput::PumpUntilIdle();
    child.Invalidate();
    log.clear();
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(log.empty());
    child.ShowWindow(SW_SHOW);
    CTestInput::PumpUntilIdle();
    // Showing invalidates the window with erasing, with no call to Invalidate.
    EXPECT_EQ(log, (Log{"C:WM_PAINT", "C:WM_ERASEBKGND"}));
    EXPECT_EQ(PixelAt(top, 20, 20), kRed);
    log.clear();
    child.ShowWindow(SW_HIDE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"T:WM_PAINT", "T:WM_ERASEBKGND"}));   // the parent fills the hole
    EXPECT_EQ(PixelAt(top, 20, 20), kGreen);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndChildrenAndInvalidatesTheBand)
{
    Log log;
    CLogWnd page("P", &log, {WM_PAINT});
    CreateTop(page, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 200));
    CLogWnd a("A", &log, {WM_MOVE});
    CLogWnd b("B", &log, {WM_MOVE});
    // Both children are hidden, so they are moved without drawing over the rows checked below. The
    // second one reaches past the page's bottom edge and must move all the same.
    CreateChild(a, page, CRect(10, 50, 40, 60), 1, WS_CHILD);
    CreateChild(b, page, CRect(10, 190, 40, 230), 2, WS_CHILD);
    CTestInput::PumpUntilIdle();
    {
        CClientDC dc(&page);
        // Each row gets its own number as its red value, so a pixel's colour tells which row it
        // came from.
        for (int y = 0; y < 200; ++y)
            dc.FillSolidRect(0, y, 200, 1, RGB(y, 0, 0));
    }
    log.clear();
    page.ScrollWindow(0, -30);
    CImageBuffer& image = *GetWindowImage(page.m_hWnd);
    // Scrolling up by 30 puts row y + 30 at row y. Row 169 shows old row 199, the last one there
    // is, and rows 170 to 199 have no source and become the band.
    for (int y : {0, 50, 169})
        EXPECT_EQ(image.Pixel(100, y), RGB(y + 30, 0, 0)) << "row " << y;
    CRect r;
    a.GetWindowRect(&r);
    // The page sits at the screen's origin, so screen and page coordinates agree: 50 - 30 = 20,
    // and below 190 - 30 = 160.
    EXPECT_EQ(r.top, 20);
    b.GetWindowRect(&r);
    EXPECT_EQ(r.top, 160);
    // The page logs no WM_PAINT: scrolling only marks the band, and painting it waits for the
    // message loop.
    EXPECT_EQ(log, (Log{"A:WM_MOVE", "B:WM_MOVE"}));
    CRect band;
    EXPECT_TRUE(page.GetUpdateRect(&band));
    EXPECT_EQ(band, CRect(0, 170, 200, 200));

    // A scroll rectangle moves its part only, and no children.
    page.ValidateRect(nullptr);
    CRect part(0, 0, 100, 100);
    page.ScrollWindow(5, 0, &part, &part);
    a.GetWindowRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_TRUE(page.GetUpdateRect(&band));
    // Moving the part right by 5 uncovers a strip 5 wide on its left, as tall as the part and not
    // as the page.
    EXPECT_EQ(band, CRect(0, 0, 5, 100));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndFramesAreDrawn)
{
    Log log;
    CPainter top("T", &log, kGreen);
    CPainter child("C", &log, kRed);
    CreateTop(top);
    CreateChild(child, top, CRect(10, 10, 60, 60), 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    log.clear();
    // No messages are pumped here, so all that the log shows was painted inside this call, the
    // child included.
    top.UpdateWindow();
    // The child alone gets WM_NCPAINT, as it has a border to draw. Its frame comes before its
    // client area.
    EXPECT_EQ(log, (Log{"T:WM_PAINT", "T:WM_ERASEBKGND", "C:WM_NCPAINT", "C:WM_PAINT", "C:WM_ERASEBKGND"}));
    EXPECT_EQ(PixelAt(top, 10, 10), GetSysColor(COLOR_WINDOWFRAME));   // the border
    // The border is one pixel wide, so the child's client area starts at (11, 11).
    EXPECT_EQ(PixelAt(top, 11, 11), kRed);
}

}  // namespace

namespace {

TEST_F(PaintTest, OverlappingSiblingsWithoutClippingShowTheUpperOneOnTop)
{
    Log log;
    CPainter top("T", &log, kGreen);
    CPainter upper("U", &log, kRed);
    CPainter lower("L", &log, kBlue);
    CreateTop(top);
    CreateChild(upper, top, CRect(0, 0, 60, 60), 1);
    CreateChild(lower, top, CRect(30, 30, 90, 90), 2);
    log.clear();
    CTestInput::PumpUntilIdle();
    // Siblings paint from the bottom up, L before U. With no clipping, this order alone leaves the
    // upper one's red in the overlap.
    EXPECT_EQ(log, (Log{"T:WM_PAINT", "T:WM_ERASEBKGND", "L:WM_PAINT", "L:WM_ERASEBKGND", "U:WM_PAINT", "U:WM_ERASEBKGND"}));
    EXPECT_EQ(PixelAt(top, 45, 45), kRed);
}

// The region a paint is clipped to is the paint's own: invalidating the
// window again while it draws changes neither what this paint may touch
// nor what the next one gets.
TEST_F(PaintTest, APaintKeepsToItsRegionWhileItsWindowIsInvalidatedAgain)
{
    Log log;
    CPainter w("W", &log, kRed);
    CreateTop(w);
    CTestInput::PumpUntilIdle();
    {
        CClientDC dc(&w);
        dc.FillSolidRect(0, 0, 400, 300, kBlue);
    }
    const CRect first(10, 10, 30, 30), second(100, 100, 120, 120);
    // The special paint runs once. The second WM_PAINT goes to the painter's own handler, which
    // fills in red.
    bool again = true;
    COLORREF inSecondWhilePainting = 0;
    w.onMessage = [&, inner = w.onMessage](UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
        if (m == WM_PAINT && again) {
            again = false;
            // This has to come before the InvalidateRect below. It takes over the first region, so
            // the new rectangle is kept for the next paint instead of joining this one.
            CPaintDC dc(&w);
            w.InvalidateRect(&second, FALSE);
            w.paintRect = dc.m_ps.rcPaint;
            dc.FillSolidRect(0, 0, 400, 300, kGreen);
            // The pixel is read in mid-paint, because the second paint turns it red before the
            // checks run.
            inSecondWhilePainting = PixelAt(w, 110, 110);
            return true;
        }
        return inner(m, wp, lp, r);
    };
    w.InvalidateRect(&first, FALSE);
    log.clear();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"W:WM_PAINT", "W:WM_PAINT"}));
    EXPECT_EQ(inSecondWhilePainting, kBlue);
    EXPECT_EQ(w.paintRect, second);   // the second paint got the second rectangle only
    EXPECT_EQ(PixelAt(w, 15, 15), kGreen);
    EXPECT_EQ(PixelAt(w, 29, 29), kGreen);
    // Right and bottom edges are exclusive: 29 is the last pixel of the first rectangle, and 30
    // keeps its blue.
    EXPECT_EQ(PixelAt(w, 30, 30), kBlue);
    EXPECT_EQ(PixelAt(w, 110, 110), kRed);
    // This point lies between the rectangles. It would change only if the two regions were merged
    // into one box.
    EXPECT_EQ(PixelAt(w, 60, 60), kBlue);
}

}  // namespace

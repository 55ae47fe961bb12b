// The window-tree half of the gallery: a small tree of windows (borders,
// client edges, scroll bars enabled and disabled, overlapping siblings)
// painted through the window layer and written to a PNG file for a person
// to look at. The test asserts only that the file was written.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"
#include "platform/window/ScrollBars.h"
#include "tests/support/Gallery.h"

namespace {

// Paints a flat colour with its window text centred in it.
class CSwatch : public CWnd {
public:
    // The colour is fixed at construction and read again for each WM_PAINT.
    explicit CSwatch(COLORREF color) : m_color(color) {}
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // Answers WM_PAINT alone. Everything else, non-client painting of borders and scroll bars
        // included, must reach CWnd or the frame would be missing from the picture.
        if (m != WM_PAINT)
            return CWnd::WindowProc(m, w, l);
        // As in Win32, the paint DC validates the window; answering WM_PAINT without one would
        // leave the area invalid and the message would come again.
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, m_color);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        dc.DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return 0;
    }
    COLORREF m_color;
};

// A pushed-out button face, as the standard controls will draw them.
class CFace : public CSwatch {
public:
    using CSwatch::CSwatch;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // Skips CSwatch and goes straight to CWnd, which comes to the same thing, since CSwatch
        // forwards these messages unchanged.
        if (m != WM_PAINT)
            return CWnd::WindowProc(m, w, l);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        // BF_MIDDLE fills the face, so no separate fill is needed. BF_ADJUST shrinks r to the
        // inside of the edge, which centres the text within the face.
        dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        dc.DrawText(GetWindowText(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return 0;
    }
};

class GalleryWindowTreeTest : public WindowTest {};

TEST_F(GalleryWindowTreeTest, PaintsASmallWindowTreeIntoAPng)
{
    // Declared before its children, so at the end of the test the child objects are destroyed
    // first.
    CSwatch top(GetSysColor(COLOR_BTNFACE));
    // WS_CLIPCHILDREN keeps the fill of the whole client area from painting over the children.
    ASSERT_TRUE(top.CreateEx(0, TestClass(), "", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 360, 260,
                             nullptr, nullptr));

    CSwatch page(RGB(255, 255, 255));
    ASSERT_TRUE(page.CreateEx(WS_EX_CLIENTEDGE, TestClass(), "page", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                              CRect(10, 10, 210, 170), &top, 1));
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 499;
    si.nPage = 140;
    si.nPos = 120;
    page.SetScrollInfo(SB_VERT, &si);
    // The same structure serves the second bar: fMask carries over and only the three numbers
    // change. The vertical thumb stands at 120, the horizontal one at its start.
    si.nMax = 399;
    si.nPage = 180;
    si.nPos = 0;
    page.SetScrollInfo(SB_HORZ, &si);

    CSwatch tipOnPage(GetSysColor(COLOR_INFOBK));
    ASSERT_TRUE(tipOnPage.Create(nullptr, "tip", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 100, 40), &page, 2));
    // The right edge at 260 lies beyond the page, which is only 200 wide including its frame, so
    // the picture must show this child clipped; the tip, ending at 100, fits whole.
    CSwatch partlyOut(RGB(250, 220, 150));
    ASSERT_TRUE(partlyOut.Create(nullptr, "cut at the edge", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(90, 90, 260, 120), &page, 3));

    CSwatch disabledBar(RGB(235, 245, 235));
    ASSERT_TRUE(disabledBar.CreateEx(0, TestClass(), "no scroll", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                     CRect(220, 10, 350, 100), &top, 4));
    // With nothing to scroll, a bar would normally be hidden; SIF_DISABLENOSCROLL keeps it on
    // show, greyed.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = 0;
    si.nPage = 0;
    si.nPos = 0;
    disabledBar.SetScrollInfo(SB_VERT, &si);

    CSwatch upper(RGB(200, 220, 255));
    CSwatch lower(RGB(255, 200, 200));
    // The two share the area from (260, 130) to (310, 160). WS_CLIPSIBLINGS on both means that the
    // Z order, not the order of painting, decides who shows there.
    ASSERT_TRUE(upper.Create(nullptr, "upper", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS, CRect(220, 110, 310, 160), &top, 5));
    ASSERT_TRUE(lower.Create(nullptr, "lower", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS, CRect(260, 130, 350, 180), &top, 6));

    // The inherited constructor needs a colour, but the face's painting doesn't read it.
    CFace ok(0);
    CFace cancel(0);
    ASSERT_TRUE(ok.Create(nullptr, "OK", WS_CHILD | WS_VISIBLE, CRect(100, 200, 175, 223), &top, 7));
    ASSERT_TRUE(cancel.Create(nullptr, "Cancel", WS_CHILD | WS_VISIBLE, CRect(185, 200, 260, 223), &top, 8));

    // Painting comes through the message queue, so the image has to be taken after this.
    CTestInput::PumpUntilIdle();

    const CImageBuffer* image = GetWindowImage(top);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "window-tree.png"));
}

}  // namespace

// Printing a page: a private copy of the page laid out at the width
// between one-inch margins, scaled down when its widest line does not
// fit, cut into pages where its blocks end them, with a footer of the
// page title and the page number. The page on the screen is not touched.
#include <algorithm>
#include <exception>

#include "html/HTMLTextStyle.h"
#include "html/HTMLWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/PrintDevice.h"

namespace {

// Logical units to the inch at full size. Print raises the number to shrink the page.
constexpr int kUnitsPerInch = 96;
// The page window's answer for a document that would not end.
constexpr int kMaxPages = 10000;

// Device coordinates start at the printable area and not at the paper's edge, so the unprintable
// strip is taken off each inch. At 600 dpi, with paper 5100 wide, HORZRES 4800 and an offset of
// 150, left and right are 450 and width is 3900, or 6.5 inches.
struct PrintGeometry {
    int left = 0, right = 0, top = 0, bottom = 0;  // margins, device pixels
    int width = 0, height = 0;                     // printable, device pixels
    int dpiX = 96, dpiY = 96, horzRes = 0;

    explicit PrintGeometry(CDC* dc)
    {
        // Both values are divisors in the MulDiv calls of Print, so they must not be zero.
        dpiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
        dpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
        horzRes = dc->GetDeviceCaps(HORZRES);
        const int vertRes = dc->GetDeviceCaps(VERTRES);
        const int offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX);
        const int offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
        left = dpiX - offsetX;
        // A device that reports no paper size gives a negative remainder; max makes it 0 and the
        // margin is a full inch.
        right = dpiX - std::max(0, dc->GetDeviceCaps(PHYSICALWIDTH) - horzRes - offsetX);
        top = dpiY - offsetY;
        bottom = dpiY - std::max(0, dc->GetDeviceCaps(PHYSICALHEIGHT) - vertRes - offsetY);
        width = horzRes - (left + right);
        height = vertRes - (top + bottom);
    }
    void Map(CDC* dc, int e) const
    {
        // The mode is set first, because Windows ignores the extents in MM_TEXT.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(e, e);
        dc->SetViewportExt(dpiX, dpiY);
    }
};

}  // namespace

// Asks for a page so far on that those before it are only measured. The result is the page at
// which the document ended.
int CHTMLWnd::CountPages(CDC* dc)
{
    return Print(dc, kMaxPages - 1, kMaxPages, FALSE);
}

// The caller runs the job, as no StartDoc or StartPage is made here. Earlier pages are still gone
// through, since a page's top is known only from the page before. Page 2 of a five-page document
// returns 3, page 2 of a two-page one returns 2.
int CHTMLWnd::PrintPage(CDC* dc, int page)
{
    return Print(dc, page, page, FALSE);
}

int CHTMLWnd::PrintRange(CDC* dc, int first, int last)
{
    return Print(dc, first, last, TRUE);
}

int CHTMLWnd::Print(CDC* dc, int first, int last, BOOL ownJob)
{
    if (!dc || m_document.GetBlockCount() == 0)
        return 0;
    CHTMLDocument copy(m_document, CHTMLDocument::PrintCopy{});
    copy.SetScrollPos(0);
    // Set before the layout, because a table asks IsPrinting when it builds its grid.
    copy.SetPrinting(TRUE);
    copy.SetBackgroundColor(0xFFFFFF);
    int page = 0;
    BOOL failed = FALSE;
    BOOL started = FALSE;
    try {
        if (ownJob) {
            const char* name = AfxGetAppName();
            DOCINFO info;
            info.lpszDocName = name && *name ? name : "Page";
            failed = dc->StartDoc(&info) <= 0;
            started = !failed;
        }
        const PrintGeometry g(dc);
        int e = kUnitsPerInch;
        g.Map(dc, e);
        int layoutWidth = MulDiv(g.width, e, g.dpiX) - 16;
        int widest = 0;
        int position = 0;
        if (!failed)
            copy.Layout(dc, 0, layoutWidth, &widest, &position);
        // With the 3900 pixels at 600 dpi, layoutWidth is 624 - 16 = 608. A widest line of 760
        // gives e = 96 * 760 / 608 = 120, and the width becomes 780 - 16 = 764, which holds it.
        if (widest > layoutWidth && layoutWidth > 0) {
            e = MulDiv(kUnitsPerInch, widest, layoutWidth);
            g.Map(dc, e);
            layoutWidth = MulDiv(g.width, e, g.dpiX) - 16;
        }
        const int pageHeight = MulDiv(g.height, e, g.dpiY);
        const int pageLeft = MulDiv(g.left, e, g.dpiX);
        const int pageTop = MulDiv(g.top, e, g.dpiY);
        const int paperWidth = MulDiv(g.horzRes, e, g.dpiX);
        CRgn clip;
        // A clip region is in device pixels, not mapped units, so the unscaled margins are used.
        clip.CreateRectRgn(0, g.top - 1, g.horzRes, g.top + g.height + 2);
        int y = 0;
        for (page = 1; !failed && page <= last; ++page) {
            const bool shown = page >= first;
            if (ownJob && shown && dc->StartPage() <= 0) {
                failed = TRUE;
                break;
            }
            const CRect pageClip(pageLeft, y, pageLeft + layoutWidth, y + pageHeight);
            g.Map(dc, e);
            // Places document position y at pageTop: with y 1000 and pageTop 72 the origin is 928.
            dc->SetWindowOrg(0, y - pageTop);
            if (shown) {
                dc->SelectClipRgn(&clip);
                copy.Draw(dc, pageClip, layoutWidth, pageLeft, 0);
                dc->SelectClipRgn(nullptr);
                // The footer lies below the clipped area, so the clip is lifted first and y 0
                // moves to the lower edge of the printed area. Text at 40 ends 40 units into the
                // bottom margin.
                dc->SetWindowOrg(0, -(pageTop + pageHeight));
                if (!m_pageTitle.IsEmpty()) {
                    CHTMLTextStyle style;
                    style.m_face = "Times New Roman";
                    style.m_pointSize = 12;
                    style.Select(dc);
                    dc->SetBkMode(TRANSPARENT);
                    dc->SetTextColor(0);
                    dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
                    dc->TextOut(50, 40, m_pageTitle);
                    CString number;
                    number.Format("Page %i", page);
                    dc->SetTextAlign(TA_RIGHT | TA_BOTTOM);
                    dc->TextOut(paperWidth - 50, 40, number);
                    dc->SetTextAlign(TA_LEFT | TA_TOP);
                    style.Restore(dc);
                }
                if (ownJob && dc->EndPage() <= 0) {
                    failed = TRUE;
                    break;
                }
            } else {
                // Off the page, only to find where it ends.
                copy.Draw(dc, pageClip, layoutWidth, pageLeft + 3 * layoutWidth, 0);
            }
            // Where this page's drawing left the page bottom; -1: the end.
            const int nextTop = copy.NextPageTop(y, pageHeight);
            // Leaving here keeps page at the document's last page; a loop that runs out leaves it
            // at last + 1.
            if (nextTop < 0)
                break;
            y = nextTop;
        }
    } catch (const std::exception&) {
        // The pages drawn so far stand; the job is closed below.
        failed = ownJob;
    }
    if (ownJob && started) {
        // A range that begins after the document's end has printed nothing, so the job is dropped:
        // pages 5 to 6 of a three-page document return 3.
        if (failed || first > page) {
            dc->AbortDoc();
            return failed ? SP_ERROR : page;
        }
        if (dc->EndDoc() <= 0)
            return SP_ERROR;
    } else if (ownJob) {
        return SP_ERROR;
    }
    return page;
}

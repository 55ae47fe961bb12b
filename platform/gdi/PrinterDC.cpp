// Printer DCs: a DC at the device's resolution whose pages go to an
// IPrintDevice, drawn as vectors into the device's painter or, for a
// device that takes images, into a page image of the printable area.
#include <algorithm>

#include "platform/gdi/DCImpl.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/gdi/VectorPage.h"

// The state of one printer DC's job. inPage is set only while inDoc is, and the device is called
// in the order StartDoc, StartPage, EndPage, EndDoc. The page image is kept between pages.
struct PrintJobState {
    std::unique_ptr<IPrintDevice> device;
    PrintPageGeometry geometry;
    CImageBuffer page;
    bool inDoc = false;
    bool inPage = false;
    bool failed = false;      // a step failed; only AbortDoc and EndDoc remain
    ABORTPROC abortProc = nullptr;

    ~PrintJobState()
    {
        // A DC dropped in mid-document cancels the job instead of leaving it open. The device
        // still exists here, since members are destroyed after this body.
        if (inDoc && device)
            device->AbortDoc();
    }
};

CSize PrintPageSize(const CDC::Impl& impl)
{
    return impl.print->geometry.printable.Size();
}

int PrintDeviceCaps(const CDC::Impl& impl, int index)
{
    const PrintPageGeometry& g = impl.print->geometry;
    const int dpi = std::max(g.dpi, 1);
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    // Millimetres from pixels, at 25.4 to the inch, kept in integers: 2400 pixels at 300 dpi give
    // 2400 * 254 / 3000, rounded to 203.
    case HORZSIZE: return MulDiv(g.printable.Width(), 254, dpi * 10);
    case VERTSIZE: return MulDiv(g.printable.Height(), 254, dpi * 10);
    case HORZRES: return g.printable.Width();
    case VERTRES: return g.printable.Height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH: return g.paper.cx;
    case PHYSICALHEIGHT: return g.paper.cy;
    // The DC's origin is the printable corner, not the sheet's. With printable.left at 75, x = 0
    // prints 75 pixels in from the paper's edge.
    case PHYSICALOFFSETX: return g.printable.left;
    case PHYSICALOFFSETY: return g.printable.top;
    default: return 0;
    }
}

BOOL CDC::AttachPrintDevice(std::unique_ptr<IPrintDevice> device)
{
    if (!device)
        return FALSE;
    // Checked before DeleteDC, so a refused device leaves this DC as it was. The limit of 20000 a
    // side holds a page image to 1.6 GB at four bytes a pixel.
    const PrintPageGeometry g = device->Geometry();
    if (g.dpi <= 0 || g.printable.IsRectEmpty() || g.printable.Width() > 20000 || g.printable.Height() > 20000)
        return FALSE;
    DeleteDC();
    auto state = std::make_shared<PrintJobState>();
    state->device = std::move(device);
    state->geometry = g;
    Impl& d = *m_impl;
    d.print = std::move(state);
    d.dpi = g.dpi;
    d.attached = true;
    d.memoryDC = false;
    d.recordOnly = false;
    // Outside a page there is nothing to draw on; measuring works all the same.
    d.SetTargetImage(nullptr);
    m_bPrinting = TRUE;
    return TRUE;
}

IPrintDevice* CDC::GetPrintDevice() const
{
    return m_impl->print ? m_impl->print->device.get() : nullptr;
}

int CDC::SetAbortProc(ABORTPROC proc)
{
    if (!m_impl->print)
        return SP_ERROR;
    m_impl->print->abortProc = proc;
    return 1;
}

int CDC::StartDoc(LPCTSTR docName)
{
    DOCINFO info;
    info.lpszDocName = docName;
    return StartDoc(&info);
}

int CDC::StartDoc(DOCINFO* info)
{
    PrintJobState* p = m_impl->print.get();
    if (!p || p->inDoc)
        return SP_ERROR;
    // Null names become empty strings, so the device is always given real ones.
    const CString name = info && info->lpszDocName ? info->lpszDocName : "";
    const CString output = info && info->lpszOutput ? info->lpszOutput : "";
    p->failed = false;
    if (!p->device->StartDoc(name, output))
        return SP_ERROR;
    // Set only once the device has accepted, so a refused start is not followed by AbortDoc.
    p->inDoc = true;
    return 1;
}

int CDC::StartPage()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inDoc || p->inPage || p->failed)
        return SP_ERROR;
    // The callback can stop the job before the page begins. The document stays open but failed, so
    // further pages are refused until EndDoc or AbortDoc closes it.
    if (p->abortProc && !p->abortProc(this, 0)) {
        p->failed = true;
        return SP_APPABORT;
    }
    if (!p->device->StartPage()) {
        p->failed = true;
        return SP_ERROR;
    }
    Impl& d = *m_impl;
    d.EndPainter();
    if (QPainter* painter = p->device->PagePainter()) {
        const CRect& area = p->geometry.printable;
        d.vector = std::make_unique<CVectorPage>(painter, QSize(area.Width(), area.Height()));
        d.SetTargetImage(nullptr);
    } else {
        // The image is allocated for the first page and reused while the size holds. The white
        // fill is needed for each page, or the previous one would show through.
        if (p->page.Size() != p->geometry.printable.Size())
            p->page.Resize(p->geometry.printable.Width(), p->geometry.printable.Height());
        p->page.Fill(RGB(255, 255, 255));
        d.SetTargetImage(&p->page);
    }
    p->inPage = true;
    return 1;
}

int CDC::EndPage()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inPage)
        return SP_ERROR;
    // Whatever Qt still holds goes into the image before it is handed over.
    Impl& d = *m_impl;
    d.EndPainter();
    // Cleared before the device is called, so even a failed page counts as ended and cannot be
    // handed over twice.
    p->inPage = false;
    // Read before the reset below, since it decides whether the device gets an empty image or the
    // page's pixels.
    const bool drawn = d.vector != nullptr;
    d.vector.reset();
    d.SetTargetImage(nullptr);
    if (!p->device->EndPage(drawn ? CImageBuffer() : p->page)) {
        p->failed = true;
        return SP_ERROR;
    }
    // Asked after the device has taken the page: a refusal here stops later pages, although this
    // one was accepted.
    if (p->abortProc && !p->abortProc(this, 0)) {
        p->failed = true;
        return SP_APPABORT;
    }
    return 1;
}

int CDC::EndDoc()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inDoc)
        return SP_ERROR;
    if (p->failed) {
        AbortDoc();
        return SP_ERROR;
    }
    // A page left open is ended first. Success is 1 and the failure codes are negative, so a stop
    // by the callback is caught too, though it is reported as SP_ERROR.
    if (p->inPage && EndPage() < 0) {
        AbortDoc();
        return SP_ERROR;
    }
    // Cleared first, so the destructor does not abort again after a failed EndDoc. For the same
    // reason the device is called directly below: CDC::AbortDoc would refuse once inDoc is false.
    p->inDoc = false;
    if (!p->device->EndDoc()) {
        p->device->AbortDoc();
        return SP_ERROR;
    }
    return 1;
}

int CDC::AbortDoc()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inDoc)
        return SP_ERROR;
    // The DC lets go of the painter and the page image before the device discards the job, because
    // a vector page draws through a painter the device supplied.
    m_impl->EndPainter();
    m_impl->vector.reset();
    m_impl->SetTargetImage(nullptr);
    p->inDoc = false;
    p->inPage = false;
    p->failed = false;
    p->device->AbortDoc();
    return 1;
}

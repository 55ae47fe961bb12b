// Printer DCs: a DC over a page image the size of the printable area, at
// the device's resolution, whose pages go to an IPrintDevice.
#include <algorithm>

#include "platform/gdi/DCImpl.h"
#include "platform/gdi/PrintDevice.h"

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
        if (inDoc && device)
            device->AbortDoc();
    }
};

int PrintDeviceCaps(const CDC::Impl& impl, int index)
{
    const PrintPageGeometry& g = impl.print->geometry;
    const int dpi = std::max(g.dpi, 1);
    switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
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
    case PHYSICALOFFSETX: return g.printable.left;
    case PHYSICALOFFSETY: return g.printable.top;
    default: return 0;
    }
}

BOOL CDC::AttachPrintDevice(std::unique_ptr<IPrintDevice> device)
{
    if (!device)
        return FALSE;
    const PrintPageGeometry g = device->Geometry();
    if (g.dpi <= 0 || g.printable.IsRectEmpty() || g.printable.Width() > 20000 || g.printable.Height() > 20000)
        return FALSE;
    DeleteDC();
    auto state = std::make_shared<PrintJobState>();
    state->device = std::move(device);
    state->geometry = g;
    state->page.Resize(g.printable.Width(), g.printable.Height());
    state->page.Fill(RGB(255, 255, 255));
    Impl& d = *m_impl;
    d.print = std::move(state);
    d.dpi = g.dpi;
    d.attached = true;
    d.memoryDC = false;
    d.recordOnly = false;
    d.SetTargetImage(&d.print->page);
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
    const CString name = info && info->lpszDocName ? info->lpszDocName : "";
    const CString output = info && info->lpszOutput ? info->lpszOutput : "";
    p->failed = false;
    if (!p->device->StartDoc(name, output))
        return SP_ERROR;
    p->inDoc = true;
    return 1;
}

int CDC::StartPage()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inDoc || p->inPage || p->failed)
        return SP_ERROR;
    if (p->abortProc && !p->abortProc(this, 0)) {
        p->failed = true;
        return SP_APPABORT;
    }
    if (!p->device->StartPage()) {
        p->failed = true;
        return SP_ERROR;
    }
    p->page.Fill(RGB(255, 255, 255));
    m_impl->EndPainter();
    p->inPage = true;
    return 1;
}

int CDC::EndPage()
{
    PrintJobState* p = m_impl->print.get();
    if (!p || !p->inPage)
        return SP_ERROR;
    // Whatever Qt still holds goes into the image before it is handed over.
    m_impl->EndPainter();
    p->inPage = false;
    if (!p->device->EndPage(p->page)) {
        p->failed = true;
        return SP_ERROR;
    }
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
    if (p->inPage && EndPage() < 0) {
        AbortDoc();
        return SP_ERROR;
    }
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
    m_impl->EndPainter();
    p->inDoc = false;
    p->inPage = false;
    p->failed = false;
    p->device->AbortDoc();
    return 1;
}

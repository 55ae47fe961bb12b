// The DC itself: made over an image, as a memory DC or as a recording DC;
// the target it draws into, its saved states and its device capabilities.
#include "platform/gdi/DC.h"

#include <new>
#include <vector>

#include "platform/gdi/DCImpl.h"
#include "platform/gdi/VectorPage.h"

// ---- construction -------------------------------------------------------------------

CDC::Impl::Impl() = default;

CDC::Impl::~Impl()
{
    EndPainter();
}

namespace {

// A paint of a window tree makes and drops a DC for every window: their
// states are kept for the next DCs, with the room their buffers grew, in
// place of a new allocation each. DCs live on the GUI thread.
constexpr size_t kSpareStates = 16;

std::vector<std::unique_ptr<CDC::Impl>>& SpareStates()
{
    static auto* spares = new std::vector<std::unique_ptr<CDC::Impl>>;
    return *spares;
}

std::unique_ptr<CDC::Impl> TakeState()
{
    auto& spares = SpareStates();
    if (spares.empty())
        return std::make_unique<CDC::Impl>();
    std::unique_ptr<CDC::Impl> impl = std::move(spares.back());
    spares.pop_back();
    return impl;
}

// The state is made anew in place, as a new DC has it, but for the
// capacity of its buffers.
void GiveBackState(std::unique_ptr<CDC::Impl> impl)
{
    auto& spares = SpareStates();
    if (!impl || spares.size() >= kSpareStates)
        return;
    std::vector<DCState> saved = std::move(impl->saved);
    std::vector<quint32> glyphs = std::move(impl->glyphs);
    std::vector<QPointF> positions = std::move(impl->positions);
    std::vector<int> advances = std::move(impl->advances);
    saved.clear();
    glyphs.clear();
    positions.clear();
    advances.clear();
    CDC::Impl* raw = impl.get();
    raw->~Impl();
    new (raw) CDC::Impl();
    raw->saved = std::move(saved);
    raw->glyphs = std::move(glyphs);
    raw->positions = std::move(positions);
    raw->advances = std::move(advances);
    spares.push_back(std::move(impl));
}

}  // namespace

CDC::CDC() : m_impl(TakeState())
{
    m_impl->s.fontObject = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_impl->s.font = m_impl->s.fontObject->LogFont();
    m_impl->s.penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_impl->s.brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
}

CDC::~CDC()
{
    GiveBackState(std::move(m_impl));
}

std::unique_ptr<CDC> CDC::ForImage(CImageBuffer& image)
{
    auto dc = std::make_unique<CDC>();
    dc->AttachImage(image);
    return dc;
}

std::unique_ptr<CDC> CDC::Recording(CSize deviceSize)
{
    auto dc = std::make_unique<CDC>();
    dc->m_impl->attached = true;
    dc->m_impl->recordOnly = true;
    dc->m_impl->recordSize = deviceSize;
    dc->m_impl->recording = true;
    dc->m_impl->InvalidateClip();
    return dc;
}

BOOL CDC::AttachImage(CImageBuffer& image)
{
    m_impl->memoryDC = false;
    m_impl->attached = true;
    m_impl->recordOnly = false;
    m_impl->SetTargetImage(&image);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    Impl& d = *m_impl;
    // A memory DC made for a printer measures at the printer's resolution.
    d.dpi = dc ? dc->m_impl->dpi : 96;
    d.attached = true;
    d.memoryDC = true;
    d.recordOnly = false;
    d.initialBitmap = std::make_unique<CBitmap>();
    d.initialBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
    d.s.bitmapObject = d.initialBitmap.get();
    d.s.bitmapImage = d.initialBitmap->SharedImage();
    d.s.bitmapBits = 1;
    d.SetTargetImage(d.s.bitmapImage.get());
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_impl->attached)
        return FALSE;
    const bool recording = m_impl->recording;
    auto calls = std::move(m_impl->calls);
    m_impl = std::make_unique<Impl>();
    m_impl->s.fontObject = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_impl->s.font = m_impl->s.fontObject->LogFont();
    m_impl->s.penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_impl->s.brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_impl->recording = recording;
    m_impl->calls = std::move(calls);
    return TRUE;
}

HDC CDC::GetSafeHdc() const
{
    return m_impl->attached ? const_cast<CDC*>(this) : nullptr;
}

CImageBuffer* CDC::GetTargetImage() const
{
    return m_impl->image;
}

// ---- target ---------------------------------------------------------------------------

void CDC::Impl::SetTargetImage(CImageBuffer* img)
{
    if (img != image)
        EndPainter();
    image = img;
    InvalidateClip();
}

CSize CDC::Impl::TargetSize() const
{
    if (recordOnly)
        return recordSize;
    if (vector)
        return CSize(vector->Size().width(), vector->Size().height());
    if (image)
        return image->UnitSize();
    // A printer DC between pages clips and measures as on a page.
    return print ? PrintPageSize(*this) : CSize();
}

uint32_t CDC::Impl::Px(COLORREF c) const
{
    c = PlainColor(c);
    if (Mono()) {
        // A 1-bit target keeps black or white: the background colour goes
        // white, every other colour black, as drawing into masks expects.
        const int lum = GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11;
        return lum >= 12750 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return CImageBuffer::ToPixel(c);
}

// ---- saved states and device capabilities ----------------------------------------

int CDC::SaveDC()
{
    REC("SaveDC", {});
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    REC("RestoreDC", {savedDC});
    Impl& d = *m_impl;
    const int n = static_cast<int>(d.saved.size());
    const int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (savedDC == 0 || index < 0 || index >= n)
        return FALSE;
    // A clip that comes back as it was keeps the clip made from it: a
    // window's erase is wrapped in a save and a restore.
    const bool sameClip = d.s.hasClip == d.saved[index].hasClip && (!d.s.hasClip || d.s.clip == d.saved[index].clip);
    d.s = std::move(d.saved[index]);
    d.saved.resize(index);
    if (d.memoryDC)
        d.SetTargetImage(d.s.bitmapImage.get());
    if (!sameClip)
        d.InvalidateClip();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    if (m_impl->print)
        return PrintDeviceCaps(*m_impl, index);
    const CSize size = m_impl->TargetSize();
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return MulDiv(size.cx, 254, 960);
    case VERTSIZE: return MulDiv(size.cy, 254, 960);
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case BITSPIXEL: return m_impl->Mono() ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_impl->Dpi();
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

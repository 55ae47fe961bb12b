/*
 * Loads a BMP from a resource or from one of the program's own files and draws it plain, tiled, or
 * with one key colour left out. The loaders first empty the object and then hand the raw bytes to
 * one decoder step, which builds an optional palette, a bitmap and a memory DC with that bitmap
 * selected; a failure on the way leaves the object empty. The drawing calls copy from that DC or
 * from a copy of the pixels, and select the palette around each copy unless it is already held for
 * a series of them. Key-colour drawing works from a list of opaque rectangles, made at first use
 * and made again when the key colour changes.
 */
#include "kit/DIBitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/gdi/Resources.h"

namespace {

// No picture of the program comes near this; a larger file is refused
// before it is read.
constexpr uint64_t kMaxFileSize = 64u * 1024u * 1024u;

// Assembles the value byte by byte, lowest first, so neither alignment nor the machine's byte
// order matters: 28 00 00 00 (hex) gives 40. The casts come before the shifts because a byte of
// 0x80 or more shifted by 24 would not fit a signed int.
uint32_t ReadU32(const BYTE* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The path of one of the program's own files that the name stands for, or
// empty: relative names are found in the program folder, absolute ones
// must lie inside the program folder or the data folder. ".." never
// leads out.
CString ResolveOwnFile(const CString& name)
{
    if (name.IsEmpty())
        return CString();
    if (name[0] != '/')
        return ResolveProgramFile(name);
    const CString path = AbsolutePath(name);
    for (const CString& folder : {ProgramFolder(), DataFolder()}) {
        if (folder.IsEmpty())
            continue;
        // The closing slash makes the match stop at a folder boundary: with the folder "/app", the
        // path "/app2/x.bmp" must not pass. The root folder already ends in a slash.
        const CString prefix = folder == "/" ? folder : folder + "/";
        // Strictly longer, so the folder itself does not count as a file in it.
        if (path.GetLength() > prefix.GetLength() && path.Left(prefix.GetLength()) == prefix)
            return ResolveFileNoCase(folder, path.Mid(prefix.GetLength()));
    }
    return CString();
}

// The whole file, or false: a missing, unreadable, special or oversized
// file reads nothing.
bool ReadWholeFile(const CString& path, std::vector<BYTE>* out)
{
    std::error_code ec;
    // Checked before opening, since opening something like a named pipe could block. The error
    // code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(ToSystemPath(path), ec))
        return false;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
            return false;
        const uint64_t length = file.GetLength();
        if (length > kMaxFileSize)
            return false;
        out->resize(static_cast<size_t>(length));
        size_t done = 0;
        // A read may return fewer bytes than asked for, so it is repeated until the buffer is full
        // or nothing more comes. The size limit above keeps the remainder within a UINT.
        while (done < out->size()) {
            const UINT n = file.Read(out->data() + done, static_cast<UINT>(out->size() - done));
            if (n == 0)
                break;
            done += n;
        }
        // A file that shrank while it was read holds what was there.
        out->resize(done);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

CDIBitmap::CDIBitmap() = default;

CDIBitmap::~CDIBitmap()
{
    Release();
}

// The old image goes first, so a null or unknown name leaves an empty object, not the previous
// picture.
BOOL CDIBitmap::LoadFromResource(LPCTSTR name)
{
    Release();
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (!name || !FindBitmapResourceData(CString(name), &data, &size))
        return FALSE;
    return LoadBmpData(data, size);
}

BOOL CDIBitmap::LoadFromResource(UINT id)
{
    Release();
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (!FindBitmapResourceData(id, &data, &size))
        return FALSE;
    return LoadBmpData(data, size);
}

BOOL CDIBitmap::LoadFromFile(LPCTSTR path)
{
    Release();
    if (!path)
        return FALSE;
    const CString resolved = ResolveOwnFile(CString(path));
    std::vector<BYTE> bytes;
    if (resolved.IsEmpty() || !ReadWholeFile(resolved, &bytes))
        return FALSE;
    return LoadBmpData(bytes.data(), bytes.size());
}

// Every size and offset of the headers is checked against the data by the
// decoder; what it refuses leaves the object empty.
BOOL CDIBitmap::LoadBmpData(const BYTE* data, size_t size)
{
    CImageBuffer image;
    BmpInfo info;
    // The order matters: the decoder fills the info that the palette needs, and the pixels are
    // moved away only in the last step. If that step fails, the palette is already in place, which
    // is why the failure branch releases everything.
    if (!DecodeBmp(data, size, &image, &info) || !CreatePalette(info.colorTable, info.bitsPerPixel) ||
        !CreateDeviceBitmap(std::move(image))) {
        Release();
        return FALSE;
    }
    // 8 bits give 256 colours, 4 bits give 16; deeper images have no colour table and count as 0.
    m_colorCount = info.bitsPerPixel <= 8 ? 1 << info.bitsPerPixel : 0;
    return TRUE;
}

void CDIBitmap::Release()
{
    // The DC goes before the bitmap and the palette, because the bitmap is still selected into it.
    m_memoryDC.reset();
    m_palette.reset();
    m_bitmap.reset();
    m_opaqueRects.clear();
    m_opaqueRectsMade = false;
    m_width = 0;
    m_height = 0;
    m_colorCount = 0;
    // A hold on the palette does not outlive the image; the remembered previous palette is only
    // forgotten here, not selected back, so end a hold before releasing or reloading.
    m_paletteHeld = FALSE;
    m_previousPalette = nullptr;
}

int CDIBitmap::GetColorTableSize(const BYTE* packedImage, size_t size)
{
    // Four bytes are needed just to read the header size. The check further down then asks for the
    // bit count itself: a 40-byte header needs at least 16 bytes of data, the 12-byte one needs
    // 12.
    if (!packedImage || size < 4)
        return 0;
    const uint32_t headerSize = ReadU32(packedImage);
    // The bit count sits at 10 in the old 12-byte header, at 14 in the others.
    const size_t at = headerSize == 12 ? 10 : 14;
    if (headerSize < at + 2 || size < at + 2)
        return 0;
    switch (packedImage[at] | (packedImage[at + 1] << 8)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Only 256-colour images get a palette. The screen is true colour, so it
// reserves no system colours and the table is taken whole; a short table
// leaves the remaining entries black.
BOOL CDIBitmap::CreatePalette(const std::vector<RGBQUAD>& colorTable, int bitsPerPixel)
{
    // Having no palette is a success here; returning FALSE would make the whole load fail.
    if (bitsPerPixel != 8)
        return TRUE;
    constexpr int kEntries = 256;
    // LOGPALETTE already contains one entry, so only 255 more are added to its size.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
    auto* log = new (storage.data()) LOGPALETTE;
    log->palVersion = 0x300;
    log->palNumEntries = kEntries;
    auto* entries = reinterpret_cast<PALETTEENTRY*>(storage.data() + offsetof(LOGPALETTE, palPalEntry));
    for (int i = 0; i < kEntries; ++i) {
        PALETTEENTRY e;
        if (static_cast<size_t>(i) < colorTable.size()) {
            e.peRed = colorTable[static_cast<size_t>(i)].rgbRed;
            e.peGreen = colorTable[static_cast<size_t>(i)].rgbGreen;
            e.peBlue = colorTable[static_cast<size_t>(i)].rgbBlue;
        }
        entries[i] = e;
    }
    auto palette = std::make_unique<CPalette>();
    if (!palette->CreatePalette(log))
        return FALSE;
    m_palette = std::move(palette);
    return TRUE;
}

BOOL CDIBitmap::CreateDeviceBitmap(CImageBuffer&& image)
{
    // The size is read now because the image is moved into the bitmap below.
    const int width = image.Width();
    const int height = image.Height();
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateFromImage(std::move(image)))
        return FALSE;
    auto dc = std::make_unique<CDC>();
    if (!dc->CreateCompatibleDC(nullptr))
        return FALSE;
    // The members are set only after both objects exist, so an early return leaves them untouched.
    // The DC keeps a pointer to the bitmap, whose address does not change when the unique_ptr is
    // moved.
    dc->SelectObject(bitmap.get());
    m_bitmap = std::move(bitmap);
    m_memoryDC = std::move(dc);
    m_width = width;
    m_height = height;
    return TRUE;
}

const CImageBuffer* CDIBitmap::Image() const
{
    return m_bitmap ? m_bitmap->Image() : nullptr;
}

// Returns null when there is nothing to undo, either because the image has no palette or because
// SetPaletteSelected already holds it; EndPalette then does nothing.
CPalette* CDIBitmap::BeginPalette(CDC* dc)
{
    if (!m_palette || m_paletteHeld)
        return nullptr;
    CPalette* previous = dc->SelectPalette(m_palette.get(), FALSE);
    dc->RealizePalette();
    return previous;
}

void CDIBitmap::EndPalette(CDC* dc, CPalette* previous)
{
    if (previous)
        dc->SelectPalette(previous, FALSE);
}

// Cuts the source rectangle to the image and moves the target corner by the same amount, so the
// remaining pixels land where they would have anyway. For an image 12 wide, x 10, width 20 and
// xSrc -5 become x 15, width 12 and xSrc 0. FALSE means nothing is left to draw, and the arguments
// may have been changed even then.
BOOL CDIBitmap::ClipToImage(int& x, int& y, int& width, int& height, int& xSrc, int& ySrc) const
{
    if (xSrc < 0) {
        width += xSrc;
        x -= xSrc;
        xSrc = 0;
    }
    if (ySrc < 0) {
        height += ySrc;
        y -= ySrc;
        ySrc = 0;
    }
    width = std::min(width, m_width - xSrc);
    height = std::min(height, m_height - ySrc);
    return width > 0 && height > 0;
}

void CDIBitmap::Draw(CDC* dc, int x, int y)
{
    Blt(dc, x, y, m_width, m_height, 0, 0);
}

void CDIBitmap::Tile(CDC* dc, const CRect& area)
{
    // Without this check a zero size would keep the loops from ever advancing.
    if (m_width <= 0 || m_height <= 0)
        return;
    // Holding the palette across the loops spares each tile its own select and realize.
    SetPaletteSelected(dc->GetSafeHdc(), TRUE);
    // Tiles are drawn whole, so the last ones may reach past the area: a width of 250 with tiles
    // of 100 is painted up to 300. The caller's clipping has to stop that where it matters.
    for (int y = area.top; y < area.bottom; y += m_height)
        for (int x = area.left; x < area.right; x += m_width)
            Draw(dc, x, y);
    SetPaletteSelected(dc->GetSafeHdc(), FALSE);
}

void CDIBitmap::DrawWhole(HDC dc, int x, int y)
{
    Draw(dc, x, y);
}

void CDIBitmap::DrawTransparent(CDC* dc, int x, int y)
{
    BltTransparent(dc, x, y, m_width, m_height, 0, 0);
}

void CDIBitmap::Blt(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc)
{
    if (!dc || !IsLoaded())
        return;
    CPalette* previous = BeginPalette(dc);
    dc->BitBlt(x, y, width, height, m_memoryDC.get(), xSrc, ySrc, SRCCOPY);
    EndPalette(dc, previous);
}

void CDIBitmap::BltCopy(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc)
{
    if (!dc || !IsLoaded())
        return;
    // The whole image is copied on every call, however small the part that is drawn.
    const CImageBuffer copy = *Image();
    CPalette* previous = BeginPalette(dc);
    dc->BitBltImage(x, y, width, height, copy, xSrc, ySrc, SRCCOPY);
    EndPalette(dc, previous);
}

void CDIBitmap::BltKeyToWhite(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc)
{
    if (!dc || !IsLoaded())
        return;
    // The recolouring happens in a copy, so the loaded pixels keep their key colour for later
    // calls.
    CImageBuffer copy = *Image();
    // The loop limits are clamped to the image, since the source rectangle may reach outside it; a
    // negative width or height recolours nothing.
    const int right = std::min(m_width, xSrc + std::max(width, 0));
    const int bottom = std::min(m_height, ySrc + std::max(height, 0));
    for (int row = std::max(ySrc, 0); row < bottom; ++row)
        for (int col = std::max(xSrc, 0); col < right; ++col)
            if (IsKey(copy.Pixel(col, row)))
                copy.SetPixel(col, row, RGB(255, 255, 255));
    CPalette* previous = BeginPalette(dc);
    dc->BitBltImage(x, y, width, height, copy, xSrc, ySrc, SRCCOPY);
    EndPalette(dc, previous);
}

// Runs of pixels that are not of the key colour, row by row; a run that
// continues a run of the same columns in the row above makes that
// rectangle taller, so simple shapes need few copies.
void CDIBitmap::MakeOpaqueRects()
{
    m_opaqueRects.clear();
    m_opaqueRectsMade = true;
    m_opaqueRectsKey = m_keyColor;
    const CImageBuffer* image = Image();
    if (!image)
        return;
    // Holds indices, not pointers, because adding to m_opaqueRects may move its elements.
    std::vector<size_t> open;  // rectangles that end at the row above
    for (int row = 0; row < m_height; ++row) {
        std::vector<size_t> next;
        size_t scan = 0;  // open is in column order, so one pass finds matches
        for (int col = 0; col < m_width;) {
            if (IsKey(image->Pixel(col, row))) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < m_width && !IsKey(image->Pixel(col, row)))
                ++col;
            while (scan < open.size() && m_opaqueRects[open[scan]].left < start)
                ++scan;
            // Both edges must match. If columns 2 to 4 are opaque in rows 0 and 1, one rectangle
            // (2, 0, 5, 2) covers them; if row 2 is opaque from 2 to 5, it starts a new one, (2,
            // 2, 6, 3).
            if (scan < open.size() && m_opaqueRects[open[scan]].left == start &&
                m_opaqueRects[open[scan]].right == col) {
                m_opaqueRects[open[scan]].bottom = row + 1;
                next.push_back(open[scan]);
                ++scan;
            } else {
                m_opaqueRects.emplace_back(start, row, col, row + 1);
                next.push_back(m_opaqueRects.size() - 1);
            }
        }
        open = std::move(next);
    }
}

void CDIBitmap::BltTransparent(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc)
{
    if (!dc || !IsLoaded() || !ClipToImage(x, y, width, height, xSrc, ySrc))
        return;
    if (!m_opaqueRectsMade || m_opaqueRectsKey != m_keyColor)
        MakeOpaqueRects();
    const CRect source(xSrc, ySrc, xSrc + width, ySrc + height);
    CPalette* previous = BeginPalette(dc);
    for (const CRect& r : m_opaqueRects) {
        CRect part;
        if (!part.IntersectRect(r, source))
            continue;
        // The offset inside the source carries over to the target: with x 100 and xSrc 10, a part
        // starting at column 14 is drawn at 104.
        dc->BitBlt(x + part.left - xSrc, y + part.top - ySrc, part.Width(), part.Height(), m_memoryDC.get(),
                   part.left, part.top, SRCCOPY);
    }
    EndPalette(dc, previous);
}

// Points outside the image, and all points when none is loaded, count as key colour, so they read
// as transparent.
BOOL CDIBitmap::IsKeyColorAt(int x, int y) const
{
    const CImageBuffer* image = Image();
    if (!image || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return TRUE;
    return IsKey(image->Pixel(x, y)) ? TRUE : FALSE;
}

// Turning it on twice selects only once, and a single FALSE ends the hold. Pass the same DC both
// times, because the palette remembered from the first call is selected back into the DC of the
// second.
void CDIBitmap::SetPaletteSelected(HDC dc, BOOL on)
{
    on = on ? TRUE : FALSE;
    if (on == m_paletteHeld)
        return;
    if (m_palette && dc) {
        if (on) {
            m_previousPalette = dc->SelectPalette(m_palette.get(), FALSE);
            dc->RealizePalette();
        } else if (m_previousPalette) {
            dc->SelectPalette(m_previousPalette, FALSE);
            m_previousPalette = nullptr;
        }
    }
    m_paletteHeld = on;
}

void CDIBitmap::SetTransparentColor(COLORREF color)
{
    // Drops the flag byte, so PALETTERGB and RGB of the same colour give the same key. The opaque
    // rectangles are not touched here; the next BltTransparent notices the difference.
    m_keyColor = color & 0xFFFFFFu;
}

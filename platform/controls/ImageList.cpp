/*
 * Keeps equal-sized images side by side in one strip, with a parallel strip as mask: black where a
 * pixel shows, white where it is transparent. Create sets the size and flags, and the Add
 * functions reserve slots, cut the source into pieces and let Store write picture and mask
 * together. Hidden pixels are stored black, which Draw depends on when it combines mask and
 * picture with the target. Image i starts at column i * m_cx, and only the first m_count slots are
 * valid.
 */
#include "platform/controls/ImageList.h"

#include <algorithm>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Resources.h"

namespace {

constexpr COLORREF kShow = RGB(0, 0, 0);
constexpr COLORREF kHide = RGB(255, 255, 255);

COLORREF Plain(COLORREF c)
{
    // Drops the high byte so that colours compare by red, green and blue alone.
    return c & 0x00FFFFFFu;
}

}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx < 1 || cy < 1)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    m_count = 0;
    m_grow = std::max(grow, 1);
    // Creating again discards the old images; the background colour is kept.
    m_images = CImageBuffer();
    m_mask = CImageBuffer();
    Reserve(std::max(initial, 1));
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    const CImageBuffer* image = FindBitmapResource(bitmapId);
    // The divisor is held at 1 or more because the division runs before the inner Create can
    // reject a bad cx. A bitmap 64 wide with cx 16 reserves 4 images.
    if (!image || !Create(cx, image->Height(), ILC_MASK | ILC_COLOR32, std::max(1, image->Width() / std::max(cx, 1)), grow))
        return FALSE;
    return Add(*image, mask) >= 0;
}

BOOL CImageList::Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask)
{
    const CImageBuffer* image = bitmapName ? FindBitmapResource(CString(bitmapName)) : nullptr;
    if (!image || !Create(cx, image->Height(), ILC_MASK | ILC_COLOR32, std::max(1, image->Width() / std::max(cx, 1)), grow))
        return FALSE;
    return Add(*image, mask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    if (!IsCreated())
        return FALSE;
    // A zero width is what marks the list as not created.
    m_cx = m_cy = 0;
    m_count = 0;
    m_images = CImageBuffer();
    m_mask = CImageBuffer();
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    if (!IsCreated())
        return FALSE;
    if (cx)
        *cx = m_cx;
    if (cy)
        *cy = m_cy;
    return TRUE;
}

void CImageList::Reserve(int count)
{
    const int have = m_cx > 0 ? m_images.Width() / m_cx : 0;
    if (count <= have)
        return;
    // Grows by at least m_grow slots to save copying: with 4 slots and a grow of 4, asking for 5
    // makes 8.
    const int capacity = std::max(count, have + m_grow);
    CImageBuffer images(capacity * m_cx, m_cy);
    CImageBuffer mask(capacity * m_cx, m_cy);
    images.Fill(kShow);
    mask.Fill(kHide);
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_count * m_cx; ++x) {
            images.SetPixel(x, y, m_images.Pixel(x, y));
            mask.SetPixel(x, y, m_mask.Pixel(x, y));
        }
    m_images = std::move(images);
    m_mask = std::move(mask);
}

bool CImageList::Store(int index, const CImageBuffer& source, int sx, const CImageBuffer* maskImage, COLORREF maskColor)
{
    const bool masked = (m_flags & ILC_MASK) != 0;
    const COLORREF key = Plain(maskColor);
    for (int y = 0; y < m_cy; ++y) {
        for (int x = 0; x < m_cx; ++x) {
            const int tx = index * m_cx + x;
            const COLORREF p = source.Pixel(sx + x, y);
            // A source pixel that reads as CLR_INVALID is hidden, even in a list without ILC_MASK.
            bool show = p != CLR_INVALID;
            // A mask bitmap takes precedence over a mask colour. CLR_NONE is tested on the full
            // value, before the high byte is dropped; with neither given, the pixel shows.
            if (show && masked) {
                if (maskImage)
                    show = Plain(maskImage->Pixel(sx + x, y)) != kHide;
                else if (maskColor != CLR_NONE)
                    show = Plain(p) != key;
            }
            m_images.SetPixel(tx, y, show ? p : kShow);
            m_mask.SetPixel(tx, y, show ? kShow : kHide);
        }
    }
    return true;
}

int CImageList::Add(const CImageBuffer& image, COLORREF mask)
{
    if (!IsCreated() || image.IsEmpty())
        return -1;
    // Columns left over after the last whole piece are ignored: 40 wide with 16-wide images gives
    // 2, and 10 wide still gives 1.
    const int n = std::max(1, image.Width() / m_cx);
    const int first = m_count;
    Reserve(m_count + n);
    for (int i = 0; i < n; ++i)
        Store(first + i, image, i * m_cx, nullptr, mask);
    m_count += n;
    return first;
}

int CImageList::Add(const CBitmap* bitmap, COLORREF mask)
{
    if (!bitmap || !bitmap->Image())
        return -1;
    return Add(*bitmap->Image(), mask);
}

int CImageList::Add(const CBitmap* bitmap, const CBitmap* mask)
{
    if (!IsCreated() || !bitmap || !bitmap->Image() || bitmap->Image()->IsEmpty())
        return -1;
    const CImageBuffer& image = *bitmap->Image();
    const CImageBuffer* maskImage = mask ? mask->Image() : nullptr;
    const int n = std::max(1, image.Width() / m_cx);
    const int first = m_count;
    Reserve(m_count + n);
    for (int i = 0; i < n; ++i)
        Store(first + i, image, i * m_cx, maskImage, CLR_NONE);
    m_count += n;
    return first;
}

BOOL CImageList::Replace(int index, const CBitmap* bitmap, const CBitmap* mask)
{
    if (index < 0 || index >= m_count || !bitmap || !bitmap->Image())
        return FALSE;
    Store(index, *bitmap->Image(), 0, mask ? mask->Image() : nullptr, CLR_NONE);
    return TRUE;
}

BOOL CImageList::Remove(int index)
{
    if (index == -1) {
        // Only the count is reset. The strips keep their capacity, and Store overwrites every
        // pixel of a slot when it is used again.
        m_count = 0;
        return IsCreated();
    }
    if (index < 0 || index >= m_count)
        return FALSE;
    // Moves the later images one slot left, in rising order so that each is read before it is
    // overwritten. Indices above the removed one drop by 1.
    for (int i = index; i + 1 < m_count; ++i)
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                m_images.SetPixel(i * m_cx + x, y, m_images.Pixel((i + 1) * m_cx + x, y));
                m_mask.SetPixel(i * m_cx + x, y, m_mask.Pixel((i + 1) * m_cx + x, y));
            }
    --m_count;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF color)
{
    const COLORREF old = m_bk;
    m_bk = color;
    return old;
}

bool CImageList::IsTransparent(int index, int x, int y) const
{
    // Points outside the image or the list count as transparent.
    if (index < 0 || index >= m_count || x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return true;
    return Plain(m_mask.Pixel(index * m_cx + x, y)) == kHide;
}

COLORREF CImageList::PixelAt(int index, int x, int y) const
{
    if (index < 0 || index >= m_count || x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_INVALID;
    return m_images.Pixel(index * m_cx + x, y);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) const
{
    if (!dc || index < 0 || index >= m_count)
        return FALSE;
    const int sx = index * m_cx;
    if (style & ILD_MASK) {
        dc->BitBltImage(at.x, at.y, m_cx, m_cy, m_mask, sx, 0, SRCCOPY);
        return TRUE;
    }
    const bool transparent = (style & ILD_TRANSPARENT) || m_bk == CLR_NONE || !(m_flags & ILC_MASK);
    // The picture with its blend: every other pixel (a quarter for focus)
    // becomes the highlight colour.
    CImageBuffer picture(m_cx, m_cy);
    const COLORREF hilite = GetSysColor(COLOR_HIGHLIGHT);
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x) {
            COLORREF p = m_images.Pixel(sx + x, y);
            const bool shows = Plain(m_mask.Pixel(sx + x, y)) == kShow;
            // Even x + y makes a chequerboard, half the pixels; even x with even y makes one in
            // four. Only showing pixels are blended, since a highlight in a hidden one would be
            // added to the target by SRCPAINT.
            if (shows && (style & ILD_BLEND50) && ((x + y) & 1) == 0)
                p = hilite;
            else if (shows && (style & ILD_BLEND25) && (x & 1) == 0 && (y & 1) == 0)
                p = hilite;
            picture.SetPixel(x, y, shows ? p : kShow);
        }
    // Without ILC_MASK the picture is copied as a solid block and the background colour plays no
    // part.
    if (!(m_flags & ILC_MASK)) {
        dc->BitBltImage(at.x, at.y, m_cx, m_cy, picture, 0, 0, SRCCOPY);
        return TRUE;
    }
    if (!transparent) {
        // The background goes down first because the mask step keeps whatever is already there
        // under transparent pixels.
        CRect r(at.x, at.y, at.x + m_cx, at.y + m_cy);
        dc->FillSolidRect(&r, Plain(m_bk));
    }
    // Screen AND mask keeps what shows through; OR the picture (black where
    // transparent) puts the image in.
    dc->BitBltImage(at.x, at.y, m_cx, m_cy, m_mask, sx, 0, SRCAND);
    dc->BitBltImage(at.x, at.y, m_cx, m_cy, picture, 0, 0, SRCPAINT);
    return TRUE;
}

// A list of images of one size, kept as one strip of pixels with a mask,
// drawn transparently where the mask says so. Trees and tool bars draw
// their pictures from one.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"

class CImageList;
using HIMAGELIST = CImageList*;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILC_COLORDDB = 0x00FE;

constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;

constexpr COLORREF CLR_DEFAULT = 0xFF000000;

class CImageList {
public:
    CImageList() = default;
    ~CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // cx by cy images; with ILC_MASK each has a mask, else every pixel is
    // drawn. initial and grow are capacity hints. FALSE for sizes below 1.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // The images of a bitmap resource cut into cx-wide pieces, masked by
    // the mask colour (CLR_NONE for none).
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    bool IsCreated() const { return m_cx > 0; }

    HIMAGELIST GetSafeHandle() const { return IsCreated() ? const_cast<CImageList*>(this) : nullptr; }
    operator HIMAGELIST() const { return GetSafeHandle(); }

    int GetImageCount() const { return m_count; }
    BOOL GetIconSize(int* cx, int* cy) const;
    CSize GetImageSize() const { return CSize(m_cx, m_cy); }

    // Adds the bitmap cut into image-wide pieces (a narrower bitmap gives
    // one image, padded); pixels of the mask colour become transparent.
    // Answers the index of the first image added, -1 on failure.
    int Add(const CBitmap* bitmap, COLORREF mask);
    // The same with a monochrome-style mask bitmap: white is transparent.
    int Add(const CBitmap* bitmap, const CBitmap* mask);
    int Add(const CImageBuffer& image, COLORREF mask);
    BOOL Replace(int index, const CBitmap* bitmap, const CBitmap* mask);
    // -1 removes every image.
    BOOL Remove(int index);

    // The colour drawn under transparent pixels with ILD_NORMAL; CLR_NONE
    // (the default) leaves them transparent.
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bk; }

    // ILD_SELECTED / ILD_FOCUS blend the picture with the highlight
    // colour (half and a quarter of its pixels); ILD_MASK draws the mask.
    BOOL Draw(CDC* dc, int index, POINT at, UINT style) const;

    // The pixels of one image, transparent pixels in mask colour white.
    bool IsTransparent(int index, int x, int y) const;
    COLORREF PixelAt(int index, int x, int y) const;

private:
    bool Store(int index, const CImageBuffer& source, int sx, const CImageBuffer* maskImage, COLORREF maskColor);
    void Reserve(int count);

    int m_cx = 0;
    int m_cy = 0;
    UINT m_flags = 0;
    int m_count = 0;
    int m_grow = 4;
    COLORREF m_bk = CLR_NONE;
    // One row of images side by side; mask: 1 where the image shows.
    CImageBuffer m_images;
    CImageBuffer m_mask;
};

// A picture the program draws itself (button images, bar and caption
// backgrounds, page images, logos, alert marks): a bitmap read from a
// compiled-in bitmap resource or a .bmp file of the program's own folders,
// with its palette when it has 256 colours, and a key colour that marks
// pixels to leave out.
//
// Drawing never reads the destination back (a printer cannot be read):
// the transparent copy sends only the image's own pixels that are not of
// the key colour. Drawing an empty bitmap draws nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"

class CDIBitmap {
public:
    static constexpr COLORREF kDefaultKeyColor = RGB(255, 0, 255);

    CDIBitmap();
    virtual ~CDIBitmap();
    CDIBitmap(const CDIBitmap&) = delete;
    CDIBitmap& operator=(const CDIBitmap&) = delete;

    // Replace what was loaded; FALSE leaves the object empty. Resource names
    // compare without regard to letter case; "#147" names a number.
    BOOL LoadFromResource(LPCTSTR name);
    BOOL LoadFromResource(UINT id);
    // A .bmp file in the program folder or the data folder, by a name
    // relative to the program folder (found without regard to letter case)
    // or by an absolute path inside one of them. Any other place, a file
    // that cannot be read, and a short or damaged file answer FALSE.
    BOOL LoadFromFile(LPCTSTR path);
    void Release();

    // 2, 16 or 256 for a packed image of 1, 4 or 8 bits per pixel, else 0
    // (also when the data is too short to hold the header).
    static int GetColorTableSize(const BYTE* packedImage, size_t size);

    // The whole image at (x, y): plain, and with the key colour left out.
    void Draw(CDC* dc, int x, int y);
    void DrawWhole(HDC dc, int x, int y);
    void DrawTransparent(CDC* dc, int x, int y);
    // The image repeated from the top left over the area, in its own palette.
    void Tile(CDC* dc, const CRect& area);
    // A part of the image (source x, y in image pixels) to (x, y).
    void Blt(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc);
    // The same picture, from a fresh copy of the image.
    void BltCopy(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc);
    // Every key-colour pixel left out.
    void BltTransparent(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc);
    // Every key-colour pixel drawn white.
    void BltKeyToWhite(CDC* dc, int x, int y, int width, int height, int xSrc, int ySrc);

    // TRUE when nothing is loaded, the point is outside the image or its
    // pixel has the key colour.
    BOOL IsKeyColorAt(int x, int y) const;

    // on: the image palette goes into the context and stays there (the
    // drawing operations then leave the context's palette alone); off: the
    // palette that was there before goes back. Nothing when the state is
    // already so; without a palette only the state changes.
    void SetPaletteSelected(HDC dc, BOOL on);
    void SelectPalette(CDC* dc, BOOL on) { SetPaletteSelected(dc, on); }

    // The low 24 bits are kept.
    void SetTransparentColor(COLORREF color);
    COLORREF GetTransparentColor() const { return m_keyColor; }

    BOOL IsLoaded() const { return m_bitmap != nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Entries of the image's colour table by its depth: 2, 16, 256 or 0.
    int GetColorCount() const { return m_colorCount; }
    // The palette of a 256-colour image; null for other depths.
    CPalette* GetPalette() const { return m_palette.get(); }
    BOOL IsPaletteSelected() const { return m_paletteHeld; }

private:
    BOOL LoadBmpData(const BYTE* data, size_t size);
    BOOL CreatePalette(const std::vector<RGBQUAD>& colorTable, int bitsPerPixel);
    BOOL CreateDeviceBitmap(CImageBuffer&& image);
    // The part of the source rectangle that lies inside the image, with
    // the destination moved alike; FALSE when nothing is left.
    BOOL ClipToImage(int& x, int& y, int& width, int& height, int& xSrc, int& ySrc) const;
    // Around each copy unless the palette is held: selects the image
    // palette into dc, answers the one it replaced.
    CPalette* BeginPalette(CDC* dc);
    void EndPalette(CDC* dc, CPalette* previous);
    const CImageBuffer* Image() const;
    bool IsKey(COLORREF pixel) const { return (pixel & 0xFFFFFFu) == m_keyColor; }
    void MakeOpaqueRects();

    std::unique_ptr<CPalette> m_palette;
    std::unique_ptr<CBitmap> m_bitmap;
    int m_width = 0;
    int m_height = 0;
    int m_colorCount = 0;
    std::unique_ptr<CDC> m_memoryDC;
    COLORREF m_keyColor = kDefaultKeyColor;
    // The image as rectangles of pixels that are not of the key colour,
    // made on first transparent copy for the key colour it was made for.
    std::vector<CRect> m_opaqueRects;
    bool m_opaqueRectsMade = false;
    COLORREF m_opaqueRectsKey = 0;
    BOOL m_paletteHeld = FALSE;
    CPalette* m_previousPalette = nullptr;
};

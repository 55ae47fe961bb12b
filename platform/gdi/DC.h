// The device context: one class with the MFC drawing interface, drawing
// into an image through Qt (screen backing images, memory bitmaps) or
// recording the calls made for tests.
//
// Coordinates: logical units go through the mapping mode to device units
// (LPtoDP); device units are relative to the device origin, which the
// window layer sets to the window's client origin inside the top-level
// image. Clipping is the system clip (set by the window layer, in image
// pixels) intersected with the application's own clip region.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"

class IPrintDevice;
struct DOCINFO;
using ABORTPROC = BOOL (*)(CDC* dc, int error);

// One call made on a recording DC, with its arguments as the caller gave
// them (logical units). ToString gives e.g. TextOut(10,20,"Total").
struct CDrawCall {
    CString name;
    std::vector<LONG> args;
    CString text;
    bool hasText = false;
    CString ToString() const;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A DC drawing into the image, which must outlive it.
    static std::unique_ptr<CDC> ForImage(CImageBuffer& image);
    // A DC that draws nothing and records every call; it measures text and
    // keeps its state (mapping, clipping, objects) like any other.
    static std::unique_ptr<CDC> Recording(CSize deviceSize = CSize(1024, 768));

    // For DCs made by the window layer: draw into this image from now on.
    BOOL AttachImage(CImageBuffer& image);
    // A memory DC; it draws into whichever bitmap is selected into it
    // (a 1 by 1 monochrome one at first).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    HDC GetSafeHdc() const;
    operator HDC() const { return GetSafeHdc(); }
    static CDC* FromHandle(HDC h) { return h; }
    // The image drawn into (the selected bitmap of a memory DC); null for
    // a recording DC.
    CImageBuffer* GetTargetImage() const;
    // Set for printer DCs (and by print preview for its DCs).
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL m_bPrinting = FALSE;

    // Printing (PrinterDC.cpp). A printer DC draws each page into an image
    // of the printable area at the printer's resolution and hands it to its
    // device at EndPage. Each step answers a positive value, or SP_ERROR
    // (or another SP_ code) when it fails; after a failure the job is over.
    BOOL AttachPrintDevice(std::unique_ptr<IPrintDevice> device);
    IPrintDevice* GetPrintDevice() const;
    int StartDoc(LPCTSTR docName);
    int StartDoc(DOCINFO* info);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    // Called at each page boundary; answering FALSE aborts the job.
    int SetAbortProc(ABORTPROC proc);

    // Recording may be switched on for any DC; drawing still happens.
    void StartRecording();
    void StopRecording();
    bool IsRecording() const;
    const std::vector<CDrawCall>& RecordedCalls() const;
    void ClearRecordedCalls();

    // The window layer's controls, below the mapping mode and below
    // SelectClipRgn: where device (0, 0) lies in the image, and the part of
    // the image (in image pixels) the DC may touch.
    void SetDeviceOrigin(CPoint origin);
    CPoint GetDeviceOrigin() const;
    void SetSystemClip(const CRgn& visibleRegion);
    void ClearSystemClip();

    int SaveDC();
    // A positive value restores that saved state, a negative one counts back.
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const;

    // Objects.
    CGdiObject* SelectStockObject(int index);
    CGdiObject* SelectObject(CGdiObject* object);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Same as SelectClipRgn; answers the kind of the new clip region.
    int SelectObject(CRgn* region);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    // Attributes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint GetBrushOrg() const;
    COLORREF GetNearestColor(COLORREF color) const;

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    void LPtoDP(POINT* points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;

    // Clipping. Regions are in device units, rectangles in logical ones.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(const RECT* rect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(const RECT* rect);
    int OffsetClipRgn(int dx, int dy);
    // The application's clip region (device units); 0 when there is none.
    int GetClipRgn(CRgn* region) const;
    // The box around what may be drawn, in logical units.
    int GetClipBox(RECT* rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(const RECT* rect) const;

    // Text. Text is Windows-1252.
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const int* dx);
    // Answers the height of the text drawn (logical units); with
    // DT_CALCRECT the rectangle is set to the text's and nothing is drawn.
    int DrawText(const CString& text, RECT* rect, UINT format);
    int DrawText(LPCTSTR text, int count, RECT* rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    // How many characters fit in maxExtent, and the extent after each one.
    BOOL GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    BOOL GetOutputTextMetrics(TEXTMETRIC* metrics) const { return GetTextMetrics(metrics); }
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    int GetTextFace(int count, LPTSTR faceName) const;
    int GetTextFace(CString& faceName) const;

    // Lines and shapes, with the selected pen and brush.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int width, int height);
    BOOL RoundRect(const RECT* rect, POINT corner)
    {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    // Counter-clockwise from the ray towards (x3, y3) to the ray towards (x4, y4).
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* rect, POINT start, POINT end)
    {
        return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color) { return SetPixel(x, y, color) != CLR_INVALID; }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // Areas. Rectangles exclude their right and bottom edges.
    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* rect, CBrush* brush);
    void InvertRect(const RECT* rect);
    void DrawFocusRect(const RECT* rect);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // With BF_ADJUST the rectangle shrinks to what is inside the edge.
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);
    BOOL PaintRgn(CRgn* region);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // Block transfers between DCs (and from images), pixel exact for the
    // raster operations of GdiConstants.h.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, DWORD rop);
    BOOL BitBltImage(int x, int y, int width, int height, const CImageBuffer& source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBltImage(int x, int y, int width, int height, const CImageBuffer& source, int xSrc, int ySrc,
                         int srcWidth, int srcHeight, DWORD rop);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

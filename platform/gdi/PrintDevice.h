// Printing through a DC: the document description StartDoc takes, the
// SP_ error codes, and the device a printer DC hands its pages to. The
// dialogs layer makes devices for the printers the system knows and for
// PDF files; tests make their own.
//
// A device either takes each finished page as an image, or draws the page
// itself: then it answers its page's painter, and the DC draws there as
// vectors (text as text, shapes as paths, bitmaps as images).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/ImageBuffer.h"

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCTSTR lpszDocName = nullptr;
    LPCTSTR lpszOutput = nullptr;   // a file to print into; null: the device's own choice
    LPCTSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// The sheet, in device pixels at the device's resolution.
struct PrintPageGeometry {
    int dpi = 300;
    CSize paper;        // the whole sheet
    CRect printable;    // the part the device prints, within the sheet
};

class QPainter;

class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;
    virtual PrintPageGeometry Geometry() const = 0;
    // Each answers FALSE when the step failed; after a failure the DC calls
    // nothing more but AbortDoc.
    virtual BOOL StartDoc(const CString& docName, const CString& output) = 0;
    virtual BOOL StartPage() = 0;
    // The painter of the page begun by StartPage, set for device pixels of
    // the printable area (its top-left corner at 0, 0); null when the
    // device takes the page as an image instead.
    virtual QPainter* PagePainter() { return nullptr; }
    // The finished page: the printable area, top-left at printable.TopLeft();
    // empty when it was drawn into the page's painter.
    virtual BOOL EndPage(const CImageBuffer& page) = 0;
    virtual BOOL EndDoc() = 0;
    // Throws away what was printed so far; harmless outside a document.
    virtual void AbortDoc() = 0;
};

// The surface a tax-form page printer draws a page on: the program hands it
// the printer's or the preview's DC behind this interface, already under the
// page mapping of CTaxPrinter::GetPageMapping, so that a library never sees
// the program's drawing classes. Coordinates are logical units of that
// mapping; colours are 0x00BBGGRR; texts are NUL-terminated 8-bit strings.
#pragma once

#include <cstdint>

// Weights of CPageCanvas::SelectFont.
constexpr int32_t PAGE_FONT_NORMAL = 400;
constexpr int32_t PAGE_FONT_BOLD = 700;

// Formats of CPageCanvas::TextInRect; any other bit is ignored.
constexpr uint32_t PAGE_TEXT_LEFT = 0x0000;
constexpr uint32_t PAGE_TEXT_CENTER = 0x0001;
constexpr uint32_t PAGE_TEXT_RIGHT = 0x0002;
constexpr uint32_t PAGE_TEXT_VCENTER = 0x0004;   // single lines only
constexpr uint32_t PAGE_TEXT_BOTTOM = 0x0008;    // single lines only
constexpr uint32_t PAGE_TEXT_WORDBREAK = 0x0010; // wraps at words within the width
constexpr uint32_t PAGE_TEXT_SINGLELINE = 0x0020;
constexpr uint32_t PAGE_TEXT_END_ELLIPSIS = 0x8000;

constexpr uint32_t PageRgb(uint32_t r, uint32_t g, uint32_t b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

class CPageCanvas {
public:
    // The font of the texts that follow: a face name, the character height
    // in logical units (above 0) and a weight (PAGE_FONT_NORMAL, ...). A face
    // the system lacks is replaced by a near one.
    virtual void SelectFont(const char* face, int32_t height, int32_t weight) = 0;
    virtual void SetTextColor(uint32_t rgb) = 0;
    // A single line whose top left corner is at the point; transparent.
    virtual void TextAt(int32_t x, int32_t y, const char* text) = 0;
    // Text inside the rectangle, clipped to it; the height it took.
    virtual int32_t TextInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text,
                               uint32_t format) = 0;
    // The width and height one line of the text takes in the current font.
    virtual void GetTextExtent(const char* text, int32_t* width, int32_t* height) = 0;
    // A line of the given pen width (0: the thinnest the device draws).
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t rgb) = 0;
    // A rectangle's outline, and a filled rectangle without one.
    virtual void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, uint32_t rgb) = 0;
    virtual void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb) = 0;
    // The drawing state (font, colours, mapping) kept and put back; Restore
    // takes what Save answered. Nothing with 0.
    virtual int32_t Save() = 0;
    virtual void Restore(int32_t saved) = 0;

protected:
    ~CPageCanvas() = default;
};

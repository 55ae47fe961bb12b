// How a stretch of page text looks: face, size, weight and slant, lines,
// colour. The style builds its font only while it is selected into a DC
// (fonts are not kept between uses).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

class CHTMLDocument;

enum HTMLStyleFlags : uint32_t {
    HTML_BOLD = 1,
    HTML_UNDERLINE = 2,
    HTML_ITALIC = 4,
    HTML_STRIKEOUT = 8,
};

class CHTMLTextStyle {
public:
    CHTMLTextStyle() = default;
    // Copies are of the look only; the copy owns no font.
    CHTMLTextStyle(const CHTMLTextStyle& source) { Assign(source); }
    CHTMLTextStyle& operator=(const CHTMLTextStyle& source)
    {
        if (this != &source)
            Assign(source);
        return *this;
    }
    ~CHTMLTextStyle();

    // The font asked for: character height MulDiv(point size, 96, 72),
    // which is stored as the pixel height.
    void FillLogFont(LOGFONT* font);
    // Builds the font and selects it; when the font cannot be made the DC
    // keeps its own.
    void Select(CDC* dc);
    // The DC's font before Select goes back, and the style's font is freed.
    void Restore(CDC* dc);
    void Assign(const CHTMLTextStyle& source);
    // relativeSize is in twelfths of the document's base size.
    void SetRelativeSize(const CHTMLDocument* document, int relativeSize);

    int m_pixelHeight = 0;
    int m_pointSize = 0;
    uint32_t m_flags = 0;  // HTMLStyleFlags
    CString m_face;
    COLORREF m_color = 0;
    int m_relativeSize = 12;
    BOOL m_fixedPitch = FALSE;

private:
    std::unique_ptr<CFont> m_font;
    CFont* m_previousFont = nullptr;
    CDC* m_selectedInto = nullptr;
};

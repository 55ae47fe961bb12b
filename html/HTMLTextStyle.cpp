/*
 * Turns a text style into a GDI font that exists only between Select and Restore. Select keeps the
 * DC and the font it displaced, and Restore needs both to undo it. Assign copies neither, so a
 * copy starts with nothing selected.
 */
#include "html/HTMLTextStyle.h"

#include <cstring>

#include "html/HTMLDocument.h"
#include "html/SelectBack.h"

CHTMLTextStyle::~CHTMLTextStyle() = default;

void CHTMLTextStyle::FillLogFont(LOGFONT* font)
{
    *font = LOGFONT();
    font->lfCharSet = DEFAULT_CHARSET;
    // The structure was cleared above, so a face name cut at this length still ends in a zero.
    std::strncpy(font->lfFaceName, m_face.c_str(), LF_FACESIZE - 1);
    // 12 points give 16 pixels; the negative lfHeight below asks for character height rather than
    // cell height.
    m_pixelHeight = MulDiv(m_pointSize, 96, 72);
    font->lfHeight = -m_pixelHeight;
    font->lfWeight = (m_flags & HTML_BOLD) ? FW_BOLD : FW_NORMAL;
    font->lfItalic = (m_flags & HTML_ITALIC) ? 1 : 0;
    font->lfUnderline = (m_flags & HTML_UNDERLINE) ? 1 : 0;
    font->lfStrikeOut = (m_flags & HTML_STRIKEOUT) ? 1 : 0;
}

void CHTMLTextStyle::Select(CDC* dc)
{
    // A font still held from a Select without Restore is given up first,
    // once the DC it went into has been moved off it.
    if (m_selectedInto)
        Restore(m_selectedInto);
    LOGFONT lf;
    FillLogFont(&lf);
    auto font = std::make_unique<CFont>();
    if (!dc || !font->CreateFontIndirect(&lf))
        return;
    // State is recorded only from here on, so after a failed Select, Restore does nothing.
    m_previousFont = dc->SelectObject(font.get());
    m_font = std::move(font);
    m_selectedInto = dc;
}

void CHTMLTextStyle::Restore(CDC* dc)
{
    if (!m_selectedInto)
        return;
    if (dc)
        dc->SelectObject(FontToSelectBack(m_previousFont));
    // A font must be out of its DC before it is deleted, hence the order.
    m_font.reset();
    m_previousFont = nullptr;
    m_selectedInto = nullptr;
}

void CHTMLTextStyle::Assign(const CHTMLTextStyle& source)
{
    m_pixelHeight = source.m_pixelHeight;
    m_flags = source.m_flags;
    m_face = source.m_face;
    m_color = source.m_color;
    m_pointSize = source.m_pointSize;
    m_relativeSize = source.m_relativeSize;
    m_fixedPitch = source.m_fixedPitch;
}

void CHTMLTextStyle::SetRelativeSize(const CHTMLDocument* document, int relativeSize)
{
    m_relativeSize = relativeSize;
    // A base of 10 with relativeSize 18 gives 15 points.
    m_pointSize = MulDiv(document ? document->GetBaseSize() : 12, relativeSize, 12);
}

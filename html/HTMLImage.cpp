/*
 * Carries one image of the text flow from its tag to the screen or printer. The constructor reads
 * the attributes, Measure gets the bitmap through the document and settles the size, and Draw
 * places the image against its line and paints it. Measure must run before Draw, which relies on
 * the bitmap, width and height it sets. Without a usable bitmap, a shared empty one takes its
 * place and Draw paints a frame with the ALT text inside.
 */
#include "html/HTMLImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "html/HTMLColor.h"
#include "html/HTMLDocument.h"
#include "html/HTMLTextRun.h"
#include "html/HTMLTextStyle.h"
#include "html/TextRoutines.h"

namespace {

// WIDTH and HEIGHT are held to this, far beyond any page, so that the
// placeholder's geometry cannot overflow.
constexpr int kSizeLimit = 32767;

// Negative values pass through; Measure uses the two sizes only when both are above zero.
int SizeAttribute(int32_t value)
{
    return std::clamp(value, -kSizeLimit, kSizeLimit);
}

// A placeholder's bitmap goes this far inside its frame.
constexpr int kPlaceholderInset = 4;
constexpr COLORREF kCaptionColor = PALETTERGB(49, 107, 107);

// Shared by Measure and DrawPlaceholderText, so the text is measured in the font it is drawn in.
CHTMLTextStyle AltTextStyle()
{
    CHTMLTextStyle style;
    style.m_face = "Arial";
    style.m_pointSize = 8;
    style.m_flags = 0;
    return style;
}

// Must stay in step with the key LoadImage makes, or the destructor would release a different name
// from the one loaded.
CString CacheKey(const CString& src)
{
    CString key = src;
    key.MakeUpper();
    key.Trim();
    return key;
}

}  // namespace

CHTMLImage::CHTMLImage(int position, const CHTMLAttributeList& attributes) : m_position(position)
{
    // A repeated attribute overwrites the earlier one, unlike CHTMLAttributeList::Find, which
    // returns the first. An ALIGN value not matched below leaves the alignment as it was.
    for (const CHTMLAttribute& a : attributes) {
        switch (a.token) {
        case TOKEN_SRC:
            m_src = a.text;
            break;
        case TOKEN_ALT:
            m_alt = a.text;
            break;
        case TOKEN_ALIGN: {
            CString v = a.text;
            v.MakeUpper();
            if (v == "TOP")
                m_align = ALIGN_TOP;
            else if (v == "MIDDLE" || v == "ABSMIDDLE")
                m_align = ALIGN_MIDDLE;
            else if (v == "LEFT")
                m_align = ALIGN_LEFT;
            else if (v == "RIGHT")
                m_align = ALIGN_RIGHT;
            break;
        }
        case TOKEN_TEXT:
            m_text = a.text;
            break;
        case TOKEN_WIDTH:
            // The number counts as a percentage only from 1 to 100: "50%" is kept, while "150%"
            // leaves the width untouched.
            if (a.text.Find('%') >= 0) {
                if (a.number >= 1 && a.number <= 100) {
                    m_attrWidth = a.number;
                    m_widthPercent = TRUE;
                }
            } else {
                m_attrWidth = SizeAttribute(a.number);
            }
            break;
        case TOKEN_HEIGHT:
            m_attrHeight = SizeAttribute(a.number);
            break;
        case TOKEN_HSPACE:
            // Widened to 64 bits first, because the absolute value of the lowest 32-bit number
            // does not fit in 32 bits. A value of -5 becomes 5, and large ones stop at kMaxHSpace.
            m_hspace = static_cast<int>(std::min<int64_t>(std::llabs(static_cast<int64_t>(a.number)), kMaxHSpace));
            break;
        case TOKEN_TRANSP:
            m_transparent = a.number != 0 ? TRUE : FALSE;
            break;
        case TOKEN_TRANSPCOLOR:
            // Text that does not parse changes neither the colour nor the transparency flag.
            if (ParseHTMLColor(a.text, &m_transparentColor))
                m_transparent = TRUE;
            break;
        case TOKEN_ISMAP:
            m_isMap = TRUE;
            break;
        case TOKEN_USEMAP:
            m_useMap = TRUE;
            m_mapName = a.text;
            m_mapName.MakeUpper();
            m_mapName.Trim();
            // Trimming comes first so that the '#' is at index 0: " #nav " ends up as "NAV". A
            // lone "#" is kept as it is.
            if (m_mapName.GetLength() > 1 && m_mapName[0] == '#')
                m_mapName = m_mapName.Mid(1);
            break;
        default:
            break;
        }
    }
}

// Makes an image for another document that shares the source's bitmap without owning it. Once the
// source has been measured, Measure on the copy finds the bitmap set and loads nothing, and a size
// already settled is kept. It must still run, as m_width and m_height are not copied.
CHTMLImage::CHTMLImage(CHTMLDocument* document, const CHTMLImage& source)
    : m_position(source.m_position),
      m_attrHeight(source.m_attrHeight),
      m_attrWidth(source.m_attrWidth),
      m_measuredHeight(source.m_measuredHeight),
      m_measuredWidth(source.m_measuredWidth),
      m_sized(source.m_sized),
      m_src(source.m_src),
      m_alt(source.m_alt),
      m_align(source.m_align),
      m_bitmap(source.m_bitmap),
      m_document(document),
      m_transparent(source.m_transparent),
      m_isMap(source.m_isMap),
      m_hspace(source.m_hspace),
      m_transparentColor(source.m_transparentColor)
{
}

// Reaches into the document's cache, so the document must outlive its images.
CHTMLImage::~CHTMLImage()
{
    if (m_document && !m_src.IsEmpty())
        m_document->GetImageCache().Release(CacheKey(m_src));
}

// One empty bitmap serves all images and is known by its address, which is how IsPlaceholder tells
// it from a loaded bitmap that happens to be empty.
CDIBitmap* CHTMLImage::PlaceholderBitmap()
{
    static CDIBitmap empty;
    return &empty;
}

BOOL CHTMLImage::IsPlaceholder() const
{
    return m_bitmap == PlaceholderBitmap() ? TRUE : FALSE;
}

void CHTMLImage::Measure(CHTMLDocument* document, CDC* dc, const CHTMLTextRun* /*run*/, int /*availableWidth*/)
{
    m_document = document;
    const bool enabled = document && document->AreImagesEnabled();
    if (enabled && !m_bitmap && !m_src.IsEmpty()) {
        BOOL fromCache = FALSE;
        m_bitmap = document->LoadImage(m_src, &fromCache);
        if (m_bitmap && m_transparent)
            m_bitmap->SetTransparentColor(m_transparentColor);
    }
    // From here on m_bitmap is not null. Since the load above needs a null m_bitmap, a later
    // Measure does not repeat it for an image that got the placeholder.
    if (!m_bitmap || !enabled)
        m_bitmap = PlaceholderBitmap();

    // A loaded bitmap sets the size itself, whatever WIDTH and HEIGHT say. They count only for a
    // placeholder, and only together: 100 by 40 is taken, 100 alone is not. The last branch leaves
    // m_sized unset, so the size is worked out again on the next call.
    if (!m_sized) {
        if (!IsPlaceholder()) {
            m_measuredWidth = m_bitmap->GetWidth();
            m_measuredHeight = m_bitmap->GetHeight();
            m_sized = TRUE;
        } else if (m_attrWidth > 0 && m_attrHeight > 0) {
            m_measuredWidth = m_attrWidth;
            m_measuredHeight = m_attrHeight;
            m_sized = TRUE;
        } else {
            m_measuredWidth = m_bitmap->GetWidth();
            m_measuredHeight = m_bitmap->GetHeight();
        }
    }
    if (!m_sized && IsPlaceholder()) {
        int textWidth = 0;
        int textHeight = 0;
        if (!m_alt.IsEmpty() && dc) {
            CHTMLTextStyle style = AltTextStyle();
            style.Select(dc);
            const CSize extent = dc->GetTextExtent(m_alt);
            style.Restore(dc);
            textWidth = extent.cx + 2 + kPlaceholderMinimum;
            textHeight = extent.cy;
        }
        // The measured size was reset to the bitmap's just above, so these maxima do not build up
        // from one pass to the next.
        m_measuredWidth = std::max({m_measuredWidth, textWidth, kPlaceholderMinimum});
        m_measuredHeight = std::max({m_measuredHeight, textHeight, kPlaceholderMinimum});
    }
    m_width = m_measuredWidth;
    m_height = m_measuredHeight;
}

void CHTMLImage::Draw(CDC* dc, int x, int top, int bottom, const CHTMLTextRun* run)
{
    const int scroll = m_document ? m_document->GetScrollPos() : 0;
    top -= scroll;
    bottom -= scroll;
    const bool placeholder = IsPlaceholder() != FALSE;
    const int p = placeholder ? kPlaceholderInset : 0;
    int t;
    switch (m_align) {
    case ALIGN_TOP:
    case ALIGN_LEFT:
    case ALIGN_RIGHT:
        t = top;
        break;
    case ALIGN_MIDDLE:
        // Centres the image on the run's text, which ends descent below bottom. With bottom 200,
        // descent 4, run height 20 and image height 50, t is 200 + 4 - 10 - 25 = 169; the image
        // spans 169 to 219 and the text 184 to 204, both centred on 194.
        t = bottom + (run ? run->m_descent : 0) - (run ? run->m_height : 0) / 2 - m_height / 2;
        break;
    default:
        t = bottom - m_height;
        break;
    }

    if (placeholder && (m_width < kPlaceholderMinimum || m_height < kPlaceholderMinimum)) {
        // Not copied, but found by a click all the same.
        m_drawnX = x + p;
        m_drawnY = t + p + scroll;
    } else {
        Blt(dc, m_bitmap, x + p, t + p);
    }
    if (placeholder) {
        DrawPlaceholderText(dc, x, t);
        // DrawFrame draws on its right and bottom coordinates, so 1 is taken off to stay within
        // the image's size.
        if (m_document)
            m_document->DrawFrame(dc, x, t, x + m_width - 1, t + m_height - 1, FALSE);
    }
    if (!m_text.IsEmpty())
        DrawCaption(dc, x, t, p);
}

void CHTMLImage::DrawPlaceholderText(CDC* dc, int x, int t)
{
    if (m_alt.IsEmpty())
        return;
    CHTMLTextStyle style = AltTextStyle();
    style.Select(dc);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->GetTextAlign();
    // The margins match what Measure added to the text width, kPlaceholderMinimum on the left and
    // 2 on the right, so a box sized by its ALT text has room for it on one line.
    DrawWrappedText(dc, x + kPlaceholderMinimum, t + kPlaceholderInset, x + m_width - 2, t + m_height - 1, m_alt);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    style.Restore(dc);
}

void CHTMLImage::DrawCaption(CDC* dc, int x, int t, int p)
{
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF oldColor = dc->SetTextColor(RGB(255, 255, 255));
    // With TA_CENTER this is the middle of the text, not its left end. The vertical position is
    // its top: height 40 and line height 14 put it 13 below the image's top.
    const int cx = x + p + m_width / 2;
    const int cy = t + p + (m_height - GetLineHeight(dc)) / 2;
    // The white copy goes first, one pixel right and down, so that the coloured text lies over it.
    dc->TextOut(cx + 1, cy + 1, m_text);
    dc->SetTextColor(kCaptionColor);
    dc->TextOut(cx, cy, m_text);
    dc->SetTextColor(oldColor);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
}

void CHTMLImage::Blt(CDC* dc, CDIBitmap* bitmap, int x, int y)
{
    // Recorded before the null check, so the position is kept even when nothing is painted. The
    // scroll position is added back to y: 34 on screen at scroll 500 is stored as 534, which stays
    // true after the page scrolls.
    m_drawnX = x;
    m_drawnY = y + (m_document ? m_document->GetScrollPos() : 0);
    if (!bitmap || !dc)
        return;
    const int w = bitmap->GetWidth();
    const int h = bitmap->GetHeight();
    if (m_document && m_document->IsPrinting()) {
        if (m_transparent)
            bitmap->BltKeyToWhite(dc, x, y, w, h, 0, 0);
        else
            bitmap->BltCopy(dc, x, y, w, h, 0, 0);
    } else if (m_transparent) {
        bitmap->BltTransparent(dc, x, y, w, h, 0, 0);
    } else {
        bitmap->DrawWhole(dc, x, y);
    }
}

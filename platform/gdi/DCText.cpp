// Text output and measurement. Glyphs are placed at our own integer
// advances, so what is measured is exactly what is drawn.
#include <QColor>
#include <QGlyphRun>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/VectorPage.h"

int CDC::Impl::TextWidthD(const char* text, int count)
{
    return Font()->Width(text, count);
}

// Takes x and top in image pixels, with alignment already worked out by the caller. The order
// matters: background first, then glyphs, then underline and strike-out on top. A null dxDevice
// means the font's own advances.
void CDC::Impl::DrawTextRun(int x, int top, const char* text, int count, const int* dxDevice,
                            const QRect* clipRect, bool opaque, const QRect* opaqueRect)
{
    const GdiFontEntry* font = Font();
    if (!CanDraw())
        return;
    const TEXTMETRIC& tm = font->tm;
    int width = 0;
    // The width is summed ahead of the glyphs because the background cell is filled before them
    // and the underline needs it too.
    for (int i = 0; i < count; ++i)
        width += dxDevice ? dxDevice[i] : font->Advance(static_cast<unsigned char>(text[i]));

    PaintSource back;
    back.color = Px(s.bkColor);
    // A rectangle given here replaces the text's own cell as background and is not cut by
    // clipRect.
    if (opaqueRect)
        FillImageRect(*opaqueRect, back, R2_COPYPEN);
    else if (opaque) {
        QRect cell(x, top, width, tm.tmHeight);
        if (clipRect)
            cell &= *clipRect;
        FillImageRect(cell, back, R2_COPYPEN);
    }
    // This test stands after the fills, so that a call with no characters still paints its
    // background rectangle.
    if (count <= 0)
        return;
    // A clip that lets nothing through: laying out glyphs would only load
    // and render them for no pixel.
    if (!vector && Clip().isEmpty())
        return;

    // Both lists belong to the DC and are refilled for each run, which keeps their memory from one
    // run to the next.
    glyphs.clear();
    positions.clear();
    glyphs.reserve(static_cast<size_t>(count));
    positions.reserve(static_cast<size_t>(count));
    const float baseline = static_cast<float>(top + tm.tmAscent);
    int pen = x;
    // Where the glyphs' ink reaches.
    float left = static_cast<float>(x), right = left, above = 0, below = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Index 0 marks a byte with no glyph. Nothing is drawn for it, but the pen below still
        // moves by its advance.
        if (font->glyph[c] != 0) {
            glyphs.push_back(font->glyph[c]);
            const float at = static_cast<float>(pen) + font->glyphShift[c];
            positions.emplace_back(at, baseline);
            const GdiFontEntry::Ink& ink = font->InkOf(c);
            // Ink holds distances outward from the glyph's origin, so left is subtracted: a glyph
            // at 20 with ink.left 1 reaches back to 19.
            left = std::min(left, at - ink.left);
            right = std::max(right, at + ink.right);
            above = std::max(above, ink.above);
            below = std::max(below, ink.below);
        }
        pen += dxDevice ? dxDevice[i] : font->advance[c];
    }
    // Every pixel the glyphs can touch, with room for hinting and smoothing.
    QRect reach(QPoint(static_cast<int>(std::floor(left)) - 2, static_cast<int>(std::floor(baseline - above)) - 2),
                QPoint(static_cast<int>(std::ceil(right)) + 2, static_cast<int>(std::ceil(baseline + below)) + 2));
    if (clipRect)
        reach &= *clipRect;
    QPainter* p = vector ? nullptr : Painter(&reach);
    if (vector && !glyphs.empty()) {
        // Text stays text: the glyphs of the font at the page's resolution,
        // where the DC's own advances put them.
        const QRect cell(x, top, std::max(width, 1), static_cast<int>(tm.tmHeight));
        const QRegion* clip = nullptr;
        if (VectorClip(cell, &clip, clipRect))
            vector->Glyphs(font->raw, glyphs.data(), positions.data(), static_cast<int>(glyphs.size()),
                           QColor::fromRgb(Px(s.textColor)), clip);
    } else if (!p) {
        return;
    }
    if (p && !glyphs.empty() && font->raw.isValid()) {
        // State is saved for a clipped run alone, because the restore below also undoes the pen
        // and hint that painting remembers.
        if (clipRect) {
            p->save();
            p->setClipRect(*clipRect, Qt::IntersectClip);
        }
        if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Every hint set makes the painter look its state over again.
        const int smooth = Mono() ? 0 : 1;
        if (painting->textSmoothing != smooth) {
            p->setRenderHint(QPainter::TextAntialiasing, smooth != 0);
            painting->textSmoothing = smooth;
        }
        const uint32_t ink = Px(s.textColor);
        // The painter's pen is set again only if something else set it since or the text colour
        // changed.
        if (!painting->penIsText || painting->textPen != ink) {
            p->setPen(QColor::fromRgb(ink));
            painting->penIsText = true;
            painting->textPen = ink;
        }
        QGlyphRun& run = painting->glyphRun;
        run.setRawFont(font->raw);
        // QGlyphRun keeps these pointers without copying, so both lists must stay unchanged until
        // the run is drawn.
        run.setRawData(glyphs.data(), positions.data(), static_cast<int>(glyphs.size()));
        p->drawGlyphRun(QPointF(0, 0), run);
        // Lets go of the pointers, since the next run refills the lists and may move their memory.
        run.setRawData(nullptr, nullptr, 0);
        if (clipRect) {
            p->restore();
            PenChanged();  // the pen and the hint went back with the state
            painting->textSmoothing = -1;
        }
    }
    PaintSource ink;
    ink.color = Px(s.textColor);
    // Lines run over the whole width, spaces included, and are cut to clipRect like the glyphs.
    auto line = [&](int y, int h) {
        QRect r(x, y, width, h);
        if (clipRect)
            r &= *clipRect;
        FillImageRect(r, ink, R2_COPYPEN);
    };
    // Underline positions count down from the baseline and strike-out positions up. With top 10,
    // ascent 12, strikePos 4 and strikeSize 1 the strike-out lies at 10 + 12 - 4 - 0 = 18.
    const int base = top + static_cast<int>(tm.tmAscent);
    if (tm.tmUnderlined)
        line(base + font->underlinePos, font->underlineSize);
    if (tm.tmStruckOut)
        line(base - font->strikePos - font->strikeSize / 2, font->strikeSize);
}

namespace {

// Left edge and top of a text cell for the DC's alignment, in image pixels.
void Align(const CDC::Impl& d, const GdiFontEntry& font, int xImage, int yImage, int width, int* left, int* top)
{
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the wider
    // values are compared whole and tested first. With TA_BASELINE, y 100 and ascent 12 the cell's
    // top is 88.
    const UINT a = d.s.textAlign;
    if ((a & TA_CENTER) == TA_CENTER)
        xImage -= width / 2;
    else if (a & TA_RIGHT)
        xImage -= width;
    if ((a & TA_BASELINE) == TA_BASELINE)
        yImage -= font.tm.tmAscent;
    else if (a & TA_BOTTOM)
        yImage -= font.tm.tmHeight;
    *left = xImage;
    *top = yImage;
}

// A negative count means the text ends at its NUL; a null text counts as empty whatever the count.
int Length(LPCTSTR text, int count)
{
    if (!text)
        return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text.c_str(), text.GetLength());
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    count = Length(text, count);
    Impl& d = *m_impl;
    // Recorded before the current position can replace x and y, so the list shows the caller's own
    // values.
    if (d.recording)
        d.RecText("TextOut", {x, y}, text, count);
    const GdiFontEntry* font = d.Font();
    const int width = font->Width(text, count);
    const bool updateCp = (d.s.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the caller's x and y are ignored: text starts at the current position and
    // moves it along by its width.
    if (updateCp) {
        x = d.s.current.x;
        y = d.s.current.y;
    }
    int left = 0, top = 0;
    Align(d, *font, d.XtoD(x) + d.deviceOrigin.x, d.YtoD(y) + d.deviceOrigin.y, width, &left, &top);
    d.DrawTextRun(left, top, text, count, nullptr, nullptr, d.s.bkMode == OPAQUE, nullptr);
    if (updateCp) {
        // The width is in device pixels and goes back to logical units. Where the x axis is
        // flipped, moving right on the device means a smaller logical x.
        const int lw = d.WidthToL(width);
        d.s.current.x += d.XFlipped() ? -lw : lw;
    }
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx)
{
    return ExtTextOut(x, y, options, rect, text.c_str(), static_cast<UINT>(text.GetLength()), dx);
}

// Unlike TextOut, a count here has no "up to the NUL" meaning, and a null text becomes count 0,
// which still lets ETO_OPAQUE fill the rectangle.
BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT countIn, const int* dx)
{
    const int count = text ? static_cast<int>(countIn) : 0;
    Impl& d = *m_impl;
    if (d.recording) {
        if (rect)
            d.RecText("ExtTextOut", {x, y, static_cast<LONG>(options), rect->left, rect->top, rect->right, rect->bottom},
                      text, count);
        else
            d.RecText("ExtTextOut", {x, y, static_cast<LONG>(options)}, text, count);
    }
    const GdiFontEntry* font = d.Font();
    const int* advances = nullptr;
    int width = 0;
    if (dx) {
        // Logical advances to device ones without rounding drift.
        d.advances.resize(static_cast<size_t>(count));
        // Running sums are converted and their differences taken. With dx of 5, 5, 5 at half scale
        // the sums give 2.5, 5 and 7.5; rounded up, 3, 5 and 8 make advances 3, 2, 3 and width 8,
        // where rounding each alone would make 9.
        int64_t sum = 0;
        int prev = 0;
        for (int i = 0; i < count; ++i) {
            sum += dx[i];
            const int at = d.WidthToD(static_cast<int>(sum));
            d.advances[static_cast<size_t>(i)] = at - prev;
            prev = at;
        }
        advances = d.advances.data();
        width = prev;
    } else {
        width = font->Width(text, count);
    }
    const bool updateCp = (d.s.textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = d.s.current.x;
        y = d.s.current.y;
    }
    QRect r;
    if (rect)
        r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    int left = 0, top = 0;
    Align(d, *font, d.XtoD(x) + d.deviceOrigin.x, d.YtoD(y) + d.deviceOrigin.y, width, &left, &top);
    // ETO_OPAQUE fills the rectangle whatever the background mode is, and the text's own cell is
    // then not filled separately.
    const bool opaqueRect = rect && (options & ETO_OPAQUE);
    d.DrawTextRun(left, top, text, count, advances, rect && (options & ETO_CLIPPED) ? &r : nullptr,
                  d.s.bkMode == OPAQUE && !opaqueRect, opaqueRect ? &r : nullptr);
    if (updateCp) {
        const int lw = d.WidthToL(width);
        d.s.current.x += d.XFlipped() ? -lw : lw;
    }
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    return DrawText(text.c_str(), text.GetLength(), rect, format);
}

// Lays out and places lines in device pixels, then returns a height in logical units. With
// DT_CALCRECT it changes the rectangle and draws nothing.
int CDC::DrawText(LPCTSTR text, int count, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    count = Length(text, count);
    Impl& d = *m_impl;
    if (d.recording)
        d.RecText("DrawText", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(format)}, text,
                  count);
    const GdiFontEntry* font = d.Font();
    const QRect box = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    // Empty text draws nothing; when measuring, the rectangle shrinks to its left top corner.
    if (count == 0) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    // The list is kept between calls to reuse its memory, so the loops go by n and not by
    // lines.size().
    thread_local std::vector<LaidLine> lines;
    size_t n = 0;
    LayoutDrawText(text, count, format, box.width(), *font, lines, &n);
    const int lineHeight =
        static_cast<int>(font->tm.tmHeight) + ((format & DT_EXTERNALLEADING) ? static_cast<int>(font->tm.tmExternalLeading) : 0);
    // Lines share one height: three lines of 16 with an external leading of 2 come to 54.
    const int total = static_cast<int>(n) * lineHeight;

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (size_t i = 0; i < n; ++i)
            widest = std::max(widest, lines[i].width);
        // The left top corner stays and the other one moves, in the direction the mapping gives
        // each axis.
        const int lw = d.WidthToL(widest), lh = d.HeightToL(total);
        rect->right = rect->left + (d.XFlipped() ? -lw : lw);
        rect->bottom = rect->top + (d.YFlipped() ? -lh : lh);
        return lh;
    }

    const int boxLeft = box.left(), boxTop = box.top();
    // QRect::right() is the last column inside, so the outer edges come from the width and height:
    // left 10 and width 50 give 60, where right() gives 59.
    const int boxRight = boxLeft + box.width(), boxBottom = boxTop + box.height();
    int y = boxTop;
    // Vertical placement is for single lines; other text starts at the top. A box of height 30
    // with a line of 16 puts DT_VCENTER text 7 pixels down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = boxTop + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = boxBottom - lineHeight;
    }
    const QRect* clip = (format & DT_NOCLIP) ? nullptr : &box;
    const bool opaque = d.s.bkMode == OPAQUE;
    int drawnBottom = y;
    for (size_t i = 0; i < n; ++i) {
        // The i > 0 below lets the first line show even in a box too low for it.
        const LaidLine& line = lines[i];
        // An edit control shows no partly visible last line.
        if ((format & DT_EDITCONTROL) && i > 0 && y + lineHeight > boxBottom)
            break;
        int x = boxLeft;
        if (format & DT_CENTER)
            x = boxLeft + (box.width() - line.width) / 2;
        else if (format & DT_RIGHT)
            x = boxRight - line.width;
        d.DrawTextRun(x, y, line.text.data(), static_cast<int>(line.text.size()), line.advances.data(), clip, opaque,
                      nullptr);
        // These are underlines of single characters, apart from an underlined font's line in
        // DrawTextRun. CanDraw is asked again because FillImageRect is called directly here.
        if (!line.underlined.empty() && d.CanDraw()) {
            PaintSource ink;
            ink.color = d.Px(d.s.textColor);
            // Each entry is a character index, and its place is the sum of the advances before it:
            // with advances 7, 6, 5, index 2 starts 13 pixels in and is 5 wide.
            for (int u : line.underlined) {
                int ux = x;
                for (int k = 0; k < u; ++k)
                    ux += line.advances[static_cast<size_t>(k)];
                QRect r(ux, y + static_cast<int>(font->tm.tmAscent) + font->underlinePos,
                        line.advances[static_cast<size_t>(u)], font->underlineSize);
                if (clip)
                    r &= *clip;
                d.FillImageRect(r, ink, R2_COPYPEN);
            }
        }
        y += lineHeight;
        drawnBottom = y;
    }
    // Measured from the box's top, so the offset of DT_VCENTER or DT_BOTTOM counts too: 7 down
    // plus a line of 16 returns 23 device pixels, converted to logical units.
    return d.HeightToL(drawnBottom - boxTop);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.c_str(), text.GetLength());
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    count = Length(text, count);
    Impl& d = *m_impl;
    const GdiFontEntry* font = d.Font();
    return CSize(d.WidthToL(font->Width(text, count)), d.HeightToL(font->tm.tmHeight));
}

// dx receives the extent from the start up to and including each character, also for characters
// past the fit.
BOOL CDC::GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size) const
{
    count = Length(text, count);
    Impl& d = *m_impl;
    const GdiFontEntry* font = d.Font();
    int sum = 0, fits = 0;
    for (int i = 0; i < count; ++i) {
        sum += font->Advance(static_cast<unsigned char>(text[i]));
        // Converting the running sum, not single advances, keeps rounding errors from adding up.
        const int logical = d.WidthToL(sum);
        if (dx)
            dx[i] = logical;
        // Comparing fits with i makes the count stop at the first character that does not fit.
        // Advances of 10, 10, 10 with maxExtent 25 give 2.
        if (logical <= maxExtent && fits == i)
            fits = i + 1;
    }
    if (fit)
        *fit = fits;
    if (size)
        *size = SIZE{d.WidthToL(sum), d.HeightToL(font->tm.tmHeight)};
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!metrics)
        return FALSE;
    Impl& d = *m_impl;
    *metrics = d.Font()->tm;
    // Entries hold device pixels. Heights and widths are converted here, while weight, flags and
    // character codes have no scale.
    if (!d.Identity()) {
        metrics->tmHeight = d.HeightToL(metrics->tmHeight);
        metrics->tmAscent = d.HeightToL(metrics->tmAscent);
        metrics->tmDescent = d.HeightToL(metrics->tmDescent);
        metrics->tmInternalLeading = d.HeightToL(metrics->tmInternalLeading);
        metrics->tmExternalLeading = d.HeightToL(metrics->tmExternalLeading);
        metrics->tmAveCharWidth = d.WidthToL(metrics->tmAveCharWidth);
        metrics->tmMaxCharWidth = d.WidthToL(metrics->tmMaxCharWidth);
    }
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    // The advance table has 256 entries, hence the limit; widths must have room for last - first +
    // 1 values.
    if (!widths || first > last || last > 255)
        return FALSE;
    Impl& d = *m_impl;
    const GdiFontEntry* font = d.Font();
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = d.WidthToL(font->advance[c]);
    return TRUE;
}

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    const CString& face = m_impl->Font()->face;
    // Without a buffer the answer is the size needed, terminator included: 6 for Arial.
    if (!faceName || count <= 0)
        return face.GetLength() + 1;
    // One place is kept for the terminator, which the returned length leaves out: count 4 copies
    // Ari and returns 3.
    const int n = std::min(count - 1, face.GetLength());
    std::memcpy(faceName, face.c_str(), static_cast<size_t>(n));
    faceName[n] = '\0';
    return n;
}

int CDC::GetTextFace(CString& faceName) const
{
    faceName = m_impl->Font()->face;
    return faceName.GetLength();
}

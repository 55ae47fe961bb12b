// Painting a text block line by line: text on its baseline in each run's
// font and colour, pictures, control windows moved into place (or the
// controls painted, on paper), focus marks of the focused link, and the
// end of a printed page at the first line that does not fit.
#include <algorithm>

#include "html/HTMLDocument.h"
#include "html/HTMLPageWindow.h"
#include "html/Section.h"

int CSection::Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y)
{
    m_top = y;
    // Worked out now because DrawLine moves y. The full height is answered even when the block is
    // skipped or a page ends part way through it.
    const int answer = y + m_height;
    CHTMLDocument* doc = m_owner;
    const int scroll = doc ? doc->GetScrollPos() : 0;
    // Compared in window coordinates: at y 1000 with scroll 900 and hit height 50 the block spans
    // 100 to 150, so a clip starting at 200 skips it. The lines then keep the places from their
    // last drawing.
    if (y - scroll + m_hitHeight < clip.top || y - scroll >= clip.bottom)
        return answer;

    FontScope scope(*this);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->GetTextColor();
    const bool printing = doc && doc->IsPrinting();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const CSectionLine& line = m_lines[i];
        // A line at least as tall as the clip is drawn in spite of the page end, since moving it
        // to the next page would not make it fit. Otherwise, with the page bottom at 1000, a line
        // of 30 at y 980 ends the page at 980.
        if (printing && y + line.totalHeight > doc->GetPageBottom() && line.totalHeight < clip.Height()) {
            // The next page starts with this line. Another block drawn
            // beside this one (a cell of the same table row) may have ended
            // the page higher already: the page's end only ever moves up.
            doc->SetPageBottom(std::min(doc->GetPageBottom(), y));
            break;
        }
        DrawLine(dc, static_cast<int>(i), x, &y, scroll, margins);
    }
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SetTextAlign(oldAlign);
    return answer;
}

void CSection::DrawLine(CDC* dc, int index, int x, int* y, int scroll, CHTMLFlowMargins& margins)
{
    // y comes in at the band's top, then stands at the text's bottom, then at the band's bottom:
    // with above 4, textHeight 16 and below 2 it goes 100, 120, 122. totalHeight, which may
    // include floats, plays no part.
    CSectionLine& line = m_lines[static_cast<size_t>(index)];
    *y += line.above + line.textHeight;
    if (index == 0 && m_markerKind != MARKER_NONE)
        DrawListMarker(dc, m_lineStartX + x, *y - line.textHeight - scroll, line.textHeight,
                       *y - line.descent - scroll);
    DrawLineContent(dc, x, *y, scroll, line, margins);
    *y += line.below;
}

void CSection::DrawListMarker(CDC*, int, int, int, int) {}

bool CSection::OnlyFloatsBefore(const CSectionLine& line, int pos) const
{
    for (int i = line.start; i < pos; ++i) {
        const CHTMLImage* image = m_text[i] == kImageMarker ? m_images.ImageAt(i) : nullptr;
        if (!image || !image->IsFloating())
            return false;
    }
    return true;
}

BOOL CSection::IsLinkFocused(const CHTMLLinkInfo& link) const
{
    if (!link.IsLink() || !m_owner || !m_owner->GetPageWindow())
        return FALSE;
    return m_owner->GetPageWindow()->IsLinkFocused(link);
}

void CSection::DrawFocusMark(CDC* dc, CRect rect)
{
    rect.InflateRect(1, 1);
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    // DrawFocusRect XORs its dots with what is already there, so the white frame first gives them
    // an even ground.
    dc->FrameRect(&rect, static_cast<CBrush*>(GetStockObject(WHITE_BRUSH)));
    dc->DrawFocusRect(&rect);
    dc->SetTextColor(oldColor);
}

void CSection::DrawLineContent(CDC* dc, int x, int y, int scroll, CSectionLine& line, CHTMLFlowMargins& margins)
{
    int pen = x + line.x;
    line.drawnX = pen;
    line.drawnY = y - line.textHeight;
    CHTMLDocument* doc = m_owner;
    const bool printing = doc && doc->IsPrinting();
    // Still a document y: pictures are handed it as it is, while text takes scroll off further
    // down.
    const int baseline = y - line.descent;
    const int end = line.start + line.count;
    for (int pos = line.start; pos < end;) {
        const Piece piece = PieceAt(pos, end);
        CHTMLTextRun* run = piece.run;
        UseRunFont(dc, run);
        if (run)
            dc->SetTextColor(run->m_style.m_color);
        if (piece.kind == Piece::IMAGE && piece.image) {
            CHTMLImage* image = piece.image;
            if (!image->IsFloating()) {
                image->Draw(dc, pen, y - line.textHeight, baseline, run);
                pen += image->GetWidth();
            } else {
                // A float that opened the line stands at the line's top; one
                // met later was placed below the line.
                const int top = OnlyFloatsBefore(line, pos) ? y - line.textHeight - line.above : y + line.below;
                // A float leaves the pen alone. With y 120, textHeight 16, above 4 and below 2,
                // one that opened the line stands at 100, a later one at 122.
                image->Draw(dc, margins.GetLeftBound() + image->GetFloatX(), top, baseline, run);
            }
            if (run && IsLinkFocused(run->m_link))
                DrawFocusMark(dc, CRect(image->GetDrawnX(), image->GetDrawnY() - scroll,
                                        image->GetDrawnX() + image->GetWidth(),
                                        image->GetDrawnY() - scroll + image->GetHeight()));
        } else if (piece.kind == Piece::CONTROL) {
            CFormControl* control = piece.control;
            CSize size;
            // Without a size the control is neither placed nor given room, and the pen stays.
            if (control->GetWindowSize(&size)) {
                control->SetPlaced(TRUE);
                // The control's bottom meets the baseline or the bottom of the text: for y 120,
                // height 20, descent 4 and no scroll, top is 96 or 100.
                const int top = y - size.cy - (control->IsOnBaseline() ? line.descent : 0) - scroll;
                if (printing) {
                    control->Draw(dc, pen, top);
                } else {
                    const IHTMLPageWindow* window = doc ? doc->GetPageWindow() : nullptr;
                    control->PlaceWindow(pen, top, window && window->IsPageVisible());
                }
                pen += size.cx;
            }
        } else if (piece.kind == Piece::TEXT) {
            const int overhang = run ? run->m_overhang : 0;
            const char* text = m_text.c_str() + pos;
            const int width = dc->GetTextExtent(text, piece.length).cx;
            if (IsPreformatted()) {
                const CRect lineClip(margins.GetLeftBound(), y - line.textHeight - line.above - scroll,
                                     margins.GetLeftBound() + margins.GetDrawingWidth(), y - scroll);
                dc->ExtTextOut(pen - overhang / 2, baseline - scroll, ETO_CLIPPED, &lineClip, text,
                               static_cast<UINT>(piece.length), nullptr);
            } else {
                int shift = 0;
                // Drawn lower or higher without changing the line: descent 4 moves a subscript
                // down 3, a line height of 18 moves a superscript up 6.
                if (run && run->m_verticalPosition == HTML_SUBSCRIPT)
                    shift = line.descent / 2 + 1;
                else if (run && run->m_verticalPosition == HTML_SUPERSCRIPT)
                    shift = -(run->m_lineHeight / 3);
                dc->TextOut(pen - overhang / 2, baseline - scroll + shift, text, piece.length);
            }
            if (run && IsLinkFocused(run->m_link)) {
                const int ascent = run->m_height - run->m_descent;
                const int left = pen - overhang / 2;
                const int top = baseline - scroll - ascent;
                DrawFocusMark(dc, CRect(left, top, left + width, top + run->m_height));
            }
            // The measured width is taken to include the overhang, which comes off so that the
            // next piece follows closely: width 50 with overhang 2 draws from one unit left of the
            // pen and advances 48.
            pen += width - overhang;
        }
        pos += piece.length;
    }
}

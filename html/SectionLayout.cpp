// Measuring a text block and breaking it into lines for the flow's width
// at each y, with floating pictures placed in the margins as they come.
#include <algorithm>
#include <new>

#include "html/HTMLDocument.h"
#include "html/Section.h"

namespace {

// True for the characters that stand in the text for an object; PieceAt looks the object up by the
// character's position.
bool IsMarker(char c)
{
    return c == CSection::kControlMarker || c == CSection::kImageMarker;
}

bool IsBreak(char c)
{
    return c == ' ' || IsMarker(c);
}

}  // namespace

// Keeps at most one run's style selected at a time and remembers the DC it went into. Asking again
// for the same run and DC costs nothing, so measuring loops can call this for each piece. A null
// run or DC just leaves no run font selected.
void CSection::UseRunFont(CDC* dc, CHTMLTextRun* run)
{
    if (run == m_fontRun && dc == m_fontDC)
        return;
    // The old style is restored before the new one is selected, on the DC that it was selected
    // into, which may differ from dc.
    ReleaseRunFont();
    if (!run || !dc)
        return;
    run->m_style.Select(dc);
    m_fontRun = run;
    m_fontDC = dc;
}

void CSection::ReleaseRunFont()
{
    if (m_fontRun)
        m_fontRun->m_style.Restore(m_fontDC);
    m_fontRun = nullptr;
    m_fontDC = nullptr;
}

// Cuts the text at pos into the longest stretch that can be handled in one go: a single marker, or
// characters up to the nearest of the next run, image, control or end. Fit and MeasureText both
// walk the text through it, so they agree on where pieces begin.
CSection::Piece CSection::PieceAt(int pos, int end) const
{
    Piece piece;
    piece.run = m_runs.RunAt(pos);
    const char c = m_text[pos];
    if (c == kImageMarker && (piece.image = m_images.ImageAt(pos)) != nullptr) {
        piece.kind = Piece::IMAGE;
        return piece;
    }
    if (c == kControlMarker && (piece.control = m_controls.ControlAt(pos)) != nullptr) {
        piece.kind = Piece::CONTROL;
        return piece;
    }
    // piece.image is null here, so callers must test it before use, even for the IMAGE kind.
    if (IsMarker(c)) {
        // A marker whose object is missing stands for nothing.
        piece.kind = Piece::IMAGE;
        return piece;
    }
    int length = std::min({m_runs.CharsToNextRun(pos, m_text.GetLength()), m_images.CharsToNextImage(pos),
                           m_controls.CharsToNextControl(pos), end - pos});
    // At least one character, so that a caller stepping by the length cannot stand still.
    piece.length = std::max(length, 1);
    return piece;
}

int CSection::TextExtent(CDC* dc, const Piece& piece, int pos, int n) const
{
    if (n <= 0)
        return 0;
    const int overhang = piece.run ? piece.run->m_overhang : 0;
    return dc->GetTextExtent(m_text.c_str() + pos, n).cx - overhang;
}

// Binary search for how many leading characters fit in width; lo is the count known to fit. With
// five characters of 10 each, no overhang and width 34, three fit (30) and four do not (40), so
// the answer is 3. It gives 0 when not even the first one fits and n when they all do.
int CSection::FitTextChars(CDC* dc, int width, const char* text, int n, int overhang)
{
    int lo = 0;
    int hi = n - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (dc->GetTextExtent(text, mid + 1).cx - overhang > width)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo;
}

int CSection::FitChars(CDC* dc, int width, int start, int max)
{
    FontScope scope(*this);
    return Fit(dc, width, start, max, nullptr);
}

// Answers how many characters from start fit in width, at most max. With a line it also places or
// queues the floating pictures it meets; with null it only measures, and floats take no room.
// Images must have been measured before, as their widths are read here.
int CSection::Fit(CDC* dc, int width, int start, int max, LineFit* line)
{
    const int length = m_text.GetLength();
    // Floats that come before any other content are placed at the line's own y. Once something
    // else stands on the line, later ones wait in pending, and AddLine places them below it.
    bool onlyFloats = true;
    int used = 0;
    int count = 0;
    while (count < max && start + count < length) {
        const int pos = start + count;
        const Piece piece = PieceAt(pos, length);
        int step = 1;
        if (piece.kind == Piece::IMAGE) {
            CHTMLImage* image = piece.image;
            if (image && image->IsFloating()) {
                if (line && onlyFloats) {
                    line->margins->AddFloatImage(line->y, *image);
                    // width was worked out before this float entered the margins, so its room is
                    // taken off here: with width 300, a picture of 100 and a space of 10 leave 190
                    // for the text.
                    used += image->GetWidth() + image->GetHSpace();
                    line->floatHeight = std::max(line->floatHeight, image->GetHeight());
                } else if (line) {
                    line->pending.push_back(image);
                }
            } else if (image) {
                onlyFloats = false;
                used += image->GetWidth();
                // The picture that overruns is not counted, so it begins the next line. If it was
                // the first thing here the count is 0, and Layout raises that to 1.
                if (used > width)
                    return count;
            }
        } else if (piece.kind == Piece::CONTROL) {
            onlyFloats = false;
            CSize size;
            if (piece.control->GetWindowSize(&size))
                used += size.cx;
            if (used > width)
                return count;
        } else {
            onlyFloats = false;
            UseRunFont(dc, piece.run);
            const int overhang = piece.run ? piece.run->m_overhang : 0;
            step = FitTextChars(dc, width - used, m_text.c_str() + pos, piece.length, overhang);
            // Pieces are cut at the end of the text, not at max, so the sum is capped here.
            if (count + step >= max)
                return max;
            count += step;
            // Only part of the stretch fits: the line is full, and Layout decides whether to go
            // back to a word break.
            if (step < piece.length)
                return count;
            used += TextExtent(dc, piece, pos, step);
            continue;
        }
        if (count + step >= max)
            return max;
        count += step;
    }
    return std::min(count, max);
}

int CSection::MeasureText(CDC* dc, int start, int n, BOOL trim)
{
    FontScope scope(*this);
    start = std::max(start, 0);
    n = std::min(n, m_text.GetLength() - start);
    // Trailing spaces are dropped so that they do not shift centred or right-aligned lines, but
    // one character is kept.
    if (trim)
        while (n > 1 && m_text[start + n - 1] == ' ')
            --n;
    int width = 0;
    const int end = start + n;
    for (int pos = start; pos < end;) {
        const Piece piece = PieceAt(pos, end);
        if (piece.kind == Piece::IMAGE) {
            if (piece.image && !piece.image->IsFloating())
                width += piece.image->GetWidth();
        } else if (piece.kind == Piece::CONTROL) {
            CSize size;
            if (piece.control->GetWindowSize(&size))
                width += size.cx;
        } else {
            UseRunFont(dc, piece.run);
            width += TextExtent(dc, piece, pos, piece.length);
        }
        pos += piece.length;
    }
    return width;
}

// How far a block starting at y must move down to pass the floats on the sides it clears; 0 if
// they end above it. With y 100 and a left bottom of 150 the answer is 49.
int CSection::ClearHeight(int y, const CHTMLFlowMargins& margins) const
{
    int left = 0;
    int right = 0;
    margins.SideBottoms(&left, &right);
    const int clearLeft = std::max(left - y - 1, 0);
    const int clearRight = std::max(right - y - 1, 0);
    switch (m_clearMode) {
    case CLEAR_LEFT:
        return clearLeft;
    case CLEAR_RIGHT:
        return clearRight;
    case CLEAR_BOTH:
        return std::max(clearLeft, clearRight);
    default:
        return 0;
    }
}

int CSection::LineWidth(const CHTMLFlowMargins& margins, int y) const
{
    return margins.RightEdge(y) - margins.LeftEdge(y);
}

// Measures the objects first, then repeats for each line: Fit finds how much goes in, the break
// search adjusts the count, and AddLine stores the line and moves y and start on. Returns the
// height the block takes in the flow; m_hitHeight may reach further down, to the bottom of the
// floats.
int CSection::Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos)
{
    m_top = y;
    m_firstChar = charPos ? *charPos : 0;
    m_height = 0;
    m_lines.clear();
    margins.SetListLevel(y, m_listLevel);
    const int length = m_text.GetLength();
    m_charCount = length;
    // An empty block still takes the room needed to clear floats, so clearing works without text.
    if (length == 0) {
        m_height = m_hitHeight = ClearHeight(y, margins);
        if (width)
            *width = 0;
        return m_height;
    }

    // Lets go of the selected font first, so that no run is refreshed while its style is in the
    // DC.
    ReleaseRunFont();
    for (int i = 0; i < m_runs.GetSize(); ++i)
        m_runs.GetAt(i)->Refresh();
    FontScope scope(*this);
    m_lineStartX = margins.LeftEdge(y);
    // Starts from the layout width, so the width reported is never less; pictures and controls,
    // with the indent added, can raise it.
    int widest = margins.GetLayoutWidth();
    const int available = margins.RightEdge(y) - margins.LeftEdge(y);
    for (int i = 0; i < m_images.GetSize(); ++i) {
        CHTMLImage* image = m_images.GetAt(i);
        image->Measure(m_owner, dc, m_runs.RunAt(image->GetPosition()), available);
        widest = std::max(widest, image->GetWidth() + m_indent);
    }
    for (int i = 0; i < m_controls.GetSize(); ++i) {
        CSize size;
        if (m_controls.GetAt(i)->GetWindowSize(&size))
            widest = std::max(widest, static_cast<int>(size.cx) + m_indent);
    }

    int start = 0;
    const int clear = ClearHeight(y, margins);
    // The gap is stored as a line of its own, so that a walk down m_lines such as FindLineBreak's
    // counts it.
    if (clear > 0) {
        CSectionLine blank;
        blank.textHeight = clear;
        blank.totalHeight = clear;
        blank.x = margins.LeftEdge(y) - margins.GetLeftBound();
        m_lines.push_back(blank);
        m_height += clear;
        y += clear;
    }
    while (start < length) {
        LineFit fit;
        fit.margins = &margins;
        fit.y = y;
        const int rest = length - start;
        // At least one character is taken, so the loop ends even when an object is wider than the
        // whole line.
        const int n = std::max(Fit(dc, LineWidth(margins, y), start, rest, &fit), 1);
        int count = n;
        // Text is left over, so a break is needed. If the last character that fits is a space, the
        // spaces after it stay on this line too. If the room ends inside a word, the line goes
        // back to the last space or marker: "aaa bbb ccc" with room for 6 gives a count of 4, and
        // "bbb" starts the next line.
        if (n < rest) {
            const int p = start + n - 1;
            if (m_text[p] == ' ') {
                while (start + count < length && m_text[start + count] == ' ')
                    ++count;
            } else if (!IsMarker(m_text[p + 1])) {
                int q = p;
                while (q > start && !IsBreak(m_text[q]))
                    --q;
                if (IsBreak(m_text[q])) {
                    count = q - start + 1;
                } else {
                    // No break before the end of the room: the word runs over.
                    int e = start + n;
                    // The word goes on to the next space or marker, and the spaces behind it are
                    // taken along so that the next line does not start with them.
                    while (e < length && !IsBreak(m_text[e]))
                        ++e;
                    while (e < length && m_text[e] == ' ')
                        ++e;
                    count = e - start;
                }
            }
        }
        try {
            AddLine(count, &y, &start, margins, fit, dc);
        } catch (const std::bad_alloc&) {
            // No room for another line: the block ends with the lines it has.
            break;
        }
    }

    // Counts the whole text even if the loop stopped early, so the next block's positions stay the
    // same.
    if (charPos)
        *charPos = m_firstChar + length;
    // In a list the block's own height takes in these floats, which pushes the next block below
    // them; other floats only extend the hit height.
    if (m_listLevel > 0)
        m_height = std::max(m_height, margins.IndentFloatsBottom() - m_top);
    m_hitHeight = std::max(m_height, margins.FloatsBottom() - m_top);
    if (width)
        *width = widest;
    return m_height;
}

// Works out the height and place of n characters from *start, then moves *start and *y past them.
// fit must come from the Fit call for this same line, since it holds the floats still to be
// placed.
void CSection::AddLine(int n, int* y, int* start, CHTMLFlowMargins& margins, LineFit& fit, CDC* dc)
{
    CSectionLine line;
    line.start = *start;
    line.count = n;
    const int end = *start + n;

    int textHeight = 0;
    int descent = 0;
    int lastDescent = 0;
    bool hasText = false;
    // A line made only of markers has no text height; its objects alone give it height.
    for (int i = *start; i < end && !hasText; ++i)
        hasText = !IsMarker(m_text[i]);
    if (hasText) {
        int first = 0;
        int last = 0;
        m_runs.RunAt(*start, &first);
        m_runs.RunAt(end - 1, &last);
        for (int i = std::max(first, 0); i <= last; ++i) {
            const CHTMLTextRun* run = m_runs.GetAt(i);
            textHeight = std::max(textHeight, run->m_lineHeight);
            descent = std::max(descent, run->m_descent);
            lastDescent = run->m_descent;
        }
    }

    // Room needed over and under the text band. With a text height of 15, a picture of 40 in the
    // middle adds 12 below and 13 above. On the baseline, with a last descent of 4, it adds 29
    // above: 44 in all, the picture plus the descent under it.
    int above = 0;
    int below = 0;
    for (int i = 0; i < m_images.GetSize(); ++i) {
        const CHTMLImage* image = m_images.GetAt(i);
        if (image->GetPosition() < *start || image->GetPosition() >= end)
            continue;
        const int h = image->GetHeight();
        switch (image->GetAlign()) {
        case CHTMLImage::ALIGN_TOP:
            below = std::max(below, h - textHeight);
            break;
        case CHTMLImage::ALIGN_MIDDLE: {
            const int k = (h - textHeight) / 2;
            below = std::max(below, k);
            above = std::max(above, h - textHeight - k);
            break;
        }
        case CHTMLImage::ALIGN_LEFT:
        case CHTMLImage::ALIGN_RIGHT:
            break;
        default:
            above = std::max(above, h + lastDescent - textHeight);
            break;
        }
    }
    for (int i = 0; i < m_controls.GetSize(); ++i) {
        const CFormControl* control = m_controls.GetAt(i);
        CSize size;
        if (control->GetPosition() < *start || control->GetPosition() >= end || !control->GetWindowSize(&size))
            continue;
        const int h = size.cy;
        above = std::max(above, control->IsOnBaseline() ? h + lastDescent - textHeight : h - textHeight);
    }

    // Read before *y moves on; floats that Fit placed at this y already narrow the edges.
    const int left = margins.LeftEdge(*y);
    const int right = margins.RightEdge(*y);
    const int w = MeasureText(dc, *start, n, TRUE);
    int x;
    if (m_alignment == ALIGN_LEFT)
        x = left;
    else if (m_alignment == ALIGN_CENTER)
        x = std::max((left + right - w) / 2, left);
    else
        x = right - w;

    line.above = above;
    line.below = below;
    line.textHeight = textHeight;
    line.descent = descent;
    line.x = x - margins.GetLeftBound();
    const int band = textHeight + above + below;
    // Floats beside the line count in its total height, but y and m_height move by the band alone,
    // so the next lines run on beside the float.
    line.totalHeight = std::max(band, fit.floatHeight);
    *start = end;
    m_height += band;
    *y += band;
    // These go just below the line, as *y has already moved. One whose marker lies past the end is
    // skipped because Fit will meet that marker again on the next line, and it would otherwise be
    // placed twice.
    for (CHTMLImage* image : fit.pending) {
        // A float whose marker went to the next line is placed there.
        if (image->GetPosition() >= end)
            continue;
        margins.AddFloatImage(*y, *image);
        line.totalHeight = std::max(line.totalHeight, band + image->GetHeight());
    }
    fit.pending.clear();
    m_lines.push_back(line);
}

// Answers the top, from the block's start, of the line holding y. Each line owns its top but not
// its bottom, so y on a boundary belongs to the lower line; a y outside them all gives the sum of
// all the heights.
int CSection::FindLineBreak(int y) const
{
    int top = 0;
    for (const CSectionLine& line : m_lines) {
        if (y >= top && y < top + line.totalHeight)
            return top;
        top += line.totalHeight;
    }
    return top;
}

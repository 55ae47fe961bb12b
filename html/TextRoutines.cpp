/*
 * Edits, measures and draws text for the page engine. The measuring helpers all rest on
 * GetTextExtent, so their results hold just for the font selected in the DC at the time, and
 * DrawWrappedText uses them to break lines.
 */
#include "html/TextRoutines.h"

#include <algorithm>

void DeleteChars(CString& text, int position, int count)
{
    count = std::max(count, 0);
    const int length = text.GetLength();
    const CString before = position < 1 ? CString() : text.Left(position);
    // For "ABCDEF" with position 2 and count 3, before is "AB" and after is 6 - 5 = 1, which gives
    // "ABF". A range past the end makes after zero or less, so nothing follows before.
    const int after = length - (position + count);
    text = before + (after > 0 ? text.Right(after) : CString());
}

void TrimString(CString& text)
{
    text.Trim();
}

int GetLineHeight(CDC* dc)
{
    return dc->GetTextExtent("X", 1).cy;
}

int GetTextWidth(CDC* dc, const CString& text)
{
    return dc->GetTextExtent(text).cx;
}

int GetTextWidthN(CDC* dc, const CString& text, int n)
{
    n = std::clamp(n, 0, text.GetLength());
    return dc->GetTextExtent(text.c_str(), n).cx;
}

void DrawWrappedText(CDC* dc, int left, int top, int right, int bottom, const CString& text)
{
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int lineHeight = GetLineHeight(dc);
    const int width = right - left;
    const CRect box(left, top, right, bottom);
    CString rest = text;
    CString line;
    int y = top;
    auto writeLine = [&]() {
        dc->ExtTextOut(left, y, ETO_CLIPPED, &box, line);
        y += lineHeight;
    };
    while (!rest.IsEmpty() && y + lineHeight <= bottom) {
        rest.Trim();
        if (rest.IsEmpty())
            break;
        const int blank = rest.Find(' ');
        const CString word = blank < 0 ? rest : rest.Left(blank);
        rest = blank < 0 ? CString() : rest.Mid(blank + 1);
        // The blank added after the last word is not measured, so it can't push a fitting line
        // over the width.
        if (GetTextWidth(dc, line + word) <= width) {
            line += word + ' ';
            continue;
        }
        if (!line.IsEmpty())
            writeLine();
        line = word + ' ';
    }
    if (!line.IsEmpty() && y + lineHeight <= bottom)
        writeLine();
}

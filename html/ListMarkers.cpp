/*
 * Builds the text of ordered markers and draws both kinds of marker, ending kMarkerGap left of the
 * item's text. The drawing functions put back the DC objects and text settings they change, so the
 * caller can go on drawing the line.
 */
#include "html/ListMarkers.h"

#include <algorithm>

#include "html/SelectBack.h"

namespace {

constexpr int kMaxLetters = 26;
constexpr int kMaxRoman = 20;
// The marker ends this far left of the item's text.
constexpr int kMarkerGap = 5;

CString Roman(int number)
{
    static const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // The table ends at 20, so the number must stay below 30; the caller caps it at kMaxRoman. 14
    // gives "X" + "IV".
    static const char* const kTens[] = {"", "X", "XX"};
    return CString(kTens[number / 10]) + kOnes[number % 10];
}

}  // namespace

CString OrderedListMarker(int number, char numberStyle)
{
    CString text;
    if (number >= 1 && (numberStyle == 'A' || numberStyle == 'a')) {
        // Style 'a' with 3 gives 'a' + 3 - 1 = 'c'; 30 is capped at 26 and gives 'z'.
        text = CString(static_cast<char>(numberStyle + std::min(number, kMaxLetters) - 1));
    } else if (number >= 1 && (numberStyle == 'I' || numberStyle == 'i')) {
        text = Roman(std::min(number, kMaxRoman));
        if (numberStyle == 'i')
            text.MakeLower();
    } else {
        text.Format("%i", number);
    }
    return text + ".";
}

void DrawListBullet(CDC* dc, int textX, int textTop, int textHeight, COLORREF color)
{
    const int middle = textTop + textHeight / 2;
    CPen pen(PS_INSIDEFRAME, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // With textX 100, textTop 40 and textHeight 16, middle is 48 and the box is 90, 46 to 95, 51.
    dc->Ellipse(textX - 10, middle - 2, textX - kMarkerGap, middle + 3);
    dc->SelectObject(PenToSelectBack(oldPen));
    dc->SelectObject(BrushToSelectBack(oldBrush));
}

void DrawOrderedMarker(CDC* dc, int textX, int baseline, CHTMLTextStyle& style, const CString& marker)
{
    style.Select(dc);
    const COLORREF oldColor = dc->SetTextColor(style.m_color);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Right alignment makes the given x the marker's end, so longer numbers grow to the left, away
    // from the text.
    const UINT oldAlign = dc->SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc->TextOut(textX - kMarkerGap, baseline, marker);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    style.Restore(dc);
}

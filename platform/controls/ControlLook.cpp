/*
 * Draws the shared parts of the controls pixel by pixel or with the DC's edge and fill calls,
 * taking colours from the system palette at each call. Functions that draw a border pass back the
 * rectangle left inside it, and the caller places text or a glyph there. Small glyphs come from
 * character pictures, while arrows are computed to fit their space. The colour request is the one
 * part that sends messages, so the control's parent can choose colours before the drawing starts.
 */
#include "platform/controls/ControlLook.h"

#include <algorithm>

#include "platform/gdi/GdiConstants.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace look {

namespace {

// Pixel pictures of the glyphs, one character per pixel.
//   radio: o outer ring, i inner ring, w inside
const char* const kRadioRings[kRadioSize] = {
    "....oooo....",
    "..ooiiiioo..",
    ".oiiwwwwiio.",
    ".oiwwwwwwio.",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    "oiwwwwwwwwio",
    ".oiwwwwwwio.",
    ".oiiwwwwiio.",
    "..ooiiiioo..",
    "....oooo....",
};
const char* const kRadioDot[4] = {".xx.", "xxxx", "xxxx", ".xx."};
const char* const kCheckMark[7] = {
    "......x",
    ".....xx",
    "x...xxx",
    "xx.xxx.",
    "xxxxx..",
    ".xxx...",
    "..x....",
};

// Each row ends at its terminating zero, so only the row count is passed. Characters other than
// mark leave the pixel as it was, which lets the background show through.
void Pixels(CDC& dc, CPoint at, const char* const* rows, int count, char mark, COLORREF color)
{
    for (int y = 0; y < count; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == mark)
                dc.SetPixelV(at.x + x, at.y + y, color);
}

void Frame(CDC& dc, const CRect& r, COLORREF color)
{
    dc.Draw3dRect(&r, color, color);
}

}  // namespace

int DropButtonWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

CRect DrawButtonFace(CDC& dc, const CRect& rect, UINT state)
{
    CRect r = rect;
    if (r.IsRectEmpty())
        return r;
    const bool pushed = (state & kFacePushed) != 0;
    // The default frame takes one pixel on each side before the face is drawn, so the 3D edge and
    // the returned inside both shrink with it.
    if (state & kFaceDefault) {
        Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        r.DeflateRect(1, 1);
    }
    if (pushed && (state & (kFaceDefault | kFaceFlat))) {
        // A pushed default button and a pushed drop button: one shadow line.
        Frame(dc, r, GetSysColor(COLOR_BTNSHADOW));
        r.DeflateRect(1, 1);
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        // The shift comes after the fill and moves only the returned rectangle, so the content
        // appears to sink. A pushed default button of (0,0,75,23) fills (2,2,73,21) and returns
        // (3,3,74,22).
        r.OffsetRect(1, 1);
        return r;
    }
    // Pushed wins over checked: a latched button that is held down gets the plain face instead of
    // the dither.
    if (pushed || (state & kFaceChecked)) {
        dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if ((state & kFaceChecked) && !pushed) {
            // Latched down: the face shows a light dither.
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    dc.SetPixelV(x, y, ((x + y) & 1) ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        } else {
            dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        }
        r.OffsetRect(1, 1);
        return r;
    }
    dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    return r;
}

CRect ButtonFocusRect(const CRect& r)
{
    CRect f = r;
    f.DeflateRect(4, 4);
    return f;
}

void DrawSunkenEdge(CDC& dc, CRect& r)
{
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

void DrawEtchedFrame(CDC& dc, const CRect& rect)
{
    CRect r = rect;
    dc.DrawEdge(&r, EDGE_ETCHED, BF_RECT);
}

void DrawEtchedLine(CDC& dc, const CRect& rect, bool vertical)
{
    // The etched edge is two pixels thick, so the rectangle is cut to that and only its near side
    // is drawn; the rest of the given rectangle stays untouched.
    CRect r = rect;
    if (vertical)
        r.right = r.left + 2;
    else
        r.bottom = r.top + 2;
    dc.DrawEdge(&r, EDGE_ETCHED, vertical ? BF_LEFT : BF_TOP);
}

void DrawCheckGlyph(CDC& dc, CPoint at, int check, bool pushed, bool disabled)
{
    CRect box(at.x, at.y, at.x + kCheckBoxSize, at.y + kCheckBoxSize);
    dc.DrawEdge(&box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The indeterminate state keeps its dither and grey mark even when pushed or disabled.
    if (check == 2) {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                dc.SetPixelV(x, y, ((x + y) & 1) ? window : face);
    } else {
        dc.FillSolidRect(&box, (pushed || disabled) ? face : window);
    }
    if (check == 0)
        return;
    const COLORREF mark = (disabled || check == 2) ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_WINDOWTEXT);
    // The two-pixel edge leaves 9 by 9 of the 13-pixel box, so an offset of 1 centres the 7 by 7
    // mark.
    Pixels(dc, CPoint(box.left + 1, box.top + 1), kCheckMark, 7, 'x', mark);
}

void DrawRadioGlyph(CDC& dc, CPoint at, bool checked, bool pushed, bool disabled)
{
    // The top-left half of each ring is in shadow, the bottom-right in light.
    const COLORREF inside = (pushed || disabled) ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    for (int y = 0; y < kRadioSize; ++y) {
        for (int x = 0; x < kRadioSize; ++x) {
            const char c = kRadioRings[y][x];
            // Splits the circle along its rising diagonal, where x + y is 11. Pixel (0,4) sums to
            // 4 and is in shadow; (11,7) sums to 18 and is lit, as is the diagonal itself.
            const bool upper = x + y < kRadioSize - 1;
            COLORREF color;
            if (c == 'o')
                color = GetSysColor(upper ? COLOR_3DSHADOW : COLOR_3DHILIGHT);
            else if (c == 'i')
                color = GetSysColor(upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else if (c == 'w')
                color = inside;
            else
                continue;
            dc.SetPixelV(at.x + x, at.y + y, color);
        }
    }
    if (checked) {
        const COLORREF dot = disabled ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_WINDOWTEXT);
        // The 4-pixel dot is centred in the 12-pixel ring: (12 - 4) / 2 = 4.
        Pixels(dc, CPoint(at.x + 4, at.y + 4), kRadioDot, 4, 'x', dot);
    }
}

void DrawArrowGlyph(CDC& dc, const CRect& r, Arrow dir, bool disabled)
{
    // A triangle of base 7 (4 rows), shrunk to fit small buttons.
    const bool vertical = dir == Arrow::Up || dir == Arrow::Down;
    const int across = vertical ? r.Width() : r.Height();
    const int along = vertical ? r.Height() : r.Width();
    // The base of 2 * rows - 1 pixels must fit across and the rows must fit along. With 6 pixels
    // across, (6 - 1) / 2 gives 2 rows and a base of 3. The lower bound of 1 still draws a single
    // pixel in an empty rectangle.
    int rows = std::min(4, std::max(1, std::min((across - 1) / 2, along)));
    const int cx = r.left + (r.Width() - (vertical ? 2 * rows - 1 : rows)) / 2;
    const int cy = r.top + (r.Height() - (vertical ? rows : 2 * rows - 1)) / 2;
    auto draw = [&](int ox, int oy, COLORREF color) {
        for (int i = 0; i < rows; ++i) {
            // Row i counted from the tip.
            const int len = 2 * i + 1;
            // Centres the row under the tip: with 4 rows, the tip is 1 pixel long at offset 3 and
            // the base 7 long at offset 0.
            const int off = rows - 1 - i;
            switch (dir) {
            case Arrow::Down: dc.FillSolidRect(cx + ox + off, cy + oy + (rows - 1 - i), len, 1, color); break;
            case Arrow::Up: dc.FillSolidRect(cx + ox + off, cy + oy + i, len, 1, color); break;
            case Arrow::Right: dc.FillSolidRect(cx + ox + (rows - 1 - i), cy + oy + off, 1, len, color); break;
            case Arrow::Left: dc.FillSolidRect(cx + ox + i, cy + oy + off, 1, len, color); break;
            }
        }
    };
    if (disabled) {
        // The light copy goes first because the two overlap and the shadow copy must stay whole on
        // top.
        draw(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(0, 0, GetSysColor(COLOR_BTNSHADOW));
    } else {
        draw(0, 0, GetSysColor(COLOR_BTNTEXT));
    }
}

void DrawArrowButton(CDC& dc, const CRect& r, Arrow dir, bool pushed, bool disabled)
{
    // The flat flag gives a pushed button the single shadow line, and the shifted inside that
    // comes back moves the arrow down and right by one pixel.
    const CRect inside = DrawButtonFace(dc, r, pushed ? (kFacePushed | kFaceFlat) : 0);
    DrawArrowGlyph(dc, inside, dir, disabled);
}

void DrawControlText(CDC& dc, const CString& text, CRect r, UINT format, bool disabled)
{
    dc.SetBkMode(TRANSPARENT);
    if (!disabled) {
        dc.DrawText(text, &r, format);
        return;
    }
    // Kept so that the embossing colours don't carry over to the caller's next text.
    const COLORREF old = dc.GetTextColor();
    CRect shifted = r;
    shifted.OffsetRect(1, 1);
    dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.DrawText(text, &shifted, format);
    dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(text, &r, format);
    dc.SetTextColor(old);
}

void DrawFocusFrame(CDC& dc, const CRect& r)
{
    if (r.Width() > 0 && r.Height() > 0)
        dc.DrawFocusRect(&r);
}

// The background colour is set along with the text colour so that opaque text blends into the
// fill. An unselected item changes neither, so the caller must already have the right text colour
// in the DC.
void FillItemBackground(CDC& dc, const CRect& r, bool selected, HBRUSH background, bool enabled)
{
    if (selected && !enabled) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (selected) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        return;
    }
    dc.FillRect(&r, background ? background : GetSysColorBrush(COLOR_WINDOW));
}

CFont* DefaultControlFont()
{
    return static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
}

int LineHeight(CDC& dc)
{
    TEXTMETRIC tm;
    if (dc.GetTextMetrics(&tm))
        return tm.tmHeight;
    // Without metrics, the height is measured from a capital and a letter with a descender.
    return dc.GetTextExtent("Xg", 2).cy;
}

// The WPARAM carries the CDC pointer itself. The result can still be null, so callers need a
// fallback brush.
HBRUSH RequestControlColors(HWND control, CDC* dc, UINT message)
{
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(control))
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), HandleToLParam(control)));
    // The parent's handler may have destroyed the control, so the default processing is asked only
    // while the window exists. Callers must repeat the test before they touch the control again.
    if (!brush && IsWindow(control))
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProc(control, message, reinterpret_cast<WPARAM>(dc), HandleToLParam(control)));
    return brush;
}

}  // namespace look

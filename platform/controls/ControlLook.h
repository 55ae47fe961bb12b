// The one classic desktop look that every standard control draws with:
// raised and sunken 3D edges, button faces, check and radio glyphs,
// arrows, embossed disabled text, selection and focus marks. Colours come
// from GetSysColor, so a colour change reaches every control at once.
// Everything here draws into a CDC and keeps no state.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"

namespace look {

// Sizes of the glyphs in pixels.
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
// Gap between a check or radio glyph and its text.
constexpr int kGlyphTextGap = 4;
// Width of a combo box's drop button and of a spin button's arrows.
int DropButtonWidth();

// Button face states (combine).
constexpr UINT kFacePushed = 0x01;    // held down
constexpr UINT kFaceDefault = 0x02;   // the default push button: a dark frame around it
constexpr UINT kFaceFlat = 0x04;      // pushed drop buttons and tool buttons: a plain shadow frame
constexpr UINT kFaceChecked = 0x08;   // latched down (push-like check boxes, tool buttons)

// The classic push-button face filling r: frame, 3D edge and face colour.
// Answers the inside, where text goes (already shifted when pushed).
CRect DrawButtonFace(CDC& dc, const CRect& r, UINT state);
// Where a focused push button's focus rectangle goes.
CRect ButtonFocusRect(const CRect& r);

// The sunken 2-pixel field edge of edits, lists and combo boxes, drawn on
// r's border; r shrinks to the inside.
void DrawSunkenEdge(CDC& dc, CRect& r);
// Etched lines: a group-box frame, and the horizontal or vertical rules of
// static controls.
void DrawEtchedFrame(CDC& dc, const CRect& r);
void DrawEtchedLine(CDC& dc, const CRect& r, bool vertical);

// check: 0 unchecked, 1 checked, 2 indeterminate. box is kCheckBoxSize
// square at its top-left.
void DrawCheckGlyph(CDC& dc, CPoint topLeft, int check, bool pushed, bool disabled);
void DrawRadioGlyph(CDC& dc, CPoint topLeft, bool checked, bool pushed, bool disabled);

enum class Arrow { Up, Down, Left, Right };
// A solid triangle centred in r, greyed and embossed when disabled.
void DrawArrowGlyph(CDC& dc, const CRect& r, Arrow dir, bool disabled);
// A combo box's drop button (or a spin button half): face plus arrow.
void DrawArrowButton(CDC& dc, const CRect& r, Arrow dir, bool pushed, bool disabled);

// DrawText in the DC's font; disabled text is drawn embossed (highlight
// one pixel down and right, shadow on top). The background mode is left
// transparent.
void DrawControlText(CDC& dc, const CString& text, CRect r, UINT format, bool disabled);
// The dotted focus frame.
void DrawFocusFrame(CDC& dc, const CRect& r);
// A list item's background: the highlight colour when selected (greyed
// when the item or its list is disabled), else background (a brush from
// WM_CTLCOLOR, may be null for the window colour). Sets the DC's text
// colour to match when selected.
void FillItemBackground(CDC& dc, const CRect& r, bool selected, HBRUSH background, bool enabled = true);

// The font a control draws with when none was given (WM_SETFONT).
CFont* DefaultControlFont();
// The height of a line of text in the DC's present font.
int LineHeight(CDC& dc);

// Asks the control's parent (the owner of a top-level control) for its
// colours with a WM_CTLCOLORxxx message; the answer brush, or the default
// processing's when the parent gives none. The DC's text and background
// colours are whatever the answer left.
HBRUSH RequestControlColors(HWND control, CDC* dc, UINT ctlColorMessage);

}  // namespace look

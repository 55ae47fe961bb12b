#pragma once
// Printing a form copy from its layout stream, page by page, with the copy's
// current values: a printed page shows a band of kFormPrintBand layout units
// of the form's height, at 10100 units to 8 inches, in black lines and a
// fixed field font; the form window draws the same records on screen
// through the same painters. The caller puts the context into the anisotropic
// mapping mode; these functions set origins and extents.
#include <cstdint>

#include "forms/LayoutBinding.h"
#include "forms/LayoutStream.h"
#include "platform/base/CString.h"

class CDC;
class CFont;
class CTaxModule;
class CTaxFormCopy;
class CTaxField;
class CFormManager;
class CValueFonts;

constexpr int32_t kFormPrintBand = 11200;

// The pages the copy's form covers; 0 without a copy, form manager, module
// or readable layout, or when the layout does not start with its header.
// The context's state is restored before it returns.
int GetFormPageCount(CDC* dc, CTaxModule* module, CTaxFormCopy* copy);
// Draws page `page` (from 1) of the copy; the context's state is restored.
void PrintFormPage(CDC* dc, CTaxModule* module, CTaxFormCopy* copy, int page);

// The pages a form of that page height (negative, from the header) covers.
int FormPageCount(int32_t pageHeight);

// Sets the print mapping on the context and binds the stream's field
// records to the copy's fields.
LayoutBinding BindLayoutForPrint(const LayoutStream& stream, CTaxFormCopy* copy, CDC* dc, uint16_t formId,
                                 CFormManager* manager);
// How one walk draws the records. On paper: a band of the page, black
// lines and texts, the field font for values. On screen: the records' own
// colours, each value in its field's state colour, the current field's
// focus mark, and the page scrolled by (dx, dy).
struct LayoutDrawing {
    int32_t dy = 0;  // added to every y: a printed page's shift, the vertical scroll
    int32_t dx = 0;  // taken from every x: the horizontal scroll
    bool screen = false;
    // Screen: a record whose top (plus dy) lies below this is not drawn.
    int32_t pageBottom = INT32_MIN;
    // Screen: the field number that shows its focus (0: none).
    uint16_t currentField = 0;
    // Screen: values are drawn in a font sized by their record's box (null:
    // in the field font).
    CValueFonts* valueFonts = nullptr;
    // Screen: the colours last set on the context, so that each is set
    // only when it changes.
    mutable COLORREF backCache = RGB(255, 255, 255);
    mutable COLORREF textCache = 0x80000012;
    void SetBack(CDC* dc, COLORREF color) const;
    void SetText(CDC* dc, COLORREF color) const;
};

// Draws one page of a bound stream; nothing when it has no header.
void DrawLayoutRecords(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding, int page);
// Draws the bound stream on screen as `drawing` says: every record in
// stream order, the header setting the form's colours and font.
void DrawLayoutOnScreen(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding,
                        const LayoutDrawing& drawing, CFont& recordFont, CFont& fieldFont);

// Rebuilds the record font from a font word (forcedWeight100 x 100 when not
// 0) and selects it, the field font standing in while the old one goes.
// Answers the text to draw: `text` after the glyph swap of its face.
CString SelectFormFont(CDC* dc, CFont& recordFont, CFont& fieldFont, uint32_t fontWord, int forcedWeight100,
                       const CString& text = CString());

// The painters, one per kind, for paper and screen; on paper dy is
// (page - 1) x kFormPrintBand. A field painter draws nothing for an
// unbound record (field null).
void PrintTextRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d, CFont& recordFont,
                     CFont& fieldFont);
void PrintEditRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                     CFont& fieldFont);
void PrintCheckRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                      CFont& recordFont, CFont& fieldFont);
void PrintRadioRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                      CFont& recordFont, CFont& fieldFont);
void PrintLineRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d);
void PrintShapeRecord(CDC* dc, const LayoutRecord& record, const LayoutDrawing& d);
void PrintListRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, const LayoutDrawing& d,
                     CFont& fieldFont);

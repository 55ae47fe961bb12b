#pragma once
// Printing a form copy from its layout stream, page by page, with the copy's
// current values: a printed page shows a band of kFormPrintBand layout units
// of the form's height, at 10100 units to 8 inches, in black lines and a
// fixed field font. The caller puts the context into the anisotropic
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
// Draws one page of a bound stream; nothing when it has no header.
void DrawLayoutRecords(CDC* dc, const LayoutStream& stream, const LayoutBinding& binding, int page);

// Rebuilds the record font from a font word (forcedWeight100 x 100 when not
// 0) and selects it, the field font standing in while the old one goes.
// Answers the text to draw: `text` after the glyph swap of its face.
CString SelectFormFont(CDC* dc, CFont& recordFont, CFont& fieldFont, uint32_t fontWord, int forcedWeight100,
                       const CString& text = CString());

// The painters, one per kind; shift is (page - 1) x kFormPrintBand. A
// field painter draws nothing for an unbound record (field null).
void PrintTextRecord(CDC* dc, const LayoutRecord& record, int32_t shift, CFont& recordFont, CFont& fieldFont);
void PrintEditRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, int32_t shift, CFont& fieldFont);
void PrintCheckRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, int32_t shift, CFont& recordFont,
                      CFont& fieldFont);
void PrintRadioRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, int32_t shift, CFont& recordFont,
                      CFont& fieldFont);
void PrintLineRecord(CDC* dc, const LayoutRecord& record, int32_t shift);
void PrintShapeRecord(CDC* dc, const LayoutRecord& record, int32_t shift);
void PrintListRecord(CDC* dc, const LayoutRecord& record, CTaxField* field, int32_t shift, CFont& fieldFont);

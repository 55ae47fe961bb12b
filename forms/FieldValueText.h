#pragma once
// How a field's value shows on a form: the text a record draws for it (on
// screen and on paper) and, on screen, the colour that tells its state.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;

// The state colours, first match wins: no field green; protected grey;
// overridden red; calculated and not transferred blue; estimated red;
// everything else (entered, transferred, empty) green.
COLORREF FieldStateColor(CTaxField* field);

// The value as an edit record draws it, and whether it is a number
// (right-aligned whatever the record says). Screen: money by the layout
// flags, integers "%ld", reals "%f", dates short, nothing for a zero
// amount, number or date that holds no value (FF_HASVALUE clear), other
// types the field's text. Paper: the same,
// but money always carries its point and an empty date prints nothing.
struct FieldValueText {
    CString text;
    bool number = false;
};
FieldValueText FormatFieldValue(CTaxField* field, uint16_t layoutFlags, bool screen);

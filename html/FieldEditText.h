#pragma once
// The text a tax edit shows for its field's value.

#include "platform/base/CString.h"

class CTaxField;

// Money in the field's own form, numbers as typed, nothing for a zero
// amount or number, trailing blanks dropped.
CString FieldEditText(CTaxField* field);

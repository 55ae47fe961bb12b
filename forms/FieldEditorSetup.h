#pragma once
// What the field editor takes for an edit field of each type: its mask
// ('#' a digit, anything else literal), the editor's type, the most
// characters and the text it starts with.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;

struct FieldEditorSetup {
    CString mask;
    WORD editorType = 0;
    int limit = 0;
    CString text;
};

// maxChars is the record's byte (0 stands for 25); it limits text fields.
FieldEditorSetup SetupFieldEditor(CTaxField* field, uint16_t layoutFlags, uint8_t maxChars);

// The status bar's legend of the focused field: what kind of value it
// holds, as the flags of the field say.
#pragma once

#include <cstdint>

class CTaxField;

// An override outranks protection, protection outranks a calculation, a
// calculation outranks an estimate; a calculated value that was only
// transferred counts as entered.
const char* FieldLegendText(uint32_t flags);
// The legend of the field; "User entered field" for none.
const char* FieldLegendText(CTaxField* field);

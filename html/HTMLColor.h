// Colours written in a page: one of the sixteen basic colour names, or
// hexadecimal RRGGBB with or without a leading '#'. A colour taken from a
// page is palette-relative.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// FALSE (out untouched) for an empty value or one without hex digits.
BOOL ParseHTMLColor(const CString& value, COLORREF* out);

// Reading the tag text of a page directive ("<!FORMFIELD FIELD=US1040.Name
// ISHTML>"), and writing a value into the page.
#pragma once

#include "html/HTMLOutBuffer.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

// TRUE when the tag has the attribute; value gets its text (empty for a
// name without '='), trimmed. The value ends at a blank or '>' outside
// double quotes, or at the end of the text.
BOOL GetTagAttribute(CString& value, const char* tag, const char* name);
// Just past the first '>' outside double quotes; the terminating NUL when
// there is none.
const char* SkipTag(const char* text);
// Writes the value so that it shows as text: '&', '<', '>' and both quotes
// become entities. With asMarkup the value is written as it stands.
void AppendFieldValue(CHTMLOutBuffer& output, CString& value, BOOL asMarkup);

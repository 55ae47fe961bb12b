// The page reader's tables: tag names with their open and end tokens,
// attribute names, character entities and the HTML font sizes. Names are
// looked up by linear search in the order they stand here.
#pragma once

#include <cstdint>

#include "html/HTMLTokens.h"
#include "platform/base/CString.h"

// The token of an upper-cased tag name, as a start tag or an end tag;
// TOKEN_UNKNOWN_TAG for a name not in the table, or an end tag of a tag
// that has none.
int32_t LookupTagToken(const CString& upperName, bool endTag);
// The token of an upper-cased attribute name, or TOKEN_UNKNOWN_ATTRIBUTE.
int32_t LookupAttributeToken(const CString& upperName);
// The character an entity name stands for (names are case-sensitive), or
// -1 when the name is not in the table.
int LookupEntity(const CString& name);

// HTML font size 1 to 7 in twelfths of the base size.
int FontSizeToRelative(int htmlSize);
// The HTML size (1 to 7) of a relative size, or 0 when it is none of them.
int RelativeToFontSize(int relativeSize);

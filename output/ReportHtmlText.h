// Text put into a page the program builds: every entry of the user's or of
// a form goes through here, so that "<" or "&" in it shows as typed and
// cannot open a tag.
#pragma once

#include "platform/base/CString.h"

// "&", "<", ">" and '"' as entities.
CString EscapeHtmlText(const char* text);
// The same, or "&nbsp;" for an empty text so that the table cell keeps
// its frame.
CString EscapeHtmlCell(const char* text);

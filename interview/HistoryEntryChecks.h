// What the history list asks of an entry against the modules of the open
// return: whether it is listed, and whether it can still be opened.
#pragma once

#include "core/HistoryItem.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Explorer entries and the internal glue pages are never listed; an
// interview entry only while its page's form copy exists.
BOOL IsListedInHistory(const CHistoryItem& item);

// TRUE when the entry's module (and for a form with a detail its form
// copy) is still in the return; FALSE with the message to show otherwise.
BOOL CanOpenHistoryItem(CHistoryItem& item, CString* message);

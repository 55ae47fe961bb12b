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

// Whether Back (back TRUE) or Forward may stop at the entry: a form of a
// module still in the return as the module it was made for (the federal
// module always), an interview page of such a module (going back, only
// while the form copy its page names exists), an explorer position or a
// report always, a form with a detail only while its copy exists. Other
// kinds never.
BOOL IsUsableHistoryEntry(CHistoryItem& item, BOOL back);

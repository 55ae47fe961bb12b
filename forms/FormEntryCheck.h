#pragma once
// How the form window checks the text of its field edit against the
// field's type and limits and stores the value, and the message its tip
// shows for a refused entry. The rest of the store sequence (the marks and
// the recalculation) is the one every editor follows (html/EntryCommit.h).
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;

struct FormEntryResult {
    bool accepted = true;
    // Refused: the detail code of the refusal for the tip (TaxBadEntry).
    WPARAM reason = 0;
    // Accepted: the entry was empty (blanks count as empty for numbers and
    // dates), so the field is to be marked as not entered again.
    bool emptied = false;
};

// Checks the text and, when it passes, stores the value; an empty text
// passes and stores the type's empty value (0, the empty date, ""). Layout flag bit 0 rounds money
// to whole dollars, and the rounded amount is held to the field's range as
// well as the amount typed. Boxes, lists and fields without a type store
// nothing and pass. Nothing is stored for a refused text.
FormEntryResult StoreFormEntry(CTaxField* field, const CString& text, uint16_t layoutFlags);

// The tip's text for a refused entry of the field with the detail code.
// FALSE when the tip keeps the text it had (a type without a message).
BOOL FormEntryMessage(CTaxField* field, WPARAM reason, CString* text);

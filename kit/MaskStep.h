// The masking of typed field values, as plain functions: what one typed
// character (or a pasted text, one character after the other) does to the
// text of a masked edit. The edits (CFormFieldEdit, CMaskEdit) apply it to
// each change of their text; everything else about the entry (the whole
// value against the field's type and limits) is checked when it is stored.
//
// In a mask, '#' is a digit place, 'c' a letter place, and every other
// character a fixed character that the edit writes itself.
#pragma once

#include <cstdint>

#include "kit/TaxMessages.h"
#include "platform/base/CString.h"

// The mask of a field type: money "###########", integer "#############",
// date "##/##/####", real number "#######", SSN "###-##-####", EIN
// "##-#######", phone "(###)###-####"; empty (no masking) for the others.
CString MaskForFieldType(int32_t fieldType);

struct MaskRules {
    CString mask;             // empty: no masking
    int32_t fieldType = 0;    // FT_ value
    int limit = 0;            // the edit's length limit; 0 for none
};

struct MaskOutcome {
    CString text;             // the text to show
    int caret = 0;            // characters before the caret
    bool refused = false;     // a character was refused and left out
    TaxBadEntry reason = kBadEntryType;  // the first refusal's reason
    // A fixed character took a typed character's place because the text
    // had reached the limit: the edit beeps, but nothing is refused.
    bool limitBeep = false;
};

// The character just put into the text at the caret: text holds it at
// caret - 1. Checks it against the mask place it landed on (a place past
// the end of the mask refuses it), writes the fixed characters around it,
// and cuts it out again when it is refused. A caret of 0 (nothing typed
// before it) leaves everything as it is.
MaskOutcome MaskTypedCharacter(const MaskRules& rules, const CString& text, int caret);

// Text put in at the selection [selStart, selEnd) of before, such as a
// paste: the selection is removed and every character goes through
// MaskTypedCharacter as though it had been typed there, so that a refused
// one is left out and the rest still fit the mask. Characters the limit has
// no room for are dropped, as the edit drops them.
MaskOutcome MaskInsertedText(const MaskRules& rules, const CString& before, int selStart, int selEnd,
                             const CString& inserted);

// How one change of an edit's text came about, told from the text before,
// the text after and the caret after it (every change an edit makes leaves
// the caret behind what it put in): the first `start` characters are kept,
// `removed` characters of the text before were taken out there and
// `inserted` put in their place. A deletion inserts nothing.
struct TextChange {
    int start = 0;
    int removed = 0;
    CString inserted;
};
TextChange FindTextChange(const CString& before, const CString& after, int caretAfter);

// How a value typed into a tax edit of a page reaches its field: the
// check of the text by the field's type, mask and limit, and the store
// sequence every page control follows (the value, the return's modified
// mark unless the copy or the field says not, the copy's and the field's
// entered flags, the field's recalculation).
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;
class CTaxFormCopy;

// The entered marks a store sets: on the copy, and on the field.
constexpr uint32_t kCopyEnteredFlags = 0x140000;
constexpr uint32_t kFieldEnteredFlags = 0x120000;
// A copy flag: changes to the copy do not mark the return modified.
constexpr uint32_t kCopyNoModify = 0x1;
// A copy flag: the copy is shown on a page.
constexpr uint32_t kCopyShown = 0x20000;

// What the edit holds: its text, its mask ("#" a digit place, other
// characters themselves) and its text limit (0: none).
struct CEntryText {
    CString text;
    CString mask;
    int32_t limit = 0;
};

// Checks the entry against the field and stores it, then runs the rest of
// the store sequence. FALSE, with the reason in message and nothing
// stored, when the entry is refused.
BOOL CommitEntry(CTaxFormCopy* copy, CTaxField* field, const CEntryText& entry, CString* message);

// The store sequence after the value went in: the modified mark, the
// entered flags and the recalculation; an emptied entry is then marked as
// not entered and recalculated again.
void FinishStore(CTaxFormCopy* copy, CTaxField* field, BOOL emptied);

// TRUE when the text fills the mask place by place.
BOOL FitsMask(const CString& text, const CString& mask);

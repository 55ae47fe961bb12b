// A place in the open return: a module, a form, one copy of it and one field
// of that copy, passed between windows, pages, the history and the forms
// explorer as one small value. Records of the return file store its eight
// bytes as they stand, so the layout is fixed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"

class CTaxFormCopy;
class CTaxModule;

struct FormAddress {
    uint8_t module = 0;    // 1-based position in theModuleList (1 = federal); 0 = none
    uint8_t category = 0;  // forms-explorer group (1 to 3), 0 when not made by the explorer
    uint16_t form = 0;     // form id; 0 = none
    uint16_t copy = 0;     // copy number from 1; 0 = no copy (a new copy, to the open-form operations)
    uint16_t field = 0;    // field id; 0 = the copy as a whole
};
static_assert(sizeof(FormAddress) == 8, "FormAddress is eight bytes");
static_assert(offsetof(FormAddress, module) == 0 && offsetof(FormAddress, category) == 1 &&
                  offsetof(FormAddress, form) == 2 && offsetof(FormAddress, copy) == 4 &&
                  offsetof(FormAddress, field) == 6,
              "FormAddress keeps the stored byte layout");
static_assert(std::endian::native == std::endian::little,
              "stored addresses are little-endian, as the structure lies in memory");

// The copy the address names, or null: null for a null address, a zero
// module, form or copy, a module position past the loaded modules, or no
// such copy. The category and field are not looked at.
CTaxFormCopy* FindFormCopy(const FormAddress* address);

// Deletes the copy the address names with its supporting details; FALSE,
// and nothing changes, when there is no such module or copy.
BOOL DeleteFormCopyAt(FormAddress address);

// Writes a text answer into the module-wide field of that name, marks it
// entered, recalculates and marks the return modified. Nothing when the
// module, its form manager or the field is missing.
void SetFieldTextByName(CTaxModule* module, const char* name, const char* text);

// Sets a module-wide check field, or selects a radio button, by name; a
// radio button is never switched off by name. Does not mark the return
// modified. Nothing when the module, its form manager or the field is missing.
void SetFlagByName(CTaxModule* module, const char* name, BOOL value);

// TRUE when some copy of the module's forms is shown in a form window.
BOOL ModuleHasOpenForm(CTaxModule* module);

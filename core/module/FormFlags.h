// Flags of a form copy (CTaxFormCopy::TestFlags, CTaxFormCopy::SetFlags),
// form attributes (CFormManager::HasFormAttribute) and the category masks of
// the forms explorer (CFormManager::GetFormCategoryIndex). The values are part
// of the module interface.
#pragma once

#include <cstdint>

// Copy flags.
enum : uint32_t {
    CF_NOMODIFY = 0x1,         // changes to this copy do not mark the return modified
    CF_REQUIRED = 0x2,         // required copy: never deleted by the user
    CF_NOTUSER = 0x40,         // entries are not the user's (ignored when asking whether a return holds data)
    CF_OPEN = 0x20000,         // shown in an open form window
    CF_HASENTRIES = 0x40000,   // holds entries
    CF_IMPORTED = 0x80000,     // made from last year's return
    CF_CHANGED = 0x100000,     // changed

    // Set by the program on every stored change.
    CF_STORED = CF_HASENTRIES | CF_CHANGED,
};

// Form attributes.
enum : uint32_t {
    FA_ALWAYSCOPY = 0x2,  // the form must always have a copy
    FA_INTERNAL = 0x40,   // a form of the module's own bookkeeping, never offered as a related form
};

// Categories of the forms explorer.
enum : uint32_t {
    FC_FORMS = 0x4,       // "Forms and Schedules"
    FC_DOCUMENTS = 0x8,   // "Documents Received"
    FC_WORKSHEETS = 0x10, // "Worksheets"
};

// One supporting-form link of a field, filled by CFormManager::GetFormLink.
// The caller lends twelve bytes; the record is five 16-bit words.
#pragma once

#include <cstdint>

// Copy limits of word 2 that stand for the supporting form's own maximum.
constexpr uint16_t FLR_LIMIT_MAXCOPIES = 0x2712;        // offer a new copy while below it
constexpr uint16_t FLR_LIMIT_MAXCOPIES_NONEW = 0x2713;  // the same, and never offer a new copy

struct FormLinkRecord {
    uint16_t reserved;    // word 0: not read
    uint16_t formId;      // word 1: id of the supporting form
    uint16_t copyLimit;   // word 2: a limit, or one of the FLR_LIMIT_ values
    uint16_t handBack;    // word 3: handed unchanged to whoever follows the link
    uint16_t parentOnly;  // word 4: nonzero: only copies whose parent is the asking copy belong
    uint16_t unused;      // pads the record to the lent twelve bytes
};
static_assert(sizeof(FormLinkRecord) == 12, "FormLinkRecord is twelve bytes");

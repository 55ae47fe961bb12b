// One entry of the supporting-form tree: a form, one of its copies or a new
// copy (copy number 0), and whether copies of that form belong to the copy
// that asks, so that a new one is made under it.
#pragma once

#include <cstdint>

#include "core/FormAddress.h"

struct SupportingFormRecord {
    FormAddress address;          // the field part holds the link's hand-back word
    int32_t underAskingCopy = 0;  // nonzero: a new copy is made under the asking copy
};
static_assert(sizeof(SupportingFormRecord) == 12, "SupportingFormRecord is twelve bytes");

// A block of saved module data (a map or a copy's data) handed to a form
// manager, with its length so that the library never reads past it.
#pragma once

#include <cstdint>

struct TaxBlock {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

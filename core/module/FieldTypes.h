// Field types of a tax form field, as a form manager reports them
// (CTaxField::GetType). The values are part of the module interface.
#pragma once

#include <cstdint>

enum : int32_t {
    FT_MONEY = 1,    // signed 64-bit count of cents
    FT_INTEGER = 2,  // signed 32-bit number
    FT_DATE = 3,     // CTaxDate day count
    FT_DOUBLE = 4,   // real number
    FT_CHECK = 5,    // check box
    FT_RADIO = 6,    // one button of a radio group
    FT_TEXT = 7,
    FT_SSN = 8,      // "###-##-####"
    FT_EIN = 9,      // "##-#######"
    FT_PHONE = 10,   // "(###)###-####"
    FT_NONE = 11,    // holds no value
    FT_LIST = 12,    // one entry of a fixed list
};

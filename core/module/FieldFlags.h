// Flags of a tax form field (CTaxField::TestFlags, CTaxField::SetFlags).
// The values are part of the module interface.
#pragma once

#include <cstdint>

enum : uint32_t {
    FF_PROTECTED = 0x1,         // read-only
    FF_CALCULATED = 0x2,        // computed by the form manager
    FF_TRANSFERRED = 0x4,       // value brought from another form
    FF_SKIP = 0x8,              // skipped by field navigation
    FF_SUPPORTFORM = 0x10,      // the field has supporting forms (link records)
    FF_WHOLEDOLLARS = 0x40,     // money shown without cents
    FF_NOMODIFY = 0x100,        // a change does not mark the return modified
    FF_OVERRIDDEN = 0x10000,    // the user overrode a calculated or transferred value
    FF_HASVALUE = 0x20000,      // holds an entered value
    FF_ESTIMATED = 0x40000,     // marked as an estimate
    FF_IMPORTED = 0x80000,      // value carried over from last year's return
    FF_USERENTERED = 0x100000,  // entered by the user

    // Set together on every entry and cleared together when it is emptied.
    FF_ENTERED = FF_HASVALUE | FF_USERENTERED,
};

#pragma once
// How the text of an entry becomes a number, for every editor that stores
// into a field: integers read whole in 64 bits before any range is tested,
// and amounts rounded to whole dollars.
#include <cstdint>

// Leading blanks, a sign, then digits up to the first other character; a
// value past 64 bits stays at the largest (or smallest), which no field's
// range holds.
int64_t ReadEntryInteger(const char* text);

// Money rounded to whole dollars, halves away from zero.
int64_t RoundToWholeDollars(int64_t cents);

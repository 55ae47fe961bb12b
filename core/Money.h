// Amounts of money are signed 64-bit counts of cents; these convert them to
// and from the text the user sees ("-1,234.56").
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// FormatMoney flags.
constexpr WORD MONEY_WHOLE_DOLLARS = 0x0001;  // drop the point and the cents
constexpr WORD MONEY_APPEND_ZERO_CENTS = 0x0004;  // with whole dollars: add ".00"

// Reads an optional sign, dollars (commas ignored) and up to two cent digits
// (further digits cut, not rounded). Reading stops at the first character
// that does not fit; a text that starts with none gives 0. An amount beyond
// the range of the count saturates at its largest (or smallest) value.
int64_t ParseMoney(const char* text);

// Appends every character of the source except ',' to the target.
void StripCommas(const CString& source, CString& target);

// Writes the amount with thousands separators and two decimals, or as whole
// dollars cut toward zero with MONEY_WHOLE_DOLLARS. Other flag bits are ignored.
void FormatMoney(WORD flags, int64_t cents, CString& text);

// Rebuilds a number text as sign, grouped integer digits, '.', two digits.
void InsertThousandsSeparators(CString& text);

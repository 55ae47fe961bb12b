// How the list and combo controls compare item texts: without regard to
// letter case, in Windows-1252 (accented capitals fold to their small
// letters too), and for sorting with accented letters next to their plain
// ones.
#pragma once

#include <string_view>

#include "platform/base/CString.h"

// The small letter of a Windows-1252 capital; other bytes unchanged.
unsigned char FoldCase1252(unsigned char ch);
// Case-insensitive equality and prefix test.
bool EqualNoCase1252(std::string_view a, std::string_view b);
bool StartsWithNoCase1252(std::string_view text, std::string_view prefix);
// The order of sorted lists: <0, 0, >0. Letters compare without case and
// accents first; only texts equal that way fall back to the folded bytes
// and then to the raw bytes, so the order is total.
int CompareForSort1252(std::string_view a, std::string_view b);

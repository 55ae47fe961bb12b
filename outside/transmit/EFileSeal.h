// The seal of an e-file: a last line with the HMAC-SHA-256, keyed by the
// pass code, of every byte before it.
#pragma once

#include <string>
#include <string_view>

// The text with its seal line; false for text that is not an unsealed
// e-file text.
bool SealEFileText(std::string_view passCode, std::string_view text, std::string& sealed);
// true when the last line is the seal of everything before it.
bool IsSealedEFileText(std::string_view passCode, std::string_view sealed);

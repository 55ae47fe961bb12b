// Files the transmitter reads and writes: read whole within a limit, and
// written private to the user (0600) in a temporary file renamed over the
// target only once it is whole, so that a failure leaves no part of it.
#pragma once

#include <string>
#include <string_view>

// false when the file cannot be read or is larger than the limit.
bool ReadWholeFile(const char* path, size_t limit, std::string& bytes);
bool WritePrivateFile(const char* path, std::string_view bytes);

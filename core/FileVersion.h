// Reading the version a program file or library carries (the section that
// VELTRA_FILE_VERSION of core/module/FileVersionSection.h declares).
#pragma once

#include <cstdint>

#include "core/module/FileVersionSection.h"
#include "platform/base/CString.h"

constexpr const char* kFileVersionSection = ".veltra_version";

// Major version x 65536 + minor version; 0 for a file without one (or no file).
// Shown and stored as "%hu.%hu" of the high and low 16 bits.
uint32_t GetFileVersion(const char* path);

// The version a program file or library carries, our stand-in for a
// version resource: a section ".veltra_version" of eight bytes, "VLVR" and
// the u32 packed version, little-endian. A file declares its own with
// VELTRA_FILE_VERSION in one of its always-linked sources.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"

#define VELTRA_FILE_VERSION(major, minor)                                                                    \
    [[gnu::used, gnu::section(".veltra_version")]] static const unsigned char veltraFileVersion[8] = {        \
        'V', 'L', 'V', 'R', (minor) & 0xFF, ((minor) >> 8) & 0xFF, (major) & 0xFF, ((major) >> 8) & 0xFF}

constexpr const char* kFileVersionSection = ".veltra_version";

// Major version x 65536 + minor version; 0 for a file without one (or no file).
// Shown and stored as "%hu.%hu" of the high and low 16 bits.
uint32_t GetFileVersion(const char* path);

// The version a program file or library carries, our stand-in for a
// version resource: a section ".veltra_version" of eight bytes, "VLVR" and
// the u32 packed version (major << 16 | minor), little-endian. A file
// declares its own with VELTRA_FILE_VERSION in one of its always-linked
// sources; the outside libraries see this header, core/FileVersion.h reads
// the section.
#pragma once

#define VELTRA_FILE_VERSION(major, minor)                                                                    \
    [[gnu::used, gnu::section(".veltra_version")]] static const unsigned char veltraFileVersion[8] = {        \
        'V', 'L', 'V', 'R', (minor) & 0xFF, ((minor) >> 8) & 0xFF, (major) & 0xFF, ((major) >> 8) & 0xFF}

// The byte format of record containers: return files, their backup copies,
// last year's returns, module data files and help books all share it.
//
//   0    char[100]  signature text, NUL-filled
//   100  u32        version: 20 (10 is read too: no summary block)
//   104  u32        N, the number of records
//   108  u16        L, summary length including its NUL (version 20 only)
//   110  L bytes    summary text (version 20 only)
//   ...             N names, each its characters and a NUL, then one more NUL
//   ...             N x {u32 body offset, u32 body length}
//   ...             the bodies, back to back, in directory order
//   end  u32        sum of every whole 4-byte word before it, modulo 2^32
//
// Integers are little-endian; offsets count from the start of the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"

constexpr char kDataFileSignature[] = "Veltra Data File, by Brindle Oaks Software,Inc.";
constexpr size_t kDataFileSignatureLength = sizeof kDataFileSignature - 1;  // 47
constexpr size_t kDataFileSignatureField = 100;
constexpr size_t kDataFileFixedHeader = 108;  // signature, version, record count

constexpr uint32_t DATAFILE_VERSION_10 = 10;
constexpr uint32_t DATAFILE_VERSION_20 = 20;

// Results of opening and creating a container.
constexpr int DATAFILE_OK = 1;
constexpr int DATAFILE_CANNOT_OPEN = -1;
constexpr int DATAFILE_BAD_HEADER = -2;       // Create: the header was not written
constexpr int DATAFILE_BAD_DIRECTORY = -3;

// Limits a writer keeps to; every reader's format allows them.
constexpr size_t kDataFileMaxNameLength = 255;
constexpr size_t kDataFileMaxSummaryLength = 65534;

struct DataFileHeader {
    char signature[kDataFileSignatureField] = {};
    uint32_t version = 0;
    uint32_t recordCount = 0;
};

// The checksum over every whole word from the start; 1 to 3 trailing bytes
// are left out.
uint32_t DataFileChecksum(const BYTE* data, size_t length);

inline uint16_t ReadLE16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const BYTE* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void WriteLE16(BYTE* p, uint16_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
inline void WriteLE32(BYTE* p, uint32_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

// What the first bytes of a file say before a return is opened from it:
// the container's signature over its own length, then the format version,
// a little-endian 32-bit number that must be 10 or 20. Bytes the file does
// not have count as zero.
#pragma once

#include <cstddef>
#include <cstring>

#include "core/DataFileFormat.h"
#include "platform/base/Types.h"

enum class ReturnHeader { good, badVersion, badSignature };

inline ReturnHeader ClassifyReturnHeader(const BYTE* bytes, size_t size)
{
    BYTE header[kDataFileFixedHeader] = {};
    if (bytes)
        std::memcpy(header, bytes, size < sizeof header ? size : sizeof header);
    if (std::memcmp(header, kDataFileSignature, kDataFileSignatureLength) != 0)
        return ReturnHeader::badSignature;
    const uint32_t version = ReadLE32(header + kDataFileSignatureField);
    return version == DATAFILE_VERSION_10 || version == DATAFILE_VERSION_20 ? ReturnHeader::good
                                                                             : ReturnHeader::badVersion;
}

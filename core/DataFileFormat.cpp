#include "core/DataFileFormat.h"

uint32_t DataFileChecksum(const BYTE* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t pos = 0; pos + 4 <= length; pos += 4)
        sum += ReadLE32(data + pos);
    return sum;
}

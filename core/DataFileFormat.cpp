#include "core/DataFileFormat.h"

#include <cstring>

uint32_t DataFileChecksum(const BYTE* data, size_t length)
{
    uint32_t sum = 0;
    size_t pos = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Whole words loaded as they lie, so that the loop is vectorised: an
    // open sums the whole file.
    for (; pos + 4 <= length; pos += 4) {
        uint32_t word;
        std::memcpy(&word, data + pos, sizeof word);
        sum += word;
    }
#endif
    for (; pos + 4 <= length; pos += 4)
        sum += ReadLE32(data + pos);
    return sum;
}

#include "core/DataFileFormat.h"

#include <cstring>

uint32_t DataFileChecksum(const BYTE* data, size_t length)
{
    uint32_t sum = 0;
    size_t pos = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Whole words loaded as they lie, four lanes of four at a time into sums
    // of their own: an open sums the whole file, and one sum would make each
    // addition wait for the one before.
    using Lanes = uint32_t __attribute__((vector_size(16)));
    Lanes a{}, b{}, c{}, d{};
    for (; pos + 64 <= length; pos += 64) {
        // Each lane loaded on its own, so that none goes through memory.
        Lanes w, x, y, z;
        std::memcpy(&w, data + pos, sizeof w);
        std::memcpy(&x, data + pos + 16, sizeof x);
        std::memcpy(&y, data + pos + 32, sizeof y);
        std::memcpy(&z, data + pos + 48, sizeof z);
        a += w;
        b += x;
        c += y;
        d += z;
    }
    a += b + c + d;
    sum = a[0] + a[1] + a[2] + a[3];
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

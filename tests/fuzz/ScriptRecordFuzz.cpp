// Fuzz target: packed script records as the engine reads them. Every item
// name is looked for in turn, and every item found is read.
#include <cstddef>
#include <cstdint>

#include "interview/InterviewEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The names of the items as the walk over the record meets them.
    size_t offset = 0;
    for (int items = 0; items < 64 && offset + SCRIPT_ITEM_HEADER <= size; ++items) {
        const size_t length = static_cast<size_t>(data[offset] | (data[offset + 1] << 8));
        size_t n = 0;
        while (n < 32 && data[offset + 2 + n])
            ++n;
        const CString name(reinterpret_cast<const char*>(data + offset + 2), static_cast<int>(n));
        size_t found = 0;
        if (CInterviewEngine::FindPageInRecord(data, size, name, &found))
            CInterviewEngine::ReadPageFromRecord(data + found, size - found);
        CInterviewEngine::ReadPageFromRecord(data + offset, size - offset);
        if (length < SCRIPT_ITEM_HEADER)
            break;
        offset += length;
    }
    return 0;
}

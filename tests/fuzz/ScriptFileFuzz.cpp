// Fuzz target: interview script files as the engine reads them. The first
// line is the page looked for, the rest the script; every page of that name
// is read in turn.
#include <cstddef>
#include <cstdint>

#include "interview/InterviewEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t nameEnd = 0;
    while (nameEnd < size && data[nameEnd] != '\n')
        ++nameEnd;
    const CString wanted(reinterpret_cast<const char*>(data), static_cast<int>(nameEnd));
    const size_t start = nameEnd < size ? nameEnd + 1 : size;

    CScriptFile file;
    file.OpenText(reinterpret_cast<const char*>(data) + start, size - start);
    while (CInterviewEngine::FindPageInFile(file, wanted)) {
        auto page = CInterviewEngine::ReadPageFromFile(file);
        if (!page)
            break;
    }
    return 0;
}

// Fuzz target: the script packer over any script text. A script it packs
// must give a record the engine reads item by item, every page found by its
// name, and every condition line and next audit packed as it would be
// packed again: what the packer let through holds no line it refuses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define IVSPACK_WITHOUT_MAIN
#include "tools/ivspack.cpp"

#include "interview/InterviewEngine.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    static const char* const kNames[] = {"IV_USTest", "AD_USTest", "IV_USZarTest", "IV_CAInterview"};
    const std::string script = kNames[in.Byte() % 4];
    const std::string_view text = in.Rest();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    std::string record;
    try {
        record = PackScript(lines, script);
    } catch (const Failure&) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(record.data());
    for (size_t at = 0; at < record.size();) {
        FUZZ_CHECK(at + SCRIPT_ITEM_HEADER <= record.size());
        const size_t length = bytes[at] | (bytes[at + 1] << 8);
        FUZZ_CHECK(length >= SCRIPT_ITEM_HEADER && at + length <= record.size());
        auto page = CInterviewEngine::ReadPageFromRecord(bytes + at, record.size() - at);
        FUZZ_CHECK(page != nullptr);
        size_t found = 0;
        if (!page->m_strName.IsEmpty())
            FUZZ_CHECK(CInterviewEngine::FindPageInRecord(bytes, record.size(), page->m_strName, &found));
        for (const auto* list : {page->m_pConditions.get(), page->m_pNextQuestions.get()}) {
            for (const CString& line : *list) {
                const std::string packed(line.c_str());
                FUZZ_CHECK(CheckCondition(packed, script, 1) == packed);
            }
        }
        const std::string nextAudit(page->m_strNextAudit.c_str());
        FUZZ_CHECK(OwnScriptTarget(nextAudit, script, 1) == nextAudit);
        at += length;
    }
    return 0;
}

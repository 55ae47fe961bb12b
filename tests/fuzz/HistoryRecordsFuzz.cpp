// Reads the navigation history and the interview page stack that a return
// file keeps (core/HistoryRecords, HistoryItem, InterviewPage).
#include <cstdint>
#include <vector>

#include "core/HistoryRecords.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> body(data, data + size);

    // What was read is written back so that it reads the same again.
    CHistoryArray history;
    if (ParseHistoryRecord(body, history)) {
        const std::vector<BYTE> rebuilt = BuildHistoryRecord(history);
        CHistoryArray again;
        FUZZ_CHECK(ParseHistoryRecord(rebuilt, again));
        FUZZ_CHECK(again.size() == history.size());
        FUZZ_CHECK(BuildHistoryRecord(again) == rebuilt);
        for (const auto& item : again) {
            (void)item->GetAddress();
            (void)item->GetPage();
            (void)item->GetDetail();
        }
    } else {
        FUZZ_CHECK(history.empty());
    }

    CPageArray pages;
    if (ParsePageStackRecord(body, pages)) {
        const std::vector<BYTE> rebuilt = BuildPageStackRecord(pages);
        CPageArray again;
        FUZZ_CHECK(ParsePageStackRecord(rebuilt, again));
        FUZZ_CHECK(again.size() == pages.size());
        FUZZ_CHECK(BuildPageStackRecord(again) == rebuilt);
        for (const auto& page : again) {
            const InterviewPage copy(*page);
            FUZZ_CHECK(copy.m_pNextQuestions && copy.m_pConditions);
        }
    } else {
        FUZZ_CHECK(pages.empty());
    }
    return 0;
}

// Reads the topic table of a help book (its TOPICS record) and looks
// topics up in it (interview/HelpTopics).
#include <cstdint>
#include <cstring>
#include <vector>

#include "interview/HelpTopics.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> record(data, data + size);
    const std::vector<HelpTopic> topics = ParseHelpTopics(record);
    // Every pair was in the record: a title and its page, and their NULs.
    size_t used = 0;
    for (const HelpTopic& topic : topics) {
        FUZZ_CHECK(!topic.title.IsEmpty());
        FUZZ_CHECK(std::strlen(topic.title.c_str()) == static_cast<size_t>(topic.title.GetLength()));
        FUZZ_CHECK(std::strlen(topic.page.c_str()) == static_cast<size_t>(topic.page.GetLength()));
        used += static_cast<size_t>(topic.title.GetLength() + topic.page.GetLength()) + 1;
    }
    FUZZ_CHECK(used <= size + 1);
    // Each title finds the page of its first pair.
    for (size_t i = 0; i < topics.size(); ++i) {
        CString page;
        FUZZ_CHECK(FindHelpTopic(topics, topics[i].title, &page));
        size_t first = 0;
        while (topics[first].title.CompareNoCase(topics[i].title) != 0)
            ++first;
        FUZZ_CHECK(page == topics[first].page);
    }
    CString page;
    (void)FindHelpTopic(topics, CString(), &page);
    return 0;
}

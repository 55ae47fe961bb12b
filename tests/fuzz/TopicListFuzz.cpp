// Reads the interview's topic list as the topic file and as the topic
// record (app/TopicList): the first byte picks the form, the rest is the
// text or the record's body.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "app/TopicList.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Every entry's data is level|target|check with ".1" after a check field,
// and a target's two halves give it back with the "_" between them.
void CheckEntry(const CString& display, const CString& data)
{
    FUZZ_CHECK(display.Find(" \t ") >= 0);
    FUZZ_CHECK(std::strlen(data.c_str()) == static_cast<size_t>(data.GetLength()));
    const TopicItem item = SplitTopicItem(data);
    CString script, page;
    SplitTopicTarget(item.target, script, page);
    FUZZ_CHECK(item.target.ReverseFind('_') < 0 ? script.IsEmpty() && page == item.target
                                                 : script + "_" + page == item.target);
    FUZZ_CHECK(TopicMarkOffset(item.level) >= -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool record = data[0] & 1;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    size_t entries = 0;
    const TopicSink add = [&](const CString& display, const CString& itemData) {
        CheckEntry(display, itemData);
        ++entries;
        return (entries % 7) != 0;  // some entries refused: reading goes on
    };
    if (record) {
        const BOOL all = AddTopicRecordLines(body, length, add);
        FUZZ_CHECK(length > 0 || !all);
        // No more lines than NULs, and one past the last.
        size_t nuls = 0;
        for (size_t i = 0; i < length; ++i)
            nuls += body[i] == 0;
        FUZZ_CHECK(entries <= nuls + 1);
    } else {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        const BOOL all = AddTopicFileLines(in, add);
        FUZZ_CHECK(all == (entries < 7));
    }
    return 0;
}

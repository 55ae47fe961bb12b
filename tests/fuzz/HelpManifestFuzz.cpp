// Reads a help book's manifest (tools/HelpManifest), as the book builder
// does, and checks that a manifest it takes gives a book the program reads:
// a topic table of NUL-ended pairs that reads back as written, each title
// reaching its own page.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tools/HelpManifest.h"

namespace {

struct Pair {
    std::string title;
    std::string page;
};

// The table as the program's reader walks it: NUL-ended texts in pairs, up
// to an empty title or the record's end.
std::vector<Pair> ReadTopics(const std::vector<uint8_t>& record)
{
    std::vector<Pair> pairs;
    size_t at = 0;
    auto next = [&](std::string* text) {
        const size_t start = at;
        while (at < record.size() && record[at] != 0)
            ++at;
        text->assign(record.begin() + static_cast<std::ptrdiff_t>(start),
                     record.begin() + static_cast<std::ptrdiff_t>(at));
        if (at < record.size())
            ++at;
    };
    while (at < record.size()) {
        Pair pair;
        next(&pair.title);
        if (pair.title.empty() || at >= record.size())
            break;
        next(&pair.page);
        pairs.push_back(pair);
    }
    return pairs;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HelpManifest manifest;
    HelpManifestError error;
    if (!ParseHelpManifest(text, &manifest, &error)) {
        FUZZ_CHECK(!error.message.empty());
        FUZZ_CHECK(error.line >= 0);
        return 0;
    }
    FUZZ_CHECK(!manifest.title.empty());
    FUZZ_CHECK(manifest.title.find('\0') == std::string::npos);
    const std::vector<uint8_t> title = HelpTitleRecord(manifest);
    FUZZ_CHECK(title.size() == manifest.title.size() + 1 && title.back() == 0);
    // The topic table reads back pair for pair, and each title finds its
    // own page: none is shadowed by an earlier one.
    const std::vector<Pair> topics = ReadTopics(HelpTopicsRecord(manifest));
    FUZZ_CHECK(topics.size() == manifest.topics.size());
    std::set<std::string> pages;
    for (const HelpManifestPage& page : manifest.pages) {
        const std::string name = HelpPageRecordName(page.file);
        FUZZ_CHECK(name.size() > 5 && name.size() <= 255);
        FUZZ_CHECK(pages.insert(name).second);
    }
    std::set<std::string> titles;
    bool start = false;
    for (size_t i = 0; i < topics.size(); ++i) {
        FUZZ_CHECK(topics[i].title == manifest.topics[i].title);
        FUZZ_CHECK(topics[i].page == manifest.topics[i].page);
        FUZZ_CHECK(titles.insert(Upper(topics[i].title)).second);
        FUZZ_CHECK(pages.count(HelpPageRecordName(topics[i].page)) == 1);
        start = start || Upper(topics[i].title) == "DEFAULT";
    }
    FUZZ_CHECK(start);
    return 0;
}

// Fuzz target: the script packer over any script text. A script it packs
// must give a record laid out as the engine's reader requires (items of at
// least the fixed part, parts within their item and free of zero bytes, two
// ended line lists closing the item), and every condition line and next
// audit in it must pack to itself again: what the packer let through holds
// no line it refuses or would still rewrite.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define IVSPACK_WITHOUT_MAIN
#include "tools/ivspack.cpp"

#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr size_t kHeader = 210;

size_t WordAt(const std::string& record, size_t at)
{
    return static_cast<uint8_t>(record[at]) | (static_cast<uint8_t>(record[at + 1]) << 8);
}

std::string FixedText(const std::string& record, size_t at, size_t width)
{
    const std::string field = record.substr(at, width);
    return field.substr(0, field.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    static const char* const kNames[] = {"IV_USTest", "AD_USTest", "IV_USZarTest", "IV_CAInterview"};
    const std::string script = kNames[in.Byte() % 4];
    const std::string_view text = in.Rest();
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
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
    for (size_t at = 0; at < record.size();) {
        FUZZ_CHECK(at + kHeader <= record.size());
        const size_t length = WordAt(record, at);
        FUZZ_CHECK(length >= kHeader && at + length <= record.size());
        size_t offset = at + kHeader;
        for (size_t part = 0; part < 8; ++part) {
            const size_t partLength = WordAt(record, at + 194 + 2 * part);
            FUZZ_CHECK(partLength < 30000);
            offset += partLength;
        }
        FUZZ_CHECK(offset <= at + length);
        FUZZ_CHECK(record.substr(at + kHeader, offset - at - kHeader).find('\0') == std::string::npos);
        for (int list = 0; list < 2; ++list) {
            while (true) {
                FUZZ_CHECK(offset < at + length);
                const size_t zero = record.find('\0', offset);
                FUZZ_CHECK(zero != std::string::npos && zero < at + length);
                const std::string line = record.substr(offset, zero - offset);
                offset = zero + 1;
                if (line.empty())
                    break;
                FUZZ_CHECK(line.find("//") == std::string::npos);
                FUZZ_CHECK(CheckCondition(line, script, 1) == line);
            }
        }
        FUZZ_CHECK(offset == at + length);
        const std::string nextAudit = FixedText(record, at + 34, 32);
        FUZZ_CHECK(OwnScriptTarget(nextAudit, script, 1) == nextAudit);
        at += length;
    }
    return 0;
}

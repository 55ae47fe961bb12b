/*
 * Takes a record container apart and writes its tax records as text lines. ReadReturnContainer
 * lets ReadRecords check the sum, header, names and directory in that order, each step moving one
 * position forward. MakeEFileText then uses the records, whose bodies still point into the
 * caller's bytes, so those must stay alive and unchanged.
 */
#include "outside/transmit/ReturnContainer.h"

namespace {

constexpr size_t kSignatureField = 100;
constexpr size_t kFixedHeader = 108;
constexpr uint32_t kVersion10 = 10;
constexpr uint32_t kVersion20 = 20;

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

namespace {

bool ReadRecords(const uint8_t* data, size_t size, std::vector<ContainerRecord>& records)
{
    if (!data || size < kFixedHeader + 4)
        return false;
    // The closing word is the sum of every whole word before it.
    const size_t content = size - 4;
    uint32_t sum = 0;
    // The sum wraps at 32 bits. One to three bytes left over before the closing word are not
    // summed.
    for (size_t pos = 0; pos + 4 <= content; pos += 4)
        sum += Le32(data + pos);
    if (sum != Le32(data + content))
        return false;
    size_t nul = 0;
    while (nul < kSignatureField && data[nul] != 0)
        ++nul;
    // The signature must be non-empty and have its NUL within the first 100 bytes.
    if (nul == 0 || nul == kSignatureField)
        return false;
    const uint32_t version = Le32(data + 100);
    const uint32_t count = Le32(data + 104);
    size_t pos = kFixedHeader;
    if (version == kVersion20) {
        if (content - pos < 2)
            return false;
        // Version 20 puts a summary before the names, led by its 16-bit length, low byte first; it
        // is skipped.
        const size_t summary = static_cast<size_t>(data[pos]) | (static_cast<size_t>(data[pos + 1]) << 8);
        pos += 2;
        if (content - pos < summary)
            return false;
        pos += summary;
    } else if (version != kVersion10) {
        return false;
    }
    // Each record needs at least a NUL and its 8 directory bytes.
    if (count > (content - pos) / 9)
        return false;
    records.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t start = pos;
        while (pos < content && data[pos] != 0)
            ++pos;
        if (pos == content || pos == start)
            return false;
        records.push_back({std::string(reinterpret_cast<const char*>(data + start), pos - start), {}});
        ++pos;
    }
    // One more NUL, like an empty name, ends the list of names; the directory follows it.
    if (pos == content || data[pos] != 0)
        return false;
    ++pos;
    if ((content - pos) / 8 < count)
        return false;
    for (ContainerRecord& record : records) {
        const uint64_t offset = Le32(data + pos);
        const uint64_t length = Le32(data + pos + 4);
        pos += 8;
        // Offsets count from the start of the container. Subtracting avoids an overflowing sum:
        // with content 200 and offset 190, a length of 11 exceeds the 10 bytes left.
        if (offset > content || length > content - offset)
            return false;
        record.body = std::string_view(reinterpret_cast<const char*>(data + offset), static_cast<size_t>(length));
    }
    return true;
}

}  // namespace

bool ReadReturnContainer(const uint8_t* data, size_t size, std::vector<ContainerRecord>& records)
{
    records.clear();
    // A container that is not whole gives no records at all.
    if (ReadRecords(data, size, records))
        return true;
    records.clear();
    return false;
}

bool IsTaxRecord(std::string_view name)
{
    return name == "APPDATA" || StartsWith(name, "MODDATA_") || StartsWith(name, "MODMAP_") ||
           StartsWith(name, "FORMMAP_") || StartsWith(name, "FORMDATA_");
}

bool MakeEFileText(const std::vector<ContainerRecord>& records, std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    text.assign(EFILE_TEXT_HEADER);
    for (const ContainerRecord& record : records) {
        if (!IsTaxRecord(record.name))
            continue;
        for (const char c : record.name)
            if (c <= ' ' || c > '~')
                return false;
        text += record.name;
        text += ' ';
        for (const char c : record.body) {
            const auto byte = static_cast<uint8_t>(c);
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
        text += '\n';
    }
    return true;
}

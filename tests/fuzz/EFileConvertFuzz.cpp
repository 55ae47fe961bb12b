// The e-file transmitter's reading of a return file and the text it makes
// of the tax records (outside/transmit/ReturnContainer): every record lies
// inside the bytes, and the text holds a line for each tax record and no
// other.
#include <cstdint>
#include <string>
#include <vector>

#include "outside/transmit/ReturnContainer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ContainerRecord> records;
    if (!ReadReturnContainer(data, size, records)) {
        FUZZ_CHECK(records.empty());
        return 0;
    }
    const char* begin = reinterpret_cast<const char*>(data);
    size_t taxRecords = 0;
    for (const ContainerRecord& record : records) {
        FUZZ_CHECK(!record.name.empty());
        FUZZ_CHECK(record.body.data() >= begin && record.body.data() + record.body.size() <= begin + size);
        taxRecords += IsTaxRecord(record.name) ? 1 : 0;
    }
    std::string text;
    if (!MakeEFileText(records, text))
        return 0;
    FUZZ_CHECK(text.rfind(EFILE_TEXT_HEADER, 0) == 0);
    size_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    FUZZ_CHECK(lines == taxRecords + 1);
    FUZZ_CHECK(text.find(EFILE_SEAL_PREFIX) == std::string::npos);
    return 0;
}

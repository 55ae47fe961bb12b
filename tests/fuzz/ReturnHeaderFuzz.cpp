// The header check a return passes before it is opened (app/ReturnHeader.h):
// whatever the bytes, the answer is one of the three, "good" exactly when
// the signature and a version of 10 or 20 are there, and never "good" for
// bytes the container reader refuses for their header.
#include <cstdint>
#include <cstring>

#include "app/ReturnHeader.h"
#include "core/DataFileReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScratchSetup();
    const ReturnHeader kind = ClassifyReturnHeader(data, size);

    BYTE header[kDataFileFixedHeader] = {};
    std::memcpy(header, data, size < sizeof header ? size : sizeof header);
    const bool signature = std::memcmp(header, kDataFileSignature, kDataFileSignatureLength) == 0;
    const uint32_t version = ReadLE32(header + kDataFileSignatureField);
    FUZZ_CHECK((kind == ReturnHeader::badSignature) == !signature);
    FUZZ_CHECK((kind == ReturnHeader::good) == (signature && (version == 10 || version == 20)));

    // A file the reader takes whole has a header the check lets through.
    const std::string path = FuzzWriteFile("return.vl1", data, size);
    CDataFileReader reader;
    if (reader.Open(path.c_str()) == DATAFILE_OK)
        FUZZ_CHECK(kind == ReturnHeader::good);
    reader.Close(TRUE);
    return 0;
}

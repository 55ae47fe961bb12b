// Reads the tax data of a return file into the modules (core/ReturnRecords
// and the form kit's saved data behind it): the year, the module records,
// the maps, every copy, and a module saved by another version, converted
// by name. What was read is saved and reads back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/ReturnRecords.h"
#include "tests/fuzz/FuzzModules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWriteFile("return.vl1", data, size);
    if (theReturnFile.Open(path.c_str()) != DATAFILE_OK) {
        theReturnFile.Close(TRUE);
        return 0;
    }
    const ReturnLoad load = LoadReturn(theModuleList, theReturnFile);
    theReturnFile.Close(TRUE);
    if (load == ReturnLoad::wrongYear)
        return 0;
    // Emptying a module never fails.
    FUZZ_CHECK(load != ReturnLoad::failed);
    FuzzReadWholeReturn();
    const int64_t refund = FuzzFederal()->GetAmount("RefundOwe");

    CDataFile saved;
    FUZZ_CHECK(SaveReturn(theModuleList, saved));
    std::vector<BYTE> image;
    FUZZ_CHECK(saved.BuildImage(image));
    FUZZ_CHECK(LoadReturn(theModuleList, saved) == ReturnLoad::loaded);
    FUZZ_CHECK(FuzzFederal()->GetAmount("RefundOwe") == refund);
    CDataFile again;
    FUZZ_CHECK(SaveReturn(theModuleList, again));
    std::vector<BYTE> againImage;
    FUZZ_CHECK(again.BuildImage(againImage));
    FUZZ_CHECK(againImage == image);
    return 0;
}

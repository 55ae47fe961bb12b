// Imports last year's return (core/PriorYearImport): the container, its
// tags, every copy of every module that was in it, carried into this
// year's forms by the modules. A refused file leaves the open return as it
// was; an imported return saves and reads back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/PriorYearImport.h"
#include "core/ReturnRecords.h"
#include "tests/fuzz/FuzzModules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWriteFile("last.vl0", data, size);
    FUZZ_CHECK(theModuleList.NewReturn());
    // The open return: California in it, with an entry of the user's.
    FuzzCalifornia()->SetInReturn(TRUE);
    CFormManager* federal = FuzzFederal()->GetFormManager();
    const uint16_t f1040 = federal->GetFormId("USF1040");
    CTaxField* name = federal->GetFormCopyAt(f1040, 1)->GetField(federal->GetFieldId(f1040, "FName", 0));
    name->SetText("Current");
    name->SetFlags(FF_ENTERED, 1);
    name->Changed();
    CDataFile open;
    FUZZ_CHECK(SaveReturn(theModuleList, open));
    std::vector<BYTE> openImage;
    FUZZ_CHECK(open.BuildImage(openImage));

    if (!ImportPriorYear(theModuleList, CString(path), FALSE)) {
        CDataFile kept;
        FUZZ_CHECK(SaveReturn(theModuleList, kept));
        std::vector<BYTE> keptImage;
        FUZZ_CHECK(kept.BuildImage(keptImage));
        FUZZ_CHECK(keptImage == openImage);
        return 0;
    }
    FuzzReadWholeReturn();
    const int64_t refund = FuzzFederal()->GetAmount("RefundOwe");
    CDataFile saved;
    FUZZ_CHECK(SaveReturn(theModuleList, saved));
    FUZZ_CHECK(LoadReturn(theModuleList, saved) == ReturnLoad::loaded);
    FUZZ_CHECK(FuzzFederal()->GetAmount("RefundOwe") == refund);
    return 0;
}

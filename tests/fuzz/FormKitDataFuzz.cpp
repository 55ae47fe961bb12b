// Reads the form kit's saved data (outside/formkit Codec and the managers'
// loading): module maps, form maps and copy data as a return, a return of
// another module version and last year's return hand them to the federal
// and California modules.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/module/TaxBlock.h"
#include "outside/formkit/Codec.h"
#include "tests/fuzz/FuzzModules.h"

namespace {

TaxBlock Block(const std::string& bytes)
{
    return TaxBlock{reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())};
}

TaxBlock Block(const std::vector<uint8_t>& bytes) { return TaxBlock{bytes.data(), static_cast<uint32_t>(bytes.size())}; }

// A decoded copy writes back to the very bytes it was read from.
void CheckCodec(const std::string& moduleMap, const std::string& formMap, const std::string& copyData)
{
    formkit::ModuleMap modules;
    (void)formkit::DecodeModuleMap(Block(moduleMap), modules);
    formkit::FormMap fields;
    (void)formkit::DecodeFormMap(Block(formMap), fields);
    formkit::CopyRecord record;
    if (formkit::DecodeCopy(Block(copyData), record)) {
        const std::vector<uint8_t> encoded = formkit::EncodeCopy(record);
        FUZZ_CHECK(std::string(encoded.begin(), encoded.end()) == copyData);
        for (const formkit::CopyRecord::Value& v : record.values)
            (void)formkit::ValueText(v);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t how = in.Byte();
    const uint16_t formPick = in.U16();
    const int32_t date = in.I32();
    const std::string fuzzedName = in.Text(64);
    const std::string moduleMap = in.Text();
    const std::string federalMap = in.Text();
    const std::string formMap = in.Text();
    const std::string copyData(in.Rest());
    CheckCodec(moduleMap, formMap, copyData);
    CheckCodec(federalMap, formMap, copyData);

    FUZZ_CHECK(theModuleList.NewReturn());
    CTaxModule* module = (how & 1) ? FuzzCalifornia() : FuzzFederal();
    if (how & 1)
        module->SetInReturn(TRUE);
    CFormManager* manager = module->GetFormManager();
    const uint16_t formId = static_cast<uint16_t>(1 + formPick % manager->GetFormCount());
    CString formName;
    module->GetFormName(formName, formId);
    if (how & 2)
        formName = CString(fuzzedName.substr(0, fuzzedName.find('\0')));

    switch ((how >> 2) % 3) {
    case 0: {
        // A copy of this version's data; what it keeps, it keeps through
        // a save and a load.
        CTaxFormCopy* copy = manager->AddFormCopy(formId, FALSE);
        if (!copy || !copy->LoadData(Block(copyData)))
            break;
        std::vector<uint8_t> saved(copy->GetDataSize());
        FUZZ_CHECK(copy->SaveData(saved.data(), static_cast<uint32_t>(saved.size())) == saved.size());
        FUZZ_CHECK(copy->LoadData(Block(saved)));
        std::vector<uint8_t> again(copy->GetDataSize());
        FUZZ_CHECK(copy->SaveData(again.data(), static_cast<uint32_t>(again.size())) == again.size());
        FUZZ_CHECK(again == saved);
        // A copy whose fields were reached before its load takes every value
        // at once; it saves the same values as one that kept them packed.
        CTaxFormCopy* eager = manager->AddFormCopy(formId, FALSE);
        if (!eager || !eager->GetField(1))
            break;
        (void)eager->GetField(1)->TestFlags(~uint32_t{0});
        FUZZ_CHECK(eager->LoadData(Block(copyData)));
        std::vector<uint8_t> eagerSaved(eager->GetDataSize());
        FUZZ_CHECK(eager->SaveData(eagerSaved.data(), static_cast<uint32_t>(eagerSaved.size())) == eagerSaved.size());
        // The header holds the copy's number, which the two cannot share.
        FUZZ_CHECK(eagerSaved.size() == saved.size() &&
                   std::equal(saved.begin() + formkit::COPY_HEADER_SIZE, saved.end(),
                              eagerSaved.begin() + formkit::COPY_HEADER_SIZE));
        break;
    }
    case 1: {
        const TaxBlock federal = Block(federalMap);
        (void)manager->LoadConvertedFormData(formName, date, Block(moduleMap), (how & 1) ? &federal : nullptr,
                                             Block(formMap), Block(copyData));
        break;
    }
    default:
        (void)FuzzFederal()->GetFormManager()->ImportPriorYearData(formName, date, Block(moduleMap), Block(formMap),
                                                                   Block(copyData));
        break;
    }
    manager->FinishLoad();
    FuzzReadWholeReturn();
    return 0;
}

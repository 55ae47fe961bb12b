#include "core/ReturnRecords.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "core/AppServices.h"
#include "core/ComponentVersions.h"
#include "core/HistoryRecords.h"
#include "core/DataFile.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/StateMenus.h"
#include "core/TaxDate.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "platform/base/Settings.h"

namespace {

constexpr std::string_view kModuleRecordKinds[] = {"FORMDATA", "FORMMAP", "MODDATA", "MODMAP"};

// What a copy's data is first saved into; the buffer grows for a copy that
// needs more.
constexpr size_t kCopyBufferStart = 64 * 1024;

CString RecordName(const char* kind, const CString& moduleId)
{
    return CString(kind) + "_" + moduleId;
}

CString FormRecordName(const char* kind, const CString& moduleId, const CString& formName)
{
    return CString(kind) + "_" + moduleId + "_" + formName;
}

TaxBlock Block(const std::vector<BYTE>& bytes) { return TaxBlock{bytes.data(), static_cast<uint32_t>(bytes.size())}; }

BOOL WriteText(CDataFile& file, const CString& name, const CString& text)
{
    return file.WriteRecord(name, text.c_str(), static_cast<uint32_t>(std::strlen(text.c_str()) + 1));
}

// Deletes every record whose name starts with one of the prefixes, ignoring case.
void DeleteRecordsStartingWith(CDataFile& file, std::initializer_list<CString> prefixes)
{
    file.DeleteRecordsIf([&](std::string_view name) {
        for (const CString& prefix : prefixes) {
            if (StartsWithNoCase(name, prefix.str()))
                return true;
        }
        return false;
    });
}

CFormManager* FederalManagerOf(const CTaxModule& module)
{
    const CTaxModuleList* owner = module.GetOwner();
    const CTaxModule* federal = owner ? owner->GetFederalModule() : nullptr;
    return federal ? federal->GetFormManager() : nullptr;
}

// Nearly every name of a return is a copy's, looked at once per module: the
// prefix is compared a word at a time, in line. The text is at least as long.
inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    const auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const size_t n = prefix.size();
    if (n < 8) {
        for (size_t i = 0; i < n; ++i) {
            if (text[i] != prefix[i])
                return false;
        }
        return true;
    }
    // Whole words, the last one ending where the prefix ends (it may
    // overlap the one before).
    size_t i = 0;
    for (; i + 8 < n; i += 8) {
        if (word(text.data() + i) != word(prefix.data() + i))
            return false;
    }
    return word(text.data() + n - 8) == word(prefix.data() + n - 8);
}

// The copies of the module's FORMDATA records, in directory order.
BOOL LoadCopies(CTaxModule& module, CDataFileReader& file, BOOL converting, int32_t oldDate,
                const std::vector<BYTE>& oldMap, const std::vector<BYTE>* oldFederalMap)
{
    CFormManager* manager = module.GetFormManager();
    // "FORMDATA_<module>_<form>_<n>": the prefix is compared before any
    // word is taken apart.
    const CString prefix = RecordName("FORMDATA", module.GetId()) + "_";
    // An id with a "_" in it is not told apart from the form's name: such a
    // module has no copies in the file.
    if (module.GetId().Find('_') >= 0)
        return TRUE;
    CString formName;
    std::vector<BYTE> body, formMap;
    uint16_t formId = 0;
    bool imageKept = false;
    const std::string_view start = prefix.str();
    const int count = file.GetRecordCount();
    for (int i = 0; i < count; ++i) {
        const DataFileEntry* entry = file.GetEntryAt(i);
        const EntryName& name = entry->name;
        const std::string_view text = name.view();
        if (text.size() <= start.size() || !StartsWith(text, start))
            continue;
        const std::string_view rest = text.substr(start.size());
        // A form's copies mostly follow one another: a name that goes on
        // from the last form's with its "_" is of that form (which has none).
        const size_t last = static_cast<size_t>(formName.GetLength());
        if (last == 0 || rest.size() <= last || rest[last] != '_' || !StartsWith(rest, formName.str())) {
            const size_t formLength = std::min(rest.find('_'), rest.size());
            if (formLength == 0)
                continue;
            if (formLength != last || rest.compare(0, formLength, formName.str()) != 0) {
                formName = CString(rest.substr(0, formLength));
                formId = 0;
            }
        }
        // The body as the container holds it, or read from the disk. A
        // slice of the file's image lasts as long as the module keeps the
        // image, which it does until its return is cleared.
        TaxBlock held{entry->body.data(), entry->body.size()};
        const BOOL lasting = file.HoldsBodies() && entry->body.IsSlice();
        if (!file.HoldsBodies()) {
            if (!file.ReadRecord(name.c_str(), body))
                return FALSE;
            held = Block(body);
        }
        if (converting) {
            if (!ReadFormMap(module, file, formName, formMap))
                return FALSE;
            const TaxBlock federalBlock = oldFederalMap ? Block(*oldFederalMap) : TaxBlock{};
            if (!manager->LoadConvertedFormData(formName, oldDate, Block(oldMap),
                                                oldFederalMap ? &federalBlock : nullptr, Block(formMap), held))
                return FALSE;
        } else {
            if (!formId)
                formId = manager->GetFormId(formName);
            if (!formId)
                return FALSE;
            CTaxFormCopy* copy = manager->AddFormCopy(formId, FALSE);
            if (!copy)
                return FALSE;
            // A copy whose data is damaged would be saved back empty.
            if (lasting) {
                if (!imageKept)
                    module.KeepLoadedBytes(file.GetImage());
                imageKept = true;
                if (!copy->LoadLastingData(held))
                    return FALSE;
            } else if (!copy->LoadData(held)) {
                return FALSE;
            }
        }
    }
    return TRUE;
}

BOOL LoadModule(CTaxModule& module, CDataFileReader& file, BOOL* convertedOut)
{
    CFormManager* manager = module.GetFormManager();
    CFormManager* federal = FederalManagerOf(module);
    const BOOL isFederal = module.IsFederal();
    if (!isFederal && federal)
        federal->DetachStateManager(manager);
    manager->ClearReturn();

    CString moduleData;
    if (!ReadRecordText(file, RecordName("MODDATA", module.GetId()), moduleData)) {
        if (isFederal)
            return module.ResetToEmpty();
        module.SetInReturn(FALSE);
        return TRUE;
    }

    const CString stored = RecordWord(moduleData, 1) + " " + RecordWord(moduleData, 2);
    const BOOL converting = stored != module.GetVersion();
    const int32_t oldDate = CTaxDate(RecordWord(moduleData, 1)).GetDayCount();
    std::vector<BYTE> oldMap, oldFederalMap;
    if (converting) {
        if (!ReadModuleMap(module, file, oldMap))
            return FALSE;
        if (!isFederal) {
            const CTaxModule* federalModule = module.GetOwner() ? module.GetOwner()->GetFederalModule() : nullptr;
            if (!federalModule || !ReadModuleMap(*federalModule, file, oldFederalMap))
                return FALSE;
        }
    }

    if (!isFederal && RecordWord(moduleData, 3) != "ACTIVE") {
        module.SetInReturn(FALSE);
        return TRUE;
    }
    // Into the return with no copies, so that only the stored copies are loaded.
    module.EnterReturnForLoad();
    if (!module.IsInReturn() || (!isFederal && !federal))
        return FALSE;

    if (!LoadCopies(module, file, converting, oldDate, oldMap, isFederal ? nullptr : &oldFederalMap))
        return FALSE;
    (void)manager->GetNamedAmount("RefundOwe");
    if (converting) {
        const uint16_t forms = manager->GetFormCount();
        for (uint16_t formId = 1; formId <= forms; ++formId) {
            if (manager->HasFormAttribute(formId, FA_ALWAYSCOPY) && manager->GetCopyCount(formId) == 0 &&
                !manager->AddFormCopy(formId, TRUE))
                return FALSE;
        }
    }
    manager->FinishLoad();
    if (!isFederal)
        federal->AttachStateManager(manager);
    (void)manager->GetNamedAmount("RefundOwe");
    if (convertedOut)
        *convertedOut = converting;
    return TRUE;
}

// Runs the federal calculation, which every state in the return follows.
void RecalculateReturn(CTaxModuleList& modules)
{
    const CTaxModule* federal = modules.GetFederalModule();
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    for (uint16_t formId = 1; formId <= manager->GetFormCount(); ++formId) {
        if (CTaxFormCopy* copy = manager->GetFormCopyAt(formId, 1)) {
            copy->Calculate();
            return;
        }
    }
}

}  // namespace

BOOL ReadRecordText(CDataFileReader& file, const char* name, CString& text)
{
    text.Empty();
    std::vector<BYTE> body;
    if (!file.ReadRecord(name, body))
        return FALSE;
    const size_t limit = std::min(body.size(), static_cast<size_t>(RECORD_TEXT_BUFFER - 1));
    text = CString(reinterpret_cast<const char*>(body.data()), static_cast<int>(limit));
    return TRUE;
}

CString RecordWord(const CString& text, int n)
{
    CString word;
    GetToken(word, text, n, ' ');
    return word;
}

CString BuildAppDataText(const CTaxModuleList& modules)
{
    uint32_t versions[COMPONENT_VERSION_COUNT] = {};
    GetComponentVersions(versions, modules);
    CString text = CString(RETURN_YEAR_TAG) + " DELUXE PREVIEW";
    for (uint32_t version : versions)
        text.AppendFormat(" %u.%u", static_cast<unsigned>(version >> 16), static_cast<unsigned>(version & 0xFFFF));
    return text;
}

CString BuildReturnSummary(const CTaxModuleList& modules)
{
    const CTaxModule* federal = modules.GetFederalModule();
    CString summary;
    bool first = true;
    for (const char* name : {"TaxpayerLName", "TaxpayerFName", "TaxpayerMName", "TaxpayerSSN", "ClientEmail"}) {
        CString value;
        if (federal)
            federal->GetText(value, name);
        if (!first)
            summary += ",";
        summary += value;
        first = false;
    }
    return summary;
}

BOOL IsThisYearsReturn(CDataFileReader& file)
{
    CString appData;
    if (!ReadRecordText(file, APPDATA_RECORD, appData))
        return TRUE;
    return RecordWord(appData, 1) == RETURN_YEAR_TAG;
}

void DeleteModuleRecords(CDataFile& file)
{
    file.DeleteRecordsIf([](std::string_view name) {
        // Nearly every record of a return is one, a copy's the most: a name
        // is looked at no further than its first word (up to the first "_").
        if (name.size() < 6 || (name[0] != 'M' && name[0] != 'F'))
            return false;
        for (const std::string_view kind : kModuleRecordKinds) {
            if (name.starts_with(kind) && (name.size() == kind.size() || name[kind.size()] == '_'))
                return true;
        }
        return false;
    });
}

BOOL SaveReturn(CTaxModuleList& modules, CDataFile& file)
{
    DeleteModuleRecords(file);
    if (!WriteText(file, APPDATA_RECORD, BuildAppDataText(modules)))
        return FALSE;
    for (int i = 1; i <= modules.GetCount(); ++i) {
        CTaxModule* module = modules.GetModule(static_cast<WORD>(i));
        if (!module || !SaveToReturn(*module, file))
            return FALSE;
    }
    file.m_strSummary = BuildReturnSummary(modules);
    return TRUE;
}

BOOL SaveToReturn(CTaxModule& module, CDataFile& file)
{
    CFormManager* manager = module.GetFormManager();
    if (!manager)
        return FALSE;
    const CString& id = module.GetId();
    CString moduleData = module.GetVersion();
    if (module.IsInReturn())
        moduleData += " ACTIVE";
    if (!WriteText(file, RecordName("MODDATA", id), moduleData))
        return FALSE;
    try {
        std::vector<BYTE> copyBuffer;
        std::vector<BYTE> buffer(manager->GetModuleMapSize());
        const uint32_t mapLength = manager->GetModuleMap(buffer.data(), static_cast<uint32_t>(buffer.size()));
        if (!file.WriteRecord(RecordName("MODMAP", id), buffer.data(),
                              std::min<uint32_t>(mapLength, static_cast<uint32_t>(buffer.size()))))
            return FALSE;

        const uint16_t forms = manager->GetFormCount();
        for (uint16_t formId = 1; formId <= forms; ++formId) {
            const uint16_t copies = manager->GetCopyCount(formId);
            if (copies == 0)
                continue;
            CString formName;
            module.GetFormName(formName, formId);
            buffer.assign(manager->GetFormMapSize(formId), 0);
            const uint32_t formMapLength =
                manager->GetFormMap(buffer.data(), static_cast<uint32_t>(buffer.size()), formId);
            if (!file.WriteRecord(FormRecordName("FORMMAP", id, formName), buffer.data(),
                                  std::min<uint32_t>(formMapLength, static_cast<uint32_t>(buffer.size()))))
                return FALSE;
            const CString dataName = FormRecordName("FORMDATA", id, formName);
            for (uint16_t index = 1; index <= copies; ++index) {
                CTaxFormCopy* copy = manager->GetFormCopyAt(formId, index);
                if (!copy)
                    continue;
                // Saved straight into a buffer that is mostly large enough:
                // a copy is encoded once, and sized only when it did not fit.
                if (copyBuffer.size() < kCopyBufferStart)
                    copyBuffer.resize(kCopyBufferStart);
                uint32_t dataLength = copy->SaveData(copyBuffer.data(), static_cast<uint32_t>(copyBuffer.size()));
                if (dataLength == 0) {
                    copyBuffer.assign(std::max<size_t>(copy->GetDataSize(), copyBuffer.size()), 0);
                    dataLength = copy->SaveData(copyBuffer.data(), static_cast<uint32_t>(copyBuffer.size()));
                }
                CString name = dataName;
                name.AppendFormat("_%i", static_cast<int>(copy->GetCopyNumber()));
                if (!file.WriteRecord(name, copyBuffer.data(),
                                      std::min<uint32_t>(dataLength, static_cast<uint32_t>(copyBuffer.size()))))
                    return FALSE;
            }
        }
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

ReturnLoad LoadReturn(CTaxModuleList& modules, CDataFile& file)
{
    if (!IsThisYearsReturn(file))
        return ReturnLoad::wrongYear;
    modules.ResetModules();
    ReturnLoad result = ReturnLoad::loaded;
    BOOL federalConverted = FALSE;
    for (int i = 1; i <= modules.GetCount(); ++i) {
        CTaxModule* module = modules.GetModule(static_cast<WORD>(i));
        if (!module)
            continue;
        BOOL converted = FALSE;
        if (LoadFromReturn(*module, file, &converted)) {
            if (module->IsFederal() && converted)
                federalConverted = TRUE;
            continue;
        }
        if (!module->ResetToEmpty())
            return ReturnLoad::failed;
        result = ReturnLoad::partial;
    }
    // A module loaded as it was saved is not calculated again, but a state
    // computes from the federal return, which a conversion may have changed.
    if (federalConverted && result == ReturnLoad::loaded)
        RecalculateReturn(modules);
    RebuildStateMenus();
    DeleteModuleRecords(file);
    if (federalConverted && result == ReturnLoad::loaded)
        ForgetConvertedHistory(file);
    return result;
}

BOOL LoadFromReturn(CTaxModule& module, CDataFileReader& file, BOOL* converted)
{
    if (converted)
        *converted = FALSE;
    CFormManager* manager = module.GetFormManager();
    if (!manager)
        return FALSE;
    BOOL result = FALSE;
    try {
        result = LoadModule(module, file, converted);
    } catch (const std::bad_alloc&) {
        result = FALSE;
    }
    if (!result) {
        if (converted)
            *converted = FALSE;
        // A state leaves the return it could not load into; the federal
        // module is always in it.
        if (!module.IsFederal())
            module.SetInReturn(FALSE);
        manager->ClearReturn();
    }
    return result;
}

BOOL ReadModuleMap(const CTaxModule& module, CDataFileReader& file, std::vector<BYTE>& map)
{
    return file.ReadRecord(RecordName("MODMAP", module.GetId()), map);
}

BOOL ReadFormMap(const CTaxModule& module, CDataFileReader& file, const char* formName, std::vector<BYTE>& map)
{
    return file.ReadRecord(FormRecordName("FORMMAP", module.GetId(), formName), map);
}

void ForgetConvertedHistory(CDataFile& file)
{
    file.DeleteRecord(HISTORY_RECORD);
    file.DeleteRecord(PAGE_STACK_RECORD);
    // The lists already read from those records name the old forms just as much.
    TheService<INavigationHistory>().ClearHistory();
    CProfile& profile = theProfile();
    for (const char* name : {"ExpMod", "ExpCat", "ExpForm", "ExpCopy", "ExpField"})
        profile.DeleteValue("DATA", name);
}

BOOL DeleteModuleDetailRecords(CTaxModule* module)
{
    if (!module || !module->GetFormManager())
        return FALSE;
    CTaxModuleList* owner = module->GetOwner();
    if (CDataFile* file = owner ? owner->GetReturnFile() : nullptr)
        DeleteRecordsStartingWith(*file, {"DL_" + module->GetId() + "_", "DN_" + module->GetId() + "_"});
    return module->GetFormManager()->NewReturn() ? TRUE : FALSE;
}

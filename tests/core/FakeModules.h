// Form and print managers made by the test program for the fake module
// library (tests/core/fakemodule), with a small model of forms, copies,
// fields and supporting-form links, and a log of the calls they receive.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/module/FieldTypes.h"
#include "core/module/FormLinkRecord.h"
#include "core/module/FormManager.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/CString.h"

// Every call the fakes receive and every load and unload of a fake library,
// in order: "FEDCALC.Initialize", "CAPRINT.Release", "CACALC.so unloaded".
std::vector<std::string>& FakeEvents();
// The events that start with the prefix, in order.
std::vector<std::string> FakeEventsOf(const std::string& prefix);

// Where a fake module's load goes wrong.
enum class FakeFailure {
    None,
    FormVersion,      // the form library reports another interface version
    NoFormManager,    // CreateFormManager answers null
    FormInitialize,   // CFormManager::Initialize answers 0
    NewReturn,        // CFormManager::NewReturn answers 0
    PrintVersion,     // the print library reports another interface version
    NoPrintManager,   // CreatePrintManager answers null
    PrintInitialize,  // CPrintManager::Initialize answers 0
};

// How the managers of one module behave; keyed by the library prefix
// ("FED", "CA").
struct FakeModuleSetup {
    FakeFailure failure = FakeFailure::None;
    std::string reportedId;     // default: "FEDERAL" for FED, else the prefix
    int reportsFederal = -1;    // default: the prefix is FED
    std::string displayName;    // default: the reported id
    std::string version = "10/01/2001 1.00";
};
FakeModuleSetup& FakeSetup(const std::string& prefix);

struct FakeFieldDef {
    std::string name = {};
    uint16_t index = 0;
    int32_t type = FT_CHECK;
    uint32_t flags = 0;
    int32_t group = 0;  // radio group, 0 = none
};

struct FakeFormDef {
    std::string name = {};
    uint16_t maxCopies = 10;
    std::vector<FakeFieldDef> fields = {};                        // field id = place + 1
    std::map<uint16_t, std::vector<FormLinkRecord>> links = {};  // by field id
    std::map<uint32_t, uint16_t> categories = {};                // mask -> place
};

class FakeFormCopy;
class FakeFormManager;

class FakeField final : public CTaxField {
public:
    FakeField(FakeFormCopy* copy, uint16_t id, const FakeFieldDef& def);

    uint16_t GetFieldId() override { return m_id; }
    uint16_t GetFieldIndex() override { return m_def.index; }
    int32_t GetType() override { return m_def.type; }
    CTaxFormCopy* GetFormCopy() override;
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    void SetFlags(uint32_t mask, int32_t on) override;
    void Changed() override;
    int32_t GetInteger() override { return 0; }
    int64_t GetMoney() override { return 0; }
    double GetDouble() override { return 0; }
    int32_t GetCheck() override { return check; }
    int32_t GetDate() override { return 0; }
    void GetText(char* buffer, int32_t size) override;
    void SetInteger(int32_t) override {}
    void SetMoney(int64_t) override {}
    void SetDouble(double) override {}
    void SetCheck(int32_t value) override;
    void SetDate(int32_t) override {}
    void SetText(const char* value) override;
    int32_t GetIntegerMin() override { return 0; }
    int32_t GetIntegerMax() override { return 0; }
    int64_t GetMoneyMin() override { return 0; }
    int64_t GetMoneyMax() override { return 0; }
    double GetDoubleMin() override { return 0; }
    double GetDoubleMax() override { return 0; }
    int32_t GetListSelection() override { return -1; }
    int32_t GetListCount() override { return 0; }
    void GetListValueText(int32_t, char* buffer, int32_t size) override;
    void GetListItemText(int32_t, char* buffer, int32_t size) override;
    void SetListSelection(int32_t) override {}

    const FakeFieldDef& Def() const { return m_def; }

    uint32_t flags = 0;
    int32_t check = 0;
    std::string text;
    // "SetText(x)", "SetCheck(1)", "SetFlags(0x120000,1)", "Changed", and
    // "SelectInGroup(1)" when its copy selected it.
    std::vector<std::string> calls;

private:
    FakeFormCopy* m_copy;
    uint16_t m_id;
    FakeFieldDef m_def;
};

class FakeFormCopy final : public CTaxFormCopy {
public:
    FakeFormCopy(FakeFormManager* manager, uint16_t formId, uint16_t number);

    uint16_t GetFormId() override { return m_formId; }
    uint16_t GetCopyNumber() override { return m_number; }
    uint16_t GetCopyIndex() override;
    CTaxFormCopy* GetParentCopy() override { return parent; }
    void SetParentCopy(CTaxFormCopy* p) override { parent = p; }
    uint32_t GetDataSize() override { return 0; }
    uint32_t SaveData(uint8_t*, uint32_t) override { return 0; }
    int32_t LoadData(const TaxBlock&) override { return 1; }
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    void SetFlags(uint32_t mask, int32_t on) override { flags = on ? (flags | mask) : (flags & ~mask); }
    CTaxField* GetField(uint16_t fieldId) override { return Field(fieldId); }
    void GetCopyName(char* buffer, int32_t size) override;
    void Calculate() override {}
    void SelectInGroup(uint16_t fieldId, int32_t on) override;
    int32_t IsInGroup(uint16_t fieldId) override;
    CFormManager* GetFormManager() override;

    FakeField* Field(uint16_t fieldId);

    CTaxFormCopy* parent = nullptr;
    uint32_t flags = 0;
    std::string copyName;

private:
    FakeFormManager* m_manager;
    uint16_t m_formId;
    uint16_t m_number;
    std::vector<std::unique_ptr<FakeField>> m_fields;
};

class FakeFormManager final : public CFormManager {
public:
    FakeFormManager(std::string library, const FakeModuleSetup& setup);

    // The model. Forms are numbered from 1 in the order they are added.
    uint16_t AddForm(FakeFormDef def);
    FakeFormCopy* AddCopy(uint16_t formId, CTaxFormCopy* parent = nullptr);
    // The number the next new copy of the form gets.
    void SetNextCopyNumber(uint16_t formId, uint16_t number) { m_nextNumber[formId] = number - 1; }
    FakeFormDef& Form(uint16_t formId) { return m_forms.at(formId - 1); }
    // A module-wide field: the field of that form in the form's first copy.
    void NameField(const std::string& name, uint16_t formId, uint16_t fieldId);
    std::map<std::string, int32_t> namedFlags;
    std::map<std::string, int64_t> namedAmounts;
    std::map<std::string, std::string> namedTexts;
    bool released = false;

    int32_t Initialize() override;
    void Release() override;
    int32_t NewReturn() override;
    void ClearReturn() override;
    uint16_t GetFormId(const char* formName) override;
    uint16_t GetFieldId(uint16_t formId, const char* fieldName, int32_t index) override;
    void UpdateFormCopy(CTaxFormCopy*) override {}
    CTaxFormCopy* AddFormCopy(uint16_t formId, int32_t) override { return AddCopy(formId); }
    void DiscardFormCopy(CTaxFormCopy* copy) override { DeleteFormCopy(copy); }
    CTaxFormCopy* GetFormCopy(uint16_t formId, uint16_t copyNumber) override;
    CTaxFormCopy* GetFormCopyAt(uint16_t formId, uint16_t index) override;
    uint16_t GetCopyCount(uint16_t formId) override;
    uint16_t GetMaxCopies(uint16_t formId) override;
    uint16_t GetFieldCount(uint16_t formId) override;
    int32_t HasFormAttribute(uint16_t, uint32_t) override { return 0; }
    uint16_t GetFormCount() override { return static_cast<uint16_t>(m_forms.size()); }
    int32_t IsFederal() override { return m_federal ? 1 : 0; }
    int32_t IsStateModule() override { return m_federal ? 0 : 1; }
    void GetModuleId(char* buffer, int32_t size) override;
    void GetModuleVersion(char* buffer, int32_t size) override;
    void GetModuleName(char* buffer, int32_t size) override;
    void GetFormName(char* buffer, int32_t size, uint16_t formId) override;
    void GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId) override;
    void GetFormTitle(char* buffer, int32_t size, uint16_t formId) override;
    void GetFormDescription(char* buffer, int32_t size, uint16_t formId) override;
    uint16_t GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask) override;
    void FinishLoad() override {}
    uint16_t GetFormLinkCount(uint16_t formId, uint16_t fieldId) override;
    void GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber) override;
    int32_t GetNamedFlag(const char* name) override;
    int64_t GetNamedAmount(const char* name) override;
    int32_t GetNamedDate(const char*) override { return 0; }
    void GetNamedText(char* buffer, int32_t size, const char* name) override;
    CTaxField* GetNamedField(const char* name) override;
    void SetFederalManager(CFormManager* federal) override;
    void AttachStateManager(CFormManager* state) override;
    void DetachStateManager(CFormManager* state) override;
    uint16_t GetDependentCopyCount(CTaxFormCopy*) override { return 0; }
    CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy*, uint16_t) override { return nullptr; }
    void DeleteFormCopy(CTaxFormCopy* copy) override;
    int32_t IsParentForm(uint16_t, uint16_t) override { return 0; }
    uint16_t GetMaxChildCopies(uint16_t, uint16_t) override { return 0; }
    uint16_t GetMaxCopiesPerParent(uint16_t, uint16_t) override { return 0; }
    uint16_t GetChildCopyCount(CTaxFormCopy*, uint16_t) override { return 0; }
    CTaxFormCopy* GetChildCopyAt(CTaxFormCopy*, uint16_t, uint16_t) override { return nullptr; }
    int32_t IsChildForm(uint16_t) override { return 0; }
    int32_t HasFederalParent(uint16_t) override { return 0; }
    uint16_t GetParentFormCount(uint16_t) override { return 0; }
    uint16_t GetParentFormAt(uint16_t, uint16_t) override { return 0; }
    uint16_t GetFederalParentCount(uint16_t) override { return 0; }
    uint16_t GetFederalParentAt(uint16_t, uint16_t) override { return 0; }
    uint16_t GetSourceFormCount(uint16_t) override { return 0; }
    uint16_t GetSourceFormAt(uint16_t, uint16_t) override { return 0; }
    uint16_t GetFederalSourceCount(uint16_t) override { return 0; }
    uint16_t GetFederalSourceAt(uint16_t, uint16_t) override { return 0; }
    uint32_t GetModuleMapSize() override { return 0; }
    uint32_t GetModuleMap(uint8_t*, uint32_t) override { return 0; }
    uint32_t GetFormMapSize(uint16_t) override { return 0; }
    uint32_t GetFormMap(uint8_t*, uint32_t, uint16_t) override { return 0; }
    int32_t LoadConvertedFormData(const char*, int32_t, const TaxBlock&, const TaxBlock*, const TaxBlock&,
                                  const TaxBlock&) override
    {
        return 0;
    }
    void GetFormHelpTopic(char* buffer, int32_t size, uint16_t) override;
    void SetHostServices(CHostServicesBase* host) override;
    int32_t ImportPriorYearData(const char*, int32_t, const TaxBlock&, const TaxBlock&, const TaxBlock&) override
    {
        return 0;
    }

    CHostServicesBase* host = nullptr;
    CFormManager* federalManager = nullptr;

private:
    void Log(const std::string& what);
    std::vector<std::unique_ptr<FakeFormCopy>>& Copies(uint16_t formId) { return m_copies[formId]; }

    std::string m_library;  // "FEDCALC"
    FakeModuleSetup m_setup;
    bool m_federal;
    std::string m_id;
    std::vector<FakeFormDef> m_forms;
    std::map<uint16_t, std::vector<std::unique_ptr<FakeFormCopy>>> m_copies;
    std::map<uint16_t, uint16_t> m_nextNumber;
    std::map<std::string, std::pair<uint16_t, uint16_t>> m_namedFields;
};

class FakePrintManager final : public CPrintManager {
public:
    FakePrintManager(std::string library, const FakeModuleSetup& setup);

    int32_t Initialize() override;
    void SetFormManager(CFormManager* own) override;
    void SetFederalManager(CFormManager* federal) override;
    void SetHostServices(CHostServicesBase* host) override;
    void Release() override;
    void ClearPrintList() override {}
    int32_t GetItemCount() override { return 0; }
    CPrintItem* GetItem(int32_t) override { return nullptr; }
    uint16_t GetPageCount() override { return 0; }
    void AddAllForms() override {}
    void AddSupportingDetails() override {}
    int32_t IsFormPrintable(uint16_t) override { return 0; }
    void AddFormCopy(CTaxFormCopy*) override {}
    void AddSingleForm(CTaxFormCopy*) override {}
    void AddFormCopyDetails(CTaxFormCopy*) override {}
    void AddFieldDetails(CTaxField*, const uint8_t*, int32_t, const char*) override {}
    void AddHtmlPage(const char*) override {}
    void AddFormGroup(const char*) override {}

    CFormManager* formManager = nullptr;
    CFormManager* federalManager = nullptr;
    CHostServicesBase* host = nullptr;
    bool released = false;

private:
    std::string m_library;  // "FEDPRINT"
    FakeModuleSetup m_setup;
};

// The managers made so far for a library ("CACALC"), the last one made last.
std::vector<FakeFormManager*> FakeFormManagersOf(const std::string& library);
std::vector<FakePrintManager*> FakePrintManagersOf(const std::string& library);

// Which pieces of a module a test installs.
struct FakeInstall {
    bool formLibrary = true;
    bool printLibrary = true;
    bool dataFile = true;
    bool withoutFactories = false;  // libraries that lack CreateFormManager / CreatePrintManager
};

// A program folder of the test's own holding fake module libraries and
// data files; tears every loaded module down afterwards.
class FakeModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the fake library under the module's library names ("FED" gives
    // FEDCALC.so, FEDPRINT.so and FEDERAL.DAT).
    void Install(const std::string& prefix, FakeInstall what = {});
    // Names the states under "BetaModules" in the settings, in order.
    void ListStates(const std::vector<std::string>& names);
    // Loads the federal module through theModuleList; its form manager.
    FakeFormManager* InitFederal();
    static FakeFormManager* FakeManagerOf(class CTaxModule* module);
    CString LibraryPath(const std::string& file) const;

    CString m_folder;
};

// The one form manager of the tests' own, with its copies and fields: a
// small model of forms, copies, fields, supporting-form links, related
// forms and dependents, and a record of what is done to it. The fake module
// libraries hand it out (FakeModules.h); tests that need no module list make
// it directly, or a whole field at once (FakeFieldSet).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/module/FieldTypes.h"
#include "core/module/FormLinkRecord.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

// Every call the fake managers of module libraries receive and every load
// and unload of a fake library, in order: "FEDCALC.Initialize",
// "CAPRINT.Release", "CACALC.so unloaded".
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

// How the managers of one module behave.
struct FakeModuleSetup {
    FakeFailure failure = FakeFailure::None;
    std::string reportedId = {};  // default: "FEDERAL" for the FED libraries, else their prefix
    int reportsFederal = -1;      // default: the library is FED's (without one: the id is FEDERAL)
    std::string displayName = {}; // default: the reported id
    std::string version = "10/01/2001 1.00";
    int32_t transmitterAnswer = 0;  // what the fake e-file transmitter's operations answer
};

struct FakeFieldDef {
    std::string name = {};
    uint16_t index = 0;
    int32_t type = FT_CHECK;
    uint32_t flags = 0;
    int32_t group = 0;  // radio group, 0 = none
};

struct FakeFormDef {
    std::string name = {};
    std::optional<std::string> title = {};        // default: "Title of <name>"
    std::optional<std::string> description = {};  // default: "About <name>"
    uint16_t maxCopies = 10;
    uint16_t maxPerParent = 0;  // a child form: most copies under one parent copy
    uint32_t attributes = 0;
    std::vector<FakeFieldDef> fields = {};                        // field id = place + 1
    std::map<uint16_t, std::vector<FormLinkRecord>> links = {};  // by field id
    std::map<uint32_t, uint16_t> categories = {};                // mask -> place
    // Related forms, by form id; the federal ones are ids of the federal module.
    std::vector<uint16_t> parents = {};
    std::vector<uint16_t> sources = {};
    std::vector<uint16_t> federalParents = {};
    std::vector<uint16_t> federalSources = {};
    std::string helpTopic = {};   // what GetFormHelpTopic answers
    bool refusesNewCopies = false;  // AddFormCopy answers null
};

class FakeFormCopy;
class FakeFormManager;

class FakeField final : public CTaxField {
public:
    FakeField(FakeFormCopy* copy, uint16_t id, const FakeFieldDef& def);

    uint16_t GetFieldId() override { return m_id; }
    uint16_t GetFieldIndex() override { return m_def.index; }
    int32_t GetType() override { return type; }
    CTaxFormCopy* GetFormCopy() override;
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    void SetFlags(uint32_t mask, int32_t on) override;
    void Changed() override;
    int32_t GetInteger() override;
    int64_t GetMoney() override { return money; }
    double GetDouble() override;
    int32_t GetCheck() override { return check; }
    int32_t GetDate() override { return date; }
    void GetText(char* buffer, int32_t size) override;
    void SetInteger(int32_t value) override { text = std::to_string(value); }
    void SetMoney(int64_t cents) override { money = cents; }
    void SetDouble(double value) override { text = std::to_string(value); }
    void SetCheck(int32_t value) override;
    void SetDate(int32_t value) override { date = value; }
    void SetText(const char* value) override;
    int32_t GetIntegerMin() override { return integerMin; }
    int32_t GetIntegerMax() override { return integerMax; }
    int64_t GetMoneyMin() override { return moneyMin; }
    int64_t GetMoneyMax() override { return moneyMax; }
    double GetDoubleMin() override { return doubleMin; }
    double GetDoubleMax() override { return doubleMax; }
    int32_t GetListSelection() override { return listSelection; }
    int32_t GetListCount() override;
    void GetListValueText(int32_t, char* buffer, int32_t size) override;
    void GetListItemText(int32_t, char* buffer, int32_t size) override;
    void SetListSelection(int32_t entry) override;

    const FakeFieldDef& Def() const { return m_def; }

    int32_t type;
    uint32_t flags;
    int32_t check = 0;
    int64_t money = 0;
    int32_t date = 0;
    // The ranges entries are checked against.
    int32_t integerMin = 0;
    int32_t integerMax = 0;
    int64_t moneyMin = 0;
    int64_t moneyMax = 0;
    double doubleMin = 0;
    double doubleMax = 0;
    // A list field's entries: as the drop-down list offers them (items) and
    // as the field stores and prints them (values); either stands for both
    // when only one is given. None chosen.
    std::vector<std::string> listItems;
    std::vector<std::string> listValues;
    int32_t listSelection = -1;
    std::string text;
    // What Changed puts back into a calculated field that is not the
    // user's own: its computed value.
    std::string calculatedText;
    // "SetText(x)", "SetCheck(1)", "SetFlags(0x120000,1)", "Changed", and
    // "SelectInGroup(1)" when its copy selected it.
    std::vector<std::string> calls;
    int setFlagsCalls = 0;
    int changedCalls = 0;

private:
    FakeFormCopy* m_copy;
    uint16_t m_id;
    FakeFieldDef m_def;
};

class FakeFormCopy final : public CTaxFormCopy {
public:
    // serial: the place of the copy among all the manager made, first 1.
    FakeFormCopy(FakeFormManager* manager, uint16_t formId, uint16_t number, uint32_t serial = 0);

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
    void Calculate() override { ++calculateCalls; }
    void SelectInGroup(uint16_t fieldId, int32_t on) override;
    int32_t IsInGroup(uint16_t fieldId) override;
    CFormManager* GetFormManager() override;

    FakeField* Field(uint16_t fieldId);
    uint32_t Serial() const { return m_serial; }

    CTaxFormCopy* parent = nullptr;
    uint32_t flags = 0;
    std::string copyName;
    int calculateCalls = 0;

private:
    FakeFormManager* m_manager;
    uint16_t m_formId;
    uint16_t m_number;
    uint32_t m_serial;
    std::vector<std::unique_ptr<FakeField>> m_fields;
};

class FakeFormManager final : public CFormManager {
public:
    // library: the module library that made it ("FEDCALC"), whose name its
    // events carry; a manager made without one records no events.
    explicit FakeFormManager(const FakeModuleSetup& setup = {}, std::string library = {});

    // The model. Forms are numbered from 1 in the order they are added; a
    // copy's dependents are the copies made under it.
    uint16_t AddForm(FakeFormDef def);
    FakeFormCopy* AddCopy(uint16_t formId, CTaxFormCopy* parent = nullptr, std::string name = {});
    // The number the next new copy of the form gets.
    void SetNextCopyNumber(uint16_t formId, uint16_t number) { m_nextNumber[formId] = number - 1; }
    FakeFormDef& Form(uint16_t formId) { return m_forms.at(formId - 1); }
    // A module-wide field: the field of that form in the form's first copy.
    void NameField(const std::string& name, uint16_t formId, uint16_t fieldId);
    // Reports a copy of another module as a dependent of one of ours.
    void AddForeignDependent(CTaxFormCopy* parent, CTaxFormCopy* dependent) { m_foreign.push_back({parent, dependent}); }
    std::map<std::string, int32_t> namedFlags;
    std::map<std::string, int64_t> namedAmounts;
    std::map<std::string, std::string> namedTexts;
    std::vector<CTaxFormCopy*> updatedCopies;
    bool released = false;

    int32_t Initialize() override;
    void Release() override;
    int32_t NewReturn() override;
    void ClearReturn() override;
    uint16_t GetFormId(const char* formName) override;
    uint16_t GetFieldId(uint16_t formId, const char* fieldName, int32_t index) override;
    // Records the copies it is handed.
    void UpdateFormCopy(CTaxFormCopy* copy) override { updatedCopies.push_back(copy); }
    CTaxFormCopy* AddFormCopy(uint16_t formId, int32_t) override
    {
        return Valid(formId) && Form(formId).refusesNewCopies ? nullptr : AddCopy(formId);
    }
    void DiscardFormCopy(CTaxFormCopy* copy) override { DeleteFormCopy(copy); }
    CTaxFormCopy* GetFormCopy(uint16_t formId, uint16_t copyNumber) override;
    CTaxFormCopy* GetFormCopyAt(uint16_t formId, uint16_t index) override;
    uint16_t GetCopyCount(uint16_t formId) override;
    uint16_t GetMaxCopies(uint16_t formId) override;
    uint16_t GetFieldCount(uint16_t formId) override;
    int32_t HasFormAttribute(uint16_t formId, uint32_t attribute) override;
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
    uint16_t GetDependentCopyCount(CTaxFormCopy* copy) override;
    CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index) override;
    void DeleteFormCopy(CTaxFormCopy* copy) override;
    // Whether the child form names the parent form among its parents.
    int32_t IsParentForm(uint16_t parentFormId, uint16_t childFormId) override;
    // The child form's maxPerParent, under any parent form.
    uint16_t GetMaxChildCopies(uint16_t, uint16_t childFormId) override;
    uint16_t GetMaxCopiesPerParent(uint16_t, uint16_t formId) override { return GetMaxChildCopies(0, formId); }
    // The copies of the child form made under the parent copy.
    uint16_t GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId) override;
    // The index-th of them (from 1), in the order they were made.
    CTaxFormCopy* GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId, uint16_t index) override;
    int32_t IsChildForm(uint16_t formId) override;
    int32_t HasFederalParent(uint16_t formId) override;
    uint16_t GetParentFormCount(uint16_t formId) override { return Count(formId, &FakeFormDef::parents); }
    uint16_t GetParentFormAt(uint16_t formId, uint16_t i) override { return At(formId, i, &FakeFormDef::parents); }
    uint16_t GetFederalParentCount(uint16_t formId) override { return Count(formId, &FakeFormDef::federalParents); }
    uint16_t GetFederalParentAt(uint16_t formId, uint16_t i) override
    {
        return At(formId, i, &FakeFormDef::federalParents);
    }
    uint16_t GetSourceFormCount(uint16_t formId) override { return Count(formId, &FakeFormDef::sources); }
    uint16_t GetSourceFormAt(uint16_t formId, uint16_t i) override { return At(formId, i, &FakeFormDef::sources); }
    uint16_t GetFederalSourceCount(uint16_t formId) override { return Count(formId, &FakeFormDef::federalSources); }
    uint16_t GetFederalSourceAt(uint16_t formId, uint16_t i) override
    {
        return At(formId, i, &FakeFormDef::federalSources);
    }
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
    bool Valid(uint16_t formId) const { return formId >= 1 && formId <= m_forms.size(); }
    uint16_t Count(uint16_t formId, std::vector<uint16_t> FakeFormDef::*list) const;
    uint16_t At(uint16_t formId, uint16_t i, std::vector<uint16_t> FakeFormDef::*list) const;
    std::vector<CTaxFormCopy*> Dependents(CTaxFormCopy* copy) const;
    std::vector<std::unique_ptr<FakeFormCopy>>& Copies(uint16_t formId) { return m_copies[formId]; }

    FakeModuleSetup m_setup;
    std::string m_library;  // "FEDCALC", or empty
    bool m_federal;
    std::string m_id;
    std::vector<FakeFormDef> m_forms;
    std::map<uint16_t, std::vector<std::unique_ptr<FakeFormCopy>>> m_copies;
    std::map<uint16_t, uint16_t> m_nextNumber;
    uint32_t m_copiesMade = 0;
    std::map<std::string, std::pair<uint16_t, uint16_t>> m_namedFields;
    std::vector<std::pair<CTaxFormCopy*, CTaxFormCopy*>> m_foreign;
};

// The federal details form "FDetails": `rows` fields each of "Date"
// (FT_DATE), "Description" (FT_TEXT) and "Amount" (FT_MONEY), one column
// after the other in the order given, then the total "HIDDENTOTAL". The
// program's own module numbers the amounts first.
FakeFormDef FakeDetailsForm(uint16_t rows, const std::vector<std::string>& columns = {"Amount", "Date", "Description"});

// One field of one copy of form USF1040 of a module, made together, for the
// tests of what happens to a single field.
struct FakeFieldSet {
    explicit FakeFieldSet(int32_t type = FT_MONEY, uint32_t flags = 0, const char* moduleId = "FEDERAL");
    FakeFieldSet(const FakeFieldSet&) = delete;
    FakeFieldSet& operator=(const FakeFieldSet&) = delete;

    FakeFormManager manager;
    FakeFormCopy& copy;
    FakeField& field;
};

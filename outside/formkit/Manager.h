// The table-driven form manager: the CFormManager of one module, built from
// its ModuleDef, with the module's ModuleLogic for the calculations.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/module/FormManager.h"
#include "outside/formkit/FormCopy.h"
#include "outside/formkit/ModuleDef.h"
#include "outside/formkit/Text.h"

namespace formkit {

struct CopyRecord;
struct FormMap;
struct ModuleMap;

class Manager final : public CFormManager {
public:
    Manager(const ModuleDef& def, ModuleLogic& logic);
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    ~Manager();

    // CFormManager.
    int32_t Initialize() override { return 1; }
    void Release() override;
    int32_t NewReturn() override;
    void ClearReturn() override;
    uint16_t GetFormId(const char* formName) override { return FormIdOf(View(formName)); }
    uint16_t GetFieldId(uint16_t formId, const char* fieldName, int32_t index) override;
    void UpdateFormCopy(CTaxFormCopy* copy) override;
    CTaxFormCopy* AddFormCopy(uint16_t formId, int32_t fresh) override;
    void DiscardFormCopy(CTaxFormCopy* copy) override;
    CTaxFormCopy* GetFormCopy(uint16_t formId, uint16_t copyNumber) override { return Find(formId, copyNumber); }
    CTaxFormCopy* GetFormCopyAt(uint16_t formId, uint16_t index) override;
    uint16_t GetCopyCount(uint16_t formId) override;
    uint16_t GetMaxCopies(uint16_t formId) override;
    uint16_t GetFieldCount(uint16_t formId) override;
    int32_t HasFormAttribute(uint16_t formId, uint32_t attribute) override;
    uint16_t GetFormCount() override { return FormCount(); }
    int32_t IsFederal() override { return m_def.federal; }
    int32_t IsStateModule() override { return !m_def.federal; }
    void GetModuleId(char* buffer, int32_t size) override;
    void GetModuleVersion(char* buffer, int32_t size) override;
    void GetModuleName(char* buffer, int32_t size) override;
    void GetFormName(char* buffer, int32_t size, uint16_t formId) override;
    void GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId) override;
    void GetFormTitle(char* buffer, int32_t size, uint16_t formId) override;
    void GetFormDescription(char* buffer, int32_t size, uint16_t formId) override;
    uint16_t GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask) override;
    void FinishLoad() override;
    uint16_t GetFormLinkCount(uint16_t formId, uint16_t fieldId) override;
    void GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber) override;
    int32_t GetNamedFlag(const char* name) override;
    int64_t GetNamedAmount(const char* name) override;
    int32_t GetNamedDate(const char* name) override;
    void GetNamedText(char* buffer, int32_t size, const char* name) override;
    CTaxField* GetNamedField(const char* name) override;
    void SetFederalManager(CFormManager* federal) override;
    void AttachStateManager(CFormManager* state) override;
    void DetachStateManager(CFormManager* state) override;
    uint16_t GetDependentCopyCount(CTaxFormCopy* copy) override;
    CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index) override;
    void DeleteFormCopy(CTaxFormCopy* copy) override;
    int32_t IsParentForm(uint16_t parentFormId, uint16_t childFormId) override;
    uint16_t GetMaxChildCopies(uint16_t parentFormId, uint16_t childFormId) override;
    uint16_t GetMaxCopiesPerParent(uint16_t parentFormId, uint16_t formId) override;
    uint16_t GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId) override;
    CTaxFormCopy* GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId, uint16_t index) override;
    int32_t IsChildForm(uint16_t formId) override;
    int32_t HasFederalParent(uint16_t formId) override;
    uint16_t GetParentFormCount(uint16_t formId) override;
    uint16_t GetParentFormAt(uint16_t formId, uint16_t index) override;
    uint16_t GetFederalParentCount(uint16_t formId) override;
    uint16_t GetFederalParentAt(uint16_t formId, uint16_t index) override;
    uint16_t GetSourceFormCount(uint16_t formId) override;
    uint16_t GetSourceFormAt(uint16_t formId, uint16_t index) override;
    uint16_t GetFederalSourceCount(uint16_t formId) override;
    uint16_t GetFederalSourceAt(uint16_t formId, uint16_t index) override;
    uint32_t GetModuleMapSize() override;
    uint32_t GetModuleMap(uint8_t* buffer, uint32_t size) override;
    uint32_t GetFormMapSize(uint16_t formId) override;
    uint32_t GetFormMap(uint8_t* buffer, uint32_t size, uint16_t formId) override;
    int32_t LoadConvertedFormData(const char* formName, int32_t oldVersionDate, const TaxBlock& oldModuleMap,
                                  const TaxBlock* oldFederalMap, const TaxBlock& formMap,
                                  const TaxBlock& data) override;
    void GetFormHelpTopic(char* buffer, int32_t size, uint16_t formId) override;
    void SetHostServices(CHostServicesBase* host) override { m_host = host; }
    int32_t ImportPriorYearData(const char* formName, int32_t lastYearVersionDate, const TaxBlock& moduleMap,
                                const TaxBlock& formMap, const TaxBlock& data) override;

    // The engine and the module's calculations.
    const ModuleDef& Def() const { return m_def; }
    ModuleLogic& Logic() const { return m_logic; }
    uint16_t FormCount() const { return static_cast<uint16_t>(m_def.forms.size()); }
    // The form of an id from 1 to FormCount.
    const FormDef& Form(uint16_t formId) const { return m_def.forms[formId - 1]; }
    bool ValidForm(uint16_t formId) const { return formId >= 1 && formId <= m_def.forms.size(); }
    // The rules of the form's fields for a loaded copy to keep its values
    // packed (see FormCopy); empty when a new copy of the form holds
    // something a save keeps, so that a copy's saved values are not all it
    // holds.
    const std::vector<PackRule>& PackRules(uint16_t formId) const { return m_packRules[formId - 1]; }
    // The same rules in short (see CheckRule), by field id: the first, for
    // no field, is met by no value.
    const std::vector<CheckRule>& CheckRules(uint16_t formId) const { return m_checkRules[formId - 1]; }
    // A new copy's fields of the form, by field id - 1: their flags and
    // values (a number's start, 0 for anything else).
    const std::vector<uint32_t>& FreshFlags(uint16_t formId) const { return m_freshFlags[formId - 1]; }
    const std::vector<int64_t>& FreshValues(uint16_t formId) const { return m_freshValues[formId - 1]; }
    // Room for a loaded copy's packed values, kept until the return is
    // cleared: the copies of a load share a few large blocks in place of
    // one each.
    uint8_t* TakePackRoom(uint32_t size);
    uint16_t FormIdOf(std::string_view name) const;
    uint16_t FieldIdOf(uint16_t formId, std::string_view name, uint16_t index) const;
    FormCopy* Find(uint16_t formId, uint16_t number) const;
    // The copies of a form in their order (by copy number).
    std::vector<FormCopy*> Copies(uint16_t formId) const;
    std::vector<FormCopy*> Copies(std::string_view form) const { return Copies(FormIdOf(form)); }
    FormCopy* First(std::string_view form) const;
    // The first copy of the form, made when there is none (without recalculating).
    FormCopy* Ensure(std::string_view form, uint32_t copyFlags = 0);
    // A new copy without recalculating; null at the form's limit.
    FormCopy* Create(uint16_t formId, bool fresh);
    // The copies whose parent is the given copy (of this or the federal module).
    std::vector<FormCopy*> ChildrenOf(CTaxFormCopy* parent, uint16_t childFormId = 0) const;
    // Removes a copy and everything that depends on it, without recalculating.
    void Remove(FormCopy& copy);
    uint16_t IndexOf(const FormCopy& copy) const;
    // Gives a copy the saved number when no other copy of its form has it.
    void Renumber(FormCopy& copy, uint16_t number);
    // This module's copy behind an interface pointer; null for anything else.
    FormCopy* Own(CTaxFormCopy* copy) const;
    // Runs the module's calculation, then lets every attached state follow.
    void Recalculate();
    // Recalculate while a copy is held: the copy just added, or the copy that
    // asked for its own calculation. The module's calculations must not drop
    // it as stale while it is in use. False when the copy is gone after all.
    bool RecalculateHolding(const FormCopy& copy);
    bool IsHeld(const FormCopy& copy) const { return &copy == m_held; }
    // A copy loaded with a value the calculation has not seen.
    void MarkLoadUncalculated() { m_loadUncalculated = true; }

    // A copy given a parent to find when the load finishes, and one
    // deleted before.
    void NotePending(FormCopy& copy) { m_pendingCopies.push_back(&copy); }
    void ForgetPending(const FormCopy& copy);

    // The record a copy's data is read into: a load reads copy after copy,
    // and one record's room serves them all.
    CopyRecord& LoadRecord();

    CFormManager* Federal() const { return m_federal; }
    const std::vector<CFormManager*>& States() const { return m_states; }
    CHostServicesBase* Host() const { return m_host; }
    uint16_t FederalFormId(std::string_view name) const;
    std::string FederalFormName(uint16_t formId) const;

private:
    struct NamedRef {
        uint16_t form = 0;
        uint16_t field = 0;
    };
    Field* NamedField(std::string_view name, bool make);
    // The saved maps, made once (see m_formMaps).
    const std::vector<uint8_t>& ModuleMapBytes();
    const std::vector<uint8_t>& FormMapBytes(uint16_t formId);
    // Moves one copy to the place its number gives it among the others.
    void MoveToItsPlace(uint16_t formId, FormCopy& copy);
    FormCopy* Adopt(uint16_t formId, const CopyRecord& record, const FormMap& formMap, const ModuleMap& moduleMap,
                    const ModuleMap* federalMap, bool carryOnly);
    bool ImportOwn(std::string_view formName, const TaxBlock& moduleMap, const TaxBlock& formMap,
                   const TaxBlock& data);
    void ResolvePendingParents();
    // TRUE when last year's copies of the form are carried over.
    bool Carries(uint16_t formId, int depth = 0) const;
    void AddRequiredCopies();
    // A copy for a load to fill, in the room for loaded copies.
    FormCopy* NewLoadedCopy(uint16_t formId, uint16_t number);

    const ModuleDef& m_def;
    ModuleLogic& m_logic;
    CHostServicesBase* m_host = nullptr;
    CFormManager* m_federal = nullptr;
    std::vector<CFormManager*> m_states;
    // The maps a save writes, made at the first save that asks: they follow
    // from the definitions alone, which never change while the module is
    // loaded. Empty until made.
    std::vector<uint8_t> m_moduleMap;
    std::vector<std::vector<uint8_t>> m_formMaps;  // by form id - 1
    // The copies a load makes live side by side in blocks of room kept
    // until the return is cleared, so that a load of thousands costs a few
    // allocations; a copy removed before then leaves its place unused.
    // Declared before the copies, which go first.
    std::vector<std::unique_ptr<std::byte[]>> m_copyBlocks;
    size_t m_copyBlockCount = 0;  // places in the last block
    size_t m_copyBlockUsed = 0;
    std::vector<std::vector<CopyPtr>> m_copies;  // by form id - 1
    std::vector<std::vector<PackRule>> m_packRules;                 // by form id - 1
    std::vector<std::vector<CheckRule>> m_checkRules;               // by form id - 1
    std::vector<std::vector<uint32_t>> m_freshFlags;                // by form id - 1
    std::vector<std::vector<int64_t>> m_freshValues;                // by form id - 1
    std::vector<std::unique_ptr<uint8_t[]>> m_packBlocks;
    size_t m_packBlockSize = 0;
    size_t m_packBlockUsed = 0;
    // Names in any letter case.
    template <typename T>
    using NameTable = std::unordered_map<std::string, T, HashNoCase, SameNoCase>;
    NameTable<uint16_t> m_formIds;
    std::vector<NameTable<std::vector<uint16_t>>> m_fieldIds;  // per form: name -> ids by index
    NameTable<NamedRef> m_named;                                // module-wide names
    std::unique_ptr<CopyRecord> m_loadRecord;
    // The copies with a parent to find, so that a load's end looks at them
    // alone; a copy whose parent was set since is passed over.
    std::vector<FormCopy*> m_pendingCopies;
    bool m_calculating = false;
    const FormCopy* m_held = nullptr;
    // Copies were loaded that this version's calculation has not seen:
    // converted or imported ones, a required copy added or a parent that was
    // not found. Copies saved by this version hold their calculated values,
    // so a load of nothing else needs no calculation.
    bool m_loadUncalculated = false;
};


}  // namespace formkit

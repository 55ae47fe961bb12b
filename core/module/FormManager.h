// The form manager of one tax module: its forms, copies, fields, named
// values, calculation and storage maps. A form-manager library exports
// CreateFormManager (see core/ModuleExports.h); the library owns the object
// and everything it hands out, and the program calls Release before it frees
// the library.
//
// Ids, copy numbers, indexes and counts are 16-bit; 0 means none. Texts are
// written into buffers the caller lends, cut to fit and always terminated.
#pragma once

#include <cstdint>

#include "core/module/FormLinkRecord.h"
#include "core/module/TaxBlock.h"

class CHostServicesBase;
class CTaxField;
class CTaxFormCopy;

// Buffer sizes the program lends.
constexpr int32_t MODULE_TEXT_SIZE = 64;   // module id, version, name; form and field names
constexpr int32_t FORM_TITLE_SIZE = 128;
constexpr int32_t FORM_DESCRIPTION_SIZE = 256;
constexpr int32_t NAMED_TEXT_SIZE = 256;
constexpr int32_t HELP_TOPIC_SIZE = 256;

class CFormManager {
public:
    // First call; FALSE: the module cannot be used.
    virtual int32_t Initialize() = 0;
    // Last call, before the library is freed.
    virtual void Release() = 0;
    // Starts an empty return in this module.
    virtual int32_t NewReturn() = 0;
    // Drops all of this module's return data.
    virtual void ClearReturn() = 0;

    // Names are matched ignoring case.
    virtual uint16_t GetFormId(const char* formName) = 0;
    // index selects among fields of the same name, 0 as a rule.
    virtual uint16_t GetFieldId(uint16_t formId, const char* fieldName, int32_t index) = 0;

    // Hands back a copy the caller gives up: a child copy above its parent's
    // limit is removed; any other copy is kept and recalculated.
    virtual void UpdateFormCopy(CTaxFormCopy* copy) = 0;
    // fresh: a new copy; FALSE: a saved copy about to get its LoadData.
    virtual CTaxFormCopy* AddFormCopy(uint16_t formId, int32_t fresh) = 0;
    // Removes a scratch copy (and anything under it) at once.
    virtual void DiscardFormCopy(CTaxFormCopy* copy) = 0;
    virtual CTaxFormCopy* GetFormCopy(uint16_t formId, uint16_t copyNumber) = 0;
    virtual CTaxFormCopy* GetFormCopyAt(uint16_t formId, uint16_t index) = 0;
    virtual uint16_t GetCopyCount(uint16_t formId) = 0;
    virtual uint16_t GetMaxCopies(uint16_t formId) = 0;
    // Fields are numbered 1 to the count.
    virtual uint16_t GetFieldCount(uint16_t formId) = 0;
    virtual int32_t HasFormAttribute(uint16_t formId, uint32_t attribute) = 0;
    // Forms are numbered 1 to the count.
    virtual uint16_t GetFormCount() = 0;
    virtual int32_t IsFederal() = 0;
    virtual int32_t IsStateModule() = 0;

    // "FEDERAL" or the state id.
    virtual void GetModuleId(char* buffer, int32_t size) = 0;
    // Two blank-separated words, the first a date ("MM/DD/YYYY").
    virtual void GetModuleVersion(char* buffer, int32_t size) = 0;
    virtual void GetModuleName(char* buffer, int32_t size) = 0;
    virtual void GetFormName(char* buffer, int32_t size, uint16_t formId) = 0;
    virtual void GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId) = 0;
    virtual void GetFormTitle(char* buffer, int32_t size, uint16_t formId) = 0;
    virtual void GetFormDescription(char* buffer, int32_t size, uint16_t formId) = 0;
    // 1-based place of the form in the category (FC_ mask), 0 when not in it.
    virtual uint16_t GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask) = 0;
    // Once, after all of a return's form data was loaded, converted or imported.
    virtual void FinishLoad() = 0;

    // Links of a field are numbered 1 to the count.
    virtual uint16_t GetFormLinkCount(uint16_t formId, uint16_t fieldId) = 0;
    virtual void GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId,
                             uint16_t linkNumber) = 0;

    // Named values; unknown names answer 0, an empty text or none.
    virtual int32_t GetNamedFlag(const char* name) = 0;
    // "RefundOwe": the refund (zero or positive) or the amount owed (negative).
    virtual int64_t GetNamedAmount(const char* name) = 0;
    virtual int32_t GetNamedDate(const char* name) = 0;
    virtual void GetNamedText(char* buffer, int32_t size, const char* name) = 0;
    // A module-wide field by name.
    virtual CTaxField* GetNamedField(const char* name) = 0;

    // A state module, once at load.
    virtual void SetFederalManager(CFormManager* federal) = 0;
    // On the federal manager, when a state joins the return / before its data is cleared.
    virtual void AttachStateManager(CFormManager* state) = 0;
    virtual void DetachStateManager(CFormManager* state) = 0;

    // Copies that depend on this one (deleted with it), in this or a state module.
    virtual uint16_t GetDependentCopyCount(CTaxFormCopy* copy) = 0;
    virtual CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index) = 0;
    // The copy and its dependents are gone afterwards.
    virtual void DeleteFormCopy(CTaxFormCopy* copy) = 0;

    virtual int32_t IsParentForm(uint16_t parentFormId, uint16_t childFormId) = 0;
    // Most child copies under one parent copy of the module's own form.
    virtual uint16_t GetMaxChildCopies(uint16_t parentFormId, uint16_t childFormId) = 0;
    // The same for a parent form of the federal module.
    virtual uint16_t GetMaxCopiesPerParent(uint16_t parentFormId, uint16_t formId) = 0;
    virtual uint16_t GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId) = 0;
    virtual CTaxFormCopy* GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId,
                                         uint16_t index) = 0;
    // Copies are made from parent copies of the own module / of federal forms.
    virtual int32_t IsChildForm(uint16_t formId) = 0;
    virtual int32_t HasFederalParent(uint16_t formId) = 0;
    virtual uint16_t GetParentFormCount(uint16_t formId) = 0;
    virtual uint16_t GetParentFormAt(uint16_t formId, uint16_t index) = 0;
    virtual uint16_t GetFederalParentCount(uint16_t formId) = 0;
    virtual uint16_t GetFederalParentAt(uint16_t formId, uint16_t index) = 0;
    // Forms transferring information to this form.
    virtual uint16_t GetSourceFormCount(uint16_t formId) = 0;
    virtual uint16_t GetSourceFormAt(uint16_t formId, uint16_t index) = 0;
    virtual uint16_t GetFederalSourceCount(uint16_t formId) = 0;
    virtual uint16_t GetFederalSourceAt(uint16_t formId, uint16_t index) = 0;

    // The maps stored in the return beside the copies' data. The Get
    // operations write at most size bytes and answer the bytes written.
    virtual uint32_t GetModuleMapSize() = 0;
    virtual uint32_t GetModuleMap(uint8_t* buffer, uint32_t size) = 0;
    virtual uint32_t GetFormMapSize(uint16_t formId) = 0;
    virtual uint32_t GetFormMap(uint8_t* buffer, uint32_t size, uint16_t formId) = 0;
    // Loads one copy saved by another version of this module. oldFederalMap is
    // null for the federal module. FALSE when the data is damaged.
    virtual int32_t LoadConvertedFormData(const char* formName, int32_t oldVersionDate,
                                          const TaxBlock& oldModuleMap,
                                          const TaxBlock* oldFederalMap,
                                          const TaxBlock& formMap, const TaxBlock& data) = 0;

    virtual void GetFormHelpTopic(char* buffer, int32_t size, uint16_t formId) = 0;
    // Right after Initialize.
    virtual void SetHostServices(CHostServicesBase* host) = 0;
    // On the federal manager: one copy of last year's return, of any module.
    // FALSE: the import fails.
    virtual int32_t ImportPriorYearData(const char* formName, int32_t lastYearVersionDate,
                                        const TaxBlock& moduleMap, const TaxBlock& formMap,
                                        const TaxBlock& data) = 0;

protected:
    ~CFormManager() = default;
};

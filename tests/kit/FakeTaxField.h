// A field of one form copy of one form manager, for tests of the field
// editors and the override questions: the flags and the text are plain
// members, and every call that changes something is counted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormLinkRecord.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

// Provides a tax field that can be set up and inspected without a real form module. The field
// points to its form copy and the copy to its manager, so code under test can walk from a field to
// its form id, form name and module id; the way back down yields null. Tests set the public
// members directly, run the code, then read the members and the two call counters. FakeFieldSet
// builds the three objects in the order their pointers need.
constexpr uint16_t kFakeFormId = 7;

// Behaves like a module without contents: counts and lookups answer 0 or null, and requests to
// change something do nothing. Only the module id and the name of form kFakeFormId carry real
// text.
class FakeManager final : public CFormManager {
public:
    // Read anew on every call, so a test may change the id or the form name at any time, also
    // after the field has been built.
    std::string moduleId = "FEDERAL";
    std::string formName = "USF1040";

    // Shared by all three fakes for handing out text. The result is cut to fit and ends with a
    // zero byte: FEDERAL into a buffer of 4 gives FED. A null buffer or a size of 0 or less writes
    // nothing.
    static void Copy(char* buffer, int32_t size, const std::string& text)
    {
        // The size test must come before the cast below: a size of 0 would turn size - 1 into a
        // huge unsigned length, and the copy would run past the buffer.
        if (!buffer || size <= 0)
            return;
        const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }

    int32_t Initialize() override { return 0; }
    void Release() override {}
    int32_t NewReturn() override { return 0; }
    void ClearReturn() override {}
    // Answers 0 for every name, formName included, so the form id can be had from the copy or the
    // field's copy but not by looking up the name.
    uint16_t GetFormId(const char* /*formName*/) override { return 0; }
    uint16_t GetFieldId(uint16_t /*formId*/, const char* /*fieldName*/, int32_t /*index*/) override { return 0; }
    void UpdateFormCopy(CTaxFormCopy* /*copy*/) override {}
    CTaxFormCopy* AddFormCopy(uint16_t /*formId*/, int32_t /*fresh*/) override { return nullptr; }
    void DiscardFormCopy(CTaxFormCopy* /*copy*/) override {}
    // The existing FakeCopy is not known to the manager, so code under test has to receive it
    // through the field.
    CTaxFormCopy* GetFormCopy(uint16_t /*formId*/, uint16_t /*copyNumber*/) override { return nullptr; }
    CTaxFormCopy* GetFormCopyAt(uint16_t /*formId*/, uint16_t /*index*/) override { return nullptr; }
    uint16_t GetCopyCount(uint16_t /*formId*/) override { return 0; }
    uint16_t GetMaxCopies(uint16_t /*formId*/) override { return 0; }
    uint16_t GetFieldCount(uint16_t /*formId*/) override { return 0; }
    int32_t HasFormAttribute(uint16_t /*formId*/, uint32_t /*attribute*/) override { return 0; }
    uint16_t GetFormCount() override { return 0; }
    // Stays 0 even while moduleId is FEDERAL; the kind of module shows only in the id text.
    int32_t IsFederal() override { return 0; }
    int32_t IsStateModule() override { return 0; }
    void GetModuleId(char* buffer, int32_t size) override { Copy(buffer, size, moduleId); }
    void GetModuleVersion(char* buffer, int32_t size) override { Copy(buffer, size, std::string()); }
    void GetModuleName(char* buffer, int32_t size) override { Copy(buffer, size, std::string()); }
    // Any other form id gets an empty string and not an untouched buffer, so callers can read the
    // result either way.
    void GetFormName(char* buffer, int32_t size, uint16_t formId) override { Copy(buffer, size, formId == kFakeFormId ? formName : std::string()); }
    void GetFieldName(char* buffer, int32_t size, uint16_t /*formId*/, uint16_t /*fieldId*/) override { Copy(buffer, size, std::string()); }
    void GetFormTitle(char* buffer, int32_t size, uint16_t /*formId*/) override { Copy(buffer, size, std::string()); }
    void GetFormDescription(char* buffer, int32_t size, uint16_t /*formId*/) override { Copy(buffer, size, std::string()); }
    uint16_t GetFormCategoryIndex(uint16_t /*formId*/, uint32_t /*categoryMask*/) override { return 0; }
    void FinishLoad() override {}
    uint16_t GetFormLinkCount(uint16_t /*formId*/, uint16_t /*fieldId*/) override { return 0; }
    // Resets the whole record, so nothing from an earlier call remains in it. The record must not
    // be null.
    void GetFormLink(FormLinkRecord* record, uint16_t /*formId*/, uint16_t /*fieldId*/, uint16_t /*linkNumber*/) override { *record = FormLinkRecord{}; }
    int32_t GetNamedFlag(const char* /*name*/) override { return 0; }
    int64_t GetNamedAmount(const char* /*name*/) override { return 0; }
    int32_t GetNamedDate(const char* /*name*/) override { return 0; }
    void GetNamedText(char* buffer, int32_t size, const char* /*name*/) override { Copy(buffer, size, std::string()); }
    CTaxField* GetNamedField(const char* /*name*/) override { return nullptr; }
    void SetFederalManager(CFormManager* /*federal*/) override {}
    void AttachStateManager(CFormManager* /*state*/) override {}
    void DetachStateManager(CFormManager* /*state*/) override {}
    uint16_t GetDependentCopyCount(CTaxFormCopy* /*copy*/) override { return 0; }
    CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy* /*copy*/, uint16_t /*index*/) override { return nullptr; }
    void DeleteFormCopy(CTaxFormCopy* /*copy*/) override {}
    int32_t IsParentForm(uint16_t /*parentFormId*/, uint16_t /*childFormId*/) override { return 0; }
    uint16_t GetMaxChildCopies(uint16_t /*parentFormId*/, uint16_t /*childFormId*/) override { return 0; }
    uint16_t GetMaxCopiesPerParent(uint16_t /*parentFormId*/, uint16_t /*formId*/) override { return 0; }
    uint16_t GetChildCopyCount(CTaxFormCopy* /*parent*/, uint16_t /*childFormId*/) override { return 0; }
    CTaxFormCopy* GetChildCopyAt(CTaxFormCopy* /*parent*/, uint16_t /*childFormId*/, uint16_t /*index*/) override { return nullptr; }
    int32_t IsChildForm(uint16_t /*formId*/) override { return 0; }
    int32_t HasFederalParent(uint16_t /*formId*/) override { return 0; }
    uint16_t GetParentFormCount(uint16_t /*formId*/) override { return 0; }
    uint16_t GetParentFormAt(uint16_t /*formId*/, uint16_t /*index*/) override { return 0; }
    uint16_t GetFederalParentCount(uint16_t /*formId*/) override { return 0; }
    uint16_t GetFederalParentAt(uint16_t /*formId*/, uint16_t /*index*/) override { return 0; }
    uint16_t GetSourceFormCount(uint16_t /*formId*/) override { return 0; }
    uint16_t GetSourceFormAt(uint16_t /*formId*/, uint16_t /*index*/) override { return 0; }
    uint16_t GetFederalSourceCount(uint16_t /*formId*/) override { return 0; }
    uint16_t GetFederalSourceAt(uint16_t /*formId*/, uint16_t /*index*/) override { return 0; }
    uint32_t GetModuleMapSize() override { return 0; }
    // Writes nothing into the buffer, in keeping with the size of 0 reported by the call before
    // it.
    uint32_t GetModuleMap(uint8_t* /*buffer*/, uint32_t /*size*/) override { return 0; }
    uint32_t GetFormMapSize(uint16_t /*formId*/) override { return 0; }
    uint32_t GetFormMap(uint8_t* /*buffer*/, uint32_t /*size*/, uint16_t /*formId*/) override { return 0; }
    int32_t LoadConvertedFormData(const char* /*formName*/, int32_t /*oldVersionDate*/, const TaxBlock& /*oldModuleMap*/, const TaxBlock* /*oldFederalMap*/, const TaxBlock& /*formMap*/, const TaxBlock& /*data*/) override { return 0; }
    void GetFormHelpTopic(char* buffer, int32_t size, uint16_t /*formId*/) override { Copy(buffer, size, std::string()); }
    void SetHostServices(CHostServicesBase* /*host*/) override {}
    int32_t ImportPriorYearData(const char* /*formName*/, int32_t /*lastYearVersionDate*/, const TaxBlock& /*moduleMap*/, const TaxBlock& /*formMap*/, const TaxBlock& /*data*/) override { return 0; }
};

// Links a field to its manager and holds flags of its own, separate from those of the field. It
// does not own the manager, which must outlive it.
class FakeCopy final : public CTaxFormCopy {
public:
    explicit FakeCopy(FakeManager* manager) : m_manager(manager) {}

    uint16_t GetFormId() override { return kFakeFormId; }
    uint16_t GetCopyNumber() override { return 1; }
    uint16_t GetCopyIndex() override { return 1; }
    CTaxFormCopy* GetParentCopy() override { return nullptr; }
    void SetParentCopy(CTaxFormCopy* /*parent*/) override {}
    uint32_t GetDataSize() override { return 0; }
    uint32_t SaveData(uint8_t* /*buffer*/, uint32_t /*size*/) override { return 0; }
    int32_t LoadData(const TaxBlock& /*data*/) override { return 1; }
    // Answers 1 as soon as one bit of the mask is set, not only when all are: flags 1 tested with
    // mask 3 gives 1. A mask of 0 gives 0.
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    // Any nonzero value of on sets the bits of the mask, and 0 clears them. Bits outside the mask
    // keep their state.
    void SetFlags(uint32_t mask, int32_t on) override { flags = on ? (flags | mask) : (flags & ~mask); }
    // The link runs only from field to copy, so the field cannot be found again from here.
    CTaxField* GetField(uint16_t /*fieldId*/) override { return nullptr; }
    void GetCopyName(char* buffer, int32_t size) override { FakeManager::Copy(buffer, size, std::string()); }
    void Calculate() override {}
    void SelectInGroup(uint16_t /*fieldId*/, int32_t /*on*/) override {}
    int32_t IsInGroup(uint16_t /*fieldId*/) override { return 0; }
    CFormManager* GetFormManager() override { return m_manager; }

    uint32_t flags = 0;

private:
    FakeManager* m_manager;
};

class FakeField final : public CTaxField {
public:
    // The starting flags go straight into the member, so setFlagsCalls begins at 0 whatever flags
    // a test asks for.
    FakeField(FakeCopy* copy, int32_t fieldType, uint32_t initialFlags)
        : type(fieldType), flags(initialFlags), m_copy(copy)
    {
    }

    uint16_t GetFieldId() override { return 3; }
    uint16_t GetFieldIndex() override { return 0; }
    int32_t GetType() override { return type; }
    CTaxFormCopy* GetFormCopy() override { return m_copy; }
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    void SetFlags(uint32_t mask, int32_t on) override
    {
        flags = on ? (flags | mask) : (flags & ~mask);
        // Counts calls and not effects: setting a flag that is already set still adds one. Writing
        // to the flags member directly is not counted.
        ++setFlagsCalls;
    }
    // A calculated field gets its computed value back when it is no longer
    // the user's own.
    void Changed() override
    {
        // Counted before the flags are looked at, so the call registers even when the text stays
        // as it is. Clearing FF_OVERRIDDEN through SetFlags does not bring the computed text back
        // by itself; that takes a call of Changed afterwards. Only the text is restored, not
        // money.
        ++changedCalls;
        if ((flags & FF_CALCULATED) && !(flags & FF_OVERRIDDEN))
            text = calculatedText;
    }
    // Parsed from the text on each call: reading stops at the first character that does not fit,
    // so 12x gives 12, and text without a number gives 0.
    int32_t GetInteger() override { return static_cast<int32_t>(std::atol(text.c_str())); }
    // Money lives in its own member. SetMoney does not alter the text, and SetText does not alter
    // the amount, so a test that needs both must set both.
    int64_t GetMoney() override { return money; }
    double GetDouble() override { return std::atof(text.c_str()); }
    int32_t GetCheck() override { return 0; }
    int32_t GetDate() override { return 0; }
    void GetText(char* buffer, int32_t size) override { FakeManager::Copy(buffer, size, text); }
    // Replaces the text without calling Changed or raising a counter. Code that must announce its
    // change has to call Changed itself, and changedCalls shows whether it did.
    void SetInteger(int32_t value) override { text = std::to_string(value); }
    void SetMoney(int64_t cents) override { money = cents; }
    // std::to_string writes six decimals, so 1.5 is stored as 1.500000, and GetText hands out that
    // form.
    void SetDouble(double value) override { text = std::to_string(value); }
    void SetCheck(int32_t /*value*/) override {}
    void SetDate(int32_t /*dayCount*/) override {}
    // A null pointer is taken as empty text, because assigning null to a std::string is not
    // allowed.
    void SetText(const char* value) override { text = value ? value : ""; }
    // Lower and upper limits are 0 for every numeric type, and the setters do not check them.
    int32_t GetIntegerMin() override { return 0; }
    int32_t GetIntegerMax() override { return 0; }
    int64_t GetMoneyMin() override { return 0; }
    int64_t GetMoneyMax() override { return 0; }
    double GetDoubleMin() override { return 0; }
    double GetDoubleMax() override { return 0; }
    // Matches the list count of 0: there is no entry that could be selected, and SetListSelection
    // leaves it that way.
    int32_t GetListSelection() override { return -1; }
    int32_t GetListCount() override { return 0; }
    void GetListValueText(int32_t /*entry*/, char* buffer, int32_t size) override { FakeManager::Copy(buffer, size, ""); }
    void GetListItemText(int32_t /*entry*/, char* buffer, int32_t size) override { FakeManager::Copy(buffer, size, ""); }
    void SetListSelection(int32_t /*entry*/) override {}

    int32_t type;
    uint32_t flags;
    std::string text;
    // The value Changed puts into text once the field is calculated and not overridden. A test has
    // to fill it beforehand, or the text becomes empty.
    std::string calculatedText;
    int64_t money = 0;
    int setFlagsCalls = 0;
    int changedCalls = 0;

private:
    // Not owned; the copy must live at least as long as the field.
    FakeCopy* m_copy;
};

// One manager, one copy, one field, built together.
struct FakeFieldSet {
    // Without arguments this gives a money field with no flags in the FEDERAL module. moduleId is
    // assigned to a std::string, so it must not be null.
    explicit FakeFieldSet(int32_t type = FT_MONEY, uint32_t flags = 0, const char* moduleId = "FEDERAL")
        : copy(&manager), field(&copy, type, flags)
    {
        manager.moduleId = moduleId;
    }
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so each pointer refers to an object that already exists. The pointers lead into
    // this very set, so a copied set would still refer to the manager and copy of the first one.
    FakeManager manager;
    FakeCopy copy;
    FakeField field;
};

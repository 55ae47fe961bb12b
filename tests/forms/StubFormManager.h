// A small form manager of the test's own, for what the program's modules
// do not have: chains of dependent copies deeper than theirs, and internal
// forms among the related forms. Forms are numbered from 1 in the order
// they are added; a copy's dependents are the copies made under it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"

// Implements the form manager and form copy interfaces in memory, so that a test can set up forms
// and chains of dependent copies with a few calls. Forms, and positions in lists of forms or
// dependents, count from 1; an unknown one is answered with 0, null or empty text. Dependents are
// not stored with their parent but searched for on each call through the copies' parent pointers,
// so a changed pointer shows at once. The manager owns its copies and each copy points back to it,
// so a copy must not be used after its manager is gone.
class StubFormManager;

// The form, number and name are fixed at construction. The parent and the flags are public, so a
// test can change them directly.
class StubCopy final : public CTaxFormCopy {
public:
    StubCopy(StubFormManager* manager, uint16_t form, uint16_t number, std::string name)
        : m_manager(manager), m_form(form), m_number(number), m_name(std::move(name))
    {
    }
    uint16_t GetFormId() override { return m_form; }
    uint16_t GetCopyNumber() override { return m_number; }
    // The index equals the number because copies are numbered from 1 without gaps and are not
    // removed.
    uint16_t GetCopyIndex() override { return m_number; }
    CTaxFormCopy* GetParentCopy() override { return parent; }
    // Writes the pointer that Children compares, so the copy moves to the dependents of its new
    // parent.
    void SetParentCopy(CTaxFormCopy* p) override { parent = p; }
    // There is no data to store: the size is 0, and saving and loading do nothing.
    uint32_t GetDataSize() override { return 0; }
    uint32_t SaveData(uint8_t*, uint32_t) override { return 0; }
    int32_t LoadData(const TaxBlock&) override { return 0; }
    // One common bit is enough: flags 4 tested with mask 6 answers 1.
    int32_t TestFlags(uint32_t mask) override { return (flags & mask) ? 1 : 0; }
    // Touches only the bits of the mask: flags 5 with mask 4 switched off leaves 1.
    void SetFlags(uint32_t mask, int32_t on) override { flags = on ? (flags | mask) : (flags & ~mask); }
    CTaxField* GetField(uint16_t) override { return nullptr; }
    void GetCopyName(char* buffer, int32_t size) override { Put(buffer, size, m_name); }
    void Calculate() override {}
    void SelectInGroup(uint16_t, int32_t) override {}
    int32_t IsInGroup(uint16_t) override { return 0; }
    CFormManager* GetFormManager() override;

    // Copies text into a caller's buffer, cut to fit and terminated. With size 5, "Federal"
    // becomes "Fede".
    static void Put(char* buffer, int32_t size, const std::string& text)
    {
        // Checked before size - 1 is converted to size_t, where a negative value would become a
        // huge length. The buffer is then left untouched.
        if (!buffer || size <= 0)
            return;
        const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        text.copy(buffer, n);
        // std::string::copy writes no terminator of its own.
        buffer[n] = '\0';
    }

    // Not owned. Null marks a copy at the top, and the parent may belong to another manager.
    CTaxFormCopy* parent = nullptr;
    uint32_t flags = 0;

private:
    StubFormManager* m_manager;
    uint16_t m_form;
    uint16_t m_number;
    std::string m_name;
};

// What a test says about one form. The id lists are handed out as given, without a check that the
// ids exist, so the federal lists can hold ids of another manager.
struct StubForm {
    std::string title;
    std::string description;
    uint32_t attributes = 0;
    std::vector<uint16_t> parents;
    std::vector<uint16_t> sources;
    std::vector<uint16_t> federalParents;
    std::vector<uint16_t> federalSources;
};

class StubFormManager final : public CFormManager {
public:
    StubFormManager(std::string name, bool federal) : m_name(std::move(name)), m_federal(federal) {}

    uint16_t AddForm(StubForm form)
    {
        m_forms.push_back(std::move(form));
        // The size after the insertion is the new id, so the first form is 1 and 0 stays free to
        // mean no form.
        return static_cast<uint16_t>(m_forms.size());
    }
    StubCopy* AddCopy(uint16_t form, CTaxFormCopy* parent = nullptr, std::string name = {})
    {
        // Counts the copies of the same form whatever their parent, so the third copy of a form
        // gets number 3 even under a different parent.
        uint16_t number = 1;
        for (const auto& c : m_copies)
            if (c->GetFormId() == form)
                ++number;
        m_copies.push_back(std::make_unique<StubCopy>(this, form, number, std::move(name)));
        m_copies.back()->parent = parent;
        // The pointer stays valid while more copies are added, since the vector moves only the
        // unique_ptrs and not the copies.
        return m_copies.back().get();
    }

    // Reports a copy of another module as a dependent of one of ours.
    void AddForeignDependent(CTaxFormCopy* parent, CTaxFormCopy* dependent) { m_foreign.push_back({parent, dependent}); }

    int32_t Initialize() override { return 1; }
    void Release() override {}
    int32_t NewReturn() override { return 1; }
    // Copies made with AddCopy stay in place.
    void ClearReturn() override {}
    // Finds nothing by name, even for forms that were added; tests use the id that AddForm
    // returned.
    uint16_t GetFormId(const char*) override { return 0; }
    uint16_t GetFieldId(uint16_t, const char*, int32_t) override { return 0; }
    void UpdateFormCopy(CTaxFormCopy*) override {}
    CTaxFormCopy* AddFormCopy(uint16_t, int32_t) override { return nullptr; }
    void DiscardFormCopy(CTaxFormCopy*) override {}
    // The lookups and counts by form do not consult m_copies. Copies are reached through the
    // pointer from AddCopy or as dependents.
    CTaxFormCopy* GetFormCopy(uint16_t, uint16_t) override { return nullptr; }
    CTaxFormCopy* GetFormCopyAt(uint16_t, uint16_t) override { return nullptr; }
    uint16_t GetCopyCount(uint16_t) override { return 0; }
    uint16_t GetMaxCopies(uint16_t) override { return 0; }
    uint16_t GetFieldCount(uint16_t) override { return 0; }
    int32_t HasFormAttribute(uint16_t form, uint32_t attribute) override
    {
        // Valid comes first because Form does not check its id. As with TestFlags, one matching
        // bit is enough.
        return Valid(form) && (Form(form).attributes & attribute) ? 1 : 0;
    }
    uint16_t GetFormCount() override { return static_cast<uint16_t>(m_forms.size()); }
    int32_t IsFederal() override { return m_federal ? 1 : 0; }
    int32_t IsStateModule() override { return m_federal ? 0 : 1; }
    void GetModuleId(char* buffer, int32_t size) override { StubCopy::Put(buffer, size, m_name); }
    void GetModuleVersion(char* buffer, int32_t size) override { StubCopy::Put(buffer, size, "01/01/2002 1.00"); }
    void GetModuleName(char* buffer, int32_t size) override { StubCopy::Put(buffer, size, m_name); }
    void GetFormName(char* buffer, int32_t size, uint16_t) override { StubCopy::Put(buffer, size, ""); }
    void GetFieldName(char* buffer, int32_t size, uint16_t, uint16_t) override { StubCopy::Put(buffer, size, ""); }
    void GetFormTitle(char* buffer, int32_t size, uint16_t form) override
    {
        // Both arms give a std::string, a temporary that lives until Put has copied it.
        StubCopy::Put(buffer, size, Valid(form) ? Form(form).title : "");
    }
    void GetFormDescription(char* buffer, int32_t size, uint16_t form) override
    {
        StubCopy::Put(buffer, size, Valid(form) ? Form(form).description : "");
    }
    uint16_t GetFormCategoryIndex(uint16_t, uint32_t) override { return 0; }
    void FinishLoad() override {}
    uint16_t GetFormLinkCount(uint16_t, uint16_t) override { return 0; }
    void GetFormLink(FormLinkRecord*, uint16_t, uint16_t, uint16_t) override {}
    int32_t GetNamedFlag(const char*) override { return 0; }
    int64_t GetNamedAmount(const char*) override { return 0; }
    int32_t GetNamedDate(const char*) override { return 0; }
    void GetNamedText(char* buffer, int32_t size, const char*) override { StubCopy::Put(buffer, size, ""); }
    CTaxField* GetNamedField(const char*) override { return nullptr; }
    void SetFederalManager(CFormManager*) override {}
    void AttachStateManager(CFormManager*) override {}
    void DetachStateManager(CFormManager*) override {}
    uint16_t GetDependentCopyCount(CTaxFormCopy* copy) override { return static_cast<uint16_t>(Children(copy).size()); }
    CTaxFormCopy* GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index) override
    {
        // The list is built anew for each call, so an index holds only while no copy is added or
        // given another parent.
        const auto children = Children(copy);
        return index >= 1 && index <= children.size() ? children[index - 1] : nullptr;
    }
    // Deletes nothing, so pointers held by a test stay usable.
    void DeleteFormCopy(CTaxFormCopy*) override {}
    // Answers 0 also for forms named in a parents list; those are read through GetParentFormAt.
    int32_t IsParentForm(uint16_t, uint16_t) override { return 0; }
    uint16_t GetMaxChildCopies(uint16_t, uint16_t) override { return 0; }
    uint16_t GetMaxCopiesPerParent(uint16_t, uint16_t) override { return 0; }
    uint16_t GetChildCopyCount(CTaxFormCopy*, uint16_t) override { return 0; }
    CTaxFormCopy* GetChildCopyAt(CTaxFormCopy*, uint16_t, uint16_t) override { return nullptr; }
    int32_t IsChildForm(uint16_t form) override { return Valid(form) && !Form(form).parents.empty(); }
    int32_t HasFederalParent(uint16_t form) override { return Valid(form) && !Form(form).federalParents.empty(); }
    // The four kinds of related forms share Count and At; the pointer to member picks the list to
    // read.
    uint16_t GetParentFormCount(uint16_t form) override { return Count(form, &StubForm::parents); }
    uint16_t GetParentFormAt(uint16_t form, uint16_t i) override { return At(form, i, &StubForm::parents); }
    uint16_t GetFederalParentCount(uint16_t form) override { return Count(form, &StubForm::federalParents); }
    uint16_t GetFederalParentAt(uint16_t form, uint16_t i) override { return At(form, i, &StubForm::federalParents); }
    uint16_t GetSourceFormCount(uint16_t form) override { return Count(form, &StubForm::sources); }
    uint16_t GetSourceFormAt(uint16_t form, uint16_t i) override { return At(form, i, &StubForm::sources); }
    uint16_t GetFederalSourceCount(uint16_t form) override { return Count(form, &StubForm::federalSources); }
    uint16_t GetFederalSourceAt(uint16_t form, uint16_t i) override { return At(form, i, &StubForm::federalSources); }
    uint32_t GetModuleMapSize() override { return 0; }
    uint32_t GetModuleMap(uint8_t*, uint32_t) override { return 0; }
    uint32_t GetFormMapSize(uint16_t) override { return 0; }
    uint32_t GetFormMap(uint8_t*, uint32_t, uint16_t) override { return 0; }
    int32_t LoadConvertedFormData(const char*, int32_t, const TaxBlock&, const TaxBlock*, const TaxBlock&,
                                  const TaxBlock&) override
    {
        return 0;
    }
    void GetFormHelpTopic(char* buffer, int32_t size, uint16_t) override { StubCopy::Put(buffer, size, ""); }
    void SetHostServices(CHostServicesBase*) override {}
    int32_t ImportPriorYearData(const char*, int32_t, const TaxBlock&, const TaxBlock&, const TaxBlock&) override
    {
        return 0;
    }

private:
    bool Valid(uint16_t form) const { return form >= 1 && form <= m_forms.size(); }
    // Requires Valid(form): id 0 would index before the first form.
    const StubForm& Form(uint16_t form) const { return m_forms[form - 1]; }
    uint16_t Count(uint16_t form, std::vector<uint16_t> StubForm::*list) const
    {
        return Valid(form) ? static_cast<uint16_t>((Form(form).*list).size()) : 0;
    }
    uint16_t At(uint16_t form, uint16_t i, std::vector<uint16_t> StubForm::*list) const
    {
        // Valid has to be tested first, as the size is read through Form. For a list {5, 9},
        // position 2 gives 9 and position 3 gives 0.
        if (!Valid(form) || i < 1 || i > (Form(form).*list).size())
            return 0;
        return (Form(form).*list)[i - 1];
    }
    // Lists the manager's own copies in the order they were added, then the foreign ones.
    std::vector<CTaxFormCopy*> Children(CTaxFormCopy* copy) const
    {
        std::vector<CTaxFormCopy*> out;
        // Copies at the top have a null parent, so without the test of copy a null argument would
        // match them all.
        for (const auto& c : m_copies)
            if (copy && c->parent == copy)
                out.push_back(c.get());
        // Copies of another module made under one of ours.
        for (const auto& [parent, other] : m_foreign)
            if (parent == copy)
                out.push_back(other);
        return out;
    }

    std::string m_name;
    bool m_federal;
    std::vector<StubForm> m_forms;
    std::vector<std::unique_ptr<StubCopy>> m_copies;
    // Pairs of parent and dependent. Neither is owned, so the other module's manager must live as
    // long as the pairs are used.
    std::vector<std::pair<CTaxFormCopy*, CTaxFormCopy*>> m_foreign;
};

// Defined after StubFormManager because the conversion to its base class needs the complete type,
// and inline because it stands in a header.
inline CFormManager* StubCopy::GetFormManager() { return m_manager; }

// Shared helpers of the module tests: owning pointers that release a
// manager, field lookup by name, and the saved data of a copy or a map, all
// through the interfaces as the program reaches them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/module/FormManager.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxBlock.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

struct ReleaseManager {
    void operator()(CFormManager* m) const
    {
        if (m)
            m->Release();
    }
    void operator()(CPrintManager* m) const
    {
        if (m)
            m->Release();
    }
};
using ManagerPtr = std::unique_ptr<CFormManager, ReleaseManager>;
using PrinterPtr = std::unique_ptr<CPrintManager, ReleaseManager>;

inline CTaxField* FieldOf(CFormManager* m, CTaxFormCopy* copy, const char* name, int index = 0)
{
    if (!copy)
        return nullptr;
    return copy->GetField(m->GetFieldId(copy->GetFormId(), name, index));
}

inline CTaxFormCopy* CopyOf(CFormManager* m, const char* form, uint16_t index = 1)
{
    return m->GetFormCopyAt(m->GetFormId(form), index);
}

inline std::string TextOf(CTaxField* field)
{
    char text[256] = {};
    if (field)
        field->GetText(text, sizeof text);
    return text;
}

// What the program does on every entry: the value, the flags, Changed.
inline void EnterText(CFormManager* m, CTaxFormCopy* copy, const char* name, const char* text, int index = 0)
{
    CTaxField* f = FieldOf(m, copy, name, index);
    if (!f)
        return;
    f->SetText(text);
    f->SetFlags(0x120000, 1);
    copy->SetFlags(0x140000, 1);
    f->Changed();
}

inline void EnterMoney(CFormManager* m, CTaxFormCopy* copy, const char* name, int64_t cents, int index = 0)
{
    CTaxField* f = FieldOf(m, copy, name, index);
    if (!f)
        return;
    f->SetMoney(cents);
    f->SetFlags(0x120000, 1);
    copy->SetFlags(0x140000, 1);
    f->Changed();
}

inline void EnterCheck(CFormManager* m, CTaxFormCopy* copy, const char* name, bool on, int index = 0)
{
    CTaxField* f = FieldOf(m, copy, name, index);
    if (!f)
        return;
    f->SetCheck(on);
    if (on && copy->IsInGroup(f->GetFieldId()) > 0)
        copy->SelectInGroup(f->GetFieldId(), 1);
    f->SetFlags(0x120000, 1);
    copy->SetFlags(0x140000, 1);
    f->Changed();
}

inline std::vector<uint8_t> SaveCopy(CTaxFormCopy* copy)
{
    std::vector<uint8_t> data(copy->GetDataSize());
    copy->SaveData(data.data(), static_cast<uint32_t>(data.size()));
    return data;
}

inline std::vector<uint8_t> ModuleMapOf(CFormManager* m)
{
    std::vector<uint8_t> data(m->GetModuleMapSize());
    m->GetModuleMap(data.data(), static_cast<uint32_t>(data.size()));
    return data;
}

inline std::vector<uint8_t> FormMapOf(CFormManager* m, uint16_t formId)
{
    std::vector<uint8_t> data(m->GetFormMapSize(formId));
    m->GetFormMap(data.data(), static_cast<uint32_t>(data.size()), formId);
    return data;
}

inline TaxBlock Block(const std::vector<uint8_t>& bytes)
{
    return TaxBlock{bytes.data(), static_cast<uint32_t>(bytes.size())};
}

// One saved copy, as the return file holds it.
struct SavedRecord {
    std::string formName;
    std::vector<uint8_t> data;
};

// Every copy of every form, in form and copy order, as the save writes them.
inline std::vector<SavedRecord> SaveAll(CFormManager* m)
{
    std::vector<SavedRecord> out;
    for (uint16_t f = 1; f <= m->GetFormCount(); ++f) {
        char name[64] = {};
        m->GetFormName(name, sizeof name, f);
        for (uint16_t i = 1; i <= m->GetCopyCount(f); ++i)
            out.push_back(SavedRecord{name, SaveCopy(m->GetFormCopyAt(f, i))});
    }
    return out;
}

// Loads the records as the program does with an unchanged module version.
inline bool LoadAll(CFormManager* m, const std::vector<SavedRecord>& records)
{
    m->ClearReturn();
    for (const SavedRecord& r : records) {
        CTaxFormCopy* copy = m->AddFormCopy(m->GetFormId(r.formName.c_str()), 0);
        if (!copy || !copy->LoadData(Block(r.data)))
            return false;
    }
    m->FinishLoad();
    return true;
}

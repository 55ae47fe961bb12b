// The return's saved data on the manager's side: the maps that name what a
// copy's data holds, data saved by another module version, last year's
// return, and the parents a load leaves to be found at its end.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "outside/formkit/Codec.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

namespace {

uint32_t CopyBytes(const std::vector<uint8_t>& bytes, uint8_t* buffer, uint32_t size)
{
    if (!buffer || size < bytes.size())
        return 0;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

}  // namespace

const std::vector<uint8_t>& Manager::ModuleMapBytes()
{
    if (m_moduleMap.empty())
        m_moduleMap = EncodeModuleMap(m_def);
    return m_moduleMap;
}

const std::vector<uint8_t>& Manager::FormMapBytes(uint16_t formId)
{
    if (m_formMaps.empty())
        m_formMaps.resize(FormCount());
    std::vector<uint8_t>& map = m_formMaps[formId - 1];
    if (map.empty())
        map = EncodeFormMap(Form(formId));
    return map;
}

uint32_t Manager::GetModuleMapSize() { return static_cast<uint32_t>(ModuleMapBytes().size()); }

uint32_t Manager::GetModuleMap(uint8_t* buffer, uint32_t size) { return CopyBytes(ModuleMapBytes(), buffer, size); }

uint32_t Manager::GetFormMapSize(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint32_t>(FormMapBytes(formId).size()) : 0;
}

uint32_t Manager::GetFormMap(uint8_t* buffer, uint32_t size, uint16_t formId)
{
    return ValidForm(formId) ? CopyBytes(FormMapBytes(formId), buffer, size) : 0;
}

FormCopy* Manager::Adopt(uint16_t formId, const CopyRecord& record, const FormMap& formMap,
                         const ModuleMap& moduleMap, const ModuleMap* federalMap, bool carryOnly)
{
    FormCopy* copy = nullptr;
    if (carryOnly) {
        // Last year's copy fills the required copy first, then new ones.
        FormCopy* first = First(Form(formId).name);
        if (first && (Form(formId).attributes & FA_ALWAYSCOPY) && !first->Has(CF_IMPORTED))
            copy = first;
        else
            copy = Create(formId, true);
    } else {
        copy = Create(formId, false);
    }
    if (!copy)
        return nullptr;
    Renumber(*copy, record.copyNumber);
    if (carryOnly)
        copy->SetFlags(CF_IMPORTED | CF_HASENTRIES, 1);
    else
        copy->SetFlags((record.flags & SAVED_COPY_FLAGS), 1);
    for (const CopyRecord::Value& v : record.values) {
        const MapField* old = formMap.Find(v.id);
        if (!old)
            continue;
        const uint16_t fieldId = FieldIdOf(formId, old->name, old->index);
        if (!fieldId || fieldId > copy->FieldCount())
            continue;
        Field field(*copy, fieldId);
        Field* f = &field;
        if (carryOnly && !f->Def().carry)
            continue;
        const uint32_t kept = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;
        const uint32_t flags = carryOnly ? (f->Def().flags | FF_IMPORTED | FF_HASVALUE)
                                         : ((f->Def().flags & ~kept) | (v.flags & kept));
        if (f->Def().type == v.type && v.type == old->type) {
            f->Restore(flags, v.number, v.real, v.text);
        } else {
            f->Reset();
            f->SetText(ValueText(v).c_str());
            f->KeepToLimits();
            f->SetFlags(flags, 1);
        }
    }
    PendingParent pending;
    if (record.parentKind == PARENT_OWN)
        pending = PendingParent{PARENT_OWN, moduleMap.NameOf(record.parentForm), record.parentNumber};
    else if (record.parentKind == PARENT_FEDERAL && federalMap)
        pending = PendingParent{PARENT_FEDERAL, federalMap->NameOf(record.parentForm), record.parentNumber};
    if (pending.form.empty())
        pending = PendingParent();
    copy->SetPending(std::move(pending));
    return copy;
}

int32_t Manager::LoadConvertedFormData(const char* formName, int32_t, const TaxBlock& oldModuleMap,
                                       const TaxBlock* oldFederalMap, const TaxBlock& formMap,
                                       const TaxBlock& data)
{
    m_loadUncalculated = true;
    ModuleMap moduleMap;
    ModuleMap federalMap;
    FormMap fields;
    CopyRecord record;
    if (!DecodeModuleMap(oldModuleMap, moduleMap) || !DecodeFormMap(formMap, fields) || !DecodeCopy(data, record))
        return 0;
    if (oldFederalMap && !DecodeModuleMap(*oldFederalMap, federalMap))
        return 0;
    const uint16_t formId = FormIdOf(View(formName));
    if (!formId)
        return 1;  // the form is gone in this version; nothing can hold its data
    return Adopt(formId, record, fields, moduleMap, oldFederalMap ? &federalMap : nullptr, false) != nullptr;
}

bool Manager::ImportOwn(std::string_view formName, const TaxBlock& moduleMap, const TaxBlock& formMap,
                        const TaxBlock& data)
{
    ModuleMap modules;
    FormMap fields;
    CopyRecord record;
    if (!DecodeModuleMap(moduleMap, modules) || !DecodeFormMap(formMap, fields) || !DecodeCopy(data, record))
        return false;
    SavedCopy saved;
    saved.formName = std::string(formName);
    saved.copyNumber = record.copyNumber;
    for (const CopyRecord::Value& v : record.values) {
        if (const MapField* old = fields.Find(v.id))
            saved.values.push_back(SavedValue{old->name, old->index, v.type, v.flags, v.number, v.real, v.text});
    }
    if (m_logic.ImportCopy(*this, saved))
        return true;
    const uint16_t formId = FormIdOf(formName);
    if (!formId)
        return true;  // no such form this year
    if (!Carries(formId))
        return true;  // nothing of the form carries over
    FormCopy* copy = Adopt(formId, record, fields, modules, nullptr, true);
    if (copy)
        m_logic.Imported(*this, *copy, saved);
    return true;  // a form at its copy limit simply takes no more
}

bool Manager::Carries(uint16_t formId, int depth) const
{
    if (depth > 8)
        return false;  // parents that lead round in a circle
    const auto& fields = Form(formId).fields;
    if (std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.carry; }))
        return true;
    // A form that holds carried copies under it comes along to hold them.
    for (uint16_t id = 1; id <= FormCount(); ++id) {
        if (id != formId && ContainsNoCase(Form(id).parents, Form(formId).name) && Carries(id, depth + 1))
            return true;
    }
    return false;
}

int32_t Manager::ImportPriorYearData(const char* formName, int32_t lastYearVersionDate, const TaxBlock& moduleMap,
                                     const TaxBlock& formMap, const TaxBlock& data)
{
    m_loadUncalculated = true;
    ModuleMap modules;
    if (!DecodeModuleMap(moduleMap, modules))
        return 0;
    if (EqualNoCase(modules.moduleId, m_def.id))
        return ImportOwn(View(formName), moduleMap, formMap, data);
    // Another module's copy: its own manager, when that state is in the return, takes it.
    for (CFormManager* state : m_states) {
        char id[MODULE_TEXT_SIZE] = {};
        state->GetModuleId(id, sizeof id);
        if (EqualNoCase(id, modules.moduleId))
            return state->ImportPriorYearData(formName, lastYearVersionDate, moduleMap, formMap, data);
    }
    return 1;
}

void Manager::ResolvePendingParents()
{
    // Emptied first, for the next load.
    const std::vector<FormCopy*> pending = std::move(m_pendingCopies);
    m_pendingCopies.clear();
    for (FormCopy* c : pending) {
        const PendingParent* p = c->Pending();
        if (!p)
            continue;
        CTaxFormCopy* parent = nullptr;
        if (p->kind == PARENT_OWN)
            parent = Find(FormIdOf(p->form), p->number);
        else if (m_federal)
            parent = m_federal->GetFormCopy(m_federal->GetFormId(p->form.c_str()), p->number);
        // Setting the parent drops the pending one.
        c->SetParentCopy(parent);
        // An orphan is the calculation's to keep or drop.
        if (!parent)
            m_loadUncalculated = true;
    }
}

void Manager::FinishLoad()
{
    ResolvePendingParents();
    AddRequiredCopies();
    if (m_loadUncalculated)
        Recalculate();
    // After an import the states in the return received their copies through
    // this manager; their load finishes with it.
    for (CFormManager* state : std::vector<CFormManager*>(m_states))
        state->FinishLoad();
}

}  // namespace formkit

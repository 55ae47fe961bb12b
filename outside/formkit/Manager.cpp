#include "outside/formkit/Manager.h"

#include <algorithm>
#include <cstring>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/TaxField.h"
#include "outside/formkit/Codec.h"
#include "outside/formkit/Text.h"

namespace formkit {

namespace {

constexpr uint16_t HARD_COPY_LIMIT = 0xFFFE;

}  // namespace

const SavedValue* SavedCopy::Find(std::string_view name, uint16_t index) const
{
    for (const SavedValue& v : values) {
        if (v.index == index && EqualNoCase(v.name, name))
            return &v;
    }
    return nullptr;
}

void ModuleLogic::CalculateCopy(Manager&, FormCopy&) {}
bool ModuleLogic::NamedFlag(Manager&, std::string_view, int32_t&) { return false; }
bool ModuleLogic::NamedAmount(Manager&, std::string_view, int64_t&) { return false; }
bool ModuleLogic::NamedText(Manager&, std::string_view, std::string&) { return false; }
bool ModuleLogic::ImportCopy(Manager&, const SavedCopy&) { return false; }
void ModuleLogic::Imported(Manager&, FormCopy&, const SavedCopy&) {}

Manager::Manager(const ModuleDef& def, ModuleLogic& logic) : m_def(def), m_logic(logic)
{
    m_copies.resize(def.forms.size());
    m_fieldIds.resize(def.forms.size());
    for (size_t i = 0; i < def.forms.size(); ++i) {
        const FormDef& form = def.forms[i];
        const uint16_t formId = static_cast<uint16_t>(i + 1);
        m_formIds.emplace(Lower(form.name), formId);
        for (size_t j = 0; j < form.fields.size(); ++j) {
            const FieldDef& field = form.fields[j];
            auto& ids = m_fieldIds[i][Lower(field.name)];
            if (ids.size() <= field.index)
                ids.resize(field.index + 1, 0);
            ids[field.index] = static_cast<uint16_t>(j + 1);
            if (field.moduleWide)
                m_named.emplace(Lower(field.name), NamedRef{formId, static_cast<uint16_t>(j + 1)});
        }
    }
    for (const auto& [name, ref] : def.aliases) {
        const uint16_t formId = FormIdOf(ref.form);
        const uint16_t fieldId = formId ? FieldIdOf(formId, ref.field, ref.index) : 0;
        if (fieldId)
            m_named[Lower(name)] = NamedRef{formId, fieldId};
    }
}

Manager::~Manager() = default;

void Manager::Release() { delete this; }

uint16_t Manager::FormIdOf(std::string_view name) const
{
    auto it = m_formIds.find(Lower(name));
    return it == m_formIds.end() ? 0 : it->second;
}

uint16_t Manager::FieldIdOf(uint16_t formId, std::string_view name, uint16_t index) const
{
    if (!ValidForm(formId))
        return 0;
    const auto& names = m_fieldIds[formId - 1];
    auto it = names.find(Lower(name));
    if (it == names.end() || index >= it->second.size())
        return 0;
    return it->second[index];
}

uint16_t Manager::GetFieldId(uint16_t formId, const char* fieldName, int32_t index)
{
    if (index < 0 || index > 0xFFFF)
        return 0;
    return FieldIdOf(formId, View(fieldName), static_cast<uint16_t>(index));
}

FormCopy* Manager::Find(uint16_t formId, uint16_t number) const
{
    if (!ValidForm(formId) || !number)
        return nullptr;
    for (const auto& c : m_copies[formId - 1]) {
        if (c->Number() == number)
            return c.get();
    }
    return nullptr;
}

std::vector<FormCopy*> Manager::Copies(uint16_t formId) const
{
    std::vector<FormCopy*> out;
    if (ValidForm(formId)) {
        for (const auto& c : m_copies[formId - 1])
            out.push_back(c.get());
    }
    return out;
}

FormCopy* Manager::First(std::string_view form) const
{
    const uint16_t id = FormIdOf(form);
    return ValidForm(id) && !m_copies[id - 1].empty() ? m_copies[id - 1].front().get() : nullptr;
}

FormCopy* Manager::Ensure(std::string_view form, uint32_t copyFlags)
{
    if (FormCopy* c = First(form))
        return c;
    FormCopy* c = Create(FormIdOf(form), true);
    if (c)
        c->SetFlags(copyFlags, 1);
    return c;
}

FormCopy* Manager::Create(uint16_t formId, bool fresh)
{
    if (!ValidForm(formId))
        return nullptr;
    auto& copies = m_copies[formId - 1];
    const size_t limit = fresh ? Form(formId).maxCopies : HARD_COPY_LIMIT;
    if (copies.size() >= limit || copies.size() >= HARD_COPY_LIMIT)
        return nullptr;
    uint16_t number = 1;
    for (const auto& c : copies)
        number = std::max<uint16_t>(number, static_cast<uint16_t>(c->Number() + 1));
    if (number == 0xFFFF) {
        // Numbers ran out at the top: take the lowest free one.
        number = 1;
        while (Find(formId, number))
            ++number;
    }
    auto copy = std::make_unique<FormCopy>(*this, formId, number);
    if (fresh && copies.empty() && (Form(formId).attributes & FA_ALWAYSCOPY))
        copy->SetFlags(CF_REQUIRED, 1);
    FormCopy* raw = copy.get();
    copies.push_back(std::move(copy));
    SortCopies(formId);
    return raw;
}

void Manager::SortCopies(uint16_t formId)
{
    auto& copies = m_copies[formId - 1];
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
}

void Manager::Renumber(FormCopy& copy, uint16_t number)
{
    if (!number || number == copy.Number() || number == 0xFFFF || Find(copy.FormId(), number))
        return;
    copy.SetNumber(number);
    SortCopies(copy.FormId());
}

uint16_t Manager::IndexOf(const FormCopy& copy) const
{
    const auto& copies = m_copies[copy.FormId() - 1];
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i].get() == &copy)
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

FormCopy* Manager::Own(CTaxFormCopy* copy) const
{
    if (!copy)
        return nullptr;
    for (const auto& copies : m_copies) {
        for (const auto& c : copies) {
            if (c.get() == copy)
                return c.get();
        }
    }
    return nullptr;
}

std::vector<FormCopy*> Manager::ChildrenOf(CTaxFormCopy* parent, uint16_t childFormId) const
{
    std::vector<FormCopy*> out;
    if (!parent)
        return out;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        if (childFormId && i + 1 != childFormId)
            continue;
        for (const auto& c : m_copies[i]) {
            if (c->HasParent(parent))
                out.push_back(c.get());
        }
    }
    return out;
}

void Manager::Remove(FormCopy& copy)
{
    for (FormCopy* child : ChildrenOf(&copy))
        Remove(*child);
    // State copies made under this one go too.
    for (CFormManager* state : std::vector<CFormManager*>(m_states)) {
        const uint16_t forms = state->GetFormCount();
        for (uint16_t f = 1; f <= forms; ++f) {
            if (!state->HasFederalParent(f))
                continue;
            for (uint16_t n = state->GetChildCopyCount(&copy, f); n; --n) {
                CTaxFormCopy* child = state->GetChildCopyAt(&copy, f, 1);
                if (!child)
                    break;
                state->DeleteFormCopy(child);
                if (state->GetChildCopyCount(&copy, f) >= n)
                    break;  // the state kept it; do not loop on it
            }
        }
    }
    auto& copies = m_copies[copy.FormId() - 1];
    copies.erase(std::remove_if(copies.begin(), copies.end(), [&](const auto& c) { return c.get() == &copy; }),
                 copies.end());
}

void Manager::Recalculate()
{
    if (m_calculating)
        return;
    m_calculating = true;
    m_logic.Calculate(*this);
    m_calculating = false;
    // A state computes from the federal return; any copy's Calculate runs its module.
    for (CFormManager* state : std::vector<CFormManager*>(m_states)) {
        const uint16_t forms = state->GetFormCount();
        for (uint16_t f = 1; f <= forms; ++f) {
            if (CTaxFormCopy* c = state->GetFormCopyAt(f, 1)) {
                c->Calculate();
                break;
            }
        }
    }
}

void Manager::ClearReturn()
{
    for (auto& copies : m_copies)
        copies.clear();
}

void Manager::AddRequiredCopies()
{
    for (uint16_t id = 1; id <= FormCount(); ++id) {
        if ((Form(id).attributes & FA_ALWAYSCOPY) && m_copies[id - 1].empty())
            Create(id, true);
    }
}

int32_t Manager::NewReturn()
{
    ClearReturn();
    AddRequiredCopies();
    Recalculate();
    return 1;
}

void Manager::UpdateFormCopy(CTaxFormCopy* copy)
{
    FormCopy* own = Own(copy);
    if (!own)
        return;
    const uint16_t limit = own->Def().maxPerParent;
    CTaxFormCopy* parent = own->GetParentCopy();
    if (parent && limit && ChildrenOf(parent, own->FormId()).size() > limit) {
        Remove(*own);
    }
    Recalculate();
}

CTaxFormCopy* Manager::AddFormCopy(uint16_t formId, int32_t fresh)
{
    FormCopy* copy = Create(formId, fresh != 0);
    if (copy && fresh)
        Recalculate();
    return copy;
}

void Manager::DiscardFormCopy(CTaxFormCopy* copy)
{
    if (FormCopy* own = Own(copy)) {
        Remove(*own);
        Recalculate();
    }
}

void Manager::DeleteFormCopy(CTaxFormCopy* copy)
{
    if (FormCopy* own = Own(copy)) {
        Remove(*own);
        Recalculate();
    }
}

CTaxFormCopy* Manager::GetFormCopyAt(uint16_t formId, uint16_t index)
{
    if (!ValidForm(formId) || index < 1 || index > m_copies[formId - 1].size())
        return nullptr;
    return m_copies[formId - 1][index - 1].get();
}

uint16_t Manager::GetCopyCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(m_copies[formId - 1].size()) : 0;
}

uint16_t Manager::GetMaxCopies(uint16_t formId) { return ValidForm(formId) ? Form(formId).maxCopies : 0; }

uint16_t Manager::GetFieldCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).fields.size()) : 0;
}

int32_t Manager::HasFormAttribute(uint16_t formId, uint32_t attribute)
{
    return ValidForm(formId) && (Form(formId).attributes & attribute) != 0;
}

void Manager::GetModuleId(char* buffer, int32_t size) { CopyOut(m_def.id, buffer, size); }
void Manager::GetModuleVersion(char* buffer, int32_t size) { CopyOut(m_def.version, buffer, size); }
void Manager::GetModuleName(char* buffer, int32_t size) { CopyOut(m_def.name, buffer, size); }

void Manager::GetFormName(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).name) : std::string_view(), buffer, size);
}

void Manager::GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId)
{
    const bool valid = ValidForm(formId) && fieldId >= 1 && fieldId <= Form(formId).fields.size();
    CopyOut(valid ? std::string_view(Form(formId).fields[fieldId - 1].name) : std::string_view(), buffer, size);
}

void Manager::GetFormTitle(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).title) : std::string_view(), buffer, size);
}

void Manager::GetFormDescription(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).description) : std::string_view(), buffer, size);
}

void Manager::GetFormHelpTopic(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(ValidForm(formId) ? std::string_view(Form(formId).helpTopic) : std::string_view(), buffer, size);
}

uint16_t Manager::GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask)
{
    if (!ValidForm(formId) || !(Form(formId).category & categoryMask))
        return 0;
    return Form(formId).place;
}

void Manager::ResolvePendingParents()
{
    for (auto& copies : m_copies) {
        for (auto& c : copies) {
            PendingParent& p = c->Pending();
            if (!p.kind)
                continue;
            CTaxFormCopy* parent = nullptr;
            if (p.kind == PARENT_OWN)
                parent = Find(FormIdOf(p.form), p.number);
            else if (m_federal)
                parent = m_federal->GetFormCopy(m_federal->GetFormId(p.form.c_str()), p.number);
            p = PendingParent();
            c->SetParentCopy(parent);
        }
    }
}

void Manager::FinishLoad()
{
    ResolvePendingParents();
    AddRequiredCopies();
    Recalculate();
    // After an import the states in the return received their copies through
    // this manager; their load finishes with it.
    for (CFormManager* state : std::vector<CFormManager*>(m_states))
        state->FinishLoad();
}

uint16_t Manager::GetFormLinkCount(uint16_t formId, uint16_t fieldId)
{
    if (!ValidForm(formId) || fieldId < 1 || fieldId > Form(formId).fields.size())
        return 0;
    return static_cast<uint16_t>(Form(formId).fields[fieldId - 1].links.size());
}

void Manager::GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber)
{
    if (!record)
        return;
    *record = FormLinkRecord{};
    if (linkNumber < 1 || linkNumber > GetFormLinkCount(formId, fieldId))
        return;
    const LinkDef& link = Form(formId).fields[fieldId - 1].links[linkNumber - 1];
    record->formId = FormIdOf(link.form);
    record->copyLimit = link.copyLimit;
    record->handBack = link.handBack;
    record->parentOnly = link.parentOnly ? 1 : 0;
}

Field* Manager::NamedField(std::string_view name, bool make)
{
    auto it = m_named.find(Lower(name));
    if (it == m_named.end())
        return nullptr;
    FormCopy* copy = First(Form(it->second.form).name);
    if (!copy && make)
        copy = Create(it->second.form, true);
    return copy ? copy->At(it->second.field) : nullptr;
}

int32_t Manager::GetNamedFlag(const char* name)
{
    int32_t value = 0;
    if (m_logic.NamedFlag(*this, View(name), value))
        return value;
    Field* f = NamedField(View(name), false);
    return f ? f->GetCheck() : 0;
}

int64_t Manager::GetNamedAmount(const char* name)
{
    int64_t value = 0;
    if (m_logic.NamedAmount(*this, View(name), value))
        return value;
    Field* f = NamedField(View(name), false);
    return f ? f->Money() : 0;
}

int32_t Manager::GetNamedDate(const char* name)
{
    Field* f = NamedField(View(name), false);
    return f ? f->GetDate() : 0;
}

void Manager::GetNamedText(char* buffer, int32_t size, const char* name)
{
    std::string value;
    if (!m_logic.NamedText(*this, View(name), value)) {
        if (Field* f = NamedField(View(name), false))
            value = f->Text();
    }
    CopyOut(value, buffer, size);
}

CTaxField* Manager::GetNamedField(const char* name) { return NamedField(View(name), true); }

void Manager::SetFederalManager(CFormManager* federal)
{
    if (!m_def.federal && federal != this)
        m_federal = federal;
}

void Manager::AttachStateManager(CFormManager* state)
{
    if (state && state != this && std::find(m_states.begin(), m_states.end(), state) == m_states.end())
        m_states.push_back(state);
}

void Manager::DetachStateManager(CFormManager* state)
{
    m_states.erase(std::remove(m_states.begin(), m_states.end(), state), m_states.end());
}

uint16_t Manager::GetDependentCopyCount(CTaxFormCopy* copy)
{
    uint16_t n = 0;
    while (GetDependentCopyAt(copy, static_cast<uint16_t>(n + 1)))
        ++n;
    return n;
}

CTaxFormCopy* Manager::GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index)
{
    if (!Own(copy) || !index)
        return nullptr;
    const std::vector<FormCopy*> own = ChildrenOf(copy);
    if (index <= own.size())
        return own[index - 1];
    size_t rest = index - own.size();
    for (CFormManager* state : m_states) {
        const uint16_t forms = state->GetFormCount();
        for (uint16_t f = 1; f <= forms; ++f) {
            if (!state->HasFederalParent(f))
                continue;
            const uint16_t n = state->GetChildCopyCount(copy, f);
            if (rest <= n)
                return state->GetChildCopyAt(copy, f, static_cast<uint16_t>(rest));
            rest -= n;
        }
    }
    return nullptr;
}

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualNoCase(n, name); });
}

}  // namespace

int32_t Manager::IsParentForm(uint16_t parentFormId, uint16_t childFormId)
{
    return ValidForm(parentFormId) && ValidForm(childFormId) &&
           Contains(Form(childFormId).parents, Form(parentFormId).name);
}

uint16_t Manager::GetMaxChildCopies(uint16_t parentFormId, uint16_t childFormId)
{
    if (!IsParentForm(parentFormId, childFormId))
        return 0;
    const uint16_t limit = Form(childFormId).maxPerParent;
    return limit ? limit : Form(childFormId).maxCopies;
}

uint16_t Manager::GetMaxCopiesPerParent(uint16_t parentFormId, uint16_t formId)
{
    if (!ValidForm(formId))
        return 0;
    const FormDef& form = Form(formId);
    bool isParent = false;
    if (!form.federalParents.empty())
        isParent = Contains(form.federalParents, FederalFormName(parentFormId));
    else
        isParent = IsParentForm(parentFormId, formId);
    if (!isParent)
        return 0;
    return form.maxPerParent ? form.maxPerParent : form.maxCopies;
}

uint16_t Manager::GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId)
{
    return static_cast<uint16_t>(ChildrenOf(parent, childFormId).size());
}

CTaxFormCopy* Manager::GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId, uint16_t index)
{
    const std::vector<FormCopy*> children = ChildrenOf(parent, childFormId);
    return index >= 1 && index <= children.size() ? children[index - 1] : nullptr;
}

int32_t Manager::IsChildForm(uint16_t formId) { return ValidForm(formId) && !Form(formId).parents.empty(); }

int32_t Manager::HasFederalParent(uint16_t formId)
{
    return ValidForm(formId) && !Form(formId).federalParents.empty();
}

uint16_t Manager::GetParentFormCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).parents.size()) : 0;
}

uint16_t Manager::GetParentFormAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetParentFormCount(formId))
        return 0;
    return FormIdOf(Form(formId).parents[index - 1]);
}

uint16_t Manager::GetFederalParentCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).federalParents.size()) : 0;
}

uint16_t Manager::GetFederalParentAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetFederalParentCount(formId))
        return 0;
    return FederalFormId(Form(formId).federalParents[index - 1]);
}

uint16_t Manager::GetSourceFormCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).sources.size()) : 0;
}

uint16_t Manager::GetSourceFormAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetSourceFormCount(formId))
        return 0;
    return FormIdOf(Form(formId).sources[index - 1]);
}

uint16_t Manager::GetFederalSourceCount(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint16_t>(Form(formId).federalSources.size()) : 0;
}

uint16_t Manager::GetFederalSourceAt(uint16_t formId, uint16_t index)
{
    if (index < 1 || index > GetFederalSourceCount(formId))
        return 0;
    return FederalFormId(Form(formId).federalSources[index - 1]);
}

uint16_t Manager::FederalFormId(std::string_view name) const
{
    if (m_def.federal)
        return FormIdOf(name);
    return m_federal ? m_federal->GetFormId(std::string(name).c_str()) : 0;
}

std::string Manager::FederalFormName(uint16_t formId) const
{
    if (m_def.federal)
        return ValidForm(formId) ? Form(formId).name : std::string();
    if (!m_federal || !formId)
        return std::string();
    char name[MODULE_TEXT_SIZE] = {};
    m_federal->GetFormName(name, sizeof name, formId);
    return name;
}

namespace {

uint32_t CopyBytes(const std::vector<uint8_t>& bytes, uint8_t* buffer, uint32_t size)
{
    if (!buffer || size < bytes.size())
        return 0;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

}  // namespace

uint32_t Manager::GetModuleMapSize() { return static_cast<uint32_t>(EncodeModuleMap(m_def).size()); }

uint32_t Manager::GetModuleMap(uint8_t* buffer, uint32_t size) { return CopyBytes(EncodeModuleMap(m_def), buffer, size); }

uint32_t Manager::GetFormMapSize(uint16_t formId)
{
    return ValidForm(formId) ? static_cast<uint32_t>(EncodeFormMap(Form(formId)).size()) : 0;
}

uint32_t Manager::GetFormMap(uint8_t* buffer, uint32_t size, uint16_t formId)
{
    return ValidForm(formId) ? CopyBytes(EncodeFormMap(Form(formId)), buffer, size) : 0;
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
        Field* f = copy->At(FieldIdOf(formId, old->name, old->index));
        if (!f || (carryOnly && !f->Def().carry))
            continue;
        const uint32_t kept = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;
        const uint32_t flags = carryOnly ? (f->Def().flags | FF_IMPORTED | FF_HASVALUE)
                                         : ((f->Def().flags & ~kept) | (v.flags & kept));
        if (f->Def().type == v.type && v.type == old->type) {
            f->Restore(flags, v.number, v.real, v.text);
        } else {
            f->Reset();
            f->SetText(ValueText(v).c_str());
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
    copy->Pending() = pending;
    return copy;
}

int32_t Manager::LoadConvertedFormData(const char* formName, int32_t, const TaxBlock& oldModuleMap,
                                       const TaxBlock* oldFederalMap, const TaxBlock& formMap,
                                       const TaxBlock& data)
{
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
        if (id != formId && Contains(Form(id).parents, Form(formId).name) && Carries(id, depth + 1))
            return true;
    }
    return false;
}

int32_t Manager::ImportPriorYearData(const char* formName, int32_t lastYearVersionDate, const TaxBlock& moduleMap,
                                     const TaxBlock& formMap, const TaxBlock& data)
{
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

}  // namespace formkit

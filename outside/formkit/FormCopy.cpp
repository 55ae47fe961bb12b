#include "outside/formkit/FormCopy.h"

#include <cstring>

#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "outside/formkit/Codec.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

FormCopy::FormCopy(Manager& owner, uint16_t formId, uint16_t number)
    : m_owner(&owner), m_formId(formId), m_number(number)
{
    const FormDef& def = Def();
    m_fields.reserve(def.fields.size());
    for (size_t i = 0; i < def.fields.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, def.fields[i], static_cast<uint16_t>(i + 1)));
}

FormCopy::~FormCopy() = default;

const FormDef& FormCopy::Def() const { return m_owner->Form(m_formId); }

uint16_t FormCopy::GetCopyIndex() { return m_owner->IndexOf(*this); }

CTaxFormCopy* FormCopy::GetParentCopy()
{
    if (!m_parent.manager)
        return nullptr;
    if (m_parent.manager == m_owner)
        return m_owner->Find(m_parent.form, m_parent.number);
    return m_parent.manager->GetFormCopy(m_parent.form, m_parent.number);
}

void FormCopy::SetParentCopy(CTaxFormCopy* parent)
{
    m_pending = PendingParent();
    if (!parent) {
        m_parent = ParentLink();
        return;
    }
    CFormManager* manager = parent->GetFormManager();
    if (parent == this || (manager != m_owner && manager != m_owner->Federal()))
        return;
    m_parent = ParentLink{manager, parent->GetFormId(), parent->GetCopyNumber()};
}

bool FormCopy::HasParent(CTaxFormCopy* parent) const
{
    if (!parent || !m_parent.manager)
        return false;
    return parent->GetFormManager() == m_parent.manager && parent->GetFormId() == m_parent.form &&
           parent->GetCopyNumber() == m_parent.number;
}

void FormCopy::SetFlags(uint32_t mask, int32_t on)
{
    if (on)
        m_flags |= mask;
    else
        m_flags &= ~mask;
}

Field* FormCopy::At(uint16_t fieldId) const
{
    if (fieldId < 1 || fieldId > m_fields.size())
        return nullptr;
    return m_fields[fieldId - 1].get();
}

CTaxField* FormCopy::GetField(uint16_t fieldId) { return At(fieldId); }

Field* FormCopy::Find(std::string_view name, uint16_t index) const
{
    return At(m_owner->FieldIdOf(m_formId, name, index));
}

int64_t FormCopy::Money(std::string_view name, uint16_t index) const
{
    const Field* f = Find(name, index);
    return f ? f->Money() : 0;
}

bool FormCopy::On(std::string_view name, uint16_t index) const
{
    const Field* f = Find(name, index);
    return f && f->On();
}

int32_t FormCopy::Int(std::string_view name, uint16_t index) const
{
    const Field* f = Find(name, index);
    return f ? f->Int() : 0;
}

std::string FormCopy::Text(std::string_view name, uint16_t index) const
{
    const Field* f = Find(name, index);
    return f ? f->Text() : std::string();
}

void FormCopy::Calc(std::string_view name, int64_t value, uint16_t index)
{
    if (Field* f = Find(name, index))
        f->Calc(value);
}

void FormCopy::CalcText(std::string_view name, std::string text, uint16_t index)
{
    if (Field* f = Find(name, index))
        f->CalcText(std::move(text));
}

void FormCopy::GetCopyName(char* buffer, int32_t size)
{
    const FormDef& def = Def();
    std::string name;
    if (!def.copyNameField.empty()) {
        name = Text(def.copyNameField);
        if (!name.empty())
            name = def.copyNamePrefix + name;
    }
    CopyOut(name, buffer, size);
}

void FormCopy::Calculate()
{
    m_owner->Recalculate();
    m_owner->Logic().CalculateCopy(*m_owner, *this);
}

void FormCopy::Select(uint16_t fieldId)
{
    const Field* chosen = At(fieldId);
    if (!chosen || !chosen->Def().group)
        return;
    for (auto& f : m_fields) {
        if (f->Def().group == chosen->Def().group)
            f->Restore(f->Flags(), f.get() == chosen, 0.0, std::string());
    }
}

void FormCopy::SelectInGroup(uint16_t fieldId, int32_t on)
{
    Field* f = At(fieldId);
    if (!f || !f->Def().group)
        return;
    if (on)
        Select(fieldId);
    else
        f->SetCheck(0);
}

int32_t FormCopy::IsInGroup(uint16_t fieldId)
{
    const Field* f = At(fieldId);
    return f ? f->Def().group : 0;
}

CFormManager* FormCopy::GetFormManager() { return m_owner; }

void FormCopy::Reset()
{
    for (auto& f : m_fields)
        f->Reset();
}

CopyRecord FormCopy::Record() const
{
    CopyRecord record;
    record.copyNumber = m_number;
    record.flags = m_flags & SAVED_COPY_FLAGS;
    if (m_parent.manager) {
        record.parentKind = m_parent.manager == m_owner ? PARENT_OWN : PARENT_FEDERAL;
        record.parentForm = m_parent.form;
        record.parentNumber = m_parent.number;
    } else if (m_pending.kind) {
        // Saved before the load finished: keep the reference it came with.
        const uint16_t id = m_pending.kind == PARENT_OWN ? m_owner->FormIdOf(m_pending.form)
                                                         : m_owner->FederalFormId(m_pending.form);
        if (id) {
            record.parentKind = m_pending.kind;
            record.parentForm = id;
            record.parentNumber = m_pending.number;
        }
    }
    for (const auto& f : m_fields) {
        if (f->IsDefault())
            continue;
        CopyRecord::Value v;
        v.id = f->Id();
        v.type = f->Def().type;
        v.flags = f->Flags();
        v.number = f->Number();
        v.real = f->Real();
        v.text = f->Str();
        record.values.push_back(std::move(v));
    }
    return record;
}

uint32_t FormCopy::GetDataSize() { return static_cast<uint32_t>(EncodeCopy(Record()).size()); }

uint32_t FormCopy::SaveData(uint8_t* buffer, uint32_t size)
{
    const std::vector<uint8_t> bytes = EncodeCopy(Record());
    if (!buffer || size < bytes.size())
        return 0;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

void FormCopy::Apply(const CopyRecord& record)
{
    m_flags = (m_flags & ~SAVED_COPY_FLAGS) | (record.flags & SAVED_COPY_FLAGS);
    for (const CopyRecord::Value& v : record.values) {
        Field* f = At(v.id);
        if (f && f->Def().type == v.type) {
            // The flags of the form's own definition, with the user's marks saved.
            constexpr uint32_t kept = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;
            f->Restore((f->Def().flags & ~kept) | (v.flags & kept), v.number, v.real, v.text);
        }
    }
}

int32_t FormCopy::LoadData(const TaxBlock& data)
{
    CopyRecord record;
    if (!DecodeCopy(data, record)) {
        Reset();
        return 0;
    }
    m_owner->Renumber(*this, record.copyNumber);
    Apply(record);
    m_parent = ParentLink();
    m_pending = PendingParent();
    if (record.parentKind == PARENT_OWN) {
        if (record.parentForm >= 1 && record.parentForm <= m_owner->FormCount())
            m_pending = PendingParent{PARENT_OWN, m_owner->Form(record.parentForm).name, record.parentNumber};
    } else if (record.parentKind == PARENT_FEDERAL) {
        std::string name = m_owner->FederalFormName(record.parentForm);
        if (!name.empty())
            m_pending = PendingParent{PARENT_FEDERAL, std::move(name), record.parentNumber};
    }
    return 1;
}

}  // namespace formkit

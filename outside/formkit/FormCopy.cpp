#include "outside/formkit/FormCopy.h"

#include <cstring>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "outside/formkit/Codec.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

FormCopy::FormCopy(Manager& owner, uint16_t formId, uint16_t number)
    : m_owner(&owner), m_def(&owner.Form(formId)), m_formId(formId), m_number(number)
{
    const size_t count = Def().fields.size();
    m_fieldFlags.resize(count);
    m_values.resize(count);
    for (size_t i = 0; i < count; ++i)
        Field(*this, static_cast<uint16_t>(i + 1)).Reset();
}

FormCopy::~FormCopy() = default;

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
    if (fieldId < 1 || fieldId > m_values.size())
        return nullptr;
    if (!m_handles)
        m_handles = std::make_unique<std::unique_ptr<Field>[]>(m_values.size());
    std::unique_ptr<Field>& handle = m_handles[fieldId - 1];
    if (!handle)
        handle = std::make_unique<Field>(const_cast<FormCopy&>(*this), fieldId);
    return handle.get();
}

bool FormCopy::FieldHas(uint16_t fieldId, uint32_t mask) const
{
    return fieldId >= 1 && fieldId <= m_fieldFlags.size() && (m_fieldFlags[fieldId - 1] & mask) != 0;
}

int64_t FormCopy::NewText(std::string_view text)
{
    if (m_texts.capacity() == 0) {
        const auto& fields = Def().fields;
        size_t texts = 0;
        for (const FieldDef& f : fields)
            texts += f.type != FT_MONEY && f.type != FT_INTEGER && f.type != FT_DATE && f.type != FT_CHECK &&
                     f.type != FT_RADIO && f.type != FT_LIST && f.type != FT_DOUBLE && f.type != FT_NONE;
        m_texts.reserve(texts);
    }
    m_texts.emplace_back(text);
    return static_cast<int64_t>(m_texts.size());
}

CTaxField* FormCopy::GetField(uint16_t fieldId) { return At(fieldId); }

uint16_t FormCopy::IdOf(std::string_view name, uint16_t index) const
{
    const uint16_t id = m_owner->FieldIdOf(m_formId, name, index);
    return id <= m_values.size() ? id : 0;
}

Field* FormCopy::Find(std::string_view name, uint16_t index) const { return At(IdOf(name, index)); }

int64_t FormCopy::Money(std::string_view name, uint16_t index) const
{
    const uint16_t id = IdOf(name, index);
    return id ? Field(const_cast<FormCopy&>(*this), id).Money() : 0;
}

bool FormCopy::On(std::string_view name, uint16_t index) const
{
    const uint16_t id = IdOf(name, index);
    return id && Field(const_cast<FormCopy&>(*this), id).On();
}

int32_t FormCopy::Int(std::string_view name, uint16_t index) const
{
    const uint16_t id = IdOf(name, index);
    return id ? Field(const_cast<FormCopy&>(*this), id).Int() : 0;
}

std::string FormCopy::Text(std::string_view name, uint16_t index) const
{
    const uint16_t id = IdOf(name, index);
    return id ? Field(const_cast<FormCopy&>(*this), id).Text() : std::string();
}

void FormCopy::Calc(std::string_view name, int64_t value, uint16_t index)
{
    if (const uint16_t id = IdOf(name, index))
        Field(*this, id).Calc(value);
}

void FormCopy::CalcText(std::string_view name, std::string text, uint16_t index)
{
    if (const uint16_t id = IdOf(name, index))
        Field(*this, id).CalcText(std::move(text));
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
    Manager& owner = *m_owner;
    if (owner.RecalculateHolding(*this))
        owner.Logic().CalculateCopy(owner, *this);
}

void FormCopy::Select(uint16_t fieldId)
{
    if (fieldId < 1 || fieldId > m_values.size())
        return;
    const uint16_t group = Field(*this, fieldId).Def().group;
    if (!group)
        return;
    for (uint16_t id = 1; id <= FieldCount(); ++id) {
        Field f(*this, id);
        if (f.Def().group == group)
            f.Restore(f.Flags(), id == fieldId, 0.0, std::string());
    }
}

void FormCopy::SelectInGroup(uint16_t fieldId, int32_t on)
{
    if (fieldId < 1 || fieldId > m_values.size())
        return;
    Field f(*this, fieldId);
    if (!f.Def().group)
        return;
    if (on)
        Select(fieldId);
    else
        f.SetCheck(0);
}

int32_t FormCopy::IsInGroup(uint16_t fieldId)
{
    return fieldId >= 1 && fieldId <= m_values.size() ? Field(*this, fieldId).Def().group : 0;
}

CFormManager* FormCopy::GetFormManager() { return m_owner; }

void FormCopy::Reset()
{
    for (uint16_t id = 1; id <= FieldCount(); ++id)
        Field(*this, id).Reset();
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
    FormCopy& self = const_cast<FormCopy&>(*this);
    record.values.reserve(FieldCount());
    for (uint16_t id = 1; id <= FieldCount(); ++id) {
        const Field f(self, id);
        if (f.IsDefault())
            continue;
        CopyRecord::Value v;
        v.id = id;
        v.type = f.Def().type;
        v.flags = f.Flags();
        v.number = f.Number();
        v.real = f.Real();
        v.text = f.Str();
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
    // A value that is not taken as it was saved leaves the saved results
    // behind: the load then needs the calculation.
    bool asSaved = true;
    for (const CopyRecord::Value& v : record.values) {
        if (v.id < 1 || v.id > FieldCount()) {
            asSaved = false;
            continue;
        }
        Field f(*this, v.id);
        if (f.Def().type == v.type) {
            // The flags of the form's own definition, with the user's marks saved.
            constexpr uint32_t kept = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;
            asSaved = f.Restore((f.Def().flags & ~kept) | (v.flags & kept), v.number, v.real, v.text) && asSaved;
        } else {
            asSaved = false;
        }
    }
    if (!asSaved)
        m_owner->MarkLoadUncalculated();
}

int32_t FormCopy::LoadData(const TaxBlock& data)
{
    CopyRecord& record = m_owner->LoadRecord();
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

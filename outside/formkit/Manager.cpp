/*
 * Builds name and rule tables from the module's definition once, then owns the copies of a return
 * and decides when they are calculated. Form and field ids count from 1, so a table's entry lies
 * at id - 1, and 0 means not found. Each form's copies stand in rising number order, which the
 * searches need and which creating and renumbering restore. The functions that make or remove a
 * copy without calculating are the building blocks; the interface methods wrap them and then run
 * the calculation, which goes on to the attached states. Removing a copy frees it, so pointers to
 * it end there.
 */
#include "outside/formkit/Manager.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/module/FormFlags.h"
#include "outside/formkit/Codec.h"
#include "outside/formkit/Text.h"

namespace formkit {

namespace {

// Numbers run from 1 to 0xFFFE; 0xFFFF is never given out, which lets Create tell that the top is
// reached, and a form's count still fits in 16 bits.
constexpr uint16_t HARD_COPY_LIMIT = 0xFFFE;

}  // namespace

Manager::Manager(const ModuleDef& def, ModuleLogic& logic) : m_def(def), m_logic(logic)
{
    m_copies.resize(def.forms.size());
    m_fieldIds.resize(def.forms.size());
    m_packRules.resize(def.forms.size());
    m_checkRules.resize(def.forms.size());
    m_freshFlags.resize(def.forms.size());
    m_freshValues.resize(def.forms.size());
    for (size_t i = 0; i < def.forms.size(); ++i) {
        const FormDef& form = def.forms[i];
        const uint16_t formId = static_cast<uint16_t>(i + 1);
        for (const FieldDef& f : form.fields) {
            m_freshFlags[i].push_back(f.flags);
            // Only a field stored as a number starts with its initial value; for the other
            // storages the definition's number is ignored.
            m_freshValues[i].push_back(StorageOf(f.type) == ValueStorage::Number ? f.initial : 0);
        }
        // One field that starts with a saved flag leaves both rule lists of the form empty, since
        // the rules are then of no use to any of its copies.
        if (std::none_of(form.fields.begin(), form.fields.end(),
                         [](const FieldDef& f) { return (f.flags & SAVED_FIELD_FLAGS) != 0; })) {
            m_checkRules[i].emplace_back();
            for (const FieldDef& f : form.fields) {
                m_packRules[i].push_back(PackRuleOf(f));
                m_checkRules[i].push_back(CheckRuleOf(m_packRules[i].back()));
            }
        }
        m_formIds.emplace(form.name, formId);
        for (size_t j = 0; j < form.fields.size(); ++j) {
            const FieldDef& field = form.fields[j];
            auto& ids = m_fieldIds[i][field.name];
            // Fields may come in any order of index. A field of index 2 met first makes the list
            // 0, 0, id, and a place never filled stays 0, which reads as no such field.
            if (ids.size() <= field.index)
                ids.resize(field.index + 1, 0);
            ids[field.index] = static_cast<uint16_t>(j + 1);
            if (field.moduleWide)
                m_named.emplace(field.name, NamedRef{formId, static_cast<uint16_t>(j + 1)});
        }
    }
    // Aliases wait until every form is in the tables, since they are looked up by name there. An
    // alias replaces a module-wide name spelled the same, and one that leads to no field is passed
    // over.
    for (const auto& [name, ref] : def.aliases) {
        const uint16_t formId = FormIdOf(ref.form);
        const uint16_t fieldId = formId ? FieldIdOf(formId, ref.field, ref.index) : 0;
        if (fieldId)
            m_named[name] = NamedRef{formId, fieldId};
    }
}

// The copies go while everything they may ask of their manager is there.
Manager::~Manager() { ClearReturn(); }

CopyRecord& Manager::LoadRecord()
{
    if (!m_loadRecord)
        m_loadRecord = std::make_unique<CopyRecord>();
    return *m_loadRecord;
}

// The manager frees itself, so it must have been made with new and nothing may use it afterwards.
void Manager::Release() { delete this; }

uint16_t Manager::FormIdOf(std::string_view name) const
{
    auto it = m_formIds.find(name);
    return it == m_formIds.end() ? 0 : it->second;
}

uint16_t Manager::FieldIdOf(uint16_t formId, std::string_view name, uint16_t index) const
{
    if (!ValidForm(formId))
        return 0;
    const auto& names = m_fieldIds[formId - 1];
    auto it = names.find(name);
    if (it == names.end() || index >= it->second.size())
        return 0;
    return it->second[index];
}

uint16_t Manager::GetFieldId(uint16_t formId, const char* fieldName, int32_t index)
{
    // Checked before the index is narrowed to 16 bits: 65536 would otherwise become 0 and name the
    // first field.
    if (index < 0 || index > 0xFFFF)
        return 0;
    return FieldIdOf(formId, View(fieldName), static_cast<uint16_t>(index));
}

FormCopy* Manager::Find(uint16_t formId, uint16_t number) const
{
    if (!ValidForm(formId) || !number)
        return nullptr;
    // The copies are kept in the order of their numbers.
    const auto& copies = m_copies[formId - 1];
    const auto it = std::lower_bound(copies.begin(), copies.end(), number,
                                     [](const auto& c, uint16_t n) { return c->Number() < n; });
    return it != copies.end() && (*it)->Number() == number ? it->get() : nullptr;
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

// The flags go only to a copy made here; one that exists already comes back with its flags
// untouched. Null when the form is unknown or at its limit.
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
    // A copy made for a load may go beyond the form's own limit, so that saved copies are not
    // dropped; only the hard limit holds for both.
    const size_t limit = fresh ? Form(formId).maxCopies : HARD_COPY_LIMIT;
    if (copies.size() >= limit || copies.size() >= HARD_COPY_LIMIT)
        return nullptr;
    // The last copy has the highest number, so the new one goes at the end.
    uint16_t number = copies.empty() ? 1 : static_cast<uint16_t>(copies.back()->Number() + 1);
    if (number == 0xFFFF) {
        // Numbers ran out at the top: take the lowest free one.
        number = 1;
        // With copies 1, 2 and 0xFFFE this gives 3. The loop ends because fewer than 0xFFFE copies
        // exist, so one of the numbers is free.
        while (Find(formId, number))
            ++number;
    }
    CopyPtr copy(fresh ? new FormCopy(*this, formId, number) : NewLoadedCopy(formId, number));
    // Asked before the new copy is put in, so only a form's first copy is marked required. A
    // loaded copy is not marked here.
    if (fresh && copies.empty() && (Form(formId).attributes & FA_ALWAYSCOPY))
        copy->SetFlags(CF_REQUIRED, 1);
    FormCopy* raw = copy.get();
    copies.push_back(std::move(copy));
    // True only when a free number was taken from below, as the new copy then stands last with a
    // lower number than its neighbour.
    if (copies.size() > 1 && copies[copies.size() - 2]->Number() > number)
        MoveToItsPlace(formId, *raw);
    return raw;
}

void Manager::MoveToItsPlace(uint16_t formId, FormCopy& copy)
{
    // Every other copy is in order: the one copy moves to where its number
    // belongs (a load gives copies their numbers in rising order, so there
    // is mostly nothing to move).
    auto& copies = m_copies[formId - 1];
    const auto at = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.get() == &copy; });
    if (at == copies.end())
        return;
    // The copy is taken out first, as the search below needs the rest in order. Only the owning
    // pointer moves; the copy keeps its address.
    CopyPtr moving = std::move(*at);
    copies.erase(at);
    const auto place = std::upper_bound(copies.begin(), copies.end(), copy.Number(),
                                        [](uint16_t n, const auto& c) { return n < c->Number(); });
    copies.insert(place, std::move(moving));
}

// A number that is 0, 0xFFFF or taken is ignored without notice and the copy keeps the one it has.
// With copies 1, 2 and 3, the last may become 7 where it stands, but asking for 1 leaves it 3.
void Manager::Renumber(FormCopy& copy, uint16_t number)
{
    if (!number || number == copy.Number() || number == 0xFFFF)
        return;
    auto& copies = m_copies[copy.FormId() - 1];
    // The copy just made is the last: when its new number is still the
    // highest, no other copy can have it and it is in its place already
    // (a load numbers its copies in rising order).
    if (!copies.empty() && copies.back().get() == &copy &&
        (copies.size() == 1 || copies[copies.size() - 2]->Number() < number)) {
        copy.SetNumber(number);
        return;
    }
    if (Find(copy.FormId(), number))
        return;
    copy.SetNumber(number);
    MoveToItsPlace(copy.FormId(), copy);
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

// Compares addresses and never looks into the copy, so a pointer from another module simply gives
// null.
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

// A form id of 0 takes in every form. The answer is a list of its own, in order of form and then
// number, so a caller may remove copies while walking it.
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
    // Dependents go first, at every depth, while this copy is still listed and can be found as
    // their parent.
    for (FormCopy* child : ChildrenOf(&copy))
        Remove(*child);
    // State copies made under this one go too.
    for (CFormManager* state : std::vector<CFormManager*>(m_states)) {
        const uint16_t forms = state->GetFormCount();
        for (uint16_t f = 1; f <= forms; ++f) {
            if (!state->HasFederalParent(f))
                continue;
            for (uint16_t n = state->GetChildCopyCount(&copy, f); n; --n) {
                // Always the first child, because the rest close up after each deletion. With n at
                // 3, a count of 2 afterwards goes on to the next, while a count still at 3 ends
                // the loop.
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
    // This frees the copy, so the caller's reference is dead from here on. The test compares
    // addresses only.
    copies.erase(std::remove_if(copies.begin(), copies.end(), [&](const auto& c) { return c.get() == &copy; }),
                 copies.end());
}

void Manager::Recalculate()
{
    // A calculation that leads back here, for instance by adding a copy, returns at once instead
    // of starting a second one inside the first.
    if (m_calculating)
        return;
    m_calculating = true;
    m_logic.Calculate(*this);
    m_calculating = false;
    m_loadUncalculated = false;
    // A state computes from the federal return; any copy's Calculate runs its module.
    for (CFormManager* state : std::vector<CFormManager*>(m_states)) {
        const uint16_t forms = state->GetFormCount();
        for (uint16_t f = 1; f <= forms; ++f) {
            // One copy is enough to set off a whole state module, so the search stops at the first
            // form that has one; a state without copies is passed over.
            if (CTaxFormCopy* c = state->GetFormCopyAt(f, 1)) {
                c->Calculate();
                break;
            }
        }
    }
}

// The blocks are plain byte arrays, aligned only as new aligns by default, so a copy placed in one
// must not need more.
static_assert(alignof(FormCopy) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

FormCopy* Manager::NewLoadedCopy(uint16_t formId, uint16_t number)
{
    // Blocks grow with the return, so that a small one holds little room.
    if (m_copyBlocks.empty() || m_copyBlockUsed == m_copyBlockCount) {
        const size_t blocks = m_copyBlocks.size();
        // Blocks hold 16, 16, 32, 64, 128 and then 256 copies each. A full block is never
        // enlarged, since that would move copies others point to.
        m_copyBlockCount = size_t{16} << std::min<size_t>(blocks > 0 ? blocks - 1 : 0, 4);
        m_copyBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_copyBlockCount * sizeof(FormCopy)));
        m_copyBlockUsed = 0;
    }
    void* place = m_copyBlocks.back().get() + m_copyBlockUsed * sizeof(FormCopy);
    ++m_copyBlockUsed;
    FormCopy* copy = new (place) FormCopy(*this, formId, number);
    // Without this mark CopyDelete would try to free a place inside a block as if it were an
    // allocation of its own.
    copy->MarkInRoom();
    return copy;
}

void Manager::ClearReturn()
{
    // The order matters: first the bare pointers to copies, then the copies, and last the room
    // that they and their packed values lie in.
    m_pendingCopies.clear();
    for (auto& copies : m_copies)
        copies.clear();
    // No copy is left in the room.
    m_copyBlocks.clear();
    m_copyBlockCount = 0;
    m_copyBlockUsed = 0;
    // No copy is left to point into the room.
    m_packBlocks.clear();
    m_packBlockSize = 0;
    m_packBlockUsed = 0;
    m_loadUncalculated = false;
}

void Manager::ForgetPending(const FormCopy& copy)
{
    std::erase(m_pendingCopies, &copy);
}

uint8_t* Manager::TakePackRoom(uint32_t size)
{
    // Blocks grow with the return, so that a small one holds little room.
    if (m_packBlocks.empty() || m_packBlockSize - m_packBlockUsed < size) {
        // Blocks grow from 4096 bytes to 65536 at the fifth and stay there; a larger request gets
        // a block of just its size. What was left of the previous block is given up: with 100
        // bytes free, a request for 200 starts a new one.
        const size_t block = std::min<size_t>(size_t{4096} << std::min<size_t>(m_packBlocks.size(), 4), 64 * 1024);
        m_packBlockSize = std::max<size_t>(block, size);
        m_packBlocks.push_back(std::make_unique_for_overwrite<uint8_t[]>(m_packBlockSize));
        m_packBlockUsed = 0;
    }
    uint8_t* room = m_packBlocks.back().get() + m_packBlockUsed;
    m_packBlockUsed += size;
    return room;
}

void Manager::AddRequiredCopies()
{
    for (uint16_t id = 1; id <= FormCount(); ++id) {
        if ((Form(id).attributes & FA_ALWAYSCOPY) && m_copies[id - 1].empty() && Create(id, true))
            m_loadUncalculated = true;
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
    // The copy being updated is the one that goes, not an older sibling: with a limit of 2, a
    // third copy put under the same parent is removed and the caller's pointer to it is dead.
    if (parent && limit && ChildrenOf(parent, own->FormId()).size() > limit) {
        Remove(*own);
    }
    Recalculate();
}

CTaxFormCopy* Manager::AddFormCopy(uint16_t formId, int32_t fresh)
{
    FormCopy* copy = Create(formId, fresh != 0);
    // A copy made for a load is returned uncalculated, as its data is still to be filled in.
    if (!copy || !fresh)
        return copy;
    // A copy the calculation removed after all is not handed out.
    return RecalculateHolding(*copy) ? copy : nullptr;
}

bool Manager::RecalculateHolding(const FormCopy& copy)
{
    // Read before the calculation: the copy may be freed by it.
    const uint16_t formId = copy.FormId();
    // The earlier held copy is put back afterwards, so calls may nest. An inner call made during a
    // calculation calculates nothing and must not end the outer hold.
    const FormCopy* outer = m_held;
    m_held = &copy;
    Recalculate();
    m_held = outer;
    const auto& copies = m_copies[formId - 1];
    // Looks for the address alone, since the copy itself may be gone.
    return std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return c.get() == &copy; });
}

void Manager::DiscardFormCopy(CTaxFormCopy* copy)
{
    if (FormCopy* own = Own(copy)) {
        Remove(*own);
        Recalculate();
    }
}

// When this manager is an attached state, the federal manager's Remove calls this for each
// dependent copy, so the state recalculates after each one.
void Manager::DeleteFormCopy(CTaxFormCopy* copy)
{
    if (FormCopy* own = Own(copy)) {
        Remove(*own);
        Recalculate();
    }
}

// The index is a place, not a copy number: with copies numbered 1 and 5, index 2 gives number 5.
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

// A federal module ignores this, as it has no federal manager above it. Null is accepted and ends
// the link.
void Manager::SetFederalManager(CFormManager* federal)
{
    if (!m_def.federal && federal != this)
        m_federal = federal;
}

void Manager::AttachStateManager(CFormManager* state)
{
    // A state listed twice would be calculated twice and have its dependent copies counted twice.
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
    // Own children come first, then those of the states in the order they were attached. With 2
    // own children, index 4 leaves 2; a state form with 1 child brings that to 1, and the next
    // form with a child answers. The remainder never falls below 1, so a form without children is
    // never chosen.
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

uint16_t Manager::GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId)
{
    return static_cast<uint16_t>(ChildrenOf(parent, childFormId).size());
}

CTaxFormCopy* Manager::GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId, uint16_t index)
{
    const std::vector<FormCopy*> children = ChildrenOf(parent, childFormId);
    return index >= 1 && index <= children.size() ? children[index - 1] : nullptr;
}

}  // namespace formkit

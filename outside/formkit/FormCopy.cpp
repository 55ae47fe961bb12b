/*
 * Keeps one copy of a form: its values, its flags and the link to its parent copy. A load first
 * tries Pack, which checks the saved bytes and keeps them as they are without making fields; if
 * Pack refuses, DecodeCopy and Apply take the values one by one. Unpack turns packed bytes into
 * field storage, and until then SaveData can write the same bytes out again. PackRuleOf and
 * CheckRuleOf prepare the limits for these checks from the field definitions. A parent named in
 * loaded data stays pending by form name and copy number until SetParentCopy links it.
 */
#include "outside/formkit/FormCopy.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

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
}

FormCopy::~FormCopy()
{
    // SetPending noted this copy with the manager; a copy destroyed while still pending takes that
    // note back.
    if (m_pending)
        m_owner->ForgetPending(*this);
}

void CopyDelete::operator()(FormCopy* copy) const
{
    if (!copy)
        return;
    // A copy built in room does not own its memory, so its destructor is run and the memory is
    // left alone; delete would try to free it.
    if (copy->InRoom())
        copy->~FormCopy();
    else
        delete copy;
}

uint16_t FormCopy::GetCopyIndex() { return m_owner->IndexOf(*this); }

CTaxFormCopy* FormCopy::GetParentCopy()
{
    // The link is a manager, a form id and a copy number, looked up afresh on each call, so no
    // pointer to the parent copy is kept here.
    if (!m_parent.manager)
        return nullptr;
    if (m_parent.manager == m_owner)
        return m_owner->Find(m_parent.form, m_parent.number);
    return m_parent.manager->GetFormCopy(m_parent.form, m_parent.number);
}

void FormCopy::SetPending(PendingParent pending)
{
    if (pending.kind) {
        // While a reference is pending the copy is already noted, so replacing the reference does
        // not note it again.
        if (!m_pending)
            m_owner->NotePending(*this);
        m_pending = std::make_unique<PendingParent>(std::move(pending));
    } else {
        m_pending.reset();
    }
}

void FormCopy::SetParentCopy(CTaxFormCopy* parent)
{
    m_pending.reset();
    if (!parent) {
        m_parent = ParentLink();
        return;
    }
    CFormManager* manager = parent->GetFormManager();
    // A copy cannot be its own parent, and the parent must belong to this manager or its federal
    // one. A refused parent leaves the former link as it was.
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
    if (fieldId < 1 || fieldId > FieldCount())
        return nullptr;
    // The table of handles is made at the first request and each Field at its own first request.
    // Later calls for the same id return the same pointer. Ids start at 1, so field 1 is in slot
    // 0.
    if (!m_handles)
        m_handles = std::make_unique<std::unique_ptr<Field>[]>(FieldCount());
    std::unique_ptr<Field>& handle = m_handles[fieldId - 1];
    if (!handle)
        handle = std::make_unique<Field>(const_cast<FormCopy&>(*this), fieldId);
    return handle.get();
}

bool FormCopy::FieldHas(uint16_t fieldId, uint32_t mask) const
{
    return fieldId >= 1 && fieldId <= FieldCount() && (FlagSlot(fieldId) & mask) != 0;
}

int64_t FormCopy::NewText(std::string_view text)
{
    std::vector<std::string>& texts = m_storage->texts;
    // Room for one string per text-like field is reserved at the first text, which spares the
    // vector from growing step by step.
    if (texts.capacity() == 0) {
        const auto& fields = Def().fields;
        size_t count = 0;
        for (const FieldDef& f : fields)
            count += f.type != FT_MONEY && f.type != FT_INTEGER && f.type != FT_DATE && f.type != FT_CHECK &&
                     f.type != FT_RADIO && f.type != FT_LIST && f.type != FT_DOUBLE && f.type != FT_NONE;
        texts.reserve(count);
    }
    texts.emplace_back(text);
    // The size after the push is the text's position counted from 1: the first text gives 1, never
    // 0.
    return static_cast<int64_t>(texts.size());
}

CTaxField* FormCopy::GetField(uint16_t fieldId) { return At(fieldId); }

uint16_t FormCopy::IdOf(std::string_view name, uint16_t index) const
{
    const uint16_t id = m_owner->FieldIdOf(m_formId, name, index);
    // An id of 0 stands for no such field. The readers below then give 0, false or an empty text,
    // and Calc and CalcText do nothing.
    return id <= FieldCount() ? id : 0;
}

Field* FormCopy::Find(std::string_view name, uint16_t index) const { return At(IdOf(name, index)); }

int64_t FormCopy::Money(std::string_view name, uint16_t index) const
{
    const uint16_t id = IdOf(name, index);
    // A short-lived Field on the stack does the reading, so a lookup by name does not create the
    // lasting handle that At would.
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
        // The prefix is added only to a name that has text, so an unnamed copy gives an empty name
        // and not a bare prefix.
        if (!name.empty())
            name = def.copyNamePrefix + name;
    }
    CopyOut(name, buffer, size);
}

void FormCopy::Calculate()
{
    Manager& owner = *m_owner;
    // The copy's own calculation depends on the manager's answer, so RecalculateHolding has to
    // come first.
    if (owner.RecalculateHolding(*this))
        owner.Logic().CalculateCopy(owner, *this);
}

void FormCopy::Select(uint16_t fieldId)
{
    if (fieldId < 1 || fieldId > FieldCount())
        return;
    const uint16_t group = Field(*this, fieldId).Def().group;
    if (!group)
        return;
    // The whole group is written, so choosing one field clears the others: with fields 4, 5 and 6
    // in a group, Select(5) leaves 0, 1, 0. Each field is given back its present flags.
    for (uint16_t id = 1; id <= FieldCount(); ++id) {
        Field f(*this, id);
        if (f.Def().group == group)
            f.Restore(f.Flags(), id == fieldId, 0.0, std::string());
    }
}

void FormCopy::SelectInGroup(uint16_t fieldId, int32_t on)
{
    if (fieldId < 1 || fieldId > FieldCount())
        return;
    Field f(*this, fieldId);
    if (!f.Def().group)
        return;
    // Turning a field off touches that field alone, so a group can end up with nothing chosen.
    if (on)
        Select(fieldId);
    else
        f.SetCheck(0);
}

int32_t FormCopy::IsInGroup(uint16_t fieldId)
{
    return fieldId >= 1 && fieldId <= FieldCount() ? Field(*this, fieldId).Def().group : 0;
}

CFormManager* FormCopy::GetFormManager() { return m_owner; }

void FormCopy::Reset()
{
    // The packed values must be dropped before Unpack, which would otherwise bring the saved
    // values back instead of a new copy's.
    m_packed = nullptr;
    if (!m_ready) {
        Unpack();
        return;
    }
    for (uint16_t id = 1; id <= FieldCount(); ++id)
        Field(*this, id).Reset();
}

void FormCopy::Unpack() const
{
    FormCopy& self = const_cast<FormCopy&>(*this);
    m_ready = true;
    if (!m_storage)
        m_storage = std::make_unique<Storage>();
    // Every field as a new copy's (see Field::Reset), at once.
    m_storage->fieldFlags = m_owner->FreshFlags(m_formId);
    m_storage->values = m_owner->FreshValues(m_formId);
    // Fields missing from the packed bytes keep these fresh values, because a save leaves default
    // values out.
    if (!m_packed)
        return;
    // Pack checked every value: each one is taken as it was saved.
    const uint8_t* const packed = m_packed;
    // From here on the values live in storage. With m_packed null, GetDataSize and SaveData encode
    // the fields instead of using the old bytes, which later changes would not reach.
    m_packed = nullptr;
    ByteReader r(packed, m_packedSize);
    for (uint16_t i = 0; i < m_packedCount; ++i) {
        Field f(self, r.U16());
        // The type byte is skipped, since CheckValues refuses a copy in which it differs from the
        // field's type.
        r.U8();
        const uint32_t flags = r.U32();
        switch (StorageOf(f.Def().type)) {
        case ValueStorage::Number: f.Restore(flags, static_cast<int64_t>(r.U64()), 0.0, {}); break;
        case ValueStorage::Real: f.Restore(flags, 0, r.F64(), {}); break;
        case ValueStorage::Text: f.Restore(flags, 0, 0.0, r.TextView()); break;
        case ValueStorage::None: break;
        }
    }
}

PackRule PackRuleOf(const FieldDef& def)
{
    // A rule has two ranges: low to high for a value that carries a saved flag, the user's mark,
    // and calcLow to calcHigh for one without.
    PackRule rule;
    rule.type = def.type;
    rule.storage = static_cast<int32_t>(StorageOf(def.type));
    rule.ownFlags = def.flags & ~SAVED_FIELD_FLAGS;
    rule.initial = def.initial;
    rule.lowReal = def.doubleMin;
    rule.highReal = def.doubleMax;
    switch (def.type) {
    case FT_CHECK:
    case FT_RADIO: rule.high = 1; break;
    case FT_LIST:
        rule.low = -1;
        // A list of 5 entries takes -1 to 4, with -1 for no choice; an empty list takes -1 alone.
        rule.high = static_cast<int64_t>(def.list.size()) - 1;
        break;
    case FT_INTEGER:
        rule.low = def.intMin;
        rule.high = def.intMax;
        break;
    case FT_MONEY:
        rule.low = def.moneyMin;
        rule.high = def.moneyMax;
        break;
    default:  // a date is checked as a day count
        rule.low = INT32_MIN;
        rule.high = INT32_MAX;
        break;
    }
    // The calculation's values are cut to the type alone (see Field::Restore).
    rule.calcLow = rule.low;
    rule.calcHigh = rule.high;
    rule.calcLowReal = -std::numeric_limits<double>::max();
    rule.calcHighReal = std::numeric_limits<double>::max();
    // A calculated amount may go past the limits set for the user. With intMax at 100, a marked
    // 250 is refused and an unmarked 250 is kept.
    if (def.type == FT_INTEGER) {
        rule.calcLow = INT32_MIN;
        rule.calcHigh = INT32_MAX;
    } else if (def.type == FT_MONEY) {
        rule.calcLow = INT64_MIN;
        rule.calcHigh = INT64_MAX;
    }
    return rule;
}

bool FormCopy::Pack(const TaxBlock& data, bool lasting, CopyRecord& header)
{
    const std::vector<PackRule>& rules = m_owner->PackRules(m_formId);
    // Packing is for a copy that has neither storage nor packed values yet. False here, as at the
    // other exits, makes Load fall back to DecodeCopy.
    if (m_ready || m_packed || rules.empty())
        return false;
    ByteReader r(data.data, data.size);
    uint16_t count = 0;
    if (!ReadCopyHeader(r, header, count))
        return false;
    const uint32_t size = data.size - COPY_HEADER_SIZE;
    const uint8_t* const values = data.data + COPY_HEADER_SIZE;
    bool asTaken = true;
    if (!CheckValues(m_owner->CheckRules(m_formId), rules, values, size, count, asTaken))
        return false;
    // Lasting bytes that need no change are used where they lie, so the caller must keep them in
    // place for as long as this copy is packed. Otherwise the values are copied to the manager's
    // room, where TakeFlags can also rewrite their flags.
    if (lasting && asTaken) {
        m_packed = values;
    } else {
        uint8_t* const room = m_owner->TakePackRoom(size);
        // With no values there is nothing to copy, and memcpy must not be given a null pointer
        // even for zero bytes.
        if (size > 0)
            std::memcpy(room, values, size);
        TakeFlags(rules, room, size, count);
        m_packed = room;
    }
    m_packedSize = size;
    m_packedCount = count;
    return true;
}

namespace {

template <typename T>
T LittleEndian(const uint8_t* p)
{
    T v;
    // Values follow one another without padding, so p may be unaligned; memcpy reads it where a
    // cast pointer could not. The bytes 34 12 give 0x1234 on either kind of machine.
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        T swapped = 0;
        for (size_t i = 0; i < sizeof v; ++i)
            swapped = static_cast<T>(swapped << 8 | ((v >> (8 * i)) & 0xFF));
        v = swapped;
    }
    return v;
}

// Every day count from the first to this one is a date of a valid year
// (the year grows with the count), so a date in the range needs no
// conversion to be checked.
constexpr int64_t kFirstQuickDay = 1;
// A date outside the quick range is not refused for that: it goes to CheckValue, which asks
// ValidDayCount.
constexpr int64_t kLastQuickDay = 3000000;

}  // namespace

CheckRule CheckRuleOf(const PackRule& rule)
{
    const auto storage = static_cast<ValueStorage>(rule.storage);
    // The signature has the type in its low byte and the field's own flags from bit 8. A field
    // that does not fit this form gets an empty rule and is judged by CheckValue.
    if (rule.type <= 0 || rule.type > UINT8_MAX || (rule.ownFlags >> 16) != 0 ||
        (storage != ValueStorage::Number && storage != ValueStorage::Text))
        return CheckRule();
    // The quick range is where both ranges of the rule overlap, cut to 32 bits, so a value inside
    // it passes with or without a mark. For money limited to 0 to 5000000000 it ends at
    // 2147483647; a larger amount takes the slower check and can still pass.
    int64_t low = std::max({rule.low, rule.calcLow, int64_t{INT32_MIN}});
    int64_t high = std::min({rule.high, rule.calcHigh, int64_t{INT32_MAX}});
    if (rule.type == FT_DATE) {
        low = std::max(low, kFirstQuickDay);
        high = std::min(high, kLastQuickDay);
    }
    if (storage == ValueStorage::Number && low > high)
        return CheckRule();
    CheckRule quick;
    quick.sig = static_cast<uint64_t>(rule.type) | uint64_t{rule.ownFlags} << 8 |
                (storage == ValueStorage::Number ? CHECK_NUMBER : CHECK_TEXT);
    if (storage == ValueStorage::Number) {
        quick.low = static_cast<int32_t>(low);
        quick.span = static_cast<uint32_t>(high - low);
    }
    return quick;
}

// A value is kept packed only when a save of the unpacked copy would write
// it again as it is: a field of the form, in rising order, of the field's
// type, within its limits, and not a new field's value (which a save leaves
// out).
bool FormCopy::CheckValues(const std::vector<CheckRule>& quick, const std::vector<PackRule>& rules, const uint8_t* p,
                           uint32_t size, uint16_t count, bool& asTaken)
{
    // A value's first eight bytes: its id, type, flags and a byte more. The
    // type and flags, shifted down to the id's place, are compared with a
    // rule's sig at once but for the saved flags.
    constexpr uint64_t kMarked = uint64_t{SAVED_FIELD_FLAGS} << 24;
    // After the shift by 16 the type is the low byte and the flags start at bit 8. The mask leaves
    // out the saved flags, which may differ from the definition, and the extra byte above the
    // flags.
    constexpr uint64_t kCompared = 0xFF | uint64_t{~SAVED_FIELD_FLAGS} << 8;
    const CheckRule* const quick0 = quick.data();  // by field id, [0] for none
    const uint32_t fields = static_cast<uint32_t>(rules.size());
    uint32_t last = 0;
    uint32_t seen = 0;
    // The type bytes and flags that differ from those their fields take: a
    // type that differs fails the copy once the walk is over; until then each
    // value is read as its field's type would be, and every read stays
    // within the data whatever the bytes.
    uint64_t differ = 0;
    // Gives the offset of the next value, or 0 for a refused one. A real next offset is past the
    // current value and so never 0. Differing flags are shifted by 8 to keep them out of the
    // type's byte in differ.
    const auto byWholeRule = [&](size_t at) -> size_t {
        const Checked checked = CheckValue(rules[last - 1], p + at, p + size);
        differ |= uint64_t{checked.untaken} << 8;
        return checked.next ? static_cast<size_t>(checked.next - p) : 0;
    };
    size_t at = 0;
    // The common case, while a whole number's bytes are there to be read.
    for (; at + 15 <= size; ++seen) {
        // A number value takes 15 bytes: two for the id, one for the type, four for the flags and
        // eight for the number. The loop's condition therefore covers both eight-byte reads, at 0
        // and at 7.
        const uint8_t* const v = p + at;
        const uint64_t head = LittleEndian<uint64_t>(v);
        const uint32_t id = static_cast<uint16_t>(head);
        // Ids must rise from 1, which rules out 0, duplicates and a wrong order in one comparison.
        if (id <= last || id > fields)
            return false;
        last = id;
        const CheckRule& rule = quick0[id];
        const uint64_t sig = rule.sig;
        if (sig & CHECK_NUMBER) {
            const uint64_t word = LittleEndian<uint64_t>(v + 7);
            // One unsigned comparison tests both ends. With low -5 and span 15, the number 10
            // gives 15 and passes; -6 gives -1, which wraps to a huge value and fails.
            if (word - static_cast<uint64_t>(int64_t{rule.low}) <= rule.span) {
                // A new field's value, which a save leaves out.
                if (!(head & kMarked) && static_cast<int64_t>(word) == rules[id - 1].initial)
                    return false;
                differ |= ((head >> 16) ^ sig) & kCompared;
                at += 15;
                continue;
            }
        } else if (sig & CHECK_TEXT) {
            // The length is the low two bytes at offset 7 and the text starts at offset 9, so five
            // bytes of text make a value of 14. An empty text is kept only with a mark, since
            // without one it is a new field's value.
            const uint32_t length = static_cast<uint16_t>(LittleEndian<uint64_t>(v + 7));
            if (length > FIELD_TEXT_MAX || at + 9 + length > size || (!(head & kMarked) && length == 0))
                return false;
            differ |= ((head >> 16) ^ sig) & kCompared;
            at += 9 + length;
            continue;
        }
        // Anything else is judged by the field's whole rule.
        at = byWholeRule(at);
        if (!at)
            return false;
    }
    // The last values, shorter than a number: the shortest kept is an empty
    // text's.
    for (; at < size; ++seen) {
        if (size - at < 9)
            return false;
        const uint32_t id = LittleEndian<uint16_t>(p + at);
        if (id <= last || id > fields)
            return false;
        last = id;
        at = byWholeRule(at);
        if (!at)
            return false;
    }
    // A differing type refuses the copy. Differing flags alone do not: asTaken becomes false, and
    // Pack then copies the values and corrects their flags.
    if ((differ & 0xFF) != 0)
        return false;
    asTaken = (differ >> 8) == 0;
    // The count in the header must match the values walked, because Unpack and TakeFlags go by it.
    return seen == count;
}

// Kept out of the loop of CheckValues, which it would crowd.
[[gnu::noinline]] FormCopy::Checked FormCopy::CheckValue(const PackRule& rule, const uint8_t* p, const uint8_t* end)
{
    // The first seven bytes are read without a check here; the loops of CheckValues have made sure
    // of at least nine. An empty result has no next position and means refusal.
    if (p[2] != rule.type)
        return {};
    const uint32_t saved = LittleEndian<uint32_t>(p + 3);
    // The bits left are those in which the saved flags differ from the definition's, saved marks
    // aside: 0x06 against 0x04 leaves 0x02, if neither bit is a mark.
    const uint32_t untaken = (saved & ~SAVED_FIELD_FLAGS) ^ rule.ownFlags;
    const bool marked = (saved & SAVED_FIELD_FLAGS) != 0;
    p += 7;
    switch (static_cast<ValueStorage>(rule.storage)) {
    case ValueStorage::Number: {
        if (end - p < 8)
            return {};
        const int64_t number = LittleEndian<int64_t>(p);
        if (marked ? (number < rule.low || number > rule.high)
                   : (number < rule.calcLow || number > rule.calcHigh || number == rule.initial))
            return {};
        // The rule's range for a date has already kept the number within 32 bits, so the cast
        // loses nothing.
        if (rule.type == FT_DATE && ValidDayCount(static_cast<int32_t>(number)) != number)
            return {};
        return {p + 8, untaken};
    }
    case ValueStorage::Real: {
        if (end - p < 8)
            return {};
        const double real = std::bit_cast<double>(LittleEndian<uint64_t>(p));
        // NaN compares false with every limit and would pass the range tests, so isfinite has to
        // catch it. An unmarked 0.0 is a new field's value.
        if (!std::isfinite(real) || (marked ? (real < rule.lowReal || real > rule.highReal)
                                            : (real < rule.calcLowReal || real > rule.calcHighReal || real == 0.0)))
            return {};
        return {p + 8, untaken};
    }
    case ValueStorage::Text: {
        if (end - p < 2)
            return {};
        const size_t length = LittleEndian<uint16_t>(p);
        p += 2;
        // The length is compared with the bytes left before p moves by it, so the next position
        // cannot lie past the end.
        if (static_cast<size_t>(end - p) < length || length > FIELD_TEXT_MAX || (!marked && length == 0))
            return {};
        return {p + length, untaken};
    }
    case ValueStorage::None: return {};
    }
    return {};
}

void FormCopy::TakeFlags(const std::vector<PackRule>& rules, uint8_t* p, uint32_t size, uint16_t count)
{
    const uint8_t* const end = p + size;
    for (uint16_t i = 0; i < count && end - p >= 7; ++i) {
        // The id is used as an index without a check, so this may run only on values that
        // CheckValues has accepted.
        const PackRule& rule = rules[LittleEndian<uint16_t>(p) - 1];
        const uint32_t flags = rule.ownFlags | (LittleEndian<uint32_t>(p + 3) & SAVED_FIELD_FLAGS);
        // Writing the low byte first keeps the saved byte order on any machine.
        for (int b = 0; b < 4; ++b)
            p[3 + b] = static_cast<uint8_t>(flags >> (8 * b));
        p += 7;
        switch (static_cast<ValueStorage>(rule.storage)) {
        case ValueStorage::Number:
        case ValueStorage::Real: p += 8; break;
        case ValueStorage::Text: p += 2 + LittleEndian<uint16_t>(p); break;
        case ValueStorage::None: return;
        }
    }
}

CopyRecord FormCopy::Header() const
{
    CopyRecord record;
    record.copyNumber = m_number;
    record.flags = m_flags & SAVED_COPY_FLAGS;
    if (m_parent.manager) {
        // SetParentCopy lets in this manager and the federal one alone, so a parent that is not
        // this manager's is federal.
        record.parentKind = m_parent.manager == m_owner ? PARENT_OWN : PARENT_FEDERAL;
        record.parentForm = m_parent.form;
        record.parentNumber = m_parent.number;
    } else if (m_pending) {
        // Saved before the load finished: keep the reference it came with.
        const uint16_t id = m_pending->kind == PARENT_OWN ? m_owner->FormIdOf(m_pending->form)
                                                          : m_owner->FederalFormId(m_pending->form);
        // A form name that gives no id leaves the record without a parent.
        if (id) {
            record.parentKind = m_pending->kind;
            record.parentForm = id;
            record.parentNumber = m_pending->number;
        }
    }
    return record;
}

CopyRecord FormCopy::Record() const
{
    CopyRecord record = Header();
    FormCopy& self = const_cast<FormCopy&>(*this);
    record.values.reserve(FieldCount());
    for (uint16_t id = 1; id <= FieldCount(); ++id) {
        const Field f(self, id);
        // Default values are left out of a save, which is why CheckValues refuses bytes that
        // contain one: packed and encoded copies then hold the same values.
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

uint32_t FormCopy::GetDataSize()
{
    // The size has to agree with what SaveData writes. A packed copy knows it at once; any other
    // is encoded in full to be measured.
    if (m_packed)
        return COPY_HEADER_SIZE + m_packedSize;
    return static_cast<uint32_t>(EncodeCopy(Record()).size());
}

uint32_t FormCopy::SaveData(uint8_t* buffer, uint32_t size)
{
    if (m_packed) {
        // A null or too small buffer gives 0 and nothing is written.
        if (!buffer || size < COPY_HEADER_SIZE + m_packedSize)
            return 0;
        // The header is made anew, since the copy's number, flags and parent can change while its
        // values stay packed.
        WriteCopyHeader(buffer, Header(), m_packedCount);
        if (m_packedSize > 0)
            std::memcpy(buffer + COPY_HEADER_SIZE, m_packed, m_packedSize);
        return COPY_HEADER_SIZE + m_packedSize;
    }
    const std::vector<uint8_t> bytes = EncodeCopy(Record());
    if (!buffer || size < bytes.size())
        return 0;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

void FormCopy::Apply(const CopyRecord& record)
{
    // The saved bits come from the record; the copy's other flags keep their present state.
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
        // A value saved under another type is passed over and the field keeps what it has. Restore
        // stands before the && so that it still runs after an earlier value has failed.
        if (f.Def().type == v.type) {
            // The flags of the form's own definition, with the user's marks saved.
            asSaved = f.Restore(RestoredFlags(f.Def(), v.flags), v.number, v.real, v.text) && asSaved;
        } else {
            asSaved = false;
        }
    }
    if (!asSaved)
        m_owner->MarkLoadUncalculated();
}

int32_t FormCopy::LoadData(const TaxBlock& data) { return Load(data, false); }

// The bytes may be kept in use after the call, so they must outlive the packed state; LoadData has
// its packed values copied instead.
int32_t FormCopy::LoadLastingData(const TaxBlock& data) { return Load(data, true); }

int32_t FormCopy::Load(const TaxBlock& data, bool lasting)
{
    // The record is lent by the manager. Pack fills in the header part, which is enough here as
    // the values stay in the bytes; DecodeCopy provides the values for Apply.
    CopyRecord& record = m_owner->LoadRecord();
    if (Pack(data, lasting, record)) {
        m_flags = (m_flags & ~SAVED_COPY_FLAGS) | (record.flags & SAVED_COPY_FLAGS);
        m_owner->Renumber(*this, record.copyNumber);
    } else if (DecodeCopy(data, record)) {
        m_owner->Renumber(*this, record.copyNumber);
        Apply(record);
    } else {
        // Unreadable data leaves a new copy's values, and the 0 returned tells the caller that the
        // load failed.
        Reset();
        return 0;
    }
    // Any former parent is dropped. The new one is kept as a form name and copy number, since its
    // copy may not be loaded yet. A form id that is unknown here leaves the copy without a parent,
    // and the load still succeeds.
    m_parent = ParentLink();
    m_pending.reset();
    if (record.parentKind == PARENT_OWN) {
        if (record.parentForm >= 1 && record.parentForm <= m_owner->FormCount())
            SetPending(PendingParent{PARENT_OWN, m_owner->Form(record.parentForm).name, record.parentNumber});
    } else if (record.parentKind == PARENT_FEDERAL) {
        std::string name = m_owner->FederalFormName(record.parentForm);
        if (!name.empty())
            SetPending(PendingParent{PARENT_FEDERAL, std::move(name), record.parentNumber});
    }
    return 1;
}

}  // namespace formkit

// One copy of a form: its lasting number, flags, parent and fields. The
// fields' flags and values are packed side by side (a number, a real
// number's bits, or the place of a text in the copy's texts), so that a
// copy costs little more in memory than in the file; a Field object is made
// only for a field handed out by pointer, and kept while the copy lives.
//
// A loaded copy keeps its saved values as the file held them until one of
// its fields is first reached, and a save of a copy never reached writes
// them back as they came: opening a return costs little more than reading
// it, however many copies it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/module/TaxFormCopy.h"
#include "outside/formkit/Field.h"
#include "outside/formkit/FormDef.h"

class CFormManager;

namespace formkit {

class Manager;
struct CopyRecord;

// What a saved value of a field must be to be kept packed (see
// FormCopy::Pack), drawn from the field's definition once per module.
struct PackRule {
    int32_t type = 0;
    int32_t storage = 0;    // a ValueStorage
    uint32_t ownFlags = 0;  // the definition's flags but the saved ones
    int64_t low = 0;        // the numbers an entry keeps as they are given
    int64_t high = 0;
    double lowReal = 0.0;
    double highReal = 0.0;
    int64_t calcLow = 0;  // the same for the calculation's values
    int64_t calcHigh = 0;
    double calcLowReal = 0.0;
    double calcHighReal = 0.0;
    int64_t initial = 0;  // a new field's number
};
PackRule PackRuleOf(const FieldDef& def);

// The common case of a PackRule in 16 bytes, so that the rules of a form
// lie in a few cache lines and a copy's check takes few steps a value: a
// value it takes is one the full rule takes too, and anything else (a
// real, a number beyond 32 bits or out of the narrower range, flags of the
// definition beyond 16 bits) is left to the full rule.
struct CheckRule {
    // What a value's type and flags words are to hold, as they follow its
    // id: the field's type, then the flags it takes (its own, at most 16
    // bits) but the saved ones; above them, how the value is read. 0 always
    // asks the full rule.
    uint64_t sig = 0;
    int32_t low = 0;    // the numbers both an entry and the calculation keep: low ..
    uint32_t span = 0;  // .. low + span
};
static_assert(sizeof(CheckRule) == 16);
constexpr uint64_t CHECK_NUMBER = uint64_t{1} << 63;
constexpr uint64_t CHECK_TEXT = uint64_t{1} << 62;
CheckRule CheckRuleOf(const PackRule& rule);

// A parent is held by name (its manager, form and copy number) and looked
// up when asked for, so that a deleted parent never leaves a dangling pointer.
struct ParentLink {
    CFormManager* manager = nullptr;
    uint16_t form = 0;
    uint16_t number = 0;
};

// A parent named by saved data, resolved when the load finishes.
struct PendingParent {
    uint8_t kind = 0;  // PARENT_ value
    std::string form;
    uint16_t number = 0;
};

class FormCopy final : public CTaxFormCopy {
public:
    FormCopy(Manager& owner, uint16_t formId, uint16_t number);
    FormCopy(const FormCopy&) = delete;
    FormCopy& operator=(const FormCopy&) = delete;
    ~FormCopy();

    // CTaxFormCopy.
    uint16_t GetFormId() override { return m_formId; }
    uint16_t GetCopyNumber() override { return m_number; }
    uint16_t GetCopyIndex() override;
    CTaxFormCopy* GetParentCopy() override;
    void SetParentCopy(CTaxFormCopy* parent) override;
    uint32_t GetDataSize() override;
    uint32_t SaveData(uint8_t* buffer, uint32_t size) override;
    int32_t LoadData(const TaxBlock& data) override;
    int32_t LoadLastingData(const TaxBlock& data) override;
    int32_t TestFlags(uint32_t mask) override { return (m_flags & mask) != 0; }
    void SetFlags(uint32_t mask, int32_t on) override;
    CTaxField* GetField(uint16_t fieldId) override;
    void GetCopyName(char* buffer, int32_t size) override;
    void Calculate() override;
    void SelectInGroup(uint16_t fieldId, int32_t on) override;
    int32_t IsInGroup(uint16_t fieldId) override;
    CFormManager* GetFormManager() override;

    // The engine and the module's calculations.
    Manager& Owner() const { return *m_owner; }
    const FormDef& Def() const { return *m_def; }
    uint16_t FormId() const { return m_formId; }
    uint16_t Number() const { return m_number; }
    void SetNumber(uint16_t number) { m_number = number; }
    // The copy lives in its manager's room for loaded copies (see CopyDelete).
    void MarkInRoom() { m_inRoom = true; }
    bool InRoom() const { return m_inRoom; }
    uint32_t Flags() const { return m_flags; }
    bool Has(uint32_t mask) const { return (m_flags & mask) != 0; }
    uint16_t FieldCount() const { return static_cast<uint16_t>(m_def->fields.size()); }
    // The field's object, made on first use; null for an id the form lacks.
    Field* At(uint16_t fieldId) const;
    // TRUE when a field of the id has any flag of the mask.
    bool FieldHas(uint16_t fieldId, uint32_t mask) const;
    // A field by code name and index; null when the form has none.
    Field* Find(std::string_view name, uint16_t index = 0) const;
    // Shorthands for calculations: the value of a named field, 0 or empty when missing.
    int64_t Money(std::string_view name, uint16_t index = 0) const;
    bool On(std::string_view name, uint16_t index = 0) const;
    int32_t Int(std::string_view name, uint16_t index = 0) const;
    std::string Text(std::string_view name, uint16_t index = 0) const;
    // Stores a computed value into a named field (see Field::Calc).
    void Calc(std::string_view name, int64_t value, uint16_t index = 0);
    void CalcText(std::string_view name, std::string text, uint16_t index = 0);
    // Selects the member of a radio group without recalculating.
    void Select(uint16_t fieldId);

    const ParentLink& Parent() const { return m_parent; }
    void SetParent(const ParentLink& link) { m_parent = link; }
    // TRUE when the copy's parent is the given copy.
    bool HasParent(CTaxFormCopy* parent) const;
    // The parent the saved data named, until the load finishes; null for none.
    const PendingParent* Pending() const { return m_pending.get(); }
    // A pending parent of kind 0 is none.
    void SetPending(PendingParent pending);
    // Back to the values of a new copy.
    void Reset();

    // The copy's saved state.
    CopyRecord Record() const;
    // Puts back values saved under the current field ids.
    void Apply(const CopyRecord& record);

private:
    friend class Field;
    // The fields' storage, made on first use with the saved values put in.
    void Ready() const
    {
        if (!m_ready)
            Unpack();
    }
    void Unpack() const;
    uint32_t& FlagSlot(uint16_t fieldId) const
    {
        Ready();
        return m_storage->fieldFlags[fieldId - 1];
    }
    int64_t& ValueSlot(uint16_t fieldId) const
    {
        Ready();
        return m_storage->values[fieldId - 1];
    }
    std::string& TextSlot(int64_t slot) const { return m_storage->texts[static_cast<size_t>(slot - 1)]; }
    int32_t Load(const TaxBlock& data, bool lasting);
    // Keeps the saved values of the data packed when putting them into the
    // fields would give back exactly these bytes and leave nothing for the
    // calculation; the header goes into the record. Lasting data whose
    // flags are already those the fields take is kept where it lies. FALSE
    // leaves the copy as it was.
    bool Pack(const TaxBlock& data, bool lasting, CopyRecord& header);
    // Checks the packed values against the rules; FALSE when a value must
    // be put in at once. asTaken tells whether every flag word already
    // holds the flags its field takes.
    static bool CheckValues(const std::vector<CheckRule>& quick, const std::vector<PackRule>& rules,
                            const uint8_t* values, uint32_t size, uint16_t count, bool& asTaken);
    // The full check of one value at p: where the next begins (null when the
    // value is not kept packed), and the flags that differ from those the
    // field takes.
    struct Checked {
        const uint8_t* next = nullptr;
        uint32_t untaken = 0;
    };
    static Checked CheckValue(const PackRule& rule, const uint8_t* p, const uint8_t* end);
    // Puts into checked values the flags the fields take.
    static void TakeFlags(const std::vector<PackRule>& rules, uint8_t* values, uint32_t size, uint16_t count);
    // The copy's number, flags and parent as a save writes them.
    CopyRecord Header() const;
    // A new text slot holding the text; answers its number (from 1).
    int64_t NewText(std::string_view text);
    // A field's id when the form has it, else 0.
    uint16_t IdOf(std::string_view name, uint16_t index) const;

    Manager* m_owner;
    const FormDef* m_def;
    uint16_t m_formId;
    uint16_t m_number;
    uint32_t m_flags = 0;
    ParentLink m_parent;
    // Held apart, so that a copy whose fields were never reached (most of a
    // loaded return) is a small block of its own.
    std::unique_ptr<PendingParent> m_pending;
    struct Storage {
        std::vector<uint32_t> fieldFlags;  // by field id - 1
        std::vector<int64_t> values;       // by field id - 1
        // Texts of the text fields that ever held one, reserved once for all
        // of the form's text fields so that a text never moves.
        std::vector<std::string> texts;
    };
    mutable std::unique_ptr<Storage> m_storage;  // made with the fields' first use
    mutable bool m_ready = false;                // the storage is made and filled
    bool m_inRoom = false;
    // The saved values not yet put in, as a copy's data holds them after its
    // header, with the flags each field takes. The bytes are the lasting
    // data itself or in the owner's room for packed values
    // (Manager::PackRoom); both live until the owner's return is cleared,
    // this copy with it.
    mutable const uint8_t* m_packed = nullptr;
    uint32_t m_packedSize = 0;
    uint16_t m_packedCount = 0;
    mutable std::unique_ptr<std::unique_ptr<Field>[]> m_handles;  // by field id - 1, made on first use
};

// Deletes a copy, or only ends it when it lives in its manager's room for
// loaded copies.
struct CopyDelete {
    void operator()(FormCopy* copy) const;
};
using CopyPtr = std::unique_ptr<FormCopy, CopyDelete>;

// Copy flags kept in the saved data.
constexpr uint32_t SAVED_COPY_FLAGS = 0x1 | 0x2 | 0x40 | 0x40000 | 0x80000 | 0x100000;

}  // namespace formkit

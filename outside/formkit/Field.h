// One field of a form copy: its value and flags, read and written through
// the CTaxField interface by the program and directly by the module's
// calculations. The value and flags live in the copy, packed (see
// FormCopy); a Field is only a name for them, made on the stack by the
// engine, or kept by the copy once handed out as a pointer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"
#include "outside/formkit/FormDef.h"

namespace formkit {

class FormCopy;

class Field final : public CTaxField {
public:
    Field(FormCopy& copy, uint16_t id);

    // CTaxField.
    uint16_t GetFieldId() override { return m_id; }
    uint16_t GetFieldIndex() override { return Def().index; }
    int32_t GetType() override { return Def().type; }
    CTaxFormCopy* GetFormCopy() override;
    int32_t TestFlags(uint32_t mask) override { return (Flags() & mask) != 0; }
    void SetFlags(uint32_t mask, int32_t on) override;
    void Changed() override;
    int32_t GetInteger() override;
    int64_t GetMoney() override;
    double GetDouble() override;
    int32_t GetCheck() override;
    int32_t GetDate() override;
    void GetText(char* buffer, int32_t size) override;
    void SetInteger(int32_t value) override;
    void SetMoney(int64_t cents) override;
    void SetDouble(double value) override;
    void SetCheck(int32_t value) override;
    void SetDate(int32_t dayCount) override;
    void SetText(const char* text) override;
    int32_t GetIntegerMin() override { return Def().intMin; }
    int32_t GetIntegerMax() override { return Def().intMax; }
    int64_t GetMoneyMin() override { return Def().moneyMin; }
    int64_t GetMoneyMax() override { return Def().moneyMax; }
    double GetDoubleMin() override { return Def().doubleMin; }
    double GetDoubleMax() override { return Def().doubleMax; }
    int32_t GetListSelection() override;
    int32_t GetListCount() override { return static_cast<int32_t>(Def().list.size()); }
    void GetListValueText(int32_t entry, char* buffer, int32_t size) override;
    void GetListItemText(int32_t entry, char* buffer, int32_t size) override;
    void SetListSelection(int32_t entry) override;

    // The engine and the module's calculations.
    const FieldDef& Def() const;
    FormCopy& Copy() const { return *m_copy; }
    uint16_t Id() const { return m_id; }
    uint32_t Flags() const;
    bool Has(uint32_t mask) const { return (Flags() & mask) != 0; }
    int64_t Number() const;  // cents, integer, check, day count or list entry; 0 for other types
    double Real() const;     // 0 but for a real number
    const std::string& Str() const;  // empty but for a text
    // The value as a module reads it.
    int64_t Money() const;
    int32_t Int() const;
    bool On() const { return Number() != 0; }
    std::string Text() const;
    // Stores a computed value, unless the user has overridden the field.
    void Calc(int64_t value);  // cents for money; the number of a check, integer or date
    void CalcOn(bool on) { Calc(on ? 1 : 0); }
    void CalcReal(double value);
    void CalcText(std::string text);
    // Fills a field the user may change with a value of the return, while
    // the user has not entered, imported or overridden one.
    void Default(int64_t value);
    void DefaultText(std::string text);
    // An entered value as the program would store it (tests, imports).
    void Enter(std::string_view text);
    // Back to the value and flags a new copy starts with.
    void Reset();
    // True when the field holds nothing a save must keep.
    bool IsDefault() const;
    // Puts back a saved state (of a return, another version or last year's
    // return); the value is cut to the field's type, and an entry (a value
    // with any of the user's marks) is held to its limits. A value without
    // them is the calculation's, which the limits of an entry do not bound:
    // held to them, a return would open with results it did not save.
    // FALSE when the value had to be changed to fit the field (held to its
    // limits, a text cut, a list item that is not there).
    bool Restore(uint32_t flags, int64_t number, double real, std::string_view text);
    // Holds the value to the field's limits.
    void KeepToLimits();

private:
    int64_t GetNumberAs() const;
    bool Locked() const { return (Flags() & FF_OVERRIDDEN) != 0; }
    int32_t Type() const { return Def().type; }
    uint32_t& FlagsRef() const;
    void SetNumber(int64_t value) const;
    void SetReal(double value) const;
    void StoreText(std::string_view text) const;
    void ClearValue() const;

    FormCopy* m_copy;
    uint16_t m_id;
};

// Longest text a field keeps.
constexpr size_t FIELD_TEXT_MAX = 255;

// The flags of a field that a save keeps: the user's marks.
constexpr uint32_t SAVED_FIELD_FLAGS = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;

// The field's own flags with the user's marks of saved flags: what a field
// takes of the flags it is given back.
uint32_t RestoredFlags(const FieldDef& def, uint32_t savedFlags);
// TRUE when a value of these flags is an entry, which its field's limits bound.
bool HeldToLimits(uint32_t flags);
// The number or real number a field of the definition keeps when given this
// one back with these flags (cut to its type; an entry held to its limits).
int64_t RestoredNumber(const FieldDef& def, int64_t number, uint32_t flags);
double RestoredReal(const FieldDef& def, double real, uint32_t flags);

}  // namespace formkit

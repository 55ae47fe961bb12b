// One field of a form copy, as a form-manager library hands it out. The
// library owns the object; the program never deletes it.
#pragma once

#include <cstdint>

class CTaxFormCopy;

class CTaxField {
public:
    virtual uint16_t GetFieldId() = 0;
    // Place among the fields of the same code name on the form, from 0.
    virtual uint16_t GetFieldIndex() = 0;
    virtual int32_t GetType() = 0;  // FT_ value
    virtual CTaxFormCopy* GetFormCopy() = 0;
    // TRUE when any flag of the mask is set.
    virtual int32_t TestFlags(uint32_t mask) = 0;
    virtual void SetFlags(uint32_t mask, int32_t on) = 0;
    // After any stored change or flag change; the library recalculates.
    virtual void Changed() = 0;

    virtual int32_t GetInteger() = 0;
    virtual int64_t GetMoney() = 0;  // cents
    virtual double GetDouble() = 0;
    virtual int32_t GetCheck() = 0;
    virtual int32_t GetDate() = 0;  // CTaxDate day count, 0 = no date
    // The value as text (every type has one), cut to fit the buffer.
    virtual void GetText(char* buffer, int32_t size) = 0;

    virtual void SetInteger(int32_t value) = 0;
    virtual void SetMoney(int64_t cents) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetCheck(int32_t value) = 0;
    virtual void SetDate(int32_t dayCount) = 0;
    // Reads the text according to the field's type.
    virtual void SetText(const char* text) = 0;

    virtual int32_t GetIntegerMin() = 0;
    virtual int32_t GetIntegerMax() = 0;
    virtual int64_t GetMoneyMin() = 0;
    virtual int64_t GetMoneyMax() = 0;
    virtual double GetDoubleMin() = 0;
    virtual double GetDoubleMax() = 0;

    // Lists: entries count from 0; a negative selection is none.
    virtual int32_t GetListSelection() = 0;
    virtual int32_t GetListCount() = 0;
    // The text shown in the form for the entry.
    virtual void GetListValueText(int32_t entry, char* buffer, int32_t size) = 0;
    // The text offered in the drop-down list for the entry.
    virtual void GetListItemText(int32_t entry, char* buffer, int32_t size) = 0;
    virtual void SetListSelection(int32_t entry) = 0;

protected:
    ~CTaxField() = default;
};

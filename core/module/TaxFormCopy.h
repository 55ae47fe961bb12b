// One copy of a form in the open return, as a form-manager library hands it
// out. The library owns the object; the program never deletes it.
#pragma once

#include <cstdint>

#include "core/module/TaxBlock.h"

class CFormManager;
class CTaxField;

// Buffer size of CTaxFormCopy::GetCopyName.
constexpr int32_t COPY_NAME_SIZE = 256;

class CTaxFormCopy {
public:
    virtual uint16_t GetFormId() = 0;
    // The copy's lasting name among the copies of its form, from 1.
    virtual uint16_t GetCopyNumber() = 0;
    // Place among the form's current copies, from 1.
    virtual uint16_t GetCopyIndex() = 0;
    virtual CTaxFormCopy* GetParentCopy() = 0;
    virtual void SetParentCopy(CTaxFormCopy* parent) = 0;

    // The copy's saved data: its size, the data written into a buffer of at
    // least that size, and the data read back (FALSE when it is damaged; the
    // copy is then left empty).
    virtual uint32_t GetDataSize() = 0;
    virtual uint32_t SaveData(uint8_t* buffer, uint32_t size) = 0;
    virtual int32_t LoadData(const TaxBlock& data) = 0;
    // LoadData of bytes the program keeps unchanged, at the same address,
    // until it next calls ClearReturn, NewReturn or Release of the copy's
    // manager: the copy may go on reading them there in place of a copy of
    // its own. A library that keeps nothing reads them as LoadData.
    virtual int32_t LoadLastingData(const TaxBlock& data) { return LoadData(data); }

    // TRUE when any flag of the mask is set.
    virtual int32_t TestFlags(uint32_t mask) = 0;
    virtual void SetFlags(uint32_t mask, int32_t on) = 0;

    virtual CTaxField* GetField(uint16_t fieldId) = 0;
    // Display name of the copy (an employer, a business), empty when it has none.
    virtual void GetCopyName(char* buffer, int32_t size) = 0;
    virtual void Calculate() = 0;

    // Radio groups: selecting a member clears the others of its group.
    virtual void SelectInGroup(uint16_t fieldId, int32_t on) = 0;
    // The field's group number (above 0), or 0 when it belongs to none.
    virtual int32_t IsInGroup(uint16_t fieldId) = 0;

    virtual CFormManager* GetFormManager() = 0;

protected:
    ~CTaxFormCopy() = default;
};

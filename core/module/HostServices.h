// The call-back object that the program hands to every outside library. The
// libraries call it; the program implements it (CHostServices). Every
// operation runs on the user-interface thread, inside the library call that
// asks for it.
#pragma once

#include <cstdint>

class CFormManager;
class CTaxField;

class CHostServicesBase {
public:
    // The field's supporting-detail list record in the open return: its
    // length (0 when there is none) and the record copied whole into a
    // buffer of that length (FALSE when absent).
    virtual uint32_t GetDetailListLength(CTaxField* field) = 0;
    virtual int32_t ReadDetailList(CTaxField* field, uint8_t* buffer) = 0;
    // The same for the field's supporting-detail note record.
    virtual uint32_t GetDetailNoteLength(CTaxField* field) = 0;
    virtual int32_t ReadDetailNote(CTaxField* field, uint8_t* buffer) = 0;
    // No use in this system.
    virtual int32_t Unused4() = 0;
    virtual int32_t Unused5() = 0;
    virtual int32_t Query6() = 0;  // always FALSE
    virtual int32_t Query7() = 0;  // always TRUE
    virtual int32_t Query8() = 0;  // always FALSE
    virtual CFormManager* GetFederalFormManager() = 0;
    // The loaded module with that id, ignoring case; null when none.
    virtual CFormManager* GetModuleFormManager(const char* moduleId) = 0;
    // The application's instance and main window, as opaque handle values
    // (0 while there is no main window).
    virtual uintptr_t GetInstanceHandle() = 0;
    virtual uintptr_t GetMainWindow() = 0;

protected:
    ~CHostServicesBase() = default;
};

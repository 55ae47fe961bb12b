// The program's side of the call-back interface: the one object, handed to
// every outside library, through which the libraries read supporting
// details of the open return and reach other modules' form managers.
#pragma once

#include <cstdint>

#include "core/module/HostServices.h"
#include "platform/base/CString.h"

class CTaxModuleList;

class CHostServices final : public CHostServicesBase {
public:
    // Constant-initialised with the module list, so that libraries loaded at
    // any time of start-up find it.
    explicit constexpr CHostServices(CTaxModuleList* modules) : m_pModuleList(modules) {}
    CHostServices(const CHostServices&) = delete;
    CHostServices& operator=(const CHostServices&) = delete;

    uint32_t GetDetailListLength(CTaxField* field) override;
    int32_t ReadDetailList(CTaxField* field, uint8_t* buffer) override;
    uint32_t GetDetailNoteLength(CTaxField* field) override;
    int32_t ReadDetailNote(CTaxField* field, uint8_t* buffer) override;
    int32_t Unused4() override { return 0; }
    int32_t Unused5() override { return 0; }
    int32_t Query6() override { return 0; }
    int32_t Query7() override { return 1; }
    int32_t Query8() override { return 0; }
    CFormManager* GetFederalFormManager() override;
    CFormManager* GetModuleFormManager(const char* moduleId) override;
    uintptr_t GetInstanceHandle() override { return m_instance; }
    uintptr_t GetMainWindow() override { return m_mainWindow; }

    // The shell tells which handles to give out: the application's instance
    // at start-up, the main window once it exists (0 again when it is gone).
    void SetInstanceHandle(uintptr_t instance) { m_instance = instance; }
    void SetMainWindow(uintptr_t window) { m_mainWindow = window; }

    CTaxModuleList* GetModuleList() const { return m_pModuleList; }

private:
    CTaxModuleList* m_pModuleList;
    uintptr_t m_instance = 0;
    uintptr_t m_mainWindow = 0;
};

extern CHostServices theHostServices;

// The supporting-detail record names of a field: "DL_..." for the list,
// "DN_..." for the note, from the module id, form name, copy number, field
// name and the field's index among fields of that name. Empty when the
// field has no copy or form manager.
CString DetailListRecordName(CTaxField* field);
CString DetailNoteRecordName(CTaxField* field);

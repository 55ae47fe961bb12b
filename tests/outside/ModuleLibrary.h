// Loads a module's two libraries from the build's program folder as the
// program's loader will: dlopen, the interface version, the factory,
// Initialize, the host services; and unloads them in the program's order.
#pragma once

#include <dlfcn.h>

#include <algorithm>

#include <cstdint>
#include <string>

#include "core/module/FormManager.h"
#include "core/module/HostServices.h"
#include "core/module/ModuleExports.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

// Host services for tests: supporting details of one field, and the
// federal and state managers the libraries ask for.
class TestHost final : public CHostServicesBase {
public:
    // The three detail members are read at call time, so a test may set or change them after Load
    // has passed the host on. A field matches by pointer identity with detailField.
    uint32_t GetDetailListLength(CTaxField* field) override
    {
        return field == detailField ? static_cast<uint32_t>(detailList.size()) : 0;
    }
    int32_t ReadDetailList(CTaxField* field, uint8_t* buffer) override
    {
        // Returning 0 leaves the buffer untouched. Otherwise exactly detailList.size() bytes are
        // copied with no terminator, so the buffer must hold what GetDetailListLength reports for
        // the same field.
        if (field != detailField || detailList.empty())
            return 0;
        std::copy(detailList.begin(), detailList.end(), buffer);
        return 1;
    }
    uint32_t GetDetailNoteLength(CTaxField* field) override
    {
        return field == detailField ? static_cast<uint32_t>(detailNote.size()) : 0;
    }
    int32_t ReadDetailNote(CTaxField* field, uint8_t* buffer) override
    {
        if (field != detailField || detailNote.empty())
            return 0;
        std::copy(detailNote.begin(), detailNote.end(), buffer);
        return 1;
    }
    int32_t Unused4() override { return 0; }
    int32_t Unused5() override { return 0; }
    int32_t Query6() override { return 0; }
    int32_t Query7() override { return 1; }
    int32_t Query8() override { return 0; }
    CFormManager* GetFederalFormManager() override { return federal; }
    CFormManager* GetModuleFormManager(const char*) override { return nullptr; }
    uintptr_t GetInstanceHandle() override { return 0; }
    uintptr_t GetMainWindow() override { return 0; }

    CFormManager* federal = nullptr;
    CTaxField* detailField = nullptr;
    std::string detailList;
    std::string detailNote;
};

// Owns the two library handles and the two managers made from them. Load expects nothing to be
// loaded, because it assigns the handles without closing earlier ones.
class ModuleLibrary {
public:
    // prefix: "FED" or the state id. FALSE from Load leaves nothing loaded.
    bool Load(const std::string& prefix, CHostServicesBase* host, CFormManager* federal = nullptr)
    {
        const std::string folder = VELTRA_MODULE_DIR;
        // RTLD_NOW makes an unresolved symbol fail here rather than at a later call. RTLD_LOCAL
        // keeps the symbols of each library out of the lookup of others, so several modules may
        // export the same names.
        m_calc = dlopen((folder + "/" + prefix + "CALC.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        m_print = dlopen((folder + "/" + prefix + "PRINT.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        // Both handles are tested before either version, so dlsym gets a real handle. Unload copes
        // with one library open and the other null.
        if (!m_calc || !m_print || !VersionOk(m_calc) || !VersionOk(m_print)) {
            Unload();
            return false;
        }
        auto createForms = reinterpret_cast<CreateFormManagerFn>(dlsym(m_calc, EXPORT_CREATE_FORM_MANAGER));
        auto createPrinter = reinterpret_cast<CreatePrintManagerFn>(dlsym(m_print, EXPORT_CREATE_PRINT_MANAGER));
        // A missing export or a factory that returns null both end as null forms and share the
        // failure path below.
        forms = createForms ? createForms() : nullptr;
        if (!forms || !forms->Initialize()) {
            Unload();
            return false;
        }
        // The form manager has its host and federal manager before the print manager is created
        // and is handed it.
        forms->SetHostServices(host);
        if (federal)
            forms->SetFederalManager(federal);
        printer = createPrinter ? createPrinter() : nullptr;
        if (!printer || !printer->Initialize()) {
            Unload();
            return false;
        }
        printer->SetFormManager(forms);
        if (federal)
            printer->SetFederalManager(federal);
        printer->SetHostServices(host);
        return true;
    }

    void Unload()
    {
        // The printer was given the form manager, so it goes first. Both managers are released
        // before dlclose, because the code of their Release lives in the libraries.
        if (printer)
            printer->Release();
        printer = nullptr;
        if (forms)
            forms->Release();
        forms = nullptr;
        if (m_print)
            dlclose(m_print);
        if (m_calc)
            dlclose(m_calc);
        // Cleared pointers make a second Unload do nothing, which the destructor relies on after a
        // failed Load or an explicit Unload.
        m_print = m_calc = nullptr;
    }

    ~ModuleLibrary() { Unload(); }

    static uint32_t VersionOf(void* library)
    {
        // A library without the version export reports 0, which VersionOk then compares like any
        // other version.
        auto version = reinterpret_cast<TaxModuleInterfaceVersionFn>(dlsym(library, EXPORT_INTERFACE_VERSION));
        return version ? version() : 0;
    }

    CFormManager* forms = nullptr;
    CPrintManager* printer = nullptr;

private:
    static bool VersionOk(void* library) { return VersionOf(library) == TAX_MODULE_INTERFACE_VERSION; }

    void* m_calc = nullptr;
    void* m_print = nullptr;
};

// The loaded tax modules, federal first and then the states in load order,
// reached by position from 1, by id or by form manager. The one instance is
// theModuleList; it refers to the open return file.
#pragma once

#include <memory>
#include <vector>

#include "core/TaxModule.h"
#include "platform/base/Types.h"

class CDataFile;
class CFormManager;

// The profile section whose value names are the installed state modules.
constexpr const char* STATE_MODULES_SECTION = "BetaModules";

class CTaxModuleList {
public:
    // Constant-initialised, so that the list exists before any code of
    // static start-up can reach it.
    explicit constexpr CTaxModuleList(CDataFile* returnFile) : m_pReturnFile(returnFile) {}
    // Modules still loaded at exit are dropped without calls into their
    // libraries: by then the library and settings tables may be gone.
    // RemoveAll is the orderly way out.
    ~CTaxModuleList();
    CTaxModuleList(const CTaxModuleList&) = delete;
    CTaxModuleList& operator=(const CTaxModuleList&) = delete;

    // Loads the federal module, then the installed states. FALSE when the
    // federal module cannot be loaded.
    BOOL Init();
    // Loads the installed state modules not loaded yet; *added tells whether
    // any was. A state that fails to load is left out without a message.
    BOOL LoadStateModules(BOOL* added);
    // Unloads every module, the last loaded first, and empties the list.
    void RemoveAll();

    // Takes every module out of the return and clears its data, the states
    // before the federal module they are attached to.
    void ResetModules();
    // A new empty return: the federal module in it, every state out.
    BOOL NewReturn();

    int GetCount() const { return static_cast<int>(m_modules.size()); }
    WORD CountInReturn() const;
    // Position 1 is the federal module; null for 0 or past the end.
    CTaxModule* GetModule(WORD position) const;
    // The n-th module (from 1) among those in the return, in list order.
    CTaxModule* GetModuleInReturn(WORD n) const;
    // Ids compare ignoring case.
    CTaxModule* FindByName(const char* moduleId) const;
    // The 1-based position of the module with that id; 0 when none has it.
    WORD IndexOfName(const char* moduleId) const;
    CTaxModule* FindByFormManager(const CFormManager* manager) const;

    CTaxModule* GetFederalModule() const { return m_pFederal; }
    CDataFile* GetReturnFile() const { return m_pReturnFile; }

private:
    CTaxModule* m_pFederal = nullptr;
    CDataFile* m_pReturnFile = nullptr;
    std::vector<std::unique_ptr<CTaxModule>> m_modules;
};

extern CTaxModuleList theModuleList;

// One tax module: the federal module or one state. It loads and holds its
// form-manager library, its print-manager library and its module data file,
// all from the program folder, and keeps the module's place in the open
// return.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/DataFileReader.h"
#include "platform/base/CString.h"
#include "platform/base/Library.h"
#include "platform/base/Types.h"

class CFormManager;
class CPrintManager;
class CTaxField;
class CTaxFormCopy;
class CTaxModuleList;

// The id of the federal module.
constexpr const char* FEDERAL_MODULE_ID = "FEDERAL";

// A module id becomes part of library and data file names, so only 1 to 8
// letters and digits are accepted.
BOOL IsValidModuleId(const char* id);

class CTaxModule {
public:
    CTaxModule() = default;
    ~CTaxModule();
    CTaxModule(const CTaxModule&) = delete;
    CTaxModule& operator=(const CTaxModule&) = delete;

    void SetOwner(CTaxModuleList* owner) { m_pOwner = owner; }
    CTaxModuleList* GetOwner() const { return m_pOwner; }

    // Loads the form manager, the data file and the print manager of the
    // module with that id (upper-cased; "FEDERAL" for the federal module).
    // A library must report the id it was loaded under. On any failure
    // everything taken so far is released and the answer is FALSE.
    BOOL Load(const char* moduleId);
    // Releases and frees everything, in the reverse order of loading; a
    // state still in the return is detached from the federal module and
    // cleared first. Safe to repeat.
    void Unload();

    // Federal: in the return with an empty return (the form manager's
    // answer). State: out of the return, detached and cleared; TRUE.
    BOOL ResetToEmpty();
    // Joins a state to the return or takes it out; nothing for the federal
    // module or when nothing changes. Rebuilds the state menus.
    void SetInReturn(BOOL in);
    // Into the return with no copies, a state unattached, for a load to
    // fill: the empty return ResetToEmpty or SetInReturn starts would be
    // calculated only to be dropped. A state rebuilds the state menus.
    void EnterReturnForLoad();

    // Keeps the bytes that copies of a load were handed by LoadLastingData
    // until the form manager's return is next cleared, started anew or
    // released, as that call promises.
    void KeepLoadedBytes(const std::shared_ptr<const BYTE[]>& bytes);

    // Deletes the copy with every supporting-detail record of it.
    void DeleteFormCopy(CTaxFormCopy* copy);

    BOOL IsInReturn() const { return m_bInReturn; }
    CFormManager* GetFormManager() const { return m_pFormManager; }
    CPrintManager* GetPrintManager() const { return m_pPrintManager; }
    BOOL IsFederal() const;
    BOOL IsState() const;
    // "FEDERAL" or the state id; empty while not loaded.
    const CString& GetId() const { return m_strId; }
    // The form manager's version text: a date and a version.
    const CString& GetVersion() const { return m_strVersion; }
    // The module data file, open read-only while the module is loaded.
    CDataFileReader& GetDataFile() { return m_dataFile; }

    // Texts of the form manager; empty without one.
    void GetDisplayName(CString& name) const;
    void GetFormName(CString& name, WORD formId) const;
    void GetFieldName(CString& name, WORD formId, WORD fieldId) const;
    void GetFormTitle(CString& title, WORD formId) const;
    void GetFormDescription(CString& description, WORD formId) const;
    void GetCopyName(CString& name, CTaxFormCopy* copy) const;
    // Named values; 0 or empty without a form manager.
    int GetFlag(const char* valueName) const;
    int64_t GetAmount(const char* valueName) const;
    void GetText(CString& text, const char* valueName) const;

    // The number of places of a forms-explorer category (FC_ mask) and the
    // form at one place (from 1); 0 when none.
    WORD GetCategoryFormCount(UINT categoryMask) const;
    WORD GetCategoryForm(UINT categoryMask, WORD place) const;

    // The supporting-form list of a field of a copy: every existing copy of
    // each linked form that belongs to the link, and for a link below its
    // copy limit one entry for a new copy (copy number 0).
    WORD CountLinkedCopies(CTaxFormCopy* copy, WORD fieldId) const;
    // The n-th entry (from 1); FALSE with every output 0 when there is none.
    BOOL FindLinkedCopy(CTaxFormCopy* copy, WORD fieldId, WORD n, WORD* formId, WORD* copyNumber,
                        WORD* linkWord3, BOOL* parentOnly) const;

    // TRUE when some field of some copy carries FF_OVERRIDDEN.
    BOOL HasFlaggedField() const;

private:
    struct LinkedEntry {
        WORD formId = 0;
        WORD copyNumber = 0;
        WORD linkWord3 = 0;
        BOOL parentOnly = FALSE;
    };
    friend class CTaxModuleList;
    // Out of the return with its data dropped; a state is detached from the
    // federal module first.
    void ClearFromReturn();
    // Walks the supporting-form list; stops at entry `stopAt` (from 1) when
    // it is not 0 and fills *found. Answers the entries walked.
    WORD WalkLinkedCopies(CTaxFormCopy* copy, WORD fieldId, WORD stopAt, LinkedEntry* found) const;
    CFormManager* FederalManager() const;

    CTaxModuleList* m_pOwner = nullptr;
    CFormManager* m_pFormManager = nullptr;
    CPrintManager* m_pPrintManager = nullptr;
    HMODULE m_hFormLibrary = nullptr;
    HMODULE m_hPrintLibrary = nullptr;
    CString m_strId;
    CString m_strVersion;
    CDataFileReader m_dataFile;
    BOOL m_bInReturn = FALSE;
    // Every owner of the lasting bytes of the loaded copies; let go only
    // after the form manager has dropped those copies.
    std::vector<std::shared_ptr<const BYTE[]>> m_loadedBytes;
};

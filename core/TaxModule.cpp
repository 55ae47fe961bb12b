/*
 * Runs one tax module: it loads the module's calculation and print libraries and its data file,
 * and passes questions about forms, fields and named values to the form manager that the first
 * library creates. Load builds these parts in a fixed order, and Unload takes down whatever exists
 * in reverse, so a load that fails halfway goes through Unload too. The federal module has to be
 * loaded first, because a state finds the federal manager through the owning list and is attached
 * to it or detached from it as it enters or leaves the return. Without a form manager the queries
 * answer empty text, 0 or FALSE.
 */
#include "core/TaxModule.h"

#include <vector>

#include "core/DataFile.h"
#include "core/module/FieldFlags.h"
#include "core/FileFolders.h"
#include "core/module/FormLinkRecord.h"
#include "core/module/FormManager.h"
#include "core/module/ModuleExports.h"
#include "core/ModuleLibrary.h"
#include "core/module/PrintManager.h"
#include "core/ProgramHostServices.h"
#include "core/StateMenus.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/Paths.h"

namespace {

// The federal module's libraries are FEDCALC and FEDPRINT; a state's are
// its id followed by CALC and PRINT.
constexpr const char* kFederalLibraryPrefix = "FED";

// Calls the given getter through a member pointer. The last byte is set to NUL afterwards, so a
// getter that fills the whole buffer still yields ended text. The manager is not tested here and
// must not be null.
CString FetchText(CFormManager* manager, void (CFormManager::*get)(char*, int32_t))
{
    char buffer[MODULE_TEXT_SIZE] = {};
    (manager->*get)(buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return CString(buffer);
}

bool IsAsciiLetterOrDigit(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

}  // namespace

// Takes one to eight ASCII letters or digits. Load builds file names from the id, so a dot or a
// slash must not pass. The length is tested inside the loop: a ninth character is refused at index
// 8 and nothing after it is read.
BOOL IsValidModuleId(const char* id)
{
    if (!id)
        return FALSE;
    int length = 0;
    for (; id[length]; ++length) {
        if (length >= 8 || !IsAsciiLetterOrDigit(id[length]))
            return FALSE;
    }
    return length > 0;
}

CTaxModule::~CTaxModule()
{
    Unload();
}

// Null when there is no owner or no federal module, and also when this module is the federal one,
// so that it never becomes its own federal manager. Callers have to test the result.
CFormManager* CTaxModule::FederalManager() const
{
    CTaxModule* federal = m_pOwner ? m_pOwner->GetFederalModule() : nullptr;
    return federal && federal != this ? federal->GetFormManager() : nullptr;
}

BOOL CTaxModule::Load(const char* moduleId)
{
    // The old module goes before the new id is looked at, so a refused id also leaves this object
    // unloaded.
    Unload();
    if (!IsValidModuleId(moduleId))
        return FALSE;
    CString id(moduleId);
    id.MakeUpper();
    const bool federal = id == FEDERAL_MODULE_ID;
    // "FED" would name the federal module's own libraries.
    if (!federal && id == kFederalLibraryPrefix)
        return FALSE;
    // A state cannot be loaded before the federal module, since both of its managers are given the
    // federal manager below.
    CFormManager* federalManager = federal ? nullptr : FederalManager();
    if (!federal && !federalManager)
        return FALSE;

    const CString folder = GetProgramDirectory();
    const CString prefix = federal ? CString(kFederalLibraryPrefix) : id;

    // Each library is held by one reference of its own, taken here and
    // given back by Unload, even when another module loaded it before.
    m_hFormLibrary = LoadModuleLibrary(folder + prefix + "CALC.so");
    if (!m_hFormLibrary)
        return FALSE;
    auto createFormManager = reinterpret_cast<CreateFormManagerFn>(
        GetProcAddress(m_hFormLibrary, EXPORT_CREATE_FORM_MANAGER));
    m_pFormManager = createFormManager ? createFormManager() : nullptr;
    // Unload also releases a manager that was created but failed to initialize.
    if (!m_pFormManager || !m_pFormManager->Initialize()) {
        Unload();
        return FALSE;
    }
    m_pFormManager->SetHostServices(&theHostServices);

    // The data file is named after the id itself, not the library prefix, so the federal module's
    // file does not begin with the "FED" its libraries use.
    const CString dataPath = ResolveFileNoCase(folder, id + ".DAT");
    if (dataPath.IsEmpty() || m_dataFile.Open(dataPath, CDataFileReader::kReadFlags) != DATAFILE_OK) {
        Unload();
        return FALSE;
    }

    // The id becomes part of record and file names: the library must be the
    // module it was loaded as.
    m_strId = FetchText(m_pFormManager, &CFormManager::GetModuleId);
    m_strVersion = FetchText(m_pFormManager, &CFormManager::GetModuleVersion);
    // The id was put in upper case above, so the library has to report its own in upper case to
    // match. Its federal flag must agree with the requested id as well.
    if (m_strId != id || (m_pFormManager->IsFederal() != 0) != federal) {
        Unload();
        return FALSE;
    }

    // The federal module starts with an empty return at once. A state gets none here and stays out
    // until SetInReturn or EnterReturnForLoad.
    if (federal) {
        if (!m_pFormManager->NewReturn()) {
            Unload();
            return FALSE;
        }
    } else {
        m_pFormManager->SetFederalManager(federalManager);
    }

    // The print library comes last because its manager is handed the finished form manager.
    m_hPrintLibrary = LoadModuleLibrary(folder + prefix + "PRINT.so");
    if (!m_hPrintLibrary) {
        Unload();
        return FALSE;
    }
    auto createPrintManager = reinterpret_cast<CreatePrintManagerFn>(
        GetProcAddress(m_hPrintLibrary, EXPORT_CREATE_PRINT_MANAGER));
    m_pPrintManager = createPrintManager ? createPrintManager() : nullptr;
    if (!m_pPrintManager || !m_pPrintManager->Initialize()) {
        Unload();
        return FALSE;
    }
    m_pPrintManager->SetFormManager(m_pFormManager);
    if (!federal)
        m_pPrintManager->SetFederalManager(federalManager);
    m_pPrintManager->SetHostServices(&theHostServices);
    return TRUE;
}

// Takes the module out of the return but keeps it loaded. A state is detached first, so the
// federal manager no longer has it attached while its data is cleared. The loaded bytes are let go
// only after ClearReturn has run.
void CTaxModule::ClearFromReturn()
{
    m_bInReturn = FALSE;
    if (!m_pFormManager)
        return;
    if (!IsFederal()) {
        if (CFormManager* federal = FederalManager())
            federal->DetachStateManager(m_pFormManager);
    }
    m_pFormManager->ClearReturn();
    m_loadedBytes.clear();
}

// Shares ownership of a loaded block, so it lives at least until the return is cleared or
// restarted. Only the newest entry is compared: A, A, B is kept as A, B, while A, B, A holds A
// twice, which costs just one more reference.
void CTaxModule::KeepLoadedBytes(const std::shared_ptr<const BYTE[]>& bytes)
{
    if (bytes && (m_loadedBytes.empty() || m_loadedBytes.back() != bytes))
        m_loadedBytes.push_back(bytes);
}

// Works from any stage of a partial load and may be called repeatedly, since each part is tested
// before it is released and its pointer is nulled afterwards.
void CTaxModule::Unload()
{
    // The federal manager must not keep pointing into a state being let go.
    if (m_bInReturn && m_pFormManager && !IsFederal())
        ClearFromReturn();
    m_bInReturn = FALSE;
    // Each manager is released before its library is freed, because its code lives in that
    // library. The print manager goes before the form manager it was given.
    if (m_pPrintManager) {
        m_pPrintManager->Release();
        m_pPrintManager = nullptr;
    }
    if (m_hPrintLibrary) {
        FreeLibrary(m_hPrintLibrary);
        m_hPrintLibrary = nullptr;
    }
    if (m_dataFile.IsOpen())
        m_dataFile.Close(TRUE);
    if (m_pFormManager) {
        m_pFormManager->Release();
        m_pFormManager = nullptr;
    }
    m_loadedBytes.clear();
    if (m_hFormLibrary) {
        FreeLibrary(m_hFormLibrary);
        m_hFormLibrary = nullptr;
    }
    m_strId.Empty();
    m_strVersion.Empty();
}

BOOL CTaxModule::IsFederal() const
{
    return m_pFormManager && m_pFormManager->IsFederal() ? TRUE : FALSE;
}

// Asked of the manager separately, not derived from IsFederal: an unloaded module answers FALSE to
// both.
BOOL CTaxModule::IsState() const
{
    return m_pFormManager && m_pFormManager->IsStateModule() ? TRUE : FALSE;
}

// The federal module always belongs to the return, so it is restarted and stays in even if
// NewReturn fails; the answer then is FALSE. A state is simply taken out. The state menus are not
// rebuilt here, unlike in SetInReturn.
BOOL CTaxModule::ResetToEmpty()
{
    if (!m_pFormManager)
        return FALSE;
    if (IsFederal()) {
        m_bInReturn = TRUE;
        const BOOL started = m_pFormManager->NewReturn() ? TRUE : FALSE;
        m_loadedBytes.clear();
        return started;
    }
    ClearFromReturn();
    return TRUE;
}

void CTaxModule::SetInReturn(BOOL in)
{
    in = in ? TRUE : FALSE;
    if (!m_pFormManager || IsFederal() || in == m_bInReturn)
        return;
    if (in) {
        // A state whose return could not be started stays out, unattached.
        const BOOL started = m_pFormManager->NewReturn() ? TRUE : FALSE;
        // Whatever was loaded before is dropped whether or not the new return started.
        m_loadedBytes.clear();
        // The state is attached only once its own return has started.
        if (started) {
            m_bInReturn = TRUE;
            if (CFormManager* federal = FederalManager())
                federal->AttachStateManager(m_pFormManager);
        }
    } else {
        ClearFromReturn();
    }
    RebuildStateMenus();
}

// Prepares the module to receive records from a file: its data is emptied with ClearReturn where
// SetInReturn would start a new return. A state may still be attached from the return before, so
// it is detached first, and this method does not attach it again.
void CTaxModule::EnterReturnForLoad()
{
    if (!m_pFormManager)
        return;
    const BOOL state = !IsFederal();
    if (state) {
        if (CFormManager* federal = FederalManager())
            federal->DetachStateManager(m_pFormManager);
    }
    m_pFormManager->ClearReturn();
    m_loadedBytes.clear();
    m_bInReturn = TRUE;
    if (state)
        RebuildStateMenus();
}

// Removes the copy's records from the return file and then the copy itself. The record names are
// built from the copy's form and number, so the copy has to go last. Without a return file only
// the copy is deleted.
void CTaxModule::DeleteFormCopy(CTaxFormCopy* copy)
{
    if (!m_pFormManager || !copy)
        return;
    CDataFile* file = m_pOwner ? m_pOwner->GetReturnFile() : nullptr;
    if (file) {
        CString formName;
        GetFormName(formName, copy->GetFormId());
        // The trailing "_" keeps copy 100 from taking the records of copy 1000.
        CString list, note;
        // The number is padded to at least three digits: copy 7 gives "007_" and copy 1000 gives
        // "1000_".
        list.Format("DL_%s_%s_%03u_", m_strId.c_str(), formName.c_str(),
                    static_cast<unsigned>(copy->GetCopyNumber()));
        note.Format("DN_%s_%s_%03u_", m_strId.c_str(), formName.c_str(),
                    static_cast<unsigned>(copy->GetCopyNumber()));
        file->DeleteRecordsIf([&](std::string_view name) {
            return StartsWithNoCase(name, list.str()) || StartsWithNoCase(name, note.str());
        });
    }
    m_pFormManager->DeleteFormCopy(copy);
}

void CTaxModule::GetDisplayName(CString& name) const
{
    name = m_pFormManager ? FetchText(m_pFormManager, &CFormManager::GetModuleName) : CString();
}

// The buffer starts zeroed, so an unloaded module gives an empty name. The other text getters
// below work the same way.
void CTaxModule::GetFormName(CString& name, WORD formId) const
{
    char buffer[MODULE_TEXT_SIZE] = {};
    if (m_pFormManager)
        m_pFormManager->GetFormName(buffer, sizeof buffer, formId);
    buffer[sizeof buffer - 1] = '\0';
    name = buffer;
}

void CTaxModule::GetFieldName(CString& name, WORD formId, WORD fieldId) const
{
    char buffer[MODULE_TEXT_SIZE] = {};
    if (m_pFormManager)
        m_pFormManager->GetFieldName(buffer, sizeof buffer, formId, fieldId);
    buffer[sizeof buffer - 1] = '\0';
    name = buffer;
}

void CTaxModule::GetFormTitle(CString& title, WORD formId) const
{
    char buffer[FORM_TITLE_SIZE] = {};
    if (m_pFormManager)
        m_pFormManager->GetFormTitle(buffer, sizeof buffer, formId);
    buffer[sizeof buffer - 1] = '\0';
    title = buffer;
}

void CTaxModule::GetFormDescription(CString& description, WORD formId) const
{
    char buffer[FORM_DESCRIPTION_SIZE] = {};
    if (m_pFormManager)
        m_pFormManager->GetFormDescription(buffer, sizeof buffer, formId);
    buffer[sizeof buffer - 1] = '\0';
    description = buffer;
}

// Asks the copy itself, so this does not depend on the form manager; a null copy gives an empty
// name.
void CTaxModule::GetCopyName(CString& name, CTaxFormCopy* copy) const
{
    char buffer[COPY_NAME_SIZE] = {};
    if (copy)
        copy->GetCopyName(buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    name = buffer;
}

// An unloaded module or a null name gives 0, which a caller cannot tell from a value that is
// really 0. GetAmount does the same.
int CTaxModule::GetFlag(const char* valueName) const
{
    return m_pFormManager && valueName ? m_pFormManager->GetNamedFlag(valueName) : 0;
}

int64_t CTaxModule::GetAmount(const char* valueName) const
{
    return m_pFormManager && valueName ? m_pFormManager->GetNamedAmount(valueName) : 0;
}

void CTaxModule::GetText(CString& text, const char* valueName) const
{
    char buffer[NAMED_TEXT_SIZE] = {};
    if (m_pFormManager && valueName)
        m_pFormManager->GetNamedText(buffer, sizeof buffer, valueName);
    buffer[sizeof buffer - 1] = '\0';
    text = buffer;
}

// Answers the highest place found, not a tally: forms with places 1, 0, 3 and 2 give 3. The two
// agree as long as the places run from 1 without gaps or repeats.
WORD CTaxModule::GetCategoryFormCount(UINT categoryMask) const
{
    if (!m_pFormManager)
        return 0;
    WORD most = 0;
    const WORD forms = m_pFormManager->GetFormCount();
    // A WORD wraps to 0 after 65535. With that many forms the second test would always hold, so
    // the test for 0 is what ends the loop. The other WORD loops here do the same.
    for (WORD form = 1; form != 0 && form <= forms; ++form) {
        const WORD place = m_pFormManager->GetFormCategoryIndex(form, categoryMask);
        if (place > most)
            most = place;
    }
    return most;
}

// Gives the first form that holds the place, or 0 when none does; form ids start at 1.
WORD CTaxModule::GetCategoryForm(UINT categoryMask, WORD place) const
{
    // Place 0 is "not in the category", never a place of its own.
    if (!m_pFormManager || place == 0)
        return 0;
    const WORD forms = m_pFormManager->GetFormCount();
    for (WORD form = 1; form != 0 && form <= forms; ++form) {
        if (m_pFormManager->GetFormCategoryIndex(form, categoryMask) == place)
            return form;
    }
    return 0;
}

// Lists what a field links to: for each link its existing copies, then one entry with copy number
// 0 if another copy may still be added. With stopAt 0 it counts all entries; otherwise it stops at
// that entry, fills found and returns stopAt. A smaller result means the list ended first.
WORD CTaxModule::WalkLinkedCopies(CTaxFormCopy* copy, WORD fieldId, WORD stopAt, LinkedEntry* found) const
{
    if (!m_pFormManager || !copy)
        return 0;
    const WORD formId = copy->GetFormId();
    const WORD links = m_pFormManager->GetFormLinkCount(formId, fieldId);
    WORD entries = 0;
    // Answers true when the entry just counted is the one asked for.
    auto take = [&](WORD linkedForm, WORD copyNumber, const FormLinkRecord& link) {
        ++entries;
        // With stopAt 0 found is never touched, which is why CountLinkedCopies may pass null.
        if (stopAt == 0 || entries != stopAt)
            return false;
        found->formId = linkedForm;
        found->copyNumber = copyNumber;
        found->linkWord3 = link.handBack;
        found->parentOnly = link.parentOnly ? TRUE : FALSE;
        return true;
    };
    for (WORD n = 1; n != 0 && n <= links; ++n) {
        FormLinkRecord link = {};
        m_pFormManager->GetFormLink(&link, formId, fieldId, n);
        const WORD linkedForm = link.formId;
        const bool maxCopies =
            link.copyLimit == FLR_LIMIT_MAXCOPIES || link.copyLimit == FLR_LIMIT_MAXCOPIES_NONEW;
        // The two special limits stand for the linked form's own maximum; any other value is the
        // limit itself.
        const WORD limit = maxCopies ? m_pFormManager->GetMaxCopies(linkedForm) : link.copyLimit;
        WORD ofLink = 0;
        const WORD copies = m_pFormManager->GetCopyCount(linkedForm);
        for (WORD index = 1; index != 0 && index <= copies; ++index) {
            CTaxFormCopy* linked = m_pFormManager->GetFormCopyAt(linkedForm, index);
            if (!linked)
                continue;
            // Copies under another parent are neither listed nor counted against the limit of a
            // parent-only link.
            if (link.parentOnly && linked->GetParentCopy() != copy)
                continue;
            ++ofLink;
            if (take(linkedForm, linked->GetCopyNumber(), link))
                return entries;
        }
        // With a limit of 3 and two copies, entries 1 and 2 are the copies and entry 3 is the new
        // one. With a limit of 2 there is no third entry. Copies beyond the limit are still listed
        // above; only the new entry depends on it.
        if (link.copyLimit != FLR_LIMIT_MAXCOPIES_NONEW && ofLink < limit) {
            if (take(linkedForm, 0, link))
                return entries;
        }
    }
    return entries;
}

WORD CTaxModule::CountLinkedCopies(CTaxFormCopy* copy, WORD fieldId) const
{
    return WalkLinkedCopies(copy, fieldId, 0, nullptr);
}

BOOL CTaxModule::FindLinkedCopy(CTaxFormCopy* copy, WORD fieldId, WORD n, WORD* formId, WORD* copyNumber,
                                WORD* linkWord3, BOOL* parentOnly) const
{
    LinkedEntry entry;
    // An n of 0 is refused here because the walk would take it as a request to count.
    const bool found = n != 0 && WalkLinkedCopies(copy, fieldId, n, &entry) == n;
    // Each output is optional and is written even when nothing was found, so callers must go by
    // the return value.
    if (formId)
        *formId = entry.formId;
    if (copyNumber)
        *copyNumber = entry.copyNumber;
    if (linkWord3)
        *linkWord3 = entry.linkWord3;
    if (parentOnly)
        *parentOnly = entry.parentOnly;
    return found ? TRUE : FALSE;
}

// Looks through every field of every copy of every form and stops at the first one marked
// FF_OVERRIDDEN. Missing copies and fields are skipped.
BOOL CTaxModule::HasFlaggedField() const
{
    if (!m_pFormManager)
        return FALSE;
    const WORD forms = m_pFormManager->GetFormCount();
    for (WORD form = 1; form != 0 && form <= forms; ++form) {
        const WORD copies = m_pFormManager->GetCopyCount(form);
        const WORD fields = m_pFormManager->GetFieldCount(form);
        for (WORD index = 1; index != 0 && index <= copies; ++index) {
            CTaxFormCopy* copy = m_pFormManager->GetFormCopyAt(form, index);
            if (!copy)
                continue;
            for (WORD id = 1; id != 0 && id <= fields; ++id) {
                CTaxField* field = copy->GetField(id);
                if (field && field->TestFlags(FF_OVERRIDDEN))
                    return TRUE;
            }
        }
    }
    return FALSE;
}

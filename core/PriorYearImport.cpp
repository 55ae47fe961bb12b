/*
 * Carries last year's return file into a new return of this year. The file is checked and its
 * copies are read into memory, then the open return is saved aside, and only then is it replaced
 * and the copies handed to the federal form manager. That order is what makes a failure harmless:
 * before the save nothing has changed, and after it the kept return can be loaded back.
 */
#include "core/PriorYearImport.h"

#include <memory>
#include <new>
#include <vector>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/ReturnRecords.h"
#include "core/TaxDate.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/window/Cursor.h"

namespace {

// One copy of last year's return, with the maps it was saved under.
struct PriorCopy {
    CString formName;
    std::vector<BYTE> moduleMap;
    std::vector<BYTE> formMap;
    std::vector<BYTE> data;
};

// The block is given the vector's own pointer, so the vector must stay alive and unchanged for the
// call that uses it.
TaxBlock Block(const std::vector<BYTE>& bytes) { return TaxBlock{bytes.data(), static_cast<uint32_t>(bytes.size())}; }

void ShowStop(const char* format, const CString& path)
{
    CString text;
    text.Format(format, path.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

// TRUE when some federal copy holds entries that are the user's.
BOOL ReturnHoldsEntries(const CTaxModuleList& modules)
{
    // Form ids and copy indexes both start at 1. Copies flagged CF_NOTUSER do not count, and
    // without a federal form manager the answer is FALSE, so the user is not asked.
    const CTaxModule* federal = modules.GetFederalModule();
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return FALSE;
    const uint16_t forms = manager->GetFormCount();
    for (uint16_t formId = 1; formId <= forms; ++formId) {
        const uint16_t copies = manager->GetCopyCount(formId);
        for (uint16_t index = 1; index <= copies; ++index) {
            CTaxFormCopy* copy = manager->GetFormCopyAt(formId, index);
            if (copy && copy->TestFlags(CF_HASENTRIES) && !copy->TestFlags(CF_NOTUSER))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL ReadNonEmpty(CDataFileReader& file, const CString& name, std::vector<BYTE>& body)
{
    return file.ReadRecord(name, body) && !body.empty();
}

// Every copy the import needs, read before anything of this year's return
// changes. FALSE when a record is missing, empty or cannot be read.
BOOL ReadPriorCopies(CDataFileReader& file, int32_t& federalDate, std::vector<PriorCopy>& copies)
{
    CString federalData;
    if (!ReadRecordText(file, "MODDATA_FEDERAL", federalData))
        return FALSE;
    // The first word of the federal module's record is read as a date; its day count goes along
    // with each imported copy.
    federalDate = CTaxDate(RecordWord(federalData, 1)).GetDayCount();

    CString name, kind, moduleId, moduleData;
    for (int i = 0; i < file.GetRecordCount(); ++i) {
        if (!file.GetRecordName(name, i))
            continue;
        PriorCopy copy;
        // The record name itself says which other records are needed: "FORMDATA_FEDERAL_X" leads
        // to MODDATA_FEDERAL, MODMAP_FEDERAL and FORMMAP_FEDERAL_X. Names of another kind, or
        // without a module or form part, are passed over.
        GetToken(kind, name, 1, '_');
        GetToken(moduleId, name, 2, '_');
        GetToken(copy.formName, name, 3, '_');
        if (kind != "FORMDATA" || moduleId.IsEmpty() || copy.formName.IsEmpty())
            continue;
        // Copies of a module that was not in last year's return are left behind.
        if (!ReadRecordText(file, "MODDATA_" + moduleId, moduleData) || RecordWord(moduleData, 3) != "ACTIVE")
            continue;
        // From here the copy is known to belong to the return, so a missing or empty record fails
        // the whole import instead of skipping the copy and losing data silently.
        if (!ReadNonEmpty(file, name, copy.data) || !ReadNonEmpty(file, "MODMAP_" + moduleId, copy.moduleMap) ||
            !ReadNonEmpty(file, "FORMMAP_" + moduleId + "_" + copy.formName, copy.formMap))
            return FALSE;
        copies.push_back(std::move(copy));
    }
    return TRUE;
}

// Raised for the length of the import, so that form windows leave copies alone.
class CImportingScope {
public:
    // The destructor lowers the flag on each way out, early returns included.
    CImportingScope() { TheService<IReturnSession>().SetImporting(TRUE); }
    ~CImportingScope() { TheService<IReturnSession>().SetImporting(FALSE); }
    CImportingScope(const CImportingScope&) = delete;
    CImportingScope& operator=(const CImportingScope&) = delete;
};

// Into a new return, keeping the states that were in the open one.
BOOL ImportInto(CTaxModuleList& modules, int32_t federalDate, const std::vector<PriorCopy>& copies)
{
    // Which states are in the return has to be noted before NewReturn starts an empty one. The
    // pointers are used again afterwards, so this relies on NewReturn keeping the module objects.
    std::vector<CTaxModule*> states;
    for (int i = 1; i <= modules.GetCount(); ++i) {
        CTaxModule* module = modules.GetModule(static_cast<WORD>(i));
        if (module && module->IsState() && module->IsInReturn())
            states.push_back(module);
    }
    if (!modules.NewReturn())
        return FALSE;
    for (CTaxModule* state : states)
        state->SetInReturn(TRUE);

    CFormManager* federal = modules.GetFederalModule() ? modules.GetFederalModule()->GetFormManager() : nullptr;
    if (!federal)
        return FALSE;
    // Copies of state modules go to the federal manager too, each with its own maps. The first one
    // refused ends the import with the new return half filled; the caller then restores the old
    // one.
    for (const PriorCopy& copy : copies) {
        if (!federal->ImportPriorYearData(copy.formName, federalDate, Block(copy.moduleMap), Block(copy.formMap),
                                          Block(copy.data)))
            return FALSE;
    }
    // Runs once, after the last copy is in.
    federal->FinishLoad();
    return TRUE;
}

}  // namespace

void SelectPriorYearFile(CString& path)
{
    // Emptied first, so that a cancelled dialog leaves an empty path.
    path.Empty();
    FileDialogRequest request;
    request.open = true;
    request.title = "Select 2000 Veltra Return";
    request.filter = "2000 Tax Return Files (*.vl0, *.bak)|*.vl0;*.bak||";
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    // Without last year's settings or a last file, the request simply keeps its default folder.
    if (std::unique_ptr<CProfile> lastYear = CProfile::OpenProduct("Veltra 2000")) {
        const CString last = lastYear->GetProfileString("DATA", "LAST FILE OPENED");
        if (!last.IsEmpty())
            request.initialFolder = PathFolderPart(last);
    }
    CString chosen;
    if (ThePrompter().FileDialog(request, &chosen))
        path = chosen;
}

BOOL ImportPriorYear(CTaxModuleList& modules, const CString& path, BOOL confirm)
{
    // The entries are looked through only when confirm is set. Answering anything but Yes returns
    // FALSE with no further message, as nothing has been opened yet.
    if (confirm && ReturnHoldsEntries(modules)) {
        const int answer = AfxMessageBox(
            "Importing a return will remove all previously entered data.\n\nDo you wish to continue?",
            MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES)
            return FALSE;
    }

    CWaitCursor wait;
    // Last year's file is only read: opened read-only, its attributes left alone.
    CDataFileReader lastYear;
    // An empty path, as left by a cancelled selection, is reported like a file that cannot be
    // opened.
    if (path.IsEmpty() || lastYear.Open(path, CDataFileReader::kReadFlags) != DATAFILE_OK) {
        lastYear.Close(TRUE);
        ShowStop("Unable to open file %s.", path);
        return FALSE;
    }
    CString appData;
    if (!ReadRecordText(lastYear, APPDATA_RECORD, appData) ||
        RecordWord(appData, 1).CompareNoCase(PRIOR_YEAR_TAG) != 0 ||
        RecordWord(appData, 3).CompareNoCase(PRIOR_YEAR_STAGE) != 0) {
        lastYear.Close(TRUE);
        ShowStop("Unable to import file %s.\n\nFile was not created by the final version of Veltra 2000.", path);
        return FALSE;
    }

    int32_t federalDate = 0;
    std::vector<PriorCopy> copies;
    BOOL readable = FALSE;
    // The vectors grow with the file's contents, so running out of memory is treated as an
    // unreadable file, while the open return is still untouched.
    try {
        readable = ReadPriorCopies(lastYear, federalDate, copies);
    } catch (const std::bad_alloc&) {
        readable = FALSE;
    }
    // The copies own their bytes, so the file can be closed before the import uses them.
    lastYear.Close(TRUE);

    // The open return is kept aside, so that a failure can put it back.
    CDataFile kept;
    // SaveReturn runs only for a readable file. If it fails, the import stops here, because there
    // would be nothing to go back to.
    if (!readable || !SaveReturn(modules, kept)) {
        ShowStop("Unable to import file %s.", path);
        return FALSE;
    }

    // Declared after the save, so the flag is up for the import and also for the reload after a
    // failure.
    CImportingScope importing;
    if (!ImportInto(modules, federalDate, copies)) {
        LoadReturn(modules, kept);
        ShowStop("Unable to import file %s.", path);
        return FALSE;
    }
    // Reached only on success; a restored return is not marked by this function.
    MarkReturnModified(TRUE);
    return TRUE;
}

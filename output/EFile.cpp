#include "output/EFile.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/HistoryRecords.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "output/EFileTransmit.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

namespace {

// The states whose return can be filed on its own, in the order the
// worksheet's boxes are searched.
constexpr const char* kStandAloneStates[] = {
    "AL", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NH", "NJ", "NM", "NY",
    "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "UT", "VT", "VA", "WV", "WI"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The worksheet's field of that name in copy 1, or null.
CTaxField* WorksheetField(CFormManager* manager, const char* name, CTaxFormCopy** copyOut = nullptr)
{
    const uint16_t formId = manager->GetFormId(EFILE_WORKSHEET);
    if (!formId)
        return nullptr;
    CTaxFormCopy* copy = manager->GetFormCopy(formId, 1);
    if (!copy)
        return nullptr;
    const uint16_t fieldId = manager->GetFieldId(formId, name, 0);
    if (!fieldId)
        return nullptr;
    if (copyOut)
        *copyOut = copy;
    return copy->GetField(fieldId);
}

// A regular file of at least one byte, not a link to one.
bool IsWrittenFile(const CString& path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(ToSystemPath(path), error);
    if (error || !std::filesystem::is_regular_file(status))
        return false;
    const auto size = std::filesystem::file_size(ToSystemPath(path), error);
    return !error && size > 0;
}

// A folder of this build's own inside the e-file folder for its work
// files, so that builds running at once never share one; it goes with
// everything in it whichever way the build ends.
class CWorkFolder {
public:
    explicit CWorkFolder(const CString& parent)
    {
        std::string pattern = ToSystemPath(JoinPath(parent, ".build-XXXXXX"));
        if (mkdtemp(pattern.data()))
            m_path = FromSystemPath(pattern);
    }
    ~CWorkFolder()
    {
        if (m_path.IsEmpty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(ToSystemPath(m_path), ignored);
    }
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    bool IsMade() const { return !m_path.IsEmpty(); }
    CString File(const char* name) const { return JoinPath(m_path, name); }

private:
    CString m_path;
};

// The return file copied as it is on disk, private to the user.
bool CopyReturnFile(const CString& from, const CString& to)
{
    std::error_code error;
    std::filesystem::copy_file(ToSystemPath(from), ToSystemPath(to), std::filesystem::copy_options::none, error);
    return !error && chmod(ToSystemPath(to).c_str(), 0600) == 0;
}

// The copy without what only the program's windows need.
bool DropSessionRecords(const CString& path)
{
    CDataFile file;
    if (file.Open(path) != DATAFILE_OK)
        return false;
    file.DeleteRecord(PAGE_STACK_RECORD);
    file.DeleteRecord(HISTORY_RECORD);
    const BOOL saved = file.Save();
    file.Close(TRUE);
    return saved != FALSE;
}

}  // namespace

CString GetEFileFolder() { return JoinPath(DataFolder(), EFILE_FOLDER); }

BOOL MakeEFileName(const CString& ssn, const CString& typeCode, CString& name)
{
    if (ssn.GetLength() != 11)
        return FALSE;
    for (int i = 0; i < 11; ++i) {
        const bool dash = i == 3 || i == 6;
        if (dash ? ssn[i] != '-' : !IsDigit(ssn[i]))
            return FALSE;
    }
    const bool stateCode = typeCode.GetLength() == 2 && IsUpper(typeCode[0]) && IsUpper(typeCode[1]);
    if (typeCode != EFILE_FEDERAL_TYPE && !stateCode)
        return FALSE;
    name = ssn.Mid(0, 3) + ssn.Mid(4, 2) + ssn.Mid(7, 3) + "." + ssn.Mid(10, 1) + typeCode;
    return TRUE;
}

CString GetEFileTypeCode(CTaxModule* federal)
{
    if (!federal || !federal->GetFlag("StateEFOnly") || !federal->GetFormManager())
        return EFILE_FEDERAL_TYPE;
    CFormManager* manager = federal->GetFormManager();
    for (const char* code : kStandAloneStates) {
        CTaxField* box = WorksheetField(manager, CString("StandAlone") + code);
        if (box && box->GetCheck())
            return code;
    }
    return EFILE_FEDERAL_TYPE;
}

void SetEFileWorksheetField(CTaxModuleList* modules, const CString& fieldName)
{
    CTaxModule* federal = modules ? modules->GetModule(1) : nullptr;
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = WorksheetField(manager, fieldName, &copy);
    if (!field)
        return;
    const uint16_t fieldId = field->GetFieldId();
    if (copy->IsInGroup(fieldId))
        copy->SelectInGroup(fieldId, 1);
    else
        field->SetCheck(1);
    field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
    field->Changed();
    // A choice made here is an entry like any other: quitting asks to save it.
    if (CTaxDoc* doc = CTaxDoc::GetOpenReturn())
        doc->SetModifiedFlag(TRUE);
    MarkReturnModified(TRUE);
}

BOOL BuildEFile(CString& path)
{
    CTaxModule* federal = theModuleList.GetModule(1);
    if (!federal)
        return FALSE;
    CString ssn;
    federal->GetText(ssn, "TPSSN");
    CString name;
    if (!MakeEFileName(ssn, GetEFileTypeCode(federal), name))
        return FALSE;
    const CString folder = GetEFileFolder();
    if (!CreateFolder(folder, 0700, true))
        return FALSE;
    const CString target = JoinPath(folder, name);
    // An older e-file of the return goes whatever this build gives, so
    // that nothing stale is ever sent in its place.
    RemoveFile(target);

    CTaxDoc* doc = CTaxDoc::GetOpenReturn();
    if (!doc || doc->GetPathName().IsEmpty())
        return FALSE;
    const CString returnPath = doc->GetPathName();
    // The file must hold every entry; a save that failed has told the user.
    if (!doc->OnSaveDocument(returnPath))
        return FALSE;

    CWorkFolder work(folder);
    if (!work.IsMade())
        return FALSE;
    const CString copy = work.File("temp1.fil");
    const CString converted = work.File("temp2.fil");
    const CString sealed = work.File("sealed.fil");
    if (!CopyReturnFile(returnPath, copy) || !DropSessionRecords(copy))
        return FALSE;
    if (!TransmitConvertFile(copy, converted) || !IsWrittenFile(converted))
        return FALSE;
    if (!TransmitSealFile(converted, sealed) || !IsWrittenFile(sealed))
        return FALSE;
    if (chmod(ToSystemPath(sealed).c_str(), 0600) != 0 || !RenameFile(sealed, target))
        return FALSE;
    path = target;
    return TRUE;
}

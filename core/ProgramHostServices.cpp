/*
 * Answers the call-backs of outside libraries from the module list. A supporting-detail call turns
 * its field into a record name and looks that name up in the open return's file; the form manager
 * calls go through the list to a module. When a link on the way is missing, such as the list, the
 * file or the field's form copy, the answer is 0 or null.
 */
#include "core/ProgramHostServices.h"

#include "core/DataFile.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"

// Only the address of theModuleList is stored, so the object is ready before run-time constructors
// run, whichever order they take. constinit makes the build fail should that stop being true.
constinit CHostServices theHostServices(&theModuleList);

namespace {

CString ManagerText(CFormManager* manager, void (CFormManager::*get)(char*, int32_t))
{
    // The last byte is set to NUL after the call, so a getter that fills the whole buffer still
    // yields an ended text.
    char buffer[MODULE_TEXT_SIZE] = {};
    (manager->*get)(buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return CString(buffer);
}

CString DetailRecordName(const char* kind, CTaxField* field)
{
    if (!field)
        return CString();
    CTaxFormCopy* copy = field->GetFormCopy();
    CFormManager* manager = copy ? copy->GetFormManager() : nullptr;
    if (!manager)
        return CString();
    const uint16_t formId = copy->GetFormId();
    char formName[MODULE_TEXT_SIZE] = {};
    manager->GetFormName(formName, sizeof formName, formId);
    formName[sizeof formName - 1] = '\0';
    char fieldName[MODULE_TEXT_SIZE] = {};
    manager->GetFieldName(fieldName, sizeof fieldName, formId, field->GetFieldId());
    fieldName[sizeof fieldName - 1] = '\0';
    CString name;
    // Kind "DL", module "FEDERAL", form "A", copy 2, field "B" and index 1 give
    // "DL_FEDERAL_A_002_B_001". Numbers are padded to three digits and grow wider from 1000.
    // Details are found by this exact text, so a changed format would no longer match records
    // stored under the old one.
    name.Format("%s_%s_%s_%03u_%s_%03u", kind, ManagerText(manager, &CFormManager::GetModuleId).c_str(),
                formName, static_cast<unsigned>(copy->GetCopyNumber()), fieldName,
                static_cast<unsigned>(field->GetFieldIndex()));
    return name;
}

CDataFile* ReturnFile(CTaxModuleList* modules)
{
    return modules ? modules->GetReturnFile() : nullptr;
}

uint32_t RecordLength(CTaxModuleList* modules, const CString& name)
{
    CDataFile* file = ReturnFile(modules);
    if (!file || name.IsEmpty())
        return 0;
    return file->GetRecordLength(name);
}

int32_t ReadWholeRecord(CTaxModuleList* modules, const CString& name, uint8_t* buffer)
{
    CDataFile* file = ReturnFile(modules);
    // No buffer size is passed on, so the caller must have made room for the whole record, as told
    // by the matching length call. An absent record answers 0 before anything is read.
    if (!file || !buffer || name.IsEmpty() || !file->HasRecord(name))
        return 0;
    return file->ReadRecord(name, buffer) ? 1 : 0;
}

}  // namespace

CString DetailListRecordName(CTaxField* field)
{
    return DetailRecordName("DL", field);
}

CString DetailNoteRecordName(CTaxField* field)
{
    return DetailRecordName("DN", field);
}

uint32_t CHostServices::GetDetailListLength(CTaxField* field)
{
    return RecordLength(m_pModuleList, DetailListRecordName(field));
}

int32_t CHostServices::ReadDetailList(CTaxField* field, uint8_t* buffer)
{
    return ReadWholeRecord(m_pModuleList, DetailListRecordName(field), buffer);
}

uint32_t CHostServices::GetDetailNoteLength(CTaxField* field)
{
    return RecordLength(m_pModuleList, DetailNoteRecordName(field));
}

int32_t CHostServices::ReadDetailNote(CTaxField* field, uint8_t* buffer)
{
    return ReadWholeRecord(m_pModuleList, DetailNoteRecordName(field), buffer);
}

CFormManager* CHostServices::GetFederalFormManager()
{
    CTaxModule* federal = m_pModuleList ? m_pModuleList->GetFederalModule() : nullptr;
    return federal ? federal->GetFormManager() : nullptr;
}

CFormManager* CHostServices::GetModuleFormManager(const char* moduleId)
{
    CTaxModule* module = m_pModuleList ? m_pModuleList->FindByName(moduleId) : nullptr;
    return module ? module->GetFormManager() : nullptr;
}

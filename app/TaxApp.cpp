#include "app/TaxApp.h"

#include "app/CleanStateMarker.h"
#include "core/DataFile.h"
#include "core/FormManager.h"
#include "core/TaxDoc.h"
#include "core/TaxField.h"
#include "core/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"

CTaxApp theApp;

void CTaxApp::LoadSettings()
{
    m_bAutoSave = theProfile().GetProfileInt("DATA", "AUTOSAVE", 1);
    m_bAutoBackup = theProfile().GetProfileInt("DATA", "AUTOBACKUP", 1);
}

BOOL CTaxApp::SetAutoSave(BOOL on)
{
    const BOOL previous = m_bAutoSave;
    m_bAutoSave = on;
    return previous;
}

void CTaxApp::SetModified(BOOL modified)
{
    if (!m_pDocument)
        return;
    m_pDocument->SetModifiedFlag(modified);
    CTaxModule* federal = theModuleList.GetFederalModule();
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    const uint16_t formId = manager->GetFormId("USF1040");
    CTaxFormCopy* copy = formId ? manager->GetFormCopy(formId, 1) : nullptr;
    const uint16_t fieldId = copy ? manager->GetFieldId(formId, "Modified", 0) : 0;
    CTaxField* field = fieldId ? copy->GetField(fieldId) : nullptr;
    if (!field)
        return;
    field->SetCheck(modified ? 1 : 0);
    field->Changed();
}

void CTaxApp::ClearHistory()
{
    m_arrHistory.clear();
    SetHistoryIndex(0);
    m_arrPageHistory.clear();
}

void CTaxApp::SetHistoryIndex(int index)
{
    m_nHistoryIndex = index;
    theProfile().WriteProfileInt("DATA", "HISTORY INDEX", index);
}

int CTaxApp::AddHistory(std::unique_ptr<CHistoryItem> item)
{
    if (!item)
        return -1;
    if (m_arrHistory.size() >= MAX_HISTORY_ENTRIES) {
        m_arrHistory.erase(m_arrHistory.begin());
        for (size_t i = 0; i < m_arrHistory.size(); ++i) {
            if (InterviewPage* page = m_arrHistory[i]->GetPage())
                page->m_nPageId = static_cast<int32_t>(i);
        }
        SetHistoryIndex(m_nHistoryIndex - 1);
    }
    // Going somewhere new cuts off the entries ahead of the current one.
    const size_t keep = m_nHistoryIndex < 0 ? 0 : static_cast<size_t>(m_nHistoryIndex) + 1;
    if (m_arrHistory.size() > keep)
        m_arrHistory.resize(keep);
    m_arrHistory.push_back(std::move(item));
    return static_cast<int>(m_arrHistory.size() - 1);
}

BOOL CTaxApp::LoadHistory(CDataFile& file)
{
    DeleteOldHistoryRecords(file);
    CProfile& profile = theProfile();
    // After a save that did not finish, what the return says of the session
    // is not trusted.
    if (!ReadCleanStateMarker() || !profile.GetProfileInt("DATA", "LOADHISTORY", 1))
        return TRUE;
    DeleteOldPageStackRecords(file);

    std::vector<BYTE> body;
    if (!file.ReadRecord(PAGE_STACK_RECORD, body) || body.empty())
        return TRUE;
    CPageArray pages;
    if (!ParsePageStackRecord(body, pages))
        return FALSE;
    CHistoryArray history;
    if (file.ReadRecord(HISTORY_RECORD, body) && !body.empty() && !ParseHistoryRecord(body, history))
        return FALSE;

    ClearHistory();
    m_arrPageHistory = std::move(pages);
    // Each entry becomes the current one in turn; the index is written once.
    for (auto& item : history) {
        const int index = AddHistory(std::move(item));
        if (index >= 0)
            m_nHistoryIndex = index;
    }
    SetHistoryIndex(m_nHistoryIndex);
    return TRUE;
}

BOOL CTaxApp::CheckPassword(const CString& prompt, CDataFile& file)
{
    if (!file.HasRecord(PASSWORD_RECORD))
        return TRUE;
    return m_passwordCheck ? m_passwordCheck(prompt, file) : FALSE;
}

BOOL CTaxApp::PromptReturnFileName(CString& fileName, const char* title, DWORD flags, BOOL open,
                                   CDocTemplate* /*docTemplate*/)
{
    FileDialogRequest request;
    request.open = open != FALSE;
    request.title = title ? title : "";
    request.filter = "2001 Tax Return Files (*.vl1, *.bak)|*.vl1;*.bak||";
    request.defaultExtension = "vl1";
    request.initialName = fileName;
    // Replacing a file is asked by the save itself, once.
    request.flags = OFN_HIDEREADONLY | flags;
    const CString last = theProfile().GetProfileString("DATA", "LAST FILE OPENED");
    request.initialFolder = last.IsEmpty() ? DataFolder() : PathFolderPart(last);
    CString chosen;
    if (!ThePrompter().FileDialog(request, &chosen))
        return FALSE;
    fileName = chosen;
    return TRUE;
}

#include "app/TaxApp.h"

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "app/MainFrameTile.h"
#include "app/NewStateOffer.h"
#include "app/StateModules.h"
#include "app/StateMenuActions.h"
#include "app/PasswordCheck.h"
#include "app/PrintPageLinks.h"
#include "app/ProgramHelpService.h"
#include "app/ReportViewHost.h"
#include "core/CleanStateMarker.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DeleteFormCopy.h"
#include "app/OpenFormsExplorer.h"
#include "forms/FormsExpShell.h"
#include "forms/FormsViewShell.h"
#include "forms/Override.h"
#include "html/PageCopyDeletion.h"
#include "interview/HelpDialog.h"
#include "output/PrintForm.h"
#include "platform/base/Settings.h"
#include "platform/framework/CmdUI.h"
#include "platform/window/WindowTree.h"

CTaxApp theApp;

// The commands of the application; those of later work keep their menu
// items and stay greyed until their handlers join.
BEGIN_MESSAGE_MAP(CTaxApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_VIEW_HOME_PAGE, OnViewHomePage)
    // Return passwords (app/PasswordCommands.cpp).
    ON_COMMAND(ID_PASSWORD_ADD, OnPasswordAdd)
    ON_COMMAND(ID_PASSWORD_CHANGE, OnPasswordChange)
    ON_COMMAND(ID_PASSWORD_DELETE, OnPasswordDelete)
    ON_UPDATE_COMMAND_UI(ID_PASSWORD_ADD, OnUpdatePasswordAdd)
    ON_UPDATE_COMMAND_UI(ID_PASSWORD_CHANGE, OnUpdatePasswordChange)
    ON_UPDATE_COMMAND_UI(ID_PASSWORD_DELETE, OnUpdatePasswordDelete)
    ON_COMMAND(ID_OPEN_FORMS_EXPLORER, OnFormsExplorer)
    // ---- Moving through the history
    ON_COMMAND(ID_GO_BACK, OnGoBack)
    ON_COMMAND(ID_GO_FORWARD, OnGoForward)
    ON_COMMAND(ID_VIEW_HISTORY, OnViewHistory)
    ON_UPDATE_COMMAND_UI(ID_GO_BACK, OnUpdateGoBack)
    ON_UPDATE_COMMAND_UI(ID_GO_FORWARD, OnUpdateGoForward)
    ON_UPDATE_COMMAND_UI(ID_VIEW_HISTORY, OnUpdateViewHistory)
    // ---- end of moving through the history
    // ---- States and return files
    ON_COMMAND(ID_STATE_SELECT, OnStateSelect)
    ON_UPDATE_COMMAND_UI(ID_STATE_SELECT, OnUpdateStateSelect)
    ON_COMMAND(ID_STATE_REVIEW_FORMS, OnStateReviewForms)
    ON_COMMAND(ID_STATE_RESET_DATA, OnStateResetData)
    ON_COMMAND(ID_FILE_BACKUP, OnFileBackup)
    ON_COMMAND(ID_FILE_RESTORE_BACKUP, OnFileRestoreBackup)
    ON_COMMAND(ID_FILE_DELETE_RETURN, OnFileDeleteReturn)
    ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
    // ---- end of states and return files
    // ---- Interview navigation commands (app/InterviewCommands.cpp)
    ON_COMMAND(ID_FEDERAL_QNA, OnFederalQnA)
    ON_COMMAND(ID_FEDERAL_ALERTS, OnFederalAlerts)
    ON_COMMAND(ID_RUN_ALERTS, OnRunAlerts)
    ON_COMMAND(ID_STATE_QNA, OnStateQnA)
    ON_COMMAND(ID_STATE_ALERTS, OnStateAlerts)
    ON_COMMAND(ID_FILE_PAPER, OnFilePaper)
    ON_COMMAND(ID_FILE_ELECTRONICALLY, OnFileElectronically)
    ON_COMMAND(ID_EFILE, OnFileElectronically)
    ON_COMMAND(ID_TAX_SUMMARY, OnTaxSummary)
    ON_COMMAND(ID_ONLINE_PROGRAM_UPDATES, OnOnlineProgramUpdates)
    ON_COMMAND(ID_RETURN_TO_LAST_VIEW, OnReturnToLastView)
    ON_COMMAND(ID_FEDERAL_UPDATE_W4, OnFederalUpdateW4)
    // ---- end of interview navigation commands
    // ---- Help, web, print, report and preference commands
    ON_COMMAND(ID_HELP_PROGRAM_HELP, OnHelpProgramHelp)
    ON_COMMAND(ID_HELP_TAX_GUIDE, OnHelpTaxGuide)
    ON_COMMAND(ID_HELP_SEARCH_PROGRAM_HELP, OnHelpSearchProgramHelp)
    ON_COMMAND(ID_HELP_SEARCH_INSTRUCTIONS, OnHelpSearchInstructions)
    ON_COMMAND(ID_HELP_SEARCH_TAX_GUIDE, OnHelpSearchTaxGuide)
    ON_COMMAND(ID_HELP_IRS_PUBLICATIONS, OnHelpIrsPublications)
    ON_COMMAND_EX(ID_ONLINE_HOME_PAGE, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_TAX_CENTER, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_TAX_TIPS, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_TAX_LAW_UPDATES, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_TAX_LINKS, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_FORMS_AND_PUBS, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_IRS_FAQ, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_RELEASE_DATES, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_EFILE_FAQ, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_SUPPORT, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_TAX_CALENDAR, OnOnlineWebPage)
    ON_COMMAND_EX(ID_ONLINE_SUGGESTION, OnOnlineWebPage)
    ON_COMMAND(ID_FILE_PRINT_RETURN, OnFilePrintReturn)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_RETURN, OnUpdateFilePrintReturn)
    ON_COMMAND(ID_FILE_PREVIEW_RETURN, OnFilePreviewReturn)
    ON_COMMAND(ID_REPORTS_NATIONAL_AVERAGES, OnReportsNationalAverages)
    ON_COMMAND(ID_REPORTS_JOINT_VS_SEPARATE, OnReportsJointVsSeparate)
    ON_COMMAND(ID_REPORTS_PRIOR_YEAR, OnReportsPriorYear)
    ON_COMMAND(ID_REPORTS_FILING_INSTRUCTIONS, OnReportsFilingInstructions)
    ON_COMMAND(ID_REPORTS_TAX_CALCULATOR, OnReportsTaxCalculator)
    ON_COMMAND(ID_REPORTS_PREVISTA, OnReportsPrevista)
    ON_COMMAND(ID_PREFS_AUTOSAVE, OnPrefsAutoSave)
    ON_UPDATE_COMMAND_UI(ID_PREFS_AUTOSAVE, OnUpdatePrefsAutoSave)
    ON_COMMAND(ID_VIEW_BOOKMARKS, OnNoAction)
    ON_COMMAND(ID_VIEW_SEARCH, OnNoAction)
    ON_COMMAND(ID_STATE_TOUR, OnNoAction)
    // ---- end of help, web, print, report and preference commands
    // ---- Calculator, About and the other application commands
    ON_COMMAND(ID_VIEW_CALCULATOR, OnViewCalculator)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_HELP_VERSION_INFO, OnHelpVersionInfo)
    ON_COMMAND(ID_HELP_FAQ, OnHelpFaq)
    ON_COMMAND(ID_HELP_ACCURACY_GUARANTEE, OnHelpAccuracyGuarantee)
    ON_COMMAND(ID_PREFS_AUTOBACKUP, OnPrefsAutoBackup)
    ON_UPDATE_COMMAND_UI(ID_PREFS_AUTOBACKUP, OnUpdatePrefsAutoBackup)
    ON_COMMAND(ID_PREFS_SELECT_BROWSER, OnPrefsSelectBrowser)
    ON_COMMAND(ID_FEDERAL_AMENDED_RETURN, OnFederalAmendedReturn)
    ON_COMMAND(ID_REPORTS_DEPRECIATION_CURRENT, OnReportsDepreciationCurrent)
    ON_COMMAND(ID_REPORTS_DEPRECIATION_NEXT, OnReportsDepreciationNext)
    ON_COMMAND(ID_REPORTS_LOAN_CALCULATOR, OnReportsLoanCalculator)
    ON_COMMAND(ID_REPORTS_SAVINGS_CALCULATOR, OnReportsSavingsCalculator)
    ON_COMMAND(ID_FEDERAL_LIFE_EVENTS, OnFederalLifeEvents)
    ON_COMMAND(ID_ONLINE_EFILE_STATUS, OnOnlineEFileStatus)
    // ---- end of calculator, About and the other application commands
END_MESSAGE_MAP()

CTaxApp::CTaxApp() = default;

CTaxApp::~CTaxApp() = default;

BOOL CTaxApp::StartServices()
{
    LoadSettings();
    InstallServices();
    return CreateAutoBackupFolder();
}

void CTaxApp::InstallServices(BOOL install)
{
    InstallService<IReturnModified>(install ? this : nullptr);
    InstallService<IAutoSave>(install ? this : nullptr);
    InstallService<INavigationHistory>(install ? this : nullptr);
    InstallService<IPasswordCheck>(install ? this : nullptr);
    InstallService<IShellViews>(install ? this : nullptr);
    InstallService<IReturnSession>(install ? this : nullptr);
    InstallService<IInterviewHost>(install ? this : nullptr);
    InstallService<IMainViews>(install ? this : nullptr);
    InstallService<IFieldEditServices>(install ? &theOverrideServices : nullptr);
    InstallService<IPageCopyDeletion>(install ? PageCopyDeletionThrough<&DeleteFormCopyWithCheck>() : nullptr);
    InstallService<IHelpWindowHost>(install ? &theHelpWindowHost : nullptr);
    InstallService<IProgramHelp>(install ? &theProgramHelpService : nullptr);
    // Printing: single forms and field details, and help-book pages in its windows.
    InstallService<IDetailPrinting>(install ? &theDetailPrintingService : nullptr);
    // The forms view's print command, history entry and way to the explorer,
    // and the explorer's way back to the interview.
    InstallService<IFormsViewShell>(install ? &AppFormsViewShell() : nullptr);
    InstallService<IFormsExplorerShell>(install ? &AppFormsExplorerShell() : nullptr);
    // ---- States: the selection offered when new states were installed.
    InstallService<INewStateChoice>(install ? &AppNewStateChoice() : nullptr);
    InstallService<IPrintPageLinks>(install ? &thePrintPageLinks : nullptr);
    // The report window's background, the main window's tile.
    InstallService<IMainFrameTile>(install ? &AppMainFrameTile() : nullptr);
    // ---- The report view's main window. ----
    InstallService<IReportViewHost>(install ? &theReportViewHost : nullptr);
    // ---- The state menus' entries: instructions, paper filing, e-file options.
    InstallService<IStateMenuActions>(install ? &AppStateMenuActions() : nullptr);
}

CTaxDoc* CTaxApp::GetDocument() const { return CTaxDoc::GetOpenReturn(); }

CMainFrame* CTaxApp::GetMainFrame() const
{
    if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd))
        return nullptr;
    return DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd);
}

BOOL CTaxApp::AllStatesInReturn() const
{
    if (theModuleList.GetCount() < 2)
        return FALSE;
    for (int position = 2; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (module && !module->IsInReturn())
            return FALSE;
    }
    return TRUE;
}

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
    CTaxDoc* document = GetDocument();
    if (!document)
        return;
    document->SetModifiedFlag(modified);
    CTaxModule* federal = theModuleList.GetFederalModule();
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    if (!manager)
        return;
    const uint16_t formId = manager->GetFormId("USF1040");
    CTaxFormCopy* copy = formId ? manager->GetFormCopy(formId, 1) : nullptr;
    const uint16_t fieldId = copy ? manager->GetFieldId(formId, "Modified", 0) : 0;
    CTaxField* field = fieldId ? copy->GetField(fieldId) : nullptr;
    // A mark that stays as it is changes nothing the calculations read, so
    // the return is not recalculated for it (a save of an unchanged return
    // would otherwise recalculate it whole).
    if (!field || field->GetCheck() == (modified ? 1 : 0))
        return;
    field->SetCheck(modified ? 1 : 0);
    field->Changed();
}

void CTaxApp::ClearHistory()
{
    ClearNavigationList();
    m_arrPageHistory.clear();
}

void CTaxApp::ClearNavigationList()
{
    m_arrHistory.clear();
    SetHistoryIndex(0);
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
        // The interview's pages name their entries by index too.
        m_arrPageHistory.RenumberEntries([](int32_t id) { return id - 1; });
        SetHistoryIndex(m_nHistoryIndex < 0 ? -1 : m_nHistoryIndex - 1);
    }
    // Going somewhere new cuts off the entries ahead of the current one.
    const size_t keep = m_nHistoryIndex < 0 ? 0 : static_cast<size_t>(m_nHistoryIndex) + 1;
    if (m_arrHistory.size() > keep) {
        m_arrHistory.resize(keep);
        m_arrPageHistory.RenumberEntries(
            [keep](int32_t id) { return static_cast<size_t>(id) < keep ? id : -1; });
    }
    m_arrHistory.push_back(std::move(item));
    return static_cast<int>(m_arrHistory.size() - 1);
}

BOOL CTaxApp::LoadPageHistory(CDataFile& file)
{
    DeleteOldPageStackRecords(file);
    std::vector<BYTE> body;
    CPageArray pages;
    if (!file.ReadRecord(PAGE_STACK_RECORD, body) || body.empty() || !ParsePageStackRecord(body, pages))
        return FALSE;
    ClearHistory();
    m_arrPageHistory = std::move(pages);
    return TRUE;
}

BOOL CTaxApp::LoadHistory(CDataFile& file)
{
    DeleteOldHistoryRecords(file);
    CProfile& profile = theProfile();
    // After a save that did not finish, what the return says of the session
    // is not trusted.
    if (!ReadCleanStateMarker() || !profile.GetProfileInt("DATA", "LOADHISTORY", 1))
        return TRUE;

    // A damaged record changes neither list.
    std::vector<BYTE> body;
    CHistoryArray history;
    if (file.ReadRecord(HISTORY_RECORD, body) && !body.empty() && !ParseHistoryRecord(body, history))
        return FALSE;
    if (!LoadPageHistory(file)) {
        // Without a page stack the history is not loaded either; only a
        // stack that is there and unreadable is a damaged return.
        return !file.ReadRecord(PAGE_STACK_RECORD, body) || body.empty();
    }
    // Each entry becomes the current one in turn; the index is written once.
    for (auto& item : history) {
        const int index = AddHistory(std::move(item));
        if (index >= 0)
            m_nHistoryIndex = index;
    }
    SetHistoryIndex(m_nHistoryIndex);
    return TRUE;
}

BOOL CTaxApp::SaveHistory(CDataFile& file)
{
    BOOL pages = TRUE;
    if (!m_arrPageHistory.empty()) {
        const std::vector<BYTE> body = BuildPageStackRecord(m_arrPageHistory.Pages());
        pages = file.WriteRecord(PAGE_STACK_RECORD, body.data(), static_cast<uint32_t>(body.size()));
    }
    const std::vector<BYTE> body = BuildHistoryRecord(m_arrHistory);
    // An empty history leaves the record of an earlier save.
    if (body.size() <= 1)
        return pages;
    theProfile().WriteProfileInt("DATA", "LOADHISTORY", 1);
    const BOOL written = file.WriteRecord(HISTORY_RECORD, body.data(), static_cast<uint32_t>(body.size()));
    return written && pages;
}

BOOL CTaxApp::CheckPassword(const CString& prompt, CDataFile& file)
{
    const PasswordAnswer answer = AskReturnPassword(prompt, file);
    // The open return is marked at once; a return being opened is marked
    // by its opening, which asks TakeRecordRewritten.
    const BOOL openReturn = &file == &theReturnFile;
    m_bPasswordRewritten = answer == PasswordAnswer::rewritten && !openReturn;
    if (answer == PasswordAnswer::rewritten && openReturn)
        SetModified(TRUE);
    return answer != PasswordAnswer::refused;
}

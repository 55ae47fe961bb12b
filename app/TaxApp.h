// The application object, theApp: start-up and shutdown, the commands no
// view or frame takes, the state that outlives any one view, and the
// shell's side of the services the lower layers call up through.
#pragma once

#include <memory>

#include "core/AppServices.h"
#include "core/HistoryRecords.h"
#include "core/PageStack.h"
#include "interview/InterviewHost.h"
#include "interview/MainViews.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/framework/WinApp.h"

class CCmdUI;
class CDataFile;
class CMainFrame;
class CTaxDoc;
class CTaxDocTemplate;
struct CRuntimeClass;

// Update hints of the open return's views: the states of the return
// changed; the return's data were replaced (views drop their form copies).
constexpr LPARAM HINT_STATES_CHANGED = 4;
constexpr LPARAM HINT_RETURN_REPLACED = 32;

// The navigation history keeps at most this many entries.
constexpr size_t MAX_HISTORY_ENTRIES = 100;

// How the first main window shows on a screen whose full-screen client
// area is that size: maximised up to 800 by 600, else restored.
int FirstShowCommand(CSize fullScreen);

// While this is set in the environment, the program closes its main window
// at the first idle once a return shows.
constexpr const char* QUIT_AT_IDLE_VARIABLE = "VELTRA_QUIT_AT_IDLE";
// The file descriptor, given in the environment, to which the program
// writes one byte at that same first idle: a timer of its start-up stops
// there and leaves the shutdown out.
constexpr const char* IDLE_SIGNAL_FD_VARIABLE = "VELTRA_IDLE_FD";

class CTaxApp : public CWinApp,
                public IReturnModified,
                public IAutoSave,
                public INavigationHistory,
                public IPasswordCheck,
                public IShellViews,
                public IReturnSession,
                public IInterviewHost,
                public IMainViews {
public:
    CTaxApp();
    ~CTaxApp() override;
    CTaxApp(const CTaxApp&) = delete;
    CTaxApp& operator=(const CTaxApp&) = delete;

    // Start-up: settings, the document template, the backup folder, the
    // modules, the first return and the main window. FALSE ends the
    // program; the reason has been shown.
    BOOL InitInstance() override;
    // Shutdown: the clean mark, the history, the return document and the
    // modules (last loaded first); answers the exit code.
    int ExitInstance() override;
    // While the program is active, the bars re-read the refund or amount
    // owed on every idle call.
    BOOL OnIdle(LONG count) override;
    // The first idle once the main window shows with the modules loaded and
    // a return open, in the program's loop or in a modal window's over the
    // main window: tells the descriptor named by VELTRA_IDLE_FD, once.
    void NoteModalIdle();
    // TRUE while the main window shows with the modules loaded and a return open.
    BOOL ReturnIsShown() const;
    // F2 in a dialog opens the tax guide; accelerators work while a bitmap
    // button holds the mouse.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The guarded open: the file's header is checked before anything else
    // reads it, and a damaged return is offered its automatic backup copy.
    CDocument* OpenDocumentFile(const char* path) override;

    // The part of start-up the layers below rely on: reads the settings,
    // creates the backup folder and installs the application's services.
    // FALSE when the backup folder cannot be made; the services are
    // installed anyway.
    BOOL StartServices();
    // Every service the application gives the layers below, installed (or,
    // with FALSE, taken away again) in this one place.
    void InstallServices(BOOL install = TRUE);

    // Reads the switches kept in the profile (section DATA).
    void LoadSettings();

    // The main window, or null.
    CMainFrame* GetMainFrame() const;
    // TRUE when some state module is loaded and every one is in the return.
    BOOL AllStatesInReturn() const;

    // The silent save of the auto-save timer and of a closing form: only
    // with auto-save and save-without-asking on, a main window, and a
    // modified return; an untitled return is told why a name is asked for.
    void AutoSave();
    // The main window's save-without-asking switch (DATA "AUTOSAVEDLG").
    virtual BOOL SaveWithoutAsking() const;

    // IMainViews: the view in the top pane, and the interview there.
    CWnd* GetTopView() override;
    void OpenInterview(InterviewPage* request, WORD back, BOOL relayout, WORD branch) override;
    // A fresh view of the class in the top pane and a fresh pane view below.
    void OpenWindowView(const CRuntimeClass* viewClass);

    // ---- The report view in the top pane (app/ReportViewHost.cpp). ----
    void OpenReport(int reportType, BOOL noHistory) override;

    // The return-file dialog of Open and Save As, starting in the folder of
    // the last return opened. TRUE for OK; the name is given back as left.
    BOOL PromptReturnFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                              CDocTemplate* docTemplate);
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate) override
    {
        return PromptReturnFileName(fileName, titleId, flags, openFileDialog, docTemplate);
    }

    // Commands
    void OnFileNew();
    void OnFileOpen();
    void OnViewHomePage();

    // The open return: the main window's document, until the shell has a
    // main window the return document that is open.
    CTaxDoc* GetDocument() const;

    // IReturnModified: sets the document's modified flag and the federal
    // check field "Modified" of copy 1 of USF1040 to the value; nothing
    // without a document.
    void SetModified(BOOL modified) override;

    // IAutoSave
    BOOL SetAutoSave(BOOL on) override;
    BOOL IsAutoBackupOn() override { return m_bAutoBackup; }

    // INavigationHistory
    void ClearHistory() override;
    // Rebuilds both lists from the file's records when DATA "CLOSED" and
    // "LOADHISTORY" are set and the page stack is there.
    BOOL LoadHistory(CDataFile& file) override;
    // The page stack alone: FALSE, with both lists as they were, when the
    // record is missing, empty or unreadable; otherwise both lists are
    // cleared first.
    BOOL LoadPageHistory(CDataFile& file);
    // Writes the page stack (when there is one) and the history (when it
    // holds an entry; an empty one leaves the record of an earlier save).
    BOOL SaveHistory(CDataFile& file) override;
    // Sets the current history position and writes DATA "HISTORY INDEX".
    void SetHistoryIndex(int index) override;
    const CHistoryArray& GetHistory() override { return m_arrHistory; }
    // Appends an entry, first dropping the oldest when the history is full
    // and every entry after the current one. Answers its index.
    int AddHistory(std::unique_ptr<CHistoryItem> item);
    // Adds a navigation-history entry for the address, titled with the
    // module's display name and the form title: a form entry for detail 0,
    // else a form entry with that detail (the parent mode). Makes it the
    // current entry and answers its index; -1, and nothing is added, when
    // the copy does not exist.
    int AddFormHistory(const FormAddress* address, int detail);
    // IInterviewHost: an interview entry for the page, titled from its
    // text's background text (else its name); the page's address and id
    // are cleared first. Made current; answers its index, -1 for none.
    int32_t AddInterviewHistory(InterviewPage* page) override;
    void SetHistoryPageAddress(int32_t index, const FormAddress& address) override;
    CPageStack& GetPageStack() override { return m_arrPageHistory; }

    // ---- Moving through the history (app/NavigationHistory.cpp,
    // app/NavigationHistoryRestore.cpp).
    // Into a form, explorer or form-with-detail entry: the address, and
    // (when its copy exists) the title of the form it names. Nothing for
    // another kind or an index out of range.
    void SetHistoryFormTitle(int index, const FormAddress& address) override;
    // Into such an entry: the address only.
    void SetHistoryFormRef(int index, const FormAddress& address) override;
    // Back and Forward replay the nearest entry that can still be opened,
    // Forward after the top view has stored its pending entry. With none,
    // the current entry stays the view shown.
    void OnGoBack();
    void OnGoForward();
    void OnUpdateGoBack(CCmdUI* cmdUI);
    // Greyed at the newest entry, and before a form-with-detail entry whose
    // copy is gone.
    void OnUpdateGoForward(CCmdUI* cmdUI);
    // INavigationHistory: the form window's and the forms view's Back.
    void GoBack() override;
    // The newest interview entry shown again, without the status bar.
    void ReopenLastInterviewEntry();
    // View > History: the pane view lists the history.
    void OnViewHistory();
    void OnUpdateViewHistory(CCmdUI* cmdUI);
    // Start-up: the view the user left when the program last ran (the
    // entry before the home page the open added). An entry whose module is
    // no longer in the return empties the navigation history; the
    // interview's page stack stays.
    void RestoreLastView();
    // ---- end of moving through the history

    // IPasswordCheck: TRUE when the file holds no password or the right
    // one was given.
    BOOL CheckPassword(const CString& prompt, CDataFile& file) override;

    // IShellViews (app/OpenFormView.cpp)
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override;

    // The forms explorer in the top pane (app/OpenFormsExplorer.cpp): at
    // the position, else the remembered one, else (from the history) none.
    // Nothing changes when it is already shown.
    void OpenFormsExplorer(const FormAddress* position, BOOL fromHistory, BOOL stateMode) override;
    // Federal > Forms: the explorer at the remembered position.
    void OnFormsExplorer();
    // Adds an explorer entry for the position, titled "Forms Explorer - "
    // with the module's name and the form's title. Made current; answers
    // its index (-1 when none could be added).
    int AddExplorerHistory(const FormAddress* position);

    // IReturnSession
    void SetNameReminder(BOOL on) override { m_bNameReminder = on; }
    BOOL GetNameReminder() override { return m_bNameReminder; }
    void SetImporting(BOOL on) override { m_bImporting = on; }
    BOOL IsImporting() override { return m_bImporting; }

    // The client size of a full-screen window, which the show rule reads.
    virtual CSize FullScreenSize() const;
    // ---- Return passwords (app/PasswordCommands.cpp): File > Password.
    // Add, Change and Delete each ask their own question first and save the
    // return at once through the main window's File Save.
    void OnPasswordAdd();
    void OnPasswordChange();
    void OnPasswordDelete();
    // Add without a password record in the open return, Change and Delete
    // with one.
    void OnUpdatePasswordAdd(CCmdUI* cmdUI);
    void OnUpdatePasswordChange(CCmdUI* cmdUI);
    void OnUpdatePasswordDelete(CCmdUI* cmdUI);
    // IPasswordCheck: once after each check that stored a password kept in
    // the clear hashed in a file being opened.
    BOOL TakeRecordRewritten() override;
    BOOL m_bPasswordRewritten = FALSE;
    // ---- end of return passwords
    // ---- States and return files (app/StateModules.cpp, app/Backup.cpp,
    // app/RestoreBackup.cpp, app/DeleteReturn.cpp, app/ImportPriorYear.cpp).
    // With offer, "Selecting a State" and, on OK, hint HINT_STATES_CHANGED
    // to the views; without, nothing (IDCANCEL). Answers the dialog's end.
    int AddRemoveStates(BOOL offer);
    // Some loaded state module is in the return.
    BOOL AnyStateInReturn() const;
    void OnStateSelect();
    void OnUpdateStateSelect(CCmdUI* cmdUI);
    void OnStateReviewForms();
    void OnStateResetData();
    // File > Backup, Restore Backup, Delete Return and Import 2000 Return.
    void OnFileBackup();
    void OnFileRestoreBackup();
    void OnFileDeleteReturn();
    void OnFileImport();
    // The import offered after a new return was started; TRUE when the
    // return now holds last year's data.
    BOOL OfferImportAfterNewReturn();
    // The data of the return replaced by an import: the views fetch their
    // copies anew, with m_bImporting set while they do; the return is
    // modified and the user is told.
    void FinishImport();
    // ---- end of states and return files
    // ---- Interview navigation commands (app/InterviewCommands.cpp): each
    // sends the user to a page of the interview, some after setting a field
    // of the federal return; W-4 opens that form.
    void OnFederalQnA();
    void OnFederalAlerts();
    void OnRunAlerts();
    void OnStateQnA();
    void OnStateAlerts();
    void OnFilePaper();
    void OnFileElectronically();
    void OnOnlineProgramUpdates();
    // Back to the newest view of the history that is not an interview page
    // and can still be opened, else Home.
    void OnReturnToLastView();
    void OnFederalUpdateW4();
    // The E-file buttons of the interview bar and the summary bar.
    void EFileReturn() { OnFileElectronically(); }
    // ---- end of interview navigation commands

    // ---- Calculator, About and the other application commands
    // (app/CalculatorCommands.cpp, app/ApplicationCommands.cpp).
    void OnViewCalculator();
    void OnAppAbout();
    void OnHelpVersionInfo();
    void OnHelpFaq();
    void OnHelpAccuracyGuarantee();
    // Auto-Backup: the switch and DATA "AUTOBACKUP" toggled; checked while on.
    void OnPrefsAutoBackup();
    void OnUpdatePrefsAutoBackup(CCmdUI* cmdUI);
    void OnPrefsSelectBrowser();
    // Copy 1 of the federal Form 1040X in the forms view.
    void OnFederalAmendedReturn();
    void OnReportsDepreciationCurrent();
    void OnReportsDepreciationNext();
    void OnReportsLoanCalculator();
    void OnReportsSavingsCalculator();
    void OnFederalLifeEvents();
    // With a state module loaded, the e-file status page in the browser.
    void OnOnlineEFileStatus();
    // ---- end of calculator, About and the other application commands

    // ---- The tax summary (the bars' refund and owed buttons, the tool
    // bar's Summary): the dialog is not built yet, so it opens nothing.
    void OnTaxSummary() {}
    // ---- end of the tax summary

    // ---- Help, web, print, report and preference commands
    // (app/HelpCommands.cpp, app/WebCommands.cpp, app/ReportCommands.cpp,
    // app/PreferenceCommands.cpp).
    // The program-help topic of what the user looks at: the dialog over the
    // main window, else the view in the top pane; "default" for none.
    void GetHelpTopic(CString& topic) const;
    // The book and topic of the tax guide or instructions that fit the
    // view in the top pane; the tax guide and "default" for none.
    void GetHelpBook(CString& book, CString& topic) const;
    void GetDefaultHelpTopic(CString& topic) const;
    void OnHelpProgramHelp();
    void OnHelpTaxGuide();
    void OnHelpSearchProgramHelp();
    void OnHelpSearchInstructions();
    void OnHelpSearchTaxGuide();
    void OnHelpIrsPublications();
    // The Online menu's pages and the tool bar's web button; FALSE for a
    // command without a page.
    BOOL OnOnlineWebPage(UINT id);
    void OnFilePrintReturn();
    void OnUpdateFilePrintReturn(CCmdUI* cmdUI);
    void OnFilePreviewReturn();
    void OnReportsNationalAverages();
    void OnReportsJointVsSeparate();
    void OnReportsPriorYear();
    void OnReportsFilingInstructions();
    void OnReportsTaxCalculator();
    void OnReportsPrevista();
    void OnPrefsAutoSave();
    void OnUpdatePrefsAutoSave(CCmdUI* cmdUI);
    // Commands no menu carries any longer: accepted, and nothing happens.
    void OnNoAction() {}
    // ---- end of help, web, print, report and preference commands


    BOOL m_bAutoSave = TRUE;    // DATA "AUTOSAVE"
    BOOL m_bAutoBackup = TRUE;  // DATA "AUTOBACKUP": every save of the return also writes its backup copy
    BOOL m_bNameReminder = FALSE;  // remind the user to enter name and address first
    BOOL m_bImporting = FALSE;     // while last year's return is imported
    BOOL m_bRestoring = FALSE;     // while a restored backup reopens: no state offers
    CTaxDocTemplate* m_pDocTemplate = nullptr;  // owned by the framework's template list

    CHistoryArray m_arrHistory;    // the navigation history, oldest first
    CPageStack m_arrPageHistory;   // the interview page stack, oldest first
    int m_nHistoryIndex = 0;

    DECLARE_MESSAGE_MAP()

private:
    // Every help request's topics in all three books; FALSE, with nothing
    // prepared, over the topic search. The book of the tax guide or
    // instructions is given back.
    BOOL PrepareHelpBooks(CString& book) const;
    // Start-up's steps after the settings.
    BOOL OpenFirstReturn();
    void PruneHelpMenu();
    void RegisterFileType();
    // The guarded open's header check of the file at the path.
    enum class Header { cannotOpen, good, badVersion, badSignature };
    static Header CheckHeader(const CString& path);
    BOOL RecoverFromBackup(const CString& path);

    // The history entry at the index, or null.
    CHistoryItem* HistoryEntry(int index) const;
    // The navigation history emptied, the page stack left as it is.
    void ClearNavigationList();

    bool m_bQuitAtIdle = false;
    bool m_bIdleSignalled = false;
};

extern CTaxApp theApp;

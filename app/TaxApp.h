// The application object, theApp: the state that outlives any one view,
// and the shell's side of the services the lower layers call up through.
#pragma once

#include <memory>

#include "core/AppServices.h"
#include "core/HistoryRecords.h"
#include "core/PageStack.h"
#include "interview/InterviewHost.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CCmdUI;
class CDataFile;
class CTaxDoc;

// The navigation history keeps at most this many entries.
constexpr size_t MAX_HISTORY_ENTRIES = 100;

class CTaxApp : public IReturnModified,
                public IAutoSave,
                public INavigationHistory,
                public IPasswordCheck,
                public IShellViews,
                public IReturnSession,
                public IInterviewHost {
public:
    CTaxApp() = default;
    CTaxApp(const CTaxApp&) = delete;
    CTaxApp& operator=(const CTaxApp&) = delete;

    // Start-up: reads the settings, creates the backup folder and installs
    // the application's services for the layers below. FALSE when the
    // backup folder cannot be made; the services are installed anyway.
    BOOL InitInstance();
    // Every service the application gives the layers below, installed (or,
    // with FALSE, taken away again) in this one place.
    void InstallServices(BOOL install = TRUE);

    // Reads the switches kept in the profile (section DATA).
    void LoadSettings();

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
    // current entry and answers its index (0 when none could be added).
    int AddFormHistory(const FormAddress* address, int detail);
    // IInterviewHost: an interview entry for the page, titled from its
    // text's background text (else its name); the page's address and id
    // are cleared first. Made current; answers its index, 0 for none.
    int32_t AddInterviewHistory(InterviewPage* page) override;
    void SetHistoryPageAddress(int32_t index, const FormAddress& address) override;
    CPageStack& GetPageStack() override { return m_arrPageHistory; }

    // IPasswordCheck: TRUE when the file holds no password or the right
    // one was given.
    BOOL CheckPassword(const CString& prompt, CDataFile& file) override;

    // IShellViews (app/OpenFormView.cpp)
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override;

    // IReturnSession
    void SetNameReminder(BOOL on) override { m_bNameReminder = on; }
    BOOL GetNameReminder() override { return m_bNameReminder; }
    void SetImporting(BOOL on) override { m_bImporting = on; }
    BOOL IsImporting() override { return m_bImporting; }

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

    BOOL m_bAutoSave = TRUE;    // DATA "AUTOSAVE"
    BOOL m_bAutoBackup = TRUE;  // DATA "AUTOBACKUP": every save of the return also writes its backup copy
    BOOL m_bNameReminder = FALSE;  // remind the user to enter name and address first
    BOOL m_bImporting = FALSE;     // while last year's return is imported

    CHistoryArray m_arrHistory;    // the navigation history, oldest first
    CPageStack m_arrPageHistory;   // the interview page stack, oldest first
    int m_nHistoryIndex = 0;
};

extern CTaxApp theApp;

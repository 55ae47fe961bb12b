// The application object, theApp: the state that outlives any one view.
#pragma once

#include <functional>
#include <memory>

#include "app/HistoryRecords.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDataFile;
class CDocTemplate;
class CTaxDoc;

// The navigation history keeps at most this many entries.
constexpr size_t MAX_HISTORY_ENTRIES = 100;

class CTaxApp {
public:
    CTaxApp() = default;
    CTaxApp(const CTaxApp&) = delete;
    CTaxApp& operator=(const CTaxApp&) = delete;

    // Reads the switches kept in the profile (section DATA) at start-up.
    void LoadSettings();

    // Sets the auto-save switch and answers the value it had.
    BOOL SetAutoSave(BOOL on);

    // The open return: the document of the main window. Until the shell has
    // a main window, the return document registers itself here.
    CTaxDoc* GetDocument() const { return m_pDocument; }
    void SetActiveDocument(CTaxDoc* document) { m_pDocument = document; }

    // Sets the document's modified flag and the federal check field
    // "Modified" of copy 1 of USF1040 to the value; nothing without a
    // document.
    void SetModified(BOOL modified);

    // Frees both history lists and sets the history index to 0.
    void ClearHistory();
    // Sets the current history position and writes DATA "HISTORY INDEX".
    void SetHistoryIndex(int index);
    // Appends an entry, first dropping the oldest when the history is full
    // and every entry after the current one. Answers its index.
    int AddHistory(std::unique_ptr<CHistoryItem> item);
    // Rebuilds both lists from the file's records when DATA "CLOSED" and
    // "LOADHISTORY" are set and the page stack is there. FALSE, with both
    // lists as they were, when a record is damaged.
    BOOL LoadHistory(CDataFile& file);

    // TRUE when the file holds no password or the right one was given.
    BOOL CheckPassword(const CString& prompt, CDataFile& file);

    // The return-file dialog: on OK the chosen path is in fileName.
    BOOL PromptReturnFileName(CString& fileName, const char* title, DWORD flags, BOOL open,
                              CDocTemplate* docTemplate);

    BOOL m_bAutoSave = TRUE;    // DATA "AUTOSAVE"
    BOOL m_bAutoBackup = TRUE;  // DATA "AUTOBACKUP": every save of the return also writes its backup copy
    BOOL m_bNameReminder = FALSE;  // remind the user to enter name and address first
    BOOL m_bImporting = FALSE;     // while last year's return is imported

    CHistoryArray m_arrHistory;    // the navigation history, oldest first
    CPageArray m_arrPageHistory;   // the interview page stack, oldest first
    int m_nHistoryIndex = 0;

    // Asks for and checks the password of a protected return; the password
    // dialog installs it. Without one a protected return is not opened.
    std::function<BOOL(const CString& prompt, CDataFile& file)> m_passwordCheck;

private:
    CTaxDoc* m_pDocument = nullptr;
};

extern CTaxApp theApp;

// The record of a return's password.
constexpr const char* PASSWORD_RECORD = "AppPassword";

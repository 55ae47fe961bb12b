// What the return's storage and the windows above it need of the
// application shell. Each is a small interface whose bodies are the safe
// defaults (see platform/base/Service.h); the shell implements them and
// installs them at start-up, in one place.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CDataFile;
struct FormAddress;

// The record of a return's password.
constexpr const char* PASSWORD_RECORD = "AppPassword";

// The return's modified mark: the document's flag and the federal check
// field "Modified". Without a shell nothing is marked.
class IReturnModified {
public:
    virtual ~IReturnModified() = default;
    virtual void SetModified(BOOL /*modified*/) {}
};

// Automatic saving, which a save switches off for its duration, and the
// backup copy that every save of a named return writes.
class IAutoSave {
public:
    virtual ~IAutoSave() = default;
    // Sets the switch and answers the value it had.
    virtual BOOL SetAutoSave(BOOL /*on*/) { return FALSE; }
    virtual BOOL IsAutoBackupOn() { return FALSE; }
    // Saves the open return when automatic saving is on and it is
    // modified; a closing form window asks for it. Without a shell nothing
    // is saved.
    virtual void AutoSave() {}
};

// The navigation history and the interview page stack, which a return
// file keeps between sessions.
class INavigationHistory {
public:
    virtual ~INavigationHistory() = default;
    // Frees both lists; the current position goes back to 0.
    virtual void ClearHistory() {}
    // Rebuilds both lists from the file's records; FALSE, with both lists
    // as they were, when a record is damaged.
    virtual BOOL LoadHistory(CDataFile& /*file*/) { return TRUE; }
    // Writes both lists into the file's records; FALSE when a record could
    // not be written.
    virtual BOOL SaveHistory(CDataFile& /*file*/) { return TRUE; }
    // Re-titles the entry at the index from the address (the module's name
    // and the form's title), as the form it shows moves to another field.
    virtual void SetHistoryFormTitle(int /*index*/, const FormAddress& /*address*/) {}
    // Copies the address into the entry at the index, so that going back
    // to it opens that place; nothing when there is no such entry.
    virtual void SetHistoryFormRef(int /*index*/, const FormAddress& /*address*/) {}
    // Steps back to the entry before the current one and shows it; without
    // a shell nothing moves.
    virtual void GoBack() {}
};

// The password of a protected return.
class IPasswordCheck {
public:
    virtual ~IPasswordCheck() = default;
    // TRUE when the file holds no password or the right one was given.
    // Without a shell to ask, a protected return is not opened. A password
    // the file keeps in the clear may be stored hashed in its records.
    virtual BOOL CheckPassword(const CString& prompt, CDataFile& file);
    // TRUE once after a check that passed rewrote the password record of a
    // file that is not the open return: opened, the return is then
    // modified until it is saved.
    virtual BOOL TakeRecordRewritten() { return FALSE; }
};

// Where a new copy's parent comes from when the addressed copy does not
// exist (the parent mode of OpenFormView).
enum : int {
    FORM_PARENT_NONE = 0,
    FORM_PARENT_LOCATION = 1,         // the copy the current view shows
    FORM_PARENT_LOCATION_PARENT = 2,  // that copy's parent
};

// The views of the main window: opening them, and what the window shows.
class IShellViews {
public:
    virtual ~IShellViews() = default;
    // The upper view of the main window is the interview.
    virtual BOOL IsInterviewUpperView() { return FALSE; }
    // Opens the copy the address names in the forms view (copy number 0
    // asks for a new copy, under a parent for a parent mode above 0); the
    // address is updated to the copy opened. FALSE when nothing opened.
    virtual BOOL OpenFormView(FormAddress* /*address*/, BOOL /*addToHistory*/, int /*parentMode*/) { return FALSE; }
};

// Switches of the session that the return's storage sets and the windows
// read.
class IReturnSession {
public:
    virtual ~IReturnSession() = default;
    // Every new return reminds the user again to enter name and address first.
    virtual void SetNameReminder(BOOL /*on*/) {}
    virtual BOOL GetNameReminder() { return FALSE; }
    // While last year's return is imported, closing a form window leaves
    // its copy alone.
    virtual void SetImporting(BOOL /*on*/) {}
    virtual BOOL IsImporting() { return FALSE; }
};

// The calls of the lower layers, through whatever is installed.
inline void MarkReturnModified(BOOL modified) { TheService<IReturnModified>().SetModified(modified); }

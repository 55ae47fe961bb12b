// What the main window does with a command before the framework routes it:
// the entries of the four state menus run their actions, the federal
// e-file alert marks are set, and the view that holds a pending entry
// stores it; a pending entry that is not valid drops the command.
#pragma once

#include "app/AppCommandIds.h"
#include "core/FormAddress.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CTaxModule;
class CWnd;

// The hidden support key that skips the e-file alerts (ID_EFILE_BYPASS)
// and the history's steps (ID_GO_BACK, ID_GO_FORWARD), which leave the
// alerts as they are, are in app/AppCommandIds.h.
// The last id of each state list.
constexpr UINT ID_STATE_INSTRUCTIONS_LAST = 33084;
constexpr UINT ID_STATE_FILE_ELECTRONIC_LAST = 33127;
constexpr UINT ID_STATE_EFILE_CHECKLIST_LAST = 33170;
constexpr UINT ID_STATE_FILE_PAPER_LAST = 223;
// The report dialog's mode for the e-file final check list.
constexpr int REPORT_EFILE_CHECKLIST = 57;

// What the entries of the state menus open. The application gives them;
// until it does, an entry does nothing.
class IStateMenuActions {
public:
    virtual ~IStateMenuActions() = default;
    // The filing instructions of the module at that position (federal 1).
    virtual void ShowStateInstructions(int /*module*/) {}
    // The report dialog in the given mode on the address's module.
    virtual void ShowReport(const FormAddress& /*address*/, int /*mode*/) {}
    // The paper-filing page of the module at that position.
    virtual void GoToStatePaperFiling(int /*module*/) {}
    // The page of electronic filing options, for every state alike.
    virtual void GoToStateEFileOptions() {}
};

// TRUE for an id in one of the four state lists.
BOOL IsStateMenuCommand(UINT id);

// The k-th (from 1) state of the return that can be filed electronically,
// in load order, as the e-file lists name them; null when there is none.
CTaxModule* EFileStateAt(int k);

// Runs the action of a state-list entry; FALSE for any other id.
BOOL RunStateMenuCommand(UINT id, IStateMenuActions& actions);

// The federal "EFAlerted" and "EFByPass" marks a command sets. TRUE when
// the command skips the commit (the bypass key).
BOOL MarkEFileAlerts(UINT id);

// The interview, the forms view and the pane view are asked to store
// their pending entry (WM_TAX_COMMITENTRY with wParam, lParam); other
// views and none have nothing pending. FALSE when the entry is not valid.
BOOL CommitPendingEntry(CWnd* activeView, WPARAM wParam, LPARAM lParam);

// Closing the main window: the interview or the forms view stores its
// pending entry first (WM_TAX_COMMITENTRY 1, 0). FALSE keeps the window.
BOOL CommitBeforeClose(CWnd* activeView);
// The end of the desktop session: whatever view is active is asked
// (WM_TAX_COMMITENTRY 0, 0). FALSE refuses the end.
BOOL CommitBeforeEndSession(CWnd* activeView);

// All of the above, in order, for a command about to be routed. FALSE
// when the command is dropped.
BOOL PrepareCommand(UINT id, CWnd* activeView, IStateMenuActions& actions);

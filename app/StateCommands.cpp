/*
 * Takes a command id through three steps, which PrepareCommand runs in a fixed order: the state
 * menu action, the federal e-file marks, then the commit in the active view. An id's offset from
 * the first id of its list picks the module or state. The two closing functions send the same
 * commit message with other parameters, outside that sequence. The marks are kept as flags on the
 * federal module.
 */
#include "app/StateCommands.h"

#include "core/EFileStates.h"
#include "core/StateMenus.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"

namespace {

BOOL InRange(UINT id, UINT first, UINT last) { return id >= first && id <= last; }

}  // namespace

BOOL IsStateMenuCommand(UINT id)
{
    // The paper list ends at 223 and the others above 33000, so each list needs its own test.
    return InRange(id, ID_STATE_INSTRUCTIONS_FIRST, ID_STATE_INSTRUCTIONS_LAST) ||
           InRange(id, ID_STATE_EFILE_CHECKLIST_FIRST, ID_STATE_EFILE_CHECKLIST_LAST) ||
           InRange(id, ID_STATE_FILE_PAPER_FIRST, ID_STATE_FILE_PAPER_LAST) ||
           InRange(id, ID_STATE_FILE_ELECTRONIC_FIRST, ID_STATE_FILE_ELECTRONIC_LAST);
}

CTaxModule* EFileStateAt(int k)
{
    // The same choice as the menu builder's, so that entry k is the state
    // whose name it shows.
    for (int position = 2; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (!module || !module->IsInReturn())
            continue;
        CString name;
        module->GetDisplayName(name);
        // Only a match lowers k: with e-file states at positions 3 and 5, k = 2 drops to 1 at 3
        // and to 0 at 5, which is returned. A k below 1 never reaches 0 and gives null.
        if (IsEFileState(name) && --k == 0)
            return module;
    }
    return nullptr;
}

BOOL RunStateMenuCommand(UINT id, IStateMenuActions& actions)
{
    if (InRange(id, ID_STATE_INSTRUCTIONS_FIRST, ID_STATE_INSTRUCTIONS_LAST)) {
        // Position 1 is the federal module, so the first entry gives 2 and the next 3.
        actions.ShowStateInstructions(static_cast<int>(id - (ID_STATE_INSTRUCTIONS_FIRST - 2)));
    } else if (InRange(id, ID_STATE_EFILE_CHECKLIST_FIRST, ID_STATE_EFILE_CHECKLIST_LAST)) {
        if (CTaxModule* state = EFileStateAt(static_cast<int>(id - ID_STATE_EFILE_CHECKLIST_FIRST + 1))) {
            FormAddress address;
            address.module = static_cast<uint8_t>(theModuleList.IndexOfName(state->GetId()));
            actions.ShowReport(address, REPORT_EFILE_CHECKLIST);
        }
    } else if (InRange(id, ID_STATE_FILE_PAPER_FIRST, ID_STATE_FILE_PAPER_LAST)) {
        actions.GoToStatePaperFiling(static_cast<int>(id - (ID_STATE_FILE_PAPER_FIRST - 2)));
    } else if (InRange(id, ID_STATE_FILE_ELECTRONIC_FIRST, ID_STATE_FILE_ELECTRONIC_LAST)) {
        actions.GoToStateEFileOptions();
    } else {
        return FALSE;
    }
    // Also reached when a check list entry found no state: the id still counts as handled.
    return TRUE;
}

BOOL MarkEFileAlerts(UINT id)
{
    CTaxModule* federal = theModuleList.GetModule(1);
    if (id == ID_EFILE_BYPASS) {
        SetFlagByName(federal, "EFAlerted", FALSE);
        return TRUE;
    }
    if (federal) {
        if (id != ID_GO_BACK && id != ID_GO_FORWARD)
            SetFlagByName(federal, "EFAlerted", TRUE);
        SetFlagByName(federal, "EFByPass", FALSE);
    }
    return FALSE;
}

BOOL CommitPendingEntry(CWnd* activeView, WPARAM wParam, LPARAM lParam)
{
    if (!activeView || !activeView->GetSafeHwnd())
        return TRUE;
    // A window that does not handle the message answers 0, which would read as an invalid entry,
    // so other views are not asked.
    if (!activeView->IsKindOf(RUNTIME_CLASS(CTaxView)) && !activeView->IsKindOf(RUNTIME_CLASS(CFormsView)) &&
        !activeView->IsKindOf(RUNTIME_CLASS(CWindowView)))
        return TRUE;
    return activeView->SendMessage(WM_TAX_COMMITENTRY, wParam, lParam) != 0;
}

BOOL CommitBeforeClose(CWnd* activeView)
{
    if (!activeView || !activeView->GetSafeHwnd())
        return TRUE;
    if (!activeView->IsKindOf(RUNTIME_CLASS(CTaxView)) && !activeView->IsKindOf(RUNTIME_CLASS(CFormsView)))
        return TRUE;
    return activeView->SendMessage(WM_TAX_COMMITENTRY, 1, 0) != 0;
}

BOOL CommitBeforeEndSession(CWnd* activeView)
{
    if (!activeView || !activeView->GetSafeHwnd())
        return TRUE;
    return activeView->SendMessage(WM_TAX_COMMITENTRY, 0, 0) != 0;
}

BOOL PrepareCommand(UINT id, CWnd* activeView, IStateMenuActions& actions)
{
    // The result is ignored because a state entry still goes through the marks and the commit.
    RunStateMenuCommand(id, actions);
    if (MarkEFileAlerts(id))
        return TRUE;
    return CommitPendingEntry(activeView, 0, 1);
}

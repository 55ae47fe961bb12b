// State modules installed while the program was running: found when the
// program becomes active again, or named after a return was opened, and
// offered for the return. The offer never comes up over a dialog, which
// may hold copies of a state that the choice could take out: it waits
// until every popup over the main window is closed.
#pragma once

#include "platform/base/Service.h"
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

class CWnd;

// The view hint after the states of the return changed.
constexpr LPARAM HINT_STATE_MODULES_CHANGED = 4;

// The main window's own message that brings up a waiting offer.
constexpr UINT WM_OFFER_NEW_STATES = WM_APP + 0x21;
// The timer that tries a waiting offer again, and how often.
constexpr UINT_PTR NEW_STATE_TIMER_ID = 2;
constexpr UINT NEW_STATE_RETRY_MS = 1000;

// The choice of states in its new-state mode ("a new state was installed;
// check the states to include"). The shell gives it; until it does,
// nothing is chosen.
class INewStateChoice {
public:
    virtual ~INewStateChoice() = default;
    // TRUE on OK.
    virtual BOOL ChooseNewStates() { return FALSE; }
};

class CNewStateOffer {
public:
    explicit CNewStateOffer(CWnd& frame) : m_frame(frame) {}
    CNewStateOffer(const CNewStateOffer&) = delete;
    CNewStateOffer& operator=(const CNewStateOffer&) = delete;

    // The program became active: the states installed meanwhile are
    // loaded, and when any was, the offer is posted to the frame.
    void OnAppActivated();
    // The posted offer and its retries: shown when no popup is open over
    // the frame, else tried again a moment later. On OK every view of the
    // return hears that the states changed.
    void ShowWhenFree();
    // Stops the retries (the frame goes).
    void Stop();

    BOOL IsWaiting() const { return m_bWaiting; }

private:
    CWnd& m_frame;
    BOOL m_bWaiting = FALSE;
    BOOL m_bTimer = FALSE;
};

// A return was opened and the module at that position is installed but
// not in it: the user is asked whether to include it. TRUE when it was.
BOOL OfferInstalledState(WORD module);

/*
 * Turns newly installed state modules into one waiting offer for the open return. OnAppActivated
 * loads them, sets the waiting flag and posts a message to the frame; ShowWhenFree clears the flag
 * once it can show the choice. OfferInstalledState asks about a single module directly, and both
 * ways end in the same view update.
 */
#include "app/NewStateOffer.h"

#include "app/TaxApp.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/CWnd.h"

namespace {

void StatesChanged()
{
    if (CTaxDoc* document = theApp.GetDocument())
        document->UpdateAllViews(nullptr, HINT_STATE_MODULES_CHANGED);
}

}  // namespace

void CNewStateOffer::OnAppActivated()
{
    BOOL added = FALSE;
    theModuleList.LoadStateModules(&added);
    if (!added || m_bWaiting)
        return;
    m_bWaiting = TRUE;
    m_frame.PostMessage(WM_OFFER_NEW_STATES);
}

void CNewStateOffer::ShowWhenFree()
{
    if (!m_bWaiting)
        return;
    const HWND frame = m_frame.GetSafeHwnd();
    // GetLastActivePopup gives back the frame itself when no popup is open over it. The timer is
    // started once and keeps firing until Stop.
    if (GetLastActivePopup(frame) != frame) {
        if (!m_bTimer)
            m_bTimer = m_frame.SetTimer(NEW_STATE_TIMER_ID, NEW_STATE_RETRY_MS) != 0;
        return;
    }
    // Timer and flag are cleared first, so that messages handled while the choice is up find
    // nothing waiting and cannot bring up a second one.
    Stop();
    m_bWaiting = FALSE;
    if (TheService<INewStateChoice>().ChooseNewStates())
        StatesChanged();
}

void CNewStateOffer::Stop()
{
    if (m_bTimer)
        m_frame.KillTimer(NEW_STATE_TIMER_ID);
    m_bTimer = FALSE;
}

BOOL OfferInstalledState(WORD module)
{
    CTaxModule* state = theModuleList.GetModule(module);
    if (!state || state->IsInReturn())
        return FALSE;
    CString name;
    state->GetDisplayName(name);
    CString text;
    text.Format("The %s state module has been installed, would you like to include it in this return?",
                name.c_str());
    if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    state->SetInReturn(TRUE);
    StatesChanged();
    return TRUE;
}

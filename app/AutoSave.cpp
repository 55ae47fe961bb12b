/*
 * Runs one window timer whose ticks either show the reminder or save silently, depending on
 * m_bSaveWithoutAsking. When a tick comes at a bad moment the timer is armed with the short retry
 * period, and the full period returns after the reminder or save. m_bInAutoSave keeps a tick from
 * starting a second round inside the first.
 */
#include "app/AutoSave.h"

#include "app/AutoSaveDlg.h"
#include "app/TaxApp.h"
#include "core/AppServices.h"
#include "core/FileFolders.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Focus.h"
#include "platform/window/Messages.h"

namespace {

constexpr const char* kDontAskKey = "AUTOSAVEDLG";

}  // namespace

void CAutoSaveTimer::LoadSetting()
{
    m_bSaveWithoutAsking = theProfile().GetProfileInt("DATA", kDontAskKey, 0) ? TRUE : FALSE;
}

void CAutoSaveTimer::Start() { Arm(AUTOSAVE_PERIOD_MS); }

void CAutoSaveTimer::Stop()
{
    if (m_nTimerID)
        m_frame.GetTimerWindow()->KillTimer(m_nTimerID);
    m_nTimerID = 0;
    m_nPeriod = 0;
}

void CAutoSaveTimer::Arm(UINT ms)
{
    m_nTimerID = m_frame.GetTimerWindow()->SetTimer(AUTOSAVE_TIMER_ID, ms);
    // A failed SetTimer leaves both the id and the period at 0, so Stop has nothing to kill.
    m_nPeriod = m_nTimerID ? ms : 0;
}

BOOL CAutoSaveTimer::PopupOpen() const
{
    const HWND frame = m_frame.GetTimerWindow()->GetSafeHwnd();
    // GetLastActivePopup returns the frame itself when it owns no active popup.
    return GetLastActivePopup(frame) != frame;
}

BOOL CAutoSaveTimer::MayAsk() const
{
    return m_frame.IsProgramActive() && !m_frame.GetTimerWindow()->IsIconic() && !PopupOpen();
}

void CAutoSaveTimer::OnTimer()
{
    CDocument* document = m_frame.GetReturnDocument();
    if (!document || !document->IsModified() || m_bInAutoSave)
        return;
    if (!m_bSaveWithoutAsking) {
        // The application's setting governs the reminder alone; a silent save does not consult it.
        if (theApp.m_bAutoSave)
            Remind();
        return;
    }
    SaveSilently();
}

void CAutoSaveTimer::Remind()
{
    // DoModal runs a message loop, so ticks could arrive while the reminder is open; the flag and
    // the stopped timer both hold them off.
    m_bInAutoSave = TRUE;
    Stop();
    if (!MayAsk()) {
        Arm(AUTOSAVE_RETRY_MS);
        m_bInAutoSave = FALSE;
        return;
    }
    CWnd* frame = m_frame.GetTimerWindow();
    ReleaseCapture();
    CAutoSaveDlg dlg(frame);
    dlg.m_bDontAsk = theApp.m_bAutoSave;
    if (dlg.DoModal() == IDOK) {
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        // A Save As the user cancelled leaves the return untitled: the
        // choice is not kept, and the reminder comes again.
        CDocument* document = m_frame.GetReturnDocument();
        if (document && !IsUntitledReturn(document->GetPathName())) {
            m_bSaveWithoutAsking = dlg.m_bDontAsk ? TRUE : FALSE;
            theProfile().WriteProfileInt("DATA", kDontAskKey, m_bSaveWithoutAsking);
        }
    }
    Arm(AUTOSAVE_PERIOD_MS);
    m_bInAutoSave = FALSE;
}

void CAutoSaveTimer::SaveSilently()
{
    if (PopupOpen() || theApp.m_bImporting || theApp.m_bRestoring) {
        Arm(AUTOSAVE_RETRY_MS);
        return;
    }
    m_bInAutoSave = TRUE;
    TheService<IAutoSave>().AutoSave();
    m_bInAutoSave = FALSE;
    // After a blocked tick the timer still repeats every 10000 ms; this puts it back to 180000 ms.
    if (m_nPeriod != AUTOSAVE_PERIOD_MS)
        Arm(AUTOSAVE_PERIOD_MS);
}

// The main window's auto-save timer: every three minutes a modified return
// is saved, after the reminder "Save your data" or, once the user asked
// for it there, silently. Neither interrupts anything: while the program is
// in the background, minimised or under a dialog, the reminder is tried
// again ten seconds later; the silent save waits the same way while a
// dialog is open or the return is being imported or restored, since it
// would store a half-applied change or open a second Save As.
#pragma once

#include "platform/base/Types.h"

class CDocument;
class CWnd;

constexpr UINT_PTR AUTOSAVE_TIMER_ID = 1;
constexpr UINT AUTOSAVE_PERIOD_MS = 180000;
constexpr UINT AUTOSAVE_RETRY_MS = 10000;

// What the timer needs of the frame it runs on.
class IAutoSaveFrame {
public:
    virtual ~IAutoSaveFrame() = default;
    // The window that owns the timer and is sent ID_FILE_SAVE.
    virtual CWnd* GetTimerWindow() = 0;
    // The open return, or null.
    virtual CDocument* GetReturnDocument() = 0;
    virtual BOOL IsProgramActive() = 0;
};

class CAutoSaveTimer {
public:
    explicit CAutoSaveTimer(IAutoSaveFrame& frame) : m_frame(frame) {}
    CAutoSaveTimer(const CAutoSaveTimer&) = delete;
    CAutoSaveTimer& operator=(const CAutoSaveTimer&) = delete;

    // m_bSaveWithoutAsking from DATA "AUTOSAVEDLG".
    void LoadSetting();
    // Arms the timer with the full period.
    void Start();
    // Kills the timer when one runs.
    void Stop();
    // The timer's message, whatever its id.
    void OnTimer();

    UINT_PTR m_nTimerID = 0;
    BOOL m_bInAutoSave = FALSE;
    BOOL m_bSaveWithoutAsking = FALSE;

private:
    void Arm(UINT ms);
    // Active, not minimised, and no popup over the frame.
    BOOL MayAsk() const;
    BOOL PopupOpen() const;
    void Remind();
    void SaveSilently();

    IAutoSaveFrame& m_frame;
    UINT m_nPeriod = 0;
};

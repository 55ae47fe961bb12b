// The application object, theApp: the state that outlives any one view.
#pragma once

#include "platform/base/Types.h"

class CTaxApp {
public:
    CTaxApp() = default;
    CTaxApp(const CTaxApp&) = delete;
    CTaxApp& operator=(const CTaxApp&) = delete;

    // Reads the switches kept in the profile (section DATA) at start-up.
    void LoadSettings();

    // Sets the auto-save switch and answers the value it had.
    BOOL SetAutoSave(BOOL on);

    BOOL m_bAutoSave = TRUE;    // DATA "AUTOSAVE"
    BOOL m_bAutoBackup = TRUE;  // DATA "AUTOBACKUP": every save of the return also writes its backup copy
};

extern CTaxApp theApp;

#include "app/TaxApp.h"

#include "platform/base/Settings.h"

CTaxApp theApp;

void CTaxApp::LoadSettings()
{
    m_bAutoSave = theProfile().GetProfileInt("DATA", "AUTOSAVE", 1);
    m_bAutoBackup = theProfile().GetProfileInt("DATA", "AUTOBACKUP", 1);
}

BOOL CTaxApp::SetAutoSave(BOOL on)
{
    const BOOL previous = m_bAutoSave;
    m_bAutoSave = on;
    return previous;
}

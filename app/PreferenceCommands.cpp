// The Preferences menu's AutoSave switch, kept in the profile so that the
// next run starts with it (Auto-Backup is with the other application
// commands).
#include "app/TaxApp.h"
#include "platform/base/Settings.h"
#include "platform/framework/CmdUI.h"

void CTaxApp::OnPrefsAutoSave()
{
    m_bAutoSave = !m_bAutoSave;
    theProfile().WriteProfileInt("DATA", "AUTOSAVE", m_bAutoSave ? 1 : 0);
}

void CTaxApp::OnUpdatePrefsAutoSave(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bAutoSave ? 1 : 0); }

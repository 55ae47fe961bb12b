// The four state lists of the main menu: state filing instructions, paper
// filing, electronic filing and the e-file checklist. Each lists the state
// modules in the return (the e-file lists only those that can be filed
// electronically); item k of a list carries the list's first command id + k.
#pragma once

#include "platform/base/Types.h"

class CMenu;
class CTaxModuleList;

// First command ids of the lists.
constexpr UINT ID_STATE_INSTRUCTIONS_FIRST = 33042;
constexpr UINT ID_STATE_FILE_PAPER_FIRST = 181;
constexpr UINT ID_STATE_FILE_ELECTRONIC_FIRST = 33085;
constexpr UINT ID_STATE_EFILE_CHECKLIST_FIRST = 33128;
// The one item of a list without states.
constexpr UINT ID_STEP3_SELECT_STATE = 32795;
constexpr const char* SELECT_A_STATE_TEXT = "Select a state";

// The main window's menu, which RebuildStateMenus fills; the shell sets it
// when it makes the main window and clears it when the window goes.
void SetStateMenuHost(CMenu* mainMenu);
CMenu* GetStateMenuHost();

// Rebuilds the four lists in the main window's menu from theModuleList;
// nothing while there is no main menu.
void RebuildStateMenus();
// The same on the given menu bar and module list. A list whose submenu is
// missing is left alone.
void RebuildStateMenus(CMenu& mainMenu, const CTaxModuleList& modules);

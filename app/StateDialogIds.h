// Ids of the state selection, state reset and wait dialogs, shared by the
// resource script and the code.
#pragma once

// "Selecting a State": which installed states the return holds.
#define IDD_ADDSTATES 154
// "Reset State Data": which attached states start afresh.
#define IDD_RESETSTATEDATA 256
// The window shown while a return file opens.
#define IDD_WAITDLG 666

#define IDC_STATE_LIST 1017       // one checked line per state (both state dialogs)
#define IDC_ADDSTATES_TEXT 1030   // the first line of the state selection's text
#define IDC_WAIT_TEXT 1142        // what the wait window says
#define IDC_WAIT_ICON 1143        // the program's icon beside it

// Ids of the reminder to save, shared by the resource script and the
// dialog class.
#pragma once

#define IDD_AUTOSAVE 155
#define IDC_AUTOSAVE_DONTASK 1018

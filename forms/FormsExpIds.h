// Ids of the forms explorer's form view, its controls, commands and context
// menu, shared by the resource script and the view.
#pragma once

// The form view of the forms explorer
#define IDD_FORMSEXP 394
#define IDC_EXP_MODULES 1006
#define IDC_EXP_FORMS 1015
#define IDC_EXP_FORMS_CAPTION 1013
#define IDC_EXP_MODULES_CAPTION 1016
#define IDC_EXP_OPEN 1010
#define IDC_EXP_DELETE 1011
#define IDC_EXP_ADDSTATE 1012

// The context menus: submenu 0 for the forms pane, 1 for the modules pane
#define IDR_EXP_MENU 156
#define ID_EXP_EXPAND 32816
#define ID_EXP_COLLAPSE 32817

// "Mark as Estimate", which the explorer keeps disabled
#define ID_MARK_ESTIMATE 32779

// Ids of the dialog tests' resource script (TestDialogs.rc).
#pragma once

// Gives the script and the C++ tests the same numbers, in a separate range for each kind:
// resources, controls, commands and strings.
#define IDD_TEST_LAYOUT 9001
#define IDD_TEST_PLAIN 9002
// Names both the menu and the accelerator table.
#define IDM_TEST 9010

#define IDC_TEST_NAME 9101
#define IDC_TEST_RADIO1 9102
#define IDC_TEST_RADIO2 9103
#define IDC_TEST_RADIO3 9104
#define IDC_TEST_CHECK 9105
#define IDC_TEST_NUMBER 9106
#define IDC_TEST_APPLY 9107
#define IDC_TEST_HIDDEN 9108
#define IDC_TEST_COMBO 9109
#define IDC_TEST_LIST 9110

#define ID_TEST_OPEN 9201
#define ID_TEST_RECENT 9202
#define ID_TEST_EXIT 9203
#define ID_TEST_HELP 9204

#define IDS_TEST_HELLO 9301
#define IDS_TEST_TIP 9302

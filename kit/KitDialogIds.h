// Ids of the window kit's dialogs, shared by the resource script and the
// dialog classes.
#pragma once

// The styled message box; its caption and size are set when it starts.
#define IDD_MESSAGEDLG 522

// "Select Browser".
#define IDD_BROWSERDLG 647
#define IDC_BROWSER_DEFAULT 1124
#define IDC_BROWSER_EXPLORER 1125
#define IDC_BROWSER_NETSCAPE 1126
#define IDC_BROWSER_AOL 1127
#define IDC_BROWSER_OTHER 1128
#define IDC_BROWSER_COMMAND 1129
#define IDC_BROWSER_BROWSE 1130

// Ids of the help window and its topic search, shared by the resource
// script and the dialog classes.
#pragma once

// "Help": the book list is the template's only control; the page and the
// buttons are made when the window starts.
#define IDD_HELPDLG 530
#define IDC_HELP_BOOK 157
#define IDC_HELP_PAGE 145
#define ID_HELP_BACK 141
#define ID_HELP_FORWARD 142
#define ID_HELP_SEARCH 143
#define ID_HELP_PRINT 144
#define ID_HELP_INDEX 147

// "Search": the topic typed and the sorted titles; Display Topic (IDOK)
// and Close (IDCANCEL) are made when the dialog starts.
#define IDD_SEARCHHELP 535
#define IDC_SEARCH_TEXT 1042
#define IDC_SEARCH_LIST 1043

// Ids of the supporting-details dialog and its controls, shared by the
// resource script and the dialog class.
#pragma once

// "Detailed Information"
#define IDD_DETAILEDINFO 157
#define IDC_DETAILS_FORMWND 1000
#define IDC_DETAILS_COMMENT 1019
#define IDC_DETAILS_FRAME 1020
#define IDC_DETAILS_TOTAL 1022
#define IDC_DETAILS_CLEAR 3
#define IDC_DETAILS_PRINT 4

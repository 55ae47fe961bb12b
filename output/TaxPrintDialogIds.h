// Ids of the program's print dialog templates and of their own controls,
// shared by the resource script and CTaxPrintDialog. The templates carry
// the standard controls of platform/dialogs/PrintDialogIds.h as well.
#pragma once

// "Print": the printer alone.
#define IDD_PRINT_PRINTER_ONLY 584
// "Print Return": copies of the federal and the state returns, details,
// date and time.
#define IDD_PRINT_RETURN 588
// "Print Form": copies of one form, details, date and time.
#define IDD_PRINT_FORM 596
// "Print Form": copies of one form.
#define IDD_PRINT_FORM_COPIES 597

#define IDC_PRINT_DETAILS 1052
#define IDC_PRINT_PREVIEW 1053
#define IDC_PRINT_FEDERAL_SPIN 1088
#define IDC_PRINT_STATE_SPIN 1103
#define IDC_PRINT_FEDERAL_COPIES 1104
#define IDC_PRINT_STATE_COPIES 1105
#define IDC_PRINT_DATETIME 1180

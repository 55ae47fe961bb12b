// The report dialog's template and the id of its page window, shared by
// the resource script and CReportDlg. The buttons carry IDOK (Print) and
// IDCANCEL (Close).
#pragma once

#define IDD_REPORT 595
#define IDC_REPORT_PAGE 145

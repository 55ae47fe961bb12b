// The report view's form template, page window and commands, shared by the
// resource script and CReportView.
#pragma once

#define IDD_REPORT_VIEW 101
#define IDC_REPORT_VIEW_PAGE 161
#define ID_REPORT_PRINT 158
#define ID_REPORT_SORT_NAME 159
#define ID_REPORT_SORT_DATE 160
#define ID_REPORT_RESTART_EFILE 173
#define ID_REPORT_FORMS 174
#define ID_REPORT_BACK 32861

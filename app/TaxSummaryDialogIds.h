// Ids of the tax summary dialog, shared by the resource script and the code.
#pragma once

#define IDD_TAXSUMMARY 253

#define IDC_SUMMARY_FORM 1000     // the form window, made in code
#define IDC_SUMMARY_FRAME 1020    // where the form window goes
#define IDC_SUMMARY_RETURNS 1028  // the list of the returns summarised
#define IDC_SUMMARY_PRINT 3       // Print, made in code (Close is IDOK)

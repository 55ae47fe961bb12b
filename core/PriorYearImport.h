// Importing last year's return (a ".vl0" file of last year's program, in the
// same record-container format and with the same module records) into a new
// return: every copy of every module that was in last year's return goes to
// this year's federal form manager, which carries it into this year's forms.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModuleList;

// Last year's APPDATA must carry these as words 1 and 3 (in any case).
constexpr const char* PRIOR_YEAR_TAG = "VELTRA00";
constexpr const char* PRIOR_YEAR_STAGE = "FINAL";

// Asks for last year's file; empty when cancelled. Starts in the folder of
// the return last year's program opened last.
void SelectPriorYearFile(CString& path);

// Imports the file into a new return. With confirm, a return that holds
// entries of the user's asks first. Last year's file is opened read-only and
// checked whole before anything changes; a failure leaves the open return
// as it was and says so. TRUE when the return now holds the import.
BOOL ImportPriorYear(CTaxModuleList& modules, const CString& path, BOOL confirm);

// The application's printer: the one the print set-up and print dialogs
// chose last, used by every print job of the run.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Makes the named printer the application's printer; FALSE when the
// system has no printer of that name.
BOOL SelectApplicationPrinter(const CString& printerName);
// The print set-up dialog over the application's printer; TRUE on OK.
BOOL RunPrintSetupDialog();

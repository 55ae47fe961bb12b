// Printing the whole return, or one module's: the Print Return dialog with
// its printer checks, the print lists filled in their fixed order, and the
// job handed to a print view that prints or previews it.
#pragma once

#include "platform/base/Types.h"

class CTaxModule;

// The form the federal module keeps its invoice in.
constexpr const char* INVOICE_FORM = "USWPREPBINV";

// 0 when the dialog was cancelled or the job did not start, else the job's
// result (1: the printer driver did not load, printing failed or was
// cancelled). A null module prints every module in the return.
int PrintReturn(CTaxModule* onlyModule, BOOL allowPreview);
// The dialog and the orientation and paper questions; FALSE on Cancel.
BOOL ShowPrintReturnDialog(CTaxModule* onlyModule, BOOL allowPreview);
// Fills the lists from PrintOptions and starts the job.
int BuildAndRunPrintJob();
// The close of every print entry, once the lists are filled: the page
// printer loaded, the print view made and run. Its ownership of the job
// begins here: the lists are cleared whatever happens.
int StartPrintJob();

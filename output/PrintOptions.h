// The print options and job state: one record for the whole program, set
// by the print dialog and read by the print entries and the print view.
#pragma once

#include <cstdint>

#include "platform/base/Types.h"

class CTaxModule;

// The most copies of one return or form a dialog gives.
constexpr int MAX_PRINT_COPIES = 16;

struct CPrintOptions {
    // The module whose return alone is printed; null for every module.
    CTaxModule* pOnlyModule = nullptr;
    BOOL bPreview = FALSE;
    BOOL bDetails = FALSE;          // add the supporting-detail pages
    int nFederalCopies = 0;         // 0 to 16; also the count of a single-form dialog
    int nStateCopies = 0;           // 0 to 16, of each state return
    // No dialog sets these; each dialog run puts them back to 0.
    int nInvoiceCopies = 0;
    int nLetterCopies = 0;
    int nCoverCopies = 0;
    // 0: the job went to the printer or the preview; 1: the printer driver
    // did not load or the user cancelled printing.
    int nJobResult = 0;
    BOOL bSavedAutoSave = FALSE;    // what the print view suspended and puts back
};

extern CPrintOptions PrintOptions;

// The small print jobs beside the whole return: one form copy, a copy as a
// package, the signature pages, a named group of forms, and one field's
// supporting details. Each runs the program's print dialog on its own
// template; the first four fill one module's print list and hand the job
// to the print view, the details print straight to the printer.
#pragma once

#include <cstdint>

#include "forms/DetailPrinting.h"
#include "forms/FormsViewShell.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxField;
class CTaxFormCopy;
class CTaxModule;

// The pages PrintSignatureForms adds, in their order.
constexpr const char* SIGNATURE_AUTHORISATION_PAGE = "Tax Guide/prepsigauth.htm";
constexpr const char* SIGNATURE_CONSENT_PAGE = "Tax Guide/prepsigconsent.htm";

// A form the print manager does not print as a plain copy goes to
// PrintFormPackage. A copy of no loaded module prints nothing.
void PrintFormCopy(CTaxFormCopy* copy, BOOL allowPreview);
// The copy with the copies under it, as the print manager packages it.
void PrintFormPackage(CTaxFormCopy* copy, BOOL allowPreview);
// The federal signature authorisation and consent pages; FALSE only when
// the dialog was cancelled.
BOOL PrintSignatureForms(BOOL allowPreview);
// The module's form group under the dialog caption title.
void PrintFormSet(CTaxModule* module, const char* groupKey, const char* title, BOOL allowPreview);
// rows: a detail list body of size bytes (1 + 140 for each row). Never
// previewed; a printer that refuses a step leaves no document and the
// user is told.
void PrintDetailedInformation(CTaxField* field, const uint8_t* rows, int32_t size, const CString& comment);

// What the forms view and the supporting-details dialog reach through the
// call-ups of the forms layer; the application installs these.
class CDetailPrintingService final : public IDetailPrinting {
public:
    void PrintDetailedInformation(CTaxField* field, const uint8_t* rows, int32_t length,
                                  const CString& comment) override;
};

// Only the print command of the forms view: the history and the explorer
// of the same call-up belong to the shell, which derives from this when it
// answers them.
class CFormsViewPrinting : public IFormsViewShell {
public:
    void PrintFormCopy(CTaxFormCopy* copy, BOOL previews) override;
};

extern CDetailPrintingService theDetailPrintingService;
extern CFormsViewPrinting theFormsViewPrinting;

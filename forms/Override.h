// Overriding calculated fields: the confirmation behind the explicit
// "Override field" command and the electronic-filing warning that it and
// the override question show for modules that can be filed electronically.
#pragma once

#include "kit/FieldEditServices.h"
#include "platform/base/Types.h"

class CTaxField;

// "If you override this calcuated field ..." (Yes/No).
extern const char* const kOverrideEFileWarning;

// TRUE when the field's module can be filed electronically, so that an
// override needs the warning first.
BOOL FieldIsInEFileModule(CTaxField* field);

// Shows the electronic-filing warning; TRUE when the user goes on (Yes).
BOOL ConfirmEFileOverride();

// Asks (for an e-file module) and overrides: FF_OVERRIDDEN is set and the
// main window hears WM_TAX_FIELDSTATUS. Nothing for a field the override
// rule does not allow, or when the user says No. Neither recalculates nor
// marks the return modified.
void ConfirmOverride(CTaxField* field);

// What the tax forms answer for the field edits of the kit: the override
// question (COverrideDlg), ConfirmOverride and the supporting-form dialog.
class COverrideServices : public IFieldEditServices {
public:
    INT_PTR AskOverride(CWnd* asker, CTaxField* field, BOOL inPane) override;
    void ConfirmOverride(CTaxField* field) override;
    BOOL OpenSupportingForm(CWnd* asker, const FormAddress& address) override;
};

// The one the shell installs at start-up.
extern COverrideServices theOverrideServices;

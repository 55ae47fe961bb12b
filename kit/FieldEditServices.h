// What the field edits of the kit need of the tax forms above them: the
// override question and confirmation, and the supporting-form dialog. The
// tax forms install their implementation at start-up; until they do, each
// call answers the way that changes nothing (the question is cancelled,
// nothing opens).
#pragma once

#include "core/FormAddress.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CTaxField;
class CWnd;

// Answers of the override question (COverrideDlg); anything else drops
// the change.
constexpr INT_PTR OVERRIDE_ANSWER_OVERRIDE = 1027;
constexpr INT_PTR OVERRIDE_ANSWER_SUPPORTING_FORM = 1026;

class IFieldEditServices {
public:
    virtual ~IFieldEditServices() = default;
    // Asks whether the calculated field is to be overridden. inPane: the
    // asking edit sits in the window pane below the interview.
    virtual INT_PTR AskOverride(CWnd* /*asker*/, CTaxField* /*field*/, BOOL /*inPane*/) { return IDCANCEL; }
    // The explicit "Override field" command's confirmation (ConfirmOverride).
    virtual void ConfirmOverride(CTaxField* /*field*/) {}
    // The supporting-form dialog of the field at the address; TRUE when it
    // opened a form.
    virtual BOOL OpenSupportingForm(CWnd* /*asker*/, const FormAddress& /*address*/) { return FALSE; }
};

inline IFieldEditServices& TheFieldEditServices() { return TheService<IFieldEditServices>(); }

// The override rule: a field may be overridden when it is calculated and
// neither transferred, overridden nor protected.
BOOL FieldNeedsOverride(CTaxField* field);

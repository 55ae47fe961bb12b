// Deleting a form copy the way every host of a deletion does it (the forms
// explorer, the supporting-form dialog, the copy lists of pages): a
// required copy is refused, a copy that would take other copies along is
// shown with them in the related-forms dialog, and a copy the form manager
// recreates at once is announced with the forms that recreate it.
#pragma once

#include <functional>

#include "core/FormAddress.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormManager;
class CTaxFormCopy;
class CTaxModule;

enum class DeleteResult {
    NoCopy,     // nothing to delete
    Refused,    // required, or it or a copy going with it is shown in a form window
    Kept,       // the user said No or cancelled
    Deleted,
    Recreated,  // deleted, and the form manager made the copy again at once
};

// r names the copy (module, category, form, copy, field); module and manager
// are its module and form manager. refresh runs after a deletion, before
// the recreation notice.
DeleteResult DeleteFormCopyWithCheck(const FormAddress& r, CTaxModule* module, CFormManager* manager,
                                     const std::function<void()>& refresh);

// The name of a copy in the deletion's messages: the module's display
// name, the form title and, when the copy has a name, " - " and that name.
CString DeletionName(CTaxModule* module, WORD formId, CTaxFormCopy* copy);

// When the copy or any copy the form manager would delete with it is shown
// in a form window, says so and answers TRUE; deleting it would pull the
// copy out from under its window.
BOOL RefuseShownCopyDeletion(CFormManager* manager, CTaxFormCopy* copy);

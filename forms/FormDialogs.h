// Running the related-forms and parent-form dialogs from code that does
// not deal with windows.
#pragma once

#include "core/FormAddress.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The related-forms dialog ("Deleting Form(s)") on a copy; TRUE when it
// deleted the copy with everything that goes with it.
BOOL RunDeleteDialog(const FormAddress& copy, const CString& message);

// The parent-form dialog on a form: its parent forms, or with recreated the
// forms whose entries recreate it.
void RunParentDialog(const FormAddress& form, const CString& message, BOOL recreated);

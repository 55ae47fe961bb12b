// Opening the supporting form of a field: the user picks the copy (or a new
// one) in the supporting-form dialog, and the forms view opens it. The
// field editors, form windows and the forms view all come here.
#pragma once

#include "core/FormAddress.h"
#include "platform/base/Types.h"

// TRUE when an entry was chosen (also when the only one was taken without
// asking); the opening itself may still fail and say so.
BOOL OpenSupportingFormDialog(const FormAddress* field);

// Giving back a form copy that was made only for the moment: a scratch copy
// shown in a dialog, or a new child copy beyond its parent's limit.
#pragma once

#include "platform/base/Types.h"

class CFormManager;
class CTaxFormCopy;

// TRUE when the copy holds something of the user's: entries, or data
// carried over from last year.
BOOL CopyHoldsUserData(CTaxFormCopy* copy);

// Such a copy goes through the form manager's discard. A copy that holds
// the user's data is never discarded: it is handed back with
// UpdateFormCopy, and the form manager's own rules decide what becomes of
// it. Answers TRUE when the copy was discarded.
BOOL ReleaseScratchCopy(CFormManager* manager, CTaxFormCopy* copy);

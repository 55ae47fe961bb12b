#pragma once
// How many form windows show each form copy. The copy's open flag says
// only whether some window shows it; the count says when the last one
// lets it go, so that closing one of two windows over an empty copy does
// not delete the copy from under the other.
#include <cstdint>

class CTaxFormCopy;
class CTaxModule;

// A window begins to show the copy: the count goes up and the copy's open
// flag is set.
void ShowFormCopy(CTaxFormCopy* copy);
// A window lets the copy go. When no window shows it any longer its open
// flag is cleared, and when it is also empty (no entries), not required and
// has no dependent copies, the module deletes it. TRUE when it was deleted.
bool ReleaseFormCopy(CTaxModule* module, CTaxFormCopy* copy);
// A window no longer shows the copy but leaves its flags and the copy
// alone (a host let it go, or last year's return is being imported).
void ForgetFormCopyView(CTaxFormCopy* copy);
// The windows that show the copy now.
int FormCopyViewCount(CTaxFormCopy* copy);

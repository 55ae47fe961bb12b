// The masking both masked edits do in EN_UPDATE: the change the control
// just made is told apart from the text before it, and whatever it put in
// is run through the mask one character at a time. The edit reports a
// refusal first and then rewrites its text and caret, as its own change,
// when the mask altered them.
#pragma once

#include "kit/MaskStep.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CEdit;

struct EditMaskResult {
    bool masked = false;    // something was put in and went through the mask
    bool rewrite = false;   // the edit must show outcome's text and caret
    MaskOutcome outcome;    // the text and caret to show, and any refusal
};

// before: the edit's text before the change.
EditMaskResult MaskEditChange(const CEdit& edit, const CString& mask, WORD fieldType, const CString& before);

// Puts text and caret into the edit and marks it modified. ownChange is
// set meanwhile, so that the edit ignores the notices of that rewrite.
void RewriteEdit(CEdit& edit, const CString& text, int caret, BOOL& ownChange);

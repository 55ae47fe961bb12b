/*
 * Runs what an edit just took in through the mask, and separately puts a corrected text back.
 * Masking only reads the control; its caller looks at the result and does the rewrite.
 */
#include "kit/EditMasking.h"

#include "platform/controls/Edit.h"

void RewriteEdit(CEdit& edit, const CString& text, int caret, BOOL& ownChange)
{
    // The old value goes back afterwards, not FALSE, so a rewrite made inside another own change
    // leaves the flag set.
    const BOOL old = ownChange;
    ownChange = TRUE;
    edit.SetWindowText(text);
    edit.SetSel(caret, caret, TRUE);
    edit.SetModify(TRUE);
    ownChange = old;
}

EditMaskResult MaskEditChange(const CEdit& edit, const CString& mask, WORD fieldType, const CString& before)
{
    EditMaskResult result;
    const CString text = edit.GetWindowText();
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    result.outcome.text = text;
    result.outcome.caret = end;
    if (mask.IsEmpty())
        return result;
    const TextChange change = FindTextChange(before, text, end);
    if (change.inserted.IsEmpty())
        return result;  // a deletion leaves nothing to check
    const MaskRules rules{mask, fieldType, static_cast<int>(edit.GetLimitText())};
    result.masked = true;
    result.outcome = MaskInsertedText(rules, before, change.start, change.start + change.removed, change.inserted);
    // A moved caret alone is enough for a rewrite.
    result.rewrite = result.outcome.text != text || result.outcome.caret != end;
    return result;
}

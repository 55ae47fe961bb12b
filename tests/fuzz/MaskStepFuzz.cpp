// Puts pasted and typed text through the masks of the field edits
// (kit/MaskStep): whatever the clipboard holds, the text that comes out
// fits the mask's limit and keeps the caret inside it.
#include <cstdint>
#include <string>

#include "core/module/FieldTypes.h"
#include "kit/MaskStep.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    MaskRules rules;
    rules.fieldType = in.Range(0, 14);
    rules.mask = MaskForFieldType(rules.fieldType);
    if (in.Bool())
        rules.mask = CString(in.Text(16));
    rules.limit = in.Range(0, 24);
    const int selStart = in.Range(-2, 30);
    const int selEnd = in.Range(-2, 30);
    const int caret = in.Range(-2, 30);
    // Edits hold no NUL: their text ends at the first.
    auto cut = [](std::string s) { return CString(s.substr(0, s.find('\0'))); };
    CString before = cut(in.Text(32));
    if (rules.limit > 0 && before.GetLength() > rules.limit)
        before = before.Left(rules.limit);
    const CString pasted = cut(std::string(in.Rest()));

    const MaskOutcome paste = MaskInsertedText(rules, before, selStart, selEnd, pasted);
    FUZZ_CHECK(paste.caret >= 0 && paste.caret <= paste.text.GetLength());
    if (rules.limit > 0)
        FUZZ_CHECK(paste.text.GetLength() <= rules.limit);

    // One character typed into a text the edit allowed it into.
    if (rules.limit == 0 || before.GetLength() < rules.limit) {
        const int at = caret < 0 ? 0 : (caret > before.GetLength() ? before.GetLength() : caret);
        CString typed = before;
        typed.Insert(at, pasted.IsEmpty() ? 'x' : pasted[0]);
        const MaskOutcome one = MaskTypedCharacter(rules, typed, at + 1);
        FUZZ_CHECK(one.caret >= 0 && one.caret <= one.text.GetLength());
        if (rules.limit > 0)
            FUZZ_CHECK(one.text.GetLength() <= rules.limit);
    }

    const TextChange change = FindTextChange(before, paste.text, caret);
    FUZZ_CHECK(change.start >= 0 && change.removed >= 0 && change.start + change.removed <= before.GetLength());
    // The change told apart, made to the text before, gives the text after.
    FUZZ_CHECK(before.Left(change.start) + change.inserted + before.Mid(change.start + change.removed) ==
               paste.text);
    return 0;
}

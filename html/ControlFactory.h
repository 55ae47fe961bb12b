// The control factory of the page window: which control an INPUT, SELECT
// or TEXTAREA becomes (by the tag, its TYPE and the type of the tax field
// its FIELD binds), the binding of the control's window to the field, its
// mask, limit and first text, colours, font, focus and enabled state, and
// its place in the text of the block.
#pragma once

#include "html/HTMLControlFactory.h"

class CHTMLControlFactory : public IHTMLControlFactory {
public:
    CFormControl* AddFormControl(CSection& block, int32_t token, CHTMLDocument* document,
                                 const CHTMLAttributeList& attributes, const CHTMLLinkInfo& link,
                                 CHTMLForm* form) override;
};

// How a bound edit of a field type is set up.
struct CTaxEditSetup {
    CString mask;
    int32_t limit = 0;
};
// FALSE for the types that make no edit. pin: an e-file PIN field.
BOOL TaxEditSetupFor(int32_t fieldType, BOOL pin, CTaxEditSetup* setup);

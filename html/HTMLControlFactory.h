// Where the page reader gets the control of an INPUT, SELECT or TEXTAREA:
// the factory chooses the control's class, binds it, has the form keep it
// and puts it into the text flow of the block being filled.
#pragma once

#include <cstdint>

#include "html/HTMLAttributes.h"
#include "html/HTMLLinkInfo.h"

class CFormControl;
class CHTMLDocument;
class CHTMLForm;
class CSection;

class IHTMLControlFactory {
public:
    virtual ~IHTMLControlFactory() = default;
    // token: TAG_INPUT, TAG_SELECT or TAG_TEXTAREA. Null when the tag makes
    // no control.
    virtual CFormControl* AddFormControl(CSection& block, int32_t token, CHTMLDocument* document,
                                         const CHTMLAttributeList& attributes, const CHTMLLinkInfo& link,
                                         CHTMLForm* form) = 0;
};

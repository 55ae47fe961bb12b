// The references with which a page's INPUT names a tax field or a form
// copy: FORM.FIELD(index),copy, the index and ",copy" optional, any case.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormManager;
class CTaxField;
class CTaxFormCopy;

struct CFieldReference {
    // A copy part that reads as this stands for the page's own copy.
    static constexpr int kPageCopy = 10000;

    CString form;   // upper-cased code name
    CString field;  // empty when the reference has no "."
    int32_t index = 0;
    // 0 when there is no copy part; a part without digits, or 0, is 1.
    int32_t copy = 0;

    static CFieldReference Parse(const CString& reference);
};

// The field an INPUT's FIELD binds: on the copy of the page's copy number
// (the form's first copy on a page without one) unless the reference names
// a copy place. FALSE, with both left null, when anything is not found.
BOOL ResolveInputField(CFormManager* manager, CTaxFormCopy* pageCopy, const CString& reference,
                       CTaxFormCopy** copy, CTaxField** field);
// The copy a button's FORM names: the form's first copy unless a copy
// place is given. Null when not found.
CTaxFormCopy* ResolveButtonForm(CFormManager* manager, const CString& reference);

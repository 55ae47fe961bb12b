/*
 * Turns a field's stored value into the text its edit shows, choosing the format by type and
 * leaving zero amounts and numbers blank.
 */
#include "html/FieldEditText.h"

#include "core/Money.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"

CString FieldEditText(CTaxField* field)
{
    CString text;
    switch (field->GetType()) {
    case FT_MONEY:
        if (field->GetMoney() != 0)
            FormatMoney(field->TestFlags(FF_WHOLEDOLLARS) ? MONEY_WHOLE_DOLLARS : 0, field->GetMoney(), text);
        break;
    case FT_INTEGER:
        if (field->GetInteger() != 0)
            text.Format("%li", static_cast<long>(field->GetInteger()));
        break;
    case FT_DOUBLE:
        if (field->GetDouble() != 0.0)
            text.Format("%f", field->GetDouble());
        break;
    default: {
        char buffer[256] = {};
        // The zeroed buffer is one byte longer than the size passed, which leaves room for a
        // terminating NUL after 255 characters.
        field->GetText(buffer, 255);
        text = buffer;
        break;
    }
    }
    text.TrimRight(' ');
    return text;
}

/*
 * Turns a field into the starting state of an edit control. A switch on the field's type picks
 * mask, editor type and character limit; the text is either the field's own or its typed value
 * formatted here. Without a field the caller gets an empty setup with limit 0.
 */
#include "forms/FieldEditorSetup.h"

#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"

namespace {

CString FieldText(CTaxField* field)
{
    char buffer[256] = {};
    field->GetText(buffer, 255);
    buffer[255] = '\0';
    return CString(buffer);
}

}  // namespace

FieldEditorSetup SetupFieldEditor(CTaxField* field, uint16_t layoutFlags, uint8_t maxChars)
{
    FieldEditorSetup s;
    if (!field)
        return s;
    const int type = field->GetType();
    switch (type) {
    case FT_SSN: s = {"###-##-####", FT_SSN, 11, FieldText(field)}; break;
    case FT_EIN: s = {"##-#######", FT_EIN, 10, FieldText(field)}; break;
    case FT_PHONE: s = {"(###)###-####", FT_PHONE, 13, FieldText(field)}; break;
    case FT_MONEY:
        // This assignment replaces the whole struct, text included, so the value has to be
        // formatted after it.
        s = {"###########", FT_MONEY, 11, {}};
        FormatMoney(layoutFlags, field->GetMoney(), s.text);
        break;
    case FT_DOUBLE:
        s = {"#######", FT_DOUBLE, 8, {}};
        s.text.Format("%f", field->GetDouble());
        break;
    case FT_INTEGER:
        s = {"#############", FT_INTEGER, 13, {}};
        s.text.Format("%ld", static_cast<long>(field->GetInteger()));
        break;
    case FT_DATE: {
        s = {"##/##/####", FT_DATE, 10, {}};
        const int32_t day = field->GetDate();
        // Day 0 doubles as the empty date, so it is shown only when FF_HASVALUE says it was really
        // stored.
        if (day != 0 || field->TestFlags(FF_HASVALUE))
            s.text = CTaxDate(day).FormatShortString();
        break;
    }
    default: s = {"", FT_TEXT, maxChars ? maxChars : 25, FieldText(field)}; break;
    }
    return s;
}

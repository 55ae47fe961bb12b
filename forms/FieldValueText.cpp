#include "forms/FieldValueText.h"

#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"

COLORREF FieldStateColor(CTaxField* field)
{
    constexpr COLORREF green = RGB(0, 128, 0), grey = RGB(128, 128, 128), red = RGB(255, 0, 0),
                       blue = RGB(0, 0, 255);
    if (!field)
        return green;
    if (field->TestFlags(FF_PROTECTED))
        return grey;
    if (field->TestFlags(FF_OVERRIDDEN))
        return red;
    if (field->TestFlags(FF_CALCULATED) && !field->TestFlags(FF_TRANSFERRED))
        return blue;
    if (field->TestFlags(FF_ESTIMATED))
        return red;
    return green;
}

FieldValueText FormatFieldValue(CTaxField* field, uint16_t layoutFlags, bool screen)
{
    FieldValueText out;
    if (!field)
        return out;
    switch (field->GetType()) {
    case FT_MONEY:
        FormatMoney(layoutFlags, field->GetMoney(), out.text);
        if (!screen && out.text.Find('.') < 0)
            out.text += ".";
        out.number = true;
        break;
    case FT_DOUBLE:
        out.text.Format("%f", field->GetDouble());
        out.number = true;
        break;
    case FT_INTEGER:
        out.text.Format("%ld", static_cast<long>(field->GetInteger()));
        out.number = true;
        break;
    case FT_DATE: {
        const int32_t day = field->GetDate();
        if (day != 0 || (screen && field->TestFlags(FF_HASVALUE)))
            out.text = CTaxDate(day).FormatShortString();
        break;
    }
    default: {
        char buffer[256] = {};
        field->GetText(buffer, 255);
        buffer[255] = '\0';
        out.text = buffer;
        break;
    }
    }
    return out;
}

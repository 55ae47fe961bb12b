/*
 * Gives a field's value its text and its state a colour, for the painters of form records. The
 * colour depends on the flags alone; the text depends on the field's type and on whether it goes
 * to the screen or to paper.
 */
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
    // The order of the tests decides when several flags are set: protected and overridden is grey,
    // calculated and estimated is blue, but calculated, transferred and estimated passes the blue
    // test and ends red.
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
    // On screen a number that was never given a value (a zero the form
    // manager holds for an empty line) leaves its box empty, as a date does.
    const bool empty = screen && !field->TestFlags(FF_HASVALUE);
    switch (field->GetType()) {
    case FT_MONEY:
        out.number = true;
        if (empty && field->GetMoney() == 0)
            break;
        FormatMoney(layoutFlags, field->GetMoney(), out.text);
        // On paper "250" becomes "250.", while "250.75" already has its point and stays.
        if (!screen && out.text.Find('.') < 0)
            out.text += ".";
        break;
    case FT_DOUBLE:
        out.number = true;
        if (!(empty && field->GetDouble() == 0.0))
            out.text.Format("%f", field->GetDouble());
        break;
    case FT_INTEGER:
        out.number = true;
        if (!(empty && field->GetInteger() == 0))
            out.text.Format("%ld", static_cast<long>(field->GetInteger()));
        break;
    case FT_DATE: {
        const int32_t day = field->GetDate();
        // Day 0 prints nothing on paper even when FF_HASVALUE is set; on screen the flag lets it
        // through.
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

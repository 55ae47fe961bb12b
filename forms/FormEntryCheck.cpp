/*
 * Checks the text typed into a form's field and stores it as the field's type. The switch in
 * StoreFormEntry converts the text, holds it to the field's limits and calls the matching setter;
 * a refusal returns before the setter, so the old value stays. FormEntryMessage later turns the
 * refusal's reason and the field's type into the text for the user.
 */
#include "forms/FormEntryCheck.h"

#include <cstdlib>
#include <iterator>

#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "kit/EntryNumbers.h"
#include "kit/TaxMessages.h"

namespace {

constexpr uint16_t kLayoutWholeDollars = 0x0001;

FormEntryResult Refused(WPARAM reason = kBadEntryType)
{
    return {false, reason, false};
}

// A bound of the money message: dollars with thousands separators, a
// point and two cent digits.
CString Dollars(int64_t cents)
{
    CString text;
    FormatMoney(0, cents, text);
    return text;
}

}  // namespace

FormEntryResult StoreFormEntry(CTaxField* field, const CString& entered, uint16_t layoutFlags)
{
    if (!field)
        return {};
    CString text = entered;
    text.Trim();
    const int32_t type = field->GetType();
    const bool number = type == FT_INTEGER || type == FT_MONEY || type == FT_DATE || type == FT_DOUBLE;
    // Blanks alone are empty for numbers and dates, but count as an entry for the text types,
    // which also store the text untrimmed.
    const bool empty = number ? text.IsEmpty() : entered.IsEmpty();
    switch (type) {
    case FT_INTEGER: {
        const int64_t value = empty ? 0 : ReadEntryInteger(text);
        // The range is tested on the 64-bit value, before the cast below could cut it to 32 bits.
        // An empty entry skips the test, so 0 is stored even where the minimum is above it.
        if (!empty && (value > field->GetIntegerMax() || value < field->GetIntegerMin()))
            return Refused();
        field->SetInteger(static_cast<int32_t>(value));
        break;
    }
    case FT_MONEY: {
        const int64_t typed = ParseMoney(text);
        const int64_t cents = (layoutFlags & kLayoutWholeDollars) ? RoundToWholeDollars(typed) : typed;
        auto outside = [field](int64_t v) { return v > field->GetMoneyMax() || v < field->GetMoneyMin(); };
        // Rounding can leave the range: with a maximum of 99.70, an entry of 99.60 passes as typed
        // but rounds to 100.00 and is refused.
        if (!empty && (outside(typed) || outside(cents)))
            return Refused();
        field->SetMoney(cents);
        break;
    }
    case FT_DATE: {
        int32_t count = 0;
        // A count of 0 stands for the empty date, so a text that parses to it is refused and
        // cannot pass for a cleared field.
        if (!empty && (!CTaxDate::Parse(text, count) || count == 0))
            return Refused(kBadEntryDateShape);
        field->SetDate(count);
        break;
    }
    case FT_DOUBLE: {
        const double value = empty ? 0.0 : std::strtod(text, nullptr);
        // Written as "not inside the range" so that a NaN, which strtod reads from "nan", is
        // refused: it fails both comparisons.
        if (!empty && !(value <= field->GetDoubleMax() && value >= field->GetDoubleMin()))
            return Refused();
        field->SetDouble(value);
        break;
    }
    case FT_EIN:
    case FT_PHONE:
        // 10 and 13 are the lengths of the full masks ##-####### and (###)###-####, literals
        // included.
        if (!empty && entered.GetLength() < (type == FT_EIN ? 10 : 13))
            return Refused();
        field->SetText(entered);
        break;
    case FT_SSN: {
        CString upper = entered;
        upper.MakeUpper();
        // Accepts the 11 characters of ###-##-#### or the word DIED. The text is upper-cased
        // first, so "died" passes too and is stored as DIED.
        if (!empty && upper.GetLength() != 11 && upper != "DIED")
            return Refused();
        field->SetText(upper);
        break;
    }
    case FT_CHECK:
    case FT_RADIO:
    case FT_LIST:
    case FT_NONE:
        // The field keeps its value, yet the result still reports whether the text was empty.
        break;
    default:
        field->SetText(entered);
        break;
    }
    return {true, 0, empty};
}

BOOL FormEntryMessage(CTaxField* field, WPARAM reason, CString* text)
{
    if (!field)
        return FALSE;
    switch (field->GetType()) {
    case FT_MONEY:
        text->Format("Please enter a dollar amount between $%s and $%s", Dollars(field->GetMoneyMin()).c_str(),
                     Dollars(field->GetMoneyMax()).c_str());
        return TRUE;
    case FT_INTEGER:
        text->Format("Please enter a number between %ld and %ld", static_cast<long>(field->GetIntegerMin()),
                     static_cast<long>(field->GetIntegerMax()));
        return TRUE;
    case FT_DATE: {
        static const char* const messages[] = {"Please enter a Date as mm/dd/yyyy", "A month must be between 1 and 12.",
                                               "A day must be between 1 and 31.", "Enter a date as mm/dd/yy"};
        // The reason is the index into the messages, so their order must follow the reason codes.
        // A code past the last one leaves the caller's text alone.
        if (reason >= std::size(messages))
            return FALSE;
        *text = messages[reason];
        return TRUE;
    }
    case FT_DOUBLE:
        text->Format("Please enter a number between %f and %f", field->GetDoubleMin(), field->GetDoubleMax());
        return TRUE;
    case FT_SSN: *text = "Please enter a SSN as ###-##-####"; return TRUE;
    case FT_EIN: *text = "Please enter an EIN as ##-#######"; return TRUE;
    case FT_PHONE: *text = "Please enter a Phone as (###)###-####"; return TRUE;
    default: return FALSE;
    }
}

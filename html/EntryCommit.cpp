/*
 * Checks a typed entry against its field's type, range or mask and, when it passes, stores it and
 * updates the marks on the copy, the field and the return. CommitEntry picks the check by type,
 * and a refusal writes the message and returns before any setter runs, so the field keeps its old
 * value. An accepted value goes in through the field's setter first, because FinishStore then
 * starts the recalculation that works from it.
 */
#include "html/EntryCommit.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "core/AppServices.h"
#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "kit/EntryNumbers.h"
#include "kit/MaskStep.h"
#include "platform/framework/WinApp.h"

namespace {

// A bound of the money range message: "-" for a negative one, then the
// whole dollars and two digits of cents of its magnitude.
CString Bound(int64_t cents)
{
    // Unsigned subtraction is used because negating the smallest int64_t would overflow. For
    // -12345 the magnitude is 12345, shown as -123.45; 5 is shown as 0.05.
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    CString text;
    text.Format("%s%llu.%02llu", cents < 0 ? "-" : "", static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
    return text;
}

// Holds the wait cursor for as long as the object lives, so the +1 is matched by a -1 however the
// scope is left. Without an application object the calls are skipped.
struct Wait {
    Wait()
    {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(1);
    }
    ~Wait()
    {
        if (CWinApp* app = AfxGetApp())
            app->DoWaitCursor(-1);
    }
};

}  // namespace

BOOL FitsMask(const CString& text, const CString& mask)
{
    // Equal lengths keep text[i] inside the text in the loop below. For ###-##-####, 123456789
    // already fails here.
    if (text.GetLength() != mask.GetLength())
        return FALSE;
    for (int i = 0; i < mask.GetLength(); ++i) {
        // isdigit is undefined for negative values other than EOF, so the character goes through
        // unsigned char first.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (mask[i] == '#' ? !digit : text[i] != mask[i])
            return FALSE;
    }
    return TRUE;
}

void FinishStore(CTaxFormCopy* copy, CTaxField* field, BOOL emptied)
{
    Wait wait;
    if (!copy->TestFlags(kCopyNoModify) && !field->TestFlags(FF_NOMODIFY))
        TheService<IReturnModified>().SetModified(TRUE);
    copy->SetFlags(kCopyEnteredFlags, TRUE);
    field->SetFlags(kFieldEnteredFlags, TRUE);
    field->Changed();
    // The first recalculation ran with the field still marked as entered; this second one runs
    // with the mark gone. The copy keeps its entered flags in both cases.
    if (emptied) {
        field->SetFlags(kFieldEnteredFlags, FALSE);
        field->Changed();
    }
}

BOOL CommitEntry(CTaxFormCopy* copy, CTaxField* field, const CEntryText& entry, CString* message)
{
    message->Empty();
    // Only the low 16 bits choose the check; higher bits of the type are ignored here.
    const int32_t type = field->GetType() & 0xFFFF;
    // A mask given with the entry wins over the default one for the type.
    const CString mask = entry.mask.IsEmpty() ? MaskForFieldType(type) : entry.mask;
    CString text = entry.text;
    // This goes by the numeric order of the type constants, so renumbering them changes which
    // entries are trimmed.
    if (type >= FT_MONEY && type <= FT_DOUBLE)
        text.Trim();
    // Amounts and numbers are held by their ranges, the shaped texts by
    // their masks; a plain text by the edit's limit, which a paste or the
    // program's own text may have passed.
    if (type == FT_TEXT && entry.limit > 0 && text.GetLength() > entry.limit) {
        message->Format("Please enter no more than %d characters", static_cast<int>(entry.limit));
        return FALSE;
    }
    // An empty entry skips the type checks and clears the field through SetText, whatever its
    // type. The untrimmed text is tested, so blanks alone in a trimmed type still go through the
    // switch as empty text.
    if (entry.text.IsEmpty()) {
        field->SetText("");
    } else {
        switch (type) {
        case FT_MONEY: {
            int64_t amount = ParseMoney(text);
            // Rounding comes first, so that a rounded amount is in range too.
            if (field->TestFlags(FF_WHOLEDOLLARS))
                amount = RoundToWholeDollars(amount);
            if (amount > field->GetMoneyMax() || amount < field->GetMoneyMin()) {
                message->Format("Please enter a dollar amount between $%s and $%s",
                                Bound(field->GetMoneyMin()).c_str(), Bound(field->GetMoneyMax()).c_str());
                return FALSE;
            }
            field->SetMoney(amount);
            break;
        }
        case FT_INTEGER: {
            const int64_t value = ReadEntryInteger(text);
            // The range is tested on the 64-bit value, before the narrowing cast below, so a
            // number too large for int32_t is compared whole and not cut down first.
            if (value > field->GetIntegerMax() || value < field->GetIntegerMin()) {
                message->Format("Please enter a number between %ld and %ld", static_cast<long>(field->GetIntegerMin()),
                                static_cast<long>(field->GetIntegerMax()));
                return FALSE;
            }
            field->SetInteger(static_cast<int32_t>(value));
            break;
        }
        case FT_DATE: {
            int32_t count = 0;
            // Text can be empty here only when trimming removed blanks, and then a count of 0 is
            // stored. A typed date that comes out as 0 is refused, so it cannot be confused with
            // that.
            if (!text.IsEmpty() && (!CTaxDate::Parse(text, count) || count == 0)) {
                *message = "Invalid date.";
                return FALSE;
            }
            field->SetDate(count);
            break;
        }
        case FT_DOUBLE: {
            const double value = std::strtod(text, nullptr);
            if (value > field->GetDoubleMax() || value < field->GetDoubleMin()) {
                message->Format("Please enter a number between %f and %f", field->GetDoubleMin(),
                                field->GetDoubleMax());
                return FALSE;
            }
            field->SetDouble(value);
            break;
        }
        case FT_TEXT:
            field->SetText(text);
            break;
        case FT_SSN:
            // DIED is taken in place of a number, in capitals only, because the comparison is
            // exact and the text has not been folded.
            if (text != "DIED" && !FitsMask(text, mask)) {
                *message = "Please enter a SSN as ###-##-####";
                return FALSE;
            }
            field->SetText(text);
            break;
        case FT_EIN:
            if (!FitsMask(text, mask)) {
                *message = "Please enter an EIN as ##-#######";
                return FALSE;
            }
            field->SetText(text);
            break;
        case FT_PHONE:
            if (!FitsMask(text, mask)) {
                *message = "Please enter a Phone as (###)###-####";
                return FALSE;
            }
            field->SetText(text);
            break;
        default:
            // Returning here bypasses FinishStore: for other types a non-empty entry reports
            // success with no value stored, no flag changed and no recalculation.
            return TRUE;
        }
    }
    FinishStore(copy, field, text.IsEmpty());
    return TRUE;
}

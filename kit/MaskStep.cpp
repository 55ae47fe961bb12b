#include "kit/MaskStep.h"

#include <algorithm>

#include "core/module/FieldTypes.h"

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDateSeparator(char ch)
{
    return ch == '.' || ch == '/' || ch == '-';
}

bool IsNumberType(int32_t type)
{
    return type == FT_MONEY || type == FT_INTEGER || type == FT_DOUBLE;
}

// The leading digits of text[first, first + 2) as a number.
int TwoCharNumber(const CString& text, int first)
{
    int value = 0;
    for (int i = first; i < first + 2 && i < text.GetLength() && IsDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool MonthOk(const CString& text)
{
    const int month = TwoCharNumber(text, 0);
    return month >= 1 && month <= 12;
}

bool DayOk(const CString& text)
{
    const int day = TwoCharNumber(text, 3);
    return day >= 1 && day <= 31;
}

// A date that begins with a digit is being typed as numbers; any other
// text may become one of the words ("Various", "Inherited", ...).
bool NumericDate(const MaskRules& rules, const CString& text)
{
    return rules.fieldType == FT_DATE && !text.IsEmpty() && IsDigit(text[0]);
}

// The month or day check that belongs to a position of a date (3 or 6:
// the place of the slash behind the month or the day). True when the
// position has no check or the check holds; else the reason.
bool DatePartOk(const CString& text, int p, TaxBadEntry* reason)
{
    if (p == 3 && !MonthOk(text)) {
        *reason = kBadEntryMonth;
        return false;
    }
    if (p == 6 && !DayOk(text)) {
        *reason = kBadEntryDay;
        return false;
    }
    return true;
}

struct Step {
    CString text;
    int caret = 0;
    bool refused = false;
    TaxBadEntry reason = kBadEntryType;
    bool limitBeep = false;
};

// The rules of a digit place for a character that is not a digit, for the
// character c at p (1-based) of text. fixedBefore: the place behind a fixed
// character that c was typed on.
void NonDigitOnDigitPlace(const MaskRules& rules, Step& s, int p, char c, bool fixedBefore)
{
    const int32_t type = rules.fieldType;
    if (IsNumberType(type)) {
        if (c == ' ')
            return;
        if (c == '.' && std::count(s.text.str().begin(), s.text.str().end(), '.') == 1)
            return;
        if (c == '-' && p == 1)
            return;
    } else if (type == FT_DATE) {
        if (!NumericDate(rules, s.text))
            return;  // a word: anything goes
        if (IsDateSeparator(c)) {
            if (!fixedBefore && (p == 2 || p == 5)) {
                // One digit of month or day: it gets its leading zero.
                if (p == 2 ? MonthOk(s.text) : DayOk(s.text)) {
                    s.text.SetAt(p - 1, '/');
                    if (rules.limit > 0 && s.text.GetLength() >= rules.limit) {
                        // No room for the zero: it writes over the character
                        // behind the slash, as a fixed character at the
                        // limit does, or is refused when there is none.
                        if (p >= s.text.GetLength()) {
                            s.refused = true;
                            s.reason = kBadEntryType;
                            return;
                        }
                        s.text.Delete(p, 1);
                        s.limitBeep = true;
                    }
                    s.text.Insert(p - 2, '0');
                    s.caret = p + 1;
                    return;
                }
                s.refused = true;
                s.reason = kBadEntryType;
                return;
            }
            if (fixedBefore && (p == 3 || p == 6)) {
                TaxBadEntry reason = kBadEntryType;
                if (!DatePartOk(s.text, p, &reason)) {
                    s.refused = true;
                    s.reason = reason;
                    return;
                }
                s.text.SetAt(p - 1, '/');
                return;
            }
        }
    } else if (type == FT_SSN) {
        if (!s.text.IsEmpty() && (s.text[0] == 'd' || s.text[0] == 'D'))
            return;  // "DIED"
    }
    s.refused = true;
    s.reason = kBadEntryType;
}

// Puts the fixed character of place p in front of the character typed
// there, or in its place when the text has no room left.
void WriteFixedBefore(const MaskRules& rules, Step& s, int p, char fixed, int lengthBefore)
{
    if (rules.limit > 0 && lengthBefore >= rules.limit) {
        s.text.SetAt(p - 1, fixed);
        s.limitBeep = true;
        return;
    }
    s.text.Insert(p - 1, fixed);
    s.caret = p + 1;
}

}  // namespace

CString MaskForFieldType(int32_t fieldType)
{
    switch (fieldType) {
    case FT_MONEY: return "###########";
    case FT_INTEGER: return "#############";
    case FT_DATE: return "##/##/####";
    case FT_DOUBLE: return "#######";
    case FT_SSN: return "###-##-####";
    case FT_EIN: return "##-#######";
    case FT_PHONE: return "(###)###-####";
    default: return CString();
    }
}

MaskOutcome MaskTypedCharacter(const MaskRules& rules, const CString& text, int caret)
{
    Step s;
    s.text = text;
    s.caret = caret;
    const int p = caret;
    const int maskLength = rules.mask.GetLength();
    if (maskLength > 0 && p >= 1 && p <= text.GetLength()) {
        const char c = text[p - 1];
        if (p > maskLength) {
            s.refused = true;
            s.reason = kBadEntryType;
        } else {
            const char m = rules.mask[p - 1];
            const bool nextIsDigitPlace = p < maskLength && rules.mask[p] == '#';
            if (m == '#') {
                if (!IsDigit(c))
                    NonDigitOnDigitPlace(rules, s, p, c, false);
            } else if (m == 'c') {
                if (!IsLetter(c)) {
                    s.refused = true;
                    s.reason = kBadEntryType;
                }
            } else if (c == m) {
                TaxBadEntry reason = kBadEntryType;
                if (NumericDate(rules, text) && !DatePartOk(text, p, &reason)) {
                    s.refused = true;
                    s.reason = reason;
                }
            } else if (nextIsDigitPlace) {
                if (!IsDigit(c)) {
                    NonDigitOnDigitPlace(rules, s, p, c, true);
                } else {
                    TaxBadEntry reason = kBadEntryType;
                    if (NumericDate(rules, text) && !DatePartOk(text, p, &reason)) {
                        s.refused = true;
                        s.reason = reason;
                    } else {
                        WriteFixedBefore(rules, s, p, m, text.GetLength());
                    }
                }
            } else if (IsLetter(c)) {
                WriteFixedBefore(rules, s, p, m, text.GetLength());
            } else {
                s.refused = true;
                s.reason = kBadEntryType;
            }
        }
    }
    if (s.refused) {
        // The refused character is cut out of the text it was typed into.
        s.text = text;
        s.text.Delete(p - 1, 1);
        s.caret = p - 1;
        s.limitBeep = false;
    }
    MaskOutcome out;
    out.text = s.text;
    out.caret = s.caret;
    out.refused = s.refused;
    out.reason = s.reason;
    out.limitBeep = s.limitBeep;
    return out;
}

MaskOutcome MaskInsertedText(const MaskRules& rules, const CString& before, int selStart, int selEnd,
                             const CString& inserted)
{
    const int length = before.GetLength();
    selStart = std::clamp(selStart, 0, length);
    selEnd = std::clamp(selEnd, selStart, length);
    MaskOutcome out;
    out.text = before;
    out.text.Delete(selStart, selEnd - selStart);
    out.caret = selStart;
    for (int i = 0; i < inserted.GetLength(); ++i) {
        if (rules.limit > 0 && out.text.GetLength() >= rules.limit)
            break;
        CString typed = out.text;
        typed.Insert(out.caret, inserted[i]);
        const MaskOutcome step = MaskTypedCharacter(rules, typed, out.caret + 1);
        if (step.refused && !out.refused) {
            out.refused = true;
            out.reason = step.reason;
        }
        out.limitBeep = out.limitBeep || step.limitBeep;
        out.text = step.text;
        out.caret = step.caret;
    }
    return out;
}

TextChange FindTextChange(const CString& before, const CString& after, int caretAfter)
{
    TextChange change;
    const int lb = before.GetLength();
    const int la = after.GetLength();
    const int c = std::clamp(caretAfter, 0, la);
    const int tail = la - c;
    const bool tailKept = tail <= lb && after.str().compare(c, tail, before.str(), lb - tail, tail) == 0;
    if (!tailKept) {
        // The caret is not behind what changed: take it as a new text.
        change.start = 0;
        change.removed = lb;
        change.inserted = after;
        return change;
    }
    const int bound = std::min(c, lb - tail);
    int head = 0;
    while (head < bound && before[head] == after[head])
        ++head;
    change.start = head;
    change.removed = lb - tail - head;
    change.inserted = after.Mid(head, c - head);
    return change;
}

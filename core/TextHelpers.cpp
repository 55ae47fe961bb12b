/*
 * Picks text arguments apart and checks typed card numbers and e-mail addresses. The routines
 * share no state: the splitters pass once over the input, gather their answer in a local string
 * and store it in the caller's CString at the end. The card check strips separators, finds the
 * card type's row in a constant table, then tests length, prefix and check digit.
 */
#include "core/TextHelpers.h"

#include <cstring>
#include <string>

void ReplaceAll(CString& text, const char* find, const char* replacement)
{
    if (!find || !*find)
        return;
    const std::string& in = text.str();
    const size_t findLength = std::strlen(find);
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = in.find(find, pos);
        if (hit == std::string::npos)
            break;
        out.append(in, pos, hit - pos);
        if (replacement)
            out += replacement;
        pos = hit + findLength;
    }
    out.append(in, pos, std::string::npos);
    // Assigned only now, since in refers to the string inside text and the loop still reads it.
    text = CString(std::move(out));
}

void GetArgument(CString& result, const char* text, int n)
{
    result.Empty();
    if (!text)
        return;
    const char* open = std::strchr(text, '(');
    if (!open)
        return;
    int current = 1;
    int depth = 0;
    bool quoted = false;
    std::string arg;
    // Stops once argument n is complete, so an n below 1 reads nothing. For f(a, g(b,c), d) and n
    // = 2 the inner comma is met at depth 1, and the answer is g(b,c).
    for (const char* p = open + 1; *p && current <= n; ++p) {
        const char ch = *p;
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && depth == 0) {
            if (ch == ')')
                break;
            if (ch == ',') {
                ++current;
                continue;
            }
        }
        if (current == n)
            arg += ch;
        // Counted after the append, so inner parentheses stay in the argument; a quoted one does
        // not change the depth.
        if (!quoted) {
            if (ch == '(')
                ++depth;
            else if (ch == ')')
                --depth;
        }
    }
    result = CString(std::move(arg));
    result.Trim();
}

void GetToken(CString& result, const char* text, int n, char separator)
{
    result.Empty();
    if (!text)
        return;
    int current = 1;
    bool quoted = false;
    std::string token;
    for (const char* p = text; *p && current <= n; ++p) {
        const char ch = *p;
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && ch == separator) {
            if (separator == ' ') {
                // Stops on the last blank of the run, which the loop's own step then passes: with
                // three blanks between a and b, b is token 2, not 4.
                while (p[1] == ' ')
                    ++p;
            }
            ++current;
            continue;
        }
        if (current == n)
            token += ch;
    }
    result = CString(std::move(token));
}

namespace {

// Unused places are 0 in lengths and null in prefixes.
struct CardRule {
    const char* type;
    int lengths[2];
    const char* prefixes[5];
};

const CardRule kCardRules[] = {
    {"VISA", {13, 16}, {"4"}},
    {"MASTERCARD", {16, 0}, {"51", "52", "53", "54", "55"}},
    {"AMERICAN EXPRESS", {15, 0}, {"34", "37"}},
    {"DISCOVER", {16, 0}, {"6011"}},
};

// Counts from the rightmost digit and doubles every second one; a doubled 7 is 14 and adds 4 + 1 =
// 5.
bool passesLuhn(const CString& number)
{
    int total = 0;
    int position = 1;
    for (int i = number.GetLength() - 1; i >= 0; --i, ++position) {
        const char ch = number[i];
        const int digit = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
        if (position % 2 == 1) {
            total += digit;
        } else {
            const int doubled = digit * 2;
            total += doubled % 10 + (doubled > 9 ? 1 : 0);
        }
    }
    return total % 10 == 0;
}

}  // namespace

BOOL IsValidCreditCard(const char* cardType, const char* number)
{
    if (!cardType || !*cardType || !number || !*number)
        return FALSE;
    CString type(cardType);
    type.MakeUpper();
    CString digits(number);
    digits.Remove(' ');
    digits.Remove('-');

    for (const CardRule& rule : kCardRules) {
        if (type != rule.type)
            continue;
        const int length = digits.GetLength();
        // A number left empty by the stripping can match an unused length of 0, but then no prefix
        // fits.
        if (length != rule.lengths[0] && length != rule.lengths[1])
            return FALSE;
        bool prefixed = false;
        for (const char* prefix : rule.prefixes) {
            if (prefix && digits.Left(static_cast<int>(std::strlen(prefix))) == prefix)
                prefixed = true;
        }
        return prefixed && passesLuhn(digits) ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL IsValidEmailAddress(const char* text)
{
    CString address(text);
    address.Trim();
    if (address.IsEmpty())
        return TRUE;
    if (address.Find('@') < 0 || address.Find('.') < 0)
        return FALSE;
    if (address.FindOneOf("/;,: ") >= 0)
        return FALSE;
    return TRUE;
}

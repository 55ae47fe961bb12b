/*
 * Runs the text helpers over tables of literal cases: a test walks its rows, calls one helper and
 * compares the result, streaming the row's input so that a failed row names itself. The string
 * helpers write into a CString passed to them, while the two validators return a BOOL. The rows
 * share no state, so their order does not matter and new ones can go anywhere. EXPECT_EQ lets the
 * remaining rows run after a failure.
 */
#include <gtest/gtest.h>

#include "core/TextHelpers.h"

namespace {

TEST(TextHelpers, ReplaceAllTable)
{
    // The row with the empty search string pins that nothing is replaced and the call still
    // returns. An empty replacement deletes, so "abcabc" shrinks to nothing.
    const struct {
        const char* text;
        const char* find;
        const char* with;
        const char* result;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},  // replaced text is not scanned again
        {"aaaa", "aa", "b", "bb"},      // occurrences do not overlap
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"abcabc", "abc", "", ""},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        ReplaceAll(text, c.find, c.with);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.find;
    }
}

TEST(TextHelpers, GetArgumentTable)
{
    // Arguments count from 1. Commas inside nested parentheses or quotes do not split, so argument
    // 1 of the first row is MAX(a,b) and argument 2 is the quoted text without its quotes. A
    // missing closing parenthesis still yields the text read so far.
    const struct {
        const char* text;
        int n;
        const char* result;
    } cases[] = {
        {"f(MAX(a,b), \"x, y\" )", 1, "MAX(a,b)"},
        {"f(MAX(a,b), \"x, y\" )", 2, "x, y"},
        {"f(MAX(a,b), \"x, y\" )", 3, ""},
        {"no parentheses", 1, ""},
        {"f(one)", 2, ""},
        {"f(one) trailing, text", 2, ""},
        {"f( a , b )", 2, "b"},
        {"f(\"a)b\")", 1, "a)b"},
        {"f(a(b,c)d, e)", 1, "a(b,c)d"},
        {"f(a(b,c)d, e)", 2, "e"},
        {"f(a", 1, "a"},
        {"f()", 1, ""},
    };
    for (const auto& c : cases) {
        // The preset text shows whether the helper clears its output: a row that expects "" would
        // fail if an argument not found left the string untouched.
        CString result("stale");
        GetArgument(result, c.text, c.n);
        EXPECT_EQ(result, c.result) << c.text << " #" << c.n;
    }
}

TEST(TextHelpers, GetTokenTable)
{
    // A run of blanks separates once, so token 2 of "a  b" is b, while two commas enclose an empty
    // token. A leading blank still ends an empty first token. Quotes hide the separator and are
    // dropped.
    const struct {
        const char* text;
        int n;
        char separator;
        const char* result;
    } cases[] = {
        {"a  b", 2, ' ', "b"},
        {"a  b", 1, ' ', "a"},
        {" a", 1, ' ', ""},
        {" a", 2, ' ', "a"},
        {"\"x,y\",z", 1, ',', "x,y"},
        {"\"x,y\",z", 2, ',', "z"},
        {"a, b", 2, ',', " b"},
        {"a,,b", 2, ',', ""},
        {"a,,b", 3, ',', "b"},
        {"a,b", 3, ',', ""},
        {"\"a b\" c", 1, ' ', "a b"},
    };
    for (const auto& c : cases) {
        CString result("stale");
        GetToken(result, c.text, c.n, c.separator);
        EXPECT_EQ(result, c.result) << c.text << " #" << c.n;
    }
}

TEST(TextHelpers, CreditCardTable)
{
    // A number must fit its type by length and prefix and pass the digit sum. For
    // 4111111111111111, doubling every second digit from the right gives 22 and the others add 8,
    // so 30 divides by ten; ending in 2 it gives 31. The MASTERCARD number starting with 56 and
    // the DISCOVER number starting with 6012 pass that sum, so only their prefixes refuse them.
    const struct {
        const char* type;
        const char* number;
        BOOL valid;
    } cases[] = {
        {"VISA", "4111111111111111", TRUE},
        {"visa", "4111 1111 1111 1111", TRUE},
        {"Visa", "4111-1111-1111-1111", TRUE},
        {"VISA", "4222222222222", TRUE},           // 13 digits
        {"VISA", "422222222222220", FALSE},        // 15 digits
        {"VISA", "4111111111111112", FALSE},       // check digit
        {"VISA", "5500000000000004", FALSE},       // prefix of another card
        {"MASTERCARD", "5500000000000004", TRUE},
        {"MASTERCARD", "5600000000000003", FALSE},
        {"AMERICAN EXPRESS", "378282246310005", TRUE},
        {"american express", "3782 822463 10005", TRUE},
        {"AMERICAN EXPRESS", "358282246310005", FALSE},
        {"DISCOVER", "6011111111111117", TRUE},
        {"DISCOVER", "6012111111111116", FALSE},
        {"DINERS", "4111111111111111", FALSE},
        {"", "4111111111111111", FALSE},
        {"VISA", "", FALSE},
        {"VISA", "411111111111111x", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidCreditCard(c.type, c.number), c.valid) << c.type << " " << c.number;
}

TEST(TextHelpers, EmailTable)
{
    // Blank text counts as valid, so a caller that needs an address must test for emptiness
    // itself. Outer blanks are ignored, an inner one refuses the text.
    const struct {
        const char* text;
        BOOL valid;
    } cases[] = {
        {"someone@example.com", TRUE},
        {"  someone@example.com  ", TRUE},
        {"someone@example", FALSE},
        {"some one@example.com", FALSE},
        {"   ", TRUE},
        {"", TRUE},
        {"a.b@c", TRUE},  // order of '@' and '.' is not checked
        {"a@b.c;d", FALSE},
        {"a@b.c,d", FALSE},
        {"a@b.c/d", FALSE},
        {"a@b.c:d", FALSE},
        {"example.com", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace

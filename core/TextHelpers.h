// Small text routines the page directives, interview conditions and page
// commands use to pick their arguments apart and to check what the user typed.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Replaces every occurrence of find, scanning on after each replacement so
// that replaced text is never scanned again. An empty find changes nothing.
void ReplaceAll(CString& text, const char* find, const char* replacement);

// The n-th (from 1) argument of a call written name(arg1, arg2, ...): commas
// split outside quotes and inner parentheses, quotes group and are dropped,
// and the result is trimmed. Empty when there is no '(' or no such argument.
void GetArgument(CString& result, const char* text, int n);

// The n-th (from 1) token of a list cut at the separator; quotes group and
// are dropped, and with a blank separator a run of blanks cuts once. No trimming.
void GetToken(CString& result, const char* text, int n, char separator);

// TRUE when the number (blanks and dashes allowed) is a well-formed number of
// the card type: VISA, MASTERCARD, AMERICAN EXPRESS or DISCOVER, any case.
BOOL IsValidCreditCard(const char* cardType, const char* number);

// TRUE when the trimmed text is empty (the address is optional) or has an
// '@' and a '.' and none of "/;,: ".
BOOL IsValidEmailAddress(const char* text);

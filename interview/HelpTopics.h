// The topic table of a help book (its TOPICS record): pairs of texts, a
// topic title and the page that shows it, each ended by a NUL byte.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct HelpTopic {
    CString title;
    CString page;
};

// The pairs in the order of the record. The table ends at an empty title or
// at the record's end; a text that the record's end cuts off before its
// NUL ends there, and a last title without its page is dropped.
std::vector<HelpTopic> ParseHelpTopics(const std::vector<BYTE>& record);

// The page of the first topic whose title equals the key without regard to
// case; an empty key asks for the book's start page, "default". FALSE when
// no title matches.
BOOL FindHelpTopic(const std::vector<HelpTopic>& topics, const CString& key, CString* page);

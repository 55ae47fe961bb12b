/*
 * Splits a help book's topic record into title and page pairs and finds a page by its title,
 * ignoring case. The record's order is kept, so the first of two equal titles wins.
 */
#include "interview/HelpTopics.h"

#include <cstring>

std::vector<HelpTopic> ParseHelpTopics(const std::vector<BYTE>& record)
{
    std::vector<HelpTopic> topics;
    const char* at = reinterpret_cast<const char*>(record.data());
    const char* const end = at + record.size();
    // One text from the current place: up to its NUL or the record's end.
    auto next = [&at, end](CString& text) {
        const void* nul = std::memchr(at, 0, static_cast<size_t>(end - at));
        const char* stop = nul ? static_cast<const char*>(nul) : end;
        text = CString(at, static_cast<int>(stop - at));
        // Without a NUL the place moves to the end itself, which stops the loop below.
        at = nul ? stop + 1 : end;
    };
    while (at < end) {
        HelpTopic topic;
        next(topic.title);
        // For "A", "p", "B" with nothing after B, this yields A with page p and drops B.
        if (topic.title.IsEmpty() || at >= end)
            break;
        next(topic.page);
        topics.push_back(std::move(topic));
    }
    return topics;
}

BOOL FindHelpTopic(const std::vector<HelpTopic>& topics, const CString& key, CString* page)
{
    const CString wanted = key.IsEmpty() ? CString("default") : key;
    for (const HelpTopic& topic : topics) {
        if (topic.title.CompareNoCase(wanted) == 0) {
            if (page)
                *page = topic.page;
            return TRUE;
        }
    }
    return FALSE;
}

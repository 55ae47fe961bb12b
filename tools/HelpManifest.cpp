/*
 * Turns the text of a help manifest into a title, topics and pages, and builds records from the
 * result. Parsing goes in two passes: the first reads line by line and refuses what is wrong
 * within a line or repeated, the second compares pages and topics once all are known. Both sides
 * of that comparison go through the same record-name function, so a topic finds its page however
 * the two are spelled. The first fault ends the work.
 */
#include "tools/HelpManifest.h"

#include <cctype>
#include <map>

namespace {

constexpr size_t kMaxRecordName = 255;  // a record name of the container

// The result is a view into the caller's text, so it lasts only as long as that text does.
std::string_view Trim(std::string_view text)
{
    // The cast matters for bytes above 127: isspace is undefined for a negative char.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Returns false so that a check can report and leave in one statement.
bool Fail(HelpManifestError* error, int line, std::string message)
{
    error->line = line;
    error->message = std::move(message);
    return false;
}

// A page file lies beside the manifest: a plain name, no folder, no blank.
bool IsPageFileName(std::string_view name)
{
    // A leading dot would allow "." and "..", or a name that is nothing but an extension.
    if (name.empty() || name.front() == '.')
        return false;
    for (char c : name) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

void AppendText(std::vector<uint8_t>& record, const std::string& text)
{
    record.insert(record.end(), text.begin(), text.end());
    record.push_back(0);
}

}  // namespace

std::string HelpPageRecordName(std::string_view pageReference)
{
    std::string reference;
    for (size_t i = 0; i < pageReference.size(); ++i) {
        // For example "my%20page.htm#top" becomes "my page.htm#top", is cut to "my page" and gives
        // "FILE_MY PAGE".
        if (pageReference.substr(i, 3) == "%20") {
            reference += ' ';
            i += 2;
        } else {
            reference += pageReference[i];
        }
    }
    std::string_view name(reference);
    name = name.substr(0, name.find('#'));
    // The cut is at the first dot, so "a.b.htm" gives "FILE_A". Where there is no dot, find
    // returns npos and the name stays whole.
    name = name.substr(0, name.find('.'));
    if (name.empty())
        return std::string();
    return "FILE_" + Upper(name);
}

// On failure the manifest keeps the entries read so far, so callers use it only after true. The
// error is written only on failure.
bool ParseHelpManifest(std::string_view text, HelpManifest* manifest, HelpManifestError* error)
{
    *manifest = HelpManifest();
    bool haveTitle = false;
    int titleLine = 0;
    std::map<std::string, int> topicLines;  // upper-cased title -> its line
    // The pointers go into manifest->pages and stay valid because the map is filled after the last
    // page has been added.
    std::map<std::string, const HelpManifestPage*> records;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline uses up the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // Texts end at a NUL in the records, so one inside a title would cut it short.
        if (line.find('\0') != std::string_view::npos)
            return Fail(error, lineNumber, "the line holds a NUL byte");
        size_t blank = 0;
        while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank])))
            ++blank;
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest = Trim(line.substr(blank));
        if (keyword == "TITLE") {
            if (haveTitle)
                return Fail(error, lineNumber, "a second TITLE (the first is on line " + std::to_string(titleLine) + ")");
            if (rest.empty())
                return Fail(error, lineNumber, "the TITLE is empty");
            haveTitle = true;
            titleLine = lineNumber;
            manifest->title = std::string(rest);
        } else if (keyword == "TOPIC") {
            // The first "=" divides the entry, so a title cannot hold one but a page reference
            // can.
            const size_t eq = rest.find('=');
            if (eq == std::string_view::npos)
                return Fail(error, lineNumber, "a TOPIC is \"TOPIC title = page\"");
            HelpManifestTopic topic;
            topic.title = std::string(Trim(rest.substr(0, eq)));
            topic.page = std::string(Trim(rest.substr(eq + 1)));
            topic.line = lineNumber;
            if (topic.title.empty())
                return Fail(error, lineNumber, "the topic has no title");
            if (topic.page.empty())
                return Fail(error, lineNumber, "the topic \"" + topic.title + "\" names no page");
            // emplace leaves an existing entry alone, so on a repeat "at" still gives the line of
            // the first topic.
            const auto [at, added] = topicLines.emplace(Upper(topic.title), lineNumber);
            if (!added)
                return Fail(error, lineNumber,
                            "the topic \"" + topic.title + "\" is already on line " + std::to_string(at->second));
            manifest->topics.push_back(std::move(topic));
        } else if (keyword == "FILE") {
            if (!IsPageFileName(rest))
                return Fail(error, lineNumber,
                            "\"" + std::string(rest) + "\" is not a page file beside the manifest "
                            "(letters, digits, \"_\", \"-\" and \".\")");
            HelpManifestPage page;
            page.file = std::string(rest);
            page.line = lineNumber;
            manifest->pages.push_back(std::move(page));
        } else {
            return Fail(error, lineNumber,
                        "\"" + std::string(keyword) + "\" is not an entry of a help book (TITLE, TOPIC or FILE)");
        }
    }
    if (!haveTitle)
        return Fail(error, 0, "the manifest has no TITLE");
    // This waits until every line is read, so a TOPIC may stand above the FILE it names.
    for (const HelpManifestPage& page : manifest->pages) {
        const std::string record = HelpPageRecordName(page.file);
        if (record.empty())
            return Fail(error, page.line, "the page \"" + page.file + "\" has no name before its extension");
        // The limit counts the "FILE_" prefix, which leaves 250 characters for the name.
        if (record.size() > kMaxRecordName)
            return Fail(error, page.line, "the page name \"" + page.file + "\" is too long for a record");
        // "Intro.htm" and "intro.html" clash here, as both become "FILE_INTRO".
        const auto [at, added] = records.emplace(record, &page);
        if (!added)
            return Fail(error, page.line,
                        "the page \"" + page.file + "\" would be stored in the record of \"" + at->second->file +
                            "\" (line " + std::to_string(at->second->line) + ")");
    }
    for (const HelpManifestTopic& topic : manifest->topics) {
        if (records.count(HelpPageRecordName(topic.page)) == 0)
            return Fail(error, topic.line,
                        "the topic \"" + topic.title + "\" names the page \"" + topic.page +
                            "\", which no FILE line holds");
    }
    // The keys are upper-cased titles, so "default" in any case satisfies this.
    if (topicLines.count("DEFAULT") == 0)
        return Fail(error, 0, "the manifest has no \"default\" topic, the book's start page");
    return true;
}

std::vector<uint8_t> HelpTitleRecord(const HelpManifest& manifest)
{
    std::vector<uint8_t> record;
    AppendText(record, manifest.title);
    return record;
}

// The pairs follow the manifest's order with no count in front: a topic "Tax" on "t.htm" takes 4 +
// 6 = 10 bytes.
std::vector<uint8_t> HelpTopicsRecord(const HelpManifest& manifest)
{
    std::vector<uint8_t> record;
    for (const HelpManifestTopic& topic : manifest.topics) {
        AppendText(record, topic.title);
        AppendText(record, topic.page);
    }
    return record;
}

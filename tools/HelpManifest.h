// The manifest of a help book: its title, its topic table and its pages,
// one entry a line (the format is described in tools/helpbook.cpp and
// data/help/README.md). Parsing and checking are apart from the file
// reading so that the tests and the fuzz harness run them on bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HelpManifestTopic {
    std::string title;
    std::string page;  // the page reference, as written
    int line = 0;
};

struct HelpManifestPage {
    std::string file;  // the page's file, beside the manifest
    int line = 0;
};

struct HelpManifest {
    std::string title;
    std::vector<HelpManifestTopic> topics;
    std::vector<HelpManifestPage> pages;
};

// A fault of the manifest: the line it is on (0 for the manifest as a
// whole) and what is wrong, in words for the book's writer.
struct HelpManifestError {
    int line = 0;
    std::string message;
};

// Reads the lines of a manifest and checks them: one non-empty TITLE, a
// "default" topic, no topic title twice (titles are found without regard
// to case, so the second could never be reached), no page twice, every
// topic's page among the pages. Returns the first fault found.
bool ParseHelpManifest(std::string_view text, HelpManifest* manifest, HelpManifestError* error);

// The record that holds a page: "FILE_" and the reference's name without
// its anchor and extension, "%20" read as a blank, in upper case. Empty
// when the reference has no name.
std::string HelpPageRecordName(std::string_view pageReference);

// The TITLE and TOPICS records as the help-book reader takes them: NUL-ended
// texts, the topics in pairs, title first.
std::vector<uint8_t> HelpTitleRecord(const HelpManifest& manifest);
std::vector<uint8_t> HelpTopicsRecord(const HelpManifest& manifest);

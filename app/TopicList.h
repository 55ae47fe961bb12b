// The interview's topic list: the entries of "Select a step" as the topic
// file beside the program ("ZarTopics.ivs") or the federal module's record
// "DLXTOPICS" lists them. Each line is title|level|target|check, split
// like any token list (quotes group and are dropped; a missing field is
// empty): level "Parent", "Child" or "GrandChild" (exactly so) sets the
// indent, target is the script-page reference the entry leads to, check a
// FORM.FIELD check box that marks the topic done.
//
// An entry of the list keeps a display text (tabs set the indent) and, as
// its data, "level|target|check", with ".1" after a check field: its copy.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormManager;

// The topic file beside the program.
constexpr const char* kTopicFileName = "ZarTopics.ivs";
// The federal data file's record of the same list.
constexpr const char* kTopicRecordName = "DLXTOPICS";

struct TopicLine {
    CString title;
    CString level;
    CString target;
    CString check;
};

TopicLine ParseTopicLine(const char* line);
CString TopicDisplayText(const TopicLine& line);
CString TopicItemData(const TopicLine& line);

// The parts of an entry's data.
struct TopicItem {
    CString level;
    CString target;
    CString check;  // FORM.FIELD.COPY or empty
};
TopicItem SplitTopicItem(const char* data);

// A target's script and page: what stands before and after its last "_"
// ("X_Y_Z" is script "X_Y", page "Z"; without "_" all is the page).
void SplitTopicTarget(const CString& target, CString& script, CString& page);

// The left of an entry's check mark from the entry's left, by level; -1
// for a level that has no mark.
int TopicMarkOffset(const CString& level);
// Whether the entry's check field is set: copy 1 of the form of the
// federal manager, the field's first instance (the copy named is not
// read). FALSE when the form, its copy 1 or the field does not exist.
BOOL IsTopicChecked(CFormManager* federal, const CString& check);

// Adds one entry to the list; FALSE when the list refused it.
using TopicSink = std::function<BOOL(const CString& display, const CString& data)>;

// The topic file's text: every line trimmed; empty lines and lines that
// start with "/" skipped. FALSE when an entry was refused (all lines are
// read even so).
BOOL AddTopicFileLines(std::istream& in, const TopicSink& add);
// The file at path; FALSE also when it cannot be opened.
BOOL LoadTopicsFromFile(const CString& path, const TopicSink& add);
// The record's body: NUL-ended lines taken as they are, up to an empty
// line or the end of the body (a last line without its NUL counts). FALSE
// for an empty body or when an entry was refused.
BOOL AddTopicRecordLines(const BYTE* body, size_t length, const TopicSink& add);

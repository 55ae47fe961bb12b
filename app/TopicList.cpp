/*
 * Turns the lines of a topic list into list entries and takes entries apart again. Text from a
 * stream and text from a record go through the same steps: a line is parsed, its display text and
 * its data string are built, and the pair is handed to the caller's sink. The data string can
 * later be split back into level, target and check, from which the page, the place of the mark and
 * its state are worked out. Nothing is kept between calls.
 */
#include "app/TopicList.h"

#include <fstream>
#include <string>

#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"

TopicLine ParseTopicLine(const char* line)
{
    TopicLine parts;
    GetToken(parts.title, line, 1, '|');
    GetToken(parts.level, line, 2, '|');
    GetToken(parts.target, line, 3, '|');
    GetToken(parts.check, line, 4, '|');
    return parts;
}

// A level that is none of the three names is indented like "Parent", although TopicMarkOffset
// gives it no mark.
CString TopicDisplayText(const TopicLine& line)
{
    // The tabs put the title after the first, second or third tab stop.
    const char* indent = line.level == "Child"        ? "\t  \t "
                         : line.level == "GrandChild" ? "\t\t  \t "
                                                      : "  \t ";
    return CString(indent) + line.title;
}

CString TopicItemData(const TopicLine& line)
{
    // The line "Wages|Child|A_2|USFW2.Wages" becomes "Child|A_2|USFW2.Wages.1". Without a check
    // the data ends in "|", which SplitTopicItem reads as an empty check.
    CString data = line.level + "|" + line.target + "|";
    if (!line.check.IsEmpty())
        data += line.check + ".1";
    return data;
}

TopicItem SplitTopicItem(const char* data)
{
    TopicItem item;
    GetToken(item.level, data, 1, '|');
    GetToken(item.target, data, 2, '|');
    GetToken(item.check, data, 3, '|');
    return item;
}

void SplitTopicTarget(const CString& target, CString& script, CString& page)
{
    const int cut = target.ReverseFind('_');
    script = cut < 0 ? CString() : target.Left(cut);
    page = cut < 0 ? target : target.Mid(cut + 1);
}

int TopicMarkOffset(const CString& level)
{
    if (level == "Parent")
        return 2;
    if (level == "Child")
        return 22;
    if (level == "GrandChild")
        return 42;
    return -1;
}

BOOL IsTopicChecked(CFormManager* federal, const CString& check)
{
    if (!federal || check.IsEmpty())
        return FALSE;
    CString form, field;
    GetToken(form, check, 1, '.');
    GetToken(field, check, 2, '.');
    // An id of 0 stands for "not found". Each lookup runs only when the one before it succeeded,
    // so a null copy is never used and a gap anywhere ends in FALSE.
    const uint16_t formId = federal->GetFormId(form);
    CTaxFormCopy* copy = formId ? federal->GetFormCopy(formId, 1) : nullptr;
    const uint16_t fieldId = copy ? federal->GetFieldId(formId, field, 0) : 0;
    CTaxField* box = fieldId ? copy->GetField(fieldId) : nullptr;
    return box && box->GetCheck() ? TRUE : FALSE;
}

BOOL AddTopicFileLines(std::istream& in, const TopicSink& add)
{
    BOOL all = TRUE;
    std::string text;
    while (std::getline(in, text)) {
        CString line(text);
        line.Trim();
        // The empty test must come first, so that line[0] is read only when there is a first
        // character.
        if (line.IsEmpty() || line[0] == '/')
            continue;
        const TopicLine parts = ParseTopicLine(line);
        if (!add(TopicDisplayText(parts), TopicItemData(parts)))
            all = FALSE;
    }
    return all;
}

BOOL LoadTopicsFromFile(const CString& path, const TopicSink& add)
{
    std::ifstream in(path.c_str());
    if (!in)
        return FALSE;
    return AddTopicFileLines(in, add);
}

BOOL AddTopicRecordLines(const BYTE* body, size_t length, const TopicSink& add)
{
    if (!body || length == 0)
        return FALSE;
    BOOL all = TRUE;
    const char* at = reinterpret_cast<const char*>(body);
    const char* end = at + length;
    while (at < end && *at != '\0') {
        const char* stop = at;
        // The scan is bounded by end as well as by the NUL, because the last line may lack its
        // NUL.
        while (stop < end && *stop != '\0')
            ++stop;
        const TopicLine parts = ParseTopicLine(CString(std::string(at, stop)));
        if (!add(TopicDisplayText(parts), TopicItemData(parts)))
            all = FALSE;
        at = stop + 1;
    }
    return all;
}

// Pages of packed script records: page items back to back, each a fixed
// part of names and part lengths, then its texts, then two line lists.
#include "interview/InterviewEngine.h"

#include <vector>

#include "core/DataFileReader.h"
#include "core/TaxModule.h"
#include "interview/AdvisorSource.h"

namespace {

// The low byte comes first: bytes 0x34, 0x12 give 0x1234. Reading bytewise lets a word stand at an
// odd address.
uint16_t Word(const BYTE* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// A text of a fixed field: up to its zero byte or its width.
CString FixedText(const BYTE* at, size_t width)
{
    // The width is tested before the byte, so a field filled to its last byte, with no zero, is
    // read whole and not past its end.
    size_t n = 0;
    while (n < width && at[n])
        ++n;
    return CString(reinterpret_cast<const char*>(at), static_cast<int>(n));
}

// A list of zero-ended lines, ended by an empty one; FALSE when it runs
// past the end.
BOOL ReadLines(const BYTE* item, size_t end, size_t& pos, CStringArray& lines)
{
    // pos moves along with the lines and ends just past the list. The bytes A, 0, B, 0, 0 give two
    // lines and move pos by 5.
    for (;;) {
        if (pos >= end)
            return FALSE;
        size_t stop = pos;
        while (stop < end && item[stop])
            ++stop;
        if (stop >= end)
            return FALSE;
        // The empty line's zero is used up too, so a list that follows starts exactly at pos.
        if (stop == pos) {
            ++pos;
            return TRUE;
        }
        CString line(reinterpret_cast<const char*>(item + pos), static_cast<int>(stop - pos));
        // As in script files, a line holding // is left out whole; here the others keep the case
        // they are stored in.
        if (line.Find("//") < 0)
            lines.push_back(line);
        pos = stop + 1;
    }
}

}  // namespace

// Steps from item to item by the length in each item's first word. itemOffset is written only when
// the page is found.
BOOL CInterviewEngine::FindPageInRecord(const BYTE* record, size_t length, const char* pageName, size_t* itemOffset)
{
    CString wanted(pageName);
    wanted.MakeUpper();
    size_t offset = 0;
    while (offset + SCRIPT_ITEM_HEADER <= length) {
        // The length counts the item's fixed part as well. A length of zero would leave offset
        // where it is and loop for ever, so anything shorter than the fixed part ends the search.
        const size_t itemLength = Word(record + offset);
        // A broken item: what follows it cannot be found.
        if (itemLength < SCRIPT_ITEM_HEADER || itemLength > length - offset)
            return FALSE;
        CString name = FixedText(record + offset + 2, 32);
        name.MakeUpper();
        if (!wanted.IsEmpty() && name == wanted) {
            *itemOffset = offset;
            return TRUE;
        }
        offset += itemLength;
    }
    return FALSE;
}

// Reads within the item's own length, not within all that is available, so one page cannot run
// into the next. A part or list that does not fit gives null, not half a page.
std::unique_ptr<InterviewPage> CInterviewEngine::ReadPageFromRecord(const BYTE* item, size_t available)
{
    if (available < SCRIPT_ITEM_HEADER)
        return nullptr;
    const size_t end = Word(item);
    if (end < SCRIPT_ITEM_HEADER || end > available)
        return nullptr;
    auto page = std::make_unique<InterviewPage>();
    page->m_bFromRecord = 1;
    page->m_bClosed = 1;
    // The names stand at 2, 34 and 66, 32 bytes wide, and the help id at 98, 96 wide. That ends at
    // 194, where the eight part lengths begin; being two bytes wide, they fill 194 to 209.
    page->m_strName = FixedText(item + 2, 32);
    page->m_strNextAudit = FixedText(item + 34, 32);
    page->m_strAdvisorScript = FixedText(item + 66, 32);
    page->m_strHelpId = FixedText(item + 98, 96);

    // The lengths stand in layout order; the parts follow in another.
    enum { LH, HP, WIN, INPUT, FORM, SETFIELD, RH, TEXT };
    size_t lengths[8];
    for (int i = 0; i < 8; ++i)
        lengths[i] = Word(item + 194 + 2 * i);
    // Indexed by the enum above, so the two must keep the same order.
    CString* targets[8] = {&page->m_strLhImages, &page->m_strHpImages, &page->m_strWindows,  &page->m_strInput,
                           &page->m_strForm,     &page->m_strSetField, &page->m_strRhControls, &page->m_strText};
    static const int order[8] = {TEXT, LH, HP, WIN, INPUT, FORM, SETFIELD, RH};
    size_t pos = SCRIPT_ITEM_HEADER;
    for (int kind : order) {
        // pos never passes end, so end - pos cannot wrap round to a huge value.
        const size_t n = lengths[kind];
        if (n >= SCRIPT_PART_LIMIT || n > end - pos)
            return nullptr;
        *targets[kind] = FixedText(item + pos, n);
        // Moves by the stated length even when the text stopped earlier at a zero byte; otherwise
        // the next part would be read from the wrong place.
        pos += n;
    }
    // A written \n becomes two blanks here, where ReadText in the script files makes it a line
    // break.
    page->m_strText.Replace("\\n", "  ");
    // The order counts: the first call leaves pos at the start of the condition list.
    if (!ReadLines(item, end, pos, *page->m_pNextQuestions) || !ReadLines(item, end, pos, *page->m_pConditions))
        return nullptr;
    return page;
}

std::unique_ptr<InterviewPage> CInterviewEngine::LoadScriptRecord(const char* script, const char* pageName,
                                                                  CTaxModule* module)
{
    const CString keptScript(script);
    const CString wanted(pageName);
    std::vector<BYTE> bytes;
    if (!CScriptRecordSource::ReadRecord(module, keptScript, bytes))
        return nullptr;
    if (!m_bInterview) {
        CScriptRecordSource source(module);
        // The record already read is handed over, so the walk starts in this script without
        // reading it again. bytes is not used after this.
        source.Take(std::move(bytes));
        return WalkAdvisor(source, keptScript, wanted, module);
    }
    std::unique_ptr<InterviewPage> page;
    size_t offset = 0;
    if (FindPageInRecord(bytes.data(), bytes.size(), wanted, &offset))
        page = ReadPageFromRecord(bytes.data() + offset, bytes.size() - offset);
    if (page && !keptScript.IsEmpty()) {
        page->m_strScript = keptScript;
        page->m_strName = wanted;
    }
    return page;
}

// bytes is emptied first and again after a failed read, so a caller never sees part of a record or
// an older one.
BOOL CScriptRecordSource::ReadRecord(CTaxModule* module, const CString& script, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (!module || !CInterviewEngine::IsScriptName(script))
        return FALSE;
    CDataFileReader& data = module->GetDataFile();
    const uint32_t length = data.GetRecordLength(script);
    if (!length)
        return FALSE;
    // The read below gets a bare pointer and no size, so the buffer must already be as long as the
    // record.
    bytes.assign(length, 0);
    if (!data.ReadRecord(script, bytes.data())) {
        bytes.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CScriptRecordSource::OpenScript(const CString& script)
{
    // A failure leaves m_bytes empty, and ReadPage then finds nothing, as the search ends before
    // its first item.
    return ReadRecord(m_module, script, m_bytes);
}

std::unique_ptr<InterviewPage> CScriptRecordSource::ReadPage(const CString& page)
{
    size_t offset = 0;
    if (!CInterviewEngine::FindPageInRecord(m_bytes.data(), m_bytes.size(), page, &offset))
        return nullptr;
    return CInterviewEngine::ReadPageFromRecord(m_bytes.data() + offset, m_bytes.size() - offset);
}

std::unique_ptr<InterviewPage> CScriptRecordSource::ReadPageOf(const CString& script, const CString& page)
{
    std::vector<BYTE> other;
    size_t offset = 0;
    if (!ReadRecord(m_module, script, other) ||
        !CInterviewEngine::FindPageInRecord(other.data(), other.size(), page, &offset))
        return nullptr;
    auto found = CInterviewEngine::ReadPageFromRecord(other.data() + offset, other.size() - offset);
    // The current record is replaced only when the page was found and read whole; otherwise later
    // ReadPage calls go on in the old one.
    if (found)
        m_bytes = std::move(other);
    return found;
}

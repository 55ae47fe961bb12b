/*
 * Copies interview pages and stores them in two forms. Both hold the same seven words and address,
 * then a choice of texts; the stack entry adds an opening mark, the advisor script and the two
 * line lists. Nothing in the bytes names a member, so each reader must follow its writer's order
 * exactly. Members in neither form, such as m_strText and m_strHelpId, are not stored, and reading
 * leaves them as they were.
 */
#include "core/InterviewPage.h"

#include "core/RecordBytes.h"

namespace {

// Being non-empty, the mark keeps an entry from starting with the 0 that ends the page stack
// record.
constexpr const char* kStackMark = "PA";

void WriteLines(CRecordWriter& out, const CStringArray* lines)
{
    if (lines) {
        for (const CString& line : *lines) {
            // An empty line would be read back as the end of the list, so it is left out: "A", "",
            // "B" returns as "A", "B". The second test catches a line that has a length but begins
            // with a zero byte.
            if (!line.IsEmpty() && line.GetAt(0) != '\0')
                out.Text(line);
        }
    }
    // A null list writes just this byte and so reads back as an empty one.
    out.Byte(0);
}

BOOL ReadLines(CRecordReader& in, CStringArray& lines)
{
    for (;;) {
        CString line;
        if (!in.Text(line))
            return FALSE;
        // The writer's closing 0 arrives here as an empty text.
        if (line.IsEmpty())
            return TRUE;
        lines.push_back(line);
    }
}

}  // namespace

InterviewPage::InterviewPage()
    : m_pNextQuestions(std::make_unique<CStringArray>()), m_pConditions(std::make_unique<CStringArray>())
{
}

InterviewPage::~InterviewPage() = default;

// The lists are owned through unique_ptr and have to be cloned; a null list in the source becomes
// an empty one. A new member must be added here by hand, or copies silently get its default.
InterviewPage::InterviewPage(const InterviewPage& other)
    : m_bReshow(other.m_bReshow),
      m_bFromRecord(other.m_bFromRecord),
      m_bCameBack(other.m_bCameBack),
      m_bClosed(other.m_bClosed),
      m_bBranchPoint(other.m_bBranchPoint),
      m_nPageId(other.m_nPageId),
      m_bReopened(other.m_bReopened),
      m_address(other.m_address),
      m_strParentRef(other.m_strParentRef),
      m_strScript(other.m_strScript),
      m_strName(other.m_strName),
      m_strNextAudit(other.m_strNextAudit),
      m_strAdvisorScript(other.m_strAdvisorScript),
      m_strHelpId(other.m_strHelpId),
      m_strText(other.m_strText),
      m_strLhImages(other.m_strLhImages),
      m_strHpImages(other.m_strHpImages),
      m_strWindows(other.m_strWindows),
      m_strRhControls(other.m_strRhControls),
      m_strSetField(other.m_strSetField),
      m_strInput(other.m_strInput),
      m_strForm(other.m_strForm),
      m_pNextQuestions(std::make_unique<CStringArray>(other.m_pNextQuestions ? *other.m_pNextQuestions
                                                                             : CStringArray())),
      m_pConditions(std::make_unique<CStringArray>(other.m_pConditions ? *other.m_pConditions : CStringArray()))
{
}

InterviewPage& InterviewPage::operator=(const InterviewPage& other)
{
    if (this != &other) {
        // The copy is finished before this page is touched, so a failed allocation leaves the page
        // unchanged. The next line depends on move assignment; without it the operator would call
        // itself endlessly.
        InterviewPage copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void InterviewPage::WriteWords(CRecordWriter& out) const
{
    // The stored order puts m_bFromRecord before m_bReshow.
    for (int32_t word : {m_bFromRecord, m_bReshow, m_bCameBack, m_bClosed, m_bBranchPoint, m_nPageId, m_bReopened})
        out.Int32(word);
    out.Address(m_address);
}

BOOL InterviewPage::ReadWords(CRecordReader& in)
{
    // The order repeats that of WriteWords. On a failure the words already read stay changed, so
    // the page should be discarded, as the record parsers do.
    for (int32_t* word : {&m_bFromRecord, &m_bReshow, &m_bCameBack, &m_bClosed, &m_bBranchPoint, &m_nPageId,
                          &m_bReopened}) {
        if (!in.Int32(*word))
            return FALSE;
    }
    return in.Address(m_address);
}

void InterviewPage::WriteStackEntry(CRecordWriter& out) const
{
    out.Text(kStackMark);
    WriteWords(out);
    for (const CString* text : {&m_strParentRef, &m_strScript, &m_strName, &m_strAdvisorScript, &m_strForm})
        out.Text(*text);
    WriteLines(out, m_pNextQuestions.get());
    WriteLines(out, m_pConditions.get());
}

BOOL InterviewPage::ReadStackEntry(CRecordReader& in)
{
    CString mark;
    if (!in.Text(mark) || !ReadWords(in))
        return FALSE;
    for (CString* text : {&m_strParentRef, &m_strScript, &m_strName, &m_strAdvisorScript, &m_strForm}) {
        if (!in.Text(*text))
            return FALSE;
    }
    // Fresh lists are needed because ReadLines appends; lines of an earlier use would otherwise
    // stay in front.
    m_pNextQuestions = std::make_unique<CStringArray>();
    m_pConditions = std::make_unique<CStringArray>();
    return ReadLines(in, *m_pNextQuestions) && ReadLines(in, *m_pConditions);
}

void InterviewPage::WriteHistoryPayload(CRecordWriter& out) const
{
    // No mark is written, since the history entry's kind byte already stands in front. The advisor
    // script and the line lists are left out, so a page read back into a new object has empty
    // lists.
    WriteWords(out);
    for (const CString* text : {&m_strParentRef, &m_strScript, &m_strName, &m_strForm})
        out.Text(*text);
}

BOOL InterviewPage::ReadHistoryPayload(CRecordReader& in)
{
    if (!ReadWords(in))
        return FALSE;
    for (CString* text : {&m_strParentRef, &m_strScript, &m_strName, &m_strForm}) {
        if (!in.Text(*text))
            return FALSE;
    }
    return TRUE;
}

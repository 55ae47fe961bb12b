// One interview page as the interview engine keeps it: its flags, the form
// copy that belongs to it, its texts and its two lists of lines. The same
// record is an entry of the page stack, the payload of an interview entry
// of the navigation history and the request that names a page to go to.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/FormAddress.h"
#include "platform/base/CString.h"

class CRecordReader;
class CRecordWriter;

using CStringArray = std::vector<CString>;

struct InterviewPage {
    InterviewPage();
    ~InterviewPage();
    InterviewPage(const InterviewPage& other);
    InterviewPage& operator=(const InterviewPage& other);
    InterviewPage(InterviewPage&&) = default;
    InterviewPage& operator=(InterviewPage&&) = default;

    int32_t m_bReshow = 0;       // the fall-back walk returns to this page itself
    int32_t m_bFromRecord = 0;   // read from a packed script record, not a script file
    int32_t m_bCameBack = 0;     // reached by going back, and in history copies
    int32_t m_bClosed = 0;       // its NEXT QUESTION lines are not to be walked
    int32_t m_bBranchPoint = 0;  // kept on the stack as a branch point
    int32_t m_nPageId = 0;       // its index in the navigation history, 0 when none
    int32_t m_bReopened = 0;     // reopened as an ancestor of the page gone back to
    FormAddress m_address;       // the page's form copy

    CString m_strParentRef;  // script-page reference of the branch point, or "None"
    CString m_strScript;
    CString m_strName;
    CString m_strNextAudit;
    CString m_strAdvisorScript;
    CString m_strHelpId;
    CString m_strText;
    CString m_strLhImages;
    CString m_strHpImages;
    CString m_strWindows;
    CString m_strRhControls;
    CString m_strSetField;
    CString m_strInput;
    CString m_strForm;

    // Owned; made with the record.
    std::unique_ptr<CStringArray> m_pNextQuestions;
    std::unique_ptr<CStringArray> m_pConditions;

    // Page-stack form: "PA", the seven words, the address, the five texts
    // that are kept, then each list's lines ended by an empty line. Empty
    // lines of a list are left out: one would end the list early.
    void WriteStackEntry(CRecordWriter& out) const;
    // The texts not kept stay empty. FALSE when the bytes run out.
    BOOL ReadStackEntry(CRecordReader& in);

    // History form: the seven words, the address and four texts (no mark,
    // no advisor script, no lists).
    void WriteHistoryPayload(CRecordWriter& out) const;
    BOOL ReadHistoryPayload(CRecordReader& in);

private:
    void WriteWords(CRecordWriter& out) const;
    BOOL ReadWords(CRecordReader& in);
};

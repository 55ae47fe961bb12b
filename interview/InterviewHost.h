// What the interview needs of the application shell: the page stack the
// shell keeps with the return, and the navigation history with its entries
// for pages and its current position. The defaults are a stack of the
// service's own and an empty history.
#pragma once

#include <cstdint>

#include "core/HistoryRecords.h"
#include "core/InterviewPage.h"
#include "core/PageStack.h"
#include "platform/base/Service.h"

class IInterviewHost {
public:
    virtual ~IInterviewHost() = default;
    virtual CPageStack& GetPageStack() { return m_ownStack; }
    // Adds a history entry for the page, makes it current and answers its
    // index; -1 when none was added.
    virtual int32_t AddInterviewHistory(InterviewPage* /*page*/) { return -1; }
    // The navigation history, oldest first.
    virtual const CHistoryArray& GetHistory() { return m_noHistory; }
    // Makes the entry at the index the current one.
    virtual void SetHistoryIndex(int /*index*/) {}
    // Into the page of the interview entry at the index: the address of its
    // form copy and the index itself. Other entries are left alone.
    virtual void SetHistoryPageAddress(int32_t /*index*/, const FormAddress& /*address*/) {}

private:
    CPageStack m_ownStack;
    CHistoryArray m_noHistory;
};

inline CPageStack& ThePageStack() { return TheService<IInterviewHost>().GetPageStack(); }

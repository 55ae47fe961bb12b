// What the interview engine needs of the application shell: the page stack
// the shell keeps with the return, and the navigation history's entries for
// pages. The defaults are a stack of the service's own and no history.
#pragma once

#include <cstdint>

#include "core/InterviewPage.h"
#include "core/PageStack.h"
#include "platform/base/Service.h"

class IInterviewHost {
public:
    virtual ~IInterviewHost() = default;
    virtual CPageStack& GetPageStack() { return m_ownStack; }
    // Adds a history entry for the page, makes it current and answers its
    // index; 0 when none was added.
    virtual int32_t AddInterviewHistory(InterviewPage* /*page*/) { return 0; }

private:
    CPageStack m_ownStack;
};

inline CPageStack& ThePageStack() { return TheService<IInterviewHost>().GetPageStack(); }

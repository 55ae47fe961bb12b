// The return's document template: the framework's single-document open,
// with the main window brought back to a fresh interview for every return,
// the welcome mark, the home page as the place to start, and the messages
// the main window handles once the return shows (the state offers, the
// prior-year import of a new return, the wait window).
#pragma once

#include "platform/base/Types.h"
#include "platform/framework/DocTemplate.h"

class CTaxDocTemplate : public CSingleDocTemplate {
    DECLARE_DYNAMIC(CTaxDocTemplate)

public:
    // Resource 157: menu, accelerators and document string; the return
    // document, the main frame and the interview view.
    CTaxDocTemplate();
    ~CTaxDocTemplate() override;

    // No path: a new return. Null when nothing was opened; the return that
    // was open before then stays (or starts anew when the attempt spoilt
    // it), and the interview shows the home page.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;

    // The document goes with the program's end, before the modules do.
    void ReleaseDocument();
};

// The page requests the shell sends to the interview view.
struct InterviewPage;
void MakePageRequest(InterviewPage& request, const char* script, const char* name);

// Program Help and help-book pages for the layers below the interview (the
// print dialogs and the print view), over the help-book requests of
// interview/HelpBooks.
#pragma once

#include "output/ProgramHelpService.h"
#include "output/TaxPrintView.h"

class CProgramHelpService final : public IProgramHelp {
public:
    void SetProgramHelpTopic(const CString& topic) override;
    void ShowProgramHelp() override;
};

extern CProgramHelpService theProgramHelpService;

// The help-book pages of a print job, each opened in its page window.
class CPrintPageLinksService final : public IPrintPageLinks {
public:
    void OpenPageLink(const CString& link, CHTMLWnd* pageWindow) override;
};

extern CPrintPageLinksService thePrintPageLinks;

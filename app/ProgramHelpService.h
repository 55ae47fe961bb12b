// Program Help for the layers below the interview (the print dialogs and
// the print view), over the help-book requests of interview/HelpBooks.
#pragma once

#include "output/ProgramHelpService.h"

class CProgramHelpService final : public IProgramHelp {
public:
    void SetProgramHelpTopic(const CString& topic) override;
    void ShowProgramHelp() override;
};

extern CProgramHelpService theProgramHelpService;

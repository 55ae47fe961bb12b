/*
 * Passes both calls on to the global functions of the same names; the leading :: keeps a method
 * from calling itself.
 */
#include "app/ProgramHelpService.h"

#include "interview/HelpBooks.h"

CProgramHelpService theProgramHelpService;

void CProgramHelpService::SetProgramHelpTopic(const CString& topic) { ::SetProgramHelpTopic(topic); }

void CProgramHelpService::ShowProgramHelp() { ::ShowProgramHelp(); }

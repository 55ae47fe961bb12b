#include "app/ProgramHelpService.h"

#include "interview/HelpBooks.h"

CProgramHelpService theProgramHelpService;

void CProgramHelpService::SetProgramHelpTopic(const CString& topic) { ::SetProgramHelpTopic(topic); }

void CProgramHelpService::ShowProgramHelp() { ::ShowProgramHelp(); }

CPrintPageLinksService thePrintPageLinks;

void CPrintPageLinksService::OpenPageLink(const CString& link, CHTMLWnd* pageWindow)
{
    if (pageWindow)
        OpenLink(link, nullptr, pageWindow);
}

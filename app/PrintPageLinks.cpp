#include "app/PrintPageLinks.h"

#include "interview/HelpBooks.h"

CPrintPageLinks thePrintPageLinks;

void CPrintPageLinks::OpenPageLink(const CString& link, CHTMLWnd* pageWindow)
{
    // Without a window the link would open the help window instead.
    if (pageWindow)
        OpenLink(link, nullptr, pageWindow);
}

// Help books: record containers in the program folder ("PROGRAM HELP.DAT",
// "TAX GUIDE.DAT", "<module id> INSTRUCTIONS.DAT") with the book's TITLE,
// its TOPICS table and its pages (FILE_<name>); the requests that show a
// topic of one of them, and OpenLink, through which every link is followed.
#pragma once

#include "core/HelpBookFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CHTMLWnd;

// The topic titles (and the instructions book) of the next requests.
extern CString theProgramHelpTopic;
extern CString theInstructionsBook;
extern CString theInstructionsTopic;
extern CString theTaxGuideTopic;

void SetProgramHelpTopic(const CString& topic);
void SetTaxGuideTopic(const CString& topic);
// The book in upper case with " INSTRUCTIONS" added unless it holds it
// already ("ca" gives "CA INSTRUCTIONS").
void SetInstructionsTopic(const CString& book, const CString& topic);

// The topics of the requests above in the help window; the instructions
// book is "FEDERAL INSTRUCTIONS" when none was set.
void ShowProgramHelp();
void ShowTaxGuide();
void ShowInstructions();
// The topic search of the same books; the page chosen is followed.
void SearchProgramHelp();
void SearchTaxGuide();
void SearchInstructions();
void SearchHelpBook(const CString& book);

// Shows the page of a topic of a book (the "default" topic when it is
// empty) in the page window, or without one in the help window. A book
// that cannot be opened, has no TOPICS or lacks the topic shows nothing.
void ShowHelpBook(const CString& book, const CString& topic, CHTMLWnd* pageWnd);

// The file of a book in the program folder, found without regard to case.
// A book name holds letters, digits, blanks, "-" and "_" only; any other
// name, and a book that is not there, give an empty path.
CString HelpBookPath(const CString& book);


// What OpenLink found a link to be.
enum OpenLinkKind : int {
    LINK_HELP = 1,         // a help page or topic
    LINK_WEB = 2,          // a web page, or the program update
    LINK_MAIL = 3,
    LINK_PUBLICATION = 4,  // a publication on the CD-ROM
    LINK_TAXFORM = 5,
};

// Follows a link by its scheme, any case: http: and https: in the browser,
// mailto: with the desktop's mail program, irspub: a publication from the
// CD-ROM, taxform: an existing copy of a form of the return, topic: a
// topic of a book, update: the program update; anything else is a help
// page, "book/page" or a page of the current book (the page window's, else
// the help window's). Help pages go to the page window when one is given,
// else to the help window. *kind (when asked) is set before the link is
// followed. Nothing goes through a shell.
void OpenLink(const CString& link, int* kind, CHTMLWnd* pageWnd);

/*
 * Turns a request for a help topic or a topic search into a link that OpenLink follows. The Set
 * functions store topic titles in globals, which the Show functions pass on later, so a topic must
 * be set before its book is shown. A book name becomes a file path through HelpBookPath, and an
 * empty path ends the request quietly.
 */
#include "interview/HelpBooks.h"

#include <cctype>
#include <vector>

#include "interview/HelpTopics.h"
#include "interview/HelpWindowHost.h"
#include "platform/base/Paths.h"

CString theProgramHelpTopic;
CString theInstructionsBook;
CString theInstructionsTopic;
CString theTaxGuideTopic;

namespace {

constexpr const char* kProgramHelp = "PROGRAM HELP";
constexpr const char* kTaxGuide = "TAX GUIDE";
constexpr const char* kFederalInstructions = "FEDERAL INSTRUCTIONS";

const CString& InstructionsBook()
{
    // The default is written back to the global, so later readers of theInstructionsBook see the
    // book that was really shown.
    if (theInstructionsBook.IsEmpty())
        theInstructionsBook = kFederalInstructions;
    return theInstructionsBook;
}

BOOL IsBookName(const CString& book)
{
    if (book.IsEmpty())
        return FALSE;
    for (int i = 0; i < book.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(book[i]);
        // Dots and slashes are refused, so a name can't lead out of the program folder. The 0x80
        // test keeps the answer the same in every locale.
        if (!(std::isalnum(c) && c < 0x80) && c != ' ' && c != '-' && c != '_')
            return FALSE;
    }
    return TRUE;
}

}  // namespace

CString HelpBookPath(const CString& book)
{
    if (!IsBookName(book))
        return CString();
    return ResolveProgramFile(book + ".DAT");
}

void SetProgramHelpTopic(const CString& topic) { theProgramHelpTopic = topic; }

void SetTaxGuideTopic(const CString& topic) { theTaxGuideTopic = topic; }

void SetInstructionsTopic(const CString& book, const CString& topic)
{
    CString upper = book;
    upper.MakeUpper();
    if (upper.Find(" INSTRUCTIONS") < 0)
        upper += " INSTRUCTIONS";
    theInstructionsBook = upper;
    theInstructionsTopic = topic;
}

void ShowProgramHelp() { ShowHelpBook(kProgramHelp, theProgramHelpTopic, nullptr); }

void ShowTaxGuide() { ShowHelpBook(kTaxGuide, theTaxGuideTopic, nullptr); }

void ShowInstructions() { ShowHelpBook(InstructionsBook(), theInstructionsTopic, nullptr); }

void SearchProgramHelp() { SearchHelpBook(kProgramHelp); }

void SearchTaxGuide() { SearchHelpBook(kTaxGuide); }

void SearchInstructions() { SearchHelpBook(InstructionsBook()); }

void SearchHelpBook(const CString& book)
{
    const CString path = HelpBookPath(book);
    CString page;
    if (path.IsEmpty() || !TheService<IHelpWindowHost>().SearchTopics(path, &page) || page.IsEmpty())
        return;
    // A page that names its own book is followed as it stands; a bare name gets the searched book
    // in front.
    const BOOL hasBook = page.Find('/') >= 0 || page.Find('\\') >= 0;
    OpenLink(hasBook ? page : book + "/" + page, nullptr, nullptr);
}

void ShowHelpBook(const CString& book, const CString& topic, CHTMLWnd* pageWnd)
{
    const CString path = HelpBookPath(book);
    if (path.IsEmpty())
        return;
    std::vector<BYTE> record;
    {
        CHelpBookFile file;
        if (file.Open(path) != DATAFILE_OK || file.GetRecordLength("TOPICS") == 0 ||
            !file.ReadRecord("TOPICS", record)) {
            file.Close();
            return;
        }
        file.Close();
    }
    // The file is closed by now, so OpenLink runs with no handle of ours on the book.
    CString page;
    if (!FindHelpTopic(ParseHelpTopics(record), topic, &page))
        return;
    OpenLink(book + "/" + page, nullptr, pageWnd);
}

// Following a link: the schemes, the tax-form link, the publication on the
// CD-ROM and help pages of the books.
#include <cstring>

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/ProgramUpdate.h"
#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "interview/HelpWindowHost.h"
#include "interview/PublicationDrives.h"
#include "kit/WebBrowser.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/window/Cursor.h"

namespace {

// The application's name in the CD-ROM request.
constexpr const char* kApplicationName = "Veltra 2001";

// The scheme is passed with its colon, so "HTTP:" matches "http:" but a link that merely starts
// with the letters "http" does not.
BOOL HasScheme(const CString& link, const char* scheme)
{
    const int n = static_cast<int>(std::strlen(scheme));
    return link.GetLength() >= n && link.Left(n).CompareNoCase(scheme) == 0;
}

// The text after the link's first colon, up to a second one.
CString Rest(const CString& link)
{
    CString rest;
    GetToken(rest, link, 2, ':');
    return rest;
}

// A copy number of digits alone that fits a copy; 0 for anything else.
uint16_t CopyNumber(CString text)
{
    text.Trim();
    // Five digits at most keep the sum at 99999 or below, so it cannot overflow before the range
    // check at the end.
    if (text.IsEmpty() || text.GetLength() > 5)
        return 0;
    unsigned value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // "70000" has only five digits but does not fit 16 bits and gives 0, while "00012" gives 12. A
    // plain "0" also ends as 0, which callers take as no copy.
    return value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

// "taxform:NAME,COPY": only a copy that exists, of a module in the return,
// is opened; a link never adds a copy.
void OpenTaxForm(const CString& link)
{
    CString rest = Rest(link);
    // Capitals are needed before the module code is cut off, since it is compared with "US"
    // exactly.
    rest.MakeUpper();
    CString formName, copyText;
    GetToken(formName, rest, 1, ',');
    GetToken(copyText, rest, 2, ',');
    // The first two letters of the form name choose the module: "US" is the federal one, and other
    // codes are looked up by name.
    const CString code = formName.Left(2);
    CTaxModule* module = code == "US" ? theModuleList.GetFederalModule() : theModuleList.FindByName(code);
    if (!module || !module->IsInReturn())
        return;
    CFormManager* manager = module->GetFormManager();
    const uint16_t formId = manager ? manager->GetFormId(formName) : 0;
    const uint16_t copy = CopyNumber(copyText);
    // GetFormCopy serves here only to test that the copy exists; the view is given the address,
    // not the copy.
    if (!formId || !copy || !manager->GetFormCopy(formId, copy))
        return;
    FormAddress address;
    // The address holds the module's position in the list, with 1 for the federal module.
    address.module = static_cast<uint8_t>(manager->IsFederal() ? 1 : theModuleList.IndexOfName(module->GetId()));
    address.form = formId;
    address.copy = copy;
    TheService<IShellViews>().OpenFormView(&address, TRUE, FORM_PARENT_NONE);
}

// "irspub:NAME": a document of the publication folder on a CD-ROM.
void OpenPublication(const CString& link)
{
    // Without a stored location the link does nothing, and no message is shown.
    const CString location = theProfile().GetProfileString("IRS Pubs", "Location", "");
    if (location.IsEmpty())
        return;
    // Cut by length and not with Rest, so a second colon stays in the name and is judged by
    // IsPublicationName.
    const CString name = link.Mid(static_cast<int>(std::strlen("irspub:")));
    if (!IsPublicationName(name))
        return;
    const CString folder = PublicationFolder(location);
    CString text;
    text.Format("Please insert CD-ROM for %s.", kApplicationName);
    // Each Retry searches the drives' folder anew, so a disc put in while the message is up is
    // found. Any other answer ends the loop.
    for (;;) {
        const CString found = FindPublication(folder, name);
        if (!found.IsEmpty()) {
            OpenWithDesktop(found);
            return;
        }
        if (AfxMessageBox(text, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return;
    }
}

// "topic:BOOK/TITLE" (or with "\").
void OpenTopic(const CString& link, CHTMLWnd* pageWnd)
{
    const CString rest = Rest(link);
    // A forward slash takes precedence: "A/B\C" is split at the slash, and the backslash stays in
    // the topic. A link with neither is dropped.
    const char separator = rest.Find('/') >= 0 ? '/' : rest.Find('\\') >= 0 ? '\\' : 0;
    if (!separator)
        return;
    CString book, topic;
    GetToken(book, rest, 1, separator);
    GetToken(topic, rest, 2, separator);
    ShowHelpBook(book, topic, pageWnd);
}

// "BOOK/PAGE" (or with "\"), or a page of the current book.
void OpenHelpPage(const CString& link, CHTMLWnd* pageWnd)
{
    // The whole link is capitalised, so book and page names reach the lookups below in capitals.
    CString upper = link;
    upper.MakeUpper();
    const char separator = upper.Find('/') >= 0 ? '/' : upper.Find('\\') >= 0 ? '\\' : 0;
    CString bookPath, page;
    // With a separator the link names its own book. Without one the page belongs to the current
    // book, which is that of the given page window or, when there is none, that of the help
    // window.
    if (separator) {
        CString book;
        GetToken(book, upper, 1, separator);
        GetToken(page, upper, 2, separator);
        bookPath = HelpBookPath(book);
    } else {
        page = upper;
        if (pageWnd)
            bookPath = pageWnd->GetBookPath();
        else
            TheService<IHelpWindowHost>().GetHelpWindowBook(&bookPath);
    }
    // Reached with an empty path when no book could be determined; nothing is opened then.
    if (bookPath.IsEmpty() || page.IsEmpty())
        return;
    // A link followed inside a page window replaces the topic in that same window; otherwise the
    // help window shows it.
    if (pageWnd) {
        CWaitCursor wait;
        pageWnd->LoadTopic(bookPath, page);
    } else {
        TheService<IHelpWindowHost>().ShowHelpWindow(bookPath, page);
    }
}

// These small functions give the handlers the one signature that LinkScheme stores. OpenTopic has
// it already and stands in the table directly.
void FollowWeb(const CString& link, CHTMLWnd*) { OpenURL(link); }
void FollowMail(const CString& link, CHTMLWnd*) { OpenWithDesktop(link); }
void FollowPublication(const CString& link, CHTMLWnd*) { OpenPublication(link); }
void FollowTaxForm(const CString& link, CHTMLWnd*) { OpenTaxForm(link); }
// The link's text is ignored: whatever follows "update:" starts the same program update.
void FollowUpdate(const CString&, CHTMLWnd*) { RunProgramUpdate(); }

// Ties a prefix to the kind reported to the caller and to the function that follows the link.
struct LinkScheme {
    const char* prefix;
    int kind;
    void (*follow)(const CString& link, CHTMLWnd* pageWnd);
};

// Tried in this order; the first prefix that matches decides.
const LinkScheme kSchemes[] = {
    {"http:", LINK_WEB, FollowWeb},
    {"https:", LINK_WEB, FollowWeb},
    {"mailto:", LINK_MAIL, FollowMail},
    {"irspub:", LINK_PUBLICATION, FollowPublication},
    {"taxform:", LINK_TAXFORM, FollowTaxForm},
    {"topic:", LINK_HELP, OpenTopic},
    {"update:", LINK_WEB, FollowUpdate},
};

}  // namespace

// Both pointers may be null: a null kind means the caller does not want to know, and a null
// pageWnd sends help pages to the help window.
void OpenLink(const CString& link, int* kind, CHTMLWnd* pageWnd)
{
    for (const LinkScheme& scheme : kSchemes) {
        if (HasScheme(link, scheme.prefix)) {
            // The kind is stored before the link is followed, so the caller has it even when the
            // handler gives up early.
            if (kind)
                *kind = scheme.kind;
            scheme.follow(link, pageWnd);
            return;
        }
    }
    // A link that matches no prefix is taken as a help page, and so is one with a scheme that is
    // not in the table.
    if (kind)
        *kind = LINK_HELP;
    OpenHelpPage(link, pageWnd);
}

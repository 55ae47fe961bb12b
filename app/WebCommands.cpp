/*
 * Maps menu command ids to web pages and opens them. A command id is looked up in a constant
 * table, the table entry gives a settings key and a default address, and the resulting address is
 * passed to the browser call.
 */
#include "app/WebCommands.h"

#include <array>

#include "app/AppCommandIds.h"
#include "app/TaxApp.h"
#include "kit/WebBrowser.h"
#include "output/UploadServers.h"
#include "platform/base/Settings.h"

namespace {

// The product has no site of its own yet: the defaults stay under the
// domain kept for examples until a setting names the real pages.
constexpr std::array<WebPageCommand, 12> kWebPages{{
    {ID_ONLINE_HOME_PAGE, "HomePage", "https://www.example.com/"},
    {ID_ONLINE_TAX_CENTER, "HomePage", "https://www.example.com/"},
    {ID_ONLINE_TAX_TIPS, "TaxTips", "https://www.example.com/taxtips/"},
    {ID_ONLINE_TAX_LAW_UPDATES, "TaxLawUpdates", "https://www.example.com/lawupdates/"},
    {ID_ONLINE_TAX_LINKS, "TaxLinks", "https://www.example.com/links/"},
    {ID_ONLINE_FORMS_AND_PUBS, "FormsAndPubs", "https://www.example.com/formsandpubs/"},
    {ID_ONLINE_IRS_FAQ, "IRSFAQ", "https://www.example.com/irsfaq/"},
    {ID_ONLINE_RELEASE_DATES, "ReleaseDates", "https://www.example.com/releasedates/"},
    {ID_ONLINE_EFILE_FAQ, "EFFAQ", "https://www.example.com/efilefaq/"},
    {ID_ONLINE_SUPPORT, "Support", "https://www.example.com/support/"},
    {ID_ONLINE_TAX_CALENDAR, "TaxCalendar", "https://www.example.com/calendar/"},
    {ID_ONLINE_SUGGESTION, "Suggestion", "https://www.example.com/suggestion/"},
}};

}  // namespace

// Returns a pointer into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const WebPageCommand* FindWebPageCommand(UINT id)
{
    for (const WebPageCommand& command : kWebPages) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

// Two commands share the key "HomePage", so a single setting redirects both of them.
CString WebPageAddress(const WebPageCommand& command)
{
    return theProfile().GetProfileString(ONLINE_SECTION, command.key, command.defaultAddress);
}

// FALSE means that the id has no entry in the table and nothing was opened.
BOOL CTaxApp::OnOnlineWebPage(UINT id)
{
    const WebPageCommand* command = FindWebPageCommand(id);
    if (!command)
        return FALSE;
    OpenURL(WebPageAddress(*command));
    return TRUE;
}

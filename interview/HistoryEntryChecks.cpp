/*
 * Judges navigation-history entries against the modules and form copies of the open return. The
 * three checks differ in strictness: one decides what the list shows, one whether a picked entry
 * may open and which message explains a refusal, and one where Back and Forward may stop. The last
 * two share a module test that compares the module's current id with the name stored in the entry,
 * so a module number now used by another module does not pass.
 */
#include "interview/HistoryEntryChecks.h"

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"

namespace {

constexpr const char* kFormGone = "The form selected from the history list no longer exists.\r\n ";
constexpr const char* kStateGone = "You no longer have the state module attached to this return.\r\n ";

// The federal module always; another only while it is in the return and
// still the module the entry was made for.
BOOL ModuleStillThere(const CHistoryItem& item, uint8_t number)
{
    // Module 1 passes without a lookup, so its entries never depend on the module list.
    if (number == 1)
        return TRUE;
    CTaxModule* module = theModuleList.GetModule(number);
    return module && module->IsInReturn() && module->GetId() == item.GetModuleName();
}

}  // namespace

BOOL IsListedInHistory(const CHistoryItem& item)
{
    // The title is a copy, so upper-casing it for the search leaves the entry's own title as it
    // was.
    CString title = item.GetTitle();
    title.MakeUpper();
    if (title.Find("FORMS EXPLORER") >= 0 || title.Find("AUDIT-GLUE") >= 0)
        return FALSE;
    if (item.GetKind() != CHistoryItem::HK_PAGE)
        return TRUE;
    const InterviewPage* page = item.GetPage();
    if (!page)
        return FALSE;
    // A page is listed only if its module, that module's form manager, a nonzero form and the copy
    // are all found; a page with module or form 0 needs no lookup of the copy to fail.
    CTaxModule* module = theModuleList.GetModule(page->m_address.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    return manager && page->m_address.form && manager->GetFormCopy(page->m_address.form, page->m_address.copy)
               ? TRUE
               : FALSE;
}

BOOL CanOpenHistoryItem(CHistoryItem& item, CString* message)
{
    BOOL ok = TRUE;
    // This is the text for forms; the page case replaces it. Explorer and report entries reach the
    // default and pass, and the message is written only on a refusal.
    const char* text = kFormGone;
    switch (item.GetKind()) {
    case CHistoryItem::HK_FORM:
        ok = ModuleStillThere(item, item.GetAddress()->module);
        break;
    case CHistoryItem::HK_PAGE: {
        const InterviewPage* page = item.GetPage();
        ok = !page || page->m_address.module == 0 || ModuleStillThere(item, page->m_address.module);
        text = kStateGone;
        break;
    }
    case CHistoryItem::HK_FORMDETAIL: {
        const FormAddress* address = item.GetAddress();
        CTaxModule* module = theModuleList.GetModule(address->module);
        ok = FindFormCopy(address) && module && module->GetId() == item.GetModuleName();
        break;
    }
    default:
        break;
    }
    if (!ok && message)
        *message = text;
    return ok;
}

BOOL IsUsableHistoryEntry(CHistoryItem& item, BOOL back)
{
    switch (item.GetKind()) {
    case CHistoryItem::HK_FORM: {
        const FormAddress* address = item.GetAddress();
        return !address || address->module == 0 || ModuleStillThere(item, address->module);
    }
    case CHistoryItem::HK_PAGE: {
        const InterviewPage* page = item.GetPage();
        if (!page)
            return FALSE;
        const FormAddress& address = page->m_address;
        // A page that has not opened its form yet names no copy.
        const BOOL namesCopy = address.module != 0 || address.form != 0;
        // Going back, a page with module 3 and form 0 still counts as naming a copy and must be
        // found; with both 0 it skips this test and passes below. Going forward, only the module
        // is tested.
        if (back && namesCopy && !FindFormCopy(&address))
            return FALSE;
        return address.module == 0 || ModuleStillThere(item, address.module);
    }
    case CHistoryItem::HK_EXPLORER:
    case CHistoryItem::HK_REPORT:
        return TRUE;
    case CHistoryItem::HK_FORMDETAIL: {
        const FormAddress* address = item.GetAddress();
        CTaxModule* module = FindFormCopy(address) ? theModuleList.GetModule(address->module) : nullptr;
        return module && module->GetId() == item.GetModuleName();
    }
    default:
        return FALSE;
    }
}

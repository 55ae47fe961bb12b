/*
 * Keeps one count per form copy in a map shared by the functions here, keyed by the copy's
 * address. Each window that shows a copy must later either release or forget it, once, or the
 * count no longer matches the windows.
 */
#include "forms/FormCopyViews.h"

#include <map>

#include "core/TaxModule.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"

namespace {

std::map<CTaxFormCopy*, int>& Views()
{
    static std::map<CTaxFormCopy*, int> views;
    return views;
}

}  // namespace

void ShowFormCopy(CTaxFormCopy* copy)
{
    if (!copy)
        return;
    ++Views()[copy];
    copy->SetFlags(CF_OPEN, 1);
}

bool ReleaseFormCopy(CTaxModule* module, CTaxFormCopy* copy)
{
    if (!copy)
        return false;
    auto& views = Views();
    // With two windows the first release takes 2 to 1 and stops here; the second reaches 0 and
    // goes on to the flag and the deletion.
    if (const auto it = views.find(copy); it != views.end() && --it->second > 0)
        return false;
    // Erased before the copy can be deleted, so that a new copy at the same address does not
    // inherit a count.
    views.erase(copy);
    copy->SetFlags(CF_OPEN, 0);
    if (copy->TestFlags(CF_HASENTRIES) || copy->TestFlags(CF_REQUIRED) || !module)
        return false;
    CFormManager* manager = copy->GetFormManager();
    // An empty parent stays while it has children: deleting it would take
    // them along.
    if (manager && manager->GetDependentCopyCount(copy) > 0)
        return false;
    module->DeleteFormCopy(copy);
    return true;
}

void ForgetFormCopyView(CTaxFormCopy* copy)
{
    auto& views = Views();
    if (const auto it = views.find(copy); it != views.end() && --it->second <= 0)
        views.erase(it);
}

int FormCopyViewCount(CTaxFormCopy* copy)
{
    const auto& views = Views();
    const auto it = views.find(copy);
    return it == views.end() ? 0 : it->second;
}

#include "app/OpenFormView.h"

#include <memory>

#include "core/HistoryItem.h"
#include "app/ScratchCopy.h"
#include "app/TaxApp.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/AfxMessageBox.h"

namespace {

// How many copies of the form one parent copy may have. A parent of
// another module (a federal parent of a state form) is counted by the
// per-parent limit: the form manager's own parent forms are its own ids.
WORD ChildLimit(CFormManager* manager, CTaxFormCopy* parent, WORD formId)
{
    CFormManager* parentManager = parent->GetFormManager();
    if (parentManager && parentManager != manager)
        return manager->GetMaxCopiesPerParent(parent->GetFormId(), formId);
    return manager->GetMaxChildCopies(parent->GetFormId(), formId);
}

CTaxFormCopy* FindParent(const FormAddress& address, int parentMode)
{
    if (parentMode <= 0)
        return nullptr;
    CTaxFormCopy* parent = nullptr;
    if (CTaxFormCopy* named = FindFormCopy(&address)) {
        parent = named->GetParentCopy();
    } else if (const FormAddress* here = TheService<IFormViewHost>().GetLocation()) {
        CTaxFormCopy* shown = FindFormCopy(here);
        if (parentMode & FORM_PARENT_LOCATION)
            parent = shown;
        else if ((parentMode & FORM_PARENT_LOCATION_PARENT) && shown)
            parent = shown->GetParentCopy();
    }
    if (parent)
        parent->SetFlags(CF_STORED, TRUE);
    return parent;
}

// A new copy of the addressed form, under the parent when there is one;
// null when none can be made.
CTaxFormCopy* AddCopy(CFormManager* manager, WORD formId, CTaxFormCopy* parent)
{
    if (!parent)
        return manager->AddFormCopy(formId, TRUE);
    const WORD limit = ChildLimit(manager, parent, formId);
    if (manager->GetChildCopyCount(parent, formId) >= limit)
        return nullptr;
    CTaxFormCopy* copy = manager->AddFormCopy(formId, TRUE);
    if (!copy)
        return nullptr;
    copy->SetParentCopy(parent);
    if (manager->GetChildCopyCount(parent, formId) > limit) {
        ReleaseScratchCopy(manager, copy);
        return nullptr;
    }
    return copy;
}

CString FormCaption(CTaxModule* module, WORD formId)
{
    CString name, title;
    if (module) {
        module->GetDisplayName(name);
        module->GetFormTitle(title, formId);
    }
    return name + " " + title;
}

}  // namespace

BOOL CTaxApp::OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode)
{
    if (!address)
        return FALSE;
    FormAddress a = *address;
    CTaxFormCopy* parent = FindParent(a, parentMode);

    // The copy comes first: a form that cannot be opened leaves the view
    // the user is on where it was.
    CTaxModule* module = theModuleList.GetModule(a.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager && a.form && a.copy ? manager->GetFormCopy(a.form, a.copy) : nullptr;
    const BOOL added = !copy && manager && a.form;
    if (added) {
        copy = AddCopy(manager, a.form, parent);
        if (copy)
            a.copy = copy->GetCopyNumber();
    }
    if (!copy) {
        CString text;
        text.Format("Unable to create and open form %s", FormCaption(module, a.form).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    IFormViewHost& host = TheService<IFormViewHost>();
    if (!host.CreateFormView()) {
        if (added)
            ReleaseScratchCopy(manager, copy);
        return FALSE;
    }
    *address = a;
    const int historyIndex = addToHistory ? AddFormHistory(&a, parentMode) : m_nHistoryIndex;
    host.ShowFormView(a, historyIndex);
    return TRUE;
}

int CTaxApp::AddFormHistory(const FormAddress* address, int detail)
{
    // Only a copy that is there can be gone back to.
    if (!FindFormCopy(address))
        return -1;
    const uint8_t kind = detail > 0 ? CHistoryItem::HK_FORMDETAIL : CHistoryItem::HK_FORM;
    auto item = std::make_unique<CHistoryItem>(kind, 0, *address, detail);
    CTaxModule* module = theModuleList.GetModule(address->module);
    item->m_strTitle = FormCaption(module, address->form);
    item->m_strModule = module->GetId();
    const int index = AddHistory(std::move(item));
    if (index >= 0)
        SetHistoryIndex(index);
    return index;
}

/*
 * Deletes one copy of a form after checking that it may go and asking the user, and reports the
 * end as a DeleteResult. DeleteFormCopyWithCheck refuses required copies first and copies shown in
 * a form window next; then it asks with a plain question, or with the related-forms dialog when
 * other copies depend on this one. After a deletion the host's refresh runs, and the form's copy
 * count, compared with the one taken before, tells a lasting deletion from a copy that was made
 * again.
 */
#include "forms/DeleteFormCopy.h"

#include "core/AppServices.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModule.h"
#include "forms/FormDialogs.h"
#include "forms/RelatedCopies.h"
#include "platform/base/AfxMessageBox.h"

CString DeletionName(CTaxModule* module, WORD formId, CTaxFormCopy* copy)
{
    CString display, title, copyName;
    if (module) {
        module->GetDisplayName(display);
        module->GetFormTitle(title, formId);
        module->GetCopyName(copyName, copy);
    }
    CString name = display + " " + title;
    if (!copyName.IsEmpty())
        name += " - " + copyName;
    return name;
}

BOOL RefuseShownCopyDeletion(CFormManager* manager, CTaxFormCopy* copy)
{
    CTaxFormCopy* shown = FindShownRelatedCopy(manager, copy);
    if (!shown)
        return FALSE;
    CString text;
    if (shown == copy) {
        text.Format("%s is open in a form window and may not be deleted.\n\nPlease close the form first.",
                    RelatedCopyName(manager, copy).c_str());
    } else {
        // A related copy can belong to another form manager than the deleted one, so it is named
        // through its own where it has one.
        CFormManager* own = shown->GetFormManager();
        text.Format("%s may not be deleted while %s, which would be deleted with it, is open in a form "
                    "window.\n\nPlease close that form first.",
                    RelatedCopyName(manager, copy).c_str(), RelatedCopyName(own ? own : manager, shown).c_str());
    }
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

DeleteResult DeleteFormCopyWithCheck(const FormAddress& r, CTaxModule* module, CFormManager* manager,
                                     const std::function<void()>& refresh)
{
    CTaxFormCopy* copy = module && manager ? manager->GetFormCopy(r.form, r.copy) : nullptr;
    if (!copy)
        return DeleteResult::NoCopy;
    const CString name = DeletionName(module, r.form, copy);
    const WORD before = manager->GetCopyCount(r.form);

    CString text;
    if (copy->TestFlags(CF_REQUIRED)) {
        text.Format("%s is a required form and may not be deleted.", name.c_str());
        AfxMessageBox(text, MB_OK);
        return DeleteResult::Refused;
    }
    if (RefuseShownCopyDeletion(manager, copy))
        return DeleteResult::Refused;

    if (manager->GetDependentCopyCount(copy) == 0) {
        text.Format("Do you wish to delete %s?", name.c_str());
        // No is the default button, so a stray Enter keeps the copy.
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return DeleteResult::Kept;
        // The copy pointer must not be used after this, so the name and the count were taken
        // beforehand.
        module->DeleteFormCopy(copy);
        copy = nullptr;
        MarkReturnModified(TRUE);
    } else {
        CString message;
        message.Format("You have elected to delete your %s. \n\n", name.c_str());
        message += "By doing so you will also delete all of the forms related to it. \n"
                   "Please review the forms in the list below before deleting.";
        // The dialog does the deleting itself and answers OK only then, so nothing is left to
        // delete here.
        if (!RunDeleteDialog(r, message))
            return DeleteResult::Kept;
        copy = nullptr;
    }
    if (refresh)
        refresh();

    // With 2 copies before, 1 now means Deleted; still 2 means the form manager has put one back,
    // and the user is told which forms cause it.
    if (manager->GetCopyCount(r.form) != before)
        return DeleteResult::Deleted;
    CString display, description;
    module->GetDisplayName(display);
    module->GetFormDescription(description, r.form);
    CString notice;
    notice.Format("Due to previous entries on forms listed below %s will be automatically recreated.",
                  (display + " " + " " + description).c_str());
    RunParentDialog(r, notice, TRUE);
    return DeleteResult::Recreated;
}

/*
 * Runs the supporting-form dialog for a field and passes the chosen address to the shell's form
 * view, waiting until the user has decided.
 */
#include "forms/OpenSupportingForm.h"

#include "core/AppServices.h"
#include "forms/OrigFormDlg.h"

BOOL OpenSupportingFormDialog(const FormAddress* field)
{
    if (!field)
        return FALSE;
    COrigFormDlg dialog;
    dialog.m_fieldRecord.address = *field;
    dialog.m_fieldRecord.underAskingCopy = 0;
    if (dialog.DoModal() != IDOK || !dialog.GetChosen())
        return FALSE;
    const SupportingFormRecord chosen = *dialog.GetChosen();
    FormAddress address = chosen.address;
    // An entry marked underAskingCopy opens with the parent location.
    TheService<IShellViews>().OpenFormView(&address, TRUE, chosen.underAskingCopy ? FORM_PARENT_LOCATION : FORM_PARENT_NONE);
    return TRUE;
}

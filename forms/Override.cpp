/*
 * Puts the questions before an override and carries it out. ConfirmOverride sets the flag itself,
 * whereas AskOverride just returns the dialog's answer and leaves acting on it to the caller.
 * COverrideServices holds no data; it forwards the field editors' requests to the functions and
 * dialogs of the forms.
 */
#include "forms/Override.h"

#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/OpenSupportingForm.h"
#include "forms/OverrideDlg.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "core/EFileStates.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/WinApp.h"
#include "platform/window/CWnd.h"

const char* const kOverrideEFileWarning =
    "If you override this calcuated field you will NOT be able to electronically file this return.\r\n\r\n"
    "Do you wish to continue?";

BOOL FieldIsInEFileModule(CTaxField* field)
{
    CTaxFormCopy* copy = field ? field->GetFormCopy() : nullptr;
    CFormManager* manager = copy ? copy->GetFormManager() : nullptr;
    if (!manager)
        return FALSE;
    char id[64] = {};
    manager->GetModuleId(id, sizeof(id));
    // Ends the text even if all 64 bytes were filled.
    id[sizeof(id) - 1] = '\0';
    return IsEFileState(id);
}

BOOL ConfirmEFileOverride()
{
    return AfxMessageBox(kOverrideEFileWarning, MB_YESNO | MB_ICONEXCLAMATION) == IDYES ? TRUE : FALSE;
}

void ConfirmOverride(CTaxField* field)
{
    if (!FieldNeedsOverride(field))
        return;
    if (FieldIsInEFileModule(field) && !ConfirmEFileOverride())
        return;
    // Set before the message: SendMessage waits for the handler, which then finds the field
    // already overridden.
    field->SetFlags(FF_OVERRIDDEN, TRUE);
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
}

INT_PTR COverrideServices::AskOverride(CWnd* asker, CTaxField* field, BOOL inPane)
{
    COverrideDlg dialog(asker);
    dialog.m_pField = field;
    dialog.m_bInPane = inPane;
    return dialog.DoModal();
}

// The leading :: reaches the free function; without it the method would call itself without end.
void COverrideServices::ConfirmOverride(CTaxField* field) { ::ConfirmOverride(field); }

BOOL COverrideServices::OpenSupportingForm(CWnd* /*asker*/, const FormAddress& address)
{
    return OpenSupportingFormDialog(&address);
}

COverrideServices theOverrideServices;

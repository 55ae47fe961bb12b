/*
 * Asks what to do about a change to a calculated field, offering its supporting forms only when
 * m_pField and m_bInPane, set before DoModal, allow it, and ends with the id of the button
 * pressed.
 */
#include "forms/OverrideDlg.h"

#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "forms/FormDialogIds.h"
#include "forms/Override.h"
#include "forms/OverrideDialogIds.h"

IMPLEMENT_DYNAMIC(COverrideDlg, CDialog)

BEGIN_MESSAGE_MAP(COverrideDlg, CDialog)
    ON_BN_CLICKED(IDC_OVERRIDE_VALUE, OnOverrideValue)
    ON_BN_CLICKED(IDC_OVERRIDE_SUPPORTING_FORM, OnOpenSupportingForm)
    ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

COverrideDlg::COverrideDlg(CWnd* parent) : CDialog(IDD_OVERRIDE, parent) {}

BOOL COverrideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BOOL offer = FALSE;
    CTaxFormCopy* copy = m_pField ? m_pField->GetFormCopy() : nullptr;
    if (copy && !m_bInPane && m_pField->TestFlags(FF_SUPPORTFORM)) {
        const CTaxModule* module = theModuleList.FindByFormManager(copy->GetFormManager());
        // A field may carry FF_SUPPORTFORM and still have no linked copy; a count of 0 keeps the
        // button disabled, as does a form manager that is not in the module list.
        offer = module && module->CountLinkedCopies(copy, m_pField->GetFieldId()) > 0;
    }
    if (CWnd* button = GetDlgItem(IDC_OVERRIDE_SUPPORTING_FORM))
        button->EnableWindow(offer);
    return TRUE;
}

void COverrideDlg::OnOverrideValue()
{
    if (FieldIsInEFileModule(m_pField) && !ConfirmEFileOverride())
        return;
    // The e-file question is settled by now, so a caller that gets this id would ask twice by
    // calling ConfirmEFileOverride again.
    EndDialog(IDC_OVERRIDE_VALUE);
}

void COverrideDlg::OnOpenSupportingForm()
{
    EndDialog(IDC_OVERRIDE_SUPPORTING_FORM);
}

void COverrideDlg::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP);
}

IMPLEMENT_DYNAMIC(COverrideWarnDlg, CDialog)

COverrideWarnDlg::COverrideWarnDlg(CWnd* parent) : CDialog(IDD_OVERRIDE_WARN, parent) {}

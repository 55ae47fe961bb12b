/*
 * Runs the print dialog on one of the program's own templates and turns the user's choices into
 * PrintOptions and profile entries. SetTemplate must come before the dialog runs, because
 * OnInitDialog, OnOK and OnHelp branch on the id it records. OnInitDialog clears the shared
 * PrintOptions and fills the controls from the profile; OnOK reads them back. A Preview box that
 * was hidden or a state count that was disabled at the start is skipped on OK, so its option stays
 * cleared and its profile entry is kept.
 */
#include "output/TaxPrintDialog.h"

#include <algorithm>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "output/PrintOptions.h"
#include "output/ProgramHelpService.h"
#include "output/TaxPrintDialogIds.h"
#include "platform/base/Settings.h"
#include "platform/controls/Button.h"
#include "platform/controls/Spin.h"

namespace {

int ProfileInt(const char* key, int defaultValue)
{
    return theProfile().GetProfileInt(PRINT_SECTION, key, defaultValue);
}

void StoreInt(const char* key, int value)
{
    theProfile().WriteProfileInt(PRINT_SECTION, key, value);
}

}  // namespace

int StoredCopyCount(int stored)
{
    // This test comes before the clamp, or an entry never stored would end up as 16 copies. A
    // stored 1000 gives 1, 40 gives 16, -3 gives 0, and 0 stays 0 as a real choice of no copies.
    if (stored >= PRINT_COPIES_NOT_STORED)
        return 1;
    // A hand-edited profile must not put the spin outside its range.
    return std::clamp(stored, 0, MAX_PRINT_COPIES);
}

int TypedCopyCount(const CString& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    // Saturating: a number longer than an int still counts as many.
    int count = 0;
    // The cap applies after each digit, so the next step reaches at most 16 * 10 + 9 = 169 and
    // cannot overflow. "25" gives 2, then min(25, 16) = 16. The terminating zero also ends the
    // loop, so blank text gives 0.
    for (; *p >= '0' && *p <= '9'; ++p)
        count = std::min(count * 10 + (*p - '0'), MAX_PRINT_COPIES);
    return count;
}

IMPLEMENT_DYNAMIC(CTaxPrintDialog, CPrintDialog)

BEGIN_MESSAGE_MAP(CTaxPrintDialog, CPrintDialog)
    ON_COMMAND(IDHELP, OnHelp)
    ON_MESSAGE(WM_HELP, OnHelpKey)
END_MESSAGE_MAP()

CTaxPrintDialog::CTaxPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CPrintDialog(printSetupOnly, flags, parent)
{
    SetTemplate(IDD_PRINT_PRINTER_ONLY);
}

void CTaxPrintDialog::SetTemplate(int id)
{
    // Without this flag the template name is ignored; it is ORed in so that the caller's flags
    // stay.
    m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    m_pd.lpPrintTemplateName = MAKEINTRESOURCE(id);
    m_nTemplateId = id;
}

bool CTaxPrintDialog::IsVisibleControl(int id) const
{
    const CWnd* control = GetDlgItem(id);
    // The control's own style bit is tested, so the answer does not depend on whether the dialog
    // itself is showing.
    return control && (control->GetStyle() & WS_VISIBLE);
}

void CTaxPrintDialog::SetCopies(int spinId, int position)
{
    // The range goes first, since an up-down control keeps its position within the range it has at
    // that moment.
    SendDlgItemMessage(spinId, UDM_SETRANGE32, 0, MAX_PRINT_COPIES);
    SendDlgItemMessage(spinId, UDM_SETPOS32, 0, position);
}

int CTaxPrintDialog::ReadCopies(int editId) const
{
    CString text;
    GetDlgItemText(editId, text);
    return TypedCopyCount(text);
}

BOOL CTaxPrintDialog::OnInitDialog()
{
    CPrintDialog::OnInitDialog();

    // A job sees only what its own dialog sets.
    PrintOptions.bPreview = FALSE;
    PrintOptions.bDetails = FALSE;
    PrintOptions.nFederalCopies = 0;
    PrintOptions.nStateCopies = 0;
    PrintOptions.nInvoiceCopies = 0;
    PrintOptions.nLetterCopies = 0;
    PrintOptions.nCoverCopies = 0;

    if (CWnd* preview = GetDlgItem(IDC_PRINT_PREVIEW)) {
        if (!m_bAllowPreview)
            preview->ShowWindow(SW_HIDE);
        else
            CheckDlgButton(IDC_PRINT_PREVIEW, ProfileInt(PRINT_KEY_PREVIEW, 0) ? BST_CHECKED : BST_UNCHECKED);
    }
    if (GetDlgItem(IDC_PRINT_DETAILS))
        CheckDlgButton(IDC_PRINT_DETAILS, ProfileInt(PRINT_KEY_DETAILS, 0) ? BST_CHECKED : BST_UNCHECKED);

    CTaxModule* only = PrintOptions.pOnlyModule;
    if (m_nTemplateId == IDD_PRINT_RETURN) {
        // With a single module chosen the stored counts are passed over: a state module gives 0
        // federal copies and a federal one gives 1, with the state count below the other way
        // round.
        const int federal = only ? (only->IsFederal() ? 1 : 0)
                                 : StoredCopyCount(ProfileInt(PRINT_KEY_FEDERAL, PRINT_COPIES_NOT_STORED));
        SetCopies(IDC_PRINT_FEDERAL_SPIN, federal);
        if (theModuleList.CountInReturn() > 1) {
            const int state = only ? (only->IsState() ? 1 : 0)
                                   : StoredCopyCount(ProfileInt(PRINT_KEY_STATE, PRINT_COPIES_NOT_STORED));
            SetCopies(IDC_PRINT_STATE_SPIN, state);
        } else {
            // The disabled edit is what makes OnOK skip the state count, so nStateCopies stays 0
            // and the stored count is not overwritten.
            for (int id : {IDC_PRINT_STATE_COPIES, IDC_PRINT_STATE_SPIN})
                if (CWnd* control = GetDlgItem(id))
                    control->EnableWindow(FALSE);
        }
    } else if (m_nTemplateId == IDD_PRINT_FORM || m_nTemplateId == IDD_PRINT_FORM_COPIES) {
        // The single-form count is not stored: one copy every time.
        SetCopies(IDC_PRINT_FEDERAL_SPIN, 1);
    }
    if ((m_nTemplateId == IDD_PRINT_RETURN || m_nTemplateId == IDD_PRINT_FORM ||
         m_nTemplateId == IDD_PRINT_FORM_COPIES) &&
        GetDlgItem(IDC_PRINT_DATETIME))
        CheckDlgButton(IDC_PRINT_DATETIME, ProfileInt(PRINT_KEY_DATETIME, 1) ? BST_CHECKED : BST_UNCHECKED);

    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

void CTaxPrintDialog::OnOK()
{
    if (IsVisibleControl(IDC_PRINT_PREVIEW)) {
        PrintOptions.bPreview = IsCheckedBox(IDC_PRINT_PREVIEW) ? TRUE : FALSE;
        StoreInt(PRINT_KEY_PREVIEW, PrintOptions.bPreview);
    }
    if (IsVisibleControl(IDC_PRINT_DETAILS)) {
        PrintOptions.bDetails = IsCheckedBox(IDC_PRINT_DETAILS) ? TRUE : FALSE;
        StoreInt(PRINT_KEY_DETAILS, PrintOptions.bDetails);
    }
    const bool returnTemplate = m_nTemplateId == IDD_PRINT_RETURN;
    const bool formTemplate = m_nTemplateId == IDD_PRINT_FORM || m_nTemplateId == IDD_PRINT_FORM_COPIES;
    if (returnTemplate || formTemplate) {
        if (GetDlgItem(IDC_PRINT_FEDERAL_COPIES)) {
            PrintOptions.nFederalCopies = ReadCopies(IDC_PRINT_FEDERAL_COPIES);
            if (returnTemplate)
                StoreInt(PRINT_KEY_FEDERAL, PrintOptions.nFederalCopies);
        }
        if (returnTemplate) {
            const CWnd* state = GetDlgItem(IDC_PRINT_STATE_COPIES);
            if (state && state->IsWindowEnabled()) {
                PrintOptions.nStateCopies = ReadCopies(IDC_PRINT_STATE_COPIES);
                StoreInt(PRINT_KEY_STATE, PrintOptions.nStateCopies);
            }
        }
        // This choice goes to the profile alone; no PrintOptions member is set from it here.
        if (IsVisibleControl(IDC_PRINT_DATETIME))
            StoreInt(PRINT_KEY_DATETIME, IsCheckedBox(IDC_PRINT_DATETIME) ? 1 : 0);
    }
    // The base handler closes the dialog, so it runs after the controls have been read.
    CPrintDialog::OnOK();
}

void CTaxPrintDialog::OnHelp()
{
    IProgramHelp& help = TheService<IProgramHelp>();
    if (m_nTemplateId == IDD_PRINT_RETURN)
        help.SetProgramHelpTopic("File Paper Return");
    else if (m_nTemplateId == IDD_PRINT_FORM || m_nTemplateId == IDD_PRINT_FORM_COPIES)
        help.SetProgramHelpTopic("Print form");
    help.ShowProgramHelp();
}

LRESULT CTaxPrintDialog::OnHelpKey(WPARAM, LPARAM)
{
    OnHelp();
    return TRUE;
}

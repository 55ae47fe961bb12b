/*
 * Builds the print list of the whole return and hands it to a print view. PrintReturn shows the
 * dialog, then BuildAndRunPrintJob turns the counts in PrintOptions into items in a fixed order:
 * invoice, letters, covers, federal copies, state copies. Items go into a module's print manager
 * first and are recorded from there, group by group, which keeps the order across modules.
 * StartPrintJob expects the recorded list, creates the view and returns the result found in
 * PrintOptions.
 */
#include "output/PrintJob.h"

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/PrintManager.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "output/TaxPrintDialog.h"
#include "output/TaxPrintDialogIds.h"
#include "output/TaxPrintView.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/MessageBox.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"

namespace {

constexpr const char* kNotPortrait =
    "The printer is not using portrait orientation.\n\n"
    "It is recommended to switch to portrait orientation to print correctly.\n"
    "To change this setting click the Properties button in the Print Return window.\n\n"
    "Do you want to change the printer settings now?";
constexpr const char* kNotLetter =
    "The printer is not using letter size paper.\n\n"
    "It is recommended to switch to 8\xC2\xBD x 11 inch letter size paper to print correctly.\n"
    "To change this setting click the Properties button in the Print Return window.\n\n"
    "Do you want to change the printer settings now?";
constexpr const char* kNoTaxPrinter = "Unable to load TaxPrint module.\n\nPlease reinstall the application.";
constexpr const char* kNothingToPrint = "There are no forms to print.";

bool AskToChange(const char* question)
{
    return AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

CTaxModule* ModuleAt(int position)
{
    return theModuleList.GetModule(static_cast<WORD>(position));
}

void AddReturnCopy(CTaxModule* module)
{
    CPrintManager* manager = module->GetPrintManager();
    if (!manager)
        return;
    manager->AddAllForms();
    if (PrintOptions.bDetails)
        manager->AddSupportingDetails();
}

void AddInvoice(CTaxModule* federal)
{
    // Only a wanted invoice may make a copy of the form: adding one would
    // change the return.
    if (PrintOptions.nInvoiceCopies <= 0)
        return;
    CFormManager* forms = federal->GetFormManager();
    CPrintManager* manager = federal->GetPrintManager();
    if (!forms || !manager)
        return;
    const uint16_t formId = forms->GetFormId(INVOICE_FORM);
    if (formId == 0)
        return;
    // An existing first copy is reused, and one is added just when there is none. With 2 invoice
    // copies the same form copy is listed twice.
    CTaxFormCopy* copy = forms->GetFormCopy(formId, 1);
    if (!copy)
        copy = forms->AddFormCopy(formId, 1);
    if (!copy)
        return;
    for (int n = 0; n < PrintOptions.nInvoiceCopies; ++n)
        manager->AddFormCopy(copy);
}

void AddLetters(int count)
{
    // The passes are the outer loop, so letters come out in sets: 2 copies for a federal and one
    // state module give federal, state, federal, state.
    for (int pass = 0; pass < count; ++pass) {
        for (int position = 1; position <= theModuleList.GetCount(); ++position) {
            CTaxModule* module = ModuleAt(position);
            if (!module || !module->IsInReturn() || !module->GetPrintManager())
                continue;
            // Position 1 is the federal module with its fixed folder; the others use their id, so
            // "CA" gives "CA Instructions/prepletter.htm".
            const CString link = position == 1 ? CString("Tax Guide/prepletter.htm")
                                               : module->GetId() + " Instructions/prepletter.htm";
            module->GetPrintManager()->AddHtmlPage(link);
            RecordPrintItems(module);
        }
    }
}

}  // namespace

// Shows the dialog until it is cancelled or its printer settings are accepted. The orientation and
// paper questions are advice: answering no to them continues with the settings as they are.
BOOL ShowPrintReturnDialog(CTaxModule* onlyModule, BOOL allowPreview)
{
    CTaxPrintDialog dialog(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    PrintOptions.pOnlyModule = onlyModule;
    CWinApp* app = AfxGetApp();
    for (;;) {
        dialog.m_bAllowPreview = allowPreview;
        dialog.SetTemplate(IDD_PRINT_RETURN);
        if (!app || app->DoPrintDialog(&dialog) != IDOK)
            return FALSE;
        PRINTDLG defaults;
        // Without readable printer defaults there is nothing to check, so the accepted dialog
        // stands.
        if (!app->GetPrinterDeviceDefaults(&defaults) || !defaults.hDevMode)
            return TRUE;
        const DEVMODE& mode = *defaults.hDevMode;
        // dmFields tells which members of the mode are set; an orientation or paper size not
        // marked there is not judged.
        const bool notPortrait = (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation != DMORIENT_PORTRAIT;
        const bool notLetter = (mode.dmFields & DM_PAPERSIZE) && mode.dmPaperSize != DMPAPER_LETTER;
        // A yes reopens the dialog at once, so the paper question waits until the new settings
        // have been accepted and checked again.
        if (notPortrait && AskToChange(kNotPortrait))
            continue;
        if (notLetter && AskToChange(kNotLetter))
            continue;
        return TRUE;
    }
}

int PrintReturn(CTaxModule* onlyModule, BOOL allowPreview)
{
    if (!ShowPrintReturnDialog(onlyModule, allowPreview)) {
        // A cancelled dialog must not leave its module behind to narrow a later job.
        PrintOptions.pOnlyModule = nullptr;
        return 0;
    }
    return BuildAndRunPrintJob();
}

int BuildAndRunPrintJob()
{
    ResetPrintList();
    CTaxModule* federal = ModuleAt(1);
    if (federal && federal->GetPrintManager()) {
        AddInvoice(federal);
        // Recorded before the letters are added, so that the invoice stays ahead of them in the
        // job.
        RecordPrintItems(federal);
    }
    AddLetters(PrintOptions.nLetterCopies);
    if (federal && federal->GetPrintManager()) {
        for (int n = 0; n < PrintOptions.nCoverCopies; ++n)
            federal->GetPrintManager()->AddHtmlPage("Tax Guide/prepcover.htm");
        RecordPrintItems(federal);
        for (int n = 0; n < PrintOptions.nFederalCopies; ++n)
            AddReturnCopy(federal);
        RecordPrintItems(federal);
    }
    CTaxModule* only = PrintOptions.pOnlyModule;
    // Just a state module narrows the state copies; a federal or null choice lets all states of
    // the return through. The federal copies above follow their own count either way.
    const bool onlyState = only && only->IsState();
    // As with the letters, whole sets are repeated: 2 copies of states A and B print as A, B, A,
    // B.
    for (int pass = 0; pass < PrintOptions.nStateCopies; ++pass) {
        for (int position = 1; position <= theModuleList.GetCount(); ++position) {
            CTaxModule* module = ModuleAt(position);
            if (!module || (onlyState && module != only))
                continue;
            if (module->IsState() && module->IsInReturn()) {
                AddReturnCopy(module);
                RecordPrintItems(module);
            }
        }
    }
    PrintOptions.pOnlyModule = nullptr;
    // An empty job would print a blank document.
    if (thePrintList.empty()) {
        AfxMessageBox(kNothingToPrint, MB_OK | MB_ICONINFORMATION);
        ResetPrintList();
        return 0;
    }
    return StartPrintJob();
}

// Needs a filled print list. Until the view exists, a failure here must unload the tax printer and
// reset the list itself; afterwards the view's destructor does that.
int StartPrintJob()
{
    if (!LoadTaxPrinter()) {
        AfxMessageBox(kNoTaxPrinter, MB_OK | MB_ICONSTOP);
        ResetPrintList();
        return 0;
    }
    CTaxPrintView* view = CreateObjectOf<CTaxPrintView>(RUNTIME_CLASS(CTaxPrintView));
    if (!view) {
        UnloadTaxPrinter();
        ResetPrintList();
        return 0;
    }
    CWnd* main = AfxGetMainWnd();
    CFrameWnd* frame = main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
    // Taken before SetActiveView below replaces the active view.
    view->m_pPreviousView = frame ? frame->GetActiveView() : nullptr;
    const CRect empty(0, 0, 0, 0);
    bool deleted = false;
    // Lets a failed Create report whether the view was already destroyed, which decides if the
    // delete below is needed or would be a second one.
    view->m_pbDeleted = &deleted;
    // Without a main window Create is not called, so the flag stays false and the view is deleted
    // below.
    const BOOL created = main && view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, empty, main,
                                              static_cast<UINT>(-1), nullptr);
    if (!created) {
        // A window that went deleted the view with it; else it is ours to
        // delete. Either way its destructor ends the job.
        if (!deleted)
            delete view;
        return 0;
    }
    // The flag is a local of this function, so the view must not keep its address beyond this
    // point.
    view->m_pbDeleted = nullptr;
    if (frame)
        frame->SetActiveView(view, TRUE);
    const BOOL preview = PrintOptions.bPreview;
    if (preview)
        view->StartPreview();
    else
        view->OnFilePrint();
    // Read from PrintOptions and not from the view, so this line does not depend on the view still
    // existing after the job.
    return PrintOptions.nJobResult;
}

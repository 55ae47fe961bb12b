/*
 * Runs small print jobs built from one module's print list. An entry function fills a FormJob with
 * a dialog template, a module and callbacks; RunFormJob then shows the dialog, resets the list,
 * runs the callbacks, records the items and starts the job. The reset comes after the dialog is
 * accepted, so a cancel leaves the earlier list alone. The two service classes just forward to the
 * free functions.
 */
#include "output/PrintForm.h"

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxFormCopy.h"
#include "output/PrintJob.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "output/TaxPrintDialog.h"
#include "output/TaxPrintDialogIds.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/WinApp.h"

CDetailPrintingService theDetailPrintingService;
CFormsViewPrinting theFormsViewPrinting;

namespace {

constexpr const char* kNothingToPrint = "There are no forms to print.";

// Goes from the copy to its form manager and from there to the loaded module. A null copy gives a
// null module, so callers need no check of their own on the copy.
CTaxModule* ModuleOfCopy(CTaxFormCopy* copy)
{
    return copy ? theModuleList.FindByFormManager(copy->GetFormManager()) : nullptr;
}

// One small job: its dialog, its module and what goes into the module's
// print list for each copy the user asks for, and once after them.
struct FormJob {
    int templateId = IDD_PRINT_FORM;
    CString title;
    BOOL allowPreview = TRUE;
    CTaxModule* module = nullptr;
    // These are plain function pointers, so the lambdas stored here can capture nothing; what they
    // need travels in the job itself.
    void (*addCopy)(CPrintManager& manager, const FormJob& job) = nullptr;
    void (*addAfter)(CPrintManager& manager, const FormJob& job) = nullptr;
    CTaxFormCopy* copy = nullptr;
    const char* groupKey = nullptr;
};

// FALSE when the user cancelled the dialog.
BOOL RunFormJob(const FormJob& job)
{
    CTaxPrintDialog dialog(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    dialog.SetTemplate(job.templateId);
    dialog.m_strTitle = job.title;
    dialog.m_bAllowPreview = job.allowPreview;
    CWinApp* app = AfxGetApp();
    if (!app || app->DoPrintDialog(&dialog) != IDOK)
        return FALSE;
    ResetPrintList();
    // A job without a module or manager ends at the nothing-to-print message and still answers
    // TRUE, because FALSE is kept for a cancel.
    CPrintManager* manager = job.module ? job.module->GetPrintManager() : nullptr;
    if (manager) {
        // The federal copy count serves for whichever module is printed. With 2 copies and an
        // addAfter, the list gets the form twice and the addAfter items once.
        for (int n = 0; n < PrintOptions.nFederalCopies; ++n)
            job.addCopy(*manager, job);
        if (job.addAfter)
            job.addAfter(*manager, job);
    }
    if (!manager || manager->GetItemCount() == 0) {
        AfxMessageBox(kNothingToPrint, MB_OK | MB_ICONINFORMATION);
        ResetPrintList();
        return TRUE;
    }
    // StartPrintJob takes no module, so the items must be recorded before it runs.
    RecordPrintItems(job.module);
    StartPrintJob();
    return TRUE;
}

}  // namespace

void PrintFormCopy(CTaxFormCopy* copy, BOOL allowPreview)
{
    CTaxModule* module = ModuleOfCopy(copy);
    CPrintManager* manager = module ? module->GetPrintManager() : nullptr;
    if (!manager)
        return;
    // The copy cannot be null here, since a null one has no module and has already returned.
    if (!manager->IsFormPrintable(copy->GetFormId())) {
        PrintFormPackage(copy, allowPreview);
        return;
    }
    FormJob job;
    job.templateId = IDD_PRINT_FORM;
    job.allowPreview = allowPreview;
    job.module = module;
    job.copy = copy;
    CString formTitle;
    module->GetFormTitle(formTitle, copy->GetFormId());
    if (!formTitle.IsEmpty())
        job.title = "Print " + formTitle;
    job.addCopy = [](CPrintManager& m, const FormJob& j) { m.AddFormCopy(j.copy); };
    job.addAfter = [](CPrintManager& m, const FormJob& j) {
        // Read when the job runs, after the dialog was accepted, and not when the job is set up.
        if (PrintOptions.bDetails)
            m.AddFormCopyDetails(j.copy);
    };
    RunFormJob(job);
}

void PrintFormPackage(CTaxFormCopy* copy, BOOL allowPreview)
{
    CTaxModule* module = ModuleOfCopy(copy);
    if (!module || !module->GetPrintManager())
        return;
    FormJob job;
    job.templateId = IDD_PRINT_FORM_COPIES;
    job.allowPreview = allowPreview;
    job.module = module;
    job.copy = copy;
    job.addCopy = [](CPrintManager& m, const FormJob& j) { m.AddSingleForm(j.copy); };
    RunFormJob(job);
}

BOOL PrintSignatureForms(BOOL allowPreview)
{
    FormJob job;
    job.templateId = IDD_PRINT_FORM_COPIES;
    job.allowPreview = allowPreview;
    job.module = theModuleList.GetModule(1);
    // Both pages are added per copy, so 2 copies come out as authorisation, consent,
    // authorisation, consent.
    job.addCopy = [](CPrintManager& m, const FormJob&) {
        m.AddHtmlPage(SIGNATURE_AUTHORISATION_PAGE);
        m.AddHtmlPage(SIGNATURE_CONSENT_PAGE);
    };
    return RunFormJob(job);
}

void PrintFormSet(CTaxModule* module, const char* groupKey, const char* title, BOOL allowPreview)
{
    FormJob job;
    job.templateId = IDD_PRINT_FORM;
    job.title = title ? title : "";
    job.allowPreview = allowPreview;
    job.module = module;
    // The job keeps the bare pointer, which must stay valid until RunFormJob returns.
    job.groupKey = groupKey ? groupKey : "";
    // The dialog's details box is stored, and adds nothing to a group.
    job.addCopy = [](CPrintManager& m, const FormJob& j) { m.AddFormGroup(j.groupKey); };
    RunFormJob(job);
}

void CDetailPrintingService::PrintDetailedInformation(CTaxField* field, const uint8_t* rows, int32_t length,
                                                      const CString& comment)
{
    ::PrintDetailedInformation(field, rows, length, comment);
}

void CFormsViewPrinting::PrintFormCopy(CTaxFormCopy* copy, BOOL previews) { ::PrintFormCopy(copy, previews); }

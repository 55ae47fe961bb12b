// The supporting details of one field, printed by a loop of their own:
// no print view, no preview, no printing window.
#include <memory>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/PrintItem.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/module/TaxPrinter.h"
#include "output/DCPageCanvas.h"
#include "output/PrintForm.h"
#include "output/PrintList.h"
#include "output/ProgramHelpService.h"
#include "output/TaxPrintDialog.h"
#include "output/TaxPrintDialogIds.h"
#include "output/TaxPrintView.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/WinApp.h"

namespace {

constexpr const char* kNoTaxPrinter = "Unable to load TaxPrint module.\n\nPlease reinstall the application.";
constexpr const char* kNoPrinterDriver =
    "Unable to load the printer driver.\n\nDo you want to use Windows Help to troubleshoot the printer?";
constexpr const char* kNotPrinted = "The detailed information was not printed.";

// The window origin and extent are in the tax printer's page units, the resolutions in device
// pixels. The defaults of 1 keep the extents usable as divisors.
struct PageMapping {
    int32_t orgX = 0, orgY = 0, extX = 1, extY = 1;
    int horzRes = 1, vertRes = 1;
};

// Asks the tax printer for its page mapping, given the device's dots per inch and printable size
// in pixels. The printer gets the resolutions as the device reports them; zeros are replaced just
// in the returned mapping.
PageMapping ReadPageMapping(CDC& dc, CTaxPrinter& printer)
{
    PageMapping m;
    const int horzRes = dc.GetDeviceCaps(HORZRES);
    const int vertRes = dc.GetDeviceCaps(VERTRES);
    printer.GetPageMapping(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY), horzRes, vertRes, &m.orgX,
                           &m.orgY, &m.extX, &m.extY);
    // A zero extent would make every coordinate divide by zero.
    m.extX = m.extX != 0 ? m.extX : 1;
    m.extY = m.extY != 0 ? m.extY : 1;
    m.horzRes = horzRes != 0 ? horzRes : 1;
    m.vertRes = vertRes != 0 ? vertRes : 1;
    return m;
}

void ApplyPageMapping(CDC& dc, const PageMapping& m)
{
    // The mode has to be set first, because window and viewport extents are ignored in the mapping
    // modes of fixed scale. With origin 0, a window extent of 2000 and 4000 pixels across, x = 500
    // lands on pixel 1000.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(m.orgX, m.orgY);
    dc.SetWindowExt(m.extX, m.extY);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(m.horzRes, m.vertRes);
}

// Every page of every item of the module's list, as one document. FALSE
// when the printer refused a step: the document is then aborted.
bool PrintItems(CDC& dc, CPrintManager& manager, CTaxPrinter& printer)
{
    // Read once, since the same device context serves the whole document, but applied again on
    // each page.
    const PageMapping mapping = ReadPageMapping(dc, printer);
    const CString name = AfxGetAppName();
    if (dc.StartDoc(name) <= 0)
        return false;
    const int32_t count = manager.GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        // A null item ends the list instead of being skipped; the pages before it stay in the
        // document, which is still closed normally.
        CPrintItem* item = manager.GetItem(index);
        if (!item)
            break;
        // Pages are numbered from 1, so an item with 3 pages is asked for 1, 2 and 3, and one with
        // none starts no page.
        const int32_t pages = item->GetPageCount();
        for (int32_t page = 1; page <= pages; ++page) {
            if (dc.StartPage() <= 0) {
                dc.AbortDoc();
                return false;
            }
            // A started page starts with the device's own mapping.
            ApplyPageMapping(dc, mapping);
            {
                // The inner block destroys the canvas before EndPage closes the page it draws on.
                CDCPageCanvas canvas(dc);
                printer.PrintPage(&canvas, item, page);
            }
            if (dc.EndPage() <= 0) {
                dc.AbortDoc();
                return false;
            }
        }
    }
    return dc.EndDoc() > 0;
}

void AskAboutPrinterDriver()
{
    if (AfxMessageBox(kNoPrinterDriver, MB_YESNO | MB_ICONSTOP) != IDYES)
        return;
    // There is no system help; the program's own page answers.
    IProgramHelp& help = TheService<IProgramHelp>();
    help.SetProgramHelpTopic(PRINTER_PROBLEMS_TOPIC);
    help.ShowProgramHelp();
}

// Steps 3 to 8: what happens between the dialog and the clean-up.
void PrintDetails(CTaxField* field, const uint8_t* rows, int32_t size, const CString& comment)
{
    // The field leads to its form copy, the copy to its form manager and that to the loaded
    // module. A break anywhere in this chain ends the job without a message.
    CTaxFormCopy* copy = field ? field->GetFormCopy() : nullptr;
    CTaxModule* module = copy ? theModuleList.FindByFormManager(copy->GetFormManager()) : nullptr;
    CPrintManager* manager = module ? module->GetPrintManager() : nullptr;
    if (!manager)
        return;
    // PrintItems walks this manager directly, so the items need no RecordPrintItems as they do in
    // the jobs that use the print view.
    manager->AddFieldDetails(field, rows, size, comment.c_str());
    // A failed load and a loaded module without a printer end in the same message. The early
    // returns need no clean-up, because the caller unloads and resets after this function on every
    // path.
    CTaxPrinter* printer = LoadTaxPrinter() ? GetTaxPrinter() : nullptr;
    if (!printer) {
        AfxMessageBox(kNoTaxPrinter, MB_OK | MB_ICONSTOP);
        return;
    }
    CWinApp* app = AfxGetApp();
    PRINTDLG defaults;
    std::unique_ptr<CDC> dc;
    // Both the device names and the device mode are needed for a device context. Lacking either
    // leaves dc null, which is handled like a driver that cannot be opened.
    if (app && app->GetPrinterDeviceDefaults(&defaults) && defaults.hDevNames && defaults.hDevMode)
        dc = CreatePrinterDC(*defaults.hDevNames, *defaults.hDevMode);
    if (!dc) {
        AskAboutPrinterDriver();
        return;
    }
    if (!PrintItems(*dc, *manager, *printer))
        AfxMessageBox(kNotPrinted, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void PrintDetailedInformation(CTaxField* field, const uint8_t* rows, int32_t size, const CString& comment)
{
    CTaxPrintDialog dialog(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    dialog.SetTemplate(IDD_PRINT_PRINTER_ONLY);
    dialog.m_strTitle = "Print Detailed Information";
    CWinApp* app = AfxGetApp();
    if (!app || app->DoPrintDialog(&dialog) != IDOK)
        return;
    // PrintItems prints whatever the manager holds, so items of an earlier job must be cleared
    // before the details are added.
    ResetPrintList();
    PrintDetails(field, rows, size, comment);
    // The canvas and device context ended with PrintDetails, so nothing is still drawing when the
    // tax printer is unloaded.
    UnloadTaxPrinter();
    ResetPrintList();
}

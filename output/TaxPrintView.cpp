/*
 * Carries a filled print list through the framework's printing sequence as a temporary view. The
 * constructor suspends automatic saving, OnPreparePrinting obtains the printer DC, and
 * OnBeginPrinting sets the page counts that OnPrint later needs to find the item for a page. A
 * print run ends in OnFilePrint and a closed preview in OnEndPrintPreview, both through
 * DestroyWindow, after which the destructor undoes the setup. The list entries outlive the page
 * windows, so window handles put into them are cleared before those windows go.
 */
#include "output/TaxPrintView.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/PrintItem.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxPrinter.h"
#include "forms/FormPagePrint.h"
#include "html/HTMLWnd.h"
#include "output/DCPageCanvas.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "output/ProgramHelpService.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/MessageBox.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PreviewView.h"
#include "platform/framework/WinApp.h"
#include "platform/window/MessageMap.h"

namespace {

constexpr const char* kNoPrinterDriver =
    "Unable to load the printer driver.\n\nDo you want to use Windows Help to troubleshoot the printer?";

// One job entry resolved; false past the last item.
struct JobItem {
    CTaxModule* module = nullptr;
    CPrintItem* item = nullptr;
};

bool ResolveEntry(int index, JobItem* found)
{
    CPrintManager* manager = nullptr;
    GetPrintEntry(&found->module, &manager, &found->item, index);
    // A null item marks the end of the list, which is what stops the open-ended index loops below.
    return found->item != nullptr;
}

uint16_t KindOf(CPrintItem* item)
{
    return static_cast<uint16_t>(item->GetKind() & 0xFFFFu);
}

CHTMLWnd* PageWindowOf(CPrintItem* item)
{
    const HWND hwnd = reinterpret_cast<HWND>(item->GetPageWindow());
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    // FromHandlePermanent returns only a wrapper that already exists and never makes a temporary
    // one, so the cast sees the real CHTMLWnd or null.
    return dynamic_cast<CHTMLWnd*>(CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

IMPLEMENT_DYNCREATE(CTaxPrintView, CView)

BEGIN_MESSAGE_MAP(CTaxPrintView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTaxPrintView::CTaxPrintView()
{
    // The earlier setting is kept in PrintOptions, not in the view, and the destructor puts it
    // back from there, so it must not be overwritten while the job runs.
    PrintOptions.bSavedAutoSave = TheService<IAutoSave>().SetAutoSave(FALSE);
    PrintOptions.nJobResult = 0;
}

CTaxPrintView::~CTaxPrintView()
{
    // The page windows are bound to copies the cleared lists no longer
    // keep; they go first.
    DestroyPageWindows();
    UnloadTaxPrinter();
    ResetPrintList();
    TheService<IAutoSave>().SetAutoSave(PrintOptions.bSavedAutoSave);
}

void CTaxPrintView::DestroyPageWindows()
{
    for (int index = 0;; ++index) {
        JobItem entry;
        if (!ResolveEntry(index, &entry))
            break;
        // The entry holds a bare handle, so it is zeroed while the list can still be walked and
        // before the window is destroyed.
        if (KindOf(entry.item) == PIK_HTMLPAGE)
            entry.item->SetPageWindow(0);
    }
    // The windows are children of the main window and may already have gone with it, hence the
    // handle test.
    for (auto& window : m_pageWindows)
        if (window->GetSafeHwnd())
            window->DestroyWindow();
    m_pageWindows.clear();
}

void CTaxPrintView::OnFilePrint()
{
    CView::OnFilePrint();
    if (AfxPrintWasCancelled() || AfxPrintFailed())
        PrintOptions.nJobResult = 1;
    // This comes last because the framework deletes a view along with its window; no member may be
    // used afterwards.
    DestroyWindow();
}

void CTaxPrintView::StartPreview()
{
    if (!DoPrintPreview(this)) {
        AfxMessageBox(FrameworkString(AFX_IDP_COMMAND_FAILURE));
        DestroyWindow();
    }
}

void CTaxPrintView::OnDestroy()
{
    CView::OnDestroy();
    if (m_pPreviousView) {
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(m_pPreviousView, TRUE);
    }
}

void CTaxPrintView::OnDraw(CDC*) {}

BOOL CTaxPrintView::OnPreparePrinting(CPrintInfo* info)
{
    CWinApp* app = AfxGetApp();
    PRINTDLG& pd = info->m_pPD->m_pd;
    // The defaults must be in pd before CreatePrinterDC uses them. If either step fails, the FALSE
    // below stops the job before OnBeginPrinting.
    if (!app || !app->GetPrinterDeviceDefaults(&pd) || !info->m_pPD->CreatePrinterDC()) {
        if (AfxMessageBox(kNoPrinterDriver, MB_YESNO | MB_ICONSTOP) == IDYES) {
            // There is no system help; the program's own page answers.
            IProgramHelp& help = TheService<IProgramHelp>();
            help.SetProgramHelpTopic(PRINTER_PROBLEMS_TOPIC);
            help.ShowProgramHelp();
        }
        PrintOptions.nJobResult = 1;
        return FALSE;
    }
    // The entry ran its own dialog: the DC is made, the framework asks nothing.
    info->m_bDirect = TRUE;
    return DoPreparePrinting(info);
}

void CTaxPrintView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CWnd* main = AfxGetMainWnd();
    for (int index = 0;; ++index) {
        JobItem entry;
        if (!ResolveEntry(index, &entry))
            break;
        CPrintItem* item = entry.item;
        const uint16_t kind = KindOf(item);
        // Items of kinds other than the two handled here keep the page count they already carry.
        if (kind == PIK_FORMCOPY) {
            if (CTaxFormCopy* copy = item->GetPageFormCopy())
                item->SetPageCount(GetFormPageCount(dc, entry.module, copy));
        } else if (kind == PIK_HTMLPAGE) {
            auto window = std::make_unique<CHTMLWnd>(&theModuleList);
            if (!main || !window->Create(CRect(0, 0, 0, 0), main, PRINT_PAGE_WINDOW_ID))
                continue;
            FormAddress address{};
            address.module = static_cast<uint8_t>(theModuleList.IndexOfName(entry.module->GetId()));
            address.category = 0;
            address.form = 1;
            address.copy = 1;
            address.field = 0;
            window->SetFormContext(&address);
            char link[PRINT_LINK_SIZE] = {};
            item->GetPageLink(link, PRINT_LINK_SIZE);
            // Forcing the last byte to zero keeps the link a terminated string even when it fills
            // the whole buffer.
            link[PRINT_LINK_SIZE - 1] = '\0';
            TheService<IPrintPageLinks>().OpenPageLink(link, window.get());
            item->SetPageWindow(reinterpret_cast<uintptr_t>(window->m_hWnd));
            // The DC is restored after counting, so nothing the page window changes in it carries
            // over to the pages printed later.
            const int saved = dc->SaveDC();
            const int pages = window->CountPages(dc);
            dc->RestoreDC(saved);
            item->SetPageCount(pages);
            // The vector takes ownership while the item has only the handle; without this move the
            // window object would be deleted at the end of the block.
            m_pageWindows.push_back(std::move(window));
        }
    }
    info->SetMinPage(1);
    // The total is taken after the loop because it depends on the counts set there.
    info->SetMaxPage(CountPrintPages());
    info->m_pPD->m_pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    info->m_pPD->m_pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    CView::OnBeginPrinting(dc, info);
}

void CTaxPrintView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (CTaxPrinter* printer = GetTaxPrinter(); printer && dc) {
        SetTaxPageMapping(*dc, *printer, dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY),
                          dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    }
    CView::OnPrepareDC(dc, info);
}

void CTaxPrintView::OnPrint(CDC* dc, CPrintInfo* info)
{
    const int64_t wanted = info->m_nCurPage;
    int64_t running = 0;
    for (int index = 0;; ++index) {
        JobItem entry;
        if (!ResolveEntry(index, &entry))
            return;
        CPrintItem* item = entry.item;
        const int32_t pages = item->GetPageCount();
        // Items without pages are skipped, and running holds the pages before the current item.
        // With items of 2, 0 and 3 pages and page 4 wanted, the first two leave running at 2; then
        // 2 + 3 reaches 4, so the third item prints its page 4 - 2 = 2. A page past the last item
        // draws nothing.
        if (pages <= 0 || running + pages < wanted) {
            running += std::max<int32_t>(pages, 0);
            continue;
        }
        const int32_t page = static_cast<int32_t>(wanted - running);
        const uint16_t kind = KindOf(item);
        if (kind == PIK_FORMCOPY) {
            PrintFormPage(dc, entry.module, item->GetPageFormCopy(), page);
        } else if (kind == PIK_HTMLPAGE) {
            if (CHTMLWnd* window = PageWindowOf(item)) {
                const int saved = dc->SaveDC();
                window->PrintPage(dc, page);
                dc->RestoreDC(saved);
            }
        } else if (CTaxPrinter* printer = GetTaxPrinter()) {
            CDCPageCanvas canvas(*dc);
            printer->PrintPage(&canvas, item, page);
        }
        return;
    }
}

void CTaxPrintView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview)
{
    CView::OnEndPrintPreview(dc, info, point, preview);
    // After the preview's Print the same job prints through OnFilePrint,
    // which ends it.
    const MSG* current = GetCurrentMessage();
    // A missing message or any other command counts as closing the preview, which ends the job
    // here.
    const bool printing = current && current->message == WM_COMMAND && LOWORD(current->wParam) == AFX_ID_PREVIEW_PRINT;
    if (!printing)
        DestroyWindow();
}

// The view's printing steps and the print loop with its printing window.
#include <algorithm>

#include "platform/base/AfxMessageBox.h"
#include "platform/controls/Button.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PreviewView.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr UINT IDC_PRINTING_DOCUMENT = 100;
constexpr UINT IDC_PRINTING_PRINTER = 101;
constexpr UINT IDC_PRINTING_PAGE = 102;

const DialogItemTemplate kPrintingItems[] = {
    {"Static", "", IDC_PRINTING_DOCUMENT, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 8, 8, 164, 8, 0},
    {"Static", "", IDC_PRINTING_PRINTER, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 8, 20, 164, 8, 0},
    {"Static", "", IDC_PRINTING_PAGE, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 8, 32, 164, 8, 0},
    {"Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 65, 48, 50, 14, 0},
};

const DialogTemplate kPrintingTemplate = {
    0, nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | WS_VISIBLE, 0, 0, 0, 180, 70,
    nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, kPrintingItems, static_cast<int>(std::size(kPrintingItems)), 0,
};

// Raised by Cancel or by WM_QUIT and polled by PrintAbortProc. It belongs to the running job,
// while the two flags below keep the outcome for callers that ask after the job.
bool g_userAbort = false;
bool g_lastCancelled = false;
bool g_lastFailed = false;
HWND g_printingWindow = nullptr;

// The window shown while pages print: the document, the printer, the page,
// and Cancel, which stops the job after the page being printed.
class CPrintingWnd : public CDialog {
    DECLARE_DYNAMIC(CPrintingWnd)

public:
    BOOL Open(CWnd* owner, const CString& document, const CString& printer)
    {
        // On failure g_printingWindow stays as it was, and OnFilePrint carries on without a status
        // window.
        if (!CreateIndirect(&kPrintingTemplate, owner))
            return FALSE;
        SetWindowText(FrameworkString(AFX_IDS_PRINTING));
        SetDlgItemText(IDC_PRINTING_DOCUMENT, document);
        SetDlgItemText(IDC_PRINTING_PRINTER, printer);
        g_printingWindow = m_hWnd;
        return TRUE;
    }
    void ShowPage(UINT page)
    {
        CString text;
        text.Format(FrameworkString(AFX_IDS_PRINTPAGENUM), static_cast<int>(page));
        SetDlgItemText(IDC_PRINTING_PAGE, text);
        // Painted at once, because the print loop does not return to the message loop before the
        // page is drawn.
        UpdateWindow();
    }
    ~CPrintingWnd() override
    {
        // Compared before DestroyWindow, while m_hWnd still names this window; a handle set by
        // another printing window is left in place.
        if (g_printingWindow == m_hWnd)
            g_printingWindow = nullptr;
        DestroyWindow();
    }

protected:
    // Only the flag is raised. The window stays open until OnFilePrint's restore step destroys it,
    // so the loop never holds a dead status window because of Cancel.
    void OnCancel() override { g_userAbort = true; }
};

IMPLEMENT_DYNAMIC(CPrintingWnd, CDialog)

// Between pages the program keeps answering: its messages (Cancel among
// them) are handled, and a job the user stopped goes no further.
BOOL PrintAbortProc(CDC*, int)
{
    MSG msg;
    while (!g_userAbort && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue here, so it is posted again for the
            // program's own loop to find once the job has stopped.
            PostQuitMessage(static_cast<int>(msg.wParam));
            g_userAbort = true;
            break;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !g_userAbort;
}

}  // namespace

BOOL AfxPrintWasCancelled()
{
    return g_lastCancelled;
}

BOOL AfxPrintFailed()
{
    return g_lastFailed;
}

HWND AfxGetPrintingWindow()
{
    // The IsWindow test keeps a handle that outlived its window from reaching the caller.
    return ::IsWindow(g_printingWindow) ? g_printingWindow : nullptr;
}

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

// Fills the print info and obtains the printer DC, in two ways: quietly for preview and direct
// printing, through the dialog otherwise. TRUE means pd.hDC is set, and OnFilePrint starts no job
// without it.
BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return FALSE;
    CWinApp* app = AfxGetApp();
    PRINTDLG& pd = info->m_pPD->m_pd;
    // A DC that is already set is kept in this branch, and no printer is looked up.
    if (info->m_bPreview || info->m_bDirect) {
        // No dialog: the application's printer, asked for only when there is none.
        if (!pd.hDC) {
            if (!app || !app->GetPrinterDeviceDefaults(&pd)) {
                if (!app || app->DoPrintDialog(info->m_pPD.get()) != IDOK)
                    return FALSE;
            }
            if (!pd.hDC && !info->m_pPD->CreatePrinterDC())
                return FALSE;
        }
        // No one picks a range here, so it covers all pages from the minimum to the maximum. In
        // the dialog branch the same values are set before the dialog opens, as a proposal the
        // user can change.
        pd.nFromPage = static_cast<WORD>(info->GetMinPage());
        pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    } else {
        pd.nFromPage = static_cast<WORD>(info->GetMinPage());
        pd.nToPage = static_cast<WORD>(info->GetMaxPage());
        if (!app || app->DoPrintDialog(info->m_pPD.get()) != IDOK)
            return FALSE;
        if (!pd.hDC && !info->m_pPD->CreatePrinterDC())
            return FALSE;
    }
    // Only a stored value of 2 gives two pages; 0, the profile's default, and any other number
    // give one.
    if (app)
        info->m_nNumPreviewPages = app->m_nNumPreviewPages == 2 ? 2 : 1;
    info->m_strPageDesc = FrameworkString(AFX_IDS_PREVIEWPAGEDESC) + "\n" + FrameworkString(AFX_IDS_PREVIEWPAGESDESC);
    return pd.hDC != nullptr;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint()
{
    // Cleared before the early returns, so a dialog that was closed without printing does not
    // report the outcome of the job before it.
    g_lastCancelled = false;
    g_lastFailed = false;
    CPrintInfo info;
    // The command being handled tells direct printing from the ordinary kind. A call from outside
    // a WM_COMMAND message takes the way with the dialog.
    const MSG* current = GetCurrentMessage();
    if (current && current->message == WM_COMMAND && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    CDC* dc = info.m_pPD->m_pd.hDC;
    if (!dc)
        return;

    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFO docInfo;
    // docInfo only points at the text, so title and output have to live until StartDoc has
    // returned.
    docInfo.lpszDocName = title;
    const CString output = info.m_pPD->GetPortName();
    docInfo.lpszOutput = output.IsEmpty() ? nullptr : output.c_str();

    OnBeginPrinting(dc, &info);
    // Reset before the abort procedure is installed; a Cancel left from an earlier job would
    // otherwise stop this one at its first check.
    g_userAbort = false;
    dc->SetAbortProc(PrintAbortProc);

    // The program waits for the job; only the printing window answers.
    CWnd* main = AfxGetMainWnd();
    const HWND mainHwnd = main ? main->m_hWnd : nullptr;
    // Remembered so that a main window that was already disabled, by a modal dialog for example,
    // is not enabled by the end of printing.
    const bool mainWasEnabled = ::IsWindow(mainHwnd) && ::IsWindowEnabled(mainHwnd);
    if (mainWasEnabled)
        ::EnableWindow(mainHwnd, FALSE);
    auto status = std::make_unique<CPrintingWnd>();
    if (!status->Open(main, title, info.m_pPD->GetDeviceName()))
        status.reset();

    // The main window is enabled before the printing window goes. In the other order Windows would
    // find the owner disabled and could activate another program's window instead.
    auto restore = [&] {
        if (mainWasEnabled && ::IsWindow(mainHwnd))
            ::EnableWindow(mainHwnd, TRUE);
        status.reset();
    };
    // OnBeginPrinting has already run, so OnEndPrinting is called on this way out too. The message
    // comes after restore, when the main window can own a box again.
    if (dc->StartDoc(&docInfo) <= 0) {
        g_lastFailed = true;
        restore();
        OnEndPrinting(dc, &info);
        AfxMessageBox(FrameworkString(AFX_IDP_COMMAND_FAILURE));
        return;
    }

    // The range, kept inside the document's pages.
    UINT first = std::clamp(info.GetFromPage(), info.GetMinPage(), info.GetMaxPage());
    // With pages 1 to 5 and a request for 7 to 3, first becomes 5 and last stays 3; the swap then
    // prints pages 3 to 5.
    UINT last = std::clamp(info.GetToPage(), info.GetMinPage(), info.GetMaxPage());
    if (last < first)
        std::swap(first, last);
    bool failed = false;
    for (info.m_nCurPage = first; info.m_nCurPage <= last; ++info.m_nCurPage) {
        OnPrepareDC(dc, &info);
        // A view that learns its length only while printing clears this flag to end the job. The
        // test comes before StartPage, so no blank page is sent, and the document is still closed
        // with EndDoc.
        if (!info.m_bContinuePrinting)
            break;
        if (status)
            status->ShowPage(info.m_nCurPage);
        // The printable area in device pixels, turned into logical units by the mapping that the
        // OnPrepareDC call above has set.
        info.m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&info.m_rectDraw);
        if (dc->StartPage() <= 0) {
            failed = true;
            break;
        }
        // Starting the page resets the DC: the view prepares it again.
        OnPrepareDC(dc, &info);
        OnPrint(dc, &info);
        if (dc->EndPage() <= 0) {
            failed = true;
            break;
        }
        // 65535 is the highest page the WORD range fields can hold, so the loop stops there
        // without counting on.
        if (info.m_nCurPage == 0xFFFF)
            break;
    }
    g_lastCancelled = g_userAbort;
    // A cancelled job is dropped even when its pages went through. EndDoc itself can still fail,
    // which then counts as a failed job.
    if (failed || g_userAbort)
        dc->AbortDoc();
    else if (dc->EndDoc() <= 0)
        failed = true;
    dc->SetAbortProc(nullptr);
    restore();
    OnEndPrinting(dc, &info);
    // A refused page or end is no printed job: the user hears of it, and
    // what was printed is gone (AbortDoc, or the device's failed end).
    g_lastFailed = failed && !g_userAbort;
    if (g_lastFailed)
        AfxMessageBox(FrameworkString(AFX_IDP_COMMAND_FAILURE));
}

void CView::OnFilePrintPreview()
{
    if (!DoPrintPreview(this))
        AfxMessageBox(FrameworkString(AFX_IDP_COMMAND_FAILURE));
}

BOOL CView::DoPrintPreview(CView* printView, std::unique_ptr<CPrintInfo> info)
{
    // A null printView means this view prints itself. The print info is handed over and is empty
    // here afterwards.
    return CPreviewView::Open(printView ? printView : this, std::move(info));
}

void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT, CPreviewView* preview)
{
    // The view's cleanup comes before the preview closes. An override that does not call this base
    // version has to do both steps itself.
    OnEndPrinting(dc, info);
    if (preview)
        preview->ClosePrintPreview();
}

// What a print job carries from step to step: the print dialog with the
// printer, its DC and the page range, the page being printed, and whether
// printing goes on. OnPreparePrinting sets the page range (SetMaxPage)
// before DoPreparePrinting shows the dialog; a view that does not know its
// pages ahead clears m_bContinuePrinting in OnPrepareDC past the last one.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The print dialog: printer, settings, range and, once the dialog (or
    // DoPreparePrinting for direct printing and preview) has run, the DC.
    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bDirect = FALSE;     // no dialog: the application's printer
    BOOL m_bPreview = FALSE;    // for print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;   // 1 or 2 pages side by side
    CString m_strPageDesc;         // "Page %d\nPages %d-%d\n" as the preview shows it
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;              // the page in logical units, set before OnPrint

    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
};

// Whether the user stopped the last print job with the printing window's
// Cancel button.
BOOL AfxPrintWasCancelled();
// Whether the printer refused a step of the last print job (its document,
// a page or the end of the document); the loop has said so and thrown the
// pages away.
BOOL AfxPrintFailed();
// The printing window while a job prints (for tests), or null.
HWND AfxGetPrintingWindow();

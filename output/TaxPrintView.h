// The view that carries one print job through printing or print preview:
// it counts each item's pages, maps every printer page to an item and the
// page within it, and draws that page by the item's kind (form copies by
// the form painter, help-book pages through a page window of their own,
// every other kind by the tax-form page printer). Destroying its window
// ends the job: the page windows go, the page printer is unloaded, the
// print lists are cleared and automatic saving comes back as it was.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Service.h"
#include "platform/framework/View.h"

class CHTMLWnd;

// Opening a help-book link ("Tax Guide/prepcover.htm") in a page window:
// the help books live above this layer, so the shell installs the
// implementation. Without one the page stays empty.
class IPrintPageLinks {
public:
    virtual ~IPrintPageLinks() = default;
    virtual void OpenPageLink(const CString& /*link*/, CHTMLWnd* /*pageWindow*/) {}
};

// The Program Help topic the driver question's Yes opens.
constexpr const char* PRINTER_PROBLEMS_TOPIC = "Printer problems";
// Child id of the page windows of help-book items.
constexpr UINT PRINT_PAGE_WINDOW_ID = 145;

class CTaxPrintView : public CView {
    DECLARE_DYNCREATE(CTaxPrintView)

public:
    CTaxPrintView();
    ~CTaxPrintView() override;

    // Made active again when the view goes; set before the window is made.
    CView* m_pPreviousView = nullptr;

    void OnFilePrint();
    // Print preview of the job; a preview that does not open ends the job.
    void StartPreview();

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DestroyPageWindows();

    std::vector<std::unique_ptr<CHTMLWnd>> m_pageWindows;
};

// Print preview: while it runs, the frame's client and bars (but the menu
// and status bars) give way to a preview bar (Print, Next Page, Prev Page,
// One Page / Two Page, Zoom In, Zoom Out, Close) and a window that shows
// the job's pages. Each page is printed by the view's own steps
// (OnPrepareDC, OnPrint) into an image the size of the printer's page,
// when it is first looked at, one or two at a time; zoomed, one page
// shows at the window's width or at its real size, scrolled.
//
// Close (and closing the frame) ends the preview through the print view's
// OnEndPrintPreview, which puts the frame back as it was and makes the view
// that was active before the preview active again. Print closes the
// preview the same way and then sends ID_FILE_PRINT to the main window,
// which reaches that view, so the same job prints.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/ScrollView.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/gdi/PrintDevice.h"

class CCmdUI;
class CControlBar;
class CFrameWnd;
class CPrintInfo;

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)

public:
    CPreviewView();
    ~CPreviewView() override;

    // Starts a preview of printView's job in its frame (made here when info
    // is null); FALSE when it could not open.
    static BOOL Open(CView* printView, std::unique_ptr<CPrintInfo> info = nullptr);
    // Puts the frame back as it was before the preview; the preview window
    // goes once the message being handled is done.
    void ClosePrintPreview();

    CView* GetPrintView() const;
    CPrintInfo* GetPrintInfo() const { return m_pInfo.get(); }
    CControlBar* GetPreviewBar() const;
    // The first page shown, how many show (1 or 2) and the zoom step
    // (0 the whole pages, 1 one page at the window's width, 2 real size).
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    int GetPagesShown() const { return m_nZoom == 0 ? m_nPages : 1; }
    int GetZoom() const { return m_nZoom; }
    // The image of a page shown (slot 0 or 1); null for an empty slot.
    const CImageBuffer* GetPageImage(int slot) const;
    // The pages printed for the preview so far, in order (for tests).
    int GetPagesRendered() const { return m_nRendered; }

    void OnDraw(CDC* dc) override;

    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();

protected:
    void OnUpdateNextPage(CCmdUI* cmdUI);
    void OnUpdatePrevPage(CCmdUI* cmdUI);
    void OnUpdateNumPageChange(CCmdUI* cmdUI);
    void OnUpdateZoomIn(CCmdUI* cmdUI);
    void OnUpdateZoomOut(CCmdUI* cmdUI);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnDestroyLater(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Slot {
        UINT page = 0;
        CImageBuffer image;
    };
    // Prints the page into the slot; false past the job's last page.
    bool RenderPage(UINT page, Slot& slot);
    bool PageExists(UINT page);
    void ShowPages();
    void UpdateLayout();
    CRect PaperRect(int slot) const;
    CSize PaperSizeOnScreen() const;

    HWND m_hPrintView = nullptr;
    HWND m_hViewActiveOld = nullptr;
    HWND m_hSavedClient = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CPrintInfo> m_pInfo;
    std::unique_ptr<CDC> m_captureDC;
    class CPageCapture* m_pCapture = nullptr;   // owned by m_captureDC
    std::unique_ptr<CControlBar> m_pBar;
    std::vector<HWND> m_hiddenBars;
    PrintPageGeometry m_geometry;
    Slot m_slots[2];
    UINT m_nCurrentPage = 1;
    UINT m_nLastPage = 0;   // 0 until known
    int m_nPages = 1;
    int m_nZoom = 0;
    int m_nRendered = 0;
    bool m_bClosed = false;
};

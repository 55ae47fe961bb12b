// The view: a child window of a frame (or a splitter pane) that shows one
// document and draws it with OnDraw, on the screen and on the printer.
//
//   class CMyView : public CView {
//       DECLARE_DYNCREATE(CMyView)
//   public:
//       void OnDraw(CDC* dc) override;
//       void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
//       BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
//       ...
//   };
//
// Views are made by their run-time class and delete themselves when their
// window is destroyed. The creation context links the view to its
// document; commands the view's map does not take go on to the document.
//
// A view that prints takes the commands in its map:
//   ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
//   ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)      // no dialog
//   ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
//
// Printing (OnFilePrint): OnPreparePrinting (which shows
// the print dialog through DoPreparePrinting and makes the printer DC),
// OnBeginPrinting, then per page OnPrepareDC and OnPrint, OnEndPrinting.
// Print preview (ID_FILE_PRINT_PREVIEW, OnFilePrintPreview) runs the same
// steps into page images, page by page as they are looked at, until the
// preview is closed (OnEndPrintPreview).
#pragma once

#include <memory>

#include "platform/base/Types.h"
#include "platform/framework/PrintInfo.h"
#include "platform/window/CWnd.h"

class CDocument;
class CFrameWnd;
class CPreviewView;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* dc) = 0;
    // After the document is new or opened: OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the default redraws the view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* pHint);
    // The frame's active view changes; the view that becomes active takes
    // the focus when its frame is active.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);
    // Before drawing: the screen's paint DC, or the printer's per page.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

    // Printing. The default prepares with DoPreparePrinting; a view that
    // knows its pages sets them first (info->SetMaxPage).
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    // The print dialog (skipped with info->m_bDirect and for preview, which
    // use the application's printer), then the printer DC.
    BOOL DoPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview);
    void OnFilePrint();
    void OnFilePrintPreview();
    // Starts a preview in place of the frame's client; FALSE when it could
    // not open.
    BOOL DoPrintPreview(CView* printView, std::unique_ptr<CPrintInfo> info = nullptr);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Cleared by the destructor (see CFrameWnd::m_pbDeleted).
    bool* m_pbDeleted = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
};

// The style views are made with.
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// The pane view in the lower row of the main frame's splitter, under the
// main view: the form window with the form of the current page, the
// navigation history list or a help page, one at a time, chosen by the
// Form, History and Help buttons, with Close and Zoom at the top right that
// hide the row or let it take the frame. The main view says which panes are
// there by enabling the three buttons and drives the pane by messages; the
// pane hands field messages on to its form window and the form-copy
// commands to the main view.
#pragma once

#include "core/FormAddress.h"
#include "forms/FormWnd.h"
#include "html/HTMLWnd.h"
#include "interview/HistoryWnd.h"
#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/framework/View.h"

class CCmdUI;
class CSplitterWnd;
struct TOOLINFO;

// The buttons' commands.
constexpr UINT ID_PANE_FORM = 32782;
constexpr UINT ID_PANE_HISTORY = 108;
constexpr UINT ID_PANE_HELP = 32831;
constexpr UINT ID_PANE_CLOSE = 136;
constexpr UINT ID_PANE_ZOOM = 137;
// The panes' child ids.
constexpr UINT IDC_PANE_FORMWND = 111;
constexpr UINT IDC_PANE_HISTORY = 113;
constexpr UINT IDC_PANE_HELP = 1000;

// The side margin of the panes on a screen whose full-screen client has
// this size: none on a small screen.
int PaneSideMargin(int fullScreenWidth, int fullScreenHeight);

class CWindowView : public CView {
    DECLARE_DYNCREATE(CWindowView)

public:
    // Which pane was shown last (m_nPane).
    enum : uint8_t { PANE_FORM = 1, PANE_HELP = 2, PANE_HISTORY = 3 };

    CWindowView();
    ~CWindowView() override;

    // The help topic of the page; the help pane loads it the next time it
    // is shown unless it shows these texts already.
    void SetHelpTopic(const CString& book, const CString& topic);

    CFormWnd m_wndForm;
    CHTMLWnd m_wndHelp;
    CHistoryWnd m_wndHistory;
    CDIBButton m_btnForm;
    CDIBButton m_btnHistory;
    CDIBButton m_btnHelp;
    CDIBButton m_btnClose;
    CDIBButton m_btnZoom;

    BOOL IsZoomed() const { return m_bZoomed; }
    uint8_t GetPaneShown() const { return m_nPane; }
    const FormAddress& GetFormAddress() const { return m_addrForm; }
    const CString& GetHelpBook() const { return m_strHelpBook; }
    const CString& GetHelpTopic() const { return m_strHelpTopic; }
    BOOL IsHelpShown() const { return m_bHelpShown; }
    // The rectangle the three panes share (client coordinates).
    CRect GetPaneRect() const { return m_rcPane; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    void OnDraw(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnShowFormPane(WPARAM show, LPARAM);
    LRESULT OnShowHelpPane(WPARAM show, LPARAM);
    LRESULT OnShowHistoryPane(WPARAM show, LPARAM);
    LRESULT OnLayoutPane(WPARAM show, LPARAM);
    LRESULT OnZoomPane(WPARAM show, LPARAM);
    LRESULT OnGoToForm(WPARAM, LPARAM address);
    LRESULT OnSyncFormPane(WPARAM load, LPARAM);
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnFieldFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnFieldChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFieldMaxLen(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurModule(WPARAM, LPARAM);
    LRESULT OnLinkClicked(WPARAM link, LPARAM);
    void OnFormButton();
    void OnHistoryButton();
    void OnHelpButton();
    void OnCloseButton();
    void OnZoomButton();
    BOOL OnForwardToMainView(UINT id);
    // The field commands on the form window's active field.
    void OnFieldDetails();
    void OnSupportingForm();
    void OnOverride();
    void OnClearOverride();
    void OnEstimate();
    void OnUpdateDisabled(CCmdUI* cmdUI);
    void OnUpdateOverride(CCmdUI* cmdUI);
    void OnUpdateClearOverride(CCmdUI* cmdUI);
    void OnUpdateEstimate(CCmdUI* cmdUI);
    // Copy, Cut and Paste reach whichever of the form window's two editors
    // is showing.
    CWnd* VisibleEditor();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopyCut(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The splitter the view is a pane of, and the main view above it.
    CSplitterWnd* Splitter() const;
    CWnd* TopPane() const;
    int FrameHeight() const;
    void PlaceTabs();
    void SetZoomPicture(BOOL shrink);
    void RedrawTopPane();
    // Hands a message to the form window while it is visible; else the
    // answer given.
    LRESULT RelayToVisibleForm(UINT message, WPARAM wParam, LPARAM lParam, LRESULT otherwise);

    BOOL m_bZoomed = FALSE;
    BOOL m_bShrinkPicture = FALSE;  // the zoom button shows the shrink picture
    uint8_t m_nPane = PANE_FORM;
    FormAddress m_addrForm{};
    CString m_strHelpBook;
    CString m_strHelpTopic;
    BOOL m_bHelpShown = FALSE;
    CDIBitmap m_bmpTile;
    CRect m_rcPane{0, 0, 0, 0};
};

// Inside the controls only: the tree view's state behind its window
// class. The items are a CTreeModel; this object keeps the rows it shows,
// the selection, the images and the fonts, and answers the window's
// messages through its map. TreeControl.cpp keeps the rows and the items,
// TreeControlPaint.cpp draws, TreeControlMessages.cpp holds the handlers.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/controls/TreeModel.h"

// Holds what a tree view must remember between messages: requests from the owner, the mouse and
// the keys change the model, the selection or the top row, and painting later reads them back. The
// control font and both image lists are plain pointers set by message, while the bold font is held
// by a unique_ptr. The selection, the drop target and the pressed item are bare handles, so code
// that runs after a notification checks them against the model before relying on them. A
// notification can also end the control itself, which is why handlers that carry on afterwards
// test Alive first.
class CTreeControl : public CControlWindow {
public:
    using CControlWindow::CControlWindow;

private:
    static constexpr int kDefaultIndent = 19;
    static constexpr int kButtonHalf = 4;  // the expand button is 9 pixels square
    // Milliseconds allowed between typed characters. OnChar starts a new search only when the gap
    // is larger, so a gap of exactly 1000 still extends the old text.
    static constexpr DWORD kSearchPause = 1000;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE)); }
    // Takes the handle as an argument because m_hwnd must not be read once the object may be gone.
    // Callers copy it to a local before they notify or move the focus, and here only the address
    // of this object is compared.
    bool Alive(HWND self) const { return GetWindowExtraAs<CTreeControl>(self) == this; }
    CFont* Font() const { return m_font ? m_font : look::DefaultControlFont(); }
    CFont* BoldFont();
    int TextHeight() const;
    int ItemHeight() const;
    int RowsPerPage() const;
    int RootShift() const;
    int ItemLeft(HTREEITEM item) const;
    // Zero stands for "no images", and DrawRow skips the picture on it, so a missing list and a
    // list not yet created are treated alike.
    int ImageWidth() const { return m_images && m_images->IsCreated() ? m_images->GetImageSize().cx : 0; }
    int TextWidth(HTREEITEM item);
    CRect RowRect(int row) const;
    bool TextRect(HTREEITEM item, CRect* rect);

    // A non-zero result means the owner dealt with the event: after NM_CLICK nothing is selected,
    // and after NM_RCLICK no WM_CONTEXTMENU is sent.
    LRESULT Notify(UINT code, NMHDR& header);
    void FillItem(TVITEM& out, HTREEITEM item) const;

    HTREEITEM Insert(const TVINSERTSTRUCT& insert);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAll();
    bool Select(HTREEITEM item, UINT action, bool forced);
    bool Expand(HTREEITEM item, UINT code, bool byUser);
    bool EnsureVisible(HTREEITEM item);
    void ScrollTo(int top);
    void ClampTop();
    void UpdateScroll();
    void Changed();
    void InvalidateItem(HTREEITEM item);

    HTREEITEM NextItem(HTREEITEM item, UINT code) const;
    bool GetItem(TVITEM& item) const;
    bool SetItem(const TVITEM& item);
    HTREEITEM HitTest(POINT point, UINT* flags);
    bool ItemRect(HTREEITEM item, bool textOnly, CRect* rect);

    void DrawRow(CDC& dc, HTREEITEM item, int y, int h, const CRect& client);
    void ButtonDown(CPoint point, bool dblClk);
    void RightButtonDown();

    // Messages.
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnExpand(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetIndent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIndent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetNextItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemTextString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetVisibleCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortChildren(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnsureVisible(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);
    void OnEnable(BOOL enable);
    void OnStyleChanged(int type, STYLESTRUCT* style);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(HWND capture);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    CTreeModel m_model;
    HTREEITEM m_selected = nullptr;
    // Independent of the selection, and drawn highlighted even while the control lacks the focus.
    HTREEITEM m_drop = nullptr;
    // Counted in visible rows, not pixels: painting starts at VisibleAt(m_top).
    int m_top = 0;
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
    int m_indent = kDefaultIndent;
    // Either -1 for no fixed height or a positive even number; OnSetItemHeight keeps it so.
    int m_fixedHeight = -1;
    CFont* m_font = nullptr;
    std::unique_ptr<CFont> m_bold;
    CFont* m_boldFrom = nullptr;
    bool m_focused = false;
    bool m_pressing = false;
    bool m_rightPressing = false;
    // Null while the left button is down on an expand button or off the items, so the release
    // selects nothing.
    HTREEITEM m_pressed = nullptr;
    // Carries the owner's answer to TVN_KEYDOWN over to the WM_CHAR that follows.
    bool m_charIgnored = false;
    CString m_search;
    DWORD m_searchTime = 0;
};

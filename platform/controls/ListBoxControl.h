// Inside the controls only: the list box's state behind the "ListBox"
// class, also a combo box's drop-down list ("ComboLBox"). The items are a
// CListBoxModel; this object keeps their heights, the scrolling and the
// focus, and answers the window's messages through its map.
// ListBoxControl.cpp lays out, keeps the items and follows the user's
// choices, ListBoxControlPaint.cpp draws, ListBoxControlMessages.cpp holds
// the handlers.
#pragma once

#include "platform/controls/ControlPrivate.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxModel.h"

class CListBoxControl : public CControlState {
public:
    using CControlState::CControlState;

private:
    using Mode = CListBoxModel::Mode;

    bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
    bool Notifies() const { return m_combo || (Style() & LBS_NOTIFY); }
    static Mode ModeOf(DWORD style);

    // Who hears about the list: the parent, or for a combo box's list the
    // combo box's parent as if the combo box spoke.
    HWND OwnerWindow() const;
    UINT OwnerId() const;
    HWND ItemWindow() const { return m_combo ? m_combo : m_hwnd; }
    UINT CtlType() const { return m_combo ? ODT_COMBOBOX : ODT_LISTBOX; }
    void NotifyOwner(UINT code);

    int ClientHeight() const;
    int ClientWidth() const;
    int HeightOf(int index) const;
    CRect ItemRect(int index) const;
    int ItemAt(CPoint p, bool* outside) const;
    int VisibleCount() const;
    int LastTop() const;
    void EnsureVisible(int index);
    void SetTop(int top);
    void UpdateScrollBar();
    void FitIntegralHeight();
    int DefaultItemHeight();
    void MeasureFixed();
    void MeasureItem(int index);

    int AddItem(int index, LPARAM lParam, bool sorted);
    int DeleteItem(int index);
    void ResetItems();
    void SendDelete(int index);
    void Changed();

    void UserSelect(int index, bool shift, bool ctrl, bool notify);
    void KeyDownMove(UINT vk);
    void TypeAhead(unsigned char ch);
    void TrackMouse(CPoint p);
    void DroppedMove(CPoint p);
    void DroppedButtonDown(CPoint p);
    void DroppedButtonUp(CPoint p);
    void ButtonDown(UINT flags, CPoint p, bool dblClk);
    int FindItem(WPARAM start, LPARAM key, bool exact);

    void DrawItem(CDC& dc, int index, const CRect& r, HBRUSH background, bool enabled);

    // Messages.
    BOOL OnNcCreate(LPCREATESTRUCT cs);
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnStyleChanged(int type, STYLESTRUCT* style);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    UINT OnGetDlgCode();
    int OnMouseActivate(HWND topLevel, UINT hitTest, UINT message);
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(HWND capture);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelItemRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelItemRangeEx(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLen(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindString(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnItemFromPoint(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetAnchorIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAnchorIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCaretIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCaretIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHorizontalExtent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHorizontalExtent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitStorage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheckState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheckState(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsItemEnabled(WPARAM wParam, LPARAM lParam);
    LRESULT OnAttachCombo(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropped(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CListBoxModel m_model;
    int m_itemHeight = 0;
    int m_extent = 0;
    int m_scrollX = 0;
    bool m_focused = false;
    bool m_tracking = false;
    bool m_inFit = false;
    // The bars asked for at creation: an empty range hides a bar (and
    // takes its style away) until the items need it again.
    bool m_vscroll = false;
    bool m_hscroll = false;
    int m_wantedHeight = -1;   // the client height asked for, before whole rows
    int m_fittedHeight = -1;   // the height whole rows gave it
    HWND m_combo = nullptr;
    bool m_dropped = false;
    int m_hot = -1;
};

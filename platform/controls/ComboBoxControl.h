// Inside the controls only: the combo box's state behind the "ComboBox"
// class: the selection field or edit part, the drop button, and the
// drop-down list in a popup window of its own (a "ComboLBox" list box that
// holds the items). ComboBoxControl.cpp lays out, drops and closes the
// list and follows the keys, ComboBoxControlPaint.cpp draws,
// ComboBoxControlMessages.cpp holds the handlers.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/controls/ListBox.h"
#include "platform/window/MessageQueue.h"

class CComboControl : public CControlState {
public:
    using CControlState::CControlState;
    ~CComboControl() override = default;

private:
    static constexpr int kEdge = 2;      // the sunken field edge
    static constexpr int kInset = 1;     // between the edge and the text
    static constexpr int kMaxDropItems = 8;

    DWORD Kind() const { return Style() & 0x3; }
    bool HasEdit() const { return Kind() != CBS_DROPDOWNLIST; }
    bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const { return !OwnerDraw() || (Style() & CBS_HASSTRINGS); }

    LRESULT List(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return m_list ? SendMessage(m_list, message, wParam, lParam) : 0;
    }
    int CurSel() const { return static_cast<int>(List(LB_GETCURSEL)); }
    int Count() const { return static_cast<int>(List(LB_GETCOUNT)); }
    CString ItemText(int index) const;

    bool Create(const CREATESTRUCT* cs);
    int TextHeight();
    void MeasureField();
    void ApplyHeight();
    CRect ButtonRect() const;
    CRect FieldRect() const;
    // The field's window height for its item height.
    int FieldHeight() const { return m_fieldItemHeight + 2 * (kEdge + kInset); }
    void LayoutEdit();

    // The edit part shows text the combo box chose itself: its changes are
    // not the user's and raise no notification.
    void SetEditText(const CString& text, bool selectAll);
    void SyncEditToSelection();
    void SelectionFromEditText();

    void Drop();
    void CloseUp(bool accept, bool notifyEnd);
    bool HandleKey(UINT vk, bool alt);
    void MoveSelection(int to);
    void TypeAhead(unsigned char ch);
    void GainFocus();
    void LoseFocus();
    CString Text() const;
    void ButtonDown(CPoint point);

    // Messages.
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnWindowPosChanging(WINDOWPOS* pos);
    void OnWindowPosChanged(WINDOWPOS* pos);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnCancelMode();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    UINT OnGetDlgCode();
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    HBRUSH OnCtlColor(CDC* dc, HWND control, UINT type);
    // The edit part's notifications.
    void OnEditSetFocus();
    void OnEditKillFocus();
    void OnEditUpdate();
    void OnEditChange();
    LRESULT OnGetList(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnListPick(WPARAM wParam, LPARAM lParam);
    LRESULT OnListCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    // WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO: the edit part's.
    LRESULT OnEditMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLBText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLBTextLen(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindString(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHorizontalExtent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHorizontalExtent(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitStorage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEditSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetEditSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowDropDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedControlRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDroppedWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDroppedWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExtendedUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetExtendedUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    bool m_dropped = false;
    bool m_focused = false;
    bool m_settingEdit = false;
    bool m_extendedUI = false;
    bool m_inPos = false;
    int m_fieldItemHeight = 0;
    int m_totalHeight = 0;   // the field and the dropped list, as asked for
    int m_droppedWidth = 0;
};


// Inside the controls only: the edit control's state behind the "Edit"
// class. Text, caret and selection live in CEditText, the lines in
// CEditLayout; this object keeps the view of them (margins, formatting
// rectangle, scrolling, the caret's blink) and answers the window's
// messages through its map. EditControl.cpp edits and lays out,
// EditControlPaint.cpp draws, EditControlMessages.cpp holds the handlers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/controls/ControlPrivate.h"
#include "platform/controls/Edit.h"
#include "platform/controls/EditLayout.h"
#include "platform/controls/EditText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageBuffer.h"

class CEditControl : public CControlState {
public:
    explicit CEditControl(HWND hwnd);
    ~CEditControl() override;

private:
    static constexpr int kDefaultMargin = 1;

    // Style helpers.
    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool Wraps() const { return Multi() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    bool Password() const { return !Multi() && m_passwordChar != 0; }

    // Layout and geometry.
    void Relayout();
    // Relayout, keep the caret in view and show it again.
    void Reformat();
    CRect FormatRect() const;
    int LineHeightPx();
    int VisibleLines();
    int AlignOffset(int line);
    CPoint PointOf(int pos);
    int PosFromPoint(CPoint p);
    void ScrollToCaret();
    void UpdateScrollBars();
    void ClampScroll();
    void Scroll(bool vertical, UINT code, UINT pos);

    // Changes.
    // The cycle every change goes through: relayout, EN_UPDATE, show,
    // EN_CHANGE. Answers false when the window went away meanwhile.
    bool Changed();
    bool UserReplace(std::string_view with, CEditText::Undo undo, bool fitLimit);
    void Typed(unsigned char ch);
    void Backspace();
    void DeleteForward();
    void CopySel();
    void CutSel();
    void PasteClip();
    void ClearSel();
    void UndoEdit();
    void MoveCaret(int pos, bool extend);
    void KeyMove(UINT vk);
    void Refused();
    void SetFormatRect(const RECT* rect, bool redraw);
    bool ForwardToCombo(UINT vk);

    // Drawing.
    void DrawLine(CDC& dc, int line, int y, int baseX, bool showSel, COLORREF textColor);
    CRect CaretRect();
    void InvalidateCaret();
    void StartBlink();
    void StopBlink();

    // Messages.
    BOOL OnNcCreate(LPCREATESTRUCT cs);
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnStyleChanged(int type, STYLESTRUCT* style);
    void OnEnable(BOOL enable);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    UINT OnGetDlgCode();
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(HWND capture);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnContextMenu(HWND wnd, CPoint screen);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnScrollCaret(WPARAM wParam, LPARAM lParam);
    LRESULT OnReplaceSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetModify(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetModify(WPARAM wParam, LPARAM lParam);
    LRESULT OnCanUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnEmptyUndoBuffer(WPARAM wParam, LPARAM lParam);
    LRESULT OnLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLineCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFirstVisibleLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPasswordChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPasswordChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetReadOnly(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMargins(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMargins(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRectNP(WPARAM wParam, LPARAM lParam);
    LRESULT OnPosFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharFromPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CEditText m_t;
    CEditLayout m_layout;
    std::string m_display;   // the text as shown (password characters)
    CImageBuffer m_measureImage;
    std::unique_ptr<CDC> m_measureDC;
    int m_lineHeight = -1;

    int m_leftMargin = kDefaultMargin;
    int m_rightMargin = kDefaultMargin;
    bool m_customRect = false;
    CRect m_rect;           // formatting rectangle set by EM_SETRECT
    char m_passwordChar = 0;

    int m_scrollX = 0;      // pixels
    int m_firstLine = 0;    // multi-line
    int m_goalX = -1;       // up and down keep the column

    bool m_focused = false;
    bool m_caretOn = false;
    UINT_PTR m_blinkTimer = 0;
    bool m_tracking = false;
};

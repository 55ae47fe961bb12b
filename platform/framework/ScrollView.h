// A view larger than its window: the document's total size in logical
// units of a mapping mode, scrolled with the window's scroll bars (and the
// mouse wheel). OnPrepareDC sets the mapping mode and moves the origin by
// the scroll position, so OnDraw draws in document coordinates.
//
//   SetScrollSizes(MM_TEXT, CSize(800, 2000));   // in OnInitialUpdate
#pragma once

#include "platform/framework/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    CScrollView();

    // page and line default to a tenth and a hundredth of the total.
    static const CSize sizeDefault;
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    int GetMapMode() const { return m_nMapMode; }
    CSize GetTotalSize() const { return m_totalLog; }
    // The position in logical units, and in device pixels.
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point is at the top left (as far as the
    // total size allows).
    void ScrollToPosition(POINT point);
    // Fills what lies outside the document in the window.
    void FillOutsideRect(CDC* dc, CBrush* brush);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void UpdateBars();

    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

private:
    CSize ToDevice(SIZE logical) const;
    int ScrollLimit(int bar) const;
};

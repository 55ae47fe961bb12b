// The program's green tax bars (the step bar, the forms bar and the summary
// bar): tool bars whose whole face is the dark green tile, with their
// labels and titles drawn straight over it.
#pragma once

#include "kit/DIBitmap.h"
#include "platform/framework/ToolBar.h"

class CGreenBar : public CToolBar {
public:
    // A child's rectangle in the bar's client coordinates.
    CRect ChildRect(CWnd& child) const;

protected:
    // The base creation and the tile; -1 when either fails. The bar's
    // erase covers its children too, so that what they leave undrawn is
    // green and not the frame behind.
    int OnCreate(LPCREATESTRUCT cs);
    // The tile from the bar's top left over the client area, its rows
    // running extraRows pixels past the bottom.
    void TileBackground(CDC* dc, int extraRows = 0);
    // The same tile in a child's own context, lined up with the bar's, so
    // that a child repainted alone keeps the green under its text.
    void TileUnder(CDC* dc, CWnd& child);

    BOOL OnEraseBkgnd(CDC* dc);
    // The green erase is the bar's whole face: the tool bar's own painting
    // of its placeholder button would grey it over.
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    CDIBitmap m_bmpBack;
};

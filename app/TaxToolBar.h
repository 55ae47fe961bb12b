// The main tool bar: a row of large picture buttons for the commands used
// most, on the background tile with two etched separators between the
// groups. The buttons send their ids as commands through the frame.
#pragma once

#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/framework/ToolBar.h"

// A tool-bar button: Tab and Enter go to the bar (a focus move, a "go
// back") and never press the button.
class CTaxToolBarButton : public CDIBButton {
public:
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);

protected:
    DECLARE_MESSAGE_MAP()
};

// One button of the bar: its command, its picture and the gap after it.
struct TaxToolButtonDef {
    UINT id;
    const char* bitmap;
    int gapAfter;
};
inline constexpr int kTaxToolButtonCount = 13;
extern const TaxToolButtonDef kTaxToolButtons[kTaxToolButtonCount];

// Where each button goes for buttons of the given widths: from x = 5 at
// y = 5, each after the previous one's right edge and its gap.
void TaxToolBarPositions(const int* widths, int* lefts);

class CTaxToolBar : public CToolBar {
public:
    CTaxToolBarButton& Button(int index) { return m_buttons[index]; }

    // The tile over the area and the two separators beside the buttons.
    void DrawBackground(CDC* dc, const CRect& client);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
    void OnUpdateGoBack(CCmdUI* cmdUI);
    void OnUpdateGoForward(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint(int index);

    CDIBitmap m_bmpTile;
    CTaxToolBarButton m_buttons[kTaxToolButtonCount];
};

// Inside the controls only: the window of one open popup menu, its items
// laid out and drawn in the menu font. The tracking loop (PopupMenu.cpp)
// makes one per open level, finds items under the pointer and moves the
// highlight.
#pragma once

#include <vector>

#include "platform/controls/Menu.h"
#include "platform/window/CWnd.h"

class CMenuPopupWnd : public CWnd {
    DECLARE_DYNAMIC(CMenuPopupWnd)

public:
    // Between the window's edge and its items.
    static constexpr int kBorder = 3;

    explicit CMenuPopupWnd(CMenu* menu);
    // The size of the popup of menu.
    static CSize SizeFor(const CMenu& menu);

    BOOL CreatePopup(HWND owner, CPoint topLeft);
    CSize Size() const { return m_layout.size; }
    // The item under a screen point; -1 off the items and on separators.
    int ItemAt(POINT screen) const;
    CRect ItemScreenRect(int item) const;
    int Hot() const { return m_hot; }
    void SetHot(int item);

    CMenu* m_menu;

protected:
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    struct Layout {
        CSize size;
        std::vector<CRect> items;  // client coordinates
        int labelLeft = 0;
        int shortcutRight = 0;
    };
    static Layout LayoutOf(const CMenu& menu);
    void DrawItem(CDC& dc, int i);

    Layout m_layout;
    int m_hot = -1;
};

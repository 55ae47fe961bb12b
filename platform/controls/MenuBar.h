// The frame's menu bar: a child window along the top of the frame that
// shows the top-level items of a menu and drops their submenus (the
// tracking and its notifications are PopupMenu.h's; the frame is the owner
// that gets WM_INITMENUPOPUP, WM_MENUSELECT and the posted WM_COMMAND).
// The frame places the bar (CalcHeight tells how tall it must be) and
// passes keys on from its PreTranslateMessage through TranslateMenuKey:
// Alt pressed and released alone, or F10, lights the first item for the
// arrow keys; Alt with a mnemonic letter drops that item's menu.
#pragma once

#include <vector>

#include "platform/controls/Menu.h"
#include "platform/controls/PopupMenu.h"
#include "platform/window/CWnd.h"

constexpr UINT AFX_IDW_MENUBAR = 0xE830;

class CMenuBar : public CWnd, public IMenuBarHost {
    DECLARE_DYNAMIC(CMenuBar)

public:
    CMenuBar();
    ~CMenuBar() override;

    // A visible child of frame across the top of its client area; the menu
    // stays the caller's and must outlive the bar or be replaced first.
    BOOL Create(CWnd* frame, CMenu* menu, UINT id = AFX_IDW_MENUBAR);
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_menu; }
    // Redraws after items were changed.
    void DrawMenuBar();
    // The height the items need at a width; they wrap onto more rows.
    int CalcHeight(int width) const;

    // TRUE when the key message was the menu's (and is then taken).
    BOOL TranslateMenuKey(const MSG* msg);
    // The keyboard's way in: ch 0 lights the first item, a letter drops
    // the menu it is the mnemonic of.
    void KeyMenu(char ch);

    // The menu bar's side of tracking.
    CMenu* BarMenu() const override { return m_menu; }
    HWND BarWindow() const override { return m_hWnd; }
    int BarItemAtScreen(POINT screen) const override;
    CRect BarItemScreenRect(int item) const override;
    void ShowBarState(int hot, bool open) override;

    // The item rectangles in client coordinates (for the frame's layout
    // and for tests).
    const std::vector<CRect>& ItemRects() const { return m_items; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CRect> Layout(int width) const;
    void Relayout();
    void Unregister();

    CMenu* m_menu = nullptr;
    HWND m_frame = nullptr;
    std::vector<CRect> m_items;
    int m_hot = -1;
    bool m_open = false;
    bool m_altAlone = false;
};

// The menu shown by the menu bar of a frame window; null when it has none.
CMenu* GetWindowMenu(HWND frame);
CMenuBar* GetMenuBar(HWND frame);

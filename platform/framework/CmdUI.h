// Update handlers: a CCmdUI stands for one user-interface item of a
// command (a menu item, or a child window of a bar) while the handlers
// routed for that command decide whether it is enabled, checked, or what
// it reads.
//
//   void CMyView::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(HasSelection()); }
//   ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
//
// Menus are updated when their popup opens (WM_INITMENUPOPUP reaches the
// frame); bar children on idle. An item whose command has no update
// handler is enabled when some target on the route has a command handler
// for it, and greyed otherwise.
#pragma once

#include "platform/base/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // the item's position in m_pMenu
    UINT m_nIndexMax = 0;       // the menu's item count (handlers that add items raise it)
    CMenu* m_pMenu = nullptr;   // the menu of a menu item
    CMenu* m_pSubMenu = nullptr;  // the popup an item opens, when it opens one
    CWnd* m_pOther = nullptr;   // the window of a bar item

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (buttons only).
    virtual void SetCheck(int check = 1);
    // A radio dot in menus; a check for buttons.
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);
    // The handler did not decide: the search goes on to the next target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through target; with disableIfNoHandler an item
    // that no handler updated is enabled exactly when target routes a
    // command handler for it (also answered by extraTarget, when given).
    // TRUE when a handler updated the item.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler, CCmdTarget* extraTarget = nullptr);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Only records what the handlers ask: whether a command may run now.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override
    {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check = 1) override { m_nCheck = check; }
    void SetRadio(BOOL on = TRUE) override { m_nCheck = on ? 1 : 0; }
    void SetText(const char*) override {}

    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};

// Whether a command is enabled for target right now (its update handlers
// asked; TRUE when none decides).
BOOL IsCommandEnabled(CCmdTarget* target, UINT id);

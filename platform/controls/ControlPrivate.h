// Inside the controls only: the messages the controls send each other (a
// combo box and its edit part and drop-down list) and the state every
// class procedure keeps. Numbers lie in a range the program does not use.
#pragma once

#include "platform/base/Types.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"
#include "platform/window/WindowTree.h"

// Edit part to combo box: a key the combo box may take (wParam the key);
// answers TRUE when it did.
constexpr UINT CBX_EDITKEY = 0x0390;
// Combo box to its list: the list belongs to this combo box (wParam).
constexpr UINT LBX_ATTACHCOMBO = 0x0395;
// List to its combo box: the user chose an item (wParam the index) by
// clicking it, which closes the list; lParam 1 when the click ended there.
constexpr UINT CBX_LISTPICK = 0x0396;
// List to its combo box: a click outside the list closed it.
constexpr UINT CBX_LISTCANCEL = 0x0397;
// Combo box to its list: shown (wParam TRUE) or hidden; while shown the
// list follows the mouse and holds the capture.
constexpr UINT LBX_DROPPED = 0x0398;
// Answers the combo box's list window.
constexpr UINT CBX_GETLIST = 0x0399;

// The common part of a control's per-window state.
class CControlState : public CControlWindow {
public:
    using CControlWindow::CControlWindow;

    DWORD Style() const;
    UINT Id() const;
    bool Enabled() const;
    CFont* Font() const;
    // The height of a line of text in the control's font, at least 1.
    int FontLineHeight() const;
    CFont* SetFontHandle(CFont* font) { CFont* old = m_font; m_font = font; return old; }
    CFont* FontHandle() const { return m_font; }
    // WM_COMMAND with the control's id, the code and its handle, to the
    // parent (the owner for a top-level control).
    void Notify(UINT code) const;

protected:
    // WM_GETFONT: the font WM_SETFONT gave, null for the default.
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CFont* m_font = nullptr;
};

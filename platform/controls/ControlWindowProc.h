// The class procedure every control shares, and the object it answers
// through: the control's state, made when its window is and kept in the
// window's extra slot, with a message map of its own (MessageMap.h). What
// no entry of the map answers gets the window layer's default processing.
#pragma once

#include <memory>

#include "platform/window/CmdTarget.h"
#include "platform/window/MessageMap.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

class CControlWindow : public CWindowExtra, public CCmdTarget {
public:
    explicit CControlWindow(HWND hwnd) : m_hwnd(hwnd) {}

    // A message through the map: plain messages to their handlers,
    // WM_COMMAND from the control's own parts to its command handlers
    // (ON_CONTROL). FALSE when no entry answered.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    // The default processing of the message being handled.
    LRESULT Default() const;
    // The message being handled, as it came, sent on to another window
    // (0 without one).
    LRESULT ForwardTo(HWND window) const;

    HWND m_hwnd;
};

template <class Control>
LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowExtra(hwnd, std::make_unique<Control>(hwnd));
    LRESULT result = 0;
    if (auto* control = GetWindowExtraAs<Control>(hwnd); control && control->OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class procedure every control shares: the control's state is made
// when its window is and lives in the window's extra slot.
#pragma once

#include <memory>

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

template <class Control>
LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowExtra(hwnd, std::make_unique<Control>(hwnd));
    auto* control = GetWindowExtraAs<Control>(hwnd);
    if (!control)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return control->Handle(message, wParam, lParam);
}

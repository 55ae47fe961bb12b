/*
 * Brings a top-level's node up to date with what its toolkit window reports and sends the matching
 * messages. Size and show-state reports that repeat the stored state stop early, so an echo of a
 * change already made here causes no second round of messages.
 */
#include "platform/window/HostEvents.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowSystem.h"

void HostGeometryChanged(HWND topLevel, const CRect& screenRect)
{
    WindowNode* node = NodeOf(topLevel);
    if (!node || node->parent || node->rect == screenRect)
        return;
    SetWindowPos(topLevel, nullptr, screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostCloseRequested(HWND topLevel)
{
    // A disabled top-level, such as the owner of a modal dialog, ignores its close box.
    if (IsWindow(topLevel) && IsWindowEnabled(topLevel))
        SendMessage(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void HostActivated(HWND topLevel, bool byClick)
{
    ActivateTopLevel(topLevel, byClick ? WA_CLICKACTIVE : WA_ACTIVE);
}

void HostApplicationDeactivated()
{
    DeactivateApplication();
}

void HostShowStateChanged(HWND topLevel, int showCmd)
{
    WindowNode* node = NodeOf(topLevel);
    if (!node || !node->top)
        return;
    const bool maximized = showCmd == SW_SHOWMAXIMIZED;
    const bool minimized = showCmd == SW_SHOWMINIMIZED;
    if (node->top->maximized == maximized && node->top->minimized == minimized)
        return;
    // Stored before WM_SIZE goes out, so its handler already reads the new state from the node.
    node->top->maximized = maximized;
    node->top->minimized = minimized;
    const UINT kind = maximized ? SIZE_MAXIMIZED : minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
    SendMessage(topLevel, WM_SIZE, kind, MAKELPARAM(node->client.Width(), node->client.Height()));
}

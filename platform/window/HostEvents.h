// Inside the window layer only: what a top-level's toolkit window reports,
// turned into the messages Windows sends for it. The Qt host and the test
// input both come through here.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

// The user moved or sized the toolkit window (screen rectangle of ours).
void HostGeometryChanged(HWND topLevel, const CRect& screenRect);
// The close box: WM_SYSCOMMAND with SC_CLOSE.
void HostCloseRequested(HWND topLevel);
// The toolkit window became the active one / the application lost it.
void HostActivated(HWND topLevel, bool byClick);
void HostApplicationDeactivated();
// The toolkit window was minimized, maximized or restored by the user.
void HostShowStateChanged(HWND topLevel, int showCmd);

// Inside the window layer only: what the window layer needs from the
// display toolkit. The Qt backend (platform/qt/) gives real windows; the
// headless one, used by tests, gives none and never waits.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Handle.h"

// The toolkit window that shows one top-level window of ours.
class IWindowHost {
public:
    virtual ~IWindowHost() = default;
    // Screen rectangle of our window (the toolkit's decoration lies outside).
    virtual void SetGeometry(const CRect& screenRect) = 0;
    // showCmd is SW_HIDE, SW_SHOW, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, ...
    virtual void Show(int showCmd, bool activate) = 0;
    virtual void SetTitle(const CString& text) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The backing image changed inside rect (window coordinates); its size
    // may have changed too.
    virtual void ImageChanged(const CRect& rect) = 0;
    virtual void SetCursorShape(HCURSOR cursor) = 0;
    virtual void GrabMouse(bool grab) = 0;
    virtual void Activate() = 0;
};

class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;
    virtual bool IsHeadless() const = 0;
    // Null when the backend has no windows to offer.
    virtual std::unique_ptr<IWindowHost> CreateHost(HWND topLevel, CImageBuffer* image, DWORD style,
                                                    DWORD exStyle, HWND owner) = 0;
    // Handles toolkit events, waiting up to timeoutMs (-1: until one comes)
    // when there are none. Answers false when waiting can never end (no
    // toolkit, nothing scheduled).
    virtual bool WaitForEvents(int timeoutMs) = 0;
    // Handles the toolkit events already waiting, without waiting.
    virtual void ProcessPendingEvents() = 0;
    // Ends a WaitForEvents early (something was posted).
    virtual void Wake() = 0;
    virtual CRect ScreenRect() = 0;
    virtual CRect WorkArea() = 0;
    virtual void Beep() = 0;
    // The shape shown for the whole program while the wait cursor is on
    // (null ends it).
    virtual void SetOverrideCursor(HCURSOR cursor) = 0;
    virtual void CursorChanged(HCURSOR cursor) = 0;
};

// The backend in use: headless while CTestInput says so, else Qt.
IPlatformBackend& Backend();
void SetHeadlessBackend(bool headless);
bool IsHeadlessBackend();
// In platform/qt/.
IPlatformBackend* QtBackend();
IPlatformBackend* HeadlessBackend();

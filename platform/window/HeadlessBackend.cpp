// The backend of tests: no toolkit windows, a fixed screen, and waiting
// that never blocks.
#include "platform/window/Backend.h"

namespace {

class CHeadlessBackend : public IPlatformBackend {
public:
    bool IsHeadless() const override { return true; }
    // Callers must cope with a null host, as GrabFor does by testing the pointer.
    std::unique_ptr<IWindowHost> CreateHost(HWND, CImageBuffer*, DWORD, DWORD, HWND) override { return nullptr; }
    bool WaitForEvents(int) override { return false; }
    void ProcessPendingEvents() override {}
    void Wake() override {}
    CRect ScreenRect() override { return CRect(0, 0, 1024, 768); }
    // 28 pixels shorter than the screen at the bottom, so the two rectangles can be told apart.
    CRect WorkArea() override { return CRect(0, 0, 1024, 740); }
    void Beep() override {}
    void SetOverrideCursor(HCURSOR) override {}
    void CursorChanged(HCURSOR) override {}
};

bool g_headless = false;

}  // namespace

IPlatformBackend* HeadlessBackend()
{
    // Made on first use and not deleted, so the reference from Backend() stays valid until the
    // process ends.
    static auto* backend = new CHeadlessBackend;
    return backend;
}

void SetHeadlessBackend(bool headless)
{
    g_headless = headless;
}

bool IsHeadlessBackend()
{
    return g_headless;
}

IPlatformBackend& Backend()
{
    // The flag is read on each call, so a switch shows at the next Backend() call, not in a
    // reference kept from before.
    return g_headless ? *HeadlessBackend() : *QtBackend();
}

// Inside the window layer only: the state behind the window functions.
// One instance, on the user-interface thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Backend.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowTree.h"

class CWnd;
struct WindowClass;

struct ScrollBarData {
    int min = 0;
    int max = 100;
    int page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
    UINT disabledArrows = 0;   // ESB_ flags
    int pressedPart = 0;       // ScrollPart while the mouse holds it
};

struct TopLevelData {
    CImageBuffer image;
    std::unique_ptr<IWindowHost> host;
    CRect dirty;               // window coordinates, not yet shown
    bool maximized = false;
    bool minimized = false;
    CRect restoreRect;       // while maximized
    bool redrawOff = false;  // WS_VISIBLE taken away by WM_SETREDRAW, not by hiding
};

struct WindowNode {
    enum class State { Creating, Alive, Destroying, Dead };

    HWND hwnd = nullptr;
    uint32_t slot = 0;
    State state = State::Creating;
    int dispatchDepth = 0;

    CWnd* wnd = nullptr;                    // the object messages go to
    std::unique_ptr<CWnd> standIn;          // made by FromHandle for windows without one
    std::vector<std::unique_ptr<CWnd>> retiredStandIns;
    CWnd* pendingPostNcDestroy = nullptr;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;                 // class procedure; null is DefWindowProc

    WindowNode* parent = nullptr;           // WS_CHILD windows only
    HWND owner = nullptr;                   // other windows
    WindowNode* firstChild = nullptr;
    WindowNode* lastChild = nullptr;
    WindowNode* next = nullptr;
    WindowNode* prev = nullptr;

    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HMENU menu = nullptr;
    CString text;
    LONG_PTR userData = 0;
    std::unique_ptr<CWindowExtra> extra;

    CRect rect;        // parent client coordinates (screen for top-levels)
    CRect client;      // client area in window coordinates

    CRgn update;       // client coordinates
    bool updateErase = false;
    bool ncDirty = false;
    bool internalPaint = false;
    bool inBeginPaint = false;

    ScrollBarData bars[2];  // SB_HORZ, SB_VERT

    std::unique_ptr<TopLevelData> top;

    bool IsChild() const { return parent != nullptr; }
    bool IsAlive() const { return state == State::Creating || state == State::Alive || state == State::Destroying; }
};

// An input event waiting in the queue; it is addressed when it comes up.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, Char, MouseMove, ButtonDown, ButtonUp, Wheel };
    Kind kind = Kind::MouseMove;
    UINT vk = 0;
    UINT scan = 0;
    bool extended = false;
    bool autoRepeat = false;
    std::string chars;          // characters a key-down types (Windows-1252)
    int button = 0;             // 0 left, 1 right, 2 middle
    bool toolkitDoubleClick = false;
    POINT screen{};
    int wheelDelta = 0;
    HWND topLevel = nullptr;    // the toolkit window it arrived in, if any
    DWORD time = 0;
};

struct PostedMessage {
    MSG msg;
};

struct TimerEntry {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    uint64_t due = 0;
    TIMERPROC proc = nullptr;
    std::function<void()> system;   // window-layer timers
    bool removed = false;
};

class WindowSystem {
public:
    static WindowSystem& Get();

    // Alive windows only (Creating, Alive, Destroying).
    WindowNode* Lookup(HWND hwnd) const;
    // Also windows already destroyed whose slot is not yet free.
    WindowNode* LookupAny(HWND hwnd) const;
    WindowNode* NewNode();
    // Frees the slot now when no handler runs on the window, else later.
    void ReleaseNode(WindowNode* node);
    void FinishDispatch(WindowNode* node);

    // Top-level windows, topmost first.
    std::vector<WindowNode*> topLevels;
    void RaiseTopLevel(WindowNode* node);

    HWND focus = nullptr;
    bool focusAnnounced = false;
    HWND capture = nullptr;
    HWND active = nullptr;
    HWND mainWindow = nullptr;
    bool appActive = false;

    std::deque<PostedMessage> posted;
    std::deque<InputEvent> input;
    bool quitPosted = false;
    int quitCode = 0;
    int pendingPaints = 0;      // windows that may need WM_PAINT or WM_NCPAINT

    std::vector<TimerEntry> timers;
    UINT_PTR nextThreadTimerId = 0x7F00;
    UINT_PTR nextSystemTimerId = 1;

    // Keyboard and mouse state as of the message being handled, and as of
    // the newest input.
    BYTE keyState[256] = {};
    BYTE asyncKeyState[256] = {};
    POINT cursorPos{};
    DWORD messageTime = 0;
    POINT messagePos{};

    // The last key-down taken from the queue, for TranslateMessage.
    MSG lastKeyDown{};
    std::string lastKeyChars;
    bool lastKeyValid = false;

    // Double clicks.
    HWND lastClickWindow = nullptr;
    int lastClickButton = -1;
    DWORD lastClickTime = 0;
    POINT lastClickPos{};

    // Scroll-bar tracking in progress (the window and bar), if any.
    HWND scrollTrackWindow = nullptr;
    int scrollTrackBar = -1;

    std::vector<MSG> dispatchStack;
    int modalDepth = 0;

    void Reset();

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<WindowNode> node;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

// Keeps a node from being freed while one of its handlers runs.
class DispatchGuard {
public:
    explicit DispatchGuard(WindowNode* node) : m_node(node) { ++m_node->dispatchDepth; }
    ~DispatchGuard() { WindowSystem::Get().FinishDispatch(m_node); }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    WindowNode* m_node;
};

inline WindowNode* NodeOf(HWND hwnd) { return WindowSystem::Get().Lookup(hwnd); }

// Geometry helpers (WindowPos.cpp).
// Origin of the node's window rectangle in its top-level's image.
CPoint WindowOriginInImage(const WindowNode* node);
// Origin of the node's window rectangle in screen coordinates.
CPoint WindowOriginOnScreen(const WindowNode* node);
WindowNode* TopLevelOf(WindowNode* node);
// WS_VISIBLE on the node and every parent.
bool NodeVisible(const WindowNode* node);
// Recomputes the client rectangle (WM_NCCALCSIZE); answers whether it changed.
bool RecalcClient(WindowNode* node);
// The non-client parts of a window, in window coordinates.
struct NonClientLayout {
    CRect inner;       // inside border and edge
    CRect vscroll;     // empty when not shown
    CRect hscroll;
    CRect sizeBox;
    int border = 0;    // outer border width
    int edge = 0;      // client edge width
};
NonClientLayout ComputeNonClient(const WindowNode* node, const CRect& windowRect);

// Painting helpers (Paint.cpp).
void InvalidateNode(WindowNode* node, const CRgn& clientRegion, bool erase, bool children);
void InvalidateWindowArea(WindowNode* node);   // whole window and frame, erasing
void InvalidateParentArea(WindowNode* node, const CRect& rectInParent);
void MarkNcDirty(WindowNode* node);
void NotifyImageChanged(WindowNode* node, const CRect& rectInImage);
void FlushImageChanges();
WindowNode* FindWindowToPaint();
bool AnyPaintPending();
extern int g_beginPaintCount;
void ResizeBackingImage(WindowNode* top);
// within, in image pixels, bounds the region further.
CRgn VisibleRegion(const WindowNode* node, bool clientOnly, bool excludeChildren, const CRect* within = nullptr);
// Points a DC at a window's part of its backing image, clipped to what is
// visible (and to clipToClient, in client coordinates); the DC must be
// unregistered when done.
void PrepareWindowDC(CDC& dc, WindowNode* node, bool clientArea, const CRgn* clipToClient);
void UnregisterWindowDC(CDC* dc);
void DetachDCsOf(WindowNode* top);
CImageBuffer& NowhereImage();
bool BeginPaintOn(WindowNode* node, CDC& dc, struct PAINTSTRUCT* ps);
void EndPaintOn(HWND hwnd, CDC* dc);

// Creation and destruction helpers (WindowTree.cpp).
HWND CreateWindowObject(const CREATESTRUCT& cs, CWnd* object);
void UnlinkNode(WindowNode* node);

// Focus and activation (Focus.cpp).
void ActivateTopLevel(HWND hwnd, UINT how);
void DeactivateApplication();
void ForgetFocusAndCaptureIn(WindowNode* node);
bool FocusIsBeingSetWithin(HWND topLevel);

// Timers (Timers.cpp).
void KillTimersOf(HWND hwnd);
// The next due time of any timer, or UINT64_MAX.
uint64_t NextTimerDue();
// Runs due system timers; fills msg with the first due window timer.
bool TakeDueTimer(MSG* msg, bool remove);

// The window the mouse talks to at a screen point, without capture.
HWND RouteMouseTarget(HWND topLevelHint, POINT screenPoint);

// Input (Input.cpp).
void QueueInput(InputEvent event);
// Turns the front input event into a message; false when it produced none
// (it was consumed by scroll-bar tracking or had no target).
bool TakeInput(MSG* msg);
void ResetInputState();

// Scroll bars (ScrollBars.cpp).
void DrawWindowScrollBars(WindowNode* node);
void StartScrollBarTracking(WindowNode* node, int hitTest, POINT screenPoint);
bool ScrollBarTrackingMouse(const InputEvent& event);
void StopScrollBarTracking();

// Cursor (Cursor.cpp).
void ApplyCursorToHosts();
void ResetCursorState();

// The window procedure of a node: its object's WindowProc, else its class
// procedure, else DefWindowProc.
LRESULT DispatchToNode(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallClassProc(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam);

// Sound (Sound.cpp) and the test hooks (TestInput.cpp).
void RecordBeep(DWORD frequency, DWORD duration, UINT type, bool isMessageBeep);
bool RunModalWaitHook();

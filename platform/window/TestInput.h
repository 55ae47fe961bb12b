// Driving the window layer from tests, without a display: input that
// produces the same message sequences as real typing and mouse use, running
// the queue until nothing is left, and a virtual clock that fires timers.
//
//   CTestInput::Begin();                  // in each test's set-up
//   CMyWnd w; w.CreateEx(...);
//   CTestInput::Click(w, CPoint(5, 5));
//   CTestInput::TypeText("12/31");
//   CTestInput::PumpUntilIdle();
//   CTestInput::AdvanceTime(100);         // fires the timers due by then
//
// Keys go to the focus window as they come out of the queue; mouse input
// is given at a point of a window's client area and goes where the real
// mouse would (the capture, else the window under the point).
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"

class CTestInput {
public:
    static constexpr UINT kShift = 1;
    static constexpr UINT kCtrl = 2;
    static constexpr UINT kAlt = 4;

    // On the virtual clock, with everything of an earlier test gone;
    // headless (no toolkit windows) unless asked for real ones.
    static void Begin(bool toolkitWindows = false);
    // Destroys every window and forgets queued messages and input, timers,
    // focus, capture, key states, beeps, hooks.
    static void Reset();

    static void KeyDown(UINT vk, bool autoRepeat = false);
    static void KeyUp(UINT vk);
    // The modifiers go down, the key down and up, the modifiers up.
    static void PressKey(UINT vk, UINT modifiers = 0);
    // Each character with its key, Shift as needed; characters without a
    // key on the US keyboard arrive as WM_CHAR alone.
    static void TypeText(const CString& text);
    static void TypeChar(unsigned char ch);

    // button: 0 left, 1 right, 2 middle.
    static void MouseMove(HWND hwnd, CPoint client);
    static void MouseDown(HWND hwnd, CPoint client, int button = 0);
    static void MouseUp(HWND hwnd, CPoint client, int button = 0);
    static void Click(HWND hwnd, CPoint client, int button = 0);
    static void DoubleClick(HWND hwnd, CPoint client);
    static void Wheel(HWND hwnd, CPoint client, int delta);
    // The same at a screen point.
    static void MouseMoveScreen(CPoint screen);
    static void MouseDownScreen(CPoint screen, int button = 0);
    static void MouseUpScreen(CPoint screen, int button = 0);

    // Dispatches everything waiting (posted messages, input, painting,
    // timers due now), then the idle processing, until nothing is left.
    static void PumpUntilIdle();
    // Moves the virtual clock on by ms, stopping at each timer's due time
    // to fire it, pumping in between.
    static void AdvanceTime(DWORD ms);

    // What the user does to top-level windows.
    static void Activate(HWND topLevel);
    static void DeactivateApp();
    static void CloseBox(HWND topLevel);
    static void UserResize(HWND topLevel, int width, int height);

    struct BeepRecord {
        DWORD frequency = 0;
        DWORD duration = 0;
        UINT type = 0;
        bool messageBeep = false;
    };
    // The beeps since the last call.
    static std::vector<BeepRecord> TakeBeeps();

    // Whether PumpUntilIdle met WM_QUIT (and its exit code).
    static bool QuitSeen(int* exitCode = nullptr);

    // Called when a message loop (a modal one, say) would wait for input
    // that cannot come: the hook may inject input, advance the clock or end
    // the loop, and answers false to give up (the loop then ends by WM_QUIT).
    static void SetWaitHook(std::function<bool()> hook);
};

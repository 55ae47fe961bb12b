// Tests' access to the toolkit windows of our top-level windows: events as
// the toolkit delivers them when a person types or clicks, and what the
// toolkit window shows. No toolkit types appear here; the backend
// (platform/qt) answers these calls.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"

namespace QtHostProbe {

// Toolkit key numbers: letters and digits are their upper-case ASCII codes.
constexpr int kKeyEscape = 0x01000000;
constexpr int kKeyTab = 0x01000001;
constexpr int kKeyBacktab = 0x01000002;
constexpr int kKeyBackspace = 0x01000003;
constexpr int kKeyReturn = 0x01000004;
constexpr int kKeyLeft = 0x01000012;
constexpr int kKeyShift = 0x01000020;
constexpr int kKeyControl = 0x01000021;
constexpr int kKeyAlt = 0x01000023;
constexpr int kKeyF2 = 0x01000031;
constexpr int kKeyEuro = 0x20AC;

constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAlt = 4;

enum class Mouse { Press, Release, DoubleClick, Move };

bool HasHost(HWND topLevel);
bool HostVisible(HWND topLevel);
CRect HostGeometry(HWND topLevel);
CString HostTitle(HWND topLevel);
// The colour the toolkit window shows at a point (window coordinates).
COLORREF HostPixel(HWND topLevel, int x, int y);

void SendKey(HWND topLevel, int key, bool press, unsigned modifiers, const char* utf8Text, bool autoRepeat = false);
// button: 0 left, 1 right, 2 middle.
void SendMouse(HWND topLevel, CPoint windowPoint, Mouse kind, int button = 0, unsigned modifiers = 0);
void SendWheel(HWND topLevel, CPoint windowPoint, int delta);
void SendClose(HWND topLevel);
void ResizeHost(HWND topLevel, int width, int height);
void ProcessEvents();

}  // namespace QtHostProbe

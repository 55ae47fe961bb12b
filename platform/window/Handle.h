// Opaque handles of the window layer. A window handle is a slot number and
// a generation packed into a pointer-sized value; it is never dereferenced,
// and a handle whose window is gone stays "not a window" for good.
#pragma once

#include <cstdint>

#include "platform/base/Library.h"
#include "platform/base/Types.h"

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
// HINSTANCE and HMODULE are the library handles of platform/base.
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HACCEL__;
using HACCEL = HACCEL__*;
using ATOM = WORD;

// Pointer spellings the window functions use.
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPINT = int*;
using LPVOID = void*;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Numbered resources travel as names whose value is below 0x10000.
inline LPCTSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(id & 0xFFFF)); }
inline bool IS_INTRESOURCE(LPCTSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
inline UINT RESOURCE_ID(LPCTSTR name) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(name) & 0xFFFF); }

// Handles in message parameters.
inline LPARAM HandleToLParam(HWND h) { return reinterpret_cast<LPARAM>(h); }
inline HWND LParamToHandle(LPARAM l) { return reinterpret_cast<HWND>(l); }
inline HWND WParamToHandle(WPARAM w) { return reinterpret_cast<HWND>(w); }

// Shared libraries loaded by path, with handles counted the way callers of
// the Windows calls expect.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct HMODULE__;
// Opaque and never reused: a freed handle is recognised as stale. Live
// handles are never below 32.
using HMODULE = HMODULE__*;
using HINSTANCE = HMODULE;
using FARPROC = void*;

// Loads the library (RTLD_NOW | RTLD_LOCAL) or takes one more reference to
// it when it is loaded already. A path whose file is missing is looked up
// again without regard to letter case in its folder; a bare name is looked
// for in the program folder only, never on the system's search path.
// nullptr on failure; GetLibraryError then tells why.
HMODULE LoadLibrary(const CString& path);
// The handle of a library already loaded by LoadLibrary, WITHOUT taking a
// reference; nullptr when it is not loaded. A caller that keeps the handle
// takes its own reference with LoadLibrary.
HMODULE GetModuleHandle(const CString& path);
// nullptr when the handle is stale or the library has no such export.
FARPROC GetProcAddress(HMODULE module, const char* name);
// Drops one reference; the library is unloaded with its last. FALSE for a
// null or stale handle.
BOOL FreeLibrary(HMODULE module);
// The path the library was loaded from; for nullptr the program's own file.
// Empty for a stale handle.
CString GetModuleFileName(HMODULE module);
// The text of the last failure of the calls above, for messages.
CString GetLibraryError();

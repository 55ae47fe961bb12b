/*
 * Packs a cursor into a handle as a plain number and keeps the current shape and the wait count in
 * file-level variables. The low 16 bits carry the id and a tag above bit 31 tells standard shapes
 * from resources, so no cursor object is allocated or freed. SetCursor reports shape changes to
 * the backend, while the wait cursor is a separate override that leaves the current shape
 * untouched.
 */
#include "platform/window/Cursor.h"

#include <cstdlib>

#include "platform/gdi/Resources.h"
#include "platform/window/Backend.h"
#include "platform/window/WindowSystem.h"

namespace {

constexpr uint64_t kStandardTag = 1ull << 32;
constexpr uint64_t kResourceTag = 2ull << 32;

constexpr UINT kStandardIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                 32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

HCURSOR Make(uint64_t tag, UINT id)
{
    // IDC_ARROW, 32512 or 0x7F00, becomes 0x100007F00. The tag needs pointers wider than 32 bits.
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(tag | id));
}

bool IsStandardId(UINT id)
{
    for (UINT s : kStandardIds) {
        if (s == id)
            return true;
    }
    return false;
}

HCURSOR g_current = nullptr;
int g_waitCount = 0;
int g_showCount = 0;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name)
{
    if (!name)
        return nullptr;
    UINT id = 0;
    if (IS_INTRESOURCE(name)) {
        id = RESOURCE_ID(name);
    } else if (name[0] == '#') {
        id = static_cast<UINT>(std::strtoul(name + 1, nullptr, 10));
    } else {
        return nullptr;
    }
    // With an instance given, even a standard number is looked up among the program's resources;
    // without one, a number that is not standard is too.
    if (!instance && IsStandardId(id))
        return Make(kStandardTag, id);
    return LoadResourceCursor(id);
}

HCURSOR LoadResourceCursor(UINT id)
{
    if (!FindCursorResource(id))
        return nullptr;
    return Make(kResourceTag, id);
}

UINT GetCursorId(HCURSOR cursor)
{
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(cursor) & 0xFFFFu);
}

bool IsStandardCursor(HCURSOR cursor)
{
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cursor)) & ~0xFFFFull) == kStandardTag;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_current;
    if (cursor != g_current) {
        g_current = cursor;
        Backend().CursorChanged(cursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return g_current;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = WindowSystem::Get().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    WindowSystem::Get().cursorPos = POINT{x, y};
    return TRUE;
}

int ShowCursor(BOOL show)
{
    g_showCount += show ? 1 : -1;
    return g_showCount;
}

void DoWaitCursor(int code)
{
    if (code > 0) {
        // Nested begins only count: two begins and two ends set the override once and lift it
        // once. An end without a begin leaves the count at 0.
        if (++g_waitCount == 1)
            Backend().SetOverrideCursor(LoadCursor(nullptr, IDC_WAIT));
    } else if (code < 0) {
        if (g_waitCount > 0 && --g_waitCount == 0)
            Backend().SetOverrideCursor(nullptr);
    } else if (g_waitCount > 0) {
        Backend().SetOverrideCursor(LoadCursor(nullptr, IDC_WAIT));
    }
}

int WaitCursorCount()
{
    return g_waitCount;
}

void ApplyCursorToHosts()
{
    // SetCursor skips an unchanged shape, so this sends it regardless.
    Backend().CursorChanged(g_current);
}

void ResetCursorState()
{
    if (g_waitCount > 0)
        Backend().SetOverrideCursor(nullptr);
    g_waitCount = 0;
    g_showCount = 0;
    g_current = nullptr;
}

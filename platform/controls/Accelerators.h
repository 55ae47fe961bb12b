// Accelerator tables: keys (a virtual key with Shift, Ctrl and Alt, or a
// typed character) that stand for commands. TranslateAccelerator turns a
// key message into WM_COMMAND (high word 1) sent to a window, as a frame
// does in its PreTranslateMessage. When the command is also an item of the
// window's menu bar (MenuBar.h), the window first gets WM_INITMENU and
// WM_INITMENUPOPUP, as if the menu were opening, so that its update
// handlers run; a greyed or disabled item then sends nothing, though the
// key is still taken.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = 0;  // FVIRTKEY for a virtual key, else key is a character
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

class CAcceleratorTable {
public:
    CAcceleratorTable();
    ~CAcceleratorTable();
    CAcceleratorTable(const CAcceleratorTable&) = delete;
    CAcceleratorTable& operator=(const CAcceleratorTable&) = delete;

    // Replaces the entries; FALSE for a negative count or null entries
    // with a positive count.
    BOOL Create(const ACCEL* entries, int count);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<ACCEL>& Entries() const { return m_entries; }

    // The command of a key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR,
    // WM_SYSCHAR) with the given modifiers; the first entry that matches
    // wins. A virtual-key entry needs exactly its modifiers; a character
    // entry matches the character, with FALT for the Alt (system) forms.
    bool Find(UINT message, WPARAM key, bool shift, bool ctrl, bool alt, WORD* cmd) const;

    // The table is its own handle; FromHandle answers null for one gone.
    HACCEL GetSafeHandle() const { return reinterpret_cast<HACCEL>(const_cast<CAcceleratorTable*>(this)); }
    static CAcceleratorTable* FromHandle(HACCEL accel);

    // TranslateAccelerator with this table.
    BOOL Translate(HWND hwnd, MSG* msg) const;

private:
    std::vector<ACCEL> m_entries;
};

// Tables made here live until DestroyAcceleratorTable.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
// Copies up to count entries out (all when entries is null: answers the count).
int CopyAcceleratorTable(HACCEL accel, ACCEL* entries, int count);
// Nonzero when the message was a key of the table (and is then taken):
// the modifiers are those of the message being handled (GetKeyState).
// Nothing happens for a disabled window or a stale handle.
int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg);

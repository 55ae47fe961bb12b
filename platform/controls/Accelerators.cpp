/*
 * Matches keyboard messages against shortcut tables and sends the window a WM_COMMAND for a hit. A
 * handle is taken as a table's address and is looked up in a set of live tables, which each table
 * joins when constructed and leaves when destroyed. TranslateAccelerator resolves the handle, then
 * Translate finds the entry, lets the menu update itself and sends the command. Tables made
 * through CreateAcceleratorTable are owned by a separate map.
 */
#include "platform/controls/Accelerators.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/controls/Menu.h"
#include "platform/controls/MenuBar.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

std::unordered_set<const CAcceleratorTable*>& LiveTables()
{
    // Allocated once and never freed, so a table destroyed during exit can still take itself out.
    static auto* live = new std::unordered_set<const CAcceleratorTable*>;
    return *live;
}

// Tables made by CreateAcceleratorTable, owned until destroyed.
std::unordered_map<HACCEL, std::unique_ptr<CAcceleratorTable>>& MadeTables()
{
    static auto* made = new std::unordered_map<HACCEL, std::unique_ptr<CAcceleratorTable>>;
    return *made;
}

// The top bit of the key state means held down; the low bit, the toggle state, is masked out.
bool Down(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

// The chain of submenus from menu down to the one holding cmd, each with
// its position in its parent.
bool FindCommandPath(CMenu* menu, UINT cmd, std::vector<std::pair<CMenu*, int>>& path)
{
    // Depth first: a submenu goes on the path before the search enters it and comes off if the
    // command is not there. A command directly on the menu bar is found with an empty path.
    const int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (CMenu* sub = menu->GetSubMenu(i)) {
            path.emplace_back(sub, i);
            if (FindCommandPath(sub, cmd, path))
                return true;
            path.pop_back();
        } else if (menu->GetMenuItemID(i) == cmd && cmd != 0) {
            // Command 0 never matches, so items without a command, such as separators, are not
            // taken for a hit.
            return true;
        }
    }
    return false;
}

}  // namespace

CAcceleratorTable::CAcceleratorTable()
{
    LiveTables().insert(this);
}

CAcceleratorTable::~CAcceleratorTable()
{
    LiveTables().erase(this);
}

// The pointer is only looked up, not followed, so a stale or foreign handle gives null.
CAcceleratorTable* CAcceleratorTable::FromHandle(HACCEL accel)
{
    auto* table = reinterpret_cast<CAcceleratorTable*>(accel);
    return table && LiveTables().count(table) ? table : nullptr;
}

// Replaces the former entries with a copy. Refused arguments leave the table as it was; a null
// pointer with count 0 makes an empty table.
BOOL CAcceleratorTable::Create(const ACCEL* entries, int count)
{
    if (count < 0 || (count > 0 && !entries))
        return FALSE;
    m_entries.assign(entries, entries + count);
    return TRUE;
}

// The first matching entry wins, so order matters among duplicates. A null cmd only asks whether
// there is a match.
bool CAcceleratorTable::Find(UINT message, WPARAM key, bool shift, bool ctrl, bool alt, WORD* cmd) const
{
    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool charMsg = message == WM_CHAR || message == WM_SYSCHAR;
    if (!keyDown && !charMsg)
        return false;
    for (const ACCEL& a : m_entries) {
        if (a.fVirt & FVIRTKEY) {
            if (!keyDown || a.key != key)
                continue;
            // Modifiers must match exactly: a Ctrl+S entry does not fire on Ctrl+Shift+S.
            if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (!charMsg || a.key != key)
                continue;
            // Shift and Ctrl are not compared for character entries, as the character already
            // reflects them. Alt is told by the message being WM_SYSCHAR.
            if (((a.fVirt & FALT) != 0) != (message == WM_SYSCHAR))
                continue;
        }
        if (cmd)
            *cmd = a.cmd;
        return true;
    }
    return false;
}

// TRUE means the key is used up, even when no command was sent because the item is greyed or the
// window has gone.
BOOL CAcceleratorTable::Translate(HWND hwnd, MSG* msg) const
{
    if (!msg || !IsWindow(hwnd) || !IsWindowEnabled(hwnd))
        return FALSE;
    WORD cmd = 0;
    if (!Find(msg->message, msg->wParam, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU), &cmd))
        return FALSE;
    // A command of the menu bar asks for the menu's update first and is
    // dropped when its item is greyed; not while the mouse is captured,
    // when no menu could open either.
    CMenu* menu = GetWindowMenu(hwnd);
    std::vector<std::pair<CMenu*, int>> path;
    if (menu && !GetCapture() && FindCommandPath(menu, cmd, path)) {
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu->GetSafeHmenu()), 0);
        for (const auto& [sub, pos] : path) {
            if (!IsWindow(hwnd) || !CMenu::FromHandle(sub->GetSafeHmenu()))
                return TRUE;
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub->GetSafeHmenu()),
                        MAKELPARAM(static_cast<WORD>(pos), 0));
        }
        // The handlers just run may have destroyed the window or given it another menu, so both
        // are looked up afresh.
        if (!IsWindow(hwnd))
            return TRUE;
        menu = GetWindowMenu(hwnd);
        if (menu) {
            // An item the handlers have removed does not block the command; only a greyed or
            // disabled one does.
            const UINT state = menu->GetMenuState(cmd, MF_BYCOMMAND);
            if (state != MENU_ITEM_NOT_FOUND && (state & (MF_GRAYED | MF_DISABLED)))
                return TRUE;
        }
    }
    // The high word 1 marks the command as coming from an accelerator; a menu choice carries 0.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
    return TRUE;
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    auto table = std::make_unique<CAcceleratorTable>();
    if (!table->Create(entries, count))
        return nullptr;
    // The handle is read before the table moves into the map, which owns it from then on.
    HACCEL h = table->GetSafeHandle();
    MadeTables().emplace(h, std::move(table));
    return h;
}

// Destroys only tables from CreateAcceleratorTable; the handle of any other table gives FALSE and
// leaves it alone.
BOOL DestroyAcceleratorTable(HACCEL accel)
{
    return MadeTables().erase(accel) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL accel, ACCEL* entries, int count)
{
    const CAcceleratorTable* table = CAcceleratorTable::FromHandle(accel);
    if (!table)
        return 0;
    // With no buffer the answer is the number of entries, so a caller can size one and call again.
    if (!entries)
        return table->GetCount();
    const int n = std::min(count, table->GetCount());
    for (int i = 0; i < n; ++i)
        entries[i] = table->Entries()[static_cast<size_t>(i)];
    return n;
}

// On 1 the caller should not dispatch the message further, or the key would act twice. An unknown
// handle answers 0.
int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg)
{
    const CAcceleratorTable* table = CAcceleratorTable::FromHandle(accel);
    return table && table->Translate(hwnd, msg) ? 1 : 0;
}

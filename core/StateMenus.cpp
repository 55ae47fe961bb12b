/*
 * Fills the state submenus of the main window's menu from the modules in the return. The menu to
 * fill is held in a file-level pointer that the shell sets; the rebuild without arguments passes
 * it on with the shared module list, and does nothing while it is null. A rebuild gathers the
 * states once, then empties and refills each submenu it finds, so it can be repeated whenever the
 * return changes.
 */
#include "core/StateMenus.h"

#include <vector>

#include "core/EFileStates.h"
#include "core/TaxModuleList.h"
#include "platform/controls/Menu.h"

namespace {

CMenu* g_mainMenu = nullptr;

struct StateList {
    int path[3];  // submenu positions from the menu bar
    UINT firstId;
    bool eFileOnly;
};

// Positions count from 0 at each level, so adding or moving a menu item ahead of one of these
// submenus calls for a new path here.
constexpr StateList kStateLists[] = {
    {{4, 0, 1}, ID_STATE_INSTRUCTIONS_FIRST, false},     // Reports > Filing Instructions > State
    {{3, 6, 1}, ID_STATE_FILE_PAPER_FIRST, false},       // State > Step 7 > File Paper
    {{3, 6, 0}, ID_STATE_FILE_ELECTRONIC_FIRST, true},   // State > Step 7 > File Electronically
    {{4, 1, 1}, ID_STATE_EFILE_CHECKLIST_FIRST, true},   // Reports > Electronic Filing Checklist > State
};

CMenu* FindList(CMenu& bar, const int (&path)[3])
{
    CMenu* menu = &bar;
    for (int position : path) {
        menu = menu->GetSubMenu(position);
        if (!menu)
            return nullptr;
    }
    return menu;
}

}  // namespace

void SetStateMenuHost(CMenu* mainMenu)
{
    g_mainMenu = mainMenu;
}

CMenu* GetStateMenuHost()
{
    return g_mainMenu;
}

void RebuildStateMenus()
{
    if (g_mainMenu)
        RebuildStateMenus(*g_mainMenu, theModuleList);
}

void RebuildStateMenus(CMenu& mainMenu, const CTaxModuleList& modules)
{
    struct StateEntry {
        CString name;
        bool eFile;
    };
    std::vector<StateEntry> states;
    // Module positions start at 1 and the first is passed over, so a list of one module yields no
    // states.
    for (int position = 2; position <= modules.GetCount(); ++position) {
        CTaxModule* module = modules.GetModule(static_cast<WORD>(position));
        if (!module || !module->IsInReturn())
            continue;
        StateEntry entry;
        module->GetDisplayName(entry.name);
        entry.eFile = IsEFileState(entry.name) != 0;
        states.push_back(entry);
    }

    for (const StateList& list : kStateLists) {
        CMenu* menu = FindList(mainMenu, list.path);
        if (!menu)
            continue;
        // Every item goes, however many the list held.
        while (menu->GetMenuItemCount() > 0)
            menu->DeleteMenu(0, MF_BYPOSITION);
        // Ids follow the items shown, not the module positions. With A (paper only) and B (e-file)
        // in the return, B gets 33043 under instructions but 33085 under electronic filing.
        UINT id = list.firstId;
        for (const StateEntry& state : states) {
            if (list.eFileOnly && !state.eFile)
                continue;
            menu->AppendMenu(MF_STRING, id++, state.name);
        }
        if (menu->GetMenuItemCount() == 0)
            menu->AppendMenu(MF_STRING, ID_STEP3_SELECT_STATE, SELECT_A_STATE_TEXT);
    }
}

/*
 * Keeps the list of registered resource scripts and answers lookups from it. Menus and
 * accelerators go through FindResourceEntry, with Menus or Accels choosing the table; strings have
 * their own binary search. Scripts are asked in the order they registered, so the earliest holder
 * of an id or name wins.
 */
#include "platform/window/ResourceTables.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/window/Handle.h"

namespace {

// A static inside the function is built on first use, so scripts can register during static
// initialization in any order.
std::vector<const ResourceScript*>& Scripts()
{
    static std::vector<const ResourceScript*> scripts;
    return scripts;
}

const MenuResource* Menus(const ResourceScript& s, int* n) { *n = s.menuCount; return s.menus; }
const AcceleratorResource* Accels(const ResourceScript& s, int* n) { *n = s.acceleratorCount; return s.accelerators; }

}  // namespace

void RegisterResourceScript(const ResourceScript* script)
{
    if (!script)
        return;
    // Which of two scripts wins depends on the order they start in: say so.
    // (The dialog layer says it of its templates.)
    for (int i = 0; i < script->menuCount; ++i) {
        const MenuResource& m = script->menus[i];
        if (m.name ? FindMenuResource(m.name) != nullptr : FindMenuResource(m.id) != nullptr)
            std::fprintf(stderr, "veltra: menu %u %s is in two resource scripts\n", m.id, m.name ? m.name : "");
    }
    for (int i = 0; i < script->stringCount; ++i) {
        CString text;
        if (LoadStringResource(script->strings[i].id, text))
            std::fprintf(stderr, "veltra: string %u is in two resource scripts\n", script->strings[i].id);
    }
    // Added only after the checks, which would otherwise find the script's own entries. A script
    // with duplicates is still added.
    Scripts().push_back(script);
}

int ResourceScriptCount()
{
    return static_cast<int>(Scripts().size());
}

const ResourceScript& ResourceScriptAt(int index)
{
    return *Scripts()[static_cast<size_t>(index)];
}

BOOL ResourceNumber(LPCTSTR name, UINT* id)
{
    // Must come first: such a name is a number in pointer form and can't be read as text.
    if (IS_INTRESOURCE(name)) {
        *id = RESOURCE_ID(name);
        return TRUE;
    }
    // Asking for a digit keeps out the blanks and signs strtoul would accept. "#12" gives 12;
    // "#12a" and "#70000" stay names.
    if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') {
        char* end = nullptr;
        const unsigned long v = std::strtoul(name + 1, &end, 10);
        if (*end == '\0' && v <= 0xFFFF) {
            *id = static_cast<UINT>(v);
            return TRUE;
        }
    }
    return FALSE;
}

const MenuResource* FindMenuResource(UINT id) { return FindResourceEntry(id, &Menus); }
const MenuResource* FindMenuResource(LPCTSTR name) { return FindResourceEntry(name, &Menus); }
const AcceleratorResource* FindAcceleratorResource(UINT id) { return FindResourceEntry(id, &Accels); }
const AcceleratorResource* FindAcceleratorResource(LPCTSTR name) { return FindResourceEntry(name, &Accels); }

BOOL LoadStringResource(UINT id, CString& text)
{
    for (const ResourceScript* s : Scripts()) {
        // Each script's strings are in increasing id order.
        int lo = 0, hi = s->stringCount;
        // Finds the first id not below the one wanted: with 10, 20, 30 and id 20, lo ends at 1.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (s->strings[mid].id < id)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < s->stringCount && s->strings[lo].id == id) {
            text = s->strings[lo].text;
            return TRUE;
        }
    }
    text.Empty();
    return FALSE;
}

CString LoadStringResource(UINT id)
{
    CString text;
    LoadStringResource(id, text);
    return text;
}

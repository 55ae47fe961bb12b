#include "platform/dialogs/ResourceScript.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/window/Handle.h"

namespace {

std::vector<const ResourceScript*>& Scripts()
{
    static std::vector<const ResourceScript*> scripts;
    return scripts;
}

// A name given as MAKEINTRESOURCE(n) or "#n" is the number n.
bool NumberOf(LPCTSTR name, UINT* id)
{
    if (IS_INTRESOURCE(name)) {
        *id = RESOURCE_ID(name);
        return true;
    }
    if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') {
        char* end = nullptr;
        const unsigned long v = std::strtoul(name + 1, &end, 10);
        if (*end == '\0' && v <= 0xFFFF) {
            *id = static_cast<UINT>(v);
            return true;
        }
    }
    return false;
}

template <class T>
const T* FindById(UINT id, const T* (*table)(const ResourceScript&, int*))
{
    for (const ResourceScript* s : Scripts()) {
        int count = 0;
        const T* items = table(*s, &count);
        for (int i = 0; i < count; ++i) {
            if (items[i].name == nullptr && items[i].id == id)
                return &items[i];
        }
    }
    return nullptr;
}

template <class T>
const T* FindByName(LPCTSTR name, const T* (*table)(const ResourceScript&, int*))
{
    if (!name)
        return nullptr;
    UINT id = 0;
    if (NumberOf(name, &id))
        return FindById(id, table);
    for (const ResourceScript* s : Scripts()) {
        int count = 0;
        const T* items = table(*s, &count);
        for (int i = 0; i < count; ++i) {
            if (items[i].name != nullptr && CompareNoCase(items[i].name, name) == 0)
                return &items[i];
        }
    }
    return nullptr;
}

const DialogTemplate* Dialogs(const ResourceScript& s, int* n) { *n = s.dialogCount; return s.dialogs; }
const MenuResource* Menus(const ResourceScript& s, int* n) { *n = s.menuCount; return s.menus; }
const AcceleratorResource* Accels(const ResourceScript& s, int* n) { *n = s.acceleratorCount; return s.accelerators; }

}  // namespace

void RegisterResourceScript(const ResourceScript* script)
{
    if (!script)
        return;
    // Which of two scripts wins depends on the order they start in: say so.
    for (int i = 0; i < script->dialogCount; ++i) {
        const DialogTemplate& d = script->dialogs[i];
        if (d.name ? FindDialogTemplate(d.name) != nullptr : FindDialogTemplate(d.id) != nullptr)
            std::fprintf(stderr, "veltra: dialog %u %s is in two resource scripts\n", d.id, d.name ? d.name : "");
    }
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
    Scripts().push_back(script);
}

const DialogTemplate* FindDialogTemplate(UINT id) { return FindById(id, &Dialogs); }
const DialogTemplate* FindDialogTemplate(LPCTSTR name) { return FindByName(name, &Dialogs); }
const MenuResource* FindMenuResource(UINT id) { return FindById(id, &Menus); }
const MenuResource* FindMenuResource(LPCTSTR name) { return FindByName(name, &Menus); }
const AcceleratorResource* FindAcceleratorResource(UINT id) { return FindById(id, &Accels); }
const AcceleratorResource* FindAcceleratorResource(LPCTSTR name) { return FindByName(name, &Accels); }

BOOL LoadStringResource(UINT id, CString& text)
{
    for (const ResourceScript* s : Scripts()) {
        // Each script's strings are in increasing id order.
        int lo = 0, hi = s->stringCount;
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

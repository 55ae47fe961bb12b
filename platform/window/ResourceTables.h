// The compiled resource scripts and their menus, accelerator tables and
// strings, as tools/rc emits them from res/Veltra.rc. The generated table
// registers itself when the program starts; lookups answer null (or FALSE)
// for what is not there. A script's dialog templates are the dialog
// layer's (platform/dialogs/ResourceScript.h); the registry only keeps
// them with the rest of their script.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct DialogTemplate;

// Menu items in order; a popup's items follow it. MF_END marks the last
// item of each level, as in the packed form Windows uses.
constexpr UINT MFR_END = 0x80;
struct MenuResourceItem {
    UINT flags;             // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR,
                            // MF_MENUBARBREAK, MF_MENUBREAK, MF_HELP, MFR_END
    UINT id;
    const char* text;
};

struct MenuResource {
    UINT id;
    const char* name;
    const MenuResourceItem* items;
    int itemCount;
};

// Accelerator flags, with the values of the packed form.
constexpr BYTE ACCEL_VIRTKEY = 0x01;
constexpr BYTE ACCEL_NOINVERT = 0x02;
constexpr BYTE ACCEL_SHIFT = 0x04;
constexpr BYTE ACCEL_CONTROL = 0x08;
constexpr BYTE ACCEL_ALT = 0x10;
struct AcceleratorResourceEntry {
    BYTE flags;
    WORD key;               // a virtual key with ACCEL_VIRTKEY, else a character
    WORD command;
};

struct AcceleratorResource {
    UINT id;
    const char* name;
    const AcceleratorResourceEntry* entries;
    int entryCount;
};

struct StringResource {
    UINT id;
    const char* text;
};

struct ResourceScript {
    const DialogTemplate* dialogs;
    int dialogCount;
    const MenuResource* menus;
    int menuCount;
    const AcceleratorResource* accelerators;
    int acceleratorCount;
    const StringResource* strings;  // in increasing id order
    int stringCount;
};

// Adds a compiled script (kept by pointer for the whole run). When two
// scripts hold the same resource, the one registered first is used.
void RegisterResourceScript(const ResourceScript* script);
// The scripts in the order they were registered.
int ResourceScriptCount();
const ResourceScript& ResourceScriptAt(int index);

// A name given as MAKEINTRESOURCE(n) or "#n" is the number n: TRUE and
// the number, else FALSE.
BOOL ResourceNumber(LPCTSTR name, UINT* id);

// Names may be MAKEINTRESOURCE numbers or "#n".
const MenuResource* FindMenuResource(UINT id);
const MenuResource* FindMenuResource(LPCTSTR name);
const AcceleratorResource* FindAcceleratorResource(UINT id);
const AcceleratorResource* FindAcceleratorResource(LPCTSTR name);

// The string with that id; FALSE (and an empty text) when there is none.
BOOL LoadStringResource(UINT id, CString& text);
CString LoadStringResource(UINT id);

// The first entry with that number (or name) in one kind of table of the
// registered scripts; table answers a script's table and its size. Entries
// carry an id and a name (null when numbered).
template <class T>
const T* FindResourceEntry(UINT id, const T* (*table)(const ResourceScript&, int*))
{
    for (int s = 0; s < ResourceScriptCount(); ++s) {
        int count = 0;
        const T* items = table(ResourceScriptAt(s), &count);
        for (int i = 0; i < count; ++i) {
            if (items[i].name == nullptr && items[i].id == id)
                return &items[i];
        }
    }
    return nullptr;
}

template <class T>
const T* FindResourceEntry(LPCTSTR name, const T* (*table)(const ResourceScript&, int*))
{
    if (!name)
        return nullptr;
    UINT id = 0;
    if (ResourceNumber(name, &id))
        return FindResourceEntry(id, table);
    for (int s = 0; s < ResourceScriptCount(); ++s) {
        int count = 0;
        const T* items = table(ResourceScriptAt(s), &count);
        for (int i = 0; i < count; ++i) {
            if (items[i].name != nullptr && CompareNoCase(items[i].name, name) == 0)
                return &items[i];
        }
    }
    return nullptr;
}

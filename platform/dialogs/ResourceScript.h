// The compiled resource script: dialog templates, menus, accelerator
// tables and strings, as tools/rc emits them from res/Veltra.rc. The
// generated table registers itself when the program starts; lookups
// answer null (or FALSE) for what is not there.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// One control of a dialog template. Positions and sizes are in dialog
// units; the class is a window class name ("Button", "Edit", "Static",
// "ListBox", "ComboBox", "ScrollBar" or any registered class).
struct DialogItemTemplate {
    const char* className;
    const char* text;       // null: none; "#n" names resource n (icons)
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    DWORD helpId;
};

struct DialogTemplate {
    UINT id;                // 0 when the template is only named
    const char* name;       // null when numbered
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* caption;    // null: none
    const char* menu;       // null: none; "#n" for a numbered menu
    const char* windowClass;  // null: the dialog class
    short pointSize;        // with DS_SETFONT: the dialog font
    short weight;
    BYTE italic;
    BYTE charset;
    const char* faceName;
    const DialogItemTemplate* items;
    int itemCount;
    DWORD helpId;
};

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

// Names may be MAKEINTRESOURCE numbers or "#n".
const DialogTemplate* FindDialogTemplate(UINT id);
const DialogTemplate* FindDialogTemplate(LPCTSTR name);
const MenuResource* FindMenuResource(UINT id);
const MenuResource* FindMenuResource(LPCTSTR name);
const AcceleratorResource* FindAcceleratorResource(UINT id);
const AcceleratorResource* FindAcceleratorResource(LPCTSTR name);

// The string with that id; FALSE (and an empty text) when there is none.
BOOL LoadStringResource(UINT id, CString& text);
CString LoadStringResource(UINT id);

// The dialog templates of the compiled resource scripts. The scripts, with
// their menus, accelerators and strings, are registered with the window
// layer (platform/window/ResourceTables.h); lookups answer null for what
// is not there.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/ResourceTables.h"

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

// Names may be MAKEINTRESOURCE numbers or "#n".
const DialogTemplate* FindDialogTemplate(UINT id);
const DialogTemplate* FindDialogTemplate(LPCTSTR name);

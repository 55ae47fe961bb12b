// What the resource compiler reads from a script: dialogs, menus,
// accelerator tables and strings, with every value already evaluated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Where something came from, for messages.
struct SourcePos {
    std::string file;
    int line = 0;
};

// A resource is named by a number or by a name.
struct ResourceName {
    uint32_t id = 0;
    std::string name;   // empty when numbered
    bool IsNumber() const { return name.empty(); }
    std::string Describe() const { return IsNumber() ? std::to_string(id) : "\"" + name + "\""; }
};

struct DialogControl {
    std::string className;  // "Button", "Edit", ... or the class named in the script
    std::string text;
    bool hasText = false;
    uint32_t id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t helpId = 0;
    SourcePos pos;
};

struct Dialog {
    ResourceName name;
    bool extended = false;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t helpId = 0;
    std::string caption;
    bool hasCaption = false;
    ResourceName menu;
    bool hasMenu = false;
    std::string windowClass;
    int pointSize = 0;      // 0: no FONT statement
    int weight = 0;
    int italic = 0;
    int charset = 1;
    std::string faceName;
    std::vector<DialogControl> controls;
    SourcePos pos;
};

// Menu items in the order they appear; a popup's items follow it, one
// level deeper.
struct MenuItem {
    int depth = 0;
    uint32_t flags = 0;     // MF_ values: grayed, disabled, checked, popup, separator, breaks, help
    uint32_t id = 0;
    std::string text;
};

struct Menu {
    ResourceName name;
    std::vector<MenuItem> items;
    SourcePos pos;
};

struct Accelerator {
    uint8_t flags = 0;      // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
    uint16_t key = 0;
    uint16_t command = 0;
};

struct AcceleratorTable {
    ResourceName name;
    std::vector<Accelerator> entries;
    SourcePos pos;
};

// A tool bar: the size of each picture in the bitmap of the same number,
// and the buttons' ids in order (0 for a separator).
struct ToolBar {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> items;
    SourcePos pos;
};

struct StringEntry {
    uint32_t id = 0;
    std::string text;
    SourcePos pos;
};

struct Script {
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<StringEntry> strings;
    std::vector<ToolBar> toolBars;
};

}  // namespace rc

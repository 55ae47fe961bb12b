/*
 * Turns a parsed Script into the text of a C++ source file that holds the resources as constant
 * tables and registers them during static initialization. For dialogs, menus, accelerators and
 * toolbars, EmitScript writes the inner arrays before the table whose rows point to them, because
 * the generated code must declare a name before using it. The position in the script's vector ties
 * the two together: dialog 3 takes its controls from kItems3. The small helpers format single
 * fields, and the rows are positional initializers, so the order of fields here must match the
 * structs in the included headers.
 */
#include "tools/rc/Emitter.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

// A C++ literal of Windows-1252 bytes; octal escapes keep every byte exact.
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    // The loop variable is unsigned because a negative char would be widened to an int and print
    // as a long octal number; byte 0xE9 has to come out as \351.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            // Always three digits, the most an octal escape can take, so a digit that follows
            // stays separate: byte 1 and then '7' gives \0017. Question marks come here too, so
            // that two in a row cannot form a trigraph.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string OptLiteral(bool has, const std::string& s)
{
    // Keeps a missing text, nullptr, distinct from one that is present but empty, "".
    return has ? Literal(s) : "nullptr";
}

std::string Hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}

std::string NameFields(const ResourceName& n)
{
    // Fills two columns, number and name, with one in use: 101 gives 101u, nullptr and MAIN gives
    // 0u, "MAIN".
    return n.IsNumber() ? std::to_string(n.id) + "u, nullptr" : "0u, " + Literal(n.name);
}

}  // namespace

std::string EmitScript(const Script& s, const std::string& sourceName)
{
    std::ostringstream o;
    o << "// Compiled by tools/rc from " << sourceName << "; edit the script, not this file.\n";
    if (!s.dialogs.empty())
        o << "#include \"platform/dialogs/ResourceScript.h\"\n";
    if (!s.toolBars.empty())
        o << "#include \"platform/framework/ToolBar.h\"\n";
    o << "#include \"platform/window/ResourceTables.h\"\n\nnamespace {\n\n";

    for (size_t i = 0; i < s.dialogs.size(); ++i) {
        const Dialog& d = s.dialogs[i];
        // C++ has no zero-length arrays, so a dialog without controls gets none and its row below
        // says nullptr. The index still advances, which keeps later kItems names in step with
        // their rows.
        if (d.controls.empty())
            continue;
        o << "const DialogItemTemplate kItems" << i << "[] = {\n";
        for (const DialogControl& c : d.controls) {
            o << "    {" << Literal(c.className) << ", " << OptLiteral(c.hasText, c.text) << ", " << c.id << "u, "
              << Hex(c.style) << ", " << Hex(c.exStyle) << ", " << c.x << ", " << c.y << ", " << c.cx << ", "
              << c.cy << ", " << c.helpId << "u},\n";
        }
        o << "};\n";
    }
    if (!s.dialogs.empty()) {
        o << "\nconst DialogTemplate kDialogs[] = {\n";
        for (size_t i = 0; i < s.dialogs.size(); ++i) {
            const Dialog& d = s.dialogs[i];
            // The menu has a single string column, so a numeric name is written as text: 5 becomes
            // "#5".
            std::string menu = "nullptr";
            if (d.hasMenu)
                menu = d.menu.IsNumber() ? Literal("#" + std::to_string(d.menu.id)) : Literal(d.menu.name);
            // The face name is written only with a positive point size; otherwise its column is
            // nullptr, as it is for a missing caption or window class.
            o << "    {" << NameFields(d.name) << ", " << Hex(d.style) << ", " << Hex(d.exStyle) << ", " << d.x << ", "
              << d.y << ", " << d.cx << ", " << d.cy << ", " << OptLiteral(d.hasCaption, d.caption) << ", " << menu
              << ", " << OptLiteral(!d.windowClass.empty(), d.windowClass) << ", " << d.pointSize << ", " << d.weight
              << ", " << d.italic << ", " << d.charset << ", " << OptLiteral(d.pointSize > 0, d.faceName) << ", "
              << (d.controls.empty() ? std::string("nullptr") : "kItems" + std::to_string(i)) << ", "
              << d.controls.size() << ", " << d.helpId << "u},\n";
        }
        o << "};\n";
    }

    for (size_t i = 0; i < s.menus.size(); ++i) {
        const Menu& m = s.menus[i];
        o << "\nconst MenuResourceItem kMenu" << i << "[] = {\n";
        for (size_t k = 0; k < m.items.size(); ++k) {
            const MenuItem& it = m.items[k];
            // The last item of its level: no later item at this depth
            // before the level closes.
            bool last = true;
            // Deeper items are stepped over. With depths 0, 1, 1, 0 the first item finds the
            // fourth and is not last, the third stops at the shallower fourth and is last, and the
            // fourth runs off the end and is last.
            for (size_t n = k + 1; n < m.items.size(); ++n) {
                if (m.items[n].depth < it.depth)
                    break;
                if (m.items[n].depth == it.depth) {
                    last = false;
                    break;
                }
            }
            // The items form one flat list, so this bit marks where a level ends; it is added to
            // the script's own flags.
            const uint32_t flags = it.flags | (last ? 0x80u : 0u);
            o << "    {" << Hex(flags) << ", " << it.id << "u, " << Literal(it.text) << "},\n";
        }
        o << "};\n";
    }
    if (!s.menus.empty()) {
        o << "\nconst MenuResource kMenus[] = {\n";
        for (size_t i = 0; i < s.menus.size(); ++i)
            o << "    {" << NameFields(s.menus[i].name) << ", kMenu" << i << ", " << s.menus[i].items.size() << "},\n";
        o << "};\n";
    }

    for (size_t i = 0; i < s.accelerators.size(); ++i) {
        const AcceleratorTable& a = s.accelerators[i];
        if (a.entries.empty())
            continue;
        o << "\nconst AcceleratorResourceEntry kAccel" << i << "[] = {\n";
        // The cast makes the flags print as a number even if their type is a character type, which
        // a stream would write as a raw character.
        for (const Accelerator& e : a.entries)
            o << "    {" << static_cast<int>(e.flags) << ", " << e.key << ", " << e.command << "},\n";
        o << "};\n";
    }
    if (!s.accelerators.empty()) {
        o << "\nconst AcceleratorResource kAccelerators[] = {\n";
        for (size_t i = 0; i < s.accelerators.size(); ++i) {
            const AcceleratorTable& a = s.accelerators[i];
            o << "    {" << NameFields(a.name) << ", "
              << (a.entries.empty() ? std::string("nullptr") : "kAccel" + std::to_string(i)) << ", "
              << a.entries.size() << "},\n";
        }
        o << "};\n";
    }

    if (!s.strings.empty()) {
        o << "\nconst StringResource kStrings[] = {\n";
        for (const StringEntry& e : s.strings)
            o << "    {" << e.id << "u, " << Literal(e.text) << "},\n";
        o << "};\n";
    }

    // A kind with no entries had no table written above, so naming it would not compile; it
    // becomes nullptr, 0, while three dialogs give kDialogs, 3.
    auto table = [](bool any, const char* name, size_t count) {
        return any ? std::string(name) + ", " + std::to_string(count) : std::string("nullptr, 0");
    };
    o << "\nconst ResourceScript kScript = {\n    " << table(!s.dialogs.empty(), "kDialogs", s.dialogs.size())
      << ",\n    " << table(!s.menus.empty(), "kMenus", s.menus.size()) << ",\n    "
      << table(!s.accelerators.empty(), "kAccelerators", s.accelerators.size()) << ",\n    "
      << table(!s.strings.empty(), "kStrings", s.strings.size()) << "};\n\n";
    // The comma expression makes the call while the variable is being initialized, so the
    // generated file registers itself without being called. The bool exists only to carry that
    // call.
    o << "[[maybe_unused]] const bool kRegistered = (RegisterResourceScript(&kScript), true);\n";

    if (!s.toolBars.empty()) {
        // Toolbars are not part of kScript; they get their own table and their own registration
        // call.
        for (size_t i = 0; i < s.toolBars.size(); ++i) {
            o << "\nconst UINT kToolBarItems" << i << "[] = {";
            for (size_t k = 0; k < s.toolBars[i].items.size(); ++k)
                o << (k ? ", " : "") << s.toolBars[i].items[k] << "u";
            o << "};\n";
        }
        o << "\nconst ToolBarResource kToolBars[] = {\n";
        for (size_t i = 0; i < s.toolBars.size(); ++i) {
            const ToolBar& t = s.toolBars[i];
            o << "    {" << t.id << "u, " << t.width << ", " << t.height << ", kToolBarItems" << i << ", "
              << t.items.size() << "},\n";
        }
        // The same comma expression as for kScript, here passing the row count because the table
        // is a plain array.
        o << "};\n\n[[maybe_unused]] const bool kToolBarsRegistered =\n"
          << "    (RegisterToolBarResources(kToolBars, " << s.toolBars.size() << "), true);\n";
    }
    o << "\n}  // namespace\n";
    return o.str();
}

}  // namespace rc

/*
 * Turns a flat token list into dialogs, menus, accelerator tables, tool bars and strings by
 * recursive descent. The parsing methods share one cursor, m_pos, which they only move forward;
 * Expression is given its address, so that numbers and styles are evaluated in place in the same
 * list. Parse reads the name and type of a resource and hands over to the method for that type,
 * which reads through the closing END and only then appends the finished object to the Script. The
 * first error throws CompileError, so a caller gets a whole Script or none.
 */
#include "tools/rc/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tools/rc/Expression.h"

namespace rc {

namespace {

// Takes the place of the current token once the input is used up, so that Cur and Next can return
// a reference to something that lives on. It does not count as the end of a block, which is why
// the loops that wait for END test AtEnd as well and can report a cut-off script by name.
const Token& EndToken()
{
    static const Token end;
    return end;
}

// Menu item flags (the values of the packed menu form).
constexpr uint32_t kMfGrayed = 0x0001;
constexpr uint32_t kMfDisabled = 0x0002;
constexpr uint32_t kMfChecked = 0x0008;
constexpr uint32_t kMfPopup = 0x0010;
constexpr uint32_t kMfMenuBarBreak = 0x0020;
constexpr uint32_t kMfMenuBreak = 0x0040;
constexpr uint32_t kMfSeparator = 0x0800;
constexpr uint32_t kMfHelp = 0x4000;

// Accelerator flags.
constexpr uint8_t kFVirtKey = 0x01;
constexpr uint8_t kFNoInvert = 0x02;
constexpr uint8_t kFShift = 0x04;
constexpr uint8_t kFControl = 0x08;
constexpr uint8_t kFAlt = 0x10;

// Passed over between a resource's type and its contents; nothing of them reaches the model.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                      "PURE", "IMPURE", "SHARED", "NONSHARED"};

// Control statements that begin with their text, with their class and the
// style they add (by name, as the program's headers define it).
struct TextControlKind {
    const char* keyword;
    const char* className;
    const char* styleName;
    // Used when the symbols have no definition of styleName.
    uint32_t styleFallback;
    // True adds WS_TABSTOP to the defaults; the labels, the group box and both radio buttons go
    // without it.
    bool tabStop;
    // True adds WS_GROUP, which makes the control the first of a new group; here the three labels
    // have it.
    bool group;
};
const TextControlKind kTextControls[] = {
    {"LTEXT", "Static", "SS_LEFT", 0x0, false, true},
    {"CTEXT", "Static", "SS_CENTER", 0x1, false, true},
    {"RTEXT", "Static", "SS_RIGHT", 0x2, false, true},
    {"PUSHBUTTON", "Button", "BS_PUSHBUTTON", 0x0, true, false},
    {"DEFPUSHBUTTON", "Button", "BS_DEFPUSHBUTTON", 0x1, true, false},
    {"CHECKBOX", "Button", "BS_CHECKBOX", 0x2, true, false},
    {"AUTOCHECKBOX", "Button", "BS_AUTOCHECKBOX", 0x3, true, false},
    {"RADIOBUTTON", "Button", "BS_RADIOBUTTON", 0x4, false, false},
    {"STATE3", "Button", "BS_3STATE", 0x5, true, false},
    {"AUTO3STATE", "Button", "BS_AUTO3STATE", 0x6, true, false},
    {"GROUPBOX", "Button", "BS_GROUPBOX", 0x7, false, false},
    {"AUTORADIOBUTTON", "Button", "BS_AUTORADIOBUTTON", 0x9, false, false},
    {"PUSHBOX", "Button", "BS_PUSHBOX", 0xA, true, false},
};

// Control statements that begin with their id.
struct IdControlKind {
    const char* keyword;
    const char* className;
    // Each name pairs with the fallback at the same index. A null name marks an unused place,
    // whose fallback is not looked at.
    const char* styleNames[3];
    uint32_t styleFallbacks[3];
};
const IdControlKind kIdControls[] = {
    {"EDITTEXT", "Edit", {"ES_LEFT", "WS_BORDER", "WS_TABSTOP"}, {0x0, 0x00800000, 0x00010000}},
    {"COMBOBOX", "ComboBox", {"CBS_SIMPLE", "WS_TABSTOP", nullptr}, {0x1, 0x00010000, 0}},
    {"LISTBOX", "ListBox", {"LBS_NOTIFY", "WS_BORDER", nullptr}, {0x1, 0x00800000, 0}},
    {"SCROLLBAR", "ScrollBar", {"SBS_HORZ", nullptr, nullptr}, {0x0, 0, 0}},
};

// The predefined classes a CONTROL statement may name without quotes.
const char* const kPredefinedClasses[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, and a char above 0x7F can be negative.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

ScriptParser::ScriptParser(const std::vector<Token>& tokens, const Preprocessor& symbols)
    : m_t(tokens), m_symbols(symbols)
{
}

const Token& ScriptParser::Cur() const
{
    return m_pos < m_t.size() ? m_t[m_pos] : EndToken();
}

// Returns the token that was current and steps past it; at the end it stays put and returns the
// end token again. The reference goes into m_t and does not follow the cursor, so callers can keep
// it while they read on.
const Token& ScriptParser::Next()
{
    const Token& t = Cur();
    if (m_pos < m_t.size())
        ++m_pos;
    return t;
}

bool ScriptParser::AtEnd() const
{
    return m_pos >= m_t.size();
}

void ScriptParser::Fail(const std::string& message) const
{
    SourcePos pos;
    if (m_pos < m_t.size())
        pos = m_t[m_pos].Pos();
    else if (!m_t.empty())
        pos = m_t.back().Pos();
    throw CompileError(pos, message);
}

// Moves the cursor only on a match, so it serves for optional commas as well as for required ones.
bool ScriptParser::AcceptPunct(const char* p)
{
    if (Cur().Is(p)) {
        ++m_pos;
        return true;
    }
    return false;
}

void ScriptParser::ExpectComma()
{
    if (!AcceptPunct(","))
        Fail(AtEnd() ? "',' expected at the end of the input" : "',' expected before '" + Cur().text + "'");
}

// The words and the braces are interchangeable and are not paired with each other: a block opened
// by { may be closed by END.
bool ScriptParser::AtBegin() const
{
    return Cur().IsKeyword("BEGIN") || Cur().Is("{");
}

bool ScriptParser::AtEndBlock() const
{
    return Cur().IsKeyword("END") || Cur().Is("}");
}

void ScriptParser::ExpectBegin(const char* what)
{
    if (!AtBegin())
        Fail(std::string("BEGIN expected to open the ") + what);
    ++m_pos;
}

// Evaluates the expression at the cursor and leaves the cursor behind it. An identifier without a
// value ends in an error at that token and does not count as 0. The result is not checked for
// range here; callers that have a limit test it themselves, before they narrow the value.
int64_t ScriptParser::Number()
{
    Expression e(m_t, &m_pos, [](const Token& t) -> int64_t {
        throw CompileError(t.Pos(), "undefined symbol " + t.text);
    });
    if (!e.AtOperand())
        Fail(AtEnd() ? "number expected at the end of the input" : "number expected before '" + Cur().text + "'");
    return e.Parse();
}

// Works as Number does, but passes on the styles that the statement already implies, so that the
// script's style is combined with them. NOT is let through as the first word because a style may
// begin by taking a default away, as in NOT WS_TABSTOP.
uint32_t ScriptParser::Style(uint32_t defaults)
{
    Expression e(m_t, &m_pos, [](const Token& t) -> int64_t {
        throw CompileError(t.Pos(), "undefined symbol " + t.text);
    });
    if (!e.AtOperand() && !Cur().IsKeyword("NOT"))
        Fail("style expected");
    return e.ParseStyle(defaults);
}

// Neighbouring strings are joined as in C: "Save " "as" gives "Save as". The argument is used only
// in the error message.
std::string ScriptParser::Text(const char* what)
{
    if (Cur().kind != Token::String)
        Fail(std::string("text in quotes expected for the ") + what);
    std::string s = Next().text;
    while (Cur().kind == Token::String)
        s += Next().text;
    return s;
}

// Names are put in capitals whether quoted or not, so that MainMenu and "MAINMENU" are the same
// resource. An identifier is always taken as a name here, unlike in Number, where it would be an
// undefined symbol. Anything else has to evaluate to 1 to 65535.
ResourceName ScriptParser::Name()
{
    ResourceName n;
    const Token& t = Cur();
    if (t.kind == Token::String) {
        n.name = Upper(t.text);
        ++m_pos;
    } else if (t.kind == Token::Ident) {
        n.name = Upper(t.text);
        ++m_pos;
    } else {
        const int64_t v = Number();
        if (v < 1 || v > 0xFFFF)
            Fail("resource id " + std::to_string(v) + " is outside 1 to 65535");
        n.id = static_cast<uint32_t>(v);
    }
    return n;
}

// A definition in the program's symbols comes first; the fallback serves when the name is null or
// not defined.
uint32_t ScriptParser::Symbol(const char* name, uint32_t fallback) const
{
    int64_t v = 0;
    if (name && m_symbols.ValueOf(name, &v))
        return static_cast<uint32_t>(v);
    return fallback;
}

// Takes any number of options in any order and stops after a full pass over the list that matched
// nothing.
void ScriptParser::SkipMemoryOptions()
{
    for (;;) {
        bool skipped = false;
        for (const char* o : kMemoryOptions) {
            if (Cur().IsKeyword(o)) {
                ++m_pos;
                skipped = true;
            }
        }
        if (!skipped)
            return;
    }
}

Script ScriptParser::Parse()
{
    Script out;
    std::set<std::string> seen;
    auto note = [&](const char* kind, const ResourceName& name, const SourcePos& pos) {
        // The kind is part of the key, so dialog 100 and menu 100 can both exist. Describe puts
        // names in quotes, which keeps a resource named "100" apart from number 100.
        const std::string key = std::string(kind) + ":" + name.Describe();
        if (!seen.insert(key).second)
            throw CompileError(pos, std::string(kind) + " " + name.Describe() + " is defined twice");
    };
    while (!AtEnd()) {
        const Token& first = Cur();
        // LANGUAGE and STRINGTABLE have no name before them. They must be tested before Name is
        // called, which would take the word itself for a resource name.
        if (first.IsKeyword("LANGUAGE")) {
            ++m_pos;
            // Both numbers are read only to get past them; the Script does not record a language.
            Number();
            ExpectComma();
            Number();
            continue;
        }
        if (first.IsKeyword("STRINGTABLE")) {
            ++m_pos;
            ParseStringTable(out);
            continue;
        }
        // Saved before the name is read, so that a duplicate or a missing END is reported where
        // the resource begins.
        const SourcePos pos = first.Pos();
        const ResourceName name = Name();
        const Token& type = Cur();
        if (type.kind != Token::Ident)
            Fail("resource type expected after " + name.Describe());
        ++m_pos;
        if (type.IsKeyword("DIALOG") || type.IsKeyword("DIALOGEX")) {
            note("dialog", name, pos);
            ParseDialog(name, type.IsKeyword("DIALOGEX"), pos, out);
        } else if (type.IsKeyword("MENU")) {
            note("menu", name, pos);
            ParseMenu(name, pos, out);
        } else if (type.IsKeyword("ACCELERATORS")) {
            note("accelerator table", name, pos);
            ParseAccelerators(name, pos, out);
        } else if (type.IsKeyword("TOOLBAR")) {
            note("tool bar", name, pos);
            ParseToolBar(name, pos, out);
        } else if (type.IsKeyword("BITMAP") || type.IsKeyword("CURSOR") || type.IsKeyword("ICON")) {
            throw CompileError(type.Pos(), "bitmaps, cursors and icons are listed in res/Resources.txt, not here");
        } else {
            throw CompileError(type.Pos(), "unknown resource type " + type.text);
        }
    }
    // Strings from all tables end up in one list ordered by id. Ids are unique by now, so the
    // order is definite although std::sort is not stable. The other lists stay in script order.
    std::sort(out.strings.begin(), out.strings.end(),
              [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
    return out;
}

// Reads in three stages: position and size, then the statements up to BEGIN in any order, then the
// controls. The style can be completed only after the second stage, when it is known whether
// STYLE, CAPTION and FONT were given.
void ScriptParser::ParseDialog(const ResourceName& name, bool extended, const SourcePos& pos, Script& out)
{
    Dialog d;
    d.name = name;
    d.extended = extended;
    d.pos = pos;
    SkipMemoryOptions();
    d.x = static_cast<int>(Number());
    ExpectComma();
    d.y = static_cast<int>(Number());
    ExpectComma();
    d.cx = static_cast<int>(Number());
    ExpectComma();
    d.cy = static_cast<int>(Number());
    // In a plain DIALOG the comma stays unread and is then rejected below as an unknown statement.
    if (extended && AcceptPunct(","))
        d.helpId = static_cast<uint32_t>(Number());

    // A flag of its own, because STYLE 0 is a valid choice that must also keep the default styles
    // out.
    bool hasStyle = false;
    while (!AtBegin()) {
        if (AtEnd())
            Fail("BEGIN expected to open the dialog");
        const Token& s = Next();
        if (s.IsKeyword("STYLE")) {
            d.style = Style(0);
            hasStyle = true;
        } else if (s.IsKeyword("EXSTYLE")) {
            d.exStyle = Style(0);
        } else if (s.IsKeyword("CAPTION")) {
            d.caption = Text("caption");
            d.hasCaption = true;
        } else if (s.IsKeyword("FONT")) {
            d.pointSize = static_cast<int>(Number());
            ExpectComma();
            d.faceName = Text("font face");
            if (AcceptPunct(",")) {
                if (!extended)
                    Fail("only DIALOGEX fonts take a weight, italic flag and character set");
                d.weight = static_cast<int>(Number());
                ExpectComma();
                d.italic = static_cast<int>(Number());
                if (AcceptPunct(","))
                    d.charset = static_cast<int>(Number());
            }
            // A pointSize of 0 means that there is no FONT statement, so 0 must not get through as
            // a real size.
            if (d.pointSize <= 0 || d.pointSize > 0x7FFF)
                Fail("font size out of range");
        } else if (s.IsKeyword("MENU")) {
            d.menu = Name();
            d.hasMenu = true;
        } else if (s.IsKeyword("CLASS")) {
            if (Cur().kind == Token::String)
                d.windowClass = Text("class");
            else
                Fail("the class of a dialog is named in quotes");
        } else if (s.IsKeyword("CHARACTERISTICS") || s.IsKeyword("VERSION")) {
            // Read to get past the value, which is not kept; the same goes for LANGUAGE below.
            Number();
        } else if (s.IsKeyword("LANGUAGE")) {
            Number();
            ExpectComma();
            Number();
        } else {
            throw CompileError(s.Pos(), "unknown dialog statement " + s.text);
        }
    }
    ++m_pos;  // BEGIN
    // These defaults apply only without a STYLE statement. With the fallback values they make
    // 0x80880000; a caption then turns that into 0x80C80000, and a font into 0x80C80040.
    if (!hasStyle)
        d.style = Symbol("WS_POPUP", 0x80000000u) | Symbol("WS_BORDER", 0x00800000u) | Symbol("WS_SYSMENU", 0x00080000u);
    // The caption and font bits are added to an explicit STYLE too. DS_SETFONT tells Windows that
    // the dialog template carries font data, so it has to agree with pointSize.
    if (d.hasCaption)
        d.style |= Symbol("WS_CAPTION", 0x00C00000u);
    if (d.pointSize > 0)
        d.style |= Symbol("DS_SETFONT", 0x40u);
    while (!AtEndBlock()) {
        if (AtEnd())
            throw CompileError(pos, "END missing for the dialog " + name.Describe());
        ParseControl(d);
    }
    ++m_pos;  // END
    out.dialogs.push_back(std::move(d));
}

// Reads one statement and appends one control to d. The first word selects one of four forms:
// statements that begin with text, statements that begin with an id, ICON, and the general
// CONTROL. The lambdas read the pieces these forms share and fill in c, so they have to be called
// in the order in which the values stand in the script.
void ScriptParser::ParseControl(Dialog& d)
{
    const Token& kw = Next();
    if (kw.kind != Token::Ident)
        throw CompileError(kw.Pos(), "control statement expected before '" + kw.text + "'");
    DialogControl c;
    c.pos = kw.Pos();
    // Every control starts out as a visible child window; a script can change this only through
    // its own style.
    const uint32_t base = Symbol("WS_CHILD", 0x40000000u) | Symbol("WS_VISIBLE", 0x10000000u);
    const uint32_t tabStop = Symbol("WS_TABSTOP", 0x00010000u);
    const uint32_t group = Symbol("WS_GROUP", 0x00020000u);

    // Stops after the height without asking for a comma, because what follows may be left out.
    auto position = [&] {
        c.x = static_cast<int>(Number());
        ExpectComma();
        c.y = static_cast<int>(Number());
        ExpectComma();
        c.cx = static_cast<int>(Number());
        ExpectComma();
        c.cy = static_cast<int>(Number());
    };
    // Style, extended style and help id are all optional, but each can only follow the one before
    // it, hence the nesting. Without a style the defaults stand as they are.
    auto tail = [&](uint32_t defaults) {
        c.style = defaults;
        if (AcceptPunct(",")) {
            c.style = Style(defaults);
            if (AcceptPunct(",")) {
                c.exStyle = Style(0);
                if (AcceptPunct(",")) {
                    if (!d.extended)
                        Fail("help ids belong to DIALOGEX controls");
                    c.helpId = static_cast<uint32_t>(Number());
                }
            }
        }
    };
    auto textOrName = [&] {
        if (Cur().kind == Token::String) {
            c.text = Text("control");
            c.hasText = true;
        } else if (Cur().kind == Token::Ident) {
            // Kept as written, without the capitals that Name would give it.
            c.text = Next().text;
            c.hasText = true;
        } else {
            // A number becomes text in the "#" form that Windows uses for numbered resources: 100
            // gives "#100". Only the low 16 bits count.
            c.text = "#" + std::to_string(static_cast<uint32_t>(Number()) & 0xFFFF);
            c.hasText = true;
        }
    };
    // There is no range check, so -1, the customary id for labels, is kept as 0xFFFFFFFF.
    auto controlId = [&] { c.id = static_cast<uint32_t>(Number()); };

    for (const TextControlKind& k : kTextControls) {
        if (!kw.IsKeyword(k.keyword))
            continue;
        c.className = k.className;
        c.text = Text(k.keyword);
        c.hasText = true;
        ExpectComma();
        controlId();
        ExpectComma();
        position();
        // For DEFPUSHBUTTON with the fallback values this gives 0x50000000 | 0x1, and the tab stop
        // makes it 0x50010001.
        uint32_t defaults = base | Symbol(k.styleName, k.styleFallback);
        if (k.tabStop)
            defaults |= tabStop;
        if (k.group)
            defaults |= group;
        tail(defaults);
        d.controls.push_back(std::move(c));
        return;
    }
    for (const IdControlKind& k : kIdControls) {
        if (!kw.IsKeyword(k.keyword))
            continue;
        c.className = k.className;
        controlId();
        ExpectComma();
        position();
        // For EDITTEXT with the fallback values the loop gives 0x50000000 | 0x00800000 |
        // 0x00010000 = 0x50810000.
        uint32_t defaults = base;
        for (int i = 0; i < 3; ++i) {
            if (k.styleNames[i])
                defaults |= Symbol(k.styleNames[i], k.styleFallbacks[i]);
        }
        tail(defaults);
        d.controls.push_back(std::move(c));
        return;
    }
    // Handled apart from the tables because its text may also be a name or number and its size may
    // be left out. A style can be given only after a size.
    if (kw.IsKeyword("ICON")) {
        c.className = "Static";
        textOrName();
        ExpectComma();
        controlId();
        ExpectComma();
        c.x = static_cast<int>(Number());
        ExpectComma();
        c.y = static_cast<int>(Number());
        const uint32_t defaults = base | Symbol("SS_ICON", 0x3);
        // Covers the short form that ends after y, where tail is not called; the width and height
        // then stay 0.
        c.style = defaults;
        if (AcceptPunct(",")) {
            c.cx = static_cast<int>(Number());
            ExpectComma();
            c.cy = static_cast<int>(Number());
            tail(defaults);
        }
        d.controls.push_back(std::move(c));
        return;
    }
    // The order differs from the other forms: class and style come before the position, and the
    // style is required.
    if (kw.IsKeyword("CONTROL")) {
        textOrName();
        ExpectComma();
        controlId();
        ExpectComma();
        if (Cur().kind == Token::String) {
            c.className = Text("class");
        } else if (Cur().kind == Token::Ident) {
            const Token& cls = Next();
            for (const char* p : kPredefinedClasses) {
                if (cls.IsKeyword(p))
                    c.className = p;
            }
            if (c.className.empty())
                throw CompileError(cls.Pos(), "unknown control class " + cls.text + " (name other classes in quotes)");
        } else {
            Fail("control class expected");
        }
        // Brings a quoted predefined class to its one spelling, so that "BUTTON" is stored as
        // "Button". Other quoted classes stay as written.
        for (const char* p : kPredefinedClasses) {
            if (Upper(c.className) == Upper(p))
                c.className = p;
        }
        ExpectComma();
        c.style = Style(base);
        ExpectComma();
        position();
        if (AcceptPunct(",")) {
            c.exStyle = Style(0);
            if (AcceptPunct(",")) {
                if (!d.extended)
                    Fail("help ids belong to DIALOGEX controls");
                c.helpId = static_cast<uint32_t>(Number());
            }
        }
        d.controls.push_back(std::move(c));
        return;
    }
    throw CompileError(kw.Pos(), "unknown control statement " + kw.text);
}

// Reads the menu's header and leaves the items to ParseMenuItems. A menu without items is an
// error.
void ScriptParser::ParseMenu(const ResourceName& name, const SourcePos& pos, Script& out)
{
    Menu m;
    m.name = name;
    m.pos = pos;
    SkipMemoryOptions();
    // These statements may come in any order and number; their values are dropped. LANGUAGE is the
    // one with two numbers.
    while (Cur().IsKeyword("CHARACTERISTICS") || Cur().IsKeyword("VERSION") || Cur().IsKeyword("LANGUAGE")) {
        const bool language = Cur().IsKeyword("LANGUAGE");
        ++m_pos;
        Number();
        if (language) {
            ExpectComma();
            Number();
        }
    }
    ExpectBegin("menu");
    ParseMenuItems(m, 0);
    if (m.items.empty())
        throw CompileError(pos, "the menu " + name.Describe() + " has no items");
    out.menus.push_back(std::move(m));
}

// Reads the items of one level through its END; the caller has already read the BEGIN. All levels
// append to the same flat list. A popup "File" that holds "Open" and a popup "Recent" with one
// item gives the depths 0, 1, 1, 2.
void ScriptParser::ParseMenuItems(Menu& m, int depth)
{
    // Limits the recursion: depths 0 to 16 are accepted, and a popup that would open depth 17 is
    // refused.
    if (depth > 16)
        Fail("menus nested too deeply");
    while (!AtEndBlock()) {
        if (AtEnd())
            Fail("END missing in the menu " + m.name.Describe());
        const Token& kw = Next();
        MenuItem item;
        item.depth = depth;
        // Commas between options are optional, so ", GRAYED, CHECKED" and ", GRAYED CHECKED" both
        // add 0x0009. The first token that is no option ends the list and is left unread.
        auto options = [&] {
            for (;;) {
                AcceptPunct(",");
                const Token& o = Cur();
                if (o.IsKeyword("CHECKED")) item.flags |= kMfChecked;
                else if (o.IsKeyword("GRAYED")) item.flags |= kMfGrayed;
                else if (o.IsKeyword("INACTIVE")) item.flags |= kMfDisabled;
                else if (o.IsKeyword("HELP")) item.flags |= kMfHelp;
                else if (o.IsKeyword("MENUBARBREAK")) item.flags |= kMfMenuBarBreak;
                else if (o.IsKeyword("MENUBREAK")) item.flags |= kMfMenuBreak;
                else return;
                ++m_pos;
            }
        };
        if (kw.IsKeyword("MENUITEM")) {
            if (Cur().IsKeyword("SEPARATOR")) {
                ++m_pos;
                // A separator takes no text, id or options, so it is complete at this point.
                item.flags = kMfSeparator;
                m.items.push_back(item);
                continue;
            }
            item.text = Text("menu item");
            ExpectComma();
            const int64_t id = Number();
            if (id < 0 || id > 0xFFFF)
                Fail("menu command " + std::to_string(id) + " is outside 0 to 65535");
            item.id = static_cast<uint32_t>(id);
            options();
            m.items.push_back(item);
        } else if (kw.IsKeyword("POPUP")) {
            item.text = Text("popup");
            // Set before the options are read, since those only add bits.
            item.flags = kMfPopup;
            options();
            // Must be stored before the nested items are read: a popup's items are recognised by
            // coming after it, one level deeper.
            m.items.push_back(item);
            ExpectBegin("popup");
            ParseMenuItems(m, depth + 1);
        } else {
            throw CompileError(kw.Pos(), "MENUITEM or POPUP expected, not " + kw.text);
        }
    }
    ++m_pos;  // END
}

// Reads a key, a command and options for each entry. Whether a key is valid depends on VIRTKEY,
// which comes last, so the key is held back and checked only after the options.
void ScriptParser::ParseAccelerators(const ResourceName& name, const SourcePos& pos, Script& out)
{
    AcceleratorTable table;
    table.name = name;
    table.pos = pos;
    SkipMemoryOptions();
    ExpectBegin("accelerator table");
    while (!AtEndBlock()) {
        if (AtEnd())
            throw CompileError(pos, "END missing for the accelerator table " + name.Describe());
        // Kept for the checks below, which run when the cursor is already past the entry.
        const SourcePos at = Cur().Pos();
        Accelerator a;
        std::string keyText;
        int64_t keyValue = 0;
        const bool isText = Cur().kind == Token::String;
        if (isText)
            keyText = Next().text;
        else
            keyValue = Number();
        ExpectComma();
        const int64_t command = Number();
        if (command < 0 || command > 0xFFFF)
            throw CompileError(at, "command " + std::to_string(command) + " is outside 0 to 65535");
        a.command = static_cast<uint16_t>(command);
        // ASCII sets no flag, since an entry without VIRTKEY is a character key anyway; it is
        // noted only to refuse it together with VIRTKEY.
        bool ascii = false;
        while (AcceptPunct(",")) {
            const Token& o = Next();
            if (o.IsKeyword("VIRTKEY")) a.flags |= kFVirtKey;
            else if (o.IsKeyword("ASCII")) ascii = true;
            else if (o.IsKeyword("NOINVERT")) a.flags |= kFNoInvert;
            else if (o.IsKeyword("SHIFT")) a.flags |= kFShift;
            else if (o.IsKeyword("CONTROL")) a.flags |= kFControl;
            else if (o.IsKeyword("ALT")) a.flags |= kFAlt;
            else throw CompileError(o.Pos(), "unknown accelerator option " + o.text);
        }
        const bool virt = (a.flags & kFVirtKey) != 0;
        if (virt && ascii)
            throw CompileError(at, "an accelerator is VIRTKEY or ASCII, not both");
        // ALT and NOINVERT are accepted for character keys as well.
        if (!virt && (a.flags & (kFShift | kFControl)))
            throw CompileError(at, "SHIFT and CONTROL need VIRTKEY");
        if (isText) {
            if (keyText.size() == 2 && keyText[0] == '^') {
                // Either case of the letter gives the control character: "^C" and "^c" both become
                // 'C' - 'A' + 1 = 3. A lone "^" has size 1 and is handled as an ordinary character
                // below.
                const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(keyText[1])));
                if (ch < 'A' || ch > 'Z')
                    throw CompileError(at, "\"^\" takes a letter");
                if (virt)
                    throw CompileError(at, "\"^x\" keys are characters, not VIRTKEY");
                a.key = static_cast<uint16_t>(ch - 'A' + 1);
            } else if (keyText.size() == 1) {
                const unsigned char ch = static_cast<unsigned char>(keyText[0]);
                // Virtual key codes of letters equal their capitals. A small 'a' is 0x61, which is
                // the code of a number pad key, so it would bind the wrong key.
                if (virt && std::islower(ch))
                    throw CompileError(at, "a VIRTKEY key given as text is written in capitals");
                a.key = ch;
            } else {
                throw CompileError(at, "an accelerator key in quotes is one character or ^ and a letter");
            }
        } else {
            if (keyValue < 0 || keyValue > 0xFFFF)
                throw CompileError(at, "accelerator key out of range");
            a.key = static_cast<uint16_t>(keyValue);
        }
        table.entries.push_back(a);
    }
    ++m_pos;  // END
    out.accelerators.push_back(std::move(table));
}

// Appends to the list shared by all string tables of the script; Parse sorts it at the end.
void ScriptParser::ParseStringTable(Script& out)
{
    SkipMemoryOptions();
    while (Cur().IsKeyword("CHARACTERISTICS") || Cur().IsKeyword("VERSION") || Cur().IsKeyword("LANGUAGE")) {
        const bool language = Cur().IsKeyword("LANGUAGE");
        ++m_pos;
        Number();
        if (language) {
            ExpectComma();
            Number();
        }
    }
    ExpectBegin("string table");
    std::set<uint32_t> ids;
    // Starting from the strings already read makes an id that is repeated in another table an
    // error too.
    for (const StringEntry& s : out.strings)
        ids.insert(s.id);
    while (!AtEndBlock()) {
        if (AtEnd())
            Fail("END missing for the string table");
        StringEntry e;
        e.pos = Cur().Pos();
        const int64_t id = Number();
        if (id < 0 || id > 0xFFFF)
            throw CompileError(e.pos, "string id " + std::to_string(id) + " is outside 0 to 65535");
        e.id = static_cast<uint32_t>(id);
        // The comma between id and text is optional.
        AcceptPunct(",");
        e.text = Text("string");
        if (!ids.insert(e.id).second)
            throw CompileError(e.pos, "string " + std::to_string(e.id) + " is defined twice");
        out.strings.push_back(std::move(e));
    }
    ++m_pos;  // END
}

// The size comes before BEGIN and the buttons after it, in the order in which they are stored.
void ScriptParser::ParseToolBar(const ResourceName& name, const SourcePos& pos, Script& out)
{
    if (!name.IsNumber())
        throw CompileError(pos, "a tool bar is named by its number, as its bitmap is");
    ToolBar bar;
    bar.id = name.id;
    bar.pos = pos;
    SkipMemoryOptions();
    const int64_t width = Number();
    ExpectComma();
    const int64_t height = Number();
    // Checked before the values are narrowed to int, for which 1 to 65535 is allowed.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        throw CompileError(pos, "the tool bar " + name.Describe() + " needs a picture size above 0");
    bar.width = static_cast<int>(width);
    bar.height = static_cast<int>(height);
    ExpectBegin("tool bar");
    while (!AtEndBlock()) {
        if (AtEnd())
            throw CompileError(pos, "END missing for the tool bar " + name.Describe());
        const Token& item = Next();
        if (item.IsKeyword("SEPARATOR")) {
            // 0 marks a separator in the list, which is why a button may not have the id 0.
            bar.items.push_back(0);
        } else if (item.IsKeyword("BUTTON")) {
            const SourcePos at = Cur().Pos();
            const int64_t id = Number();
            if (id <= 0 || id > 0xFFFF)
                throw CompileError(at, "button id " + std::to_string(id) + " is outside 1 to 65535");
            bar.items.push_back(static_cast<uint32_t>(id));
        } else {
            throw CompileError(item.Pos(), "BUTTON or SEPARATOR expected in the tool bar, not " + item.text);
        }
    }
    if (bar.items.empty())
        throw CompileError(pos, "the tool bar " + name.Describe() + " has no buttons");
    ++m_pos;  // END
    out.toolBars.push_back(std::move(bar));
}

}  // namespace rc

/*
 * Translates a Qt key event into a virtual-key code and the characters it types. VirtualKeyOf
 * tries the keypad first when Qt flags it, then the ranges of letters, digits and function keys,
 * and last the general table. TypedCharacters takes that code along with the event, because with
 * Ctrl held, or without text from Qt, the characters are worked out from the key.
 */
#include "platform/qt/QtKeyMap.h"

#include <unordered_map>

#include "platform/base/Cp1252.h"
#include "platform/window/KeyChars.h"
#include "platform/window/Keys.h"

namespace {

const std::unordered_map<int, UINT>& KeyTable()
{
    // Qt names a key by the character it gives, so both characters of a key lead to one code, as
    // on a US keyboard: ";" and ":" give VK_OEM_1, and "!" gives '1'. Shift+Tab comes as Backtab
    // and is still VK_TAB.
    static const std::unordered_map<int, UINT> table = {
        {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_AltGr, VK_RMENU},
        {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Select, VK_SELECT},    {Qt::Key_Print, VK_SNAPSHOT},   {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},        {Qt::Key_Meta, VK_LWIN},
        {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Clear, VK_CLEAR},
        {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Plus, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
        {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
        {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},    {Qt::Key_Question, VK_OEM_2},
        {Qt::Key_QuoteLeft, VK_OEM_3},  {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
        {Qt::Key_BraceLeft, VK_OEM_4},  {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},
        {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
        {Qt::Key_QuoteDbl, VK_OEM_7},
        {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    return table;
}

// Keys of the numeric keypad as Qt reports them with the keypad modifier.
const std::unordered_map<int, UINT>& KeypadTable()
{
    // The operators have codes of their own here: plus is VK_ADD, but VK_OEM_PLUS on the main
    // keys. The arrows and their neighbours keep their usual codes.
    static const std::unordered_map<int, UINT> table = {
        {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT},
        {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Home, VK_HOME},
        {Qt::Key_End, VK_END},           {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Left, VK_LEFT},         {Qt::Key_Right, VK_RIGHT},  {Qt::Key_Up, VK_UP},
        {Qt::Key_Down, VK_DOWN},
    };
    return table;
}

}  // namespace

UINT VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
        // A keypad key not listed falls through to the ordinary lookups: "=" ends as VK_OEM_PLUS.
        auto it = KeypadTable().find(key);
        if (it != KeypadTable().end())
            return it->second;
    }
    // Virtual-key codes of letters and digits are their ASCII capitals and digits, and Qt reports
    // the same letter key with or without Shift: Key_C gives 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + static_cast<UINT>(key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    auto it = KeyTable().find(key);
    return it == KeyTable().end() ? 0 : it->second;
}

std::string TypedCharacters(const QKeyEvent& event, UINT vk)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    // Control codes come from the key, whatever text the toolkit made of it.
    if (mods & Qt::ControlModifier)
        return CharsForKey(vk, shift, true, false);
    // An event can come without text, as one from SendKey does when its text is null; key and
    // Shift then decide.
    const QString text = event.text();
    if (text.isEmpty())
        return CharsForKey(vk, shift, false, false);
    std::string out;
    for (const QChar ch : text) {
        // Keeps printable bytes and four control codes: backspace, tab, return and escape. The
        // euro sign becomes 0x80; a line feed, 10, and characters with a negative result are left
        // out.
        const int byte = CodePointToCp1252(ch.unicode());
        if (byte >= 0 && (byte >= 0x20 || byte == 8 || byte == 9 || byte == 13 || byte == 27))
            out += static_cast<char>(byte);
    }
    // Return whose text was only "\n" has just lost it above, and WM_CHAR carries "\r" for that
    // key.
    if (out.empty() && vk == VK_RETURN)
        out = "\r";
    return out;
}

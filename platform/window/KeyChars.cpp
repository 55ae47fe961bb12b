/*
 * Maps keys to characters and back through one set of constant tables, so the two directions share
 * their entries for digits and punctuation. Both functions try letters and digits by range first
 * and then search the tables, where the first match wins. CharsForKey handles Ctrl before anything
 * else, from a table that KeyForChar doesn't use.
 */
#include "platform/window/KeyChars.h"

#include "platform/window/Keys.h"

namespace {

struct Mark {
    UINT vk;
    char plain;
    char shifted;
};

constexpr Mark kMarks[] = {
    {VK_OEM_1, ';', ':'},  {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};

// Indexed by the digit: Shift+2 types the entry at 2, '@'. KeyForChar searches it the other way,
// from '@' to the key '2' with Shift.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct Fixed {
    UINT vk;
    char ch;
};

constexpr Fixed kFixed[] = {
    {VK_BACK, 8},         {VK_TAB, 9},        {VK_RETURN, 13},  {VK_ESCAPE, 27},
    {VK_SPACE, ' '},      {VK_MULTIPLY, '*'}, {VK_ADD, '+'},    {VK_SUBTRACT, '-'},
    {VK_DECIMAL, '.'},    {VK_DIVIDE, '/'},
};

struct Control {
    UINT vk;
    char ch;
};

constexpr Control kControl[] = {
    {VK_OEM_4, 27}, {VK_OEM_5, 28}, {VK_OEM_6, 29}, {VK_RETURN, 10}, {VK_BACK, 127},
    {VK_SPACE, ' '}, {VK_TAB, 9}, {VK_ESCAPE, 27},
};

constexpr UINT kExtended[] = {VK_INSERT, VK_DELETE, VK_HOME, VK_END,   VK_PRIOR,    VK_NEXT,   VK_LEFT,
                              VK_RIGHT,  VK_UP,     VK_DOWN, VK_DIVIDE, VK_NUMLOCK, VK_RCONTROL, VK_RMENU};

}  // namespace

std::string CharsForKey(UINT vk, bool shift, bool ctrl, bool capsLock)
{
    // With Ctrl held, Shift and Caps Lock make no difference. Ctrl+A gives 1 and Ctrl+Z gives 26;
    // a key missing from kControl, such as a digit, types nothing.
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z')
            return std::string(1, static_cast<char>(vk - 'A' + 1));
        for (const Control& c : kControl) {
            if (c.vk == vk)
                return std::string(1, c.ch);
        }
        return {};
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Shift and Caps Lock cancel each other, so both together give a lower-case letter.
        const bool upper = shift != capsLock;
        return std::string(1, static_cast<char>(upper ? vk : vk - 'A' + 'a'));
    }
    if (vk >= '0' && vk <= '9')
        return std::string(1, shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return std::string(1, static_cast<char>('0' + (vk - VK_NUMPAD0)));
    for (const Mark& m : kMarks) {
        if (m.vk == vk)
            return std::string(1, shift ? m.shifted : m.plain);
    }
    for (const Fixed& f : kFixed) {
        if (f.vk == vk)
            return std::string(1, f.ch);
    }
    return {};
}

// The shift answer assumes Caps Lock is off, as 'A' asks for Shift and 'a' doesn't.
void KeyForChar(unsigned char ch, UINT* vk, bool* shift)
{
    *vk = 0;
    *shift = false;
    if (ch >= 'a' && ch <= 'z') {
        *vk = ch - 'a' + 'A';
        return;
    }
    if (ch >= 'A' && ch <= 'Z') {
        *vk = ch;
        *shift = true;
        return;
    }
    if (ch >= '0' && ch <= '9') {
        *vk = ch;
        return;
    }
    for (int d = 0; d < 10; ++d) {
        // Casting ch to char puts both sides in the same type whether or not char is signed. The
        // tables hold ASCII only, so bytes above 0x7F match nothing and leave vk at 0.
        if (kShiftedDigits[d] == static_cast<char>(ch)) {
            *vk = '0' + static_cast<UINT>(d);
            *shift = true;
            return;
        }
    }
    for (const Mark& m : kMarks) {
        if (m.plain == static_cast<char>(ch)) {
            *vk = m.vk;
            return;
        }
        if (m.shifted == static_cast<char>(ch)) {
            *vk = m.vk;
            *shift = true;
            return;
        }
    }
    // Return is the answer although it types '\r' by itself, so a line feed doesn't come back
    // unchanged through CharsForKey.
    if (ch == '\n') {
        *vk = VK_RETURN;
        return;
    }
    for (const Fixed& f : kFixed) {
        if (f.vk >= VK_MULTIPLY)
            continue;  // keypad keys type nothing new
        if (static_cast<unsigned char>(f.ch) == ch) {
            *vk = f.vk;
            return;
        }
    }
}

bool IsExtendedKey(UINT vk)
{
    for (UINT e : kExtended) {
        if (e == vk)
            return true;
    }
    return false;
}

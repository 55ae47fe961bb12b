/*
 * Reads, converts and stores the value of one form field according to the type in its definition.
 * The value is a single 64-bit slot in the form copy: a number itself, the bits of a double, or
 * the handle of a text kept elsewhere in the copy. Number, Real and Str read the slot and give a
 * neutral value for a type that is not theirs; SetNumber, SetReal and StoreText write it and
 * ignore such a type. The public setters convert and then write through these, while the Calc
 * family first checks that the user has not overridden the field.
 */
#include "outside/formkit/Field.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/module/FieldFlags.h"
#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

namespace formkit {

namespace {

// These types keep their value in the slot as a plain integer.
bool IsNumberType(int32_t type)
{
    return type == FT_MONEY || type == FT_INTEGER || type == FT_DATE || type == FT_CHECK || type == FT_RADIO ||
           type == FT_LIST;
}

// Narrower than StoresText, which also takes in types not listed anywhere here.
bool IsTextType(int32_t type)
{
    return type == FT_TEXT || type == FT_SSN || type == FT_EIN || type == FT_PHONE;
}

// Every type that is neither a number, a real number nor none keeps a text.
bool StoresText(int32_t type)
{
    return !IsNumberType(type) && type != FT_DOUBLE && type != FT_NONE;
}

int32_t ClampInt(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Reads blanks, one sign and then digits up to the first other character: "-12abc" gives -12,
// "1,234" gives 1 and a text without leading digits gives 0.
int64_t ParseInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Further digits are dropped once v reaches 100000000000, so v cannot overflow; it is by
        // then far beyond 32 bits, and the callers' ClampInt brings it to the limit.
        if (v < 100000000000LL)
            v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

std::string FormatReal(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool IsBlank(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

}  // namespace

// The copy is only pointed to and must outlive the Field. Ids start at 1, and Def uses them
// unchecked, so 0 or an id past the last field must not come in.
Field::Field(FormCopy& copy, uint16_t id) : m_copy(&copy), m_id(id) {}

const FieldDef& Field::Def() const { return m_copy->Def().fields[m_id - 1]; }

uint32_t Field::Flags() const { return m_copy->FlagSlot(m_id); }

uint32_t& Field::FlagsRef() const { return m_copy->FlagSlot(m_id); }

int64_t Field::Number() const { return IsNumberType(Type()) ? m_copy->ValueSlot(m_id) : 0; }

// The slot holds the bits of the double, not a converted number, so it must not be read as an
// integer.
double Field::Real() const { return Type() == FT_DOUBLE ? std::bit_cast<double>(m_copy->ValueSlot(m_id)) : 0.0; }

const std::string& Field::Str() const
{
    // Static, so that the returned reference stays good when there is no text to refer to.
    static const std::string none;
    if (!StoresText(Type()))
        return none;
    const int64_t slot = m_copy->ValueSlot(m_id);
    // A slot of 0 means that no text has been made for this field yet.
    return slot > 0 ? m_copy->TextSlot(slot) : none;
}

void Field::SetNumber(int64_t value) const
{
    if (IsNumberType(Type()))
        m_copy->ValueSlot(m_id) = value;
}

void Field::SetReal(double value) const
{
    if (Type() == FT_DOUBLE)
        m_copy->ValueSlot(m_id) = std::bit_cast<int64_t>(value);
}

// The text is cut to 255 bytes. The first text that is not empty gets a new place in the copy, and
// later ones, empty ones too, overwrite it there; an empty text for a field without a place makes
// none.
void Field::StoreText(std::string_view text) const
{
    if (!StoresText(Type()))
        return;
    text = text.substr(0, FIELD_TEXT_MAX);
    int64_t& slot = m_copy->ValueSlot(m_id);
    if (slot > 0)
        m_copy->TextSlot(slot).assign(text);
    else if (!text.empty())
        slot = m_copy->NewText(text);
}

void Field::ClearValue() const
{
    int64_t& slot = m_copy->ValueSlot(m_id);
    // A text is emptied in place and its handle kept, so the next StoreText uses the same place
    // again. For other types 0 serves both as the integer and as the bits of 0.0.
    if (StoresText(Type())) {
        if (slot > 0)
            m_copy->TextSlot(slot).clear();
    } else {
        slot = 0;
    }
}

CTaxFormCopy* Field::GetFormCopy() { return m_copy; }

void Field::SetFlags(uint32_t mask, int32_t on)
{
    if (on)
        FlagsRef() |= mask;
    else
        FlagsRef() &= ~mask;
}

// The setters do not recalculate; that happens only when this is called.
void Field::Changed() { m_copy->Owner().Recalculate(); }

int64_t Field::GetNumberAs() const
{
    switch (Def().type) {
    // Whole dollars, cut toward zero: 1999 cents give 19 and -1999 give -19.
    case FT_MONEY: return Number() / 100;
    case FT_DOUBLE: return static_cast<int64_t>(Real());
    case FT_TEXT:
    case FT_SSN:
    case FT_EIN:
    case FT_PHONE: return ParseInteger(Str());
    case FT_NONE: return 0;
    default: return Number();
    }
}

// The value in cents: an integer 12 gives 1200 and a real 1.5 gives 150. Types without an amount,
// such as dates, checks and the number-like texts, give 0.
int64_t Field::Money() const
{
    switch (Def().type) {
    case FT_MONEY: return Number();
    case FT_INTEGER: return Number() * 100;
    case FT_DOUBLE: return std::llround(Real() * 100.0);
    case FT_TEXT: return ParseMoney(Str());
    default: return 0;
    }
}

int32_t Field::GetInteger() { return ClampInt(GetNumberAs()); }
int32_t Field::Int() const { return ClampInt(GetNumberAs()); }
int64_t Field::GetMoney() { return Money(); }

double Field::GetDouble()
{
    switch (Def().type) {
    case FT_DOUBLE: return Real();
    case FT_MONEY: return static_cast<double>(Number()) / 100.0;
    case FT_TEXT: return std::strtod(Str().c_str(), nullptr);
    case FT_NONE: return 0.0;
    default: return static_cast<double>(Number());
    }
}

int32_t Field::GetCheck()
{
    if (Def().type == FT_DOUBLE)
        return Real() != 0.0;
    if (IsTextType(Def().type))
        return !Str().empty();
    // Entry 0 is a real choice and -1 is none, so a list counts as checked from 0 up, whereas On()
    // is false for entry 0.
    if (Def().type == FT_LIST)
        return Number() >= 0;
    return Number() != 0;
}

int32_t Field::GetDate() { return Def().type == FT_DATE ? static_cast<int32_t>(Number()) : 0; }

std::string Field::Text() const
{
    switch (Def().type) {
    case FT_MONEY: return FormatMoney(Number(), (Flags() & FF_WHOLEDOLLARS) != 0);
    case FT_INTEGER: return std::to_string(Number());
    case FT_DATE: return FormatDate(static_cast<int32_t>(Number()));
    case FT_DOUBLE: return FormatReal(Real());
    case FT_CHECK:
    case FT_RADIO: return Number() ? "X" : "";
    case FT_LIST:
        // The range test covers -1, the mark for no selection, as well as an entry past the end of
        // the list.
        if (Number() >= 0 && Number() < static_cast<int64_t>(Def().list.size()))
            return Def().list[static_cast<size_t>(Number())].value;
        return std::string();
    case FT_NONE: return std::string();
    default: return Str();
    }
}

void Field::GetText(char* buffer, int32_t size) { CopyOut(Text(), buffer, size); }

void Field::SetInteger(int32_t value)
{
    switch (Def().type) {
    // Whole dollars come in here. Widening before the multiplication matters: 30000000 dollars are
    // 3000000000 cents, too many for 32 bits.
    case FT_MONEY: SetNumber(static_cast<int64_t>(value) * 100); break;
    case FT_DOUBLE: SetReal(value); break;
    case FT_DATE: SetNumber(ValidDayCount(value)); break;
    case FT_CHECK:
    case FT_RADIO: SetNumber(value != 0); break;
    case FT_LIST: SetListSelection(value); break;
    case FT_NONE: break;
    case FT_INTEGER: SetNumber(value); break;
    default: StoreText(std::to_string(value)); break;
    }
}

void Field::SetMoney(int64_t cents)
{
    switch (Def().type) {
    case FT_MONEY: SetNumber(cents); break;
    // The cents are cut off, not rounded: 1999 becomes 19.
    case FT_INTEGER: SetNumber(ClampInt(cents / 100)); break;
    case FT_DOUBLE: SetReal(static_cast<double>(cents) / 100.0); break;
    case FT_CHECK:
    case FT_RADIO: SetNumber(cents != 0); break;
    case FT_TEXT: StoreText(FormatMoney(cents, false)); break;
    default: break;
    }
}

void Field::SetDouble(double value)
{
    // Infinity and NaN have no integer form, so they are stored as 0 whatever the type.
    if (!std::isfinite(value))
        value = 0.0;
    switch (Def().type) {
    case FT_DOUBLE: SetReal(value); break;
    case FT_MONEY:
        // Below 9.0e16 the product stays under 9.0e18 and fits in 64 bits; the result of llround
        // beyond that range could not be relied on, so 0 is stored.
        SetNumber(std::fabs(value) < 9.0e16 ? std::llround(value * 100.0) : 0);
        break;
    // Held to two thousand million either way before the cast, since casting a double out of range
    // is undefined. The fraction is cut off.
    case FT_INTEGER: SetNumber(ClampInt(static_cast<int64_t>(std::fmax(std::fmin(value, 2.0e9), -2.0e9)))); break;
    case FT_CHECK:
    case FT_RADIO: SetNumber(value != 0.0); break;
    case FT_TEXT: StoreText(FormatReal(value)); break;
    default: break;
    }
}

void Field::SetCheck(int32_t value)
{
    switch (Def().type) {
    case FT_CHECK:
    case FT_RADIO: SetNumber(value != 0); break;
    case FT_INTEGER: SetNumber(value); break;
    case FT_TEXT: StoreText(value ? "X" : ""); break;
    default: break;
    }
}

void Field::SetDate(int32_t dayCount)
{
    if (Def().type == FT_DATE)
        SetNumber(ValidDayCount(dayCount));
    else if (Def().type == FT_TEXT)
        StoreText(FormatDate(dayCount));
}

void Field::SetText(const char* text)
{
    const std::string_view t = View(text);
    switch (Def().type) {
    case FT_MONEY: SetNumber(ParseMoney(t)); break;
    case FT_INTEGER: SetNumber(ClampInt(ParseInteger(t))); break;
    // A blank text clears the date to 0 without going through ParseDate.
    case FT_DATE: SetNumber(IsBlank(t) ? 0 : ParseDate(t)); break;
    case FT_DOUBLE: {
        // strtod needs a terminated string, which a view does not promise. An overflowing entry
        // such as "1e999" comes back infinite and is stored as 0.
        const double v = std::strtod(std::string(t).c_str(), nullptr);
        SetReal(std::isfinite(v) ? v : 0.0);
        break;
    }
    case FT_CHECK:
    // Anything but blanks or exactly "0" checks the box, so "X" and "no" both do.
    case FT_RADIO: SetNumber(!IsBlank(t) && t != "0"); break;
    case FT_LIST: {
        // The first entry whose value or item matches wins, without regard to case; with no match
        // the selection becomes -1.
        int32_t found = -1;
        for (size_t i = 0; i < Def().list.size() && found < 0; ++i) {
            if (EqualNoCase(Def().list[i].value, t) || EqualNoCase(Def().list[i].item, t))
                found = static_cast<int32_t>(i);
        }
        SetNumber(found);
        break;
    }
    case FT_NONE: break;
    default: StoreText(t); break;
    }
}

int32_t Field::GetListSelection() { return Def().type == FT_LIST ? static_cast<int32_t>(Number()) : -1; }

void Field::GetListValueText(int32_t entry, char* buffer, int32_t size)
{
    const bool valid = entry >= 0 && entry < GetListCount();
    CopyOut(valid ? std::string_view(Def().list[static_cast<size_t>(entry)].value) : std::string_view(), buffer,
            size);
}

void Field::GetListItemText(int32_t entry, char* buffer, int32_t size)
{
    const bool valid = entry >= 0 && entry < GetListCount();
    CopyOut(valid ? std::string_view(Def().list[static_cast<size_t>(entry)].item) : std::string_view(), buffer,
            size);
}

void Field::SetListSelection(int32_t entry)
{
    // An entry out of range clears the selection rather than keeping the old one.
    if (Def().type == FT_LIST)
        SetNumber(entry >= 0 && entry < GetListCount() ? entry : -1);
}

// Only FF_OVERRIDDEN stops this; a value that is merely marked as entered is replaced. Money is
// taken in cents, unlike in SetInteger: Calc(500) stores 5.00, SetInteger(500) stores 500.00.
void Field::Calc(int64_t value)
{
    if (Locked())
        return;
    switch (Def().type) {
    case FT_DATE: SetNumber(ValidDayCount(static_cast<int32_t>(value))); break;
    case FT_CHECK:
    case FT_RADIO: SetNumber(value != 0); break;
    case FT_DOUBLE: SetReal(static_cast<double>(value)); break;
    case FT_LIST: SetListSelection(static_cast<int32_t>(value)); break;
    case FT_INTEGER: SetNumber(ClampInt(value)); break;
    case FT_MONEY: SetNumber(value); break;
    case FT_NONE: break;
    default: StoreText(std::to_string(value)); break;
    }
}

// For a money field the value is in dollars, as SetDouble takes it: 12.5 is stored as 1250 cents.
void Field::CalcReal(double value)
{
    if (!Locked())
        SetDouble(value);
}

void Field::CalcText(std::string text)
{
    if (!Locked())
        SetText(text.c_str());
}

// Sets no mark of its own, so a later call can replace the value again until the user supplies
// one.
void Field::Default(int64_t value)
{
    if (!(Flags() & (FF_OVERRIDDEN | FF_USERENTERED | FF_IMPORTED)))
        Calc(value);
}

void Field::DefaultText(std::string text)
{
    // The mask includes FF_OVERRIDDEN, so SetText can be called directly without another lock
    // check.
    if (!(Flags() & (FF_OVERRIDDEN | FF_USERENTERED | FF_IMPORTED)))
        SetText(text.c_str());
}

// Goes through SetText, so the text is parsed for the field's type, and it replaces the value even
// of an overridden field.
void Field::Enter(std::string_view text)
{
    SetText(std::string(text).c_str());
    FlagsRef() |= FF_ENTERED;
}

void Field::Reset()
{
    FlagsRef() = Def().flags;
    ClearValue();
    // Takes effect for number types alone; a real number stays 0.0 and a text stays empty.
    SetNumber(Def().initial);
}

bool Field::IsDefault() const
{
    if (Flags() & SAVED_FIELD_FLAGS)
        return false;
    // Calculated values are kept too: last year's return is read for them.
    const int64_t start = IsNumberType(Def().type) ? Def().initial : 0;
    // Compared with the initial value, not with 0: a check that starts on and is now off must be
    // saved, or it would come back on. The two getters that do not fit the type give 0 or empty,
    // so one test serves all types.
    return Number() == start && Real() == 0.0 && Str().empty();
}

// The flags are stored as given, not merged with the definition's; RestoredFlags does that
// merging. The old value is cleared first so that nothing of it remains if the new text is empty.
bool Field::Restore(uint32_t flags, int64_t number, double real, std::string_view text)
{
    FlagsRef() = flags;
    ClearValue();
    if (Type() == FT_DOUBLE)
        SetReal(RestoredReal(Def(), real, flags));
    else if (StoresText(Type()))
        StoreText(text);
    else
        SetNumber(RestoredNumber(Def(), number, flags));
    // What was stored is compared with what was asked for. A NaN gives FALSE, as it is stored as
    // 0.0; a text is judged by its length alone.
    switch (Def().type) {
    case FT_NONE: return true;
    case FT_DOUBLE: return Real() == real;
    default: return StoresText(Def().type) ? text.size() <= FIELD_TEXT_MAX : Number() == number;
    }
}

// Holds calculated values too, since it does not look at the flags as Restore does. std::clamp
// needs each minimum in the definition to be no greater than its maximum.
void Field::KeepToLimits()
{
    switch (Def().type) {
    case FT_MONEY: SetNumber(std::clamp(Number(), Def().moneyMin, Def().moneyMax)); break;
    case FT_INTEGER:
        SetNumber(std::clamp(Number(), int64_t{Def().intMin}, int64_t{Def().intMax}));
        break;
    case FT_DOUBLE: SetReal(std::clamp(Real(), Def().doubleMin, Def().doubleMax)); break;
    default: break;
    }
}

uint32_t RestoredFlags(const FieldDef& def, uint32_t savedFlags)
{
    // A user's mark set in the definition but absent from the saved flags is dropped, and any
    // other saved bit is ignored in favour of the definition's.
    return (def.flags & ~SAVED_FIELD_FLAGS) | (savedFlags & SAVED_FIELD_FLAGS);
}

bool HeldToLimits(uint32_t flags) { return (flags & SAVED_FIELD_FLAGS) != 0; }

int64_t RestoredNumber(const FieldDef& def, int64_t number, uint32_t flags)
{
    const bool limited = HeldToLimits(flags);
    switch (def.type) {
    // Clamped before the day check, because a plain cast could wrap a huge number into a
    // believable day.
    case FT_DATE: return ValidDayCount(ClampInt(number));
    case FT_CHECK:
    case FT_RADIO: return number != 0;
    case FT_LIST: return number >= 0 && number < static_cast<int64_t>(def.list.size()) ? number : -1;
    case FT_INTEGER:
        // With limits of 0 and 99, a saved 150 comes back as 99 if it carries a user's mark and as
        // 150 if it was calculated. Both are first held to 32 bits.
        return limited ? std::clamp(int64_t{ClampInt(number)}, int64_t{def.intMin}, int64_t{def.intMax})
                       : int64_t{ClampInt(number)};
    case FT_MONEY: return limited ? std::clamp(number, def.moneyMin, def.moneyMax) : number;
    default: return number;
    }
}

double RestoredReal(const FieldDef& def, double real, uint32_t flags)
{
    // Done before the clamp, which would let a NaN through, as its comparisons are all false.
    const double finite = std::isfinite(real) ? real : 0.0;
    return HeldToLimits(flags) ? std::clamp(finite, def.doubleMin, def.doubleMax) : finite;
}

}  // namespace formkit

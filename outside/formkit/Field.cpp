#include "outside/formkit/Field.h"

#include <algorithm>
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

bool IsNumberType(int32_t type)
{
    return type == FT_MONEY || type == FT_INTEGER || type == FT_DATE || type == FT_CHECK || type == FT_RADIO ||
           type == FT_LIST;
}

bool IsTextType(int32_t type)
{
    return type == FT_TEXT || type == FT_SSN || type == FT_EIN || type == FT_PHONE;
}

int32_t ClampInt(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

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

Field::Field(FormCopy& copy, const FieldDef& def, uint16_t id) : m_copy(&copy), m_def(&def), m_id(id)
{
    Reset();
}

CTaxFormCopy* Field::GetFormCopy() { return m_copy; }

void Field::SetFlags(uint32_t mask, int32_t on)
{
    if (on)
        m_flags |= mask;
    else
        m_flags &= ~mask;
}

void Field::Changed() { m_copy->Owner().Recalculate(); }

int64_t Field::GetNumberAs() const
{
    switch (m_def->type) {
    case FT_MONEY: return m_number / 100;
    case FT_DOUBLE: return static_cast<int64_t>(m_real);
    case FT_TEXT:
    case FT_SSN:
    case FT_EIN:
    case FT_PHONE: return ParseInteger(m_text);
    case FT_NONE: return 0;
    default: return m_number;
    }
}

int64_t Field::Money() const
{
    switch (m_def->type) {
    case FT_MONEY: return m_number;
    case FT_INTEGER: return m_number * 100;
    case FT_DOUBLE: return std::llround(m_real * 100.0);
    case FT_TEXT: return ParseMoney(m_text);
    default: return 0;
    }
}

int32_t Field::GetInteger() { return ClampInt(GetNumberAs()); }
int32_t Field::Int() const { return ClampInt(GetNumberAs()); }
int64_t Field::GetMoney() { return Money(); }

double Field::GetDouble()
{
    switch (m_def->type) {
    case FT_DOUBLE: return m_real;
    case FT_MONEY: return static_cast<double>(m_number) / 100.0;
    case FT_TEXT: return std::strtod(m_text.c_str(), nullptr);
    case FT_NONE: return 0.0;
    default: return static_cast<double>(m_number);
    }
}

int32_t Field::GetCheck()
{
    if (m_def->type == FT_DOUBLE)
        return m_real != 0.0;
    if (IsTextType(m_def->type))
        return !m_text.empty();
    if (m_def->type == FT_LIST)
        return m_number >= 0;
    return m_number != 0;
}

int32_t Field::GetDate() { return m_def->type == FT_DATE ? static_cast<int32_t>(m_number) : 0; }

std::string Field::Text() const
{
    switch (m_def->type) {
    case FT_MONEY: return FormatMoney(m_number, (m_flags & FF_WHOLEDOLLARS) != 0);
    case FT_INTEGER: return std::to_string(m_number);
    case FT_DATE: return FormatDate(static_cast<int32_t>(m_number));
    case FT_DOUBLE: return FormatReal(m_real);
    case FT_CHECK:
    case FT_RADIO: return m_number ? "X" : "";
    case FT_LIST:
        if (m_number >= 0 && m_number < static_cast<int64_t>(m_def->list.size()))
            return m_def->list[static_cast<size_t>(m_number)].value;
        return std::string();
    case FT_NONE: return std::string();
    default: return m_text;
    }
}

void Field::GetText(char* buffer, int32_t size) { CopyOut(Text(), buffer, size); }

void Field::StoreText(std::string_view text) { m_text.assign(text.substr(0, FIELD_TEXT_MAX)); }

void Field::SetInteger(int32_t value)
{
    switch (m_def->type) {
    case FT_MONEY: m_number = static_cast<int64_t>(value) * 100; break;
    case FT_DOUBLE: m_real = value; break;
    case FT_DATE: m_number = ValidDayCount(value); break;
    case FT_CHECK:
    case FT_RADIO: m_number = value != 0; break;
    case FT_LIST: SetListSelection(value); break;
    case FT_NONE: break;
    case FT_INTEGER: m_number = value; break;
    default: StoreText(std::to_string(value)); break;
    }
}

void Field::SetMoney(int64_t cents)
{
    switch (m_def->type) {
    case FT_MONEY: m_number = cents; break;
    case FT_INTEGER: m_number = ClampInt(cents / 100); break;
    case FT_DOUBLE: m_real = static_cast<double>(cents) / 100.0; break;
    case FT_CHECK:
    case FT_RADIO: m_number = cents != 0; break;
    case FT_TEXT: StoreText(FormatMoney(cents, false)); break;
    default: break;
    }
}

void Field::SetDouble(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    switch (m_def->type) {
    case FT_DOUBLE: m_real = value; break;
    case FT_MONEY:
        m_number = std::fabs(value) < 9.0e16 ? std::llround(value * 100.0) : 0;
        break;
    case FT_INTEGER: m_number = ClampInt(static_cast<int64_t>(std::fmax(std::fmin(value, 2.0e9), -2.0e9))); break;
    case FT_CHECK:
    case FT_RADIO: m_number = value != 0.0; break;
    case FT_TEXT: StoreText(FormatReal(value)); break;
    default: break;
    }
}

void Field::SetCheck(int32_t value)
{
    switch (m_def->type) {
    case FT_CHECK:
    case FT_RADIO: m_number = value != 0; break;
    case FT_INTEGER: m_number = value; break;
    case FT_TEXT: StoreText(value ? "X" : ""); break;
    default: break;
    }
}

void Field::SetDate(int32_t dayCount)
{
    if (m_def->type == FT_DATE)
        m_number = ValidDayCount(dayCount);
    else if (m_def->type == FT_TEXT)
        StoreText(FormatDate(dayCount));
}

void Field::SetText(const char* text)
{
    const std::string_view t = View(text);
    switch (m_def->type) {
    case FT_MONEY: m_number = ParseMoney(t); break;
    case FT_INTEGER: m_number = ClampInt(ParseInteger(t)); break;
    case FT_DATE: m_number = IsBlank(t) ? 0 : ParseDate(t); break;
    case FT_DOUBLE: {
        const double v = std::strtod(std::string(t).c_str(), nullptr);
        m_real = std::isfinite(v) ? v : 0.0;
        break;
    }
    case FT_CHECK:
    case FT_RADIO: m_number = !IsBlank(t) && t != "0"; break;
    case FT_LIST: {
        int32_t found = -1;
        for (size_t i = 0; i < m_def->list.size() && found < 0; ++i) {
            if (EqualNoCase(m_def->list[i].value, t) || EqualNoCase(m_def->list[i].item, t))
                found = static_cast<int32_t>(i);
        }
        m_number = found;
        break;
    }
    case FT_NONE: break;
    default: StoreText(t); break;
    }
}

int32_t Field::GetListSelection() { return m_def->type == FT_LIST ? static_cast<int32_t>(m_number) : -1; }

void Field::GetListValueText(int32_t entry, char* buffer, int32_t size)
{
    const bool valid = entry >= 0 && entry < GetListCount();
    CopyOut(valid ? std::string_view(m_def->list[static_cast<size_t>(entry)].value) : std::string_view(), buffer,
            size);
}

void Field::GetListItemText(int32_t entry, char* buffer, int32_t size)
{
    const bool valid = entry >= 0 && entry < GetListCount();
    CopyOut(valid ? std::string_view(m_def->list[static_cast<size_t>(entry)].item) : std::string_view(), buffer,
            size);
}

void Field::SetListSelection(int32_t entry)
{
    if (m_def->type == FT_LIST)
        m_number = entry >= 0 && entry < GetListCount() ? entry : -1;
}

void Field::Calc(int64_t value)
{
    if (Locked())
        return;
    switch (m_def->type) {
    case FT_DATE: m_number = ValidDayCount(static_cast<int32_t>(value)); break;
    case FT_CHECK:
    case FT_RADIO: m_number = value != 0; break;
    case FT_DOUBLE: m_real = static_cast<double>(value); break;
    case FT_LIST: SetListSelection(static_cast<int32_t>(value)); break;
    case FT_INTEGER: m_number = ClampInt(value); break;
    case FT_MONEY: m_number = value; break;
    case FT_NONE: break;
    default: StoreText(std::to_string(value)); break;
    }
}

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

void Field::Default(int64_t value)
{
    if (!(m_flags & (FF_OVERRIDDEN | FF_USERENTERED | FF_IMPORTED)))
        Calc(value);
}

void Field::DefaultText(std::string text)
{
    if (!(m_flags & (FF_OVERRIDDEN | FF_USERENTERED | FF_IMPORTED)))
        SetText(text.c_str());
}

void Field::Enter(std::string_view text)
{
    SetText(std::string(text).c_str());
    m_flags |= FF_ENTERED;
}

void Field::Reset()
{
    m_flags = m_def->flags;
    m_number = IsNumberType(m_def->type) ? m_def->initial : 0;
    m_real = 0.0;
    m_text.clear();
}

bool Field::IsDefault() const
{
    constexpr uint32_t kept = FF_OVERRIDDEN | FF_HASVALUE | FF_ESTIMATED | FF_IMPORTED | FF_USERENTERED;
    if (m_flags & kept)
        return false;
    // Calculated values are kept too: last year's return is read for them.
    const int64_t start = IsNumberType(m_def->type) ? m_def->initial : 0;
    return m_number == start && m_real == 0.0 && m_text.empty();
}

void Field::Restore(uint32_t flags, int64_t number, double real, std::string text)
{
    m_flags = flags;
    m_number = 0;
    m_real = 0.0;
    m_text.clear();
    switch (m_def->type) {
    case FT_DOUBLE: m_real = std::isfinite(real) ? real : 0.0; break;
    case FT_DATE: m_number = ValidDayCount(ClampInt(number)); break;
    case FT_CHECK:
    case FT_RADIO: m_number = number != 0; break;
    case FT_LIST: m_number = number >= 0 && number < static_cast<int64_t>(m_def->list.size()) ? number : -1; break;
    case FT_INTEGER: m_number = ClampInt(number); break;
    case FT_MONEY: m_number = number; break;
    case FT_NONE: break;
    default: StoreText(text); break;
    }
    KeepToLimits();
}

void Field::KeepToLimits()
{
    switch (m_def->type) {
    case FT_MONEY: m_number = std::clamp(m_number, m_def->moneyMin, m_def->moneyMax); break;
    case FT_INTEGER:
        m_number = std::clamp(m_number, int64_t{m_def->intMin}, int64_t{m_def->intMax});
        break;
    case FT_DOUBLE: m_real = std::clamp(m_real, m_def->doubleMin, m_def->doubleMax); break;
    default: break;
    }
}

}  // namespace formkit

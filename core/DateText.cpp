/*
 * Keeps a NUL-terminated text in a heap buffer that one object owns, with null standing for no
 * text. Constructors and assignments go through assign and the += forms through append; each
 * operator+ builds a local result and extends it with +=. Both helpers take an explicit length, so
 * a single char needs no terminator.
 */
#include "core/DateText.h"

#include <cstring>
#include <new>

void CDateText::assign(const char* text, size_t length)
{
    if (!text || length == 0) {
        m_text.reset();
        return;
    }
    // The old buffer lives until the copy is done, so text may point into it. If the allocation
    // fails, the null copy replaces the old text.
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (copy) {
        std::memcpy(copy.get(), text, length);
        copy[length] = '\0';
    }
    m_text = std::move(copy);
}

void CDateText::append(const char* text, size_t length)
{
    if (!text || length == 0)
        return;
    const size_t oldLength = std::strlen(c_str());
    // Appending "/5" to "12" allocates 2 + 2 + 1 bytes and puts the NUL at index 4. On failure the
    // old text stays.
    std::unique_ptr<char[]> joined(new (std::nothrow) char[oldLength + length + 1]);
    if (!joined)
        return;
    std::memcpy(joined.get(), c_str(), oldLength);
    std::memcpy(joined.get() + oldLength, text, length);
    joined[oldLength + length] = '\0';
    // Replaced only after both copies, so a text can be appended to itself.
    m_text = std::move(joined);
}

CDateText::CDateText(const CDateText& other) { assign(other.c_str(), std::strlen(other.c_str())); }

CDateText::CDateText(const char* text) { assign(text, text ? std::strlen(text) : 0); }

CDateText& CDateText::operator=(const CDateText& other)
{
    if (this != &other)
        assign(other.c_str(), std::strlen(other.c_str()));
    return *this;
}

CDateText& CDateText::operator=(const char* text)
{
    // The text may point into this object's own buffer.
    if (text != c_str()) {
        CDateText copy(text);
        m_text = std::move(copy.m_text);
    }
    return *this;
}

CDateText& CDateText::operator=(char ch)
{
    assign(&ch, 1);
    return *this;
}

CDateText& CDateText::operator+=(const CDateText& other)
{
    append(other.c_str(), std::strlen(other.c_str()));
    return *this;
}

CDateText& CDateText::operator+=(const char* text)
{
    append(text, text ? std::strlen(text) : 0);
    return *this;
}

CDateText& CDateText::operator+=(char ch)
{
    append(&ch, 1);
    return *this;
}

CDateText operator+(const CDateText& a, const CDateText& b)
{
    CDateText r(a);
    r += b;
    return r;
}

CDateText operator+(const CDateText& a, const char* b)
{
    CDateText r(a);
    r += b;
    return r;
}

CDateText operator+(const char* a, const CDateText& b)
{
    CDateText r(a);
    r += b;
    return r;
}

CDateText operator+(const CDateText& a, char b)
{
    CDateText r(a);
    r += b;
    return r;
}

CDateText operator+(char a, const CDateText& b)
{
    CDateText r;
    r = a;
    r += b;
    return r;
}

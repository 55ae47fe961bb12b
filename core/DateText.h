// The small owned text in which the date formatters hand back their result.
#pragma once

#include <memory>

class CDateText {
public:
    CDateText() = default;
    CDateText(const CDateText& other);
    CDateText(const char* text);  // NULL gives the empty text
    CDateText(CDateText&&) noexcept = default;
    ~CDateText() = default;

    void Empty() { m_text.reset(); }
    bool IsEmpty() const { return !m_text || !m_text[0]; }

    CDateText& operator=(const CDateText& other);
    CDateText& operator=(CDateText&& other) noexcept = default;
    CDateText& operator=(const char* text);
    CDateText& operator=(char ch);

    // An append whose allocation fails leaves the old text.
    CDateText& operator+=(const CDateText& other);
    CDateText& operator+=(const char* text);
    CDateText& operator+=(char ch);

    friend CDateText operator+(const CDateText& a, const CDateText& b);
    friend CDateText operator+(const CDateText& a, const char* b);
    friend CDateText operator+(const char* a, const CDateText& b);
    friend CDateText operator+(const CDateText& a, char b);
    friend CDateText operator+(char a, const CDateText& b);

    const char* c_str() const { return m_text ? m_text.get() : ""; }
    operator const char*() const { return c_str(); }

private:
    void assign(const char* text, size_t length);
    void append(const char* text, size_t length);

    // No buffer stands for the empty text.
    std::unique_ptr<char[]> m_text;
};

// An 8-bit (Windows-1252) text value with the familiar MFC operations.
// Positions out of range clamp; nothing throws. Case mapping is ASCII-only.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

// Holds its text in one std::string, so copies are independent values and the length is stored:
// embedded NULs are kept, but they end the text for whatever reads it through a char pointer. The
// constructors are not explicit, so a literal, a std::string or a single character converts to
// CString wherever one is expected.
class CString {
public:
    CString() = default;
    // Null is taken as empty text, since building a std::string from a null pointer is undefined.
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int length);
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // Answers 0 past the end, as MFC's reads of the terminator do.
    char GetAt(int i) const;
    void SetAt(int i, char ch);
    // Returns the character by value, so s[0] = 'x' does not compile; SetAt is the way to change
    // one.
    char operator[](int i) const { return GetAt(i); }

    // The pointer belongs to this string and is good only until the text is next changed or the
    // object is destroyed; for a temporary, that is the end of the full expression.
    operator const char*() const { return m_s.c_str(); }
    const char* c_str() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);
    // Trimming the end first leaves less text to shift when the front is erased.
    CString& Trim() { TrimRight(); return TrimLeft(); }
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    // The attribute lets the compiler check the arguments against fmt; this counts as parameter 1,
    // so fmt is 2 and the values start at 3. A CString passed for %s needs c_str(), as no
    // conversion takes place in a variadic call.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    // Plain byte order, not the locale's: in Windows-1252 an accented letter such as 0xE9 comes
    // after z.
    int Collate(const char* s) const { return Compare(s); }
    int CollateNoCase(const char* s) const { return CompareNoCase(s); }

    // A writable buffer of at least minLength characters; ReleaseBuffer cuts
    // at the first NUL (or at newLength when it is given).
    char* GetBuffer(int minLength = 0);
    // Sets the exact length, cutting the text or padding it with NULs; a negative length counts as
    // 0.
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
    friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    // Against a char pointer the comparison stops at the first NUL and null equals empty text,
    // while two CStrings are compared over their full lengths.
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

private:
    std::string m_s;
};

// Locale-free ASCII case helpers shared by the string and path code.
char AsciiUpper(char ch);
char AsciiLower(char ch);
int CompareNoCase(std::string_view a, std::string_view b);

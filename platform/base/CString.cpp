/*
 * Does the work behind the CString class: bounds-checked reads and cuts, searches, trims, edits in
 * place and printf-style formatting on one std::string member. Cuts such as Left, Right and the
 * Span pair end in Mid, which clamps its arguments, so a bad position gives a shorter or empty
 * result. Searches turn std::string's npos into -1, and null pointers are handled before they
 * reach std::string. The case helpers at the top change only ASCII letters, so Windows-1252 bytes
 * from 0x80 up pass through unchanged.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int clampIndex(int i, int length) { return std::clamp(i, 0, length); }

// A fixed ASCII list independent of the locale; the Windows-1252 no-break space, 0xA0, is not in
// it and so survives TrimLeft and TrimRight.
bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

}  // namespace

char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

int CompareNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that bytes from 0x80 up sort after ASCII even where char is
        // signed.
        const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With no difference in the shared part the shorter text comes first: "Ab" against "aBc"
    // agrees over 2 characters, then 2 < 3 gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

CString::CString(const char* s, int length)
{
    // strnlen stops at a NUL or at length, whichever is first, so s need not be terminated if
    // length characters can be read.
    if (s && length > 0)
        m_s.assign(s, strnlen(s, static_cast<size_t>(length)));
}

char CString::GetAt(int i) const
{
    if (i < 0 || i >= GetLength())
        return 0;
    return m_s[static_cast<size_t>(i)];
}

void CString::SetAt(int i, char ch)
{
    if (i >= 0 && i < GetLength())
        m_s[static_cast<size_t>(i)] = ch;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    const int len = GetLength();
    first = clampIndex(first, len);
    // first is already within 0..len, so len - first cannot be negative and is a valid upper
    // bound: on "hello", Mid(3, 10) keeps first 3, cuts count to 2 and gives "lo".
    count = std::clamp(count, 0, len - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const
{
    // A null set includes nothing, giving an empty result; in SpanExcluding it excludes nothing,
    // giving the whole text.
    const size_t n = set ? m_s.find_first_not_of(set) : 0;
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const
{
    const size_t n = set ? m_s.find_first_of(set) : std::string::npos;
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    // start may equal the length here, unlike in the character search, so an empty sub is found at
    // the very end.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    const size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    if (!set)
        return -1;
    const size_t p = m_s.find_first_of(set);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = AsciiLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && isSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    const size_t i = m_s.find_first_not_of(ch);
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    if (!set)
        return *this;
    const size_t i = m_s.find_first_not_of(set);
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && isSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    const size_t i = m_s.find_last_not_of(ch);
    m_s.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    if (!set)
        return *this;
    const size_t i = m_s.find_last_not_of(set);
    m_s.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s) {
        if (c == from) {
            c = to;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    // Copies, because from or to may point into this very string, which the loop changes.
    const std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::string::npos) {
        m_s.replace(pos, f.size(), t);
        // Stepping over the inserted text keeps it from being searched again: replacing "a" by
        // "aa" in "aba" ends after 2 replacements with "aabaa".
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(char ch)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = clampIndex(index, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = clampIndex(index, GetLength());
    if (s)
        m_s.insert(static_cast<size_t>(index), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const int len = GetLength();
    if (index < 0)
        index = 0;
    if (count > 0 && index < len)
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, len - index)));
    return GetLength();
}

void CString::FormatV(const char* fmt, va_list args)
{
    if (!fmt) {
        m_s.clear();
        return;
    }
    va_list copy;
    // Measuring uses up a va_list, so the first pass runs on a copy and args is kept for the
    // second.
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // Formatting into a separate buffer lets an argument point at this string's own text; the
    // extra character holds the NUL that vsnprintf writes.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    vsnprintf(buf.data(), buf.size(), fmt, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    CString more;
    va_list args;
    va_start(args, fmt);
    more.FormatV(fmt, args);
    va_end(args);
    m_s += more.m_s;
}

int CString::Compare(const char* s) const
{
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const { return ::CompareNoCase(m_s, s ? s : ""); }

char* CString::GetBuffer(int minLength)
{
    // Growing fills with NULs, so ReleaseBuffer() without a length finds the end of a shorter text
    // written here.
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_s.resize(strnlen(m_s.c_str(), m_s.size()));
    else
        m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
}

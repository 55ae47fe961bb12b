/*
 * Appends to a borrowed string, which must outlive the attachment, and does nothing while none is
 * attached. Text already in the string is kept and written after.
 */
#include "html/HTMLOutBuffer.h"

#include <cstring>

void CHTMLOutBuffer::Attach(CString* target)
{
    Release();
    m_target = target;
    m_length = target ? target->GetLength() : 0;
    m_capacity = m_length;
}

void CHTMLOutBuffer::Reserve(int n)
{
    if (!m_target || n < 0)
        return;
    m_target->str().reserve(static_cast<size_t>(n));
    m_capacity = n;
}

void CHTMLOutBuffer::Append(const char* text)
{
    if (!m_target || !text || !*text)
        return;
    const int n = static_cast<int>(std::strlen(text));
    // The extra kGrowth spares the next small writes a reallocation: 3 characters appended to an
    // empty string reserve 0 + 3 + 256 = 259.
    if (m_length + n > m_capacity)
        Reserve(m_length + n + kGrowth);
    m_target->str().append(text, static_cast<size_t>(n));
    m_length += n;
}

void CHTMLOutBuffer::AppendChar(char c)
{
    if (!m_target)
        return;
    if (m_length + 1 > m_capacity)
        Reserve(m_length + kGrowth);
    m_target->str().push_back(c);
    ++m_length;
}

void CHTMLOutBuffer::Release()
{
    m_target = nullptr;
    m_length = 0;
    m_capacity = 0;
}

// Writes a page's text into a string in place, reserving room in steps
// so that a long page costs few reallocations.
#pragma once

#include "platform/base/CString.h"

class CHTMLOutBuffer {
public:
    static constexpr int kGrowth = 256;

    CHTMLOutBuffer() = default;
    ~CHTMLOutBuffer() { Release(); }
    CHTMLOutBuffer(const CHTMLOutBuffer&) = delete;
    CHTMLOutBuffer& operator=(const CHTMLOutBuffer&) = delete;

    void Attach(CString* target);
    void Reserve(int n);
    void Append(const char* text);
    void AppendChar(char c);
    // The target keeps exactly what was written.
    void Release();

    int GetLength() const { return m_length; }

private:
    CString* m_target = nullptr;
    int m_length = 0;
    int m_capacity = 0;
};

#include "interview/ScriptFile.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/Paths.h"

BOOL CScriptFile::Open(const CString& path)
{
    Close();
    std::ifstream in(ToSystemPath(path), std::ios::binary);
    if (!in)
        return FALSE;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    OpenText(text.data(), text.size());
    return TRUE;
}

void CScriptFile::OpenText(const char* data, size_t size)
{
    Close();
    m_bOpen = TRUE;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        size_t stop = end;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        m_lines.emplace_back(std::string(data + start, stop - start));
        start = end + 1;
    }
}

void CScriptFile::Close()
{
    m_lines.clear();
    m_next = 0;
    m_bOpen = FALSE;
}

BOOL CScriptFile::ReadLine(CString& line)
{
    if (m_next >= m_lines.size()) {
        line.Empty();
        return FALSE;
    }
    line = m_lines[m_next++];
    return TRUE;
}

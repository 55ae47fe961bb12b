/*
 * Hands out a script's lines in order: Open shares them with the cache, OpenText splits its own,
 * and both call Close first so that reading starts at the first line.
 */
#include "interview/ScriptFile.h"

#include "interview/ScriptFileCache.h"

BOOL CScriptFile::Open(const CString& path)
{
    Close();
    m_lines = CScriptFileCache::Get().Read(path);
    m_bOpen = m_lines != nullptr;
    return m_bOpen;
}

void CScriptFile::OpenText(const char* data, size_t size)
{
    Close();
    m_lines = SplitScriptLines(data, size);
    m_bOpen = TRUE;
}

void CScriptFile::Close()
{
    m_lines.reset();
    m_next = 0;
    m_bOpen = FALSE;
}

BOOL CScriptFile::ReadLine(CString& line)
{
    if (!m_lines || m_next >= m_lines->size()) {
        line.Empty();
        return FALSE;
    }
    line = (*m_lines)[m_next++];
    return TRUE;
}

/*
 * Keeps names and entries in two parallel vectors, so an index means the same bitmap in both and
 * they have to grow and empty together. Releasing a name lowers its count but frees nothing; Clear
 * destroys the bitmaps.
 */
#include "html/HTMLImageCache.h"

CHTMLCachedImage* CHTMLImageCache::Find(const CString& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return m_entries[i].get();
    return nullptr;
}

CHTMLCachedImage* CHTMLImageCache::Add(const CString& name, std::unique_ptr<CHTMLCachedImage> entry)
{
    if (!entry)
        return nullptr;
    ++entry->refCount;
    m_names.push_back(name);
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void CHTMLImageCache::Release(const CString& name)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name && m_entries[i]->refCount > 0)
            --m_entries[i]->refCount;
}

void CHTMLImageCache::Clear()
{
    m_names.clear();
    m_entries.clear();
}

// The bitmaps of one page by name, so that a name is loaded once per page.
// Entries live until the cache is cleared, whatever their counts say.
#pragma once

#include <memory>
#include <vector>

#include "kit/DIBitmap.h"
#include "platform/base/CString.h"

struct CHTMLCachedImage {
    int refCount = 0;
    std::unique_ptr<CDIBitmap> bitmap;
};

class CHTMLImageCache {
public:
    // The first entry of exactly that name (letter case counts), or null.
    CHTMLCachedImage* Find(const CString& name) const;
    // Appends the entry and counts one reference to it.
    CHTMLCachedImage* Add(const CString& name, std::unique_ptr<CHTMLCachedImage> entry);
    // One reference less on every entry of exactly that name that has any.
    void Release(const CString& name);
    void Clear();
    int GetSize() const { return static_cast<int>(m_names.size()); }
    const CString& GetName(int index) const { return m_names[static_cast<size_t>(index)]; }
    const CHTMLCachedImage& GetEntry(int index) const { return *m_entries[static_cast<size_t>(index)]; }

private:
    std::vector<CString> m_names;
    std::vector<std::unique_ptr<CHTMLCachedImage>> m_entries;
};

// The bitmaps a page names: looked up in the page's cache, else loaded
// once from the program's own picture files or bitmap resources.
#include "html/HTMLDocument.h"

namespace {

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_';
}

// Pages name their pictures relative to the program folder, with either
// slash. A rooted path or a drive would name a place outside the program's
// own folders, and is never opened; the bitmap loader finds the rest
// without regard to letter case and refuses any ".." that leads out.
bool LoadProgramImageFile(CDIBitmap& bitmap, const CString& key)
{
    CString relative = key;
    relative.Replace('\\', '/');
    if (relative.IsEmpty() || relative[0] == '/' || (relative.GetLength() >= 2 && relative[1] == ':'))
        return false;
    return bitmap.LoadFromFile(relative) != FALSE;
}

// The resource named by the run of letters, digits, blanks and '_' that
// ends just before the extension: ICONS\ARROW_UP.BMP stands for ARROW_UP.
CString ResourceStem(const CString& key, int dot)
{
    int start = dot;
    while (start > 0 && IsNameChar(key[start - 1]))
        --start;
    return key.Mid(start, dot - start);
}

}  // namespace

CDIBitmap* CHTMLDocument::LoadImage(const CString& name, BOOL* fromCache)
{
    if (fromCache)
        *fromCache = FALSE;
    if (name.IsEmpty())
        return nullptr;
    CString key = name;
    key.MakeUpper();
    key.Trim();
    if (CHTMLCachedImage* cached = m_imageCache.Find(key)) {
        if (fromCache)
            *fromCache = TRUE;
        return cached->bitmap.get();
    }

    auto bitmap = std::make_unique<CDIBitmap>();
    const int dot = key.ReverseFind('.');
    const bool hasExtension = dot > 0;
    bool loaded = hasExtension && LoadProgramImageFile(*bitmap, key);
    if (!loaded)
        loaded = bitmap->LoadFromResource(key) != FALSE;
    if (!loaded && hasExtension) {
        const CString stem = ResourceStem(key, dot);
        loaded = !stem.IsEmpty() && bitmap->LoadFromResource(stem) != FALSE;
    }
    if (!loaded)
        return nullptr;
    auto entry = std::make_unique<CHTMLCachedImage>();
    entry->bitmap = std::move(bitmap);
    return m_imageCache.Add(key, std::move(entry))->bitmap.get();
}

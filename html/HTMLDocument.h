// A parsed page: the page-wide settings its blocks and images read (faces,
// base size, colours, scrolling and printing state), the page's image maps
// and the cache of its bitmaps.
//
// An image gives its name back to the cache when it goes, so whatever holds
// the page's images must delete them while the cache still stands (the
// cache is the last member, and goes first of all).
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLImageCache.h"
#include "html/HTMLImageMap.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"

class CHTMLDocument {
public:
    CHTMLDocument();
    virtual ~CHTMLDocument();
    CHTMLDocument(const CHTMLDocument&) = delete;
    CHTMLDocument& operator=(const CHTMLDocument&) = delete;

    // Called once on the empty document, so every block made later uses them.
    void SetFonts(const CString& face, const CString& fixedFace, int baseSize, WORD defaultStyleFlags,
                  COLORREF textColor, COLORREF linkColor, COLORREF backgroundColor);

    int GetBaseSize() const { return m_baseSize; }
    const CString& GetFace() const { return m_face; }
    const CString& GetFixedFace() const { return m_fixedFace; }
    WORD GetDefaultStyleFlags() const { return m_defaultStyleFlags; }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetLinkColor() const { return m_linkColor; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }

    BOOL AreImagesEnabled() const { return m_imagesEnabled; }
    void EnableImages(BOOL enabled) { m_imagesEnabled = enabled; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    // Blocks subtract it when they draw.
    int GetScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int position) { m_scrollPos = position; }
    // Where the page being printed ends; blocks lower it while they draw.
    int GetPageBottom() const { return m_pageBottom; }
    void SetPageBottom(int y) { m_pageBottom = y; }

    // Frames, rules and placeholders draw light grey edges on a light page:
    // while printing, or on a white background.
    BOOL IsLightPage() const;
    // A one-bit, one-plane device while printing: everything is drawn black.
    BOOL IsMonochromePrinting(CDC* dc) const;
    // A 3-D frame in the page's colours, with the width and style of the
    // DC's current pen.
    void DrawFrame(CDC* dc, int left, int top, int right, int bottom, BOOL raised);

    // The bitmap an image name of the page stands for, from the cache or
    // loaded into it; null when there is none. The name is upper-cased and
    // trimmed; a name with an extension is first looked for as a file of
    // the program's own folders, then as bitmap resources.
    CDIBitmap* LoadImage(const CString& name, BOOL* fromCache);
    CHTMLImageCache& GetImageCache() { return m_imageCache; }

    CHTMLImageMap* AddImageMap(std::unique_ptr<CHTMLImageMap> map);
    // The first map of exactly that name, or null.
    CHTMLImageMap* FindImageMap(const CString& name) const;
    int GetImageMapCount() const { return static_cast<int>(m_imageMaps.size()); }

private:
    int m_baseSize = 0;
    BOOL m_imagesEnabled = FALSE;
    BOOL m_printing = FALSE;
    int m_scrollPos = 0;
    WORD m_defaultStyleFlags = 0;
    CString m_face;
    CString m_fixedFace;
    COLORREF m_textColor = 0;
    COLORREF m_linkColor = 0xFF0000;
    COLORREF m_backgroundColor = 0xFFFFFF;
    int m_pageBottom = 0;
    std::vector<std::unique_ptr<CHTMLImageMap>> m_imageMaps;
    CHTMLImageCache m_imageCache;
};

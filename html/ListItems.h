// The blocks of list items: a bullet item, a definition item (no
// marker) and a numbered item. The item's first line draws its marker
// left of where the text starts; the item indents by its list level.
#pragma once

#include "html/Section.h"

class CUListItem : public CSection {
    DECLARE_SECTION_CLASS(CUListItem)
public:
    CUListItem() = default;
    CUListItem(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, uint32_t extraFlags);

    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    // For a UL with PLAIN.
    void SetNoBullet(BOOL noBullet) { m_noBullet = noBullet; }
    BOOL HasNoBullet() const { return m_noBullet; }

protected:
    void DrawListMarker(CDC* dc, int textX, int textTop, int textHeight, int baseline) override;

private:
    BOOL m_noBullet = FALSE;
};

class CDListItem : public CUListItem {
    DECLARE_SECTION_CLASS(CDListItem)
public:
    CDListItem() = default;
    CDListItem(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, uint32_t extraFlags);
};

class COListItem : public CUListItem {
    DECLARE_SECTION_CLASS(COListItem)
public:
    COListItem() = default;
    // numberStyle: 'A', 'a', 'I', 'i', or anything else for decimal.
    COListItem(int listLevel, int number, char numberStyle, const CHTMLTextStyle& style, const CHTMLLinkInfo& link,
               uint32_t extraFlags);

    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    char GetNumberStyle() const { return m_numberStyle; }

protected:
    void DrawListMarker(CDC* dc, int textX, int textTop, int textHeight, int baseline) override;

private:
    char m_numberStyle = '1';
};

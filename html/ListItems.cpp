/*
 * Gives each kind of list item its marker and draws it through the functions of ListMarkers. The
 * constructors run from base to derived, so the marker kind set last is the one that counts.
 * Colour and font come from the item's starting style, not from styles that change later in its
 * text.
 */
#include "html/ListItems.h"

#include "html/ListMarkers.h"

CUListItem::CUListItem(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, uint32_t extraFlags)
    : CSection(listLevel, style, link, ALIGN_LEFT, extraFlags)
{
    m_markerKind = MARKER_BULLET;
}

BOOL CUListItem::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    const auto* item = dynamic_cast<const CUListItem*>(&source);
    if (!item)
        return FALSE;
    m_noBullet = item->m_noBullet;
    return CSection::CopyFrom(owner, source);
}

void CUListItem::DrawListMarker(CDC* dc, int textX, int textTop, int textHeight, int /*baseline*/)
{
    // The kind is tested because definition items inherit this method; theirs is
    // MARKER_DEFINITION, so they draw nothing.
    if (m_markerKind == MARKER_BULLET && !m_noBullet)
        DrawListBullet(dc, textX, textTop, textHeight, m_startingStyle.m_color);
}

CDListItem::CDListItem(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, uint32_t extraFlags)
    : CUListItem(listLevel, style, link, extraFlags)
{
    // Replaces the MARKER_BULLET that the CUListItem constructor has just set.
    m_markerKind = MARKER_DEFINITION;
}

COListItem::COListItem(int listLevel, int number, char numberStyle, const CHTMLTextStyle& style,
                       const CHTMLLinkInfo& link, uint32_t extraFlags)
    : CUListItem(listLevel, style, link, extraFlags), m_numberStyle(numberStyle)
{
    m_markerKind = MARKER_ORDERED;
    m_itemNumber = number;
}

BOOL COListItem::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    // A plain bullet item fails this cast, and the copy is refused before any field changes.
    const auto* item = dynamic_cast<const COListItem*>(&source);
    if (!item)
        return FALSE;
    m_numberStyle = item->m_numberStyle;
    return CUListItem::CopyFrom(owner, source);
}

void COListItem::DrawListMarker(CDC* dc, int textX, int /*textTop*/, int /*textHeight*/, int baseline)
{
    DrawOrderedMarker(dc, textX, baseline, m_startingStyle, OrderedListMarker(m_itemNumber, m_numberStyle));
}

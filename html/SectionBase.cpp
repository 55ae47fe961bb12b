/*
 * Supplies the defaults of a plain block with a fixed height: layout and drawing just note where
 * it stands and move past it, while hit tests and links find nothing.
 */
#include "html/SectionBase.h"

#include "html/HTMLDocument.h"

BOOL CSectionBase::CopyFrom(CHTMLDocument* /*owner*/, const CSectionBase& source)
{
    m_height = source.m_height;
    return TRUE;
}

int CSectionBase::Layout(CDC* /*dc*/, int y, CHTMLFlowMargins& margins, int* width, int* charPos)
{
    m_top = y;
    m_firstChar = charPos ? *charPos : 0;
    m_hitHeight = m_height;
    if (width)
        *width = margins.GetLayoutWidth();
    return m_height;
}

int CSectionBase::Draw(CDC* /*dc*/, const CRect& /*clip*/, CHTMLFlowMargins& /*margins*/, int /*x*/, int y)
{
    m_top = y;
    return y + m_height;
}

BOOL CSectionBase::HitTest(CDC*, int, int, CHTMLLinkInfo*, CFormControl**)
{
    return FALSE;
}

void CSectionBase::InvalidateLink(CDC*, int, int, const CHTMLLinkInfo&) {}

// The caller's top and bottom stay untouched, which means no link here.
void CSectionBase::GetLinkBounds(CDC*, int*, int*, const CHTMLLinkInfo&) {}

void CSectionBase::RecalcHeight() {}

void CSectionBase::SetOwner(CHTMLDocument* owner)
{
    // The owner goes in first, as a RecalcHeight that uses BaseSize reads it.
    m_owner = owner;
    RecalcHeight();
}

void CSectionBase::GetWidthRange(CDC*, int* minimum, int* maximum)
{
    if (minimum)
        *minimum = 0;
    if (maximum)
        *maximum = 0;
}

int CSectionBase::BaseSize() const
{
    return m_owner ? m_owner->GetBaseSize() : 12;
}

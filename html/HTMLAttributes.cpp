/*
 * Keeps a tag's attributes in the order they were added, repeats included, so Find returns the
 * earliest of a repeated token while a walk over the list meets them all.
 */
#include "html/HTMLAttributes.h"

void CHTMLAttributeList::Add(int32_t token, int32_t number, const CString& text)
{
    CHTMLAttribute a;
    a.token = token;
    a.number = number;
    a.text = text;
    m_items.push_back(a);
}

BOOL CHTMLAttributeList::Find(int32_t token, CHTMLAttribute* out) const
{
    for (const CHTMLAttribute& a : m_items) {
        if (a.token == token) {
            // A null out makes this a plain test for presence.
            if (out)
                *out = a;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CHTMLAttributeList::GetAt(int index, CHTMLAttribute* out) const
{
    if (index < 0 || index >= GetSize())
        return FALSE;
    if (out)
        *out = m_items[static_cast<size_t>(index)];
    return TRUE;
}

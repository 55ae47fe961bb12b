// Where a link of a page leads: its HREF, its TARGET and the id the page
// gave it (0 and an empty HREF: no link).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CHTMLLinkInfo {
public:
    CHTMLLinkInfo() = default;
    CHTMLLinkInfo(const CString& href, const CString& target, WORD id) : m_href(href), m_target(target), m_id(id) {}
    virtual ~CHTMLLinkInfo() = default;
    CHTMLLinkInfo(const CHTMLLinkInfo&) = default;
    CHTMLLinkInfo& operator=(const CHTMLLinkInfo&) = default;

    void Set(const CString& href, const CString& target, WORD id)
    {
        m_href = href;
        m_target = target;
        m_id = id;
    }
    void Clear() { Set(CString(), CString(), 0); }
    BOOL IsLink() const { return !m_href.IsEmpty(); }

    CString m_href;
    CString m_target;
    WORD m_id = 0;
};

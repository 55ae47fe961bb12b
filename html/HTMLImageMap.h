// One MAP of a page: its areas as regions, each with the link it leads to,
// in the order of the AREA tags. An image naming the map in its USEMAP
// asks it which link lies under a point of the image.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLAttributes.h"
#include "html/HTMLLinkInfo.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

class CHTMLImageMap {
public:
    explicit CHTMLImageMap(const CString& name = CString()) : m_name(name) {}
    virtual ~CHTMLImageMap();
    CHTMLImageMap(const CHTMLImageMap&) = delete;
    CHTMLImageMap& operator=(const CHTMLImageMap&) = delete;

    // Adds at most one area. Every HREF takes the next link id from the
    // page's counter; an area with too few coordinates adds nothing.
    void AddArea(const CHTMLAttributeList& attributes, WORD* linkCounter);
    // The first area under the point (relative to the image) decides: a link
    // answers TRUE with it, a NOHREF area FALSE.
    BOOL HitTest(int x, int y, CHTMLLinkInfo* link) const;
    // TRUE when an area leads to a link with that id (the whole image then
    // stands for the link).
    BOOL HasLinkId(WORD id) const;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int GetAreaCount() const { return static_cast<int>(m_regions.size()); }
    const CString& GetHref(int area) const { return m_hrefs[static_cast<size_t>(area)]; }
    const CString& GetTarget(int area) const { return m_targets[static_cast<size_t>(area)]; }
    WORD GetLinkId(int area) const { return m_linkIds[static_cast<size_t>(area)]; }
    const CRgn& GetRegion(int area) const { return *m_regions[static_cast<size_t>(area)]; }

private:
    CString m_name;
    std::vector<CString> m_hrefs;
    std::vector<CString> m_targets;
    std::vector<WORD> m_linkIds;
    std::vector<std::unique_ptr<CRgn>> m_regions;
};

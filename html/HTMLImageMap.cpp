#include "html/HTMLImageMap.h"

#include <algorithm>
#include <cstdlib>

#include "core/TextHelpers.h"

namespace {

enum class Shape { rectangle, circle, polygon };

constexpr int kMaxCoordinates = 200;
// No picture of a page comes near this; held to it, the region arithmetic
// cannot overflow and building a polygon's region stays quick (a region
// costs time with every row it spans).
constexpr long kCoordinateLimit = 4095;

// Fields split at commas, each trimmed, up to the first empty one; each
// read as a decimal integer.
std::vector<int> ReadCoordinates(const CString& text)
{
    std::vector<int> values;
    for (int n = 1; n <= kMaxCoordinates; ++n) {
        CString field;
        GetToken(field, text, n, ',');
        field.Trim();
        if (field.IsEmpty())
            break;
        const long v = std::strtol(field, nullptr, 10);
        values.push_back(static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
    }
    return values;
}

}  // namespace

CHTMLImageMap::~CHTMLImageMap() = default;

void CHTMLImageMap::AddArea(const CHTMLAttributeList& attributes, WORD* linkCounter)
{
    CString href;
    CString target;
    WORD id = 0;
    Shape shape = Shape::rectangle;
    std::vector<int> c;
    for (const CHTMLAttribute& a : attributes) {
        switch (a.token) {
        case TOKEN_HREF:
            href = a.text;
            id = linkCounter ? ++*linkCounter : 0;
            break;
        case TOKEN_NOHREF:
            href.Empty();
            id = 0;
            break;
        case TOKEN_TARGET:
            target = a.text;
            break;
        case TOKEN_SHAPE: {
            CString s = a.text;
            s.MakeLower();
            shape = s == "circ" ? Shape::circle : s == "poly" ? Shape::polygon : Shape::rectangle;
            break;
        }
        case TOKEN_COORDS:
            c = ReadCoordinates(a.text);
            break;
        default:
            break;
        }
    }

    auto region = std::make_unique<CRgn>();
    BOOL made = FALSE;
    switch (shape) {
    case Shape::rectangle:
        if (c.size() >= 4)
            made = region->CreateRectRgn(c[0], c[1], c[2] + 1, c[3] + 1);
        break;
    case Shape::circle:
        // The first two give the corner of the circle's box, not its centre.
        if (c.size() >= 3)
            made = region->CreateEllipticRgn(c[0] - 1, c[1] - 1, c[0] + 2 * c[2], c[1] + 2 * c[2]);
        break;
    case Shape::polygon:
        if (c.size() >= 6) {
            std::vector<POINT> points(c.size() / 2);
            for (size_t i = 0; i < points.size(); ++i)
                points[i] = POINT{c[2 * i], c[2 * i + 1]};
            made = region->CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
        }
        break;
    }
    if (!made)
        return;
    m_hrefs.push_back(href);
    m_targets.push_back(target);
    m_linkIds.push_back(id);
    m_regions.push_back(std::move(region));
}

BOOL CHTMLImageMap::HitTest(int x, int y, CHTMLLinkInfo* link) const
{
    for (size_t i = 0; i < m_regions.size(); ++i) {
        if (!m_regions[i]->PtInRegion(x, y))
            continue;
        if (m_hrefs[i].IsEmpty())
            return FALSE;
        if (link)
            link->Set(m_hrefs[i], m_targets[i], m_linkIds[i]);
        return TRUE;
    }
    return FALSE;
}

BOOL CHTMLImageMap::HasLinkId(WORD id) const
{
    for (WORD w : m_linkIds)
        if (w != 0 && w == id)
            return TRUE;
    return FALSE;
}

#include "html/HTMLDocument.h"

CHTMLDocument::CHTMLDocument() = default;
CHTMLDocument::~CHTMLDocument() = default;

void CHTMLDocument::SetFonts(const CString& face, const CString& fixedFace, int baseSize, WORD defaultStyleFlags,
                             COLORREF textColor, COLORREF linkColor, COLORREF backgroundColor)
{
    m_face = face;
    m_fixedFace = fixedFace;
    m_baseSize = baseSize;
    m_defaultStyleFlags = defaultStyleFlags;
    m_textColor = textColor;
    m_linkColor = linkColor;
    m_backgroundColor = backgroundColor;
}

CHTMLImageMap* CHTMLDocument::AddImageMap(std::unique_ptr<CHTMLImageMap> map)
{
    if (!map)
        return nullptr;
    m_imageMaps.push_back(std::move(map));
    return m_imageMaps.back().get();
}

CHTMLImageMap* CHTMLDocument::FindImageMap(const CString& name) const
{
    for (const auto& map : m_imageMaps)
        if (map->GetName() == name)
            return map.get();
    return nullptr;
}

/*
 * Owns the pictures of a text block and answers layout and mouse questions about them by linear
 * search. Layout asks by marker position, through ImageAt; HitTest goes by the rectangles recorded
 * when the pictures were last drawn, so drawing has to come first. The pointers handed out stay
 * owned by the array and last until RemoveAll or its destruction.
 */
#include "html/HTMLImageArray.h"

#include <algorithm>

#include "html/HTMLDocument.h"

CHTMLImage* CHTMLImageArray::Add(std::unique_ptr<CHTMLImage> image)
{
    m_images.push_back(std::move(image));
    return m_images.back().get();
}

CHTMLImage* CHTMLImageArray::ImageAt(int position) const
{
    for (const auto& image : m_images)
        if (image->GetPosition() == position)
            return image.get();
    return nullptr;
}

int CHTMLImageArray::CharsToNextImage(int position) const
{
    // The pictures need not be in marker order, so the whole list is scanned. With markers at 10
    // and 4, position 5 gives 5, position 4 gives 0 and position 11 gives kNoImage.
    int distance = kNoImage;
    for (const auto& image : m_images)
        if (image->GetPosition() >= position)
            distance = std::min(distance, image->GetPosition() - position);
    return distance;
}

int CHTMLImageArray::HeightAt(int position, int* align) const
{
    const CHTMLImage* image = ImageAt(position);
    if (!image)
        return -1;
    if (align)
        *align = image->GetAlign();
    return image->GetHeight();
}

int CHTMLImageArray::WidthAt(int position, int* align) const
{
    const CHTMLImage* image = ImageAt(position);
    if (!image)
        return -1;
    if (align)
        *align = image->GetAlign();
    return image->GetWidth();
}

BOOL CHTMLImageArray::HitTest(int x, int y, CHTMLImageHit* hit) const
{
    for (const auto& image : m_images) {
        const int rx = x - image->GetDrawnX();
        const int ry = y - image->GetDrawnY();
        if (rx < 0 || rx > image->GetWidth() - 1 || ry < 0 || ry > image->GetHeight() - 1)
            continue;
        if (hit) {
            hit->image = image.get();
            hit->point = CPoint(rx, ry);
            hit->position = image->GetPosition();
            hit->isMap = image->IsMap();
            hit->control = image->GetControl();
            hit->map = nullptr;
            if (image->UsesMap() && image->GetDocument())
                hit->map = image->GetDocument()->FindImageMap(image->GetMapName());
        }
        return TRUE;
    }
    return FALSE;
}

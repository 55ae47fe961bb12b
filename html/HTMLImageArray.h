// The pictures of one text block, each knowing the position of its marker.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLImage.h"
#include "platform/base/Types.h"

class CFormControl;
class CHTMLImageMap;

// What lies under a point of a block's pictures.
struct CHTMLImageHit {
    CHTMLImage* image = nullptr;
    CPoint point;                    // relative to the picture
    int position = 0;                // of its marker
    BOOL isMap = FALSE;              // ISMAP
    CFormControl* control = nullptr; // the image input it belongs to
    CHTMLImageMap* map = nullptr;    // the document's map of its USEMAP name
};

class CHTMLImageArray {
public:
    // No image marker lies this far off.
    static constexpr int kNoImage = 9999;

    CHTMLImage* Add(std::unique_ptr<CHTMLImage> image);
    int GetSize() const { return static_cast<int>(m_images.size()); }
    CHTMLImage* GetAt(int index) const { return m_images[static_cast<size_t>(index)].get(); }
    void RemoveAll() { m_images.clear(); }

    CHTMLImage* ImageAt(int position) const;
    // From the position to the first marker at or after it.
    int CharsToNextImage(int position) const;
    // The laid-out size and ALIGN of the picture there; -1 when none is.
    int HeightAt(int position, int* align) const;
    int WidthAt(int position, int* align) const;
    // The first picture whose last drawn rectangle holds the point
    // (document coordinates); FALSE when none does.
    BOOL HitTest(int x, int y, CHTMLImageHit* hit) const;

private:
    std::vector<std::unique_ptr<CHTMLImage>> m_images;
};

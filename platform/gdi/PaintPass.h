// A pass of painting over one image: while it lives, the DCs drawing on the
// image share one Qt painter over its pixels, begun on first use and ended
// with the pass, where each DC would otherwise begin a painter of its own.
// Passes over the same image nest; the outermost one ends the painter.
#pragma once

#include "platform/gdi/ImageBuffer.h"

class CPaintPass {
public:
    explicit CPaintPass(CImageBuffer& image);
    ~CPaintPass();
    CPaintPass(const CPaintPass&) = delete;
    CPaintPass& operator=(const CPaintPass&) = delete;

private:
    const CImageBuffer* m_image;
};

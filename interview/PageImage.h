// One picture of the interview view's left margin (or its logo): present
// while its bitmap is loaded, at the rectangle the layout gave it.
#pragma once

#include "kit/DIBitmap.h"
#include "platform/window/Object.h"
#include "platform/base/Types.h"

class CPageImage : public CObject {
public:
    CPageImage() = default;
    ~CPageImage() override = default;

    BOOL IsPresent() const { return m_bitmap.IsLoaded(); }
    // Releasing leaves the picture without size.
    void Release() { m_bitmap.Release(); }

    CDIBitmap m_bitmap;
    CRect m_rect{0, 0, 0, 0};  // in the view's client coordinates
};

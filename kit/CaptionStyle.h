// What the caption windows share: the heavy Arial of their titles and the
// two colours of the shadowed text.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

constexpr COLORREF kCaptionTextColor = PALETTERGB(49, 81, 81);
constexpr COLORREF kCaptionShadowColor = PALETTERGB(255, 255, 255);

// Arial of that pixel height (negative: character height), weight 900.
BOOL CreateCaptionFont(CFont& font, int height);

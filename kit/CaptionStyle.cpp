/*
 * Creates the Arial font for captions and passes success or failure to the caller.
 */
#include "kit/CaptionStyle.h"

BOOL CreateCaptionFont(CFont& font, int height)
{
    return font.CreateFont(height, 0, 0, 0, FW_HEAVY, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

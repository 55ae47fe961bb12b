/*
 * Holds the shared palette pointer without owning it; null until set.
 */
#include "kit/FramePalette.h"

namespace {
CPalette* g_framePalette = nullptr;
}

void SetFramePalette(CPalette* palette)
{
    g_framePalette = palette;
}

CPalette* GetFramePalette()
{
    return g_framePalette;
}

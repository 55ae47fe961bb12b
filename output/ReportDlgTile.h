// The main frame's background tile, as the report dialog reaches it: the
// main frame lies above this layer, so the shell installs the
// implementation (platform/base/Service.h). Without one there is no tile
// and the dialog erases nothing.
#pragma once

#include "platform/base/Service.h"

class CDIBitmap;

class IMainFrameTile {
public:
    virtual ~IMainFrameTile() = default;
    // Not owned; null when there is none.
    virtual CDIBitmap* GetTileBitmap() { return nullptr; }
};

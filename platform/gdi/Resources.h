// The program's compiled-in bitmaps and cursors. The resource library
// registers its tables at start-up; lookups answer null for what is not
// there. Names compare without regard to letter case.
#pragma once

#include <cstddef>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/ImageBuffer.h"

struct CCursorResource {
    CImageBuffer image;
    // White where the screen shows through, black where image is drawn.
    CImageBuffer mask;
    CPoint hotspot;
};

// One compiled-in resource: BMP file bytes (with the 14-byte file header);
// for cursors, a 2-colour-plus-mask BMP of double height (image rows
// over mask rows, as an icon holds them) and the hotspot.
struct ResourceEntry {
    enum Type { Bitmap, Cursor };
    Type type;
    UINT id;             // 0 when only named
    const char* name;    // null when only numbered
    const unsigned char* data;
    size_t size;
    int hotspotX;
    int hotspotY;
};

// Adds a table (kept by pointer: it must live for the whole run).
void RegisterResources(const ResourceEntry* entries, size_t count);

// Decoded on first use and kept for the run.
const CImageBuffer* FindBitmapResource(const CString& name);
const CImageBuffer* FindBitmapResource(UINT id);
const CCursorResource* FindCursorResource(UINT id);
// Raw bytes of a bitmap resource (BMP file), for code that reads the
// packed image itself; false when missing.
bool FindBitmapResourceData(const CString& name, const unsigned char** data, size_t* size);
bool FindBitmapResourceData(UINT id, const unsigned char** data, size_t* size);

// The name form of a numbered resource, "#310", is accepted by the name
// lookups too, as MAKEINTRESOURCE names are.

#include "forms/TreePictures.h"

#include "platform/controls/ImageList.h"
#include "platform/gdi/GdiObjects.h"

BOOL LoadFormTreeImages(CImageList& images)
{
    if (!images.Create(TREE_IMAGE_WIDTH, TREE_IMAGE_HEIGHT, ILC_MASK | ILC_COLOR8, 3, 2))
        return FALSE;
    for (UINT id : TREE_IMAGE_BITMAPS) {
        CBitmap bitmap;
        if (!bitmap.LoadBitmap(id) || images.Add(&bitmap, RGB(255, 255, 255)) < 0)
            return FALSE;
    }
    return TRUE;
}

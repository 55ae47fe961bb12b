/*
 * Loads the tree bitmaps into an image list in array order, so a picture's place in the arrays
 * decides the index the trees use.
 */
#include "forms/TreePictures.h"

#include "platform/controls/ImageList.h"
#include "platform/gdi/GdiObjects.h"

namespace {

template <size_t N>
BOOL AddTreeImages(CImageList& images, const UINT (&ids)[N])
{
    for (UINT id : ids) {
        CBitmap bitmap;
        if (!bitmap.LoadBitmap(id) || images.Add(&bitmap, RGB(255, 255, 255)) < 0)
            return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL LoadFormTreeImages(CImageList& images)
{
    if (!images.Create(TREE_IMAGE_WIDTH, TREE_IMAGE_HEIGHT, ILC_MASK | ILC_COLOR8, 3, 2))
        return FALSE;
    return AddTreeImages(images, TREE_IMAGE_BITMAPS);
}

BOOL AddExplorerTreeImages(CImageList& images)
{
    // The list must come in empty, or the pictures miss the indexes 0 to 6 that the enum gives
    // them.
    return AddTreeImages(images, TREE_IMAGE_BITMAPS) && AddTreeImages(images, TREE_IMAGE_USED_BITMAPS);
}

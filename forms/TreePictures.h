// The picture set of the trees of forms: images 0 to 4 of a 16 by 15
// image list, made from the bitmap resources below with white as the mask;
// the forms explorer adds images 5 and 6 for forms that have copies.
#pragma once

#include "platform/base/Types.h"

class CImageList;

enum : int {
    TREE_IMAGE_NEWCOPY = 0,        // white page: "New Copy"
    TREE_IMAGE_OPENFOLDER = 1,
    TREE_IMAGE_CLOSEDFOLDER = 2,
    TREE_IMAGE_HILITEFOLDER = 3,   // highlighted closed folder
    TREE_IMAGE_COPY = 4,           // grey page: a copy
    TREE_IMAGE_USEDOPENFOLDER = 5, // dark open folder: a form that has copies
    TREE_IMAGE_USEDFOLDER = 6,     // dark closed folder
};

constexpr int TREE_IMAGE_WIDTH = 16;
constexpr int TREE_IMAGE_HEIGHT = 15;
// The bitmap resources of images 0 to 4, in order.
constexpr UINT TREE_IMAGE_BITMAPS[] = {147, 148, 149, 151, 153};
// The bitmap resources of images 5 and 6.
constexpr UINT TREE_IMAGE_USED_BITMAPS[] = {427, 428};

// Creates the list (masked, initial 3, grow 2) and adds the five images.
// FALSE when the list or a picture could not be made.
BOOL LoadFormTreeImages(CImageList& images);
// Adds images 0 to 6 to a list made with the size above (the forms
// explorer's); FALSE when a picture could not be added.
BOOL AddExplorerTreeImages(CImageList& images);

// The program's own pictures, drawn by code. Each piece answers the image
// to store; cursors answer the picture and its mask stacked (picture on
// top) with white in the mask where the screen shows through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/ImageBuffer.h"

struct ArtPiece {
    std::string file;       // written as <file> in the output folder
    int bitsPerPixel;       // how it is stored
    std::function<CImageBuffer()> draw;
};

const std::vector<ArtPiece>& Artwork();

/*
 * Computes the main window's first rectangle and the top pane's height; at 96 pixels per inch and
 * 1024 wide, the width is 696 and left is 164.
 */
#include "app/FramePlacement.h"

#include <algorithm>

FramePlacement PlaceMainFrame(int fullWidth, int fullHeight, int pixelsPerInch)
{
    FramePlacement p;
    p.height = fullHeight;
    p.width = std::min(6 * pixelsPerInch + 120, fullWidth);
    p.left = (fullWidth - p.width) / 2;
    p.top = fullHeight / 2 - p.height / 2;
    return p;
}

int TopPaneHeight(int clientHeight) { return static_cast<int>(clientHeight * 0.45); }

// Where the main window first appears: the full height of the screen's
// work area, six inches plus 120 pixels wide (never wider than that area),
// centred. Its first size is also the smallest it can be made.
#pragma once

struct FramePlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// fullWidth and fullHeight: the client size of a full-screen window;
// pixelsPerInch: the screen's horizontal resolution.
FramePlacement PlaceMainFrame(int fullWidth, int fullHeight, int pixelsPerInch);

// The height of the splitter's top row when the frame's client area is
// made: 0.45 of it, cut toward zero; the pane view takes the rest.
int TopPaneHeight(int clientHeight);

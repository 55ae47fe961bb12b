// Ids of the main window's bars, shared by the resource script and the
// frame.
#pragma once

// The tool-bar resource every bar of the main window is made from, and
// its one placeholder button (the bars' real buttons are child windows).
#define IDR_MAINFRAME_TOOLBAR 240
#define ID_TOOLBAR_PLACEHOLDER 32990

// The status pane that shows the focused field's legend.
#define ID_INDICATOR_FIELD 59142

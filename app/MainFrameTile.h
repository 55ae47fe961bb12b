// The main window's background tile for the windows of the printing layer
// (the report window), which cannot reach the main window themselves.
#pragma once

#include "output/ReportDlgTile.h"

// Answers the main window's tile, or none while there is no main window.
IMainFrameTile& AppMainFrameTile();

// The main window's status bar: the framework's prompts, the focused
// field's legend and the keyboard locks, as the frame sets its panes.
#pragma once

#include "platform/framework/StatusBar.h"

class CTaxStatusBar : public CStatusBar {};

#pragma once

#include "platform/base/Types.h"

// The main window's commands that interview page buttons send or post; the
// shell's command table takes them from here.
constexpr UINT ID_FILE_BACKUP = 32774;
constexpr UINT ID_GO_BACK = 32861;
constexpr UINT ID_RETURN_TO_LAST_VIEW = 32900;

// The edit control's own context menu: Undo, Cut, Copy, Paste, Delete and
// Select All, greyed as the edit's state says. The chosen item comes back
// as the message the edit then sends itself (WM_UNDO, WM_CUT, WM_COPY,
// WM_PASTE, WM_CLEAR, or EM_SETSEL for Select All); 0 for none.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

struct EditMenuState {
    bool canUndo = false;
    bool hasSelection = false;
    bool readOnly = false;
    bool password = false;
    bool canPaste = false;
    bool hasText = false;
    bool allSelected = false;
};

UINT TrackEditContextMenu(HWND edit, CPoint screen, const EditMenuState& state);

// Mouse cursors: the standard shapes, the program's cursor resources, the
// cursor in use and the nesting wait cursor.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

inline LPCTSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCTSTR const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCTSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCTSTR const IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCTSTR const IDC_UPARROW = MAKEINTRESOURCE(32516);
inline LPCTSTR const IDC_SIZE = MAKEINTRESOURCE(32640);
inline LPCTSTR const IDC_ICON = MAKEINTRESOURCE(32641);
inline LPCTSTR const IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCTSTR const IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCTSTR const IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCTSTR const IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCTSTR const IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline LPCTSTR const IDC_NO = MAKEINTRESOURCE(32648);
inline LPCTSTR const IDC_HAND = MAKEINTRESOURCE(32649);
inline LPCTSTR const IDC_APPSTARTING = MAKEINTRESOURCE(32650);
inline LPCTSTR const IDC_HELP = MAKEINTRESOURCE(32651);

// instance null: a standard shape (IDC_xxx); otherwise a cursor resource of
// the program by number (MAKEINTRESOURCE) or by name "#310". Cursors live
// for the whole run; an unknown one answers null.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// The program's own cursor resources.
HCURSOR LoadResourceCursor(UINT id);
// What a cursor is: a standard id (IDC_ARROW's number ...) or the
// resource number; 0 for null.
UINT GetCursorId(HCURSOR cursor);
bool IsStandardCursor(HCURSOR cursor);

// The shape shown over the program's windows; answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Screen coordinates of the mouse as of the latest input.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Hides the cursor while the count is negative.
int ShowCursor(BOOL show);

// The wait cursor: 1 begins (nesting), -1 ends, 0 shows it again after
// something else changed the shape. While any is active, moving the mouse
// keeps the wait cursor.
void DoWaitCursor(int code);
int WaitCursorCount();

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor() { DoWaitCursor(1); }
    ~CWaitCursor() { DoWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { DoWaitCursor(0); }
};

#include "platform/controls/EditContextMenu.h"

UINT TrackEditContextMenu(HWND, CPoint, const EditMenuState&)
{
    return 0;
}

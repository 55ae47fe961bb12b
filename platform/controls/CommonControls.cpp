/*
 * Registers four window classes from one table, each with its own procedure and style and all with
 * the arrow cursor. The work sits in the initializer of a function-local static, so the first call
 * does it and later calls, even from other threads, skip it.
 */
#include "platform/controls/CommonControls.h"

#include "platform/window/Cursor.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowClass.h"

void RegisterCommonControls()
{
    static const bool done = [] {
        struct Entry {
            const char* name;
            WNDPROC proc;
            UINT style;
        };
        const Entry entries[] = {
            {kScrollBarClass, &ScrollBarWindowProc, CS_DBLCLKS},
            {kUpDownClass, &UpDownWindowProc, CS_DBLCLKS},
            {kTreeViewClass, &TreeViewWindowProc, CS_DBLCLKS},
            {kToolTipClass, &ToolTipWindowProc, CS_SAVEBITS},
        };
        for (const Entry& e : entries) {
            WNDCLASS wc;
            wc.style = e.style;
            wc.lpfnWndProc = e.proc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = e.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)done;
}

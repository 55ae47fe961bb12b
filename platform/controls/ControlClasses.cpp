/*
 * Registers the window classes of the basic controls from one table that also picks each cursor,
 * the I-beam for the edit class and the arrow for the rest. A function-local static runs the loop
 * on the first call only.
 */
#include "platform/controls/ControlClasses.h"

#include "platform/window/Cursor.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowClass.h"

void RegisterStandardControls()
{
    static const bool done = [] {
        struct Entry {
            const char* name;
            WNDPROC proc;
            UINT style;
            LPCTSTR cursor;
        };
        const Entry entries[] = {
            {kEditClass, &EditWindowProc, CS_DBLCLKS, IDC_IBEAM},
            {kButtonClass, &ButtonWindowProc, CS_DBLCLKS, IDC_ARROW},
            {kStaticClass, &StaticWindowProc, 0, IDC_ARROW},
            {kListBoxClass, &ListBoxWindowProc, CS_DBLCLKS, IDC_ARROW},
            {kComboBoxClass, &ComboBoxWindowProc, CS_DBLCLKS, IDC_ARROW},
            {kComboListClass, &ListBoxWindowProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
        };
        for (const Entry& e : entries) {
            WNDCLASS wc;
            wc.style = e.style;
            wc.lpfnWndProc = e.proc;
            wc.hCursor = LoadCursor(nullptr, e.cursor);
            wc.lpszClassName = e.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)done;
}

// Windows made from dialog templates: the dialog window class and its
// default procedure, the state such a window keeps, and creation from a
// template (the window, then its controls in template order, each with the
// dialog font, then WM_INITDIALOG). Dialogs use it through CDialog; form
// views and other control containers use it for child templates.
#pragma once

#include <memory>

#include "platform/base/Types.h"
#include "platform/dialogs/DialogStyles.h"
#include "platform/dialogs/ResourceScript.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowTree.h"

struct DialogState : public CWindowExtra {
    std::unique_ptr<CFont> ownFont;   // made from the template's font
    CFont* font = nullptr;            // the dialog font
    CSize baseUnits{1, 1};
    UINT defId = 0;                   // set by DM_SETDEFID; 0: the template's default button
    HWND savedFocus = nullptr;        // given back when the dialog is active again
};

// Null for windows not made from a template.
DialogState* GetDialogState(HWND hwnd);

// Creates the window of a template: a popup owned by parent, or a child of
// parent for WS_CHILD templates. object (may be null) becomes the window's
// object before any message. The window is shown after WM_INITDIALOG when
// the template has WS_VISIBLE. Null when the window or any control could
// not be made (DS_NOFAILCREATE lets controls fail), or when WM_INITDIALOG
// destroyed it.
HWND CreateDialogFromTemplate(CWnd* object, const DialogTemplate& t, HWND parent, LPARAM initParam);

// What a dialog does with messages its object leaves to the default: the
// close box gives IDCANCEL, DM_GETDEFID and DM_SETDEFID keep the default
// button, WM_NEXTDLGCTL moves the focus, the focus is kept while the
// dialog is inactive, the background is WM_CTLCOLORDLG's brush, WM_HELP
// goes on to the owner, and a sizable dialog keeps its minimum tracking
// size (WM_GETMINMAXINFO) however it is resized.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void RegisterDialogClass();

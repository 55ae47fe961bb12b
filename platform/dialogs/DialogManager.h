// The dialog manager's keyboard rules, for dialogs and for any window that
// holds controls (form views call IsDialogMessage from PreTranslateMessage):
//   Tab / Shift+Tab   the next / previous WS_TABSTOP control (visible,
//                     enabled) in creation order; an edit gets all its text
//                     selected;
//   arrow keys        the next / previous control of the WS_GROUP group; an
//                     automatic radio button reached so is clicked;
//   mnemonics         Alt+letter (or the letter alone when the focus control
//                     takes no characters) goes to the control whose text
//                     marks that letter with '&': a label hands the focus to
//                     the control after it, a button is clicked;
//   Enter             the focused push button, else the default button
//                     (DM_GETDEFID) while it exists and is visible and
//                     enabled, else IDOK;
//   Esc               IDCANCEL, unless the Cancel button is disabled;
//   F1                WM_HELP to the dialog (a dialog that does not take
//                     it passes it to its owner).
// The focus control is asked first with WM_GETDLGCODE (lParam the MSG) and
// keeps the keys it claims.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"

// TRUE when the message was for the dialog (or a window inside it) and has
// been handled here, dispatched included.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// Gives a control the focus the way the dialog manager does: edits select
// their text, and a push button that takes the focus shows as the default
// while it holds it.
void DialogSetFocus(HWND dialog, HWND control);

// WM_NEXTDLGCTL: with lParam nonzero, wParam is the control to focus; else
// wParam 0 moves to the next tab stop and nonzero to the previous one.
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);

// DM_SETDEFID's work: id becomes the default button (its look follows).
void SetDefaultButton(HWND dialog, UINT id);

// The control whose text marks ch as its mnemonic, searching after from
// (wrapping); null when none does.
HWND FindMnemonicControl(HWND dialog, HWND from, char ch);

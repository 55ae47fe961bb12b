// Message boxes for code that has a window at hand, and the report of a
// file error. Every question goes through the prompter (ThePrompter): in
// the program it shows the message box dialog, in tests it is answered
// from the script.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Handle.h"

// A null caption is "Error". The box is shown over owner's top-level (or
// the modal window on top of it); null: the active window.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// The file error's sentence ("Access to ... was denied.") in a message
// box with the program's title; answers the button pressed.
int ReportFileError(const CFileException& error, UINT type = MB_OK | MB_ICONEXCLAMATION);

// The window the next question is shown over, for prompters that show
// dialogs (MessageBox sets it for the length of its question); null: the
// active window's top popup.
HWND PromptOwner();
